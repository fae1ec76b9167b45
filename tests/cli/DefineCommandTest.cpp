// The define and select-sql subcommands, run as a black box.
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/metadata/DefinitionLayout.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs define, select-sql and reminders scan against a scratch database holding one definition.
// SetUp creates the definition tables, a table record named 人员 mapped to T_RY, and two items over
// its XM and NL columns, then closes the connection and writes an INI file. Every command gets the
// global arguments in g: the database, that INI file and a fixed day, 2024-03-05. The tests
// compare printed records, statements and standard error, with exit 2 for wrong command lines and
// 1 for runtime failure.
const auto tessaron = testing_support::RunTessaron;

class CmdDefine : public ::testing::Test
{
protected:
    testing_support::ScratchDatabase db{{"PRAGMA user_version = 1"}};
    QStringList g;

    void SetUp() override
    {
        auto &c = *db.connection;
        c.Execute(definition_layout::tableInfoLayout());
        c.Execute(definition_layout::itemLayout());
        c.Execute("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                  "VALUES ('1','人员','T_RY',0,True,100)");
        // Each row is item name, field name, data type and sort; 姓名 sorts ascending and 年龄 has no
        // sort.
        const char *items[][4] = {{"姓名", "XM", "字符型", "升序"}, {"年龄", "NL", "数字型", "Null"}};
        int n = 0;
        for (const auto &i : items)
            definition_layout::AddItem(c, false, ++n,
                                       {{"项目名称", QString::fromUtf8(i[0])}, {"字段名称", QString::fromUtf8(i[1])},
                                        {"数据类型", QString::fromUtf8(i[2])}, {"排序", QString::fromUtf8(i[3])},
                                        {"编号前辍", "<日期>\t"}, {"数据表名称", "人员"}, {"状态", "有效"}, {"行位", QString::number(3 - n)}});
        c.Execute("CREATE TABLE [T_RY] ([ID] Counter, [XM] Text(20), [NL] Double)");
        db.connection->Close();
        const QString ini = db.dir.filePath(QStringLiteral("app.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[STRUCTURE]\nCHANGEDATE=2099-01-01\n");
        f.close();
        g = QStringList{"--mdb", db.path, "--ini", ini, "--today", "2024-03-05"};
    }
};

TEST_F(CmdDefine, DefinePrintsTheRecords)
{
    const auto r = tessaron(g + QStringList{"define", "人员", "--layout"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 7) << r.out.toStdString(); // table, 2 items, --, 2 layout, last empty
    EXPECT_TRUE(lines[0].startsWith("[B_TABLENO]1[E_TABLENO],[B_TABLENAME]人员[E_TABLENAME],[B_TABLE]T_RY[E_TABLE]"));
    EXPECT_TRUE(lines[1].startsWith("[B_ITEMNO]值1[E_ITEMNO],[B_ITEMNAME]姓名[E_ITEMNAME]"));
    EXPECT_TRUE(lines[2].contains("[B_ITEMNAME]年龄[E_ITEMNAME]"));
    EXPECT_TRUE(lines[1].contains("[B_NOFRONT]20240305[E_NOFRONT]")); // trimmed, then replaced
    EXPECT_EQ(lines[3], "--");
    EXPECT_TRUE(lines[4].contains("[B_ITEMNAME]年龄[E_ITEMNAME]")); // 行位 1 first
    EXPECT_TRUE(lines[4].contains("[B_NUMLENGTH]NULL[E_NUMLENGTH]"));
    EXPECT_EQ(lines[6], QString());

    const auto plain = tessaron(g + QStringList{"define", "人员"});
    EXPECT_EQ(plain.out.split('\n').size(), 4);
    EXPECT_EQ(tessaron(g + QStringList{"define"}).code, 2);
    EXPECT_EQ(tessaron(g + QStringList{"define", "a", "b"}).code, 2);
    // Without --mdb define is expected to exit 2.
    EXPECT_EQ(tessaron({"define", "人员"}).code, 2);
}

TEST_F(CmdDefine, SelectSqlPrintsStatementColumnsAndOrder)
{
    const auto r = tessaron(g + QStringList{"select-sql", "人员", "--with-id", "--text-null", "无", "--filter", "[年龄]>1 and 1=1"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // --text-null wraps the text column in IIF(ISNULL(...)), the filter's [年龄] becomes field [NL],
    // and the order comes from 姓名's ascending sort; three lines follow: statement, column list,
    // order.
    EXPECT_EQ(r.out, QStringLiteral("select [ID],IIF(ISNULL([T_RY].[XM]),\"无\",[T_RY].[XM]) As [姓名],[T_RY].[NL] As [年龄] "
                                    "from [T_RY] where [NL]>1 and 1=1 Order By [XM] ASC\n"
                                    "[ID],IIF(ISNULL([T_RY].[XM]),\"无\",[T_RY].[XM]) As [姓名],[T_RY].[NL] As [年龄]\n"
                                    "[XM] ASC\n"));
    // g[1] and g[3] are the database and INI paths; with the sqlserver class the number null
    // becomes ISNULL(...,0), --exclude drops 姓名 and --order replaces the defined order.
    const auto sqlServer = tessaron(QStringList{"--mdb", g[1], "--ini", g[3], "--class", "sqlserver", "select-sql", "人员",
                                                "--exclude", "姓名", "--number-null", "0", "--order", "[NL] DESC"});
    EXPECT_EQ(sqlServer.out, QStringLiteral("select ISNULL([T_RY].[NL],0) As [年龄] from [T_RY] Order By [NL] DESC\n"
                                            "ISNULL([T_RY].[NL],0) As [年龄]\n[NL] DESC\n"));
    EXPECT_EQ(tessaron(g + QStringList{"select-sql", "人员", "--bogus"}).code, 2);
}

// A definition that cannot be read: the messages of the structure
// adjustment on standard error, exit 1, nothing started again.
TEST_F(CmdDefine, UnreadableDefinitionReportsTheAdjustment)
{
    // Dropping the item table leaves the definition unreadable.
    EXPECT_EQ(tessaron(g + QStringList{"sql", "exec", "DROP TABLE [数据表项目]"}).code, 0);
    const auto r = tessaron(g + QStringList{"define", "人员"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("系统正在进行结构调整，请稍等……\n系统结构调整完成，请重新登录系统!!\n"));
    EXPECT_EQ(r.out, QString());
}

} // namespace

namespace {

// `reminders scan` prints each message as it hands it to its sender; the
// day of the run is written, so a second run the same day prints nothing.
TEST_F(CmdDefine, RemindersScanPrintsTheMessages)
{
    // Shadows the fixture's db with the global arguments.
    const QStringList db{"--mdb", g[1], "--ini", g[3], "--today", "2024-03-05"};
    const QStringList setup[] = {
        // The statement selects from the table named as the definition.
        {"sql", "exec", "CREATE TABLE [人员] ([ID] Counter, [XM] Text(20), [NL] Double)"},
        {"sql", "exec", "INSERT INTO [人员] ([XM],[NL]) VALUES ('张三', 5)"},
        {"sql", "exec", "INSERT INTO [人员] ([XM],[NL]) VALUES ('李四', 6)"},
        {"sql", "exec", "CREATE TABLE [数据表提醒] ([ID] Counter, [数据表] Text(50), [显示项目] Text(255), [提醒名称] Text(50), "
                        "[提醒类型] Text(50), [数据项目] Text(50), [提醒数值] Double, [提前提醒天数] Double, [农历] YesNo, "
                        "[信息过滤条件] Text(255), [查询条件] Text(255), [SQL语句] Text(255), [自动发送提醒邮件] YesNo, "
                        "[邮箱地址] Text(255), [自动发送提醒短信] YesNo, [手机号码] Text(255), [短信内容] Text(255))"},
        {"sql", "exec", "INSERT INTO [数据表提醒] ([数据表],[显示项目],[提醒名称],[提醒类型],[数据项目],[提醒数值],[自动发送提醒邮件],"
                        "[邮箱地址],[自动发送提醒短信]) VALUES ('人员','姓名','五岁','<数字型>提醒','年龄',5,True,'a@example.com',False)"},
        {"sql", "exec", "CREATE TABLE [邮件参数] ([ID] Counter, [所属单位] Text(50), [系统提醒_最后发件日期] Text(20))"},
    };
    for (const QStringList &s : setup)
        ASSERT_EQ(tessaron(db + s).code, 0) << s.join(' ').toStdString();
    const auto r = tessaron(db + QStringList{"reminders", "scan", "--email"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Channel, address and subject, tab-separated, with the run's day in the subject.
    EXPECT_EQ(r.out, QStringLiteral("email\ta@example.com\t系统提醒信息【五岁】(2024-03-05)\n"));
    // The day of the run is stored under WARING/LastEmailDate in the INI file.
    EXPECT_EQ(tessaron(db + QStringList{"ini", "get", "WARING", "LastEmailDate", "string"}).out, QStringLiteral("2024-03-05\n"));
    EXPECT_EQ(tessaron(db + QStringList{"reminders", "scan"}).code, 1); // the SMS scan: no [短信参数]
    EXPECT_EQ(tessaron(db + QStringList{"reminders", "list"}).code, 2);
}

} // namespace
