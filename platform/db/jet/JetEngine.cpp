#include "platform/db/jet/JetEngine.h"
#include "platform/core/Exception.h"
#include "platform/db/DbTexts.h"
#include "platform/db/jet/JetDate.h"
#include "platform/db/jet/JetDdl.h"
#include "platform/db/jet/JetFile.h"
#include "platform/db/jet/JetFunctions.h"
#include "platform/db/jet/JetLexer.h"
#include "platform/db/jet/JetNativeQuery.h"
#include "platform/db/jet/JetSql.h"
#include <QAtomicInt>
#include <atomic>
#include <climits>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

namespace {
QAtomicInt g_connectionNumber;
// Bumped by every schema change through any engine of the process, so that
// all connections drop what they know of the tables.
std::atomic<quint64> g_schemaGeneration{1};

int busyMilliseconds(int seconds)
{
    // ADO's time-out 0 waits without limit.
    return seconds <= 0 ? INT_MAX : seconds * 1000;
}

} // namespace

JetEngine::JetEngine(const QString &file)
    : m_file(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')))
{
    m_lookup = [this](const QString &table) { return tableColumns(table); };
    m_clock.start();
}

JetEngine::~JetEngine()
{
    close();
}

void JetEngine::open()
{
    switch (jet::InspectFile(m_file)) {
    case jet::FileKind::Missing: throw Exception(texts::FileMissing.arg(m_file));
    case jet::FileKind::Jet: throw Exception(texts::GenuineJetFile.arg(m_file) + texts::ConvertHint.arg(m_file));
    case jet::FileKind::Other: throw Exception(texts::NotADatabase.arg(m_file));
    case jet::FileKind::Ours: break;
    }
    m_name = QStringLiteral("jet-%1").arg(g_connectionNumber.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_file);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds(m_timeout)));
    if (!m_db.open()) {
        const QString why = m_db.lastError().text();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw Exception(texts::OpenFailed.arg(m_file, why));
    }
    const QVariant h = m_db.driver()->handle();
    m_handle = *static_cast<sqlite3 *const *>(h.data());
    // "name" is a name, never a text that SQLite guesses from a missing
    // column: a misspelt column must fail, not read as its own name.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Relations (REFERENCES) hold, as in Jet.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
    jet::RegisterFunctions(m_handle);
    sqlite3_progress_handler(m_handle, 1000, &JetEngine::progress, this);
    try {
        // A header that looks right over a damaged file fails here, not later.
        queryNative(QStringLiteral("PRAGMA schema_version"));
        queryNative(QStringLiteral("PRAGMA journal_mode=WAL"));
        executeNative(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const Exception &) {
        close();
        throw Exception(texts::NotADatabase.arg(m_file));
    }
}

