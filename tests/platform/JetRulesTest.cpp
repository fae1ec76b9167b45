// Jet's meaning of the Access SQL the system writes, rule by rule, on a real
// database file. Each case gives the result Jet gives and, in a comment,
// where Jet documents it.
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Query.h"
#include "tests/common/TestSupport.h"
#include "tests/common/QueryRows.h"
#include <QDate>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One parameter of JetRules: the statements run on a fresh database, then the query's rows are
// compared with expected.
struct Case
{
    const char *rule;
    QStringList statements; // run in order before the query
    const char *query;
    // With "!", only the start of the message is compared, so a case can leave out a detail such
    // as the name that follows.
    const char *expected;   // rows "a|b;c|d", Null as ~; or the start of an error message after "!"
};

const auto rowsOf = testing_support::QueryRows;

// Each test gets its own database file in a fresh temporary folder, opened through the Jet
// connection string. The test pins today's date for the clock so that Date() and Now() give fixed
// answers, and TearDown passes an empty date back so the pin does not reach later tests.
class JetRulesDb : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // file is built from dir, so dir must stay declared before it; members are constructed in
    // declaration order.
    QString file = dir.filePath(QStringLiteral("database.mdb"));
    db::Connection conn;
    void SetUp() override
    {
        MakeStockDatabase(file);
        conn.setConnectionString(db::JetConnectionString(file));
        conn.Open();
        // 2024-03-05 is serial 45356, which the date cases write as a number.
        core::SetToday(QDate(2024, 3, 5));
        // One row to evaluate expressions on, and a table of every kind.
        conn.Execute(QStringLiteral("CREATE TABLE [One]([ID] Integer)"));
        conn.Execute(QStringLiteral("Insert Into [One]([ID]) Values(1)"));
        // [R] has one column of each kind: counter, Text(10), date, Yes/No, Money, Decimal(10,2)
        // and Integer.
        conn.Execute(QStringLiteral("CREATE TABLE [R]([ID] Counter PRIMARY KEY, [T] Text(10), [D] DateTime, [B] YesNo, "
                                    "[M] Money, [N] Decimal(10,2), [I] Integer)"));
    }
    void TearDown() override { core::SetToday({}); }

    // The rows of the query, or "!" and the message it raised.
    QString run(const Case &c)
    {
        // The setup statements and the query share one try, so an error from a statement also
        // becomes the "!" result. This is how a case such as "Text(300) refused" checks a
        // statement and uses "select 1" only as its query.
        try {
            for (const QString &s : c.statements)
                conn.Execute(s);
            return rowsOf(conn, QString::fromUtf8(c.query));
        } catch (const Exception &e) {
            return QLatin1Char('!') + e.Message;
        }
    }
};

class JetRules : public JetRulesDb, public ::testing::WithParamInterface<Case>
{
};

TEST_P(JetRules, GiveJetsResult)
{
    const Case &c = GetParam();
    const QString got = run(c);
    const QString expected = QString::fromUtf8(c.expected);
    // Error cases compare only the leading part of the message. All other cases compare the whole
    // row text.
    if (expected.startsWith(QLatin1Char('!')))
        EXPECT_TRUE(got.startsWith(expected)) << c.rule << ": " << got.toStdString();
    else
        EXPECT_EQ(got, expected) << c.rule;
}

// Cases are named by their index in their array, "case0", "case1" and so on, because gtest names
// allow only letters, digits and underscores, which the rule texts do not keep to. Inserting a
// case renumbers the ones after it.
std::string name(const ::testing::TestParamInfo<Case> &info)
{
    return "case" + std::to_string(info.index);
}

// Wraps an expression to run on [One]'s single row: E("1/0") becomes "select 1/0 from [One]". It
// joins string literals, so x must be a literal.
#define E(x) "select " x " from [One]"

