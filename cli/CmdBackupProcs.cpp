// tessaron backup-procs install
#include "cli/Cli.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "backup-procs install [--name DATABASE]";

// Accepts exactly one positional word, "install", and the single option --name.
int run(cli::Context &c)
{
    const cli::Options o(c.args, {QStringLiteral("name")});
    if (o.positional != QStringList{QStringLiteral("install")})
        throw cli::UsageError{QString::fromUtf8(Usage)};
    // As a host would: the database's name as its connection string writes it.
    QString name = o.value(QStringLiteral("name"));
    // The connection string is consulted only when --name is absent, trying Initial Catalog before
    // Database. Without either source the name set is empty.
    if (name.isEmpty() && c.connection) {
        const db::ConnectionString cs(c.connection->ConnectionString());
        name = cs.value(QStringLiteral("Initial Catalog"));
        if (name.isEmpty())
            name = cs.value(QStringLiteral("Database"));
    }
    // The name is stored on the component before EnsureBackupProcedures is called.
    c.tessaron.Sys_DatabaseName = name;
    c.tessaron.EnsureBackupProcedures();
    return 0;
}

const cli::Command reg("backup-procs", Usage, run);

} // namespace
