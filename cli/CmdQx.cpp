// tessaron qx create-table | add-column | update
#include "cli/Cli.h"
#include "runtime/Tessaron.h"
#include "sql/QX.h"

namespace {

const char *Usage = "qx create-table TABLE | qx add-column TABLE COLUMN TYPE [--width N] [--default V] | "
                    "qx update TABLE COLUMN TYPE VALUE [--where C]";

int run(cli::Context &c)
{
    const cli::Options o(c.args, {QStringLiteral("width"), QStringLiteral("default"), QStringLiteral("where")});
    const QStringList &a = o.positional;
    const QString verb = a.value(0);
    // Each verb checks its own positional count and rejects options that are not its own:
    // create-table takes none, add-column takes no --where, and update takes no --width or
    // --default.
    const bool create = verb == QLatin1String("create-table") && a.size() == 2 && o.values.isEmpty();
    const bool add = verb == QLatin1String("add-column") && a.size() == 4 && !o.has(QStringLiteral("where"));
    const bool update = verb == QLatin1String("update") && a.size() == 5 && !o.has(QStringLiteral("width"))
        && !o.has(QStringLiteral("default"));
    if (!create && !add && !update)
        throw cli::UsageError{QString::fromUtf8(Usage)};
    bool widthOk = true;
    // A missing --width counts as 0 and passes the check; --width 12 gives 12, and --width abc is
    // a usage error.
    const int width = o.value(QStringLiteral("width"), QStringLiteral("0")).toInt(&widthOk);
    if (!widthOk)
        throw cli::UsageError{QStringLiteral("--width takes a whole number")};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("qx needs --db or --mdb")};
    // Bound as loading the definition parameters binds it.
    TTessaron &t = c.tessaron;
    // The dialect helper is given this run's open connection and dialect code before any of its
    // operations runs.
    TQX &qx = *t.Sys_DialectHelper;
    qx.Sys_ADOConnection = t.Sys_AdoConnection;
    qx.DialectCode = t.Sys_DialectCodeAS();
    bool done = false;
    if (create)
        done = qx.CreateTableWithAudit(a[1]);
    else if (add)
        done = qx.AddTypedColumn(a[1], a[2], o.value(QStringLiteral("default"), QStringLiteral("NULL")), width, a[3]);
    else
        done = qx.UpdateField(a[1], a[2], o.value(QStringLiteral("where")), a[4], a[3]);
    // Prints 1 when the operation reports success and 0 otherwise; the exit status is 0 either
    // way.
    c.out << (done ? 1 : 0) << '\n';
    return 0;
}

const cli::Command reg("qx", Usage, run);

} // namespace
