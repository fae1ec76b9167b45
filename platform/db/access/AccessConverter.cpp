/*
 * Copies the chosen user tables of an Access file into a new file of the embedded engine. The file
 * is built under a temporary name and moved onto the output only after every table converted.
 * ConvertAccessFile opens the source, checks the requested tables, creates the temporary database
 * and runs one transaction over all tables. For each table, convertTable runs the generated DDL,
 * streams the rows through a Writer (a prepared INSERT that bindValue fills column by column) and
 * adds the indexes last. Any Exception on the way removes the temporary files and comes back as
 * the outcome's error.
 */
#include "platform/db/access/AccessConverter.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbTexts.h"
#include "platform/db/access/AccessDate.h"
#include "platform/db/access/AccessDdl.h"
#include "platform/db/access/AccessSource.h"
#include "platform/db/access/AccessTexts.h"
#include "platform/db/access/AccessTypes.h"
#include "platform/db/jet/JetEngine.h"
#include "platform/db/jet/JetFile.h"
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <mdbtools.h>
#include <sqlite3.h>

namespace db::access {

namespace {

// Double-quotes an identifier for SQLite and doubles any quote inside it, so a"b becomes "a""b".
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The standard text form of a GUID as Access shows it.
QString guidText(const unsigned char *b)
{
    char s[40];
    // The first three groups are little-endian fields, so their bytes print in reverse; the last
    // eight bytes print in file order.
    std::snprintf(s, sizeof s, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3], b[2], b[1],
                  b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return QString::fromLatin1(s);
}

template<typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v); // files are little-endian, as is the host
    return v;
}

