// tessaron formula [--number-null X] [--date-null Y] FORMULA
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *const Usage = "formula [--number-null X] [--date-null Y] FORMULA";

int run(cli::Context &c)
{
    // Both options take a value, and the formula is the one positional argument.
    const cli::Options o(c.args, {QStringLiteral("number-null"), QStringLiteral("date-null")});
    if (o.positional.size() != 1)
        throw cli::UsageError{QString::fromUtf8(Usage)};
    // The formula and the two null settings go to TranslateFormula, and its result is printed
    // unescaped on one line.
    c.out << c.tessaron.TranslateFormula(o.positional.first(), o.value(QStringLiteral("number-null")),
                                         o.value(QStringLiteral("date-null")))
          << '\n';
    return 0;
}

const cli::Command reg("formula", Usage, run);

} // namespace
