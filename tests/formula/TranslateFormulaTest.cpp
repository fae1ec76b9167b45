/*
 * Table-driven checks of TranslateFormula in the Access and SQL Server dialects. Each case pairs a
 * formula with the exact text expected back. Check runs a list under one FormulaInputs built by
 * Inputs, and the Neutral list runs under both dialects. The cases fix the keyword table and the
 * argument-count and integer checks. They also fix the rewriting of literals and letter case,
 * line-break folding, user-context substitution, the lunar-date fallback and the rights-range
 * handler. A call whose arguments fail a check is left as written, while other keywords in the
 * same formula are still translated.
 */
#include "FormulaFixture.h"
#include "formula/FormulaTranslator.h"
#include <gtest/gtest.h>

using namespace formula;
using formula_test::Inputs;
using formula_test::U;

namespace {

// One case: a UTF-8 formula and the exact text TranslateFormula must return for it.
struct Case
{
    const char *formula;
    const char *expected;
};

// Runs each case with empty numeric and date null markers, so only the inputs decide the result.
// SCOPED_TRACE names the formula in any failure, and the loop goes on after one case fails.
void Check(const Case *cases, size_t count, const FormulaInputs &in)
{
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].formula);
        EXPECT_EQ(TranslateFormula(U(cases[i].formula), {}, {}, in), U(cases[i].expected));
    }
}

// Shared by both dialects: an unknown keyword, a keyword table miss and
// text that is not a call pass through.
const Case Neutral[] = {
    {"<未知关键字>([a])", "<未知关键字>([a])"},
    {"", ""},
    {"\n\n  [a]  \r\n\r\n [b] ", "[a]  [b]"},
    {"[a]\n", "[a]"},
    {"<权限范围>([员工信息]) <并且> [x]=1", "(1 = 1)  AND  [x]=1"},
    {"<工资月份跨月数>,<工资月份起始日>,<工资月份结算日>", "1,26,5"},
    {"<假如> <那么>", "<假如> <那么>"},
};

} // namespace

