// Item column maintenance of the component.
#include "metadata/ColumnMaintenance.h"
#include "runtime/Tessaron.h"

// Passes every argument unchanged to metadata::AddColumn and returns its integer result, so the
// caller picks the connection and database class.
int TTessaron::AddColumn(db::Connection *connection, const QString &databaseClass, const QString &defaultText, int size,
                         const QString &type, const QString &marker, const QString &column, const QString &table)
{
    return metadata::AddColumn(connection, databaseClass, defaultText, size, type, marker, column, table);
}

int TTessaron::AddColumn(const QString &table, const QString &column, const QString &defaultText, int size,
                         const QString &type, const QString &marker)
{
    // Uses the component's own Sys_AdoConnection and Sys_DatabaseClass. It moves table and column,
    // which this overload takes first, into the trailing positions that metadata::AddColumn
    // expects.
    return metadata::AddColumn(Sys_AdoConnection, Sys_DatabaseClass, defaultText, size, type, marker, column, table);
}

int TTessaron::FillColumnDefault(db::Connection *connection, const QString &databaseClass, const QString &filter,
                                 const QString &value, const QString &type, const QString &column, const QString &table)
{
    // Forwards unchanged to metadata::FillColumnDefault and returns its result.
    return metadata::FillColumnDefault(connection, databaseClass, filter, value, type, column, table);
}
