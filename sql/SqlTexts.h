/*
 * Holds the dialect codes and literals shared by the statement builders, plus the pieces of a bare
 * table. The QX builders test only CodeAccess; any other code takes the SQL Server branch.
 */
#pragma once
#include <QString>

// Fragments of the statements that the dialect helpers write, and the
// dialects' literals.
namespace sql::texts {

inline const QString ClassAccess = QStringLiteral("access");
inline const QString ClassSqlServer = QStringLiteral("sqlserver");
// The comparison in IsAccessCode is exact, so "a" counts as SQL Server.
inline const QString CodeAccess = QStringLiteral("A");
inline const QString CodeSqlServer = QStringLiteral("S");

inline const QString AccessTextDelimiter = QStringLiteral("\"");
inline const QString SqlServerTextDelimiter = QStringLiteral("'");
inline const QString AccessDateDelimiter = QStringLiteral("#");
inline const QString SqlServerDateDelimiter = QStringLiteral("'");
inline const QString AccessTrue = QStringLiteral("True");
inline const QString AccessFalse = QStringLiteral("False");
inline const QString SqlServerTrue = QStringLiteral("1");
inline const QString SqlServerFalse = QStringLiteral("0");

// A bare table of Sys_CreateTable.
inline const QString CreateTable = QStringLiteral("CREATE TABLE [");
inline const QString CreateTableAccessId = QStringLiteral("](ID Counter PRIMARY KEY)");
// The constraint name is completed between this piece and the end piece.
inline const QString CreateTableSqlServerId = QStringLiteral("](ID Bigint IDENTITY NOT NULL CONSTRAINT ID_BK_");
inline const QString CreateTableSqlServerIdEnd = QStringLiteral(" PRIMARY KEY)");
inline const QString CreateTableBare = QStringLiteral("]");
// A QDateTime format that yields fourteen digits, from year to second.
inline const QString ConstraintStampFormat = QStringLiteral("yyyyMMddHHmmss");

} // namespace sql::texts
