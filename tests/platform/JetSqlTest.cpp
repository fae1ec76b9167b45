// The Access SQL the system writes, run on the embedded engine.
#include "platform/db/ConnectionString.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/jet/JetEngine.h"
#include "platform/core/Clock.h"
#include "tests/common/TestSupport.h"
#include "tests/common/QueryRows.h"
#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The expected strings in this file read QueryRows' result as rows joined by ';' and columns by
// '|', with '~' where a value is Null and -1 / 0 for True / False.
const auto rows = testing_support::QueryRows;

// Each test gets its own temporary directory, a freshly built stock database file in it and a
// connection opened on that file, so no test sees another's rows or tables.
struct JetDb : ::testing::Test
{
    // Declared before file because members initialise in declaration order, and file's initialiser
    // needs dir to exist already.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("database.mdb"));
    db::Connection conn;
    void SetUp() override
    {
        // The cases below rely on the stock file holding table [数据盘点] with the two columns [条形码]
        // and [盘点数量].
        MakeStockDatabase(file);
        // The connection string must be set before Open, which opens the file named by it.
        conn.setConnectionString(db::JetConnectionString(file));
        conn.Open();
    }
    // Passing an empty QDate undoes any day a test pinned with SetToday, so Date() in later tests
    // is not held at that day.
    void TearDown() override { core::SetToday({}); }
    // Exceptions from Execute are not caught here, so ASSERT_NO_THROW and EXPECT_THROW at the call
    // site see them.
    void exec(const QString &sql) { conn.Execute(sql); }
};

// Each case: statements run in order, then a query and its rows.
struct Case
{
    // Printed with a failing comparison to tell the cases apart.
    const char *name;
    // Run one by one before the query; each must succeed.
    QStringList statements;
    const char *query;
    // Rows of the query in QueryRows' form; for example "1|甲||-1" is ID 1, operator 甲, an empty
    // text and True.
    const char *expected;
};

// Parameterised fixture: each Case becomes its own test on a fresh database from JetDb.
class StatementForms : public JetDb, public ::testing::WithParamInterface<Case>
{
};

const QString Q = QStringLiteral("\"");

