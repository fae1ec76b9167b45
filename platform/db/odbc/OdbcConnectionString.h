#pragma once
#include <QString>

namespace db::odbc {

// The ODBC connection string for an ADO connection string:
// - "Driver=..." (and "DSN=...") strings pass as they are, without an ADO
//   Provider key;
// - SQL Server providers (SQLOLEDB, SQLNCLI*, MSOLEDBSQL) become a FreeTDS
//   string: Data Source "host", "host,port" or "host\instance" gives Server
//   and Port (1433 unless given or an instance is named), Initial Catalog
//   gives Database, User ID and Password give UID and PWD.
// Empty when the string is for neither.
QString ToOdbc(const QString &adoConnectionString);

// True for the SQL Server providers of ADO.
bool IsSqlServerProvider(const QString &provider);

} // namespace db::odbc