// Dates. Jet stores a date as a Double (days since 1899-12-30): a number
// written into a Date/Time field is that date (Access SQL reference, "Date/
// Time data type"); Int and Fix of a date keep the date type, CDbl gives the
// serial number (VBA reference: Int, Fix Functions; CDbl).
const Case dates[] = {
    {"number inserted into a date", {"Insert Into [R]([D]) Values(45356)"}, "select [D] from [R]", "2024-03-05 00:00:00"},
    {"number set into a date", {"Insert Into [R]([I]) Values(1)", "Update [R] set [D] = 45356.5"}, "select [D] from [R]",
     "2024-03-05 12:00:00"},
    {"number filter finds it", {"Insert Into [R]([D]) Values(45356)"}, "select count(*) from [R] where [D] = #2024-03-05#", "1"},
    {"Int of a date is today", {"Insert Into [R]([D]) Values(#2024-03-05 14:07:09#)", "Insert Into [R]([D]) Values(#2024-03-04 23:59:59#)"},
     "select count(*) from [R] where Int([D]) = Date()", "1"},
    {"Fix of a date", {"Insert Into [R]([D]) Values(#2024-03-05 14:07:09#)"}, "select Fix([D]) from [R]", "2024-03-05 00:00:00"},
    {"CDate of a date", {"Insert Into [R]([D]) Values(#2024-03-05 14:07:09#)"}, "select CDate([D]) from [R]", "2024-03-05 14:07:09"},
    {"CDbl of a date", {}, E("CDbl(#2024-03-05 12:00#)"), "45356.5"},
    {"Int of a number stays a number", {}, E("Int(-2.5)"), "-3"},
    {"INSERT ... SELECT into typed columns", {"Insert Into [R]([D], [B], [M]) Select 45356, 1, 0.123456 From [One]"},
     "select [D], [B], [M] from [R]", "2024-03-05 00:00:00|-1|0.1235"},
    {"Now() is one reading per statement", {}, E("Now() = Now() And Time() = Time()"), "-1"},
    {"Date() in a view", {"CREATE VIEW [今天] AS SELECT Date() AS d FROM [One]"}, "select [d] from [今天]", "2024-03-05 00:00:00"},
};
// Worked numbers: 45356.5 is 2024-03-05 plus half a day, so 12:00:00, and CDbl turns it back into
// 45356.5. In "Int of a date is today" only the 14:07:09 row falls on the pinned date, so the
// count is 1. Money 0.123456 is kept as 0.1235.
INSTANTIATE_TEST_SUITE_P(Dates, JetRules, ::testing::ValuesIn(dates), name);

// Yes/No. True is -1 and a Yes/No field is never Null: "a Yes/No field
// can't hold Null; new records get No" (Access help: Yes/No data type);
// comparisons give -1 / 0 (VBA reference: Comparison operators).
const Case yesNo[] = {
    {"a comparison as a value", {}, E("(1=1)+0"), "-1"},
    {"True", {}, E("True"), "-1"},
    {"And of comparisons", {}, E("(1=1 And 2=2) * 1"), "-1"},
    {"stored True is -1", {"Insert Into [R]([B]) Values(True)"}, "select [B] from [R]", "-1"},
    {"new row without a value holds False", {"Insert Into [R]([I]) Values(1)"}, "select [B] from [R]", "0"},
    {"Null written holds False", {"Insert Into [R]([B]) Values(Null)"}, "select [B] from [R]", "0"},
    {"-Sum counts the true rows",
     {"Insert Into [R]([B]) Values(True)", "Insert Into [R]([B]) Values(True)", "Insert Into [R]([B]) Values(False)"},
     "select -Sum([B]) from [R]", "2"},
    {"= -1 finds True", {"Insert Into [R]([B]) Values(True)", "Insert Into [R]([B]) Values(False)"},
     "select count(*) from [R] where [B] = -1", "1"},
    {"a Yes/No column added to rows holds False",
     {"Insert Into [One]([ID]) Values(2)", "Alter Table [One] Add [Y] YesNo"}, "select count(*) from [One] where [Y] = False",
     "2"},
    {"IsNull gives -1", {}, E("IsNull(Null) + 0"), "-1"},
};
// Three Yes/No rows, two of them True, sum to -2, so -Sum gives 2. Adding a Yes/No column to
// [One], which then holds two rows, leaves both False, so the count is 2.
INSTANTIATE_TEST_SUITE_P(YesNo, JetRules, ::testing::ValuesIn(yesNo), name);

// Currency: "a fixed-point number with 4 digits to the right of the decimal
// point" (Access SQL reference, SQL data types: CURRENCY); CCur rounds to
// that (VBA reference: Type conversion functions). Decimal(p,s) keeps s
// places (Access SQL reference: DECIMAL).
const Case currency[] = {
    {"written exact to 4 places", {"Insert Into [R]([M]) Values(1.23456)"}, "select [M] from [R]", "1.2346"},
    {"sum of 0.1 and 0.2 is 0.3", {"Insert Into [R]([M]) Values(0.1)", "Insert Into [R]([M]) Values(0.2)"},
     "select Sum([M]) = 0.3 from [R]", "-1"},
    {"0.1 + 0.2 of Money values equals 0.3", {"Insert Into [R]([M], [I]) Values(0.1, 1)", "Update [R] set [M] = [M] + 0.2"},
     "select count(*) from [R] where [M] = 0.3", "1"},
    {"two Money values added", {"Insert Into [R]([M]) Values(0.1)", "Update [R] set [N] = 0"},
     "select count(*) from [R] where [M] + [M] + [M] = 0.3", "1"},
    {"CCur", {}, E("CCur(1.23456)"), "1.2346"},
    {"Decimal(10,2) rounds to 2 places", {"Insert Into [R]([N]) Values(3.14159)"}, "select [N] from [R]", "3.14"},
};
INSTANTIATE_TEST_SUITE_P(Currency, JetRules, ::testing::ValuesIn(currency), name);

