// tessaron convert ACCESS-FILE OUTPUT
#include "cli/Cli.h"
#include "cli/CliTexts.h"
#include "platform/core/Exception.h"
#include "platform/db/access/AccessConverter.h"
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

// A bar on standard error, redrawn in place; only on a terminal.
void drawBar(const db::access::ConvertProgress &p)
{
    // Returning with \r and clearing with ESC[K makes each call overwrite the last one. A zero
    // total counts as complete. For 45 of 100 rows the bar shows 13 '#', 17 '.' and 45%.
    const int width = 30;
    const double part = p.rowsTotal > 0 ? double(p.rowsDone) / double(p.rowsTotal) : 1.0;
    const int filled = int(part * width);
    const QByteArray name = p.table.toUtf8();
    std::fprintf(stderr, "\r\033[K[%s%s] %3d%% %d/%d %s", QByteArray(filled, '#').constData(),
                 QByteArray(width - filled, '.').constData(), int(part * 100), p.tableNumber, p.tableCount, name.constData());
    std::fflush(stderr);
}

int run(cli::Context &c)
{
    if (c.args.size() != 2)
        throw cli::UsageError{QStringLiteral("convert ACCESS-FILE OUTPUT")};
    db::access::ConvertInput in;
    in.source = c.args[0];
    in.output = c.args[1];
    // The progress callback is set only when standard error is a terminal, so redirected error
    // output gets no control codes.
    const bool terminal = ::isatty(STDERR_FILENO);
    if (terminal)
        in.progress = drawBar;
    const db::access::ConvertOutcome o = db::access::ConvertAccessFile(in);
    // The bar's line is cleared before any table output or error text appears.
    if (terminal) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
    if (!o.ok)
        throw Exception(o.error);
    // One tab-separated line per table: escaped name, rows read, rows written and the escaped,
    // comma-joined list of approximated columns.
    for (const auto &t : o.tables)
        c.out << cli::EscapeValue(t.name) << '\t' << t.rowsRead << '\t' << t.rowsWritten << '\t'
              << cli::EscapeValue(t.approximated.join(QLatin1Char(','))) << '\n';
    // What stays behind goes to standard error: the output is the tables.
    QTextStream err(stderr);
    // The not-converted texts are Chinese, so the stream is set to UTF-8.
    err.setEncoding(QStringConverter::Utf8);
    for (const auto &[kind, name] : o.notConverted)
        err << cli::texts::NotConverted.arg(kind, name) << '\n';
    return 0;
}

// The usage text given here matches the one thrown for a wrong argument count.
const cli::Command reg("convert", "convert ACCESS-FILE OUTPUT", run);

} // namespace
