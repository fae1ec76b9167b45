// tessaron params load
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "params load";

int run(cli::Context &c)
{
    // Only the exact argument list "load" is accepted.
    if (c.args != QStringList{QStringLiteral("load")})
        throw cli::UsageError{QString::fromUtf8(Usage)};
    c.tessaron.qx_Sys_GetDefineParam();
    // Each loaded parameter prints as name=value, with the value escaped so that each parameter
    // stays on one line.
    for (const auto &[name, value] : c.tessaron.Def_Values())
        c.out << name << '=' << cli::EscapeValue(value) << '\n';
    return 0;
}

const cli::Command reg("params", Usage, run);

} // namespace
