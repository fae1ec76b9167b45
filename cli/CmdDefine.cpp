// tessaron define TABLE [--layout] | select-sql TABLE [options]
#include "cli/Cli.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Restart.h"
#include "runtime/Tessaron.h"

namespace {

const char *DefineUsage = "define TABLE [--layout]";
const char *SelectUsage =
    "select-sql TABLE [--filter F] [--with-id] [--picture-ole] [--attachment-ole] [--order O] [--exclude LIST] "
    "[--text-null X] [--number-null X] [--date-null X] [--group-prefix]";

// A command has no window: its messages go to standard error, and a restart
// of the program is reported instead of starting the command again without
// its arguments.
class CommandLineHost : public ui::Dialogs
{
public:
    CommandLineHost()
    {
        ui::setDialogs(this);
        ui::setRestartHandler([this] { restarted = true; });
    }
    ~CommandLineHost() override
    {
        ui::setRestartHandler({});
        ui::setDialogs(nullptr);
    }
    bool Confirm(QWidget *, const QString &text) override
    {
        messages << text;
        return false;
    }
    void Information(QWidget *, const QString &text) override { messages << text; }
    void Error(QWidget *, const QString &text) override { messages << text; }

    QStringList messages;
    bool restarted = false;
};

struct Definition
{
    QString table, physical;
    QStringList items, layout;
};

// Reads TABLE's definition as a host does; a read that ends in the
// structure adjustment raises with its messages.
Definition readDefinition(cli::Context &c, const QString &table, bool withLayout)
{
    c.tessaron.qx_Sys_GetDefineParam(); // as a host does before these services
    CommandLineHost host;
    Definition d;
    db::Query q(c.connection);
    if (!c.tessaron.GetTableItemDefine(q, table, d.table, d.items, withLayout ? &d.layout : nullptr, d.physical))
        throw Exception(host.messages.join(QLatin1Char('\n')));
    return d;
}

int define(cli::Context &c)
{
    const cli::Options o(c.args, {}, {QStringLiteral("layout")});
    if (o.positional.size() != 1)
        throw cli::UsageError{QString::fromUtf8(DefineUsage)};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("define needs --db or --mdb")};
    const bool withLayout = o.has(QStringLiteral("layout"));
    const Definition d = readDefinition(c, o.positional.first(), withLayout);
    // One record a line: line feeds and tabs inside values are escaped.
    c.out << cli::EscapeValue(d.table) << '\n';
    for (const QString &r : d.items)
        c.out << cli::EscapeValue(r) << '\n';
    if (withLayout) {
        c.out << "--\n";
        for (const QString &r : d.layout)
            c.out << cli::EscapeValue(r) << '\n';
    }
    return 0;
}

int selectSql(cli::Context &c)
{
    const QStringList valued = {"filter", "order", "exclude", "text-null", "number-null", "date-null"};
    const QStringList flags = {"with-id", "picture-ole", "attachment-ole", "group-prefix"};
    const cli::Options o(c.args, valued, flags);
    if (o.positional.size() != 1)
        throw cli::UsageError{QString::fromUtf8(SelectUsage)};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("select-sql needs --db or --mdb")};
    const Definition d = readDefinition(c, o.positional.first(), false);
    const QString none = QStringLiteral("<NULL>");
    QString columns, order, statement;
    c.tessaron.GetItemSelectSql(d.physical, &d.items, columns, order, o.value("filter"), o.has("with-id"),
                                o.has("picture-ole"), o.has("attachment-ole"), o.value("order"), o.value("exclude"),
                                o.value("text-null", none), o.value("number-null", none), o.value("date-null", none),
                                o.has("group-prefix"), statement);
    c.out << cli::EscapeValue(statement) << '\n' << cli::EscapeValue(columns) << '\n' << cli::EscapeValue(order) << '\n';
    return 0;
}

const cli::Command defineReg("define", DefineUsage, define);
const cli::Command selectReg("select-sql", SelectUsage, selectSql);

} // namespace