TEST(TranslateFormula, Access)
{
    // Access text turns into double-quoted literals and the formula is lowercased, so [Status] =
    // 'OK' becomes [status] = "ok". For <获取工龄> the second argument picks the unit: 1 years, 2
    // months, 3 whole years from months / 12, 4 years to one decimal. Any other number, or a null
    // date, gives 0. For <包含> and <不包含> a third argument of 1 anchors at the start and 2 at the
    // end, while 7 or 0 give %text%. A leading space before an integer, as ' 2', is accepted; a
    // trailing one, as '1 ', leaves the call as written.
    const Case cases[] = {
        // Examples of the formula language.
        {"<日期相差天数>([开始日期],[结束日期])", "DATEDIFF(\"D\",[开始日期],[结束日期])"},
        {"<日期增加时数>(2,[时间])", "DATEADD(\"H\",2,[时间])"},
        {"<日期增加分数>(2,[时间])", "DATEADD(\"N\",2,[时间])"},
        {"<日期增加秒数>(2,[时间])", "DATEADD(\"S\",2,[时间])"},
        {"[Status] = 'OK' <并且> [Flag] = <是>", "[status] = \"ok\"  AND  [flag] = true"},
        {"<非> [a] = <否> <或者> [b] = <空值>", " NOT  [a] = false  OR  [b] = NULL"},
        {"[IsTrue] = \"#1#\"", "[istrue] = \"#1#\""},
        {"<条件取值>([数量]>0,1,0)", "IIF([数量]>0,1,0)"},
        {"<条件取值>([a],1)", "IIF([a],1)"},
        {"<获取工资月份>(<空值>,0,10)", "\"\""},
        {"<获取工资月份>(<空值>,1,10)",
         "IIF(Day(DATEADD(\"M\",1,NULL))>=10,FORMAT(DATEADD(\"M\",1,NULL),\"yyyy-MM\"),FORMAT(DATEADD(\"M\",-1,DATEADD(\"M\",1,NULL)),\"yyyy-MM\"))"},
        {"<获取工资月份>([发放日期],0,-5)",
         "IIF(Day([发放日期])<ABS(-5),FORMAT([发放日期],\"yyyy-MM\"),FORMAT(DATEADD(\"M\",1,[发放日期]),\"yyyy-MM\"))"},
        {"<获取工资月份>([d],<工资月份跨月数>,<工资月份起始日>)",
         "IIF(Day(DATEADD(\"M\",1,[d]))>=26,FORMAT(DATEADD(\"M\",1,[d]),\"yyyy-MM\"),FORMAT(DATEADD(\"M\",-1,DATEADD(\"M\",1,[d])),\"yyyy-MM\"))"},
        {"<获取工龄>([入职日期],1)", "DATEDIFF(\"YYYY\",[入职日期],DATE())"},
        {"<获取工龄>([入职日期],2)", "DATEDIFF(\"M\",[入职日期],DATE())"},
        {"<获取工龄>([入职日期],3)", "INT(DATEDIFF(\"M\",[入职日期],DATE()) / 12 )"},
        {"<获取工龄>([入职日期],4)", "ROUND(DATEDIFF(\"M\",[入职日期],DATE()) / 12 , 1)"},
        {"<获取工龄>([入职日期],5)", "0"},
        {"<获取工龄>(<空值>,1)", "0"},
        {"<包含>([姓名],'张',1)", "[姓名] LIKE \"张%\""},
        {"<包含>([姓名],'张',7)", "[姓名] LIKE \"%张%\""},
        {"<不包含>([姓名],'张',2)", "[姓名] NOT LIKE \"%张\""},
        {"<不包含>([姓名],'张',0)", "[姓名] NOT LIKE \"%张%\""},
        {"<数值合计>([销售].[金额],)", "<假如> ( True ) <那么> 1 + [销售].[金额]"},
        {"<数值合计>(0,[金额],[数量]>1)", "<假如> [数量]>1 <那么> 0 + [金额]"},
        {"<格式数字>([a],2)", "ROUND([a],2)"},
        {"<拼音简码>([姓名]) + <全拼>([姓名])", "<拼音简码>([姓名]) + <全拼>([姓名])"},
        {"<格式化日期>([日期],'yyyy-mm-dd')", "FORMAT([日期],\"yyyy-mm-dd\")"},
        {"<是否空值>([a])", "ISNULL([a])"},
        // Nested calls and unbalanced parentheses.
        {"<获取工龄>(<日期增加天数>(1,[d]),2)", "DATEDIFF(\"M\",DATEADD(\"D\",1,[d]),DATE())"},
        {"<包含>([a],'x',1) <并且> <包含>([b],'y',2", "[a] LIKE \"x%\"  AND  [b] LIKE \"%y\""},
        // Argument count and integer failures: the call and the later ones
        // stay, other passes still run.
        {"<获取工资月份>([d],1) + <获取工资月份>([e],0,1)", "<获取工资月份>([d],1) + <获取工资月份>([e],0,1)"},
        {"<获取工资月份>([d],x,1) + <日部分>([d])", "<获取工资月份>([d],x,1) + DAY([d])"},
        {"<获取工资月份>([d],1,1.5)", "<获取工资月份>([d],1,1.5)"},
        {"<获取工龄>([入职日期],x) + <获取工龄>([入职日期],1)", "<获取工龄>([入职日期],x) + <获取工龄>([入职日期],1)"},
        {"<获取工龄>([入职日期])", "<获取工龄>([入职日期])"},
        {"<获取工龄>([入职日期], 2)", "DATEDIFF(\"M\",[入职日期],DATE())"},
        {"<获取工资月份>([d],1 ,10)", "<获取工资月份>([d],1 ,10)"},
        {"<包含>([a],'x')", "<包含>([a],\"x\")"},
        {"<包含>([a],'x',y)", "<包含>([a],\"x\",y)"},
        {"<不包含>([a],'x',1,2)", "<不包含>([a],\"x\",1,2)"},
        {"<不包含>([a],'x',z)", "<不包含>([a],\"x\",z)"},
        {"<数值合计>([a]) + <数值合计>([b],)", "<数值合计>([a]) + <数值合计>([b],)"},
        // User context: values trimmed, between delimiters, the delimiter
        // inside doubled.
        {"<系统管理员>,<系统管理员姓名>,<系统管理员名称>", "\"O'Neil\",\"O'Neil\",\"O'Neil\""},
        {"<单位名称>,<专营店名称>,<公司名称>", "\"say \"\"hi\"\"\",\"say \"\"hi\"\"\",\"say \"\"hi\"\"\""},
        {"<部门名称>,<部室名称>,<目录名称>,<目录>", "\"销售部\",\"销售部\",\"目录一\",\"目录一\""},
        {"<当前农历日期>", "#2024-01-25#"},
        {"<当前时间>", "\"13:04:05\""},
    };
    // Inputs(true) gives the Access dialect with double-quote text and # date delimiters, which
    // the user-context and lunar cases expect.
    const FormulaInputs in = Inputs(true);
    Check(cases, std::size(cases), in);
    // Neutral runs with the same inputs, so each of its entries must come out identical in both
    // dialects.
    Check(Neutral, std::size(Neutral), in);
}