// Text comparison ignores case (Jet's sort orders are case-insensitive:
// Access SQL reference, "Comparison operators"; Jet database engine
// programmer's guide, "Sort order"), beyond ASCII as well.
const Case texts[] = {
    {"two literals", {}, E("\"abc\" = \"ABC\""), "-1"},
    {"Left of a text", {}, E("Left(\"Abc\", 1) = \"a\""), "-1"},
    {"UCase against lower case", {}, E("UCase(\"x\") = \"x\""), "-1"},
    {"concatenation", {}, E("(\"a\" & \"b\") = \"AB\""), "-1"},
    {"accented letters", {}, E("\"é\" = \"É\""), "-1"},
    {"full-width letters", {}, E("\"Ａ\" = \"a\""), "-1"},
    {"after a common prefix", {}, E("\"客户É\" = \"客户é\""), "-1"},
    {"parting inside a character", {}, E("\"客户é\" > \"客户È\""), "-1"},
    {"a prefix first", {}, E("\"客户\" < \"客户a\""), "-1"},
    {"IN", {}, E("\"A\" IN (\"a\", \"b\")"), "-1"},
    {"BETWEEN", {}, E("\"b\" BETWEEN \"A\" AND \"C\""), "-1"},
    {"a column against another letter case", {"Insert Into [R]([T]) Values(\"Écu\")"},
     "select count(*) from [R] where [T] = \"éCU\"", "1"},
    {"ORDER BY", {"Insert Into [R]([T]) Values(\"b\")", "Insert Into [R]([T]) Values(\"A\")", "Insert Into [R]([T]) Values(\"C\")"},
     "select [T] from [R] order by Left([T], 1)", "A;b;C"},
    {"GROUP BY", {"Insert Into [R]([T]) Values(\"x\")", "Insert Into [R]([T]) Values(\"X\")"},
     "select count(*) from (select Left([T], 1) as k from [R] group by Left([T], 1))", "1"},
    {"DISTINCT", {"Insert Into [R]([T]) Values(\"x\")", "Insert Into [R]([T]) Values(\"X\")"},
     "select count(*) from (select distinct Left([T], 1) as k from [R])", "1"},
};
// The ORDER BY case gives A;b;C where plain code order would give A;C;b, because "b" (98) sorts
// after "C" (67) there. In the GROUP BY and DISTINCT cases, x and X make one group.
INSTANTIATE_TEST_SUITE_P(TextComparison, JetRules, ::testing::ValuesIn(texts), name);

// LIKE with ANSI-92 wildcards, as ADO passes them (Access SQL reference,
// "Like operator"; "Access wildcard character reference").
const Case like[] = {
    {"[abc]", {}, E("\"b\" LIKE \"[abc]\""), "-1"},
    {"[!abc]", {}, E("\"d\" LIKE \"[!abc]\""), "-1"},
    {"[!abc] refuses", {}, E("\"a\" LIKE \"[!abc]\""), "0"},
    {"[a-z]", {}, E("\"m\" LIKE \"[a-z]\""), "-1"},
    {"[a-z] refuses a digit", {}, E("\"5\" LIKE \"[a-z]\""), "0"},
    {"[_] is an underscore", {}, E("\"a_b\" LIKE \"a[_]b\""), "-1"},
    {"[_] is not any character", {}, E("\"axb\" LIKE \"a[_]b\""), "0"},
    {"[%] is a percent sign", {}, E("\"50%\" LIKE \"50[%]\""), "-1"},
    {"case", {}, E("\"ÉCOLE\" LIKE \"éc%\""), "-1"},
    {"NOT LIKE", {}, E("\"abc\" NOT LIKE \"a_\""), "-1"},
};
// "[!abc]" takes any single character but a, b or c. "[_]" and "[%]" match only the underscore and
// the percent sign. "a_" is exactly two characters, so "abc" NOT LIKE it is true.
INSTANTIATE_TEST_SUITE_P(Like, JetRules, ::testing::ValuesIn(like), name);

