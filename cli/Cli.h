#pragma once
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

class TTessaron;
namespace db { class Connection; struct ResultSet; }

namespace cli {

// What a subcommand works with: the placed component (connection, class and
// INI file given), its arguments after the subcommand's name, and the output.
struct Context
{
    TTessaron &tessaron;
    db::Connection *connection; // null without --db/--mdb
    QStringList args;
    QTextStream &out;
};

// Thrown for a wrong command line: exit 2 with the usage.
struct UsageError
{
    QString message;
};

using Handler = std::function<int(Context &)>;

// A subcommand registers itself from its own source file:
//   static cli::Command reg("lunar", "lunar DATE", run);
struct Command
{
    Command(const char *name, const char *usage, Handler handler);
};

// Output helpers of the command's contract.
QString EscapeValue(const QString &value);
void PrintRows(QTextStream &out, const db::ResultSet &rows);

// Options of a subcommand: "--name value" pairs and flags, the rest
// positional. Unknown options are a usage error.
struct Options
{
    Options(const QStringList &args, const QStringList &withValue, const QStringList &flags = {});
    QStringList positional;
    QMultiMap<QString, QString> values;
    QStringList setFlags;
    QString value(const QString &name, const QString &fallback = {}) const { return values.value(name, fallback); }
    QStringList all(const QString &name) const;
    bool has(const QString &name) const { return values.contains(name) || setFlags.contains(name); }
};

} // namespace cli
