#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

using Row = QVector<QVariant>;

struct ResultSet
{
    QStringList names;
    QVector<Row> rows;
};

// What a connection can tell of changes to its database. Two marks taken on
// one connection are the same only when no row was changed in between,
// neither through this connection nor through any other, in this process or
// another. An engine that cannot tell gives marks that never match.
struct ChangeMark
{
    qint64 others = -1; // changes committed by other connections
    qint64 own = -1;    // rows changed through this connection
    bool sameAs(const ChangeMark &m) const { return others >= 0 && others == m.others && own == m.own; }
};

// One database engine behind a Connection: the embedded Jet engine (SQLite
// underneath) or ODBC. Statements given to the engine are in the dialect the
// system writes for it (Access SQL for Jet, T-SQL for SQL Server);
// "native" statements are already in the engine's own SQL and take bound
// parameters.
class Engine
{
public:
    virtual ~Engine() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void setTimeout(int seconds) = 0;

    // The system's SQL as the engine runs it.
    virtual QString translate(const QString &sql) = 0;
    // Runs one statement of the system's SQL as a command; rows affected.
    // An engine whose DDL takes several native steps does them here, all or
    // nothing.
    virtual int execute(const QString &sql) { return executeNative(translate(sql)); }

    virtual int executeNative(const QString &sql, const QVariantList &params = {}) = 0;
    virtual ResultSet queryNative(const QString &sql, const QVariantList &params = {}) = 0;

    virtual QStringList tables() = 0;
    virtual QStringList columns(const QString &table) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // The state of the database now; inside a transaction, as it sees it.
    virtual ChangeMark changeMark() { return {}; }
    // The table whose rows a query of the system's SQL can edit and delete
    // (the one table of a plain SELECT), or empty.
    virtual QString updatableTable(const QString &sql);
    // The mark of a bound value written into a column of a table in the
    // engine's own SQL ("?", or a conversion of it to the column's storage
    // form).
    virtual QString bindMark(const QString &table, const QString &column)
    {
        Q_UNUSED(table) Q_UNUSED(column) return QStringLiteral("?");
    }

    // A name as the engine's own SQL writes it.
    virtual QString quoteName(const QString &name) const = 0;
    // A hidden column that identifies a fetched row for later updates
    // ("rowid"), or empty when rows are located by their values.
    virtual QString rowIdColumn() const { return {}; }
    // A native UPDATE (DELETE) of at most one of the rows the condition
    // finds: rows located by their values may have twins.
    virtual QString updateOne(const QString &table, const QString &set, const QString &where) const
    {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, where);
    }
    virtual QString deleteOne(const QString &table, const QString &where) const
    {
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where);
    }
    // Appends a row range to a native SELECT (paged cursors), or empty when
    // the engine has no such clause.
    virtual QString limitClause(qint64 offset, qint64 count) const { Q_UNUSED(offset) Q_UNUSED(count) return {}; }
};

} // namespace db