// One prepared INSERT for a whole table, reused for every row; a failure to prepare or to step
// throws with SQLite's message and the table name.
class Writer
{
public:
    Writer(sqlite3 *db, const QString &table, int columns)
        : m_db(db)
    {
        QStringList marks;
        for (int i = 0; i < columns; ++i)
            marks << QStringLiteral("?");
        // One placeholder per column, so values are bound by position and the new table must have
        // exactly these columns in this order.
        const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(QLatin1Char(','))).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            fail(table);
    }
    ~Writer() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt *stmt() const { return m_stmt; }
    void text(int i, const QString &s)
    {
        // An empty string binds a literal empty UTF-16 string and is stored as empty text; the
        // length is in bytes, two per UTF-16 unit.
        const void *p = s.isEmpty() ? static_cast<const void *>(u"") : static_cast<const void *>(s.utf16());
        sqlite3_bind_text16(m_stmt, i + 1, p, int(s.size() * 2), SQLITE_TRANSIENT);
    }
    void step(const QString &table)
    {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            fail(table);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    [[noreturn]] void fail(const QString &table)
    {
        throw Exception(texts::WriteFailed.arg(table, QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// One value of the current row, in its storage form. Returns false when the
// value could not be kept exactly.
bool bindValue(AccessSource &src, Writer &w, int i, Storage storage)
{
    sqlite3_stmt *st = w.stmt();
    const int col = i + 1;
    // A Null binds NULL whatever the storage and never marks the column as approximated.
    if (src.isNull(i)) {
        sqlite3_bind_null(st, col);
        return true;
    }
    const int type = src.columns()[i].type;
    switch (storage) {
    case Storage::YesNo:
        sqlite3_bind_int(st, col, src.boolValue(i) ? StoredTrue : StoredFalse);
        return true;
    case Storage::Integer: {
        const unsigned char *p = src.fixed(i);
        // A Byte is read unsigned, an Integer as 16 bits and anything else of this storage as 32
        // bits, all widened to 64.
        const qint64 v = type == MDB_BYTE ? qint64(p[0]) : type == MDB_INT ? qint64(load<qint16>(p)) : qint64(load<qint32>(p));
        sqlite3_bind_int64(st, col, v);
        return true;
    }
    case Storage::Single: {
        // 0.1 as a Single is 0.100000001490116...; the shortest decimal that
        // reads back as the same Single is what Access shows.
        const float f = load<float>(src.fixed(i));
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, f);
        double d = f;
        // from_chars leaves d untouched if it fails, so d then keeps the float widened as it is.
        std::from_chars(buf, r.ptr, d);
        sqlite3_bind_double(st, col, d);
        return true;
    }
    case Storage::Double:
        sqlite3_bind_double(st, col, load<double>(src.fixed(i)));
        return true;
    case Storage::Currency: {
        const qint64 scaled = load<qint64>(src.fixed(i));
        sqlite3_bind_double(st, col, double(scaled) / std::pow(10.0, CurrencyDecimals));
        // The scaled amount fits a double exactly only up to 2^53 in magnitude; beyond that the
        // column is reported approximated.
        return std::llabs(scaled) <= (qint64(1) << 53);
    }
    case Storage::Decimal: {
        const QByteArray t = src.decimalText(i).toLatin1();
        sqlite3_bind_text(st, col, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        // Bound as exact text, but a column of precision above 15 is still reported approximated.
        return src.columns()[i].precision <= 15;
    }
    case Storage::Date: {
        const double serial = load<double>(src.fixed(i));
        const QString s = SerialToStorage(serial);
        // Empty means the serial is not finite or out of range: the raw number is stored instead
        // and the column counts as approximated.
        if (s.isEmpty()) {
            sqlite3_bind_double(st, col, serial);
            return false;
        }
        w.text(i, s);
        // The text keeps whole seconds, so a fraction of a second makes the value approximate.
        return IsWholeSecond(serial);
    }
    case Storage::Text:
        w.text(i, src.text(i));
        return true;
    case Storage::Bytes: {
        const QByteArray b = src.bytes(i);
        sqlite3_bind_blob64(st, col, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return true;
    }
    case Storage::Guid:
        w.text(i, guidText(src.fixed(i)));
        return true;
    }
    return true;
}

void convertTable(AccessSource &src, JetEngine &engine, TableOutcome &out, ConvertProgress &progress,
                  const ConvertInput &in)
{
    const QVector<AccessSource::Column> &cols = src.columns();
    QVector<Storage> storage;
    // Every column's storage is looked up before anything is created, so a table with an unknown
    // type fails before its CREATE runs.
    for (const auto &c : cols) {
        const TypeMapping *m = MappingOf(c.type);
        if (!m)
            throw Exception(texts::UnknownType.arg(out.name, c.name).arg(c.type));
        storage << m->storage;
    }
    const TableDdl ddl = MakeTableDdl(out.name, cols, src.indexes());
    engine.execute(ddl.create);

    Writer w(engine.handle(), out.name, int(cols.size()));
    QSet<int> approximated;
    while (src.next()) {
        ++out.rowsRead;
        // A column counts as approximated once any one of its values was; the row is written all
        // the same.
        for (int i = 0; i < cols.size(); ++i)
            if (!bindValue(src, w, i, storage[i]))
                approximated.insert(i);
        w.step(out.name);
        ++out.rowsWritten;
        ++progress.rowsDone;
        // The callback runs every 1024 rows (when rowsDone reaches 1024, 2048 and so on), counted
        // across all tables.
        if (in.progress && (progress.rowsDone & 1023) == 0)
            in.progress(progress);
    }
    // A read count that differs from the count the file records fails the table rather than
    // leaving it silently short.
    if (out.rowsRead != src.recordedRows())
        throw Exception(texts::RowsMissing.arg(out.name).arg(src.recordedRows()).arg(out.rowsRead));
    // Indexes after the rows: faster, and a unique index that the rows
    // break fails here with the reason.
    for (const QString &sql : ddl.indexes)
        engine.execute(sql);
    for (int i = 0; i < cols.size(); ++i)
        if (approximated.contains(i))
            out.approximated << cols[i].name;
}

// The finished file on disk before it takes its place.
void syncToDisk(const QString &path)
{
    // The file is opened read-only only to fsync it; a failure to open or to sync throws with the
    // system's error text.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw Exception(db::texts::CreateFailed.arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

ConvertOutcome ConvertAccessFile(const ConvertInput &in)
{
    ConvertOutcome outcome;
    const QString temp = jet::BuildingName(in.output);
    // Removes the temporary file along with the journal and shared-memory files SQLite may leave
    // beside it. It also runs after a successful move, to drop any that are left over.
    auto cleanUp = [&] {
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(temp + QLatin1String(suffix));
    };
    try {
        // QFileInfo::exists is false for a dangling symbolic link, so a link is tested on its own;
        // either case refuses to convert.
        if (QFileInfo::exists(in.output) || QFileInfo(in.output).isSymLink())
            throw Exception(db::texts::FileExists.arg(in.output));
        AccessSource src(in.source);
        outcome.format = src.versionName();
        for (const auto &o : src.otherObjects())
            outcome.notConverted.push_back({o.kind, o.name});
        QStringList tables = src.tables();
        // Every requested table must exist before anything is written; a non-empty request
        // replaces the full list, in the requested order.
        for (const QString &t : in.tables)
            if (!tables.contains(t))
                throw Exception(texts::NoSuchTable.arg(t));
        if (!in.tables.isEmpty())
            tables = in.tables;

        ConvertProgress progress;
        progress.tableCount = int(tables.size());
        // Row counts as recorded, for the progress of the whole file.
        if (in.progress) {
            for (const QString &t : tables) {
                src.openTable(t);
                progress.rowsTotal += src.recordedRows();
            }
        }

        jet::CreateDatabase(temp);
        {
            Connection target(JetConnectionString(temp));
            target.Open();
            // The converter needs the JetEngine itself for its raw SQLite handle and for native
            // statements.
            auto &engine = dynamic_cast<JetEngine &>(target.engine());
            engine.setTimeout(0);
            // Nobody else sees the file while it is built: one flush to disk
            // at the end (syncToDisk) instead of one per commit step.
            engine.executeNative(QStringLiteral("PRAGMA synchronous=OFF"));
            // One transaction around all tables: either every table commits, or the rollback
            // leaves none of them in the temporary file.
            target.BeginTrans();
            try {
                for (const QString &t : tables) {
                    ++progress.tableNumber;
                    progress.table = t;
                    if (in.progress)
                        in.progress(progress);
                    src.openTable(t);
                    TableOutcome table;
                    table.name = t;
                    convertTable(src, engine, table, progress, in);
                    outcome.tables.push_back(table);
                }
                target.CommitTrans();
            } catch (...) {
                // Any exception, not only Exception, rolls the transaction back before it is
                // rethrown.
                target.RollbackTrans();
                throw;
            }
            if (in.progress)
                in.progress(progress);
            target.Close();
        }
        syncToDisk(temp);
        // The output name appears only now, with every table committed and the file flushed to
        // disk.
        jet::MoveIntoPlace(temp, in.output);
        cleanUp();
        outcome.ok = true;
    } catch (const Exception &e) {
        cleanUp();
        outcome.ok = false;
        outcome.error = e.Message;
    }
    return outcome;
}

} // namespace db::access
