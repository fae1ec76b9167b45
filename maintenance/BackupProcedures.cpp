/*
 * Installs the backup and restore objects in the server's master database. It opens a second
 * connection on the host's connection string with the database name swapped for master. Then, for
 * each object in BackupObjects' order, it runs the existence query and sends the CREATE text only
 * when the count is zero. In a returned outcome each object appears in exactly one list.
 */
#include "maintenance/BackupProcedures.h"
#include "maintenance/BackupTexts.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace maintenance {

const std::vector<BackupObject> &BackupObjects()
{
    // A function-local static, built once on the first call; its order is the order of testing and
    // creation.
    static const std::vector<BackupObject> objects = {
        {texts::BackupCmdName, texts::BackupCmdSql},
        {texts::GetDbPathName, texts::GetDbPathSql},
        {texts::RestoreDbName, texts::RestoreDbSql},
        {texts::RestoreCmdName, texts::RestoreCmdSql},
    };
    return objects;
}

QString ExistenceQuerySql(const QString &objectName)
{
    return QString(texts::ExistenceQuery).replace(QStringLiteral("%1"), objectName);
}

QString MasterConnectionString(const QString &connectionString, const QString &databaseName)
{
    // Example: "Server=s;Database=sales" with the name sales gives "Server=s;Database=master".
    return QString(connectionString).replace(databaseName, texts::MasterDatabase, Qt::CaseSensitive);
}

namespace {

bool Exists(db::Connection &master, const QString &objectName)
{
    db::Query q(&master);
    q.setSQL(ExistenceQuerySql(objectName));
    q.Open();
    if (q.IsEmpty())
        return false;
    const db::Field num = q.FieldByName(texts::CountField);
    // A null or zero NUM counts as absent, so the CREATE text is tried.
    return !num.IsNull() && num.AsInteger() != 0;
}

} // namespace

BackupProceduresOutcome EnsureBackupProcedures(const BackupProceduresInput &input)
{
    BackupProceduresOutcome outcome;
    if (input.databaseName.isEmpty() || input.dateDelimiter == QLatin1String("#"))
        return outcome;

    db::Connection master(MasterConnectionString(input.connectionString, input.databaseName));
    try {
        master.Open();
    } catch (const Exception &) {
        return outcome; // no access to master: nothing is created
    }
    outcome.opened = true;
    for (const BackupObject &o : BackupObjects()) {
        if (Exists(master, o.name)) {
            outcome.present << o.name;
            continue;
        }
        try {
            master.Execute(o.createSql);
            outcome.created << o.name;
        } catch (const Exception &) {
            outcome.refused << o.name; // tried again on the next call
        }
    }
    return outcome;
}

} // namespace maintenance