void JetEngine::close()
{
    if (m_name.isEmpty())
        return;
    m_handle = nullptr;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

bool JetEngine::isOpen() const
{
    return m_handle != nullptr;
}

void JetEngine::setTimeout(int seconds)
{
    m_timeout = seconds;
    if (m_handle)
        sqlite3_busy_timeout(m_handle, busyMilliseconds(seconds));
}

// The command time-out: SQLite asks every thousand steps whether to go on.
int JetEngine::progress(void *self)
{
    const auto *e = static_cast<const JetEngine *>(self);
    return e->m_deadline >= 0 && e->m_clock.elapsed() > e->m_deadline ? 1 : 0;
}

void JetEngine::startClock()
{
    m_deadline = m_timeout > 0 ? m_clock.elapsed() + qint64(m_timeout) * 1000 : -1;
}

const jet::ColumnTypes *JetEngine::tableColumns(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return &it.value();
    if (m_missingTables.contains(key) || !m_handle)
        return nullptr;
    const ResultSet rs = queryNative(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    if (rs.rows.isEmpty()) {
        m_missingTables.insert(key);
        return nullptr;
    }
    jet::ColumnTypes types;
    const QByteArray t = table.toUtf8();
    for (const Row &r : rs.rows) {
        const QString name = r[0].toString();
        const char *collation = nullptr;
        sqlite3_table_column_metadata(m_handle, nullptr, t.constData(), name.toUtf8().constData(), nullptr, &collation,
                                      nullptr, nullptr, nullptr);
        types.insert(name.toLower(), jet::ColumnOfDeclared(r[1].toString(), QString::fromUtf8(collation ? collation : "")));
    }
    return &m_tables.insert(key, types).value();
}

void JetEngine::schemaChanged()
{
    ++g_schemaGeneration;
}

const jet::Statement &JetEngine::statement(const QString &sql)
{
    const quint64 generation = g_schemaGeneration.load(std::memory_order_relaxed);
    if (generation != m_generation) {
        m_generation = generation;
        m_cache.clear();
        m_tables.clear();
        m_missingTables.clear();
    }
    try {
        return m_cache.get(sql, m_lookup);
    } catch (const Exception &e) {
        throw failure(e.Message, sql);
    }
}

QString JetEngine::translate(const QString &sql)
{
    const jet::Statement &st = statement(sql);
    // A change of the schema in several steps runs only as a command.
    if (st.kind != jet::Statement::Plain && st.kind != jet::Statement::CreateEmptyTable)
        throw failure(texts::CommandOnly, sql);
    // A failure of the translation names the statement as the system wrote it.
    m_lastAccess = sql;
    m_lastNative = st.sql;
    return st.sql;
}

QString JetEngine::updatableTable(const QString &sql)
{
    return statement(sql).updatableTable;
}

// Values bound into a column go in in the column's storage form, as the
// same values written in a statement do.
QString JetEngine::bindMark(const QString &table, const QString &column)
{
    const jet::ColumnTypes *cols = tableColumns(table);
    switch (cols ? cols->value(column.toLower()).type : jet::Type::Unknown) {
    case jet::Type::Date: return QStringLiteral("jet_cdate(?)");
    case jet::Type::Money: return QStringLiteral("jet_ccur(?)");
    case jet::Type::Bool: return QStringLiteral("(-(?<>0))");
    default: return QStringLiteral("?");
    }
}

int JetEngine::execute(const QString &sql)
{
    const jet::Statement st = statement(sql); // a copy: DDL clears the cache
    m_lastError.clear();
    try {
        if (!st.ddl)
            return executeNative(st.sql);
        const int n = st.kind == jet::Statement::Plain || st.kind == jet::Statement::CreateEmptyTable
                          ? executeNative(st.sql)
                          : jet::RunPlan(*this, st);
        schemaChanged();
        return n;
    } catch (const Exception &) {
        if (st.ddl)
            schemaChanged();
        if (m_lastError.isEmpty())
            throw;
        // The statement as the system wrote it, not its translation.
        throw failure(m_lastError, sql);
    }
}

// The engine's message, the statement and the file it ran on.
Exception JetEngine::failure(const QString &message, const QString &sql) const
{
    return Exception(texts::StatementFailed.arg(message, sql) + QLatin1Char('\n') + texts::DatabaseFile.arg(m_file));
}

namespace {
// The engine's refusal in Jet's words; SQLite's own never reaches the user.
QString jetMessage(const QString &m)
{
    static const std::pair<QRegularExpression, const QString *> rules[] = {
        {QRegularExpression(QStringLiteral("^no such column: (.+)$")), &texts::MissingParameter},
        {QRegularExpression(QStringLiteral("^no such table: (?:main\\.)?(.+)$")), &texts::NoTable},
        {QRegularExpression(QStringLiteral("^table \\S+ has no column named (.+)$")), &texts::UnknownField},
        {QRegularExpression(QStringLiteral("^duplicate column name: (.+)$")), &texts::FieldExists},
        {QRegularExpression(QStringLiteral("^(?:table|index) \"?(.+?)\"? already exists$")), &texts::ObjectExists},
        {QRegularExpression(QStringLiteral("^CHECK constraint failed: ") + QRegularExpression::escape(jet::TextSizeConstraint)
                            + QStringLiteral("(.+)$")),
         &texts::FieldTooSmall},
        {QRegularExpression(QStringLiteral("^(?:UNIQUE|PRIMARY KEY) constraint failed")), &texts::Duplicate},
        {QRegularExpression(QStringLiteral("^NOT NULL constraint failed: (.+)$")), &texts::Required},
        {QRegularExpression(QStringLiteral("^FOREIGN KEY constraint failed")), &texts::RelatedRecord},
        {QRegularExpression(QStringLiteral("has more than one primary key")), &texts::SecondPrimaryKey},
    };
    for (const auto &[re, text] : rules) {
        const auto match = re.match(m);
        if (match.hasMatch())
            return match.lastCapturedIndex() >= 1 ? text->arg(match.captured(1)) : *text;
    }
    // The registered functions speak for themselves (in Chinese).
    for (QChar c : m)
        if (c.unicode() > 0x7f)
            return m;
    return texts::EngineRefused;
}
} // namespace

void JetEngine::fail(const QString &engineMessage, const QString &sql, int code) const
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: m_lastError = texts::Busy.arg(m_timeout); break;
    case SQLITE_INTERRUPT: m_lastError = texts::Timeout.arg(m_timeout); break;
    default: m_lastError = jetMessage(engineMessage); break;
    }
    // The statement as the system wrote it; the engine's own statements
    // (edits of fetched rows) are not shown.
    if (!m_lastNative.isEmpty() && sql.contains(QStringView(m_lastNative).mid(7)))
        throw failure(m_lastError, m_lastAccess);
    throw Exception(m_lastError + QLatin1Char('\n') + texts::DatabaseFile.arg(m_file));
}

