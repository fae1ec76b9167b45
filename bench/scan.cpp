// The scan transaction through the stocktaking window's own code path
// (lookup, insert or raise, grid, both counts, labels) on tables of 1,000,
// 100,000 and 1,000,000 distinct barcodes.
//
//   bench_scan                 every size, each measured in a child process,
//                              then 100,000 rows with a second process
//                              writing the file every 10 scans
//   bench_scan DIR             one measurement on DIR/database/database.mdb:
//     [--foreign]              with the second process
//   bench_scan --writer FILE   the second process: one foreign write (a new
//                              barcode, another one's count raised) per line
//                              read from standard input, "ok" when committed
//
// Per measurement: median and 99th percentile per scan (handler and
// painting, and the handler alone), start-up to a usable window (shown,
// counts in the status bar, grid painted), peak memory of the measuring
// process, the commit floor of the same disk (one commit timed before every
// scan), and whether the status bar agrees with the table at the end. The
// disk's commit time varies with what else the machine writes: compare
// figures of one run only.
#include "app/PanDlg.h"
#include "platform/core/AppPaths.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Engine.h"
#include "platform/ui/Application.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int Scans = 300;
constexpr int ForeignEvery = 10;

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}

long peakKb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

QString makeDb()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pandian-makedb");
}

// The smallest durable commit on this disk: one row updated and committed,
// on a file of its own. Timed once before every scan, so that the floor and
// the scans see the same disk (its commit time varies with what else the
// machine writes).
class CommitFloor
{
public:
    explicit CommitFloor(const QString &dir)
    {
        const QString file = dir + QStringLiteral("/floor.mdb");
        QProcess::execute(makeDb(), {file});
        m_c = std::make_unique<db::Connection>(db::JetConnectionString(file));
        m_c->Open();
        m_c->Execute(QStringLiteral("insert into [数据盘点] values (\"f\", 0)"));
    }
    void sample()
    {
        QElapsedTimer e;
        e.start();
        m_c->BeginTrans();
        m_c->Execute(QStringLiteral("update [数据盘点] set [盘点数量]=[盘点数量]+1"));
        m_c->CommitTrans();
        m_times.push_back(e.nsecsElapsed() / 1e6);
    }
    double median() const { return percentile(m_times, 0.5); }
    double p99() const { return percentile(m_times, 0.99); }

private:
    std::unique_ptr<db::Connection> m_c;
    std::vector<double> m_times;
};

QString barcode(int i, int rows)
{
    // Two in three scans raise a known barcode, one in three adds a new one.
    return i % 3 == 2 ? QStringLiteral("NEW%1").arg(i)
                      : QStringLiteral("69%1").arg((i * 7919) % rows + 1, 11, 10, QLatin1Char('0'));
}

int countOf(db::Connection &c, const QString &sql)
{
    return c.engine().queryNative(sql).rows.value(0).value(0).toInt();
}

int runWriter(const QString &file)
{
    db::Connection c(db::JetConnectionString(file));
    c.Open();
    std::string line;
    for (int n = 0; std::getline(std::cin, line); ++n) {
        c.BeginTrans();
        c.engine().executeNative(QStringLiteral("INSERT INTO \"数据盘点\" VALUES (?, 1)"), {QStringLiteral("FOREIGN%1").arg(n)});
        c.engine().executeNative(QStringLiteral("UPDATE \"数据盘点\" SET \"盘点数量\"=\"盘点数量\"+5 WHERE rowid=?"), {n + 1});
        c.CommitTrans();
        std::printf("ok\n");
        std::fflush(stdout);
    }
    return 0;
}