// In "scan and counts", A,3 B,1 A,1 give 2 distinct barcodes, a sum of 3+1+1 = 5 and 2 rows for A,
// hence "2;5;2".
const Case cases[] = {
    {"scan and counts",
     {"Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"A\",3)", "Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"B\",1)",
      "Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"A\",1)"},
     "select count(*) as NUM from (select 条形码 from [数据盘点] Group by [条形码]) union all "
     "select SUM(盘点数量) as NUM from [数据盘点] union all select count(*) from [数据盘点] where [条形码]=\"A\"",
     "2;5;2"},
    {"texts with doubled quotes",
     {"Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"say \"\"hi\"\"\",1)", "Insert Into [数据盘点]([条形码]) Values('it''s')"},
     "select [条形码] from [数据盘点] where [条形码]=\"say \"\"hi\"\"\" or [条形码]=\"it's\" order by [条形码]", "it's;say \"hi\""},
    {"delete all", {"Insert Into [数据盘点]([条形码]) Values(\"A\")", "Delete from [数据盘点]"}, "select count(*) from [数据盘点]", "0"},
    {"table with counter id and audit columns",
     {"CREATE TABLE [T](ID Counter PRIMARY KEY)", "ALTER TABLE [T] ADD [AddDateTime] DateTime Default now()",
      "ALTER TABLE [T] ADD [AddOperator] Varchar(50) Default \"\"", "ALTER TABLE [T] ADD [LastModDateTime] DateTime Default now()",
      "ALTER TABLE [T] ADD [LastModOperator] Varchar(50) Default \"\"", "Insert Into [T]([AddOperator]) Values(\"甲\")",
      "Insert Into [T]([AddOperator]) Values(\"乙\")"},
     "select [ID], [AddOperator], [LastModOperator], Not IsNull([AddDateTime]) from [T] order by [ID]", "1|甲||-1;2|乙||-1"},
    {"every column type with its default, on a table with rows",
     {"CREATE TABLE [T](ID Counter PRIMARY KEY)", "Insert Into [T]([ID]) Values(7)",
      "Alter Table [T] Add [字符] nVarchar( 50 ) Default \"无\"", "Alter Table [T] Add [备注] Memo Default \"\"",
      "Alter Table [T] Add [整数] Integer Default 0", "Alter Table [T] Add [浮点] Double Default 0.00",
      "Alter Table [T] Add [货币] Money Default 1.5", "Alter Table [T] Add [日期] DateTime Default date()",
      "Alter Table [T] Add [布尔] logical Default True", "Alter Table [T] Add [否] logical Default false",
      "Alter Table [T] Add [固定日期] DateTime Default #2024-01-31#",
      "Alter Table [T] Add [图片_IMAGEPATH] Varchar( 255 ) Default \"\",[图片_IMAGEOLE] Image", "Insert Into [T]([ID]) Values(8)"},
     // The defaults reach the new row; the row already there holds Null (Yes/No: False).
     "select [ID],[字符],[备注],[整数],[浮点],[货币],[日期]=Date(),[布尔],[否],[固定日期],[图片_IMAGEPATH],[图片_IMAGEOLE] from [T] "
     "order by [ID]",
     "7|~|~|~|~|~|~|0|0|~|~|~;8|无||0|0|1.5|-1|-1|0|2024-01-31 00:00:00||~"},
    {"Counter primary key added to a table with rows numbers them",
     {"Insert Into [数据盘点]([条形码]) Values(\"x\")", "Insert Into [数据盘点]([条形码]) Values(\"y\")",
      "Alter Table [数据盘点] Add [ID] Counter PRIMARY KEY", "Insert Into [数据盘点]([条形码]) Values(\"z\")"},
     "select [ID],[条形码] from [数据盘点] order by [ID]", "1|x;2|y;3|z"},
    {"table created without columns",
     {"CREATE TABLE [空]", "Alter Table [空] Add [a] Integer Default 5", "Insert Into [空]([a]) Values(1)"},
     "select * from [空]", "1"},
    {"time default on a table with rows",
     {"Insert Into [数据盘点]([条形码]) Values(\"x\")", "Alter Table [数据盘点] Add [时] DateTime Default time()",
      "Insert Into [数据盘点]([条形码]) Values(\"y\")"},
     "select [条形码], Left([时],11) from [数据盘点] order by [条形码]", "x|~;y|1899-12-30 "},
    {"export template table in one multi-column add",
     {"CREATE TABLE [数据表导出模板](ID Counter PRIMARY KEY)",
      "Alter Table [数据表导出模板] Add [数据表编号] Varchar(50) Default \"\", [数据表名称] Varchar(100) Default \"\", "
      "[对应表] Varchar(100) Default \"\", [导出模板名称] Varchar(100) Default \"\", [更新时间] DateTime, [模板项目信息] Memo Default \"\"",
      "Insert Into [数据表导出模板]([导出模板名称]) Values(\"模板\")"},
     "select [ID],[数据表编号],[导出模板名称],[更新时间] from [数据表导出模板]", "1||模板|~"},
    {"structure upgrade updates",
     {"CREATE TABLE [数据表项目](ID Counter PRIMARY KEY)",
      "Alter Table [数据表项目] Add [项目名称] Varchar(50) Default \"\", [显示名称] Varchar(50), [数据类型] Varchar(50), "
      "[允许重复值] logical, [不允许重复值] logical, [相关字典] Varchar(255)",
      "Insert Into [数据表项目]([项目名称],[数据类型],[允许重复值],[相关字典]) Values(\"姓名\",\"字符型\",True,\"性别\")",
      "Insert Into [数据表项目]([项目名称],[数据类型],[允许重复值],[相关字典]) Values(\"线\",\"分隔线\",False,\"部门\")",
      "Update [数据表项目] Set [不允许重复值] = False Where [数据类型] = '分隔线' Or [允许重复值] = True",
      "Update [数据表项目] Set [不允许重复值] = True Where [数据类型] <> '分隔线' And [允许重复值] = False",
      "Update [数据表项目] set [显示名称]=[项目名称] where ISNULL(显示名称)",
      "Update [数据表项目] Set [相关字典] = \"通用类型组.\" + [相关字典] + \".名称\" Where [相关字典] Not Like \"%部门%\" And "
      "[相关字典] IS NOT NULL And [相关字典] <> \"\"",
      "Update [数据表项目] Set [相关字典] = \"通用类型组.\" + [相关字典] + \".分级名称\" Where [相关字典] Like \"%部门%\""},
     "select [显示名称],[不允许重复值],[相关字典] from [数据表项目] order by [ID]", "姓名|0|通用类型组.性别.名称;线|0|通用类型组.部门.分级名称"},
    {"fill of a new column where it is null, and Drop Table",
     {"CREATE TABLE [数据表子表](ID Counter PRIMARY KEY)", "Drop Table [数据表子表]", "CREATE TABLE [S](ID Counter PRIMARY KEY)",
      "Insert Into [S]([ID]) Values(1)", "Alter Table [S] Add [F] Varchar(255) Default \"\"", "Update [S] set [F]=NULL",
      "Update [S] set [F]=\"填\" Where ISNULL([F])", "Alter Table [S] Add [D] DateTime",
      "Update [S] set [D]=#2024-03-05# Where ISNULL([D])", "Update [S] set [D]='2024/3/6' Where [D] < #2024-03-06#"},
     "select [F],[D] from [S]", "填|2024-03-06 00:00:00"},
    {"dictionary rows: dates and Booleans in inserts, LIKE on a dotted code",
     {"CREATE TABLE [C](ID Counter PRIMARY KEY)",
      "Alter Table [C] Add [序号] Integer Default 0, [名称] Varchar(255) Default \"\", [锁定] logical Default False, [AddDateTime] DateTime",
      "Insert Into [C]([序号], [名称], [锁定], [AddDateTime]) Values(1, \"通用类型组\", True, #2024-03-05 14:07:09#)",
      "Insert Into [C]([序号], [名称], [锁定], [AddDateTime]) Values(2, \"1.2.1\", False, #2024-03-05 14:07:10#)"},
     "SELECT [序号],[锁定],[AddDateTime] FROM [C] WHERE [名称] LIKE '%.%' or [锁定] = True order by [序号]",
     "1|-1|2024-03-05 14:07:09;2|0|2024-03-05 14:07:10"},
    {"item select list with null replacement and order",
     {"CREATE TABLE [人员](ID Counter PRIMARY KEY)", "Alter Table [人员] Add [XM] Varchar(50), [F1] Double",
      "Insert Into [人员]([XM],[F1]) Values(NULL, 1)", "Insert Into [人员]([XM],[F1]) Values(\"李\", 2)"},
     "select [ID],IIF(ISNULL([人员].[XM]),\"无\",[人员].[XM]) As [姓名],IIF(ISNULL([人员].[F1]),0,[人员].[F1]) As [数] "
     "from [人员] Order By [F1] DESC",
     "2|李|2;1|无|1"},
    {"SMS and mail parameter rows",
     {"CREATE TABLE [短信参数]([短信网关地址] Text(255), [短信用户名] Text(255), [短信密码] Text(255), [代理模式] Text(255), "
      "[代理主机] Text(255), [代理端口] Text(255), [代理用户名] Text(255), [代理密码] Text(255))",
      "Alter Table [短信参数] Add [系统提醒_最后发件日期] Varchar(255) Default \"\"",
      "Insert Into [短信参数]([短信网关地址],[短信用户名],[短信密码],[代理模式],[代理主机],[代理端口],[代理用户名],[代理密码]) "
      "Values(\"gw\",\"u\",\"p\",\"不使用代理\",\"\",\"\",\"\",\"\")",
      "Update [短信参数] Set [系统提醒_最后发件日期] = \"2024-03-05\""},
     "select [代理模式],[系统提醒_最后发件日期] from [短信参数]", "不使用代理|2024-03-05"},
    {"ALTER COLUMN, DROP COLUMN, indexes",
     {"CREATE TABLE [A]([k] Text(10), [n] Text(10), [x] Integer)", "Insert Into [A]([k],[n],[x]) Values(\"a\",\"12\",1)",
      "CREATE UNIQUE INDEX [ik] ON [A] ([k]) WITH DISALLOW NULL", "Alter Table [A] Alter Column [n] Integer",
      "Alter Table [A] Drop Column [x]", "DROP INDEX [ik] ON [A]", "Insert Into [A]([k],[n]) Values(\"a\",3)"},
     "select [k], [n] + 1 from [A] order by [n]", "a|4;a|13"},
    {"subquery in FROM with alias, joins",
     {"Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"A\",2)", "Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"B\",5)"},
     "select t.[条形码], t.N + 1 from (select [条形码], [盘点数量] * 2 as N from [数据盘点]) as t inner join [数据盘点] d "
     "on d.[条形码] = t.[条形码] where d.[盘点数量] > 2",
     "B|11"},
};

