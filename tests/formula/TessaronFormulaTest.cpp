/*
 * Exercises TTessaron, which keeps the user context, pay-month parameters, database class and
 * connection in public Sys_ and Def_ fields. It reads them on each TranslateFormula or
 * ApplyRightsRange call. Sys_DatabaseClass picks the dialect: empty gives Access output, and
 * sqlserver in any letter case gives SQL Server output. Today's date and the short date format are
 * core settings shared across tests, so tests that change them set them back afterwards.
 */
#include "platform/db/ConnectionString.h"
#include "FormulaFixture.h"
#include "platform/db/Connection.h"
#include "platform/core/Clock.h"
#include "tests/common/TestSupport.h"
#include <QTemporaryDir>
#include "platform/core/DateFormat.h"
#include "runtime/DataQueryCode.h"
#include "runtime/Tessaron.h"
#include <gtest/gtest.h>

using formula_test::U;

TEST(TessaronFormula, UserContextIsEmptyAfterConstruction)
{
    TTessaron t;
    for (const QString *v : {&t.Sys_AdminName, &t.Sys_AdminNo, &t.Sys_AdminJobNo, &t.Sys_AdminAttribute,
                             &t.Sys_AdminRegion, &t.Sys_AdminDepartment, &t.Sys_UnitName, &t.Sys_UnitShortCode})
        EXPECT_TRUE(v->isEmpty());
    EXPECT_TRUE(t.Sys_DepartmentList.isEmpty());
    EXPECT_TRUE(t.Sys_CatalogueList.isEmpty());
    EXPECT_FALSE(t.Sys_MultiUnit);
    EXPECT_FALSE(t.OnRightsRange);
    // A fresh component has no default context and no handler; the rights-range test relies on
    // that for its (1 = 1).
    EXPECT_EQ(t.Sys_DefaultQueryCode, nullptr);
    EXPECT_FALSE(TDataQueryCode().Sys_IsReminderScan);
    // Empty values give empty literals; empty lists leave their keywords.
    EXPECT_EQ(t.TranslateFormula(U("<系统管理员>=<部门名称>")), U("\"\"=<部门名称>"));
}

TEST(TessaronFormula, TranslatesForTheComponentsClassAndContext)
{
    TTessaron t;
    t.Sys_AdminName = U("张三");
    t.Sys_DepartmentList = {U("销售部")};
    // The pay-month keywords read these Def_ fields, so <工资月份起始日> becomes 26 here.
    t.Def_PayMonthOverMonthNum = 0;
    t.Def_PayMonthBeginDay = 26;
    const QString formula = U("<条件取值>([Dept]=<部门名称> <并且> [Name]=<系统管理员>, <工资月份起始日>, 0)");
    // Access output uses IIF with double-quoted values; the item names [Dept] and [Name] are
    // lowercased, the inserted values are not.
    EXPECT_EQ(t.TranslateFormula(formula), U("IIF([dept]=\"销售部\"  AND  [name]=\"张三\", 26, 0)"));
    t.Sys_DatabaseClass = U("SQLServer");
    EXPECT_EQ(t.TranslateFormula(formula),
              U("( CASE WHEN [dept]='销售部'  AND  [name]='张三' THEN  26 ELSE  0 END )"));
    // Before the parameters are loaded they read as not loaded.
    EXPECT_EQ(TTessaron().TranslateFormula(U("<工资月份跨月数>/<工资月份起始日>/<工资月份结算日>")), U("-100/-1/-1"));
}

TEST(TessaronFormula, ItemLookupOnTheComponentsConnection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("host.mdb"));
    testing_support::MakeStockDatabase(file);
    db::Connection connection(db::JetConnectionString(file));
    connection.Open();
    connection.Execute(U("CREATE TABLE [数据表项目] ([对应表] Text(50), [项目名称] Text(50), [数据类型] Text(20))"));
    connection.Execute(U("INSERT INTO [数据表项目] VALUES ('员工','入职日期','日期型')"));

    TTessaron t;
    t.Sys_AdoConnection = &connection;
    t.Sys_DatabaseClass = U("sqlserver");
    core::SetShortDateFormat(U("yyyy/M/d"));
    const QString translated = t.TranslateFormula(U("<是否空值>([入职日期])"));
    // The format is set back before the assertion, so a failed check cannot leave yyyy/M/d in
    // place for later tests; under it the date marker reads 1900/01/01.
    core::SetShortDateFormat({});
    EXPECT_EQ(translated, U("( ISNULL([入职日期],'1900/01/01') = '1900/01/01' )"));
    EXPECT_TRUE(connection.Connected()); // the host's connection stays open
}

