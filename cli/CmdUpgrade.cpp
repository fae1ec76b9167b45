// tessaron upgrade [--force] | dict convert
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *UpgradeUsage = "upgrade [--force]";
const char *DictUsage = "dict convert";

int upgrade(cli::Context &c)
{
    const cli::Options o(c.args, {}, {QStringLiteral("force")});
    // No positional arguments are allowed; --force is the only flag.
    if (!o.positional.isEmpty())
        throw cli::UsageError{QString::fromUtf8(UpgradeUsage)};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("upgrade needs --db or --mdb")};
    // --force is UpgradeStructure's only argument; nothing is printed, and exit 0 means it
    // finished.
    c.tessaron.UpgradeStructure(o.has(QStringLiteral("force")));
    return 0;
}

int dict(cli::Context &c)
{
    // Options is built only to reject any --option; the one positional argument must be convert.
    const cli::Options o(c.args, {});
    if (o.positional != QStringList{QStringLiteral("convert")})
        throw cli::UsageError{QString::fromUtf8(DictUsage)};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("dict convert needs --db or --mdb")};
    // The conversion runs on the open connection, and nothing is printed.
    c.tessaron.ConvertDataDict();
    return 0;
}

const cli::Command upgradeReg("upgrade", UpgradeUsage, upgrade);
const cli::Command dictReg("dict", DictUsage, dict);

} // namespace
