// LoadSmsParams on the component and `tessaron sms send` as a black box.
#include "platform/db/ConnectionString.h"
#include "messaging/SmsTexts.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "runtime/Tessaron.h"
#include "tests/common/TestSupport.h"
#include "tests/messaging/SmsTestCentre.h"
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace sms_testing;

namespace {

struct SmsComponent : ::testing::Test
{
    // Declared before file, which is built from its path, so the directory exists when file is
    // initialised; file is the database shared by conn and the child processes.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("database/database.mdb"));
    db::Connection conn;
    TTessaron tessaron;
    void SetUp() override
    {
        MakeStockDatabase(file);
        conn.setConnectionString(db::JetConnectionString(file));
        conn.Open();
        // An older table, without the reminder date column.
        conn.Execute(QStringLiteral("Create Table [短信参数] ([所属单位] Varchar(50),[短信网关地址] Varchar(255),"
                                    "[短信用户名] Varchar(50),[短信密码] Varchar(50),[代理模式] Varchar(50),"
                                    "[代理主机] Varchar(50),[代理端口] Varchar(50),[代理用户名] Varchar(50),"
                                    "[代理密码] Varchar(50))"));
        // LoadSmsParams on the object runs against this same open connection.
        tessaron.Sys_AdoConnection = &conn;
    }
    using Result = CommandResult;
    // Runs the program as a separate process on the same database file, so it sees rows inserted
    // through conn.
    Result Run(const QStringList &args) { return RunTessaron(QStringList{QStringLiteral("--mdb"), file} + args); }
};

} // namespace

TEST_F(SmsComponent, LoadAddsTheDateColumnAndFillsTheMembers)
{
    // The table starts empty and without the date column: the load adds the column and, finding no
    // row, fills the Note_ members from the placeholder row, whose list has four endpoints on port
    // 9900.
    tessaron.LoadSmsParams();
    EXPECT_TRUE(conn.GetFieldNames(QStringLiteral("短信参数")).contains(QStringLiteral("系统提醒_最后发件日期")));
    EXPECT_EQ(tessaron.Note_UserName, QStringLiteral("tessaron"));
    EXPECT_EQ(tessaron.Note_Password, QStringLiteral("vantorel"));
    EXPECT_EQ(tessaron.Note_ProxyMode, QStringLiteral("不使用代理"));
    EXPECT_EQ(tessaron.Note_ProxyPort, QStringLiteral("1080"));
    EXPECT_EQ(tessaron.Note_GatewayList.count(QStringLiteral(":9900")), 4);
    EXPECT_TRUE(tessaron.Note_LastSendDate.isEmpty());

    // Multi-unit: the unit's own row is created beside the first one.
    tessaron.Sys_MultiUnit = true;
    tessaron.Sys_UnitName = QStringLiteral("分部");
    // Two loads for 分部 leave exactly one 分部 row: the first inserts it, the second finds it.
    tessaron.LoadSmsParams();
    tessaron.LoadSmsParams();
    db::Query q(&conn);
    q.setSQL(QStringLiteral("select * from [短信参数] where [所属单位]=\"分部\""));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(SmsComponent, FailedLoadKeepsTheMembers)
{
    conn.Execute(QStringLiteral("Drop Table [短信参数]"));
    tessaron.Note_UserName = QStringLiteral("before");
    // With the table gone the load throws before any member is written, so the earlier user name
    // stays.
    EXPECT_ANY_THROW(tessaron.LoadSmsParams());
    EXPECT_EQ(tessaron.Note_UserName, QStringLiteral("before"));
}

TEST_F(SmsComponent, CommandSendsThroughTheCentre)
{
    TestCentre centre({QStringLiteral("13800000002")});
    // 未知代理 is not a known mode and counts as no proxy; port 0 still parses as an integer.
    conn.Execute(QStringLiteral("Insert Into [短信参数]([短信网关地址],[短信用户名],[短信密码],[代理模式],[代理端口]) "
                                "Values(\"%1\",\"tessaron\",\"vantorel\",\"未知代理\",\"0\")")
                     .arg(centre.Endpoint()));
    const Result r = Run({QStringLiteral("sms"), QStringLiteral("send"), QStringLiteral("--to"),
                          QStringLiteral("13800000001,13800000002"), QStringLiteral("--text"),
                          QStringLiteral("盘点完成")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Output: the overall result, --, the accepted numbers with their message ids, --, then the
    // refused numbers with their status codes, one per line.
    EXPECT_EQ(r.out, QStringLiteral("true\n--\n13800000001:m1\n--\n13800000002:11\n"));
    const auto submits = centre.Events(QStringLiteral("submit"));
    ASSERT_EQ(submits.size(), 2);
    EXPECT_EQ(submits[0][QStringLiteral("text")].toString(), QStringLiteral("盘点完成"));
}

TEST_F(SmsComponent, CommandReportsRefusedLoginAndBadPort)
{
    TestCentre centre;
    conn.Execute(QStringLiteral("Insert Into [短信参数]([短信网关地址],[短信用户名],[短信密码],[代理端口]) "
                                "Values(\"%1\",\"tessaron\",\"nope\",\"1080\")")
                     .arg(centre.Endpoint()));
    const QStringList send{QStringLiteral("sms"), QStringLiteral("send"), QStringLiteral("--to"),
                           QStringLiteral("13800000001"), QStringLiteral("--text"), QStringLiteral("x")};
    const Result refused = Run(send);
    // A refused login is still a normal run: exit code 0, result false and two empty lists.
    EXPECT_EQ(refused.code, 0);
    EXPECT_EQ(refused.out, QStringLiteral("false\n--\n--\n"));

    // An empty proxy port does not parse as an integer: the command exits 1 naming 代理端口 before it
    // logs in.
    conn.Execute(QStringLiteral("Update [短信参数] set [代理端口]=\"\""));
    const Result bad = Run(send);
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("代理端口"))) << bad.err.toStdString();
    EXPECT_EQ(centre.Events(QStringLiteral("bind")).size(), 1); // the bad port never reached the gateway
}

TEST_F(SmsComponent, CommandWithoutTheLibraryFailsClearly)
{
    // The program alone in a folder, no libmsdp.so beside it or on the
    // library path.
    const QString lonely = dir.filePath(QStringLiteral("tessaron"));
    // Copied alone into the temporary folder, and with LD_LIBRARY_PATH removed below, the gateway
    // library cannot be found.
    ASSERT_TRUE(QFile::copy(BinDir() + QStringLiteral("/tessaron"), lonely));
    conn.Execute(QStringLiteral("Insert Into [短信参数]([短信网关地址],[代理端口]) Values(\"127.0.0.1:1\",\"1080\")"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    p.setProcessEnvironment(env);
    p.start(lonely, {QStringLiteral("--mdb"), file, QStringLiteral("sms"), QStringLiteral("send"),
                     QStringLiteral("--to"), QStringLiteral("1"), QStringLiteral("--text"), QStringLiteral("x")});
    p.waitForFinished(60000);
    // The library is loaded at run time: a missing one is expected to give a normal exit with code
    // 1 and its file name on stderr.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("libmsdp.so")));
}