TEST(TessaronFormula, RightsRangeUsesTheGivenOrTheDefaultContext)
{
    TTessaron t;
    // With no handler set, the rights-range call becomes (1 = 1).
    EXPECT_EQ(t.ApplyRightsRange(U("<权限范围>([员工信息])")), U("(1 = 1)"));

    TDataQueryCode byDefault, scan;
    scan.Sys_IsReminderScan = true;
    t.Sys_DefaultQueryCode = &byDefault;
    QList<TDataQueryCode *> seen;
    // The handler gets the argument without brackets and lowercased, [Y] as y, plus the passed
    // context or else Sys_DefaultQueryCode. An empty result becomes (1 = 1), and any other result
    // is put in parentheses.
    t.OnRightsRange = [&](const QString &argument, TDataQueryCode *context) {
        seen << context;
        return context && context->Sys_IsReminderScan ? QString() : U("[部门]=") + argument;
    };
    EXPECT_EQ(t.ApplyRightsRange(U("a <权限范围>([员工信息]) b <权限范围>([员工信息])")),
              U("a ([部门]=员工信息) b ([部门]=员工信息)"));
    EXPECT_EQ(t.ApplyRightsRange(U("<权限范围>([x])"), &scan), U("(1 = 1)"));
    EXPECT_EQ(t.TranslateFormula(U("<权限范围>([Y])")), U("([部门]=y)"));
    // Three entries, not four: the two identical calls in the first string reached the handler
    // only once.
    EXPECT_EQ(seen, (QList<TDataQueryCode *>{&byDefault, &scan, &byDefault}));
}

TEST(TessaronFormula, HandlerThatBringsTheKeywordBackDoesNotLoop)
{
    TTessaron t;
    int calls = 0;
    t.OnRightsRange = [&](const QString &, TDataQueryCode *) {
        ++calls;
        return U("<权限范围>([again])");
    };
    // The handler's text is inserted once and not scanned again, so the keyword it returns stays
    // and calls is 1.
    EXPECT_EQ(t.ApplyRightsRange(U("<权限范围>([a])")), U("(<权限范围>([again]))"));
    EXPECT_EQ(calls, 1);
}

TEST(TessaronFormula, LunarDateOfToday)
{
    TTessaron t;
    core::SetToday(QDate(2024, 3, 5));
    // Access puts today's lunar date between # marks; SQL Server, below, puts it between single
    // quotes.
    EXPECT_EQ(t.TranslateFormula(U("[农历] = <当前农历日期>")), U("[农历] = #2024-01-25#"));
    t.Sys_DatabaseClass = U("sqlserver");
    EXPECT_EQ(t.TranslateFormula(U("<当前农历日期>")), U("'2024-01-25'"));
    // Outside the calendar: an empty date literal.
    core::SetToday(QDate(2200, 1, 1));
    EXPECT_EQ(t.TranslateFormula(U("<当前农历日期>")), U("''"));
    // A format without "-" gives no lunar date.
    core::SetToday(QDate(2024, 3, 5));
    core::SetShortDateFormat(U("yyyy/M/d"));
    EXPECT_EQ(t.TranslateFormula(U("<当前农历日期>")), U("''"));
    // Month names: today's and yesterday's dates both raise, and so does
    // every translation.
    core::SetShortDateFormat(U("yyyy-MMM-dd"));
    EXPECT_THROW(t.TranslateFormula(U("[a]")), Exception);
    core::SetShortDateFormat({});
    core::SetToday({});
}
