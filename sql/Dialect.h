#pragma once
#include <QString>

// Literal forms and dialect codes of the two engines, chosen by the database
// class: "access" (in any letter case, not trimmed) is Access/Jet, every
// other text SQL Server.
namespace sql {

bool IsAccessClass(const QString &databaseClass);

QString TextDelimiter(const QString &databaseClass); // " or '
QString DateDelimiter(const QString &databaseClass); // # or '
QString TrueLiteral(const QString &databaseClass);   // True or 1
QString FalseLiteral(const QString &databaseClass);  // False or 0

// "A" for access, "S" for sqlserver, empty for any other class.
QString DialectCode(const QString &databaseClass);
// "A" for access, "S" for every other class.
QString DialectCodeAS(const QString &databaseClass);

} // namespace sql