TEST(TranslateFormula, SqlServer)
{
    // Here text takes single quotes, true and false become 1 and 0, and <条件取值> becomes CASE WHEN,
    // needing exactly three arguments where Access also took two. <格式化日期> maps yyyy-mm-dd to style
    // 120, yyyy/mm/dd to 111, yyyy.mm.dd to 102 and yyyymmdd to 112, and puts any other pattern,
    // uppercased, in the style's place. <数值合计> takes two or three arguments and becomes a SUM
    // subquery over the table before the dot. An empty condition becomes ( 1=1 ), and the ISNULL
    // fallback is the first of three arguments, or NULL. <格式数字> adds 0.000000001 before rounding.
    const Case cases[] = {
        {"<日期相差天数>([开始日期],[结束日期])", "DATEDIFF([day],[开始日期],[结束日期])"},
        {"<日期增加时数>(2,[时间])", "DATEADD([HOUR],2,[时间])"},
        {"<日期增加分数>(2,[时间])", "DATEADD([MINUTE],2,[时间])"},
        {"<日期增加秒数>(2,[时间])", "DATEADD([SECOND],2,[时间])"},
        {"[Status] = 'OK' <并且> [Flag] = <是>", "[status] = 'ok'  AND  [flag] = 1"},
        {"<非> [a] = <否> <或者> [b] = <空值>", " NOT  [a] = 0  OR  [b] = NULL"},
        // Literal forms reach into item names and texts.
        {"[IsTrue] = \"#1#\" <并且> [FALSEflag]=TRUE", "[is1] = ''1''  AND  [0flag]=1"},
        {"<条件取值>([数量]>0,1,0)", "( CASE WHEN [数量]>0 THEN 1 ELSE 0 END )"},
        {"<条件取值>([a],1) + <条件取值>([b]>0,1,0)", "<条件取值>([a],1) + <条件取值>([b]>0,1,0)"},
        {"<条件取值>(<条件取值>([a]>0,1,2)>1, 3 ,4)",
         "( CASE WHEN ( CASE WHEN [a]>0 THEN 1 ELSE 2 END )>1 THEN  3  ELSE 4 END )"},
        {"  <条件取值>([a]>0,\r\n  1,\n 0)  \n", "( CASE WHEN [a]>0 THEN  1 ELSE  0 END )"},
        {"<条件取值>([a]>0,1,0", "( CASE WHEN [a]>0 THEN 1 ELSE 0 END )"},
        {"<字符串转日期>([a]) + <字符串转日期>([b])", "CAST([a] AS datetime) + CAST([b] AS datetime)"},
        {"<日期转字符串>( [a] )", "CAST([a] AS nvarchar)"},
        {"<格式化日期>([日期],'yyyy-mm-dd')", "CONVERT(varchar(10),[日期],120)"},
        {"<格式化日期>([日期],'yyyy/mm/dd') + <格式化日期>([其他],'yyyy-mm-dd')",
         "CONVERT(varchar(10),[日期],111) + <格式化日期>([其他],'yyyy-mm-dd')"},
        {"<格式化日期>([日期],'yyyy.mm.dd')", "CONVERT(varchar(10),[日期],102)"},
        {"<格式化日期>([day],'yyyymmdd')", "CONVERT(varchar(10),[DAY],112)"},
        {"<格式化日期>([日期],'dd/mm')", "CONVERT(varchar(10),[日期],'DD/MM')"},
        {"<数值合计>([销售].[金额],)", "( ISNULL( ( Select SUM([销售].[金额]) from [销售] where ( 1=1 ) ) , NULL ) )"},
        {"<数值合计>( 0 ,[销售].[金额], [销售].[数量]>1 )",
         "( ISNULL( ( Select SUM([销售].[金额]) from [销售] where [销售].[数量]>1 ) ,  0  ) )"},
        {"<数值合计>([a].[b]) + <数值合计>([c].[d],)", "<数值合计>([a].[b]) + <数值合计>([c].[d],)"},
        {"<数值合计>([a].[b],1,2,3)", "<数值合计>([a].[b],1,2,3)"},
        {"<获取工资月份>(<空值>,0,10)", "''"},
        {"<获取工资月份>(<空值>,1,10)",
         "(CASE WHEN Day(DATEADD([month],1,NULL))>=10 THEN Left(CONVERT(varchar(10),DATEADD([month],1,NULL),120),7) "
         "ELSE Left(CONVERT(varchar(10),DATEADD([month],-1,DATEADD([month],1,NULL)),120),7) END)"},
        {"<获取工资月份>([d],0,-5)",
         "(CASE WHEN Day([d])<ABS(-5) THEN Left(CONVERT(varchar(10),[d],120),7) "
         "ELSE Left(CONVERT(varchar(10),DATEADD([month],1,[d]),120),7) END)"},
        {"<获取工资月份>([d],x,1)", "<获取工资月份>([d],x,1)"},
        {"<获取工资月份>([d],1,2,3)", "<获取工资月份>([d],1,2,3)"},
        {"<获取工龄>([入职日期],1)", "DATEDIFF([year],[入职日期],GETDATE())"},
        {"<获取工龄>([入职日期],2)", "DATEDIFF([month],[入职日期],GETDATE())"},
        {"<获取工龄>([入职日期],3)", "FLOOR(DATEDIFF([month],[入职日期],GETDATE()) / 12 )"},
        {"<获取工龄>([入职日期],4)", "ROUND(Cast(DATEDIFF([month],[入职日期],GETDATE()) as Float) / 12 , 1)"},
        {"<获取工龄>([入职日期],5)", "0"},
        {"<获取工龄>([入职日期],-1)", "0"},
        {"<获取工龄>([入职日期],x)", "<获取工龄>([入职日期],x)"},
        {"<获取工龄>([入职日期],1,2)", "<获取工龄>([入职日期],1,2)"},
        {"<包含>([姓名],'张',1)", "[姓名] LIKE '张%'"},
        {"<包含>([姓名],'张',7)", "[姓名] LIKE '%张%'"},
        {"<包含>([姓名],\"张\",2)", "[姓名] LIKE '%张'"},
        {"<不包含>([姓名],'张',1)", "[姓名] NOT LIKE '张%'"},
        {"<包含>([a],'x',1.0) + <包含>([b],'y',1)", "<包含>([a],'x',1.0) + <包含>([b],'y',1)"},
        {"<不包含>([a],'x')", "<不包含>([a],'x')"},
        {"<格式数字>([a],2) + <格式数字> 3", "ROUND(0.000000001 + [a],2) + <格式数字> 3"},
        {"<拼音简码>([姓名]) + <全拼>([姓名])", "dbo.QX_TOPY_SHORT([姓名]) + dbo.QX_TOPY_ALL([姓名])"},
        {"<系统管理员>,<系统管理员姓名>,<系统管理员名称>", "'O''Neil','O''Neil','O''Neil'"},
        {"<单位名称>", "'say \"hi\"'"},
        {"<当前农历日期>", "'2024-01-25'"},
        {"<当前时间>", "'13:04:05'"},
    };
    // Inputs(false) uses single quotes for both text and dates, as the name, lunar and time cases
    // expect.
    const FormulaInputs in = Inputs(false);
    Check(cases, std::size(cases), in);
    Check(Neutral, std::size(Neutral), in);
}

