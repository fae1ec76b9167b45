// The reminder scans end to end on the embedded engine: definitions, reminder
// rows, a real SMTP server and the test SMS centre.
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "platform/ui/Restart.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestSupport.h"
#include "tests/messaging/MailFixture.h"
#include "tests/messaging/SmsTestCentre.h"
#include "tests/messaging/SmtpTestServer.h"
#include "tests/metadata/DefinitionLayout.h"
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ReminderScan : public ::testing::Test, public MailFixture
{
protected:
    testing_support::ScriptedDialogs dialogs;
    QString exe = iniDir.filePath(QStringLiteral("host"));

    void SetUp() override
    {
        core::SetToday(QDate(2024, 3, 5));
        QFile e(exe);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.close();
        core::SetExecutablePath(exe);
        ui::setRestartHandler([] {});
        QFile ini(iniPath);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[STRUCTURE]\nCHANGEDATE=2099-01-01\n");
        ini.close();

        auto &c = *db.connection;
        c.Execute(definition_layout::tableInfoLayout());
        c.Execute(definition_layout::itemLayout());
        c.Execute("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                  "VALUES ('1','合同','合同',0,True,100)");
        const char *items[][4] = {{"姓名", "XM", "字符型", "升序"}, {"合同到期", "DQ", "日期型", "Null"}, {"金额", "JE", "数字型", "Null"}};
        int n = 0;
        for (const auto &i : items)
            definition_layout::AddItem(c, false, ++n,
                                       {{"项目名称", QString::fromUtf8(i[0])}, {"字段名称", QString::fromUtf8(i[1])},
                                        {"数据类型", QString::fromUtf8(i[2])}, {"排序", QString::fromUtf8(i[3])},
                                        {"数据表名称", "合同"}, {"状态", "有效"}});
        c.Execute("CREATE TABLE [合同] ([ID] Counter, [XM] Text(20), [DQ] DateTime, [JE] Double)");
        c.Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('张三',#2024-03-07#,100)");
        c.Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('李四',#2024-03-09#,100)");
        c.Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('王五',Null,5)");
        c.Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('赵六',#2014-03-01#,Null)");
        c.Execute("CREATE TABLE [数据表提醒] ([ID] Counter, [数据表] Text(50), [显示项目] Text(255), [提醒名称] Text(50), "
                  "[提醒类型] Text(50), [数据项目] Text(50), [提醒数值] Double, [提前提醒天数] Double, [农历] YesNo, "
                  "[信息过滤条件] Text(255), [查询条件] Text(255), [SQL语句] Text(255), [自动发送提醒邮件] YesNo, "
                  "[邮箱地址] Text(255), [自动发送提醒短信] YesNo, [手机号码] Text(255), [短信内容] Text(255))");
        c.Execute("Create Table [短信参数] ([ID] Counter, [所属单位] Varchar(50),[短信网关地址] Varchar(255),"
                  "[短信用户名] Varchar(50),[短信密码] Varchar(50),[代理模式] Varchar(50),[代理主机] Varchar(50),"
                  "[代理端口] Varchar(50),[代理用户名] Varchar(50),[代理密码] Varchar(50),[系统提醒_最后发件日期] Varchar(20))");
        t.Def_LastEmailDate = t.Def_LastNoteDate = QStringLiteral("2024-03-04");
        t.Mail_LastSendDate = t.Note_LastSendDate = QStringLiteral("2024-03-04");
    }
    void TearDown() override
    {
        ui::setRestartHandler({});
        core::SetExecutablePath({});
        core::SetToday({});
    }
    void reminder(const QString &values)
    {
        db.connection->Execute(QStringLiteral("INSERT INTO [数据表提醒] ([数据表],[显示项目],[提醒名称],[提醒类型],[数据项目],[提醒数值],"
                                              "[提前提醒天数],[农历],[信息过滤条件],[查询条件],[SQL语句],[自动发送提醒邮件],[邮箱地址],"
                                              "[自动发送提醒短信],[手机号码],[短信内容]) VALUES (%1)")
                                   .arg(values));
    }
};

TEST_F(ReminderScan, EmailScanSendsTheMatchingRecords)
{
    SmtpTestServer server({false, QString(), QString()});
    db.connection->Execute(QStringLiteral("Insert Into [邮件参数]([所属单位],[发件电子邮箱],[SMTP服务器],[服务器端口],[使用SSL/TLS传输],"
                                          "[是否需要登陆],[系统提醒_最后发件日期]) Values(\"本部\",\"robot@example.com\",\"127.0.0.1\",%1,False,False,\"2024-03-04\")")
                               .arg(server.port()));
    t.LoadEmailParams();
    t.Mail_LastSendDate = QStringLiteral("2024-03-04");
    // Due within 3 days; an unknown type; a condition that does not run; a
    // row without an address; numbers equal to 100 with a filter.
    reminder("'合同','姓名,合同到期','到期','<日期型-年月日>提醒','合同到期',Null,3,False,Null,Null,Null,True,'a@example.com',False,Null,Null");
    reminder("'合同','姓名','未知','<其他>提醒','合同到期',Null,3,False,Null,Null,Null,True,'a@example.com',False,Null,Null");
    reminder("'合同','姓名','坏','<查询结果>提醒',Null,Null,Null,False,Null,'[不存在]>1',Null,True,'a@example.com',False,Null,Null");
    reminder("'合同','姓名','无址','<日期型-年月日>提醒','合同到期',Null,3,False,Null,Null,Null,True,'',False,Null,Null");
    reminder("'合同','ID, 金额,姓名','金额','<数字型>提醒','金额',100,Null,False,'[姓名]<>\"李四\"',Null,Null,True,'b@example.com',False,Null,Null");

    t.ScanEmailReminders();
    ASSERT_EQ(server.MessageCount(), 2) << t.Mail_LastError.toStdString() << dialogs.informations.join("|").toStdString();
    const QJsonObject first = server.Message(1);
    EXPECT_EQ(first.value("subject").toString(), QStringLiteral("系统提醒信息【到期】(2024-03-05)"));
    const QString body1 = first.value("parts").toArray().last().toObject().value("text").toString();
    EXPECT_TRUE(body1.contains(QStringLiteral("<Font size=2>张三</Font></div></td><td height=\"20\"><div align=\"center\"><Font size=2>2024-03-07</Font>")))
        << body1.toStdString();
    EXPECT_FALSE(body1.contains(QStringLiteral("李四")));
    EXPECT_FALSE(body1.contains(QStringLiteral("王五"))); // no date
    EXPECT_TRUE(body1.contains(QStringLiteral("赵六")));
    const QString body2 = server.Message(2).value("parts").toArray().last().toObject().value("text").toString();
    EXPECT_TRUE(body2.contains(QStringLiteral("&nbsp;ID&nbsp;")));
    EXPECT_FALSE(body2.contains(QStringLiteral("&nbsp;金额&nbsp;"))); // " 金额" as written
    // The number type translates item names in the whole statement, aliases
    // included: the name column comes back as XM and is not shown.
    EXPECT_FALSE(body2.contains(QStringLiteral("&nbsp;姓名&nbsp;")));
    EXPECT_TRUE(body2.contains(QStringLiteral("<Font size=2>1</Font>")));
    EXPECT_FALSE(body2.contains(QStringLiteral("<Font size=2>2</Font>"))); // 李四, filtered out

    // The days are written; a second scan the same day does nothing.
    EXPECT_EQ(t.Def_LastEmailDate, QStringLiteral("2024-03-05"));
    EXPECT_TRUE(IniText().contains(QStringLiteral("LastEmailDate=2024-03-05")));
    EXPECT_EQ(db.rows("select [系统提醒_最后发件日期] from [邮件参数]"), QStringList{"2024-03-05"});
    t.ScanEmailReminders();
    EXPECT_EQ(server.MessageCount(), 2);

    // The override takes every switched-on row, the one without an address too.
    t.Def_LastEmailDate = t.Mail_LastSendDate = QStringLiteral("2024-03-04");
    t.Sys_EmailReceiverOverride = QStringLiteral(" boss@example.com ");
    t.ScanEmailReminders();
    ASSERT_EQ(server.MessageCount(), 5);
    EXPECT_EQ(server.Message(4).value("subject").toString(), QStringLiteral("系统提醒信息【无址】(2024-03-05)"));
}

TEST_F(ReminderScan, SmsScanFillsTheTemplatePerRecord)
{
    sms_testing::TestCentre centre;
    db.connection->Execute(QStringLiteral("Insert Into [短信参数]([短信网关地址],[短信用户名],[短信密码],[代理端口]) "
                                          "Values(\"%1\",\"tessaron\",\"vantorel\",\"0\")").arg(centre.Endpoint()));
    t.LoadSmsParams();
    t.Note_LastSendDate = QStringLiteral("2024-03-04");
    reminder("'合同','姓名','到期','<日期型-年月日>提醒','合同到期',Null,3,False,Null,Null,Null,False,Null,True,'13800000001','[姓名]的合同[合同到期]到期[金额]'");
    reminder("'合同','姓名','关','<日期型-年月日>提醒','合同到期',Null,3,False,Null,Null,Null,False,Null,False,'13800000009','x'");
    t.ScanSmsReminders();
    const auto submits = centre.Events(QStringLiteral("submit"));
    ASSERT_EQ(submits.size(), 2);
    EXPECT_EQ(submits[0][QStringLiteral("text")].toString(), QStringLiteral("张三的合同2024-03-07到期100"));
    EXPECT_EQ(submits[1][QStringLiteral("text")].toString(), QStringLiteral("赵六的合同2014-03-01到期"));
    EXPECT_EQ(t.Def_LastNoteDate, QStringLiteral("2024-03-05"));
    EXPECT_EQ(db.rows("select [系统提醒_最后发件日期] from [短信参数]"), QStringList{"2024-03-05"});
}

// Every type, solar and lunar, through a real SMTP server: each e-mail lists
// exactly its matching records, in the order of the definitions (姓名
// ascending), with only the shown item. Today is 2024-03-05, the 25th of the
// first lunar month.
TEST_F(ReminderScan, EveryTypeSendsExactlyItsRecords)
{
    SmtpTestServer server({false, QString(), QString()});
    db.connection->Execute(QStringLiteral("Insert Into [邮件参数]([所属单位],[发件电子邮箱],[SMTP服务器],[服务器端口],[使用SSL/TLS传输],"
                                          "[是否需要登陆]) Values(\"本部\",\"robot@example.com\",\"127.0.0.1\",%1,False,False)")
                               .arg(server.port()));
    t.LoadEmailParams();
    t.Mail_LastSendDate = QStringLiteral("2024-03-04");
    db.connection->Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('周八',#2000-03-06#,20)");
    db.connection->Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('吴九',#2010-01-27#,30)");
    const struct { const char *name, *type, *item, *value, *notice, *lunar, *query, *sql, *want; } rows[] = {
        {"到期", "<日期型-年月日>提醒", "'合同到期'", "Null", "3", "False", "Null", "Null", "吴九|周八|张三|赵六"},
        {"周年", "<日期型-月日>提醒", "'合同到期'", "Null", "3", "False", "Null", "Null", "周八|张三"},
        {"农历周年", "<日期型-月日>提醒", "'合同到期'", "Null", "3", "True", "Null", "Null", "吴九"},
        {"十年", "<日期型-年份>提醒", "'合同到期'", "10", "3", "False", "Null", "Null", "赵六"},
        {"金额", "<数字型>提醒", "'金额'", "20", "Null", "False", "Null", "Null", "周八"},
        {"查询", "<查询结果>提醒", "Null", "Null", "Null", "False", "'[金额]>50'", "Null", "张三|李四"},
        {"语句", "<SQL语句>提醒", "Null", "Null", "Null", "False", "Null", "'JE=5'", "王五"},
    };
    // The number, query and SQL types translate item names in the whole
    // statement, aliases included: their name column comes back as XM.
    for (const auto &r : rows)
        reminder(QStringLiteral("'合同','%9','%1','%2',%3,%4,%5,%6,Null,%7,%8,True,'a@example.com',False,Null,Null")
                     .arg(QString::fromUtf8(r.name), QString::fromUtf8(r.type), QString::fromUtf8(r.item), QString::fromUtf8(r.value),
                          QString::fromUtf8(r.notice), QString::fromUtf8(r.lunar), QString::fromUtf8(r.query), QString::fromUtf8(r.sql),
                          QString::fromUtf8(r.type).startsWith(QStringLiteral("<日期")) ? QStringLiteral("姓名") : QStringLiteral("XM")));
    t.ScanEmailReminders();
    ASSERT_EQ(server.MessageCount(), int(std::size(rows))) << t.Mail_LastError.toStdString();
    static const QRegularExpression cell(QStringLiteral("<Font size=2>([^<]*)</Font>"));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const QJsonObject m = server.Message(i + 1);
        EXPECT_EQ(m.value("subject").toString(), QStringLiteral("系统提醒信息【%1】(2024-03-05)").arg(QString::fromUtf8(rows[i].name)));
        const QString body = m.value("parts").toArray().last().toObject().value("text").toString();
        QStringList names;
        for (const auto &match : cell.globalMatch(body))
            names << match.captured(1);
        EXPECT_EQ(names.join(QLatin1Char('|')), QString::fromUtf8(rows[i].want)) << rows[i].name;
        EXPECT_EQ(body.count(QStringLiteral("&nbsp;")), 2) << rows[i].name; // one header cell
    }
}

// What ends a scan ends it at once: the rows after it wait for tomorrow. The
// tick swallows it; the days are written all the same.
TEST_F(ReminderScan, AFailureEndsTheScan)
{
    db.connection->Execute("Insert Into [邮件参数]([所属单位]) Values(\"本部\")");
    reminder("'合同','姓名','一','<数字型>提醒','金额',100,Null,False,Null,Null,Null,True,'a@example.com',True,'13800000001','[XM]'");
    reminder("'合同','姓名','空值','<数字型>提醒','金额',Null,Null,False,Null,Null,Null,True,'a@example.com',False,Null,Null");
    reminder("'合同','姓名','三','<数字型>提醒','金额',5,Null,False,Null,Null,Null,True,'a@example.com',True,'13800000001','[XM]'");
    QStringList subjects;
    t.Sys_ReminderEmailSender = [&](const QString &, const QString &subject, const QString &) { subjects << subject; };
    EXPECT_THROW(t.ScanEmailReminders(), Exception);
    EXPECT_EQ(subjects, QStringList{QStringLiteral("系统提醒信息【一】(2024-03-05)")});

    t.Def_LastEmailDate = t.Mail_LastSendDate = QStringLiteral("2024-03-04");
    t.Def_AutoEmailOnRealTime = true;
    t.ReminderTimerTick();
    EXPECT_EQ(subjects.size(), 2);
    EXPECT_EQ(t.Def_LastEmailDate, QStringLiteral("2024-03-05"));

    // An exception from the SMS sender ends the SMS scan after its first message.
    db.connection->Execute("Insert Into [短信参数]([所属单位]) Values(\"本部\")");
    QStringList texts;
    t.Sys_ReminderSmsSender = [&](const QString &, const QString &text) {
        texts << text;
        throw Exception(QStringLiteral("网关拒绝"));
    };
    EXPECT_THROW(t.ScanSmsReminders(), Exception);
    EXPECT_EQ(texts, QStringList{QStringLiteral("张三")});
}

// The workstation day stops a scan before anything; the database day after
// the workstation day is written.
TEST_F(ReminderScan, DayRules)
{
    db.connection->Execute("Insert Into [邮件参数]([所属单位],[系统提醒_最后发件日期]) Values(\"本部\",\"2024-03-01\")");
    reminder("'合同','姓名','到期','<日期型-年月日>提醒','合同到期',Null,3,False,Null,Null,Null,True,'a@example.com',False,Null,Null");
    int sent = 0;
    t.Sys_ReminderEmailSender = [&](const QString &, const QString &, const QString &) { ++sent; };

    t.Def_LastEmailDate = QStringLiteral("2024-03-05");
    t.ScanEmailReminders();
    EXPECT_FALSE(IniText().contains(QStringLiteral("LastEmailDate")));
    EXPECT_EQ(sent, 0);

    t.Def_LastEmailDate = QStringLiteral("2024-03-04");
    t.Mail_LastSendDate = QStringLiteral("2024-03-05"); // another workstation ran today
    t.ScanEmailReminders();
    EXPECT_TRUE(IniText().contains(QStringLiteral("LastEmailDate=2024-03-05")));
    EXPECT_EQ(db.rows("select [系统提醒_最后发件日期] from [邮件参数]"), QStringList{"2024-03-01"});
    EXPECT_EQ(sent, 0);

    // Multi-unit: only the unit's row gets the day.
    db.connection->Execute("Insert Into [邮件参数]([所属单位],[系统提醒_最后发件日期]) Values(\"分部\",\"2024-03-01\")");
    t.Def_LastEmailDate = t.Mail_LastSendDate = QStringLiteral("2024-03-04");
    t.Sys_MultiUnit = true;
    t.Sys_UnitName = QStringLiteral("分部");
    t.ScanEmailReminders();
    EXPECT_EQ(db.rows("select [所属单位], [系统提醒_最后发件日期] from [邮件参数] order by [ID]"),
              (QStringList{"本部|2024-03-01", "分部|2024-03-05"}));
    EXPECT_EQ(sent, 1);
}

// Lunar rows compare with the lunar date of today+N (2024-03-08 is the
// 28th of the first lunar month of 2024).
TEST_F(ReminderScan, LunarRows)
{
    db.connection->Execute("Insert Into [邮件参数]([所属单位]) Values(\"本部\")");
    db.connection->Execute("INSERT INTO [合同] ([XM],[DQ],[JE]) VALUES ('孙七',#2014-01-20#,1)");
    reminder("'合同','姓名','农历到期','<日期型-年月日>提醒','合同到期',Null,3,True,Null,Null,Null,True,'a@example.com',False,Null,Null");
    reminder("'合同','姓名','农历十年','<日期型-年份>提醒','合同到期',10,3,True,Null,Null,Null,True,'a@example.com',False,Null,Null");
    QStringList bodies;
    t.Sys_ReminderEmailSender = [&](const QString &, const QString &, const QString &body) { bodies << body; };
    t.ScanEmailReminders();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies[0].contains(QStringLiteral(">赵六<"))); // 2014-03-01, before 2024-01-28
    EXPECT_TRUE(bodies[0].contains(QStringLiteral(">孙七<")));
    EXPECT_FALSE(bodies[0].contains(QStringLiteral(">张三<")));
    // Ten lunar years: 2014-01-20 has had its day in the first month, 2014-03-01 not yet.
    EXPECT_TRUE(bodies[1].contains(QStringLiteral(">孙七<")));
    EXPECT_FALSE(bodies[1].contains(QStringLiteral(">赵六<")));
}

// The tick runs only the enabled scans not yet run today, and swallows what
// they raise (here: no [数据表提醒]).
TEST_F(ReminderScan, TickSwallowsFailuresOncePerDay)
{
    db.connection->Execute("DROP TABLE [数据表提醒]");
    db.connection->Execute("Insert Into [邮件参数]([所属单位]) Values(\"本部\")");
    t.Def_AutoEmailOnRealTime = true;
    t.ReminderTimerTick();
    EXPECT_EQ(t.Def_LastEmailDate, QStringLiteral("2024-03-05"));
    EXPECT_EQ(t.Def_LastNoteDate, QStringLiteral("2024-03-04")); // SMS scan not enabled
    EXPECT_EQ(db.rows("select [系统提醒_最后发件日期] from [邮件参数]"), QStringList{"2024-03-05"});
}

// A host that wants reminders starts the component's timer with the
// interval of its settings; each tick runs the scans not yet run today.
TEST_F(ReminderScan, TheHostsTimerRunsTheScans)
{
    db.connection->Execute("Insert Into [邮件参数]([所属单位]) Values(\"本部\")");
    reminder("'合同','姓名','到期','<日期型-年月日>提醒','合同到期',Null,3,False,Null,Null,Null,True,'a@example.com',False,Null,Null");
    int sent = 0;
    t.Sys_ReminderEmailSender = [&](const QString &, const QString &, const QString &) { ++sent; };
    t.Def_AutoEmailOnRealTime = true;
    t.Def_RealTimeInterval = 10;
    t.Sys_ReminderTimer->setInterval(t.Def_RealTimeInterval);
    t.Sys_ReminderTimer->start();
    // Ten ticks and more; those after the first send nothing the same day.
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
    t.Sys_ReminderTimer->stop();
    EXPECT_EQ(t.Def_LastEmailDate, QStringLiteral("2024-03-05"));
    EXPECT_EQ(sent, 1);
}

} // namespace
