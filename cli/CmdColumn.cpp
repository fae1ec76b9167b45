// tessaron column add | fill
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "column add TABLE COLUMN TYPE [--size N] [--default V] [--marker M] | "
                    "column fill TABLE COLUMN TYPE VALUE [--filter F]";

int run(cli::Context &c)
{
    const cli::Options o(c.args, {QStringLiteral("size"), QStringLiteral("default"), QStringLiteral("marker"), QStringLiteral("filter")});
    const QStringList &a = o.positional;
    const QString verb = a.value(0);
    // add needs exactly add TABLE COLUMN TYPE and no --filter. fill needs five words and none of
    // --size, --default or --marker. Any other shape is a usage error.
    const bool add = verb == QLatin1String("add") && a.size() == 4 && !o.has(QStringLiteral("filter"));
    const bool fill = verb == QLatin1String("fill") && a.size() == 5 && !o.has(QStringLiteral("size"))
        && !o.has(QStringLiteral("default")) && !o.has(QStringLiteral("marker"));
    if (!add && !fill)
        throw cli::UsageError{QString::fromUtf8(Usage)};
    bool sizeOk = true;
    // Without --size the value is 0. Text such as "ten" fails toInt and is reported as a usage
    // error.
    const int size = o.value(QStringLiteral("size"), QStringLiteral("0")).toInt(&sizeOk);
    if (!sizeOk)
        throw cli::UsageError{QStringLiteral("--size takes a whole number")};
    // The connection is checked after the argument shape, so a malformed line reports the usage
    // first.
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("column needs --db or --mdb")};
    TTessaron &t = c.tessaron;
    if (add) {
        // The text NULL stands for no default, as the component's callers pass it.
        c.out << t.AddColumn(a[1], a[2], o.value(QStringLiteral("default"), QStringLiteral("NULL")), size, a[3],
                             o.value(QStringLiteral("marker")))
              << '\n';
    } else {
        // FillColumnDefault takes its arguments in reverse order: filter, VALUE (a[4]), TYPE
        // (a[3]), COLUMN (a[2]) and TABLE (a[1]), on the component's own connection and class.
        c.out << t.FillColumnDefault(t.Sys_AdoConnection, t.Sys_DatabaseClass, o.value(QStringLiteral("filter")), a[4], a[3],
                                     a[2], a[1])
              << '\n';
    }
    return 0;
}

const cli::Command reg("column", Usage, run);

} // namespace