TEST(TranslateFormula, KeywordTableRows)
{
    struct Row { const char *formula, *access, *sqlServer; };
    // Each row pins one keyword in both dialects with one-letter placeholder arguments, which
    // lowercasing leaves unchanged. Context keywords share values: <系统管理员>, <系统管理员姓名> and
    // <系统管理员名称> all give the trimmed admin name. Three keywords give the unit name. <部门名称> and
    // <部室名称> give only the first of the two departments, 销售部. <拼音简码> and <全拼> stay as written in
    // Access.
    const Row rows[] = {
        {"<日部分>(d)", "DAY(d)", "DAY(d)"},
        {"<月部分>(d)", "MONTH(d)", "MONTH(d)"},
        {"<年部分>(d)", "YEAR(d)", "YEAR(d)"},
        {"<时部分>(d)", "HOUR(d)", "HOUR(d)"},
        {"<分部分>(d)", "MINUTE(d)", "MINUTE(d)"},
        {"<秒部分>(d)", "SECOND(d)", "SECOND(d)"},
        {"<当前日期>", "DATE()", "CONVERT(datetime,CONVERT(char(20),GETDATE(),110))"},
        {"<当前农历日期>", "#2024-01-25#", "'2024-01-25'"},
        {"<当前时间>", "\"13:04:05\"", "'13:04:05'"},
        {"<日期相差天数>(a,b)", "DATEDIFF(\"D\",a,b)", "DATEDIFF([day],a,b)"},
        {"<日期相差月数>(a,b)", "DATEDIFF(\"M\",a,b)", "DATEDIFF([month],a,b)"},
        {"<日期相差年数>(a,b)", "DATEDIFF(\"YYYY\",a,b)", "DATEDIFF([year],a,b)"},
        {"<日期相差时数>(a,b)", "DATEDIFF(\"H\",a,b)", "DATEDIFF([HOUR],a,b)"},
        {"<日期相差分数>(a,b)", "DATEDIFF(\"N\",a,b)", "DATEDIFF([MINUTE],a,b)"},
        {"<日期相差秒数>(a,b)", "DATEDIFF(\"S\",a,b)", "DATEDIFF([SECOND],a,b)"},
        {"<日期增加天数>(1,b)", "DATEADD(\"D\",1,b)", "DATEADD([day],1,b)"},
        {"<日期增加月数>(1,b)", "DATEADD(\"M\",1,b)", "DATEADD([month],1,b)"},
        {"<日期增加年数>(1,b)", "DATEADD(\"YYYY\",1,b)", "DATEADD([year],1,b)"},
        {"<日期增加时数>(1,b)", "DATEADD(\"H\",1,b)", "DATEADD([HOUR],1,b)"},
        {"<日期增加分数>(1,b)", "DATEADD(\"N\",1,b)", "DATEADD([MINUTE],1,b)"},
        {"<日期增加秒数>(1,b)", "DATEADD(\"S\",1,b)", "DATEADD([SECOND],1,b)"},
        {"<一年中的第几天>(d)", "DATEPART(\"y\",d)", "DATEPART(dayofyear,d)"},
        {"<一年中的第几周>(d)", "DATEPART(\"ww\",d)", "DATEPART(week,d)"},
        {"<获取星期>(d)", "DATEPART(\"w\",d)", "DATEPART(weekday,d)"},
        {"<获取季度>(d)", "DATEPART(\"q\",d)", "DATEPART(Quarter,d)"},
        // Opening keywords without their parenthesis are not replaced.
        {"<获取季度> (d)", "<获取季度> (d)", "<获取季度> (d)"},
        {"<系统管理员>", "\"O'Neil\"", "'O''Neil'"},
        {"<系统管理员姓名>", "\"O'Neil\"", "'O''Neil'"},
        {"<系统管理员名称>", "\"O'Neil\"", "'O''Neil'"},
        {"<系统管理员编号>", "\"A01\"", "'A01'"},
        {"<系统管理员工号>", "\"J7\"", "'J7'"},
        {"<系统管理员属性>", "\"超级\"", "'超级'"},
        {"<系统管理员区域>", "\"华东\"", "'华东'"},
        {"<系统管理员所属部门>", "\"财务部\"", "'财务部'"},
        {"<单位名称>", "\"say \"\"hi\"\"\"", "'say \"hi\"'"},
        {"<专营店名称>", "\"say \"\"hi\"\"\"", "'say \"hi\"'"},
        {"<公司名称>", "\"say \"\"hi\"\"\"", "'say \"hi\"'"},
        {"<部门名称>", "\"销售部\"", "'销售部'"},
        {"<部室名称>", "\"销售部\"", "'销售部'"},
        {"<目录名称>", "\"目录一\"", "'目录一'"},
        {"<目录>", "\"目录一\"", "'目录一'"},
        {"<拼音简码>(n)", "<拼音简码>(n)", "dbo.QX_TOPY_SHORT(n)"},
        {"<全拼>(n)", "<全拼>(n)", "dbo.QX_TOPY_ALL(n)"},
        {"<字符长度>(s)", "LEN(s)", "LEN(s)"},
        {"<转换为大写>(s)", "UCASE(s)", "UPPER(s)"},
        {"<转换为小写>(s)", "LCASE(s)", "LOWER(s)"},
        {"<数字转字符串>(s)", "STR(s)", "STR(s)"},
        {"<去除左边空格>(s)", "LTRIM(s)", "LTRIM(s)"},
        {"<去除右边空格>(s)", "RTRIM(s)", "RTRIM(s)"},
        {"<取字符串子串>(s,1,2)", "MID(s,1,2)", "SUBSTRING(s,1,2)"},
        {"<取字符串左串>(s,1)", "LEFT(s,1)", "LEFT(s,1)"},
        {"<取字符串右串>(s,1)", "RIGHT(s,1)", "RIGHT(s,1)"},
        {"<字符串替换>(s,a,b)", "REPLACE(s,a,b)", "REPLACE(s,a,b)"},
        {"<子串位置>(s,a)", "INSTR(s,a)", "CHARINDEX(s,a)"},
        {"<空格>(2)", "SPACE(2)", "SPACE(2)"},
        {"<格式数字>(x,2)", "ROUND(x,2)", "ROUND(0.000000001 + x,2)"},
        {"<取整数部分>(x)", "INT(x)", "FLOOR(x)"},
        {"<正弦值>(x)", "SIN(x)", "SIN(x)"},
        {"<余弦值>(x)", "COS(x)", "COS(x)"},
        {"<正切值>(x)", "TAN(x)", "TAN(x)"},
        {"<反正切值>(x)", "ATN(x)", "ATAN(x)"},
        {"<平方根>(x)", "SQR(x)", "SQRT(x)"},
        {"<绝对值>(x)", "ABS(x)", "ABS(x)"},
        {"<正负号>(x)", "SGN(x)", "SIGN(x)"},
    };
    // The two inputs differ only in their dialect settings, so a row that passes in one and fails
    // in the other points at that dialect's mapping.
    const FormulaInputs access = Inputs(true), sqlServer = Inputs(false);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.formula);
        EXPECT_EQ(TranslateFormula(U(r.formula), {}, {}, access), U(r.access));
        EXPECT_EQ(TranslateFormula(U(r.formula), {}, {}, sqlServer), U(r.sqlServer));
    }
}