TEST_P(StatementForms, RunOnARealFile)
{
    const Case &c = GetParam();
    // ASSERT stops at the first failing statement, so the query never runs on a half-built table
    // and the failing statement is printed.
    for (const QString &s : c.statements)
        ASSERT_NO_THROW(exec(s)) << s.toStdString();
    // A query the engine refuses throws Exception; catching it records a failure with the case
    // name instead of letting it escape the test.
    try {
        EXPECT_EQ(rows(conn, QString::fromUtf8(c.query)), QString::fromUtf8(c.expected)) << c.name;
    } catch (const Exception &e) {
        ADD_FAILURE() << c.name << ": " << e.Message.toStdString();
    }
}

// Each element of cases becomes one instance named under the Access prefix.
INSTANTIATE_TEST_SUITE_P(Access, StatementForms, ::testing::ValuesIn(cases));

// Jet's operators and functions, each as "select <expression>".
TEST_F(JetDb, OperatorsAndFunctions)
{
    // Pins Date() to 5 March 2024; from [d] = 28 February 2024, a leap year,
    // DATEDIFF("D",[d],Date()) then counts 29 Feb and 1 to 5 March, giving 6.
    core::SetToday(QDate(2024, 3, 5));
    // Every selection below reads from this table, which holds exactly one row, so each expression
    // yields exactly one value.
    exec(QStringLiteral("CREATE TABLE [V]([d] DateTime, [t] Text(20), [n] Integer, [b] logical)"));
    exec(QStringLiteral("Insert Into [V]([d],[t],[n],[b]) Values(#2024-02-28 13:45:10#, \"Ab c \", 7, True)"));
    // Each pair is an expression and its single value as text. For example, [d] - #2024-02-27# is
    // 1 day plus 13:45:10 = 49510 / 86400 = 0.5730324… of a day, so 1.5730324074; CInt(2.5) is 2
    // but CInt(3.5) is 4, rounding halves to even.
    const std::pair<const char *, const char *> table[] = {
        {"\"a\" + \"b\"", "ab"},
        {"[t] + \"!\"", "Ab c !"},
        {"[n] + 3", "10"},
        {"[d] + 2", "2024-03-01 13:45:10"},
        {"[d] - #2024-02-27#", "1.5730324074"},
        {"[d] - 1", "2024-02-27 13:45:10"},
        {"#2024-03-05# - #2024-02-27#", "7"},
        {"\"1\" & 2 & Null", "12"},
        {"7 / 2", "3.5"},
        {"7 \\ 2", "3"},
        {"7 Mod 3", "1"},
        {"2 ^ 10", "1024"},
        {"[d] > #2024-02-28#", "-1"},
        {"[d] > \"2024-03-01\"", "0"},
        {"[b] = True", "-1"},
        {"[b] = False", "0"},
        {"IIF([n] > 5, \"big\", \"small\")", "big"},
        {"ISNULL(Null)", "-1"},
        {"Now() > #2000-01-01#", "-1"},
        {"Date()", "2024-03-05 00:00:00"},
        {"Left(Time(), 11)", "1899-12-30 "},
        {"FORMAT([d],'yyyy')", "2024"},
        {"FORMAT([d],'mm')", "02"},
        {"FORMAT([d],'dd')", "28"},
        {"FORMAT([d],\"yyyy-MM\")", "2024-02"},
        {"FORMAT([d],\"yyyy-mm-dd hh:nn:ss\")", "2024-02-28 13:45:10"},
        {"FORMAT([d],\"hh:mm\")", "13:45"},
        {"FORMAT(1234.5,\"#,##0.00\")", "1,234.50"},
        {"CDate(\"2024-3-5\")", "2024-03-05 00:00:00"},
        {"CDate(Format(Date(),'yyyy')+\"-01-01\")", "2024-01-01 00:00:00"},
        {"CStr(CInt(Format(Date(),'yyyy'))+1)", "2025"},
        {"CStr([d])", "2024-02-28 13:45:10"},
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"DATEADD(\"D\",3,[d])", "2024-03-02 13:45:10"},
        {"DATEADD(\"M\",1,#2024-01-31#)", "2024-02-29 00:00:00"},
        {"DATEADD(\"YYYY\",1,#2024-02-29#)", "2025-02-28 00:00:00"},
        {"DATEADD(\"H\",2,[d])", "2024-02-28 15:45:10"},
        {"DATEADD(\"N\",15,[d])", "2024-02-28 14:00:10"},
        {"DATEADD(\"S\",-10,[d])", "2024-02-28 13:45:00"},
        {"DATEDIFF(\"D\",[d],Date())", "6"},
        {"DATEDIFF(\"M\",#2023-12-31#,#2024-01-01#)", "1"},
        {"DATEDIFF(\"YYYY\",#2023-12-31#,#2024-01-01#)", "1"},
        {"DATEDIFF(\"H\",#2024-01-01 23:59#,#2024-01-02 00:01#)", "1"},
        {"DATEDIFF(\"N\",#2024-01-01 23:59#,#2024-01-02 00:01#)", "2"},
        {"DATEDIFF(\"S\",#2024-01-01 23:59:59#,#2024-01-02 00:00:01#)", "2"},
        {"DATEPART(\"y\",#2024-03-01#)", "61"},
        {"DATEPART(\"ww\",#2024-01-07#)", "2"},
        {"DATEPART(\"w\",#2024-03-05#)", "3"},
        {"DATEPART(\"q\",#2024-08-01#)", "3"},
        {"YEAR([d])*10000+MONTH([d])*100+DAY([d])", "20240228"},
        {"HOUR([d])*10000+MINUTE([d])*100+SECOND([d])", "134510"},
        {"UCASE([t]) & LCASE(\"XY\")", "AB C xy"},
        {"MID(\"abcdef\",2,3) & MID(\"abc\",2)", "bcdbc"},
        {"LEFT(\"abc\",2) & RIGHT(\"abc\",2)", "abbc"},
        {"INSTR(\"abcb\",\"B\") & INSTR(3,\"abcb\",\"b\") & INSTR(\"abc\",\"z\")", "240"},
        {"LEN(\"中文ab\")", "4"},
        {"\"[\" & SPACE(2) & \"]\"", "[  ]"},
        {"STR(5) & STR(-5)", " 5-5"},
        {"\"[\" & LTRIM(\"  a \") & \"|\" & RTRIM(\" a  \") & \"]\"", "[a | a]"},
        {"REPLACE(\"a.b.c\",\".\",\"/\")", "a/b/c"},
        {"INT(-2.5) & \"|\" & INT(2.7)", "-3|2"},
        {"SQR(16)", "4"},
        {"SGN(-3) & SGN(0) & SGN(2)", "-101"},
        {"ROUND(ATN(1)*4, 4)", "3.1416"},
        {"ROUND(2.5) & ROUND(3.5) & \"|\" & ROUND(1.25, 1)", "24|1.2"},
        {"ABS(-3)", "3"},
        {"ROUND(SIN(0)+COS(0)+TAN(0), 2)", "1"},
        {"ROUND(DATEDIFF(\"M\",#2020-03-05#,DATE()) / 12 , 1)", "4"},
        {"INT(DATEDIFF(\"M\",#2020-09-05#,DATE()) / 12 )", "3"},
        {"IIF(Day([d])>=10,FORMAT([d],\"yyyy-MM\"),FORMAT(DATEADD(\"M\",-1,[d]),\"yyyy-MM\"))", "2024-02"},
        {"\"张三\" LIKE '张%'", "-1"},
        {"\"ab\" LIKE 'a_'", "-1"},
        {"[n] BETWEEN 0 AND 7", "-1"},
        {"[n] IN (1, 7)", "-1"},
    };
    for (const auto &[expr, expected] : table) {
        // Wraps the expression so it is evaluated once against the single row of [V].
        const QString sql = QStringLiteral("select %1 as V from [V]").arg(QString::fromUtf8(expr));
        try {
            QString got = rows(conn, sql);
            // When both values contain a decimal point, the result is cut to the expected length,
            // so only the digits the table gives are compared; the cut drops digits rather than
            // rounding. Dates and integers contain no point and are compared whole.
            if (got.contains(QLatin1Char('.')) && QString::fromUtf8(expected).contains(QLatin1Char('.')))
                got = got.left(QString::fromUtf8(expected).size());
            // On a mismatch the expression is printed, since the loop runs the whole table in one
            // test.
            EXPECT_EQ(got, QString::fromUtf8(expected)) << expr;
        } catch (const Exception &e) {
            // A refused expression fails only its own row, and the loop goes on to the rest.
            ADD_FAILURE() << expr << ": " << e.Message.toStdString();
        }
    }
}

