/*
 * Runs SQL against an ODBC source through Qt's QODBC driver. open() registers a uniquely named Qt
 * connection, applies the login time-out and records which DBMS answered; close() unregisters it.
 * executeNative and queryNative each prepare the SQL, bind positional parameters and run it inside
 * a Statement, which sets the ODBC query time-out and starts a watchdog thread that cancels the
 * statement if the driver does not stop it. Every failure becomes an Exception through fail(). The
 * recorded DBMS chooses how updateOne and deleteOne limit a change to a single row.
 */
#include "platform/db/odbc/OdbcEngine.h"
#include "platform/core/Exception.h"
#include "platform/db/DbTexts.h"
#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {
// Qt keeps connections by name for the whole process, so each open() takes the next number for a
// name no other engine uses.
QAtomicInt g_odbcNumber;

// Qt's result handle is a QVariant holding the ODBC statement handle. A missing result or an empty
// variant gives nullptr, and then no time-out is applied.
SQLHANDLE statementHandle(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || !h.data())
        return nullptr;
    return *static_cast<SQLHANDLE const *>(h.constData());
}

// Some drivers report the length of a name in bytes where ODBC wants
// characters; the name ends at its first NUL.
QString fieldName(const QSqlRecord &rec, int i)
{
    QString n = rec.fieldName(i);
    if (const int nul = n.indexOf(QChar(0)); nul >= 0)
        n.truncate(nul);
    return n;
}

// SQLSTATE HYT00 is ODBC's time-out expired and HY008 is operation cancelled; both are reported as
// the command time-out.
bool isTimeout(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    return state.contains(QLatin1String("HYT00")) || state.contains(QLatin1String("HY008"));
}
} // namespace

// One statement run with the command time-out: the driver's query time-out,
// and a watchdog that cancels the statement should the driver not stop it.
class OdbcEngine::Statement
{
public:
    // With no handle or a time-out of zero or less, no thread is started, and finish() then
    // returns at once.
    Statement(QSqlQuery &q, int seconds) : m_handle(statementHandle(q))
    {
        if (!m_handle || seconds <= 0)
            return;
        SQLSetStmtAttr(m_handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(seconds)), 0);
        m_watch = std::thread([this, seconds] {
            std::unique_lock lock(m_mutex);
            // The watchdog waits 250 ms beyond the driver's own time-out (30 s gives 30250 ms), so
            // the driver normally stops first. The predicate also catches a finish that happened
            // before the wait began.
            if (!m_done.wait_for(lock, std::chrono::milliseconds(seconds * 1000 + 250), [this] { return m_finished; })) {
                m_cancelled = true;
                SQLCancel(m_handle);
            }
        });
    }
    ~Statement() { finish(); }
    // Joining leaves the thread not joinable, so later calls and the destructor's call do nothing.
    // Callers must finish() before reading cancelled(), so the flag is final.
    void finish()
    {
        if (!m_watch.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_watch.join();
    }
    bool cancelled() const { return m_cancelled; }

private:
    SQLHANDLE m_handle;
    std::thread m_watch;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_cancelled = false;
};

OdbcEngine::OdbcEngine(const QString &odbcConnectionString) : m_odbc(odbcConnectionString) {}

OdbcEngine::~OdbcEngine()
{
    close();
}

void OdbcEngine::open()
{
    m_name = QStringLiteral("odbc-%1").arg(g_odbcNumber.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    m_db.setDatabaseName(m_odbc);
    // The login time-out comes from m_timeout, so setTimeout must come before open() to affect
    // connecting.
    if (m_timeout > 0)
        m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(m_timeout));
    if (!m_db.open()) {
        const QString why = m_db.lastError().text();
        // The handle copy is dropped before removeDatabase, because Qt warns when a connection it
        // removes is still referenced.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
        throw Exception(texts::OdbcOpenFailed.arg(why));
    }
    m_open = true;
    // The server's name decides how one row of twins is changed.
    const QVariant h = m_db.driver()->handle();
    if (h.isValid() && h.data()) {
        SQLHANDLE dbc = *static_cast<SQLHANDLE const *>(h.constData());
        SQLCHAR name[128] = {};
        SQLSMALLINT len = 0;
        if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &len))) {
            const QString dbms = QString::fromLatin1(reinterpret_cast<const char *>(name)).toLower();
            m_dbms = dbms.contains(QLatin1String("sql server")) ? Dbms::SqlServer
                     : dbms.contains(QLatin1String("sqlite"))   ? Dbms::Sqlite
                                                                : Dbms::Other;
        }
    }
}

