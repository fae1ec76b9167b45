/*
 * Runs the tessaron command line. Each subcommand file registers a handler and a usage text
 * through a static Command object, and main looks up the first remaining argument in that
 * registry. Global options are parsed first; then --version and --help are answered, an optional
 * connection is opened, global settings are applied to the component, and the handler runs with a
 * Context. Usage errors print the message and the full usage and exit 2; an Exception from the
 * connection step or the handler prints its message and exits 1. Escaped tab-separated output and
 * option parsing are shared helpers.
 */
#include "cli/Cli.h"
#include "cli/CliContext.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/ui/Application.h"
#include "platform/core/Clock.h"
#include "runtime/Tessaron.h"
#include <QDate>
#include <QDir>
#include <sys/stat.h>
#include <unistd.h>
#include <QMap>
#include <cstdio>
#include <map>

namespace cli {

namespace {
struct Entry { QString usage; Handler handler; };
// A function-local static is built on its first call, so Command objects in other files can
// register during static initialization whatever the order of those files.
std::map<QString, Entry> &registry()
{
    static std::map<QString, Entry> r;
    return r;
}

const char *const HelpTail = "See the manual: man tessaron (docs/tessaron.md in the sources).\n";

QString usage()
{
    QString u = QStringLiteral("usage: tessaron [--db CONNSTR | --mdb PATH] [--class access|sqlserver] [--ini PATH]\n"
                               "                [--today YYYY-MM-DD] [--context KEY=VALUE]... SUBCOMMAND ...\n");
    // std::map iterates in key order, so subcommands are listed sorted by name.
    for (const auto &[name, e] : registry())
        u += QStringLiteral("  ") + e.usage + QLatin1Char('\n');
    return u;
}
} // namespace

Command::Command(const char *name, const char *usageText, Handler handler)
{
    // Registering the same name twice replaces the earlier entry.
    registry()[QString::fromUtf8(name)] = {QString::fromUtf8(usageText), std::move(handler)};
}

// Every backslash is doubled, so escapes stay unambiguous: a real tab becomes \t, while a value
// that already holds backslash-t becomes \\t.
QString EscapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

void PrintRows(QTextStream &out, const db::ResultSet &rows)
{
    QStringList header;
    for (const QString &n : rows.names)
        header << EscapeValue(n);
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const db::Row &r : rows.rows) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << (v.isNull() ? QStringLiteral("\\N") : EscapeValue(v.toString()));
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

Options::Options(const QStringList &args, const QStringList &withValue, const QStringList &flags)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // A bare -- and single-dash words are kept as positional arguments.
        if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            const QString name = a.mid(2);
            if (withValue.contains(name)) {
                // The next argument is taken as the value even if it begins with --.
                if (i + 1 >= args.size())
                    throw UsageError{QStringLiteral("option %1 needs a value").arg(a)};
                // values is a multimap, so an option given more than once keeps every value.
                values.insert(name, args[++i]);
            } else if (flags.contains(name)) {
                setFlags << name;
            } else {
                throw UsageError{QStringLiteral("unknown option %1").arg(a)};
            }
        } else {
            positional << a;
        }
    }
}

QStringList Options::all(const QString &name) const
{
    QStringList v = values.values(name);
    std::reverse(v.begin(), v.end()); // QMultiMap keeps the newest first
    return v;
}

} // namespace cli

int main(int argc, char **argv)
{
    // Windows of the component (progress, About) need a GUI application;
    // without a display they go to the offscreen platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session there is no runtime folder; Qt would use its
    // own under /tmp and say so on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A per-user folder under the temp directory; for uid 1000 the name ends in
        // tessaron-runtime-1000, and it is used only if it can be created and set to mode 0700.
        const QByteArray dir = QDir::tempPath().toUtf8() + "/tessaron-runtime-" + QByteArray::number(getuid());
        if (QDir().mkpath(QString::fromUtf8(dir)) && ::chmod(dir.constData(), 0700) == 0)
            qputenv("XDG_RUNTIME_DIR", dir);
    }
    ui::Application app(argc, argv);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);

    QStringList args = app.arguments().mid(1);
    TTessaron tessaron;
    db::Connection connection;
    bool haveConnection = false;
    try {
        cli::GlobalOptions g = cli::ParseGlobalOptions(args);
        auto &reg = cli::registry();
        // --version is answered before anything else; --help with no subcommand then prints the
        // full usage.
        if (g.version) {
            out << "tessaron " << TESS_VERSION << '\n';
            return 0;
        }
        if (g.help && args.isEmpty()) {
            out << cli::usage() << cli::HelpTail;
            return 0;
        }
        // SUBCOMMAND --help (or --help SUBCOMMAND): its own usage line.
        if (!args.isEmpty() && reg.find(args.first()) != reg.end() && (g.help || args.contains(QStringLiteral("--help")))) {
            out << "usage: tessaron [OPTIONS] " << reg.at(args.first()).usage << '\n' << cli::HelpTail;
            return 0;
        }
        // A missing or unknown subcommand is a usage error and exits 2.
        if (args.isEmpty() || reg.find(args.first()) == reg.end())
            throw cli::UsageError{args.isEmpty() ? QStringLiteral("no subcommand") : QStringLiteral("unknown subcommand %1").arg(args.first())};
        // takeFirst removes the subcommand name, so the Context built below sees only that
        // subcommand's own arguments.
        const cli::Entry &entry = reg.at(args.takeFirst());
        if (!g.connection.isEmpty()) {
            connection.setConnectionString(g.connection);
            haveConnection = true;
        }
        // Handlers get a null connection when none was given, and each one that needs it reports
        // that itself.
        cli::Context ctx{tessaron, haveConnection ? &connection : nullptr, args, out};
        try {
            if (haveConnection) {
                // Opening inside the inner try lets an Exception from Open take the exit-1 path.
                connection.Open();
                // The component uses the same connection object that handlers reach through ctx.
                tessaron.Sys_AdoConnection = &connection;
            }
            cli::ApplyGlobalOptions(g, tessaron);
            const int rc = entry.handler(ctx);
            // Output is flushed before the return, and before the error text on failure, so
            // partial results come before the message.
            out.flush();
            return rc;
        } catch (const Exception &e) {
            out.flush();
            err << e.Message << '\n';
            return 1;
        }
    } catch (const cli::UsageError &e) {
        // Usage errors exit 2 and are followed by the full usage text.
        err << e.message << '\n' << cli::usage();
        return 2;
    }
}
