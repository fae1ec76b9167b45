// The scan transaction through the stocktaking window's own code path
// (lookup, insert or raise, grid refresh, both counts, labels) on tables of
// 1,000, 100,000 and 1,000,000 distinct barcodes.
//
//   bench_scan            runs every size, each in a child process
//   bench_scan ROWS       one size: median and 99th percentile per scan,
//                         peak memory, and the fsync floor of the same disk
#include "platform/db/ConnectionString.h"
#include "app/PanDlg.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/Application.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}

long peakKb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// The smallest durable commit on this disk: one row updated and committed.
double fsyncFloorMs(const QString &dir)
{
    const QString file = dir + QStringLiteral("/floor.mdb");
    QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pandian-makedb"), {file});
    db::Connection c(db::JetConnectionString(file));
    c.Open();
    c.Execute(QStringLiteral("insert into [数据盘点] values (\"f\", 0)"));
    std::vector<double> t;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer e;
        e.start();
        c.BeginTrans();
        c.Execute(QStringLiteral("update [数据盘点] set [盘点数量]=[盘点数量]+1"));
        c.CommitTrans();
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    return percentile(t, 0.5);
}

int runOne(int rows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("database/database.mdb"));
    QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pandian-makedb"), {file});
    {
        db::Connection c(db::JetConnectionString(file));
        c.Open();
        c.engine().executeNative(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
            "INSERT INTO \"数据盘点\" SELECT printf('69%011d', i), 1 + i % 7 FROM n").arg(rows));
    }
    const long before = peakKb();
    core::SetExecutablePath(dir.filePath(QStringLiteral("pandian")));
    TfrmPan win;
    win.show();
    QCoreApplication::processEvents();

    std::vector<double> times;
    const int scans = rows >= 1000000 ? 100 : 300;
    for (int i = 0; i < scans; ++i) {
        // Two in three scans raise a known barcode, one in three adds a new one.
        const QString code = i % 3 == 2 ? QStringLiteral("NEW%1").arg(i)
                                        : QStringLiteral("69%1").arg((i * 7919) % rows + 1, 11, 10, QLatin1Char('0'));
        win.Edit1->setText(code);
        QElapsedTimer e;
        e.start();
        win.Edit1KeyPress(QChar(13));
        QCoreApplication::processEvents(); // the grid paints what it shows
        times.push_back(e.nsecsElapsed() / 1e6);
    }
    std::printf("rows %8d  scans %d  median %.3f ms  p99 %.3f ms  peak memory %ld kB (window and grid: +%ld kB)  fsync floor %.3f ms\n",
                rows, scans, percentile(times, 0.5), percentile(times, 0.99), peakKb(), peakKb() - before,
                fsyncFloorMs(dir.path()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    if (argc > 1)
        return runOne(QString::fromLocal8Bit(argv[1]).toInt());
    for (int rows : {1000, 100000, 1000000}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::number(rows)});
        child.waitForFinished(-1);
    }
    return 0;
}
