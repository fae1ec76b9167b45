// Dialect literals, catalogue checks and text helpers of the component.
#include "runtime/Tessaron.h"
#include "sql/Catalogue.h"
#include "sql/Dialect.h"
#include "sql/TextHelpers.h"

// Each pair of overloads forwards to the sql helper. The form with no database class uses
// Sys_DatabaseClass, which is read at each call.
QString TTessaron::Sys_TextDelimiter(const QString &databaseClass) const { return sql::TextDelimiter(databaseClass); }
QString TTessaron::Sys_TextDelimiter() const { return sql::TextDelimiter(Sys_DatabaseClass); }
QString TTessaron::Sys_DateDelimiter(const QString &databaseClass) const { return sql::DateDelimiter(databaseClass); }
QString TTessaron::Sys_DateDelimiter() const { return sql::DateDelimiter(Sys_DatabaseClass); }
QString TTessaron::Sys_TrueLiteral(const QString &databaseClass) const { return sql::TrueLiteral(databaseClass); }
QString TTessaron::Sys_TrueLiteral() const { return sql::TrueLiteral(Sys_DatabaseClass); }
QString TTessaron::Sys_FalseLiteral(const QString &databaseClass) const { return sql::FalseLiteral(databaseClass); }
QString TTessaron::Sys_FalseLiteral() const { return sql::FalseLiteral(Sys_DatabaseClass); }
// The dialect codes always follow the current Sys_DatabaseClass.
QString TTessaron::Sys_DialectCode() const { return sql::DialectCode(Sys_DatabaseClass); }
QString TTessaron::Sys_DialectCodeAS() const { return sql::DialectCodeAS(Sys_DatabaseClass); }

// These forms test against the connection they are given. The form without a connection uses
// Sys_AdoConnection.
bool TTessaron::Sys_TableExists(db::Connection *connection, const QString &table) const
{
    return sql::TableExists(connection, table);
}

bool TTessaron::Sys_TableExists(const QString &table) const
{
    return sql::TableExists(Sys_AdoConnection, table);
}

bool TTessaron::Sys_ColumnExists(db::Connection *connection, const QString &table, const QString &column) const
{
    return sql::ColumnExists(connection, table, column);
}

bool TTessaron::Sys_ColumnExists(const QString &table, const QString &column) const
{
    return sql::ColumnExists(Sys_AdoConnection, table, column);
}

// Looks only at the fields of the query passed in; neither the connection nor the database is
// consulted.
bool TTessaron::Sys_QueryHasField(const db::Query &query, const QString &field) const
{
    return sql::QueryHasField(query, field);
}

// The return value is whatever sql::CreateTable returns, passed through unchanged.
int TTessaron::Sys_CreateTable(db::Connection *connection, const QString &databaseClass, bool withId, const QString &table) const
{
    return sql::CreateTable(connection, databaseClass, withId, table);
}

// Uses the component's current connection and database class.
int TTessaron::Sys_CreateTable(bool withId, const QString &table) const
{
    return sql::CreateTable(Sys_AdoConnection, Sys_DatabaseClass, withId, table);
}

// replaceAll selects between replacing every match and only the first, as sql::ReplaceText does.
QString TTessaron::Sys_ReplaceText(const QString &source, const QString &oldText, const QString &newText, bool replaceAll) const
{
    return sql::ReplaceText(source, oldText, newText, replaceAll);
}

// Splitting is done entirely by sql::SplitText. Reminder scanning also reaches it through its
// splitText callback.
QStringList TTessaron::Sys_SplitText(const QString &text, const QString &separator) const
{
    return sql::SplitText(text, separator);
}
