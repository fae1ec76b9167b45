// tessaron lunar DATE
#include "cli/Cli.h"
#include "formula/LunarDates.h"
#include "platform/core/DateFormat.h"
#include <QDate>

namespace {

int run(cli::Context &c)
{
    // A wrong argument count leaves a null QDate, and isValid rejects it along with misformatted
    // or impossible dates.
    const QDate date = c.args.size() == 1 ? QDate::fromString(c.args[0], QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!date.isValid())
        throw cli::UsageError{QStringLiteral("lunar DATE (YYYY-MM-DD)")};
    // The lunar text is formatted with the short date format from core.
    c.out << formula::LunarDateText(date, core::ShortDateFormat()) << '\n';
    return 0;
}

const cli::Command reg("lunar", "lunar DATE", run);

} // namespace