// TOP n returns the rows tied with the last one; TOP n PERCENT (Access SQL
// reference, "ALL, DISTINCT, DISTINCTROW, TOP predicates").
const QStringList fourRows = {"Insert Into [R]([I]) Values(1)", "Insert Into [R]([I]) Values(2)", "Insert Into [R]([I]) Values(2)",
                              "Insert Into [R]([I]) Values(3)"};
// fourRows holds 1, 2, 2 and 3. TOP 2 by [I] takes 1 and 2, then the tied second 2, which makes
// three rows. 25 percent of four rows is one row. 50 percent is two rows plus the tie, so 1;2;2.
// Without ORDER BY there are no ties, so 50 percent stays two rows.
const Case top[] = {
    {"ties", fourRows, "select top 2 [I] from [R] order by [I]", "1;2;2"},
    {"descending", fourRows, "select top 1 [I] from [R] order by [I] desc", "3"},
    {"percent", fourRows, "select top 25 percent [I] from [R] order by [I]", "1"},
    {"percent with ties", fourRows, "select top 50 percent [I] from [R] order by [I]", "1;2;2"},
    {"percent without order", fourRows, "select count(*) from (select top 50 percent [I] from [R])", "2"},
    {"in a subquery", fourRows, "select count(*) from [R] where [I] in (select top 1 [I] from [R] order by [I] desc)", "1"},
};
INSTANTIATE_TEST_SUITE_P(Top, JetRules, ::testing::ValuesIn(top), name);

// DDL. Text(n) holds n characters, at most 255 (Access SQL reference, SQL
// data types: TEXT); a default reaches new rows only (Access help, "Set
// default values for fields": existing records are not changed).
const Case ddl[] = {
    {"Text(3) refuses four characters", {"CREATE TABLE [S]([t] Text(3))", "Insert Into [S]([t]) Values(\"abcd\")"},
     "select count(*) from [S]", "!字段太小"},
    {"Text(3) takes three", {"CREATE TABLE [S]([t] Text(3))", "Insert Into [S]([t]) Values(\"中文字\")"}, "select [t] from [S]",
     "中文字"},
    {"Text(300) refused", {"CREATE TABLE [S]([t] Text(300))"}, "select 1", "!字段“t”的大小 300 无效"},
    {"default reaches new rows only", {"Alter Table [One] Add [X] Integer Default 5", "Insert Into [One]([ID]) Values(2)"},
     "select [ID], [X] from [One] order by [ID]", "1|~;2|5"},
    {"Yes/No default True: old rows False", {"Alter Table [One] Add [Y] YesNo Default True", "Insert Into [One]([ID]) Values(2)"},
     "select [ID], [Y] from [One] order by [ID]", "1|0;2|-1"},
    {"Default Now() is not the time of the change", {"Alter Table [One] Add [W] DateTime Default Now()", "Insert Into [One]([ID]) Values(2)"},
     "select [ID], IsNull([W]) from [One] order by [ID]", "1|-1;2|0"},
    {"text default with a counter added", {"Alter Table [One] Add [K] Counter PRIMARY KEY, [V] Varchar(5) Default \"v\"",
                                           "Insert Into [One]([ID]) Values(2)"},
     "select [K], [ID], [V] from [One] order by [K]", "1|1|~;2|2|v"},
};
// Text(3) counts characters, so three Chinese characters fit and four ASCII letters do not. A
// default added by ALTER TABLE leaves the existing row Null (~), except in a Yes/No column, where
// the old row holds 0. An added counter numbers the existing row 1 and the new row 2.
INSTANTIATE_TEST_SUITE_P(Ddl, JetRules, ::testing::ValuesIn(ddl), name);

