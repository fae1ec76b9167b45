/*
 * Runs the formula subcommand, which prints the translation of one expression. The tests check how
 * --class, --context, --today and the null options change it, and expect exit 1 for runtime
 * failures and 2 for wrong command lines.
 */
#include "tests/common/TestSupport.h"
#include <gtest/gtest.h>

namespace {

using Result = testing_support::CommandResult;
const auto Tessaron = testing_support::RunTessaron;

QString U(const char *s) { return QString::fromUtf8(s); }

} // namespace

TEST(FormulaCommand, TranslatesWithClassAndContext)
{
    Result r = Tessaron({U("formula"), U("<日期相差天数>([开始日期],[结束日期])")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, U("DATEDIFF(\"D\",[开始日期],[结束日期])\n"));

    r = Tessaron({U("--class"), U("sqlserver"), U("--context"), U("admin-name=O'Neil"), U("--context"), U("dept=销售部"),
                  U("--context"), U("dept=人事部"), U("--context"), U("catalogue=目录一"), U("--context"),
                  U("unit-name= 总店 "), U("formula"), U("<系统管理员>,<部门名称>,<目录>,<公司名称>")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, U("'O''Neil','销售部','目录一','总店'\n"));

    const char *keys[][2] = {{"admin-no", "<系统管理员编号>"}, {"admin-jobno", "<系统管理员工号>"},
                             {"admin-attr", "<系统管理员属性>"}, {"admin-region", "<系统管理员区域>"},
                             {"admin-dept", "<系统管理员所属部门>"}};
    for (const auto &k : keys) {
        r = Tessaron({U("--context"), U(k[0]) + U("=v1"), U("formula"), U(k[1])});
        // Without --class each value is quoted with double quotes.
        EXPECT_EQ(r.out, U("\"v1\"\n")) << k[0];
    }
}

TEST(FormulaCommand, TodayGivesTheLunarDate)
{
    const Result r = Tessaron({U("--today"), U("2024-03-05"), U("formula"), U("[农历]=<当前农历日期>")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // 2024-03-05 gives the lunar date 2024-01-25.
    EXPECT_EQ(r.out, U("[农历]=#2024-01-25#\n"));
}

TEST(FormulaCommand, NullMarkersAndErrors)
{
    Result r = Tessaron({U("formula"), U("--number-null"), U("0"), U("<获取工龄>([入职日期],x)")});
    EXPECT_EQ(r.code, 0);
    // An expression it does not rewrite comes back unchanged.
    EXPECT_EQ(r.out, U("<获取工龄>([入职日期],x)\n"));

    // "<是否空值>" on SQL Server needs the database.
    r = Tessaron({U("--class"), U("sqlserver"), U("formula"), U("<是否空值>([a])")});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.err.isEmpty());

    EXPECT_EQ(Tessaron({U("formula")}).code, 2);
    EXPECT_EQ(Tessaron({U("formula"), U("a"), U("b")}).code, 2);
    // An unknown context key is a command line error.
    EXPECT_EQ(Tessaron({U("--context"), U("nobody=1"), U("formula"), U("a")}).code, 2);
}
