#include "platform/db/ConnectionString.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "tests/common/TestSupport.h"
#include <QProcess>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {
QString jetString(const QTemporaryDir &dir)
{
    return db::JetConnectionString(dir.filePath(QStringLiteral("database/database.mdb")));
}
} // namespace

// Two programs scanning into one file at the same time lose no count.
TEST(ConcurrentScan, TwoProgramsLoseNoCount)
{
    QTemporaryDir dir;
    MakeStockDatabase(dir.filePath(QStringLiteral("database/database.mdb")));
    QStringList codes;
    for (int i = 0; i < 150; ++i)
        codes << QStringLiteral("K%1").arg(i % 5);
    QProcess a, b;
    for (QProcess *p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(BinDir() + QStringLiteral("/pandian-scan-driver"), QStringList{dir.path()} + codes);
    }
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    db::Connection c(jetString(dir));
    c.Open();
    const db::ResultSet rs = c.engine().queryNative(
        QStringLiteral("SELECT \"条形码\", \"盘点数量\" FROM \"数据盘点\" ORDER BY 1"));
    ASSERT_EQ(rs.rows.size(), 5); // one row per barcode, even when both saw it new
    for (const db::Row &r : rs.rows)
        EXPECT_EQ(r[1].toInt(), 60) << r[0].toString().toStdString();
}

// A scan is in the file once the window shows it: a program killed right
// after its scans loses none of them.
TEST(ConcurrentScan, KilledProgramKeepsItsScans)
{
    QTemporaryDir dir;
    MakeStockDatabase(dir.filePath(QStringLiteral("database/database.mdb")));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SCAN_DRIVER_KILL"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(BinDir() + QStringLiteral("/pandian-scan-driver"), {dir.path(), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("Y")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    db::Connection c(jetString(dir));
    c.Open();
    const db::ResultSet rs = c.engine().queryNative(QStringLiteral("SELECT \"条形码\", \"盘点数量\" FROM \"数据盘点\" ORDER BY 1"));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0][1].toInt(), 2);
    EXPECT_EQ(rs.rows[1][1].toInt(), 1);
}