// Errors Jet raises (VBA reference, trappable errors: 11 "Division by zero",
// 6 "Overflow"); Val reads &H and &O numbers (VBA reference: Val Function).
const Case errors[] = {
    {"1/0", {}, E("1/0"), "!除数为零"},
    {"5 \\ 0", {}, E("5 \\ 0"), "!除数为零"},
    {"5 Mod 0", {}, E("5 Mod 0"), "!除数为零"},
    {"CInt overflow", {}, E("CInt(32768)"), "!溢出"},
    {"CInt in range", {}, E("CInt(-32768)"), "-32768"},
    {"CLng overflow", {}, E("CLng(2147483648)"), "!溢出"},
    {"CLng in range", {}, E("CLng(2147483647)"), "2147483647"},
    {"Val of &HFFFF", {}, E("Val(\"&HFFFF\")"), "-1"},
    {"Val of &H10000", {}, E("Val(\"&H10000\")"), "65536"},
    {"Val of &O17", {}, E("Val(\"&O17\")"), "15"},
    {"an unknown name", {}, "select [无此列] from [One]", "!至少一个参数没有被指定值（无此列）"},
    {"an unknown name in a condition", {}, "select * from [One] where [无此列] = 1", "!至少一个参数没有被指定值"},
    {"an unknown table", {}, "select * from [无此表]", "!找不到输入表或查询“无此表”"},
    {"an unknown field in INSERT", {"Insert Into [One]([无此列]) Values(1)"}, "select 1", "!INSERT INTO 语句包含以下未知字段名称：“无此列”"},
    {"an unterminated bracket", {}, "select [ID from [One]", "!SQL 语句中的名称、文本或日期没有结束"},
    {"an unterminated quote", {}, "select \"abc from [One]", "!SQL 语句中的名称、文本或日期没有结束"},
    {"a duplicate key", {"CREATE TABLE [K]([k] Integer PRIMARY KEY)", "Insert Into [K]([k]) Values(1)", "Insert Into [K]([k]) Values(1)"},
     "select 1", "!由于将在索引、主关键字或关系中创建重复的值"},
};
// Division, integer division and Mod by zero raise the same error. CInt takes -32768 to 32767 and
// CLng tops out at 2147483647, so one past either top overflows. Val reads "&HFFFF" as -1 but
// "&H10000" as 65536, and "&O17" is 1*8+7 = 15.
INSTANTIATE_TEST_SUITE_P(Errors, JetRules, ::testing::ValuesIn(errors), name);

// Joins in UPDATE and DELETE, SELECT INTO, DISTINCTROW (Access SQL reference:
// UPDATE statement, DELETE statement, SELECT...INTO statement, DISTINCTROW).
const QStringList ab = {"CREATE TABLE [A]([k] Integer, [v] Text(10))", "CREATE TABLE [B]([k] Integer, [w] Text(10))",
                        "Insert Into [A]([k],[v]) Values(1,\"a1\")", "Insert Into [A]([k],[v]) Values(2,\"a2\")",
                        "Insert Into [A]([k],[v]) Values(2,\"a2\")", "Insert Into [B]([k],[w]) Values(2,\"b2\")"};
// l is taken by value, so the shared lists such as ab and parentChild stay unchanged; nested calls
// build longer setups.
QStringList with(QStringList l, const char *s)
{
    l << QString::fromUtf8(s);
    return l;
}
// ab fills [A] with k=1 once and k=2 twice, and [B] with k=2 once, so a join on k updates or
// deletes both k=2 rows. The WHERE of "b2" against "B2" matches because text comparison ignores
// case, while "zz" matches nothing and leaves all 3 rows. SELECT INTO stores [k] > 1 as -1.
const Case joins[] = {
    {"UPDATE with INNER JOIN", with(ab, "UPDATE [A] INNER JOIN [B] ON [A].[k] = [B].[k] SET [A].[v] = [B].[w]"),
     "select [k], [v] from [A] order by [k], [v]", "1|a1;2|b2;2|b2"},
    {"UPDATE with aliases and a condition",
     with(ab, "UPDATE [A] AS x INNER JOIN [B] AS y ON x.[k] = y.[k] SET x.[v] = y.[w] & \"!\" WHERE y.[w] = \"B2\""),
     "select [v] from [A] order by [k], [v]", "a1;b2!;b2!"},
    {"DELETE with INNER JOIN", with(ab, "DELETE [A].* FROM [A] INNER JOIN [B] ON [A].[k] = [B].[k]"), "select [k] from [A]", "1"},
    {"DELETE with aliases and WHERE", with(ab, "DELETE x.* FROM [A] x INNER JOIN [B] y ON x.[k] = y.[k] WHERE y.[w] = \"zz\""),
     "select count(*) from [A]", "3"},
    {"SELECT INTO", with(ab, "SELECT [k], [v] & \"#\" AS [vv], [k] > 1 AS [big] INTO [N] FROM [A] WHERE [k] = 2"),
     "select [k], [vv], [big] from [N] where [vv] = \"A2#\"", "2|a2#|-1;2|a2#|-1"},
    {"SELECT INTO an existing table", with(ab, "SELECT * INTO [A] FROM [B]"), "select 1", "!表或索引“A”已经存在"},
    {"DISTINCTROW over one table keeps every row", ab, "select distinctrow [k] from [A] order by [k]", "1;2;2"},
    {"DISTINCTROW over a join", ab, "select distinctrow [A].[k] from [A] inner join [B] on [A].[k] = [B].[k]", "2"},
};
INSTANTIATE_TEST_SUITE_P(Joins, JetRules, ::testing::ValuesIn(joins), name);