void OdbcEngine::close()
{
    // Does nothing when no connection was registered, including a second close and a close after a
    // failed open.
    if (m_name.isEmpty())
        return;
    m_open = false;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

bool OdbcEngine::isOpen() const
{
    return m_open;
}

void OdbcEngine::fail(const QString &message, const QString &sql) const
{
    throw Exception(texts::StatementFailed.arg(message, sql));
}

int OdbcEngine::executeNative(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        fail(q.lastError().text(), sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    Statement run(q, m_timeout);
    const bool ok = q.exec();
    run.finish();
    // A statement that completed counts as done, even when the watchdog
    // woke at the same moment.
    if (!ok)
        fail(run.cancelled() || isTimeout(q.lastError()) ? texts::Timeout.arg(m_timeout) : q.lastError().text(), sql);
    // Qt gives -1 here when the driver cannot tell how many rows changed.
    return q.numRowsAffected();
}

ResultSet OdbcEngine::queryNative(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(m_db);
    // Forward-only lets the driver hand rows over as they are read, without Qt caching them for
    // scrolling back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError().text(), sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    Statement run(q, m_timeout);
    bool ok = q.exec();
    ResultSet rs;
    if (ok) {
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i)
            rs.names << fieldName(rec, i);
        while (q.next()) {
            Row row(n);
            for (int i = 0; i < n; ++i)
                row[i] = q.value(i);
            rs.rows.push_back(std::move(row));
        }
        // next() also returns false on an error, so the last error tells a fetch failure apart
        // from the end of the rows.
        ok = !q.lastError().isValid();
    }
    run.finish();
    // A statement cancelled while its rows were read has not read them all.
    if (!ok || run.cancelled())
        fail(run.cancelled() || isTimeout(q.lastError()) ? texts::Timeout.arg(m_timeout) : q.lastError().text(), sql);
    return rs;
}

QStringList OdbcEngine::tables()
{
    if (!m_open)
        throw Exception(texts::NotOpen);
    return m_db.tables(QSql::Tables) + m_db.tables(QSql::Views);
}

QStringList OdbcEngine::columns(const QString &table)
{
    if (!m_open)
        throw Exception(texts::NotOpen);
    // A table Qt cannot describe gives an empty record, and so an empty list.
    const QSqlRecord rec = m_db.record(table);
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << fieldName(rec, i);
    return names;
}

void OdbcEngine::begin()
{
    // Transactions go through Qt's driver calls and run without the statement watchdog.
    if (!m_db.transaction())
        fail(m_db.lastError().text(), QStringLiteral("BEGIN TRANSACTION"));
}

void OdbcEngine::commit()
{
    if (!m_db.commit())
        fail(m_db.lastError().text(), QStringLiteral("COMMIT"));
}

void OdbcEngine::rollback()
{
    if (!m_db.rollback())
        fail(m_db.lastError().text(), QStringLiteral("ROLLBACK"));
}

QString OdbcEngine::updateOne(const QString &table, const QString &set, const QString &where) const
{
    switch (m_dbms) {
    // Example: table T, set "a=1", where "b=2" gives "UPDATE TOP (1) T SET a=1 WHERE b=2"; SQLite
    // instead picks one rowid through a LIMIT 1 subquery.
    case Dbms::SqlServer: return QStringLiteral("UPDATE TOP (1) %1 SET %2 WHERE %3").arg(table, set, where);
    case Dbms::Sqlite:
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 LIMIT 1)").arg(table, set, where);
    case Dbms::Other: break;
    }
    return Engine::updateOne(table, set, where);
}

QString OdbcEngine::deleteOne(const QString &table, const QString &where) const
{
    switch (m_dbms) {
    case Dbms::SqlServer: return QStringLiteral("DELETE TOP (1) FROM %1 WHERE %2").arg(table, where);
    case Dbms::Sqlite: return QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(table, where);
    case Dbms::Other: break;
    }
    return Engine::deleteOne(table, where);
}

QString OdbcEngine::quoteName(const QString &name) const
{
    // A ']' in the name is doubled, so a]b becomes [a]]b].
    return QLatin1Char('[') + QString(name).replace(QLatin1String("]"), QLatin1String("]]")) + QLatin1Char(']');
}

} // namespace db
