#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The backup and restore procedures and the path function that host
// applications call in the SQL Server's master database.
namespace maintenance {

struct BackupObject
{
    QString name;      // as the existence query names it
    QString createSql; // the CREATE statement, sent alone
};

// The four objects in the order they are tested and created.
const std::vector<BackupObject> &BackupObjects();

QString ExistenceQuerySql(const QString &objectName);

// The host's connection string with every occurrence of the database name
// (letter case compared) replaced by "master".
QString MasterConnectionString(const QString &connectionString, const QString &databaseName);

struct BackupProceduresInput
{
    QString connectionString; // the host's
    QString databaseName;     // as written in it; empty: nothing to do
    QString dateDelimiter;    // "#": Access, nothing to do
};

struct BackupProceduresOutcome
{
    bool opened = false;    // the master connection was opened
    QStringList present;    // objects found
    QStringList created;    // creation statements the server took
    QStringList refused;    // creation statements the server refused
};

// Creates the objects that master lacks. A master connection that does not
// open ends it quietly; a refused creation is skipped; an existence query
// that fails raises.
BackupProceduresOutcome EnsureBackupProcedures(const BackupProceduresInput &input);

} // namespace maintenance
