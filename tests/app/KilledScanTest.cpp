// The stocktaking window killed at random moments while it scans: after each
// kill the database is sound and holds every scan the window acknowledged.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Engine.h"
#include "tests/common/TestSupport.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include <signal.h>

using namespace testing_support;

namespace {

constexpr int Kills = 200;
constexpr int ScansPerRun = 30;

struct Driver
{
    QString dir;
    QMap<QString, int> acked; // highest count acknowledged per barcode
    int runs = 0;
    int cutShort = 0; // runs killed between their first and last scan

    // The barcodes of one run: a few that repeat across runs (updates) and
    // new ones (inserts).
    QStringList Codes() const
    {
        QStringList codes;
        for (int i = 0; i < ScansPerRun; ++i)
            codes << (i % 2 ? QStringLiteral("K%1").arg(i % 3) : QStringLiteral("R%1-%2").arg(runs).arg(i));
        return codes;
    }

    // Runs the scan driver and kills it after killAfterMs (-1: lets it end),
    // or killAfterUs microseconds after it acknowledged afterAcks scans: a
    // moment inside its scanning, whatever the machine's speed and load.
    // Returns how long it ran.
    qint64 Run(int killAfterMs, int afterAcks = -1, int killAfterUs = 0)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        p.start(BinDir() + QStringLiteral("/pandian-scan-driver"), QStringList{dir} + Codes());
        if (!p.waitForStarted(30000))
            return -1;
        if (afterAcks >= 0) {
            while (p.state() == QProcess::Running && p.peek(p.bytesAvailable()).count('\n') < afterAcks)
                p.waitForReadyRead(1);
            QThread::usleep(killAfterUs);
            if (p.state() == QProcess::Running)
                ::kill(pid_t(p.processId()), SIGKILL);
        } else if (killAfterMs >= 0) {
            while (clock.elapsed() < killAfterMs && p.state() == QProcess::Running)
                p.waitForFinished(1);
            if (p.state() == QProcess::Running)
                ::kill(pid_t(p.processId()), SIGKILL);
        }
        p.waitForFinished(60000);
        const qint64 ran = clock.elapsed();
        ++runs;
        // Only whole lines count: the kill may cut the last one.
        int acks = 0;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 2 && !f[1].isEmpty()) {
                int &n = acked[QString::fromUtf8(f[0])];
                n = std::max(n, f[1].toInt());
                ++acks;
            }
        }
        if (acks > 0 && acks < ScansPerRun)
            ++cutShort;
        return ran;
    }
};

} // namespace

TEST(KilledScan, EveryAcknowledgedScanSurvivesAKill)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("database/database.mdb"));
    MakeStockDatabase(file);
    Driver driver{dir.path(), {}, 0};

    // One whole run measures how long a run takes. Every other kill lands
    // anywhere in a run, from the program's start to its last scan; the
    // others while it scans, up to a scan's time after one it acknowledged.
    const qint64 whole = driver.Run(-1);
    ASSERT_GT(whole, 0);
    ASSERT_EQ(driver.acked.size(), ScansPerRun / 2 + 3);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anywhere(0, int(whole));
    std::uniform_int_distribution<int> acks(1, ScansPerRun - 1);
    std::uniform_int_distribution<int> micros(0, 2000);
    db::Connection c(db::JetConnectionString(file));
    for (int kill = 0; kill < Kills; ++kill) {
        std::string when;
        if (kill % 2) {
            const int after = acks(random), us = micros(random);
            driver.Run(-1, after, us);
            when = std::to_string(us) + " us after scan " + std::to_string(after);
        } else {
            const int at = anywhere(random);
            driver.Run(at);
            when = "at " + std::to_string(at) + " ms";
        }
        c.Open();
        const db::ResultSet check = c.engine().queryNative(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_EQ(check.rows.size(), 1);
        ASSERT_EQ(check.rows[0][0].toString(), QStringLiteral("ok")) << "kill " << kill << " " << when;
        QMap<QString, int> stored;
        for (const db::Row &r :
             c.engine().queryNative(QStringLiteral("SELECT \"条形码\", \"盘点数量\" FROM \"数据盘点\"")).rows)
            stored.insert(r[0].toString(), r[1].toInt());
        c.Close();
        for (auto it = driver.acked.cbegin(); it != driver.acked.cend(); ++it)
            ASSERT_GE(stored.value(it.key()), it.value())
                << it.key().toStdString() << " lost after kill " << kill << " " << when;
    }
    // The kills did land while scans were going on, not only before or after.
    EXPECT_GT(driver.cutShort, Kills / 10);
    std::printf("%d kills, %d of them between scans; %d barcodes acknowledged\n", Kills, driver.cutShort,
                int(driver.acked.size()));
}
