/*
 * Holds the fixed texts the translator works with: the formula keywords, the SQL they become and
 * the call templates that FillTemplate fills. TranslateFormula lowers ASCII letters before it
 * matches anything, and the keywords here, written without such letters, are left unchanged by
 * that step.
 */
#pragma once
#include <QString>

// The formula language's own texts: keywords, the SQL fragments they become
// and the templates of rebuilt calls. A name in braces in a template ({c},
// {d} ...) stands for an argument's text; see FillTemplate.
namespace formula::texts {

// Null markers.
inline const QString DefaultNumberNull = QStringLiteral("-88888888");
// Used between the text delimiters as the string null marker.
inline const QString StringNullValue = QStringLiteral("<NULL>");
inline const QString OtherNullValue = QStringLiteral("1900");

// Logic keywords, in the order they are replaced.
inline const QString Or = QStringLiteral("<或者>");
inline const QString And = QStringLiteral("<并且>");
inline const QString Null = QStringLiteral("<空值>");
inline const QString Not = QStringLiteral("<非>");
// The SQL forms are padded with blanks so they stay apart from the operands around them.
inline const QString OrSql = QStringLiteral(" OR ");
inline const QString AndSql = QStringLiteral(" AND ");
inline const QString NullSql = QStringLiteral("NULL");
inline const QString NotSql = QStringLiteral(" NOT ");

// Literal forms.
inline const QString Yes = QStringLiteral("<是>");
inline const QString No = QStringLiteral("<否>");
// Access writes these in place of Yes and No; on SQL Server they become 1 and 0, after step 3 has
// lowered any upper-case spelling in the formula.
inline const QString TrueWord = QStringLiteral("true");
inline const QString FalseWord = QStringLiteral("false");

// Pay-month parameters.
inline const QString PayMonthOverMonthNum = QStringLiteral("<工资月份跨月数>");
inline const QString PayMonthBeginDay = QStringLiteral("<工资月份起始日>");
inline const QString PayMonthClearDay = QStringLiteral("<工资月份结算日>");

// Rights range.
inline const QString RightsRange = QStringLiteral("<权限范围>");
inline const QString NoRightsLimit = QStringLiteral("(1 = 1)");

// Call keywords.
inline const QString Condition = QStringLiteral("<条件取值>");
inline const QString IsNullValue = QStringLiteral("<是否空值>");
inline const QString TextToDate = QStringLiteral("<字符串转日期>");
inline const QString DateToText = QStringLiteral("<日期转字符串>");
inline const QString FormatDate = QStringLiteral("<格式化日期>");
inline const QString Sum = QStringLiteral("<数值合计>");
inline const QString PayMonth = QStringLiteral("<获取工资月份>");
inline const QString Service = QStringLiteral("<获取工龄>");
inline const QString Contains = QStringLiteral("<包含>");
inline const QString NotContains = QStringLiteral("<不包含>");

// SQL Server call templates.
inline const QString ConditionSqlServer = QStringLiteral("( CASE WHEN {c} THEN {a} ELSE {b} END )");
// {v} appears twice and FillTemplate fills both, so the test is true when {x} is null or equals
// the marker.
inline const QString IsNullSqlServer = QStringLiteral("( ISNULL({x},{v}) = {v} )");
inline const QString TextToDateSqlServer = QStringLiteral("CAST({x} AS datetime)");
inline const QString DateToTextSqlServer = QStringLiteral("CAST({x} AS nvarchar)");
// The two Sum templates differ only in the ISNULL fallback: NULL here, the {z} argument in
// SumSqlServer3; {T} is written inside brackets.
inline const QString SumSqlServer2 = QStringLiteral("( ISNULL( ( Select SUM({s}) from [{T}] where {w} ) , NULL ) )");
inline const QString SumSqlServer3 = QStringLiteral("( ISNULL( ( Select SUM({s}) from [{T}] where {w} ) , {z} ) )");
inline const QString SumNoConditionSqlServer = QStringLiteral("( 1=1 )");

// "<是否空值>": the item's type chooses the null marker.
inline const QString ItemLookupByTable = QStringLiteral("select * from [数据表项目] where [对应表]={t} And [项目名称]={i}");
inline const QString ItemLookup = QStringLiteral("select * from [数据表项目] where [项目名称]={i}");
inline const QString ItemTypeColumn = QStringLiteral("数据类型");
inline const QString NumberType = QStringLiteral("数字型");
inline const QString DateType = QStringLiteral("日期型");
inline const QString StringType = QStringLiteral("字符型");
inline const QString ItemSeparator = QStringLiteral("].[");
// Raised by ItemTypeLookup::DataType when it has no connection.
inline const QString NoConnectionForItemType = QStringLiteral("没有数据库连接,无法读取项目的数据类型");

// "<格式化日期>" on SQL Server.
inline const QString FormatDateOpen = QStringLiteral("<格式化日期>(");
inline const QString FormatDateOpenSqlServer = QStringLiteral("CONVERT(varchar(10),");
struct DateStyle { const char *pattern; const char *style; };
// Each date pattern pairs with the SQL Server CONVERT style that writes dates that way;
// varchar(10) cuts style 120 down to its date part.
inline constexpr DateStyle FormatDateStyles[] = {
    {"YYYY-MM-DD", "120"}, {"YYYY/MM/DD", "111"}, {"YYYY.MM.DD", "102"}, {"YYYYMMDD", "112"}};

// Access "<数值合计>".
inline const QString SumAccess2 = QStringLiteral("<假如> {w} <那么> 1 + {s}");
inline const QString SumAccess3 = QStringLiteral("<假如> {w} <那么> {z} + {s}");
inline const QString SumNoConditionAccess = QStringLiteral("( True )");

// Pay month.
inline const QString PayMonthShiftSqlServer = QStringLiteral("DATEADD([month],{k},{d})");
inline const QString PayMonthShiftAccess = QStringLiteral("DATEADD(\"M\",{k},{d})");
// The Before templates keep the month of {d} while its day is below ABS({n}) and move to the next
// month otherwise; the From templates keep it from day {n} on and take the previous month before
// that. With {n} 25 and day 10, From yields the previous month as yyyy-MM.
inline const QString PayMonthBeforeSqlServer = QStringLiteral(
    "(CASE WHEN Day({d})<ABS({n}) THEN Left(CONVERT(varchar(10),{d},120),7) ELSE Left(CONVERT(varchar(10),DATEADD([month],1,{d}),120),7) END)");
inline const QString PayMonthBeforeAccess = QStringLiteral(
    "IIF(Day({d})<ABS({n}),FORMAT({d},\"yyyy-MM\"),FORMAT(DATEADD(\"M\",1,{d}),\"yyyy-MM\"))");
inline const QString PayMonthFromSqlServer = QStringLiteral(
    "(CASE WHEN Day({d})>={n} THEN Left(CONVERT(varchar(10),{d},120),7) ELSE Left(CONVERT(varchar(10),DATEADD([month],-1,{d}),120),7) END)");
inline const QString PayMonthFromAccess = QStringLiteral(
    "IIF(Day({d})>={n},FORMAT({d},\"yyyy-MM\"),FORMAT(DATEADD(\"M\",-1,{d}),\"yyyy-MM\"))");

// Length of service, by mode 1 to 4.
inline const QString ServiceSqlServer[] = {
    QStringLiteral("DATEDIFF([year],{d},GETDATE())"),
    QStringLiteral("DATEDIFF([month],{d},GETDATE())"),
    QStringLiteral("FLOOR(DATEDIFF([month],{d},GETDATE()) / 12 )"),
    QStringLiteral("ROUND(Cast(DATEDIFF([month],{d},GETDATE()) as Float) / 12 , 1)")};
// Access divides in floating point with "/", so unlike SQL Server no cast is needed before ROUND.
inline const QString ServiceAccess[] = {
    QStringLiteral("DATEDIFF(\"YYYY\",{d},DATE())"),
    QStringLiteral("DATEDIFF(\"M\",{d},DATE())"),
    QStringLiteral("INT(DATEDIFF(\"M\",{d},DATE()) / 12 )"),
    QStringLiteral("ROUND(DATEDIFF(\"M\",{d},DATE()) / 12 , 1)")};
inline const QString NoService = QStringLiteral("0");

// Text match.
inline const QString Like = QStringLiteral(" LIKE ");
inline const QString NotLike = QStringLiteral(" NOT LIKE ");
inline const QString Wildcard = QStringLiteral("%");

// "<当前时间>".
inline const QString TimeFormat = QStringLiteral("HH:mm:ss");

} // namespace formula::texts