namespace {
// Dates go in in the one storage form, whatever Qt would write for them.
QVariant bindable(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return jet::ToStorage(v.toDateTime());
    case QMetaType::QDate: return jet::ToStorage(v.toDate().startOfDay());
    case QMetaType::QTime: return jet::ToStorage(QDateTime(QDate(1899, 12, 30), v.toTime()));
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    default: return v;
    }
}

QVariantList bindables(const QVariantList &params)
{
    QVariantList values;
    for (const QVariant &p : params)
        values << bindable(p);
    return values;
}
} // namespace

int JetEngine::executeNative(const QString &sql, const QVariantList &params)
{
    if (!m_handle)
        throw Exception(texts::NotOpen);
    startClock();
    int changed = 0;
    jet::NativeFailure failure;
    if (!jet::Execute(m_handle, sql, bindables(params), changed, failure))
        fail(failure.message, sql, failure.code);
    return changed;
}

ResultSet JetEngine::queryNative(const QString &sql, const QVariantList &params)
{
    if (!m_handle)
        throw Exception(texts::NotOpen);
    startClock();
    ResultSet rs;
    jet::NativeFailure failure;
    if (!jet::QueryRows(m_handle, sql, bindables(params), rs, failure))
        fail(failure.message, sql, failure.code);
    return rs;
}

QStringList JetEngine::tables()
{
    QStringList names;
    const ResultSet rs = queryNative(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    for (const Row &r : rs.rows)
        names << r[0].toString();
    return names;
}

QStringList JetEngine::columns(const QString &table)
{
    QStringList names;
    const ResultSet rs = queryNative(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const Row &r : rs.rows)
        if (r[0].toString() != jet::EmptyTableColumn)
            names << r[0].toString();
    return names;
}

void JetEngine::begin()
{
    // Takes the write lock at once, so that a read-then-write inside the
    // transaction cannot interleave with another process.
    executeNative(QStringLiteral("BEGIN IMMEDIATE"));
}

void JetEngine::commit()
{
    executeNative(QStringLiteral("COMMIT"));
}

void JetEngine::rollback()
{
    if (m_handle && !sqlite3_get_autocommit(m_handle))
        executeNative(QStringLiteral("ROLLBACK"));
}

// SQLite's data version moves with every commit of another connection, the
// total change count with every row this one writes.
ChangeMark JetEngine::changeMark()
{
    ChangeMark m;
    if (!m_handle)
        return m;
    m.others = queryNative(QStringLiteral("PRAGMA data_version")).rows.value(0).value(0).toLongLong();
    m.own = sqlite3_total_changes64(m_handle);
    return m;
}

QString JetEngine::quoteName(const QString &name) const
{
    return jet::QuoteName(name);
}

QString JetEngine::limitClause(qint64 offset, qint64 count) const
{
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(count).arg(offset);
}

} // namespace db
