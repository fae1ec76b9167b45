/*
 * Checks how TranslateFormula turns <是否空值> into ISNULL, whose null marker depends on an item's
 * type stored in the host database. The fixture builds a stock Jet database in a temporary
 * directory and adds a [数据表项目] table of table, item and type rows. It then puts the open
 * connection into FormulaInputs. Each translation of the keyword then runs the query that
 * ItemTypeLookup::LookupSql builds. Further tests cover markers given by the caller, the short
 * date format and database failures.
 */
#include "platform/db/ConnectionString.h"
#include "FormulaFixture.h"
#include "formula/FormulaTranslator.h"
#include "formula/ItemTypeLookup.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace formula;
using formula_test::Inputs;
using formula_test::U;

namespace {

// A host database whose [数据表项目] describes one item of each type.
class IsNullLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testing_support::MakeStockDatabase(dir.filePath(QStringLiteral("host.mdb")));
        connection.setConnectionString(db::JetConnectionString(dir.filePath(QStringLiteral("host.mdb"))));
        connection.Open();
        connection.Execute(U("CREATE TABLE [数据表项目] ([对应表] Text(50), [项目名称] Text(50), [数据类型] Text(20))"));
        // 工资 is listed under two tables with different types, so a table-qualified call shows
        // which row is used; o'neil carries a quote for the escaping case.
        const char *rows[][3] = {
            {"员工", "工资", "数字型"}, {"员工", "入职日期", "日期型"}, {"员工", "姓名", "字符型"},
            {"员工", "照片", "图片型"}, {"部门", "工资", "日期型"}, {"员工", "o'neil", "字符型"},
        };
        for (const auto &r : rows)
            connection.Execute(QStringLiteral("INSERT INTO [数据表项目] ([对应表],[项目名称],[数据类型]) VALUES ('%1','%2','%3')")
                                   .arg(U(r[0]), U(r[1]).replace(u'\'', QStringLiteral("''")), U(r[2])));
        // Setting the connection is what lets the translator query [数据表项目]; with a null connection
        // the keyword raises instead.
        in.connection = &connection;
    }

    QTemporaryDir dir;
    db::Connection connection;
    FormulaInputs in = Inputs(false);
};

} // namespace