TEST(TranslateFormula, EmptyListsLeaveTheirKeywords)
{
    for (bool access : {true, false}) {
        FormulaInputs in = Inputs(access);
        in.user.departments.clear();
        in.user.catalogues.clear();
        in.user.adminNo.clear();
        // sq is the dialect's text delimiter, so the empty adminNo reads as '' or "" and one
        // expectation serves both dialects, while the four list keywords with no first entry stay
        // as written.
        const QString sq = in.dialect.textDelimiter;
        EXPECT_EQ(TranslateFormula(U("<部门名称>=<部室名称> <目录名称> <目录> <系统管理员编号>"), {}, {}, in),
                  U("<部门名称>=<部室名称> <目录名称> <目录> ") + sq + sq);
    }
}

TEST(TranslateFormula, ContextValuesKeepTheirLettersAndMarks)
{
    // Inserted after the letter-case and literal steps.
    FormulaInputs in = Inputs(false);
    in.user.adminName = U("TRUE #\"");
    // The value is only wrapped in single quotes: TRUE is neither lowercased nor turned into 1,
    // and # and " are not turned into quotes as they would be in formula text.
    EXPECT_EQ(TranslateFormula(U("[a]=<系统管理员>"), {}, {}, in), U("[a]='TRUE #\"'"));
}