// Constraints and relations (Access SQL reference: CONSTRAINT clause, ALTER
// TABLE statement): a relation refuses a row without its related row.
const QStringList parentChild = {"CREATE TABLE [P]([ID] Counter PRIMARY KEY, [n] Text(10))", "Insert Into [P]([n]) Values(\"p\")",
                                 "CREATE TABLE [C]([ID] Counter PRIMARY KEY, [pid] Long REFERENCES [P] ([ID]))"};
// [P]'s only row gets ID 1, so pid 1 finds its parent and 7 or 9 do not. The UNIQUE constraint on
// [A] is refused because [A] already holds k=2 twice. After DROP CONSTRAINT the second k=2 goes
// into [B], so it counts 2.
const Case constraints[] = {
    {"REFERENCES refuses a missing parent", with(parentChild, "Insert Into [C]([pid]) Values(7)"), "select 1", "!不能添加、修改或删除记录"},
    {"REFERENCES takes a present parent", with(parentChild, "Insert Into [C]([pid]) Values(1)"), "select count(*) from [C]", "1"},
    {"REFERENCES keeps a parent with children",
     with(with(parentChild, "Insert Into [C]([pid]) Values(1)"), "Delete From [P]"), "select 1", "!不能添加、修改或删除记录"},
    {"ADD CONSTRAINT UNIQUE", with(ab, "Alter Table [B] Add Constraint [uk] Unique ([k])"),
     "select count(*) from [B]", "1"},
    {"ADD CONSTRAINT UNIQUE refuses a twin", with(with(ab, "Alter Table [B] Add Constraint [uk] Unique ([k])"),
                                                 "Insert Into [B]([k]) Values(2)"),
     "select 1", "!由于将在索引、主关键字或关系中创建重复的值"},
    {"ADD CONSTRAINT UNIQUE on twins refused", with(ab, "Alter Table [A] Add Constraint [uk] Unique ([k])"), "select 1",
     "!由于将在索引、主关键字或关系中创建重复的值"},
    {"ADD PRIMARY KEY", with(ab, "Alter Table [B] Add Constraint [pk] Primary Key ([k])"), "select [k], [w] from [B]", "2|b2"},
    {"DROP CONSTRAINT", with(with(with(ab, "Alter Table [B] Add Constraint [uk] Unique ([k])"), "Alter Table [B] Drop Constraint [uk]"),
                             "Insert Into [B]([k]) Values(2)"),
     "select count(*) from [B]", "2"},
    {"ADD FOREIGN KEY", with(with(parentChild, "CREATE TABLE [D]([pid] Long)"), "Alter Table [D] Add Constraint [fk] Foreign Key ([pid]) References [P] ([ID])"),
     "select count(*) from [D]", "0"},
    {"ADD FOREIGN KEY enforced", with(with(with(parentChild, "CREATE TABLE [D]([pid] Long)"),
                                           "Alter Table [D] Add Constraint [fk] Foreign Key ([pid]) References [P] ([ID])"),
                                      "Insert Into [D]([pid]) Values(9)"),
     "select 1", "!不能添加、修改或删除记录"},
};
INSTANTIATE_TEST_SUITE_P(Constraints, JetRules, ::testing::ValuesIn(constraints), name);

// Functions (VBA reference / Access SQL aggregate functions).
const QStringList numbers = {"Insert Into [R]([I]) Values(2)", "Insert Into [R]([I]) Values(4)", "Insert Into [R]([I]) Values(4)",
                             "Insert Into [R]([I]) Values(4)", "Insert Into [R]([I]) Values(5)", "Insert Into [R]([I]) Values(5)",
                             "Insert Into [R]([I]) Values(7)", "Insert Into [R]([I]) Values(9)"};
