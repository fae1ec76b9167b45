// tessaron db create PATH
#include "cli/Cli.h"
#include "platform/db/jet/JetFile.h"

namespace {

int run(cli::Context &c)
{
    // Only "db create PATH" is accepted: exactly two arguments, and the first must be create.
    if (c.args.size() != 2 || c.args[0] != QLatin1String("create"))
        throw cli::UsageError{QStringLiteral("db create PATH")};
    db::jet::CreateDatabase(c.args[1]);
    // Nothing is printed; exit status 0 reports success.
    return 0;
}

const cli::Command reg("db", "db create PATH", run);

} // namespace