TEST_F(IsNullLookup, TypeOfTheItemChoosesTheNullMarker)
{
    struct Case { const char *formula, *expected; };
    // -88888888 marks numbers, '1900-01-01' dates and '<NULL>' text. Everything else gets '1900':
    // a picture item, an unknown item, an unknown table, or an argument that is not an item. The
    // written name is lowercased, [O'Neil] as [o'neil], and that form matches the row. Spaces
    // inside brackets stay in the output.
    const Case cases[] = {
        {"<是否空值>([工资])", "( ISNULL([工资],-88888888) = -88888888 )"},
        {"<是否空值>([入职日期])", "( ISNULL([入职日期],'1900-01-01') = '1900-01-01' )"},
        {"<是否空值>([姓名])", "( ISNULL([姓名],'<NULL>') = '<NULL>' )"},
        {"<是否空值>([照片])", "( ISNULL([照片],'1900') = '1900' )"},
        {"<是否空值>([没有])", "( ISNULL([没有],'1900') = '1900' )"},
        // With the table named, that table's row counts.
        {"<是否空值>([部门].[工资])", "( ISNULL([部门].[工资],'1900-01-01') = '1900-01-01' )"},
        {"<是否空值>([员工].[ 工资 ])", "( ISNULL([员工].[ 工资 ],-88888888) = -88888888 )"},
        {"<是否空值>([其他].[工资])", "( ISNULL([其他].[工资],'1900') = '1900' )"},
        // A quote inside the name stays inside the lookup's literal.
        {"<是否空值>([O'Neil])", "( ISNULL([o'neil],'<NULL>') = '<NULL>' )"},
        // Every call, nested ones too.
        {"<是否空值>([工资]) <或者> <是否空值>([姓名])",
         "( ISNULL([工资],-88888888) = -88888888 )  OR  ( ISNULL([姓名],'<NULL>') = '<NULL>' )"},
        {"<是否空值>(<条件取值>([x]>0,[工资],[姓名]))",
         "( ISNULL(( CASE WHEN [x]>0 THEN [工资] ELSE [姓名] END ),'1900') = '1900' )"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TranslateFormula(U(c.formula), {}, {}, in), U(c.expected)) << c.formula;
}

TEST_F(IsNullLookup, CallersNullMarkers)
{
    // A non-empty second argument replaces the numeric marker and a non-empty third replaces the
    // date marker; the date one is quoted unless it already is.
    EXPECT_EQ(TranslateFormula(U("<是否空值>([工资])"), U("0"), {}, in), U("( ISNULL([工资],0) = 0 )"));
    EXPECT_EQ(TranslateFormula(U("<是否空值>([入职日期])"), {}, U("2000-01-01"), in),
              U("( ISNULL([入职日期],'2000-01-01') = '2000-01-01' )"));
    EXPECT_EQ(TranslateFormula(U("<是否空值>([入职日期])"), {}, U("'2000-01-01'"), in),
              U("( ISNULL([入职日期],'2000-01-01') = '2000-01-01' )"));
    // Without a caller's date marker, the separator comes from shortDateFormat while the order
    // stays year-month-day with two-digit parts. For example, yyyy/M/d gives 1900/01/01 and
    // dd.MM.yyyy gives 1900.01.01. yyyyMMdd has no separator and falls back to dashes.
    in.shortDateFormat = U("yyyy/M/d");
    EXPECT_EQ(TranslateFormula(U("<是否空值>([入职日期])"), {}, {}, in),
              U("( ISNULL([入职日期],'1900/01/01') = '1900/01/01' )"));
    in.shortDateFormat = U("dd.MM.yyyy");
    EXPECT_EQ(TranslateFormula(U("<是否空值>([入职日期])"), {}, {}, in),
              U("( ISNULL([入职日期],'1900.01.01') = '1900.01.01' )"));
    in.shortDateFormat = U("yyyyMMdd");
    EXPECT_EQ(TranslateFormula(U("<是否空值>([入职日期])"), {}, {}, in),
              U("( ISNULL([入职日期],'1900-01-01') = '1900-01-01' )"));
}

TEST_F(IsNullLookup, DatabaseErrorPropagates)
{
    // A missing [数据表项目] table raises rather than falling back to a default marker.
    connection.Execute(U("DROP TABLE [数据表项目]"));
    EXPECT_THROW(TranslateFormula(U("<是否空值>([工资])"), {}, {}, in), Exception);
    // Formulas without the keyword never touch the database.
    EXPECT_EQ(TranslateFormula(U("[工资]"), {}, {}, in), U("[工资]"));
    in.connection = nullptr;
    EXPECT_THROW(TranslateFormula(U("<是否空值>([工资])"), {}, {}, in), Exception);
}

TEST(ItemTypeLookupSql, LookupStatements)
{
    // LookupSql strips brackets and surrounding spaces and doubles single quotes. It adds the
    // [对应表] condition only when the argument holds a table part. A malformed argument like x].[
    // yields empty names rather than an error.
    EXPECT_EQ(ItemTypeLookup::LookupSql(U("[员工].[ 工资 ]")),
              U("select * from [数据表项目] where [对应表]='员工' And [项目名称]='工资'"));
    EXPECT_EQ(ItemTypeLookup::LookupSql(U("[ 姓名 ]")), U("select * from [数据表项目] where [项目名称]='姓名'"));
    EXPECT_EQ(ItemTypeLookup::LookupSql(U("[o'neil]")), U("select * from [数据表项目] where [项目名称]='o''neil'"));
    EXPECT_EQ(ItemTypeLookup::LookupSql(U("")), U("select * from [数据表项目] where [项目名称]=''"));
    EXPECT_EQ(ItemTypeLookup::LookupSql(U("x].[")), U("select * from [数据表项目] where [对应表]='' And [项目名称]=''"));
}
