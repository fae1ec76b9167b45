// tessaron export TABLE FILE | tessaron import TABLE FILE
#include "cli/Cli.h"
#include "transfer/CountExport.h"
#include "transfer/CountImport.h"

namespace {

int runExport(cli::Context &c)
{
    // Both commands take exactly TABLE and FILE, need a connection, and pass the connection
    // pointer on to the transfer code.
    if (c.args.size() != 2)
        throw cli::UsageError{QStringLiteral("export TABLE FILE")};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("export needs --db or --mdb")};
    transfer::ExportInput in;
    in.connection = c.connection;
    in.table = c.args[0];
    in.file = c.args[1];
    // Prints the row count from ExportTable's result.
    c.out << transfer::ExportTable(in).rows << '\n';
    return 0;
}

int runImport(cli::Context &c)
{
    if (c.args.size() != 2)
        throw cli::UsageError{QStringLiteral("import TABLE FILE")};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("import needs --db or --mdb")};
    transfer::ImportInput in;
    in.connection = c.connection;
    in.table = c.args[0];
    in.file = c.args[1];
    // Prints two lines, the added count and then the raised count.
    const transfer::ImportOutcome o = transfer::ImportCounts(in);
    c.out << o.added << '\n' << o.raised << '\n';
    return 0;
}

const cli::Command regExport("export", "export TABLE FILE", runExport);
const cli::Command regImport("import", "import TABLE FILE", runImport);

} // namespace