// The Access, solar "<日期型-月日>提醒" condition of the reminder scan.
QString monthDayCondition(const QString &f, int n)
{
    // The stored date is moved into today's year by adding the days between 1 January of today's
    // year and 1 January of its own year, then Date() is subtracted and the difference must lie in
    // 0..N. The second half repeats this with next year, so early-January dates count in late
    // December. For example, on 28 Dec 2024 the date 3 Jan 1985 becomes 3 Jan 2025, which is 6
    // days ahead.
    QString c = QStringLiteral(
        "( ( ( ( ([{F}]+(CDate(Format(Date(),'yyyy')+\"-01-01\")-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND {N} ) "
        "and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')<>\"01-01\" ) ) or ( ( ([{F}]+(CDate(Format(Date(),'yyyy')+\"-01-01\")"
        "-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND {N} ) and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')=\"01-01\" ) )  ) "
        "Or ( ( (([{F}]+(CDate(CStr(CInt(Format(Date(),'yyyy'))+1)+\"-01-01\")-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() "
        "BETWEEN 0 AND {N} ) and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')<>\"01-01\" ) ) or ( ( ([{F}]+(CDate(CStr(CInt("
        "Format(Date(),'yyyy'))+1)+\"-01-01\")-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND {N} ) and( "
        "Format([{F}],'mm')+\"-\"+Format([{F}],'dd')=\"01-01\" ) )  ) )");
    // Every {F} becomes the field name and every {N} the day count, as decimal text.
    return c.replace(QStringLiteral("{F}"), f).replace(QStringLiteral("{N}"), QString::number(n));
}