// numbers holds 2,4,4,4,5,5,7,9: the mean is 5, the squared deviations sum to 32, and 32/8 = 4
// gives VarP 4 and StDevP 2. For 1 and 3, Var is 2/(2-1) = 2 and StDev is √2 ≈ 1.4142. InStrRev
// finds the last "." at 4, from position 3 finds 2, and finds no "z" as 0, which makes "420". -1 &
// 0 concatenate as "-10". "@@@@" pads "ab" on the left with blanks, while "&&&&" does not pad.
const Case functions[] = {
    {"Switch", {}, E("Switch(1 > 2, \"a\", 2 > 1, \"b\")"), "b"},
    {"Switch without a true condition", {}, E("Switch(1 > 2, \"a\")"), "~"},
    {"Choose", {}, E("Choose(2, \"a\", \"b\", \"c\")"), "b"},
    {"Choose outside", {}, E("Choose(4, \"a\", \"b\")"), "~"},
    {"IsNumeric", {}, E("IsNumeric(\"12.5\") & IsNumeric(\"x\")"), "-10"},
    {"IsDate", {}, E("IsDate(\"2024-03-05\") & IsDate(\"x\")"), "-10"},
    {"CVDate", {}, E("CVDate(\"2024-3-5\")"), "2024-03-05 00:00:00"},
    {"First and Last", numbers, "select First([I]), Last([I]) from [R]", "2|9"},
    {"VarP and StDevP", numbers, "select VarP([I]), StDevP([I]) from [R]", "4|2"},
    {"Var and StDev", {"Insert Into [R]([I]) Values(1)", "Insert Into [R]([I]) Values(3)"}, "select Var([I]), Round(StDev([I]), 4) from [R]",
     "2|1.4142"},
    {"InStrRev", {}, E("InStrRev(\"a.b.c\", \".\") & InStrRev(\"a.b.c\", \".\", 3) & InStrRev(\"abc\", \"z\")"), "420"},
    {"StrReverse", {}, E("StrReverse(\"abc\")"), "cba"},
    {"WeekdayName", {}, E("WeekdayName(1) & WeekdayName(1, False, 2)"), "星期日星期一"},
    {"MonthName", {}, E("MonthName(3)"), "三月"},
    {"Format General Number", {}, E("Format(1234.5, \"General Number\")"), "1234.5"},
    {"Format Fixed", {}, E("Format(1234.567, \"Fixed\")"), "1234.57"},
    {"Format Standard", {}, E("Format(1234.567, \"Standard\")"), "1,234.57"},
    {"Format Percent", {}, E("Format(0.125, \"Percent\")"), "12.50%"},
    {"Format Scientific", {}, E("Format(1234.5, \"Scientific\")"), "1.23E+03"},
    {"Format Currency", {}, E("Format(1234.5, \"Currency\")"), "￥1,234.50"},
    {"Format Yes/No", {}, E("Format(True, \"Yes/No\") & Format(0, \"On/Off\") & Format(-1, \"True/False\")"), "YesOffTrue"},
    {"Format dates", {}, E("Format(#2024-03-05 14:07:09#, \"Short Date\") & \"|\" & Format(#2024-03-05 14:07:09#, \"Short Time\")"),
     "2024-03-05|14:07"},
    {"Format Long Time", {}, E("Format(#2024-03-05 14:07:09#, \"Long Time\")"), "14:07:09"},
    {"Format >", {}, E("Format(\"abc\", \">\")"), "ABC"},
    {"Format <", {}, E("Format(\"ABC\", \"<\")"), "abc"},
    {"Format @", {}, E("Format(\"ab\", \"@@@@\")"), "  ab"},
    {"Format &", {}, E("Format(\"ab\", \"&&&&\")"), "ab"},
    {"Format @ with literal text", {}, E("Format(\"123456\", \"@@@-@@@\")"), "123-456"},
};
INSTANTIATE_TEST_SUITE_P(Functions, JetRules, ::testing::ValuesIn(functions), name);

// Values bound through a query's fields are stored as the same values
// written in a statement.
TEST_F(JetRulesDb, BoundValuesTakeTheColumnsStorageForm)
{
    db::Query q(&conn);
    q.setSQL(QStringLiteral("select * from [R]"));
    q.Open();
    q.Append();
    // Values are set through the query's fields and posted, not written as SQL. The row read back
    // must show the column's own form: 12:00:00 for the date and -1 for True.
    q.FieldByName(QStringLiteral("D")).setValue(45356.5);
    q.FieldByName(QStringLiteral("B")).setValue(true);
    q.FieldByName(QStringLiteral("M")).setValue(0.12345);
    q.Post();
    EXPECT_EQ(rowsOf(conn, QStringLiteral("select [D], [B], [M] from [R]")), QStringLiteral("2024-03-05 12:00:00|-1|0.1234"));
    // The field still answers true as a boolean while the row holds -1.
    EXPECT_EQ(q.FieldByName(QStringLiteral("B")).AsBoolean(), true);
}

