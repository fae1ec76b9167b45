/*
 * Maps a database class name to the Access or SQL Server forms of literals and dialect codes.
 * Every choice goes through IsAccessClass, a case-insensitive comparison with the Access class
 * text.
 */
#include "sql/Dialect.h"
#include "sql/SqlTexts.h"

namespace sql {

bool IsAccessClass(const QString &databaseClass)
{
    return databaseClass.compare(texts::ClassAccess, Qt::CaseInsensitive) == 0;
}

QString TextDelimiter(const QString &databaseClass)
{
    return IsAccessClass(databaseClass) ? texts::AccessTextDelimiter : texts::SqlServerTextDelimiter;
}

QString DateDelimiter(const QString &databaseClass)
{
    return IsAccessClass(databaseClass) ? texts::AccessDateDelimiter : texts::SqlServerDateDelimiter;
}

QString TrueLiteral(const QString &databaseClass)
{
    return IsAccessClass(databaseClass) ? texts::AccessTrue : texts::SqlServerTrue;
}

QString FalseLiteral(const QString &databaseClass)
{
    return IsAccessClass(databaseClass) ? texts::AccessFalse : texts::SqlServerFalse;
}

QString DialectCode(const QString &databaseClass)
{
    if (IsAccessClass(databaseClass))
        return texts::CodeAccess;
    // SQL Server is recognised explicitly here, so an unknown class gives an empty code, whereas
    // DialectCodeAS gives the SQL Server code.
    if (databaseClass.compare(texts::ClassSqlServer, Qt::CaseInsensitive) == 0)
        return texts::CodeSqlServer;
    return QString();
}

QString DialectCodeAS(const QString &databaseClass)
{
    return IsAccessClass(databaseClass) ? texts::CodeAccess : texts::CodeSqlServer;
}

} // namespace sql