// Adds a [人员] table of names and birthdays after the stock database is made, for the date
// conditions to filter.
struct Reminders : JetDb
{
    void SetUp() override
    {
        // The base SetUp must run first, because the table is created through the connection it
        // opens.
        JetDb::SetUp();
        exec(QStringLiteral("CREATE TABLE [人员](ID Counter PRIMARY KEY)"));
        exec(QStringLiteral("Alter Table [人员] Add [姓名] Varchar(50), [生日] DateTime"));
    }
    void person(const char *name, const char *birthday)
    {
        // A null birthday is stored as NULL; any other value is wrapped in # so Jet reads it as a
        // date literal.
        exec(QStringLiteral("Insert Into [人员]([姓名],[生日]) Values(\"%1\",%2)")
                 .arg(QString::fromUtf8(name), birthday ? QStringLiteral("#%1#").arg(QLatin1String(birthday)) : QStringLiteral("NULL")));
    }
    QString select(const QString &condition)
    {
        // Only rows with a birthday are kept, in ID order. The leading "ID|" of each row is
        // stripped and the names are joined by ',', so "1|A;2|B" becomes "A,B".
        return rows(conn, QStringLiteral("select [ID],[人员].[姓名] As [名] from [人员] where (%1) And (Not IsNULL([生日])) Order by [ID]")
                              .arg(condition))
            .split(QLatin1Char(';'))
            .replaceInStrings(QRegularExpression(QStringLiteral("^\\d+\\|")), QString())
            .join(QLatin1Char(','));
    }
};

