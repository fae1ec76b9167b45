/*
 * Holds the fixed fragments that the statement builders concatenate into DDL and UPDATE text for
 * both dialects. Most fragments end with an open "[" or begin with "]". A table, column or
 * constraint name placed between two of them therefore becomes a bracketed identifier, and a
 * fragment used out of its place leaves the brackets unbalanced.
 */
#pragma once
#include <QString>

// Statement fragments of the column DDL helper TQX.
namespace sql::qx_texts {

// Compared whole against an integer column's default text; only an exact match turns the column
// into an identity key.
inline const QString AutoNumber = QStringLiteral("自动编号");
inline const QString NullText = QStringLiteral("NULL");
inline const QString IntegerFallback = QStringLiteral("0");
// These are written when a default text is not an integer or not a number.
inline const QString NumberFallback = QStringLiteral("0.00");

// Date default markers and their expressions, Access / SQL Server.
inline const QString NowMarker = QStringLiteral("<当前日期时间>");
inline const QString DateMarker = QStringLiteral("<当前日期>");
inline const QString TimeMarker = QStringLiteral("<当前时间>");
inline const QString AccessNow = QStringLiteral("now()");
inline const QString AccessDate = QStringLiteral("date()");
inline const QString AccessTime = QStringLiteral("time()");
inline const QString SqlServerNow = QStringLiteral("(GetDate())");
// Style 21 cut to char(10) keeps only the date part of the current timestamp; style 108 gives the
// time of day.
inline const QString SqlServerDate = QStringLiteral("(convert(char(10),getdate(),21))");
inline const QString SqlServerTime = QStringLiteral("(convert(char(10),getdate(),108))");

inline const QString ConstraintPrefix = QStringLiteral("QX_");

inline const QString CreateTable = QStringLiteral("CREATE TABLE [");
inline const QString AccessIdColumn = QStringLiteral("[ID] Counter PRIMARY KEY");
// Ends inside the constraint name. The builder appends tag, "_" and table, then
// SqlServerIdColumnEnd closes the name, e.g. "[QX_T1_Stock_ID]".
inline const QString SqlServerIdColumn = QStringLiteral("[ID] Bigint IDENTITY NOT NULL CONSTRAINT [QX_");
inline const QString SqlServerIdColumnEnd = QStringLiteral("_ID] PRIMARY KEY");

inline const QString AuditAlter = QStringLiteral("ALTER TABLE [");
inline const QString AuditAccessAdd = QStringLiteral("] ADD [AddDateTime] DateTime Default now()");
inline const QString AuditAccessAddOperator = QStringLiteral("] ADD [AddOperator] Varchar(50) Default \"\"");
inline const QString AuditAccessMod = QStringLiteral("] ADD [LastModDateTime] DateTime Default now()");
inline const QString AuditAccessModOperator = QStringLiteral("] ADD [LastModOperator] Varchar(50) Default \"\"");
// SQL Server: column, then the constraint name's last part and its default.
inline const QString AuditSqlServerAdd = QStringLiteral("] ADD [AddDateTime] DateTime ");
inline const QString AuditSqlServerAddOperator = QStringLiteral("] ADD [AddOperator] Varchar(50) ");
inline const QString AuditSqlServerMod = QStringLiteral("] ADD [LastModDateTime] DateTime ");
inline const QString AuditSqlServerModOperator = QStringLiteral("] ADD [LastModOperator] Varchar(50) ");
// Closes the constraint name that the builder opened and appends its default: GetDate() for dates,
// an empty string for texts.
inline const QString AuditDateDefault = QStringLiteral("] Default( (GetDate()) )");
inline const QString AuditTextDefault = QStringLiteral("] Default('')");

inline const QString AlterTable = QStringLiteral("Alter Table [");
inline const QString Add = QStringLiteral("] Add [");
inline const QString Constraint = QStringLiteral("CONSTRAINT [");
// Follows AlterTable and the table name directly, and adds a fixed ID counter key.
inline const QString AccessCounterColumn = QStringLiteral("] Add [ID] Counter PRIMARY KEY");
inline const QString SqlServerIdentity = QStringLiteral("] BigInt IDENTITY NOT NULL CONSTRAINT [QX_");
inline const QString PrimaryKeyEnd = QStringLiteral("] PRIMARY KEY");
inline const QString PathColumnType = QStringLiteral("] Varchar( 255 ) ");
inline const QString Update = QStringLiteral("Update [");
inline const QString Set = QStringLiteral("] Set [");
inline const QString Assign = QStringLiteral("] = ");
// The condition sits between these two pieces, in parentheses.
inline const QString Where = QStringLiteral(" Where ( ");
inline const QString WhereEnd = QStringLiteral(" )");

} // namespace sql::qx_texts
