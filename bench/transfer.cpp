// Export and import of a count at 100,000 and 1,000,000 rows: rows per
// second, and the peak memory of the process before and after, to show the
// rows streamed rather than held (the peak should not grow with the rows).
//
//   bench_transfer                  every operation and size, each in a child process
//   bench_transfer OP ROWS          one: OP is csv, xlsx (export) or import
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Engine.h"
#include "transfer/CountExport.h"
#include "transfer/CountImport.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

int runOne(const QString &op, int rows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("database.mdb"));
    QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pandian-makedb"), {file});
    db::Connection c(db::JetConnectionString(file));
    c.Open();
    const QString csv = dir.filePath(QStringLiteral("count.csv"));
    if (op == QLatin1String("import")) {
        // Barcodes with leading zeros, each line its own barcode.
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray chunk;
        for (int i = 0; i < rows; ++i) {
            chunk += QStringLiteral("%1,%2\n").arg(i, 13, 10, QLatin1Char('0')).arg(1 + i % 7).toUtf8();
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
    } else {
        // (Not QString::arg: it would take the "%01" of the format for its own.)
        c.engine().executeNative(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<ROWS) "
            "INSERT INTO \"数据盘点\" SELECT printf('%013d', i), 1 + i % 7 FROM n").replace(QStringLiteral("ROWS"), QString::number(rows)));
    }
    const long before = peakKb();
    QElapsedTimer t;
    t.start();
    qint64 done = 0;
    QString out;
    if (op == QLatin1String("import")) {
        transfer::ImportInput in;
        in.connection = &c;
        in.table = QStringLiteral("数据盘点");
        in.file = csv;
        done = transfer::ImportCounts(in).added;
        out = csv;
    } else {
        transfer::ExportInput in;
        in.connection = &c;
        in.table = QStringLiteral("数据盘点");
        in.file = out = dir.filePath(QStringLiteral("count.") + op);
        done = transfer::ExportTable(in).rows;
    }
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("%-7s %9d rows  %6.2f s  %9.0f rows/s  file %6.1f MB  peak memory %6.1f MB before, %6.1f MB after\n",
                op.toUtf8().constData(), int(done), s, done / s, QFileInfo(out).size() / 1048576.0,
                before / 1024.0, peakKb() / 1024.0);
    return done == rows ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3)
        return runOne(args[1], args[2].toInt());
    int rc = 0;
    for (const char *op : {"csv", "xlsx", "import"})
        for (const char *rows : {"100000", "1000000"}) {
            std::fflush(stdout);
            rc |= QProcess::execute(app.applicationFilePath(), {QString::fromLatin1(op), QString::fromLatin1(rows)});
        }
    return rc;
}
