// The demo host on the offscreen platform: its window lists the demo
// table through the component, and its reminder button sends the reminder
// to a real SMTP server on 127.0.0.1. The program itself starts on a
// database made by `tessaron db create`.
#include "DemoDatabase.h"
#include "DemoHostWindow.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestSupport.h"
#include "tests/messaging/SmtpTestServer.h"
#include <tessaron/Tessaron.h>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList Headers(const QTableWidget *grid)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << grid->horizontalHeaderItem(c)->text();
    return out;
}

QStringList Rows(const QTableWidget *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QStringLiteral("<none>"));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class DemoHost : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("demo.mdb"));
    QString ini = dir.filePath(QStringLiteral("demo.ini"));
    QDate today = QDate::currentDate();
    testing_support::ScriptedDialogs dialogs;

    // The demo's set-up step, then the servers as a user sets them.
    void SetUp() override
    {
        demo::PrepareFiles(database, ini);
        db::Connection c(db::JetConnectionString(database));
        c.Open();
        demo::LayOutDemoTables(c, today);
        TTessaron settings;
        settings.setIni_IniFilePath(ini);
        demo::WriteDefaultSettings(settings);
    }
    void SetServer(int port)
    {
        ini::IniFile f(ini);
        f.WriteString(QStringLiteral("DEMOHOST"), QStringLiteral("SmtpServer"), QStringLiteral("127.0.0.1"));
        f.WriteInteger(QStringLiteral("DEMOHOST"), QStringLiteral("SmtpPort"), port);
        f.WriteString(QStringLiteral("DEMOHOST"), QStringLiteral("Sender"), QStringLiteral("desk@example.com"));
    }
    QString Day(int days) const { return today.addDays(days).toString(Qt::ISODate); }
};

TEST_F(DemoHost, GridShowsTheDefinedTable)
{
    DemoHostWindow w(database, ini);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Display names of the items, then the formula column; ordered by the
    // ascending 客户编号; text and number nulls replaced, date nulls kept.
    EXPECT_EQ(Headers(w.grid()), (QStringList{"编号", "名称", "电话", "账户余额", "到期日", "客户等级"}));
    EXPECT_EQ(Rows(w.grid()), (QStringList{
                                  "K001|华东贸易公司|021-5555 0101|1500|" + Day(10) + "|重要",
                                  "K002|北方机电|无|300|" + Day(60) + "|一般",
                                  "K003|南山书店|0755-8888 0303|0|" + Day(3) + "|一般",
                                  "K004|西湖茶庄|0571-6666 0404|2400||重要",
                              }));
    EXPECT_EQ(w.gridStatement(),
              QStringLiteral("select IIF(ISNULL([客户].[BH]),\"无\",[客户].[BH]) As [客户编号],"
                             "IIF(ISNULL([客户].[MC]),\"无\",[客户].[MC]) As [客户名称],"
                             "IIF(ISNULL([客户].[DH]),\"无\",[客户].[DH]) As [联系电话],"
                             "IIF(ISNULL([客户].[YE]),0,[客户].[YE]) As [余额],[客户].[DQ] As [合同到期],"
                             "IIF([YE]>=1000,\"重要\",\"一般\") As [客户等级] from [客户] Order By [BH] ASC"));
    // Prepared as a host window: the minimise hook is in place, and the
    // code box types without input method.
    EXPECT_NE(w.tessaron().findChild<QObject *>(QStringLiteral("Win_MinimiseHook")), nullptr);
    const QVariant ime = w.findChild<QWidget *>(QStringLiteral("Edit1"))->property("ImeName");
    EXPECT_TRUE(ime.isValid());
    EXPECT_EQ(ime.toString(), QString());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
}

TEST_F(DemoHost, ReminderButtonSendsTheDueContracts)
{
    SmtpTestServer server({false, QString(), QString()});
    SetServer(server.port());
    DemoHostWindow w(database, ini);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.scanButton(), Qt::LeftButton);
    ASSERT_EQ(server.MessageCount(), 1) << w.statusText().toStdString() << dialogs.informations.join('|').toStdString();
    const QJsonObject m = server.Message(1);
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("系统提醒信息【合同到期】(%1)").arg(today.toString(Qt::ISODate)));
    EXPECT_EQ(m.value("to").toArray().at(0).toString(), QStringLiteral("sales@example.com"));
    EXPECT_EQ(m.value("from_addr").toString(), QStringLiteral("desk@example.com"));
    const QString body = m.value("parts").toArray().last().toObject().value("text").toString();
    EXPECT_TRUE(body.contains(QStringLiteral(">华东贸易公司<"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral(">南山书店<")));
    EXPECT_TRUE(body.contains(QStringLiteral(">") + Day(3) + QStringLiteral("<")));
    EXPECT_FALSE(body.contains(QStringLiteral("北方机电"))); // due in 60 days
    EXPECT_FALSE(body.contains(QStringLiteral("西湖茶庄"))); // no contract end
    EXPECT_EQ(w.statusText(), QStringLiteral("提醒扫描: 发出 1 封邮件"));

    // Once a day: a second press sends nothing.
    QTest::mouseClick(w.scanButton(), Qt::LeftButton);
    EXPECT_EQ(server.MessageCount(), 1);
    EXPECT_EQ(w.statusText(), QStringLiteral("提醒扫描: 没有发出邮件 (今天已扫描, 或没有到期的记录)"));
}

TEST_F(DemoHost, ReminderButtonSaysWhyNothingWasSent)
{
    SetServer(ClosedPort());
    DemoHostWindow w(database, ini);
    QTest::mouseClick(w.scanButton(), Qt::LeftButton);
    EXPECT_TRUE(w.statusText().startsWith(QStringLiteral("邮件没有发出: "))) << w.statusText().toStdString();
}

// The program: on a database made by `tessaron db create`, it lays out its
// table, opens, and saves a picture of its window.
TEST(DemoHostProgram, StartsOnANewDatabase)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.mdb"));
    ASSERT_EQ(testing_support::RunTessaron({QStringLiteral("db"), QStringLiteral("create"), database}).code, 0);
    const QString png = dir.filePath(QStringLiteral("demo.png"));
    QProcess p;
    p.start(testing_support::BinDir() + QStringLiteral("/tessaron-demo-host"), {QStringLiteral("--grab"), png, dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("demo.ini"))));
    db::Connection c(db::JetConnectionString(database));
    c.Open();
    EXPECT_TRUE(c.GetTableNames().contains(QStringLiteral("客户")));

    QProcess bad;
    bad.start(testing_support::BinDir() + QStringLiteral("/tessaron-demo-host"), {QStringLiteral("--nonsense")});
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_EQ(bad.exitCode(), 2);
}

} // namespace
