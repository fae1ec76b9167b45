// Converting the largest table of the Access test files into the embedded
// engine, beside mdb-export of the same table to CSV, in the same run.
//   bench_access_convert [FIXTURES-FOLDER] [TABLE]
// (default folder: $TESS_ACCESS_FIXTURES, else ../shared/fixtures/access)
#include "platform/db/access/AccessConverter.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? args[1]
                                           : qEnvironmentVariable("TESS_ACCESS_FIXTURES", QStringLiteral("../shared/fixtures/access"));
    const QString table = args.size() > 2 ? args[2] : QStringLiteral("Order Details");
    const QString file = folder + QStringLiteral("/nwind.mdb");
    if (!QFile::exists(file)) {
        std::fprintf(stderr, "no %s\n", qPrintable(file));
        return 2;
    }
    QTemporaryDir dir;
    const int runs = 20;

    // Ours: the whole conversion of the table, file creation and the durable
    // commit included.
    qint64 rows = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i) {
        db::access::ConvertInput in;
        in.source = file;
        in.output = dir.filePath(QStringLiteral("out%1.mdb").arg(i));
        in.tables = {table};
        const auto o = db::access::ConvertAccessFile(in);
        if (!o.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(o.error));
            return 1;
        }
        rows += o.tables[0].rowsWritten;
    }
    const double ours = double(rows) / (double(t.nsecsElapsed()) / 1e9);

    // mdb-export of the same table to CSV (process start included).
    qint64 bytes = 0;
    t.restart();
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QStringLiteral("mdb-export"), {file, table});
        p.waitForFinished(-1);
        bytes += p.readAllStandardOutput().size();
    }
    const double theirs = double(rows) / (double(t.nsecsElapsed()) / 1e9);

    std::printf("table %s: %lld rows per run, %d runs\n", qPrintable(table), rows / runs, runs);
    std::printf("convert      %10.0f rows/s\n", ours);
    std::printf("mdb-export   %10.0f rows/s (%lld bytes of CSV per run)\n", theirs, bytes / runs);
    return 0;
}
