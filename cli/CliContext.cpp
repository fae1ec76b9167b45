/*
 * Takes the global options off the front of the command line into a GlobalOptions, then hands them
 * to a TTessaron the way a host window would set its properties. ParseGlobalOptions consumes words
 * only while they start with "--", so the subcommand and everything after it stay in args for the
 * subcommand to read. ApplyGlobalOptions runs on the parsed result and changes only what was
 * given, leaving the component's other settings as they were.
 */
#include "platform/db/ConnectionString.h"
#include "cli/CliContext.h"
#include "cli/Cli.h"
#include "platform/core/Clock.h"
#include "runtime/Tessaron.h"
#include <QDate>

namespace cli {

namespace {
// The only keys --context accepts; any other key is a usage error listing these.
const QStringList ContextKeys = {
    QStringLiteral("admin-name"), QStringLiteral("admin-no"), QStringLiteral("admin-jobno"),
    QStringLiteral("admin-attr"), QStringLiteral("admin-region"), QStringLiteral("admin-dept"),
    QStringLiteral("unit-name"), QStringLiteral("unit-code"), QStringLiteral("dept"),
    QStringLiteral("catalogue"), QStringLiteral("multi-unit")};
}

GlobalOptions ParseGlobalOptions(QStringList &args)
{
    GlobalOptions g;
    // Every option except --help and --version takes the next word as its value, even one starting
    // with "--": "--db --help" sets the connection to "--help".
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--help")) {
            g.help = true;
            continue;
        }
        if (opt == QLatin1String("--version")) {
            g.version = true;
            continue;
        }
        if (args.isEmpty())
            throw UsageError{QStringLiteral("option %1 needs a value").arg(opt)};
        const QString v = args.takeFirst();
        if (opt == QLatin1String("--db")) {
            g.connection = v;
        } else if (opt == QLatin1String("--mdb")) {
            // --mdb wraps a file path into a connection string, while --db is taken verbatim. If
            // both are given, the later one wins.
            g.connection = db::JetConnectionString(v);
        } else if (opt == QLatin1String("--class")) {
            // compare returns non-zero on a difference, so this throws only when the value matches
            // neither name; "Access" passes and is stored as typed.
            if (v.compare(QLatin1String("access"), Qt::CaseInsensitive) && v.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive))
                throw UsageError{QStringLiteral("--class is access or sqlserver")};
            g.databaseClass = v;
        } else if (opt == QLatin1String("--ini")) {
            g.iniPath = v;
        } else if (opt == QLatin1String("--today")) {
            // Only the format is checked here. The text is kept as given and converted to a date
            // again when applied.
            if (!QDate::fromString(v, QStringLiteral("yyyy-MM-dd")).isValid())
                throw UsageError{QStringLiteral("--today takes YYYY-MM-DD")};
            g.today = v;
        } else if (opt == QLatin1String("--context")) {
            // eq <= 0 rejects both a missing '=' (-1) and an empty key (0). Only the first '='
            // splits, so "unit-name=a=b" sets the value "a=b".
            const int eq = v.indexOf(QLatin1Char('='));
            if (eq <= 0 || !ContextKeys.contains(v.left(eq)))
                throw UsageError{QStringLiteral("--context takes KEY=VALUE with KEY one of %1").arg(ContextKeys.join(QLatin1Char(' ')))};
            g.context.append({v.left(eq), v.mid(eq + 1)});
        } else {
            throw UsageError{QStringLiteral("unknown option %1").arg(opt)};
        }
    }
    return g;
}

void ApplyGlobalOptions(const GlobalOptions &g, TTessaron &t)
{
    if (!g.databaseClass.isEmpty())
        t.Sys_DatabaseClass = g.databaseClass;
    if (!g.iniPath.isEmpty())
        t.setIni_IniFilePath(g.iniPath);
    if (!g.today.isEmpty())
        core::SetToday(QDate::fromString(g.today, QStringLiteral("yyyy-MM-dd")));
    // Entries are applied in command-line order: for single-valued keys the last one wins, dept
    // and catalogue append each value, and multi-unit is true only for exactly "1".
    for (const auto &[key, value] : g.context) {
        if (key == QLatin1String("admin-name"))
            t.Sys_AdminName = value;
        else if (key == QLatin1String("admin-no"))
            t.Sys_AdminNo = value;
        else if (key == QLatin1String("admin-jobno"))
            t.Sys_AdminJobNo = value;
        else if (key == QLatin1String("admin-attr"))
            t.Sys_AdminAttribute = value;
        else if (key == QLatin1String("admin-region"))
            t.Sys_AdminRegion = value;
        else if (key == QLatin1String("admin-dept"))
            t.Sys_AdminDepartment = value;
        else if (key == QLatin1String("unit-name"))
            t.Sys_UnitName = value;
        else if (key == QLatin1String("unit-code"))
            t.Sys_UnitShortCode = value;
        else if (key == QLatin1String("dept"))
            t.Sys_DepartmentList << value; // repeatable: the list in order
        else if (key == QLatin1String("catalogue"))
            t.Sys_CatalogueList << value;
        else if (key == QLatin1String("multi-unit"))
            t.Sys_MultiUnit = value == QLatin1String("1");
    }
}

} // namespace cli
