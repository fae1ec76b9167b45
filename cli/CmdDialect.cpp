// tessaron dialect table-exists | column-exists | create-table
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "dialect table-exists T | dialect column-exists T C | dialect create-table [--with-id] NAME";

int run(cli::Context &c)
{
    const cli::Options o(c.args, {}, {QStringLiteral("with-id")});
    const QStringList &a = o.positional;
    const QString verb = a.value(0);
    // The verb sets the positional count, the verb itself included: table-exists T and
    // create-table NAME take two, and column-exists T C takes three.
    const bool ok = (verb == QLatin1String("table-exists") && a.size() == 2)
        || (verb == QLatin1String("column-exists") && a.size() == 3)
        || (verb == QLatin1String("create-table") && a.size() == 2);
    // --with-id is allowed only with create-table; with any other verb it is a usage error, even
    // when the count is right.
    if (!ok || (o.has(QStringLiteral("with-id")) && verb != QLatin1String("create-table")))
        throw cli::UsageError{QString::fromUtf8(Usage)};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("dialect needs --db or --mdb")};
    TTessaron &t = c.tessaron;
    // The two existence checks print 1 or 0; create-table prints what Sys_CreateTable returns.
    if (verb == QLatin1String("table-exists"))
        c.out << (t.Sys_TableExists(a[1]) ? 1 : 0) << '\n';
    else if (verb == QLatin1String("column-exists"))
        c.out << (t.Sys_ColumnExists(a[1], a[2]) ? 1 : 0) << '\n';
    else
        c.out << t.Sys_CreateTable(o.has(QStringLiteral("with-id")), a[1]) << '\n';
    return 0;
}

const cli::Command reg("dialect", Usage, run);

} // namespace
