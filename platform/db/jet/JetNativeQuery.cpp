/*
 * Runs one SQL statement through SQLite's C interface: prepare compiles it and binds its
 * parameters, then QueryRows or Execute steps it to the end and finished turns the last step's
 * code into a NativeFailure. Prepared finalizes the statement on every return path, early failures
 * included. bind and value map between Qt values and SQLite's storage classes. Only the first
 * statement of the text is compiled, since prepare discards the tail pointer.
 */
#include "platform/db/jet/JetNativeQuery.h"
#include "platform/db/jet/JetFunctions.h"
#include <sqlite3.h>

namespace db::jet {

namespace {

struct Prepared
{
    sqlite3_stmt *stmt = nullptr;
    // sqlite3_finalize does nothing for a null statement, so the holder is harmless when nothing
    // was compiled.
    ~Prepared() { sqlite3_finalize(stmt); }
};

// Null as Qt's driver sees it: no value, or a null text or byte array.
bool isNull(const QVariant &v)
{
    switch (v.typeId()) {
    // An empty but not null QString is bound as an empty text, not as NULL.
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    default: return v.isNull();
    }
}

int bind(sqlite3_stmt *st, int at, const QVariant &v)
{
    if (isNull(v))
        return sqlite3_bind_null(st, at);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    // All signed and small integer kinds bind as one 64-bit integer; ULongLong falls through to
    // text so values beyond qint64 keep their digits.
    case QMetaType::Long: return sqlite3_bind_int64(st, at, v.toLongLong());
    case QMetaType::Bool: return sqlite3_bind_int(st, at, v.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, at, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b (and u below)
        // are locals gone once bind returns.
        return sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::ULongLong: // beyond qint64 as text, as Qt's driver does
    default: {
        const QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text(st, at, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant value(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    // A null cell becomes a null QVariant typed QString, as Qt's driver returns it.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    }
}

// A column's name as Qt's driver reports it: without double quotes.
QString columnName(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(sqlite3_column_name(st, i)).remove(QLatin1Char('"'));
}

} // namespace

namespace {
// The statement prepared on the handle with its parameters bound; false
// with the failure filled when SQLite refuses it. An empty text prepares
// no statement.
bool prepare(sqlite3 *handle, const QString &sql, const QVariantList &params, Prepared &s, NativeFailure &failure)
{
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &s.stmt, nullptr);
    int positional = 0;
    // Parameters are numbered from 1; the loop stops at the first failed bind, and does not run at
    // all when compiling failed.
    for (int at = 1, n = s.stmt ? sqlite3_bind_parameter_count(s.stmt) : 0; rc == SQLITE_OK && at <= n; ++at) {
        const char *name = sqlite3_bind_parameter_name(s.stmt, at);
        int clock = -1;
        // A "?" parameter has no name. Clock parameters take no positional value: for "? ,
        // :jet_now, ?" with params [a, b], a and b go to the first and third.
        for (int k = 0; name && k < 3; ++k)
            if (qstrcmp(name, ClockParameters[k]) == 0)
                clock = k;
        const QVariant v = clock >= 0 ? QVariant(ClockValue(ClockReading(clock)))
                                      : positional < params.size() ? params[positional++] : QVariant();
        rc = bind(s.stmt, at, v);
    }
    if (rc != SQLITE_OK)
        failure = {QString::fromUtf8(sqlite3_errmsg(handle)), rc};
    return rc == SQLITE_OK;
}

bool finished(sqlite3 *handle, int rc, NativeFailure &failure)
{
    if (rc == SQLITE_DONE)
        return true;
    failure = {QString::fromUtf8(sqlite3_errmsg(handle)), rc};
    return false;
}
} // namespace

bool QueryRows(sqlite3 *handle, const QString &sql, const QVariantList &params, ResultSet &rows, NativeFailure &failure)
{
    Prepared s;
    if (!prepare(handle, sql, params, s, failure))
        return false;
    // An empty or comment-only text compiles to no statement with SQLITE_OK, which counts as
    // success with no columns and no rows.
    if (!s.stmt)
        return true;
    const int columns = sqlite3_column_count(s.stmt);
    // Column names are filled before stepping, so a query with no rows still reports them.
    for (int i = 0; i < columns; ++i)
        rows.names << columnName(s.stmt, i);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        Row row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = value(s.stmt, i);
        rows.rows.push_back(std::move(row));
    }
    return finished(handle, rc, failure);
}

bool Execute(sqlite3 *handle, const QString &sql, const QVariantList &params, int &changed, NativeFailure &failure)
{
    changed = 0;
    Prepared s;
    if (!prepare(handle, sql, params, s, failure))
        return false;
    if (!s.stmt)
        return true;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (!finished(handle, rc, failure))
        return false;
    // The count is read only after SQLITE_DONE, so it belongs to this statement.
    changed = sqlite3_changes(handle);
    return true;
}

} // namespace db::jet
