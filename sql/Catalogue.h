#pragma once
#include <QDateTime>
#include <QString>

namespace db { class Connection; class Query; }

// Catalogue checks and the bare table of the component, on a connection
// given explicitly. Catalogue reads raise the connection's error when it is
// closed or broken.
namespace sql {

// Tables and views (no system tables), names compared lower-cased and not
// trimmed. No connection or an empty name: False, the catalogue unread.
bool TableExists(db::Connection *connection, const QString &table);

// "[T].[C]" and "[C]" name column C; a name without brackets is taken
// whole, dots and all. Compared lower-cased and trimmed.
bool ColumnExists(db::Connection *connection, const QString &table, const QString &column);

// The same names as ColumnExists, looked up among the fields of an open
// query, compared upper-cased.
bool QueryHasField(const db::Query &query, const QString &field);

// The column name of "[T].[C]" / "[C]" as the catalogue checks read it.
QString NormaliseColumnName(const QString &column);

// The statement of CreateTable: with the ID column, a counter primary key
// (Access) or a bigint identity whose key constraint is named ID_BK_ and
// the 14 digits of now; without it, a bare table.
QString CreateTableSql(const QString &databaseClass, bool withId, const QString &table, const QDateTime &now);

// 0 created, 1 already present, 2 the engine refused the statement.
int CreateTable(db::Connection *connection, const QString &databaseClass, bool withId, const QString &table);

// Runs one statement on the connection: False when the engine refused it
// (the error is swallowed) or there is no connection.
bool TryExecute(db::Connection *connection, const QString &statement);

} // namespace sql