TEST_F(Reminders, MonthDayWithinSevenDaysAcrossYearEndAndLeapDay)
{
    person("A", "1990-12-30");      // in 2 days
    person("B", "1985-01-03");      // next year, in 6 days
    person("C", "1985-01-05");      // in 8 days
    person("D", "2000-12-27");      // yesterday
    person("E", "2000-12-28 09:30"); // today
    person("F", nullptr);
    person("G", "1980-01-04");      // in 7 days
    person("H", "2000-02-29");
    person("I", "2001-03-05");
    person("J", "2001-01-01");
    // With N = 7 the window includes both today and the seventh day ahead.
    const QString c = monthDayCondition(QStringLiteral("生日"), 7);

    // On 28 Dec 2024, A is 2 days ahead, J 4, B 6 and G 7, all kept. D is at -1 and C at 8, both
    // dropped. E shifts to 28 Dec 09:30, which is 0.39 of a day after Date() at midnight, so it is
    // kept.
    core::SetToday(QDate(2024, 12, 28));
    EXPECT_EQ(select(c), QStringLiteral("A,B,E,G,J"));
    // H's offset from 1 January is 59 days, so in 2024 it lands on 29 February, 4 days after 25
    // February.
    core::SetToday(QDate(2024, 2, 25)); // leap year: 29 February in 4 days
    EXPECT_EQ(select(c), QStringLiteral("H"));
    // In 2023 the same 59 days from 1 January reach 1 March, again 4 days ahead.
    core::SetToday(QDate(2023, 2, 25)); // no 29 February: its day falls on 1 March
    EXPECT_EQ(select(c), QStringLiteral("H"));
    // On 31 Dec 2023, the next-year half puts J 1, B 3, G 4 and C 5 days ahead. A and E fall in
    // the past this year and are far off next year.
    core::SetToday(QDate(2023, 12, 31));
    EXPECT_EQ(select(c), QStringLiteral("B,C,G,J"));
    // The lunar form has the day as a date literal in place of Date().
    core::SetToday(QDate(2020, 6, 1));
    // Today is pinned to a day on which this list would not match, so the result shows every
    // Date() was replaced and the condition depends only on the literal, giving the same list as
    // on 28 Dec 2024.
    EXPECT_EQ(select(QString(c).replace(QStringLiteral("Date()"), QStringLiteral("#2024-12-28#"))), QStringLiteral("A,B,E,G,J"));
}

TEST_F(Reminders, DateReachedAndYears)
{
    person("A", "2024-03-08");
    person("B", "2024-03-08 14:00");
    person("C", "2020-01-01");
    person("D", "2024-03-09");
    person("E", nullptr);
    person("F", "2014-03-01");
    core::SetToday(QDate(2024, 3, 5));
    // A at midnight equals the literal and is kept. B at 14:00 is later than the literal, and D is
    // a day later, so both are dropped. C and F are earlier and kept. E has no birthday and is
    // filtered out by select.
    EXPECT_EQ(select(QStringLiteral("[生日]<=#2024-03-08#")), QStringLiteral("A,C,F"));
    // Holds where the 10th anniversary falls on or before 8 March 2024: the year difference is 10,
    // and either the month matches with the day reached or the month is already past.
    const QString years = QStringLiteral(
        "( (Year(#2024-03-08#)-Year([生日])=10) And ( (Month(#2024-03-08#)=Month([生日]) And Day(#2024-03-08#)>=Day([生日])) "
        "OR (Month(#2024-03-08#)>Month([生日])) ) )");
    // F, 1 March 2014, has a year difference of 10, the same month and day 8 >= 1. C's year
    // difference is only 4.
    EXPECT_EQ(select(years), QStringLiteral("F"));
}

