// SQL Server maintenance of the component.
#include "maintenance/BackupProcedures.h"
#include "platform/db/Connection.h"
#include "runtime/Tessaron.h"

void TTessaron::EnsureBackupProcedures()
{
    maintenance::BackupProceduresInput in;
    in.databaseName = Sys_DatabaseName;
    in.dateDelimiter = Sys_DateDelimiter();
    if (Sys_AdoConnection)
        in.connectionString = Sys_AdoConnection->ConnectionString();
    else
        in.databaseName.clear(); // no host connection to derive master from
    maintenance::EnsureBackupProcedures(in);
}