// Values other tools wrote: 1 for True, texts in a column without the
// engine's collation.
TEST_F(JetRulesDb, ValuesOfOtherToolsReadWithJetsMeaning)
{
    // executeNative bypasses the Access SQL translation, so it uses double-quoted names and writes
    // a plain 1 into the Yes/No column and texts into a column made without the engine's
    // collation.
    conn.engine().executeNative(QStringLiteral("INSERT INTO \"R\" (\"B\") VALUES (1)"));
    conn.engine().executeNative(QStringLiteral("CREATE TABLE \"O\" (\"t\" TEXT)"));
    conn.engine().executeNative(QStringLiteral("INSERT INTO \"O\" VALUES ('Abc'), ('ÉTÉ')"));
    EXPECT_EQ(rowsOf(conn, QStringLiteral("select count(*) from [R] where [B] = True")), QStringLiteral("1"));
    EXPECT_EQ(rowsOf(conn, QStringLiteral("select count(*) from [R] where [B] = -1")), QStringLiteral("1"));
    // Both stored texts are found through case-blind comparison, accented capitals included.
    EXPECT_EQ(rowsOf(conn, QStringLiteral("select count(*) from [O] where [t] = \"abc\" or [t] = \"été\"")), QStringLiteral("2"));
    // IN also ignores case, and the row comes back in its stored spelling.
    EXPECT_EQ(rowsOf(conn, QStringLiteral("select [t] from [O] where [t] in (\"ABC\")")), QStringLiteral("Abc"));
}

// A query's editable table comes from the parsed statement.
TEST_F(JetRulesDb, OnlyAPlainQueryOfOneTableIsEditable)
{
    // updatableTable gives "R" for a plain select of one table, even with a subquery in WHERE or
    // an ORDER BY. DISTINCT, TOP, GROUP BY, a join or a UNION each give an empty name.
    const std::pair<const char *, bool> cases[] = {
        {"select * from [R] where [I] in (select [ID] from [One])", true},
        {"select [R].* from [R] order by [T]", true},
        {"select distinct [T] from [R]", false},
        {"select top 1 * from [R] order by [I]", false},
        {"select [T], count(*) from [R] group by [T]", false},
        {"select * from [R] inner join [One] on [R].[ID] = [One].[ID]", false},
        {"select [I] from [R] union select [ID] from [One]", false},
    };
    for (const auto &[sql, editable] : cases)
        EXPECT_EQ(conn.engine().updatableTable(QString::fromUtf8(sql)), editable ? QStringLiteral("R") : QString()) << sql;
}

// TRANSFORM ... PIVOT (crosstab queries) is not taken, and says so.
TEST_F(JetRulesDb, CrosstabIsRefusedClearly)
{
    try {
        // The TRANSFORM must raise an Exception, so reaching the next line fails the test.
        rowsOf(conn, QStringLiteral("TRANSFORM Sum([I]) SELECT [T] FROM [R] GROUP BY [T] PIVOT [B]"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("交叉表查询"))) << e.Message.toStdString();
    }
}

} // namespace

namespace {
// The scan's lookup, a new barcode each time (a statement made from a known
// shape), stays editable.
TEST_F(JetRulesDb, ALookupOfAKnownShapeIsEditable)
{
    conn.Execute(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"K1\",1)"));
    conn.Execute(QStringLiteral("Insert Into [数据盘点]([条形码],[盘点数量]) Values(\"K2\",1)"));
    // "k2" finds the K2 row because text comparison ignores case, so K2 is counted up twice, from
    // 1 to 3, and K1 once, from 1 to 2.
    for (const char *code : {"K1", "K2", "k2"}) {
        db::Query q(&conn);
        q.setSQL(QStringLiteral("select * from [数据盘点] where [条形码]=\"%1\"").arg(QLatin1String(code)));
        q.Open();
        ASSERT_FALSE(q.IsEmpty()) << code;
        // Each lookup differs from the others only in its literal, and each one must still open
        // for Edit and Post.
        q.Edit();
        q.FieldByName(QStringLiteral("盘点数量")).setValue(q.FieldByName(QStringLiteral("盘点数量")).AsInteger() + 1);
        q.Post();
    }
    EXPECT_EQ(rowsOf(conn, QStringLiteral("select [条形码], [盘点数量] from [数据盘点] order by [条形码]")), QStringLiteral("K1|2;K2|3"));
}
} // namespace