TEST_F(JetDb, CatalogueShowsJetColumnsInOrder)
{
    // A table created with no column list, which the later Alter Table fills.
    exec(QStringLiteral("CREATE TABLE [数据表提醒]"));
    exec(QStringLiteral("Alter Table [数据表提醒] Add [农历] logical Default False, [邮箱地址] Varchar(255) Default \"\""));
    // Field names come back in the order the columns were added.
    EXPECT_EQ(conn.GetFieldNames(QStringLiteral("数据表提醒")), (QStringList{QStringLiteral("农历"), QStringLiteral("邮箱地址")}));
    // The stock file must hold no other user table, or this list would be longer.
    EXPECT_EQ(conn.GetTableNames(), (QStringList{QStringLiteral("数据盘点"), QStringLiteral("数据表提醒")}));
    exec(QStringLiteral("CREATE INDEX [idx] ON [数据表提醒] ([邮箱地址])"));
    // A Counter primary key added after other columns comes last in the field list.
    exec(QStringLiteral("Alter Table [数据表提醒] Add [ID] Counter PRIMARY KEY"));
    EXPECT_EQ(conn.GetFieldNames(QStringLiteral("数据表提醒")).last(), QStringLiteral("ID"));
    // The engine is queried for SQLite's own catalogue, where the index is stored under the table
    // name, a dot and the index name.
    EXPECT_EQ(rows(conn, QStringLiteral("select count(*) from sqlite_master where name='数据表提醒.idx'")), QStringLiteral("1"));
}

TEST_F(JetDb, RefusedStatementsSayWhatAndWhich)
{
    // Each statement is paired with text its error message must contain.
    const std::pair<const char *, const char *> bad[] = {
        {"select * from [无此表]", "找不到输入表或查询“无此表”"},
        {"select * from [数据盘点] where", "语法错误"},
        {"select Foo(1) from [数据盘点]", "未定义的函数“Foo”"},
        {"select * from [数据盘点] where [条形码]=\"abc", "没有结束"},
        {"select #2024-13-45# from [数据盘点]", "日期 #2024-13-45# 无效"},
        {"Alter Table [数据盘点] Add [盘点数量] Integer", "字段“盘点数量”已经存在"},
        {"select CDate(\"x\") from [数据盘点] union select 1", "类型不匹配"},
        {"select [无此列] from [数据盘点]", "至少一个参数没有被指定值（无此列）"},
        {"update [数据盘点] set [盘点数量]=1 where [无此列]=1", "至少一个参数没有被指定值（无此列）"},
    };
    // Gives [数据盘点] one row, so the statements below run against a table that is not empty.
    exec(QStringLiteral("Insert Into [数据盘点]([条形码]) Values(\"A\")"));
    for (const auto &[sql, why] : bad) {
        try {
            // Reaching the next line means the statement was accepted, which counts as a failure.
            conn.Execute(QString::fromUtf8(sql));
            ADD_FAILURE() << sql;
        } catch (const Exception &e) {
            // The message must give the reason and, on the next check, the statement exactly as
            // passed in.
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(why))) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(sql))) << e.Message.toStdString();
            // Neither SQLite's own words nor the translated statement.
            EXPECT_FALSE(e.Message.contains(QStringLiteral("no such"))) << e.Message.toStdString();
            // The statements name the table in brackets, so this name in double quotes could only
            // come from text other than the statement as passed in.
            EXPECT_FALSE(e.Message.contains(QStringLiteral("\"数据盘点\""))) << e.Message.toStdString();
        }
    }
    // A failed multi-step change leaves the table as it was.
    EXPECT_THROW(exec(QStringLiteral("Alter Table [数据盘点] Add [新] DateTime Default now(), [条形码] Integer")), Exception);
    // The stock table's two columns are all that remain: [新] was not kept when the duplicate [条形码]
    // made the change fail.
    EXPECT_EQ(conn.GetFieldNames(QStringLiteral("数据盘点")).size(), 2);
}