TEST(TranslateFormula, LunarDateOfTodayFallsBackToYesterday)
{
    FormulaInputs in = Inputs(true);
    QList<QDate> asked;
    // The callback logs every date it is asked for and raises for today, so the result shows
    // translation catching that and asking for the day before.
    in.lunarDateText = [&](const QDate &d) -> QString {
        asked << d;
        if (d == in.today)
            throw Exception(U("不是日期"));
        return U("2024-01-24");
    };
    EXPECT_EQ(TranslateFormula(U("<当前农历日期>"), {}, {}, in), U("#2024-01-24#"));
    // Two calls in order: today, 2024-03-05, then 2024-03-04.
    EXPECT_EQ(asked, (QList<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 4)}));

    in.lunarDateText = [](const QDate &) { return QString(); };
    // An empty lunar text is not treated as a failure; it goes between the # delimiters as is.
    EXPECT_EQ(TranslateFormula(U("<当前农历日期>"), {}, {}, in), U("##"));

    // Computed for every formula: when both days raise, so does the translation.
    in.lunarDateText = [](const QDate &) -> QString { throw Exception(U("不是日期")); };
    EXPECT_THROW(TranslateFormula(U("[a]"), {}, {}, in), Exception);
}

TEST(TranslateFormula, RightsRangeThroughTheHandler)
{
    FormulaInputs in = Inputs(false);
    QStringList arguments;
    // The handler gets a null context from TranslateFormula and returns a clause for 员工信息 only.
    in.rightsRange = [&](const QString &argument, TDataQueryCode *context) {
        EXPECT_EQ(context, nullptr);
        arguments << argument;
        return argument == U("员工信息") ? U("[部门]='A'") : QString();
    };
    // The non-empty clause is wrapped in parentheses; the empty result for [Other] becomes (1 =
    // 1).
    EXPECT_EQ(TranslateFormula(U("<权限范围>([员工信息]) <并且> <权限范围>([Other])"), {}, {}, in),
              U("([部门]='A')  AND  (1 = 1)"));
    // Arguments arrive without brackets and lowercased, Other as other, in the order the calls
    // appear.
    EXPECT_EQ(arguments, (QStringList{U("员工信息"), U("other")}));

    in.rightsRange = [](const QString &, TDataQueryCode *) -> QString { throw Exception(U("无权限")); };
    // An exception thrown by the handler propagates out of TranslateFormula.
    EXPECT_THROW(TranslateFormula(U("<权限范围>([a])"), {}, {}, in), Exception);
}
