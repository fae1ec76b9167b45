/*
 * Each fragment closes the bracket that the one before it opened, so the pieces form SQL only when
 * joined in order with a name between each pair. For example, AlterTable + "T" + Add + "C" gives
 * "Alter Table [T] Add [C".
 */
#pragma once
#include <QString>

// Statement fragments of item column maintenance.
namespace metadata::column_texts {

inline const QString NullText = QStringLiteral("NULL");
inline const QString ConstraintPrefix = QStringLiteral("QX_");
inline const QString AlterTable = QStringLiteral("Alter Table [");
inline const QString Add = QStringLiteral("] Add [");
inline const QString Constraint = QStringLiteral(" CONSTRAINT ");
inline const QString AccessDefault = QStringLiteral(" Default ");
// The SQL Server default leaves its parenthesis open, so the value and ")" must follow it. The two
// Boolean variants come already closed.
inline const QString SqlServerDefault = QStringLiteral(" Default(");
inline const QString AccessFalseDefault = QStringLiteral(" Default False");
inline const QString SqlServerTrueDefault = QStringLiteral(" Default(1)");
inline const QString SqlServerFalseDefault = QStringLiteral(" Default(0)");
inline const QString PathColumn = QStringLiteral("] Varchar(255)");
inline const QString Update = QStringLiteral("Update [");
inline const QString Set = QStringLiteral("] set [");
inline const QString Assign = QStringLiteral("]=");
inline const QString Where = QStringLiteral(" Where ");
// The built-in tests of a missing value; %1 the column, %2 the value.
inline const QString AccessMissing = QStringLiteral(" Where ISNULL([%1])");
// The three SQL Server tests differ only in the substitute that ISNULL compares against. In the
// general form %2 appears twice, so the value must be a literal valid for the column's type.
inline const QString SqlServerTextMissing = QStringLiteral(" Where ISNULL([%1],'NULL')='NULL'");
inline const QString SqlServerNumberMissing = QStringLiteral(" Where ISNULL([%1],-88888)=-88888");
inline const QString SqlServerValueMissing = QStringLiteral(" Where ISNULL([%1],%2)=%2");

} // namespace metadata::column_texts