TEST_F(JetDb, RepeatedTextIsTranslatedOnce)
{
    // The cast assumes a Jet connection string yields a JetEngine; translations() and statement()
    // are read from it.
    auto &e = static_cast<db::JetEngine &>(conn.engine());
    exec(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"123\",1)"));
    exec(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"4'5\",2)"));
    const QString sql = QStringLiteral("select * from [数据盘点] where [条形码]=\"123\"");
    EXPECT_EQ(rows(conn, sql), QStringLiteral("123|1"));
    // Snapshot of the translation count after the first run, to compare against once the same
    // shape has run again.
    const int translated = e.translations();
    const db::jet::Statement *first = &e.statement(sql);
    EXPECT_EQ(rows(conn, sql), QStringLiteral("123|1"));
    // The same address shows the second run reused the stored statement and did not build a new
    // one.
    EXPECT_EQ(&e.statement(sql), first);
    // Another barcode has the same shape: no second translation either.
    EXPECT_EQ(rows(conn, QStringLiteral("select * from [数据盘点] where [条形码]=\"4'5\"")), QStringLiteral("4'5|2"));
    // Literals holding a single quote or doubled double quotes still share the stored translation,
    // which shows the literal's value is not part of the cached shape.
    EXPECT_EQ(rows(conn, QStringLiteral("select * from [数据盘点] where [条形码]=\"x\"\"y\"")), QString());
    EXPECT_EQ(e.translations(), translated);
    // A literal whose translation depends on its value is not shared.
    exec(QStringLiteral("CREATE TABLE [D]([d] DateTime)"));
    exec(QStringLiteral("Insert Into [D]([d]) Values(#2024-06-01#)"));
    // A text compared with a DateTime column: 1 June 2024 is after 2024/1/1 but not after
    // 2025/1/1, so the counts 1 and 0 show each value was converted on its own.
    EXPECT_EQ(rows(conn, QStringLiteral("select count(*) from [D] where [d] > \"2024/1/1\"")), QStringLiteral("1"));
    EXPECT_EQ(rows(conn, QStringLiteral("select count(*) from [D] where [d] > \"2025/1/1\"")), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(JetDb, CommandTimeOutStopsALongStatement)
{
    // Runs SQLite directly, skipping translation, to insert 3000 rows ('C1', 1) to ('C3000', 3000)
    // quickly.
    conn.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                                               "INSERT INTO [数据盘点] SELECT 'C' || i, i FROM n"));
    // The limit is in seconds, as the expected message "1 秒" shows.
    conn.setCommandTimeout(1);
    QElapsedTimer t;
    t.start();
    try {
        // A three-way cross join of 3000 rows is 2.7e10 combinations; all counts are positive, so
        // no combination matches and the scan cannot end early.
        rows(conn, QStringLiteral("select count(*) from [数据盘点] a, [数据盘点] b, [数据盘点] c where a.[盘点数量] + b.[盘点数量] + c.[盘点数量] < 0"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("命令执行超时（1 秒）"))) << e.Message.toStdString();
        // The statement as the system wrote it, not its translation.
        EXPECT_TRUE(e.Message.contains(QStringLiteral("select count(*) from [数据盘点] a"))) << e.Message.toStdString();
    }
    // Finishing well under 5 seconds shows the statement was interrupted, not run to the end.
    EXPECT_LT(t.elapsed(), 5000);
    // After the timeout the connection still answers, and the 3000 rows are intact.
    EXPECT_EQ(rows(conn, QStringLiteral("select count(*) from [数据盘点]")), QStringLiteral("3000"));
}

TEST_F(JetDb, LockedDatabaseWaitsForTheTimeOutThenSaysSo)
{
    // A second connection on the same file; its open transaction holds the write lock that conn
    // will wait on.
    db::Connection other(db::JetConnectionString(file));
    other.Open();
    other.BeginTrans();
    // The uncommitted insert is what keeps the file locked for writers.
    other.Execute(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"held\",1)"));
    conn.setCommandTimeout(1);
    QElapsedTimer t;
    t.start();
    try {
        // Expected to fail only after waiting the 1-second timeout.
        conn.Execute(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"late\",1)"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("数据库文件正被其他程序使用，等待超时（1 秒）"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Values(\"late\",1)"))) << e.Message.toStdString();
    }
    // At least 900 ms, a margin below the 1-second timeout, shows the write waited instead of
    // failing at once.
    EXPECT_GE(t.elapsed(), 900);
    // Readers are not held up by the writer, and see nothing half-written.
    EXPECT_EQ(rows(conn, QStringLiteral("select count(*) from [数据盘点]")), QStringLiteral("0"));
    // Committing releases the lock, so the retried insert below succeeds.
    other.CommitTrans();
    conn.Execute(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"late\",1)"));
    // Both the committed held row and the retried late row are present.
    EXPECT_EQ(rows(conn, QStringLiteral("select [条形码] from [数据盘点] order by [条形码]")), QStringLiteral("held;late"));
}

} // namespace
