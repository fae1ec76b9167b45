/*
 * Catalogue lookups and table creation on a db::Connection passed in. Table and column checks read
 * the connection's name lists and compare them case-insensitively, with column names first reduced
 * by NormaliseColumnName. CreateTable builds its statement with CreateTableSql and runs it through
 * TryExecute, which turns the engine's Exception into false.
 */
#include "sql/Catalogue.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/DbTexts.h"
#include "platform/db/Query.h"
#include "platform/core/Clock.h"
#include "sql/SqlTexts.h"

namespace sql {

namespace {
// ColumnExists goes through here, so a null connection raises NotOpen there, while TableExists
// just answers false.
db::Connection &require(db::Connection *connection)
{
    if (!connection)
        throw Exception(db::texts::NotOpen);
    return *connection;
}
} // namespace

bool TableExists(db::Connection *connection, const QString &table)
{
    if (!connection || table.isEmpty())
        return false;
    const QString wanted = table.toLower();
    const QStringList names = connection->GetTableNames();
    for (const QString &n : names) {
        if (n.toLower() == wanted)
            return true;
    }
    return false;
}

QString NormaliseColumnName(const QString &column)
{
    QString name = column;
    // "[T].[C]" has its dot at 3, so it becomes "[C]", and dropping the brackets gives "C". "[C]"
    // gives "C". "T.C" has no brackets and stays whole.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            name = name.mid(dot + 1);
        name = name.mid(1, name.size() - 2);
    }
    return name;
}

bool ColumnExists(db::Connection *connection, const QString &table, const QString &column)
{
    const QStringList names = require(connection).GetFieldNames(table);
    // Both sides are lowered and trimmed, so " Qty " matches "qty".
    const QString wanted = NormaliseColumnName(column).toLower().trimmed();
    for (const QString &n : names) {
        if (n.toLower().trimmed() == wanted)
            return true;
    }
    return false;
}

bool QueryHasField(const db::Query &query, const QString &field)
{
    // Query field names are upper-cased but not trimmed.
    const QString wanted = NormaliseColumnName(field).toUpper();
    const QStringList names = query.FieldNames();
    for (const QString &n : names) {
        if (n.toUpper() == wanted)
            return true;
    }
    return false;
}

QString CreateTableSql(const QString &databaseClass, bool withId, const QString &table, const QDateTime &now)
{
    const QString name = table.trimmed();
    if (!withId)
        return texts::CreateTable + name + texts::CreateTableBare;
    // Only a class that upper-cases to exactly ACCESS takes the counter form. Every other class
    // takes the SQL Server identity form.
    if (databaseClass.toUpper() == QLatin1String("ACCESS"))
        return texts::CreateTable + name + texts::CreateTableAccessId;
    return texts::CreateTable + name + texts::CreateTableSqlServerId
        + now.toString(texts::ConstraintStampFormat) + texts::CreateTableSqlServerIdEnd;
}

int CreateTable(db::Connection *connection, const QString &databaseClass, bool withId, const QString &table)
{
    // An existing table returns 1 without running anything. A null connection makes the check
    // false and TryExecute false, so the result is 2.
    if (TableExists(connection, table))
        return 1;
    return TryExecute(connection, CreateTableSql(databaseClass, withId, table, core::Now())) ? 0 : 2;
}

bool TryExecute(db::Connection *connection, const QString &statement)
{
    if (!connection)
        return false;
    try {
        connection->Execute(statement);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace sql
