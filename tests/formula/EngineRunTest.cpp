// Translated Access formulas run on the embedded engine.
#include "platform/db/ConnectionString.h"
#include "FormulaFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "runtime/Tessaron.h"
#include "tests/common/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using formula_test::U;

namespace {

// Each test gets a fresh stock database with three 员工 rows and a TTessaron pointed at its
// connection.
class FormulaOnEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = dir.filePath(QStringLiteral("host.mdb"));
        testing_support::MakeStockDatabase(file);
        connection.setConnectionString(db::JetConnectionString(file));
        connection.Open();
        connection.Execute(U("CREATE TABLE [员工] ([编号] Integer, [姓名] Text(20), [入职日期] DateTime, "
                             "[发放日期] DateTime, [数量] Integer)"));
        connection.Execute(U("INSERT INTO [员工] VALUES (1, \"张三\", #2020-01-15#, #2024-03-25#, 5)"));
        connection.Execute(U("INSERT INTO [员工] VALUES (2, \"李四\", #2023-06-30#, #2024-03-26#, 0)"));
        connection.Execute(U("INSERT INTO [员工] VALUES (3, \"王张\", #2024-02-29#, #2024-01-31#, 2)"));
        // t keeps a pointer to connection, which lives as long as the fixture.
        t.Sys_AdoConnection = &connection;
    }

    // The formula's value for each row, in row order.
    QStringList Values(const char *formula)
    {
        // The Access translation becomes one select column named 值; ordering by 编号 keeps the
        // values in row order 1, 2, 3.
        const QString expression = t.TranslateFormula(U(formula));
        db::Query q(&connection);
        q.setSQL(U("SELECT ") + expression + U(" AS [值] FROM [员工] ORDER BY [编号]"));
        q.Open();
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << q.FieldByName(U("值")).AsString();
        return values;
    }

    // The names of the rows a condition selects.
    QStringList Matching(const char *condition)
    {
        db::Query q(&connection);
        q.setSQL(U("SELECT [姓名] FROM [员工] WHERE ") + t.TranslateFormula(U(condition)) + U(" ORDER BY [编号]"));
        q.Open();
        QStringList names;
        for (q.First(); !q.Eof(); q.Next())
            names << q.FieldByName(U("姓名")).AsString();
        return names;
    }

    // Members are destroyed in reverse order: t first, then the connection it points at, then the
    // folder holding the file.
    QTemporaryDir dir;
    db::Connection connection;
    TTessaron t;
};

} // namespace

TEST_F(FormulaOnEngine, ConditionAndDateDifference)
{
    // 数量 is 5, 0 and 2.
    EXPECT_EQ(Values("<条件取值>([数量]>0,'有','无')"), (QStringList{U("有"), U("无"), U("有")}));
    // Day counts: 2020-01-15 to 2024-01-15 is 1461 days, plus 70 to 2024-03-25, giving 1531; an
    // earlier end date gives -29.
    EXPECT_EQ(Values("<日期相差天数>([入职日期],[发放日期])"), (QStringList{U("1531"), U("270"), U("-29")}));
    // Months count calendar months only: 2020-01 to 2024-03 is 50, and 2024-02 to 2024-01 is -1.
    EXPECT_EQ(Values("<日期相差月数>([入职日期],[发放日期])"), (QStringList{U("50"), U("9"), U("-1")}));
    EXPECT_EQ(Values("<条件取值>(<是否空值>([姓名]),0,<字符长度>([姓名]))"), (QStringList{U("2"), U("2"), U("2")}));
}

// With start 26, 2024-03-25 falls in 2024-02 and 2024-01-31 stays in 2024-01; with start -10,
// 2024-03-25 goes to April, and the shift of 1 then gives 2024-05.
TEST_F(FormulaOnEngine, PayMonth)
{
    // Start day 26: the 25th belongs to the month before.
    EXPECT_EQ(Values("<获取工资月份>([发放日期],0,26)"), (QStringList{U("2024-02"), U("2024-03"), U("2024-01")}));
    // Negative start day: from day 10 on, the month after; shifted by a month first.
    EXPECT_EQ(Values("<获取工资月份>([发放日期],1,-10)"), (QStringList{U("2024-05"), U("2024-05"), U("2024-03")}));
    // With the loaded pay-month parameters.
    t.Def_PayMonthOverMonthNum = 0;
    // The two keywords in the next formula take these values, so it gives the same months as the
    // literal 0 and 26.
    t.Def_PayMonthBeginDay = 26;
    EXPECT_EQ(Values("<获取工资月份>([发放日期],<工资月份跨月数>,<工资月份起始日>)"),
              (QStringList{U("2024-02"), U("2024-03"), U("2024-01")}));
}

// The third argument picks where the text must match: 1 at the start, 0 anywhere, 2 at the end.
TEST_F(FormulaOnEngine, TextMatch)
{
    EXPECT_EQ(Matching("<包含>([姓名],'张',1)"), QStringList{U("张三")});
    EXPECT_EQ(Matching("<包含>([姓名],'张',0)"), (QStringList{U("张三"), U("王张")}));
    EXPECT_EQ(Matching("<包含>([姓名],'张',2)"), QStringList{U("王张")});
    // 李四 has no 张, and 张三 has 数量 5.
    EXPECT_EQ(Matching("<不包含>([姓名],'张',0) <或者> [数量] = 5"), (QStringList{U("张三"), U("李四")}));
    // <非> negates the count test, dropping 张三 (5) and keeping 王张 (2).
    EXPECT_EQ(Matching("<包含>([姓名],'张',0) <并且> <非> [数量] > 3"), QStringList{U("王张")});
}