int measure(const QString &dir, bool foreign)
{
    const QString file = dir + QStringLiteral("/database/database.mdb");
    int rows = 0;
    {
        db::Connection c(db::JetConnectionString(file));
        c.Open();
        rows = countOf(c, QStringLiteral("SELECT count(*) FROM \"数据盘点\""));
    }
    QProcess writer;
    if (foreign) {
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--writer"), file});
        if (!writer.waitForStarted())
            return 1;
    }
    core::SetExecutablePath(dir + QStringLiteral("/pandian"));

    QElapsedTimer startup;
    startup.start();
    TfrmPan win;
    win.show();
    QCoreApplication::processEvents(); // painted: the grid has read what it shows
    const double startupMs = startup.nsecsElapsed() / 1e6;

    CommitFloor floor(dir);
    std::vector<double> times, handlerTimes, afterForeign;
    for (int i = 0; i < Scans; ++i) {
        floor.sample();
        bool foreignJustWrote = false;
        if (foreign && i > 0 && i % ForeignEvery == 0) {
            writer.write("w\n");
            writer.waitForBytesWritten();
            while (!writer.canReadLine())
                writer.waitForReadyRead();
            writer.readLine();
            foreignJustWrote = true;
        }
        win.Edit1->setText(barcode(i, rows));
        QElapsedTimer e;
        e.start();
        win.Edit1KeyPress(QChar(13));
        handlerTimes.push_back(e.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents(); // the grid paints what it shows
        const double ms = e.nsecsElapsed() / 1e6;
        times.push_back(ms);
        if (foreignJustWrote)
            afterForeign.push_back(ms);
    }
    if (foreign) {
        writer.closeWriteChannel();
        writer.waitForFinished();
    }
    bool countsAgree = false;
    {
        db::Connection c(db::JetConnectionString(file));
        c.Open();
        const int classes = countOf(c, QStringLiteral("SELECT count(DISTINCT \"条形码\") FROM \"数据盘点\""));
        const int total = countOf(c, QStringLiteral("SELECT total(\"盘点数量\") FROM \"数据盘点\""));
        countsAgree = win.StatusPanels[1]->text().endsWith(QString::number(classes))
            && win.StatusPanels[2]->text().endsWith(QString::number(total));
    }
    std::printf("rows %8d%s  scans %d  median %.3f ms  p99 %.3f ms  start-up %.1f ms  peak memory %ld kB  "
                "commit floor %.3f ms  counts %s\n",
                rows, foreign ? " (second process writes every 10 scans)" : "", Scans, percentile(times, 0.5),
                percentile(times, 0.99), startupMs, peakKb(), floor.median(),
                countsAgree ? "agree" : "DISAGREE");
    std::printf("         the handler alone (without painting): median %.3f ms  p99 %.3f ms;  the commit floor's p99 %.3f ms\n",
                percentile(handlerTimes, 0.5), percentile(handlerTimes, 0.99), floor.p99());
    if (foreign)
        std::printf("         scans right after a foreign write: median %.3f ms, max %.3f ms\n",
                    percentile(afterForeign, 0.5), percentile(afterForeign, 1));
    std::fflush(stdout);
    return countsAgree ? 0 : 1;
}

// A database of the given number of distinct barcodes, made in this process
// so that the measuring child's memory is its own.
void fill(const QString &dir, int rows)
{
    const QString file = dir + QStringLiteral("/database/database.mdb");
    QProcess::execute(makeDb(), {file});
    db::Connection c(db::JetConnectionString(file));
    c.Open();
    // Concatenated, not arg(): the printf pattern holds a "%01" of its own.
    c.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<")
                             + QString::number(rows)
                             + QStringLiteral(") INSERT INTO \"数据盘点\" SELECT printf('69%011d', i), 1 + i % 7 FROM n"));
}

int runChild(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--writer"))
        return runWriter(args[1]);
    if (!args.isEmpty())
        return measure(args[0], args.contains(QStringLiteral("--foreign")));
    int failed = 0;
    for (int rows : {1000, 100000, 1000000}) {
        QTemporaryDir dir;
        fill(dir.path(), rows);
        failed += runChild({dir.path()});
    }
    QTemporaryDir dir;
    fill(dir.path(), 100000);
    failed += runChild({dir.path(), QStringLiteral("--foreign")});
    return failed;
}
