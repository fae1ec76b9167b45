/*
 * Defines the keyword table and the first-pass context list as function-local statics, built once
 * on the first call and handed out as spans over them. Row order is the replacement order that
 * TranslateFormula follows, and it indexes rows 0 and 1 directly for Access.
 */
#include "formula/KeywordTable.h"
#include <vector>

namespace formula {

namespace {
using V = KeywordValue;
// Converts UTF-8 literals so the Chinese keyword texts arrive intact.
QStringList K(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *n : names)
        list << QString::fromUtf8(n);
    return list;
}
} // namespace

// A nullptr text becomes a null QString, which ApplyKeywordRow tells apart from an empty one and
// treats as nothing to replace.
KeywordRow::KeywordRow(QStringList k, KeywordValue v, const char *a, const char *s)
    : keywords(std::move(k)), value(v), access(a ? QString::fromUtf8(a) : QString()),
      sqlServer(s ? QString::fromUtf8(s) : QString())
{
}

// The first five rows carry Access text only, so SQL Server skips them here. Keywords ending in
// "(" take the bracket with them, and the text supplies the opening arguments: "<日期增加天数>(3,x)"
// becomes "DATEADD([day],3,x)". The two "<格式数字>" rows split by dialect. Access replaces the bare
// keyword with ROUND, while SQL Server replaces it together with its bracket, so "<格式数字>(x,2)"
// becomes "ROUND(0.000000001 + x,2)". Rows naming several keywords give all of them the same
// value.
std::span<const KeywordRow> KeywordTable()
{
    // Keyword(s), value, Access text, SQL Server text (nullptr: not here).
    static const std::vector<KeywordRow> rows = {
        {K({"<条件取值>"}), V::Fixed, "IIF", nullptr},
        {K({"<是否空值>"}), V::Fixed, "ISNULL", nullptr},
        {K({"<格式化日期>"}), V::Fixed, "FORMAT", nullptr},
        {K({"<字符串转日期>"}), V::Fixed, "CDATE", nullptr},
        {K({"<日期转字符串>"}), V::Fixed, "CSTR", nullptr},
        {K({"<日部分>"}), V::Fixed, "DAY", "DAY"},
        {K({"<月部分>"}), V::Fixed, "MONTH", "MONTH"},
        {K({"<年部分>"}), V::Fixed, "YEAR", "YEAR"},
        {K({"<时部分>"}), V::Fixed, "HOUR", "HOUR"},
        {K({"<分部分>"}), V::Fixed, "MINUTE", "MINUTE"},
        {K({"<秒部分>"}), V::Fixed, "SECOND", "SECOND"},
        {K({"<当前日期>"}), V::Fixed, "DATE()", "CONVERT(datetime,CONVERT(char(20),GETDATE(),110))"},
        {K({"<当前农历日期>"}), V::LunarToday, nullptr, nullptr},
        {K({"<当前时间>"}), V::CurrentTime, nullptr, nullptr},
        {K({"<日期相差天数>("}), V::Fixed, "DATEDIFF(\"D\",", "DATEDIFF([day],"},
        {K({"<日期相差月数>("}), V::Fixed, "DATEDIFF(\"M\",", "DATEDIFF([month],"},
        {K({"<日期相差年数>("}), V::Fixed, "DATEDIFF(\"YYYY\",", "DATEDIFF([year],"},
        {K({"<日期相差时数>("}), V::Fixed, "DATEDIFF(\"H\",", "DATEDIFF([HOUR],"},
        {K({"<日期相差分数>("}), V::Fixed, "DATEDIFF(\"N\",", "DATEDIFF([MINUTE],"},
        {K({"<日期相差秒数>("}), V::Fixed, "DATEDIFF(\"S\",", "DATEDIFF([SECOND],"},
        {K({"<日期增加天数>("}), V::Fixed, "DATEADD(\"D\",", "DATEADD([day],"},
        {K({"<日期增加月数>("}), V::Fixed, "DATEADD(\"M\",", "DATEADD([month],"},
        {K({"<日期增加年数>("}), V::Fixed, "DATEADD(\"YYYY\",", "DATEADD([year],"},
        {K({"<日期增加时数>("}), V::Fixed, "DATEADD(\"H\",", "DATEADD([HOUR],"},
        {K({"<日期增加分数>("}), V::Fixed, "DATEADD(\"N\",", "DATEADD([MINUTE],"},
        {K({"<日期增加秒数>("}), V::Fixed, "DATEADD(\"S\",", "DATEADD([SECOND],"},
        {K({"<一年中的第几天>("}), V::Fixed, "DATEPART(\"y\",", "DATEPART(dayofyear,"},
        {K({"<一年中的第几周>("}), V::Fixed, "DATEPART(\"ww\",", "DATEPART(week,"},
        {K({"<获取星期>("}), V::Fixed, "DATEPART(\"w\",", "DATEPART(weekday,"},
        {K({"<获取季度>("}), V::Fixed, "DATEPART(\"q\",", "DATEPART(Quarter,"},
        {K({"<系统管理员>", "<系统管理员姓名>", "<系统管理员名称>"}), V::AdminName, nullptr, nullptr},
        {K({"<系统管理员编号>"}), V::AdminNo, nullptr, nullptr},
        {K({"<系统管理员工号>"}), V::AdminJobNo, nullptr, nullptr},
        {K({"<系统管理员属性>"}), V::AdminAttribute, nullptr, nullptr},
        {K({"<系统管理员区域>"}), V::AdminRegion, nullptr, nullptr},
        {K({"<系统管理员所属部门>"}), V::AdminDepartment, nullptr, nullptr},
        {K({"<单位名称>", "<专营店名称>", "<公司名称>"}), V::UnitName, nullptr, nullptr},
        {K({"<部门名称>", "<部室名称>"}), V::FirstDepartment, nullptr, nullptr},
        {K({"<目录名称>", "<目录>"}), V::FirstCatalogue, nullptr, nullptr},
        {K({"<拼音简码>"}), V::Fixed, nullptr, "dbo.QX_TOPY_SHORT"},
        {K({"<全拼>"}), V::Fixed, nullptr, "dbo.QX_TOPY_ALL"},
        {K({"<字符长度>"}), V::Fixed, "LEN", "LEN"},
        {K({"<转换为大写>"}), V::Fixed, "UCASE", "UPPER"},
        {K({"<转换为小写>"}), V::Fixed, "LCASE", "LOWER"},
        {K({"<数字转字符串>"}), V::Fixed, "STR", "STR"},
        {K({"<去除左边空格>"}), V::Fixed, "LTRIM", "LTRIM"},
        {K({"<去除右边空格>"}), V::Fixed, "RTRIM", "RTRIM"},
        {K({"<取字符串子串>"}), V::Fixed, "MID", "SUBSTRING"},
        {K({"<取字符串左串>"}), V::Fixed, "LEFT", "LEFT"},
        {K({"<取字符串右串>"}), V::Fixed, "RIGHT", "RIGHT"},
        {K({"<字符串替换>"}), V::Fixed, "REPLACE", "REPLACE"},
        {K({"<子串位置>"}), V::Fixed, "INSTR", "CHARINDEX"},
        {K({"<空格>"}), V::Fixed, "SPACE", "SPACE"},
        {K({"<格式数字>"}), V::Fixed, "ROUND", nullptr},
        {K({"<格式数字>("}), V::Fixed, nullptr, "ROUND(0.000000001 + "},
        {K({"<取整数部分>"}), V::Fixed, "INT", "FLOOR"},
        {K({"<正弦值>"}), V::Fixed, "SIN", "SIN"},
        {K({"<余弦值>"}), V::Fixed, "COS", "COS"},
        {K({"<正切值>"}), V::Fixed, "TAN", "TAN"},
        {K({"<反正切值>"}), V::Fixed, "ATN", "ATAN"},
        {K({"<平方根>"}), V::Fixed, "SQR", "SQRT"},
        {K({"<绝对值>"}), V::Fixed, "ABS", "ABS"},
        {K({"<正负号>"}), V::Fixed, "SGN", "SIGN"},
    };
    // The span points into the static vector, so it stays valid for the life of the program.
    return rows;
}

// The subset of context keywords that step 7 replaces before the rights range; the others, such as
// the admin number, are reached only through the table rows, which map these keywords to the same
// values.
std::span<const ContextKeyword> FirstContextPass()
{
    static const std::vector<ContextKeyword> keywords = {
        {QStringLiteral("<系统管理员>"), V::AdminName},
        {QStringLiteral("<系统管理员区域>"), V::AdminRegion},
        {QStringLiteral("<单位名称>"), V::UnitName},
        {QStringLiteral("<专营店名称>"), V::UnitName},
        {QStringLiteral("<公司名称>"), V::UnitName},
        {QStringLiteral("<部门名称>"), V::FirstDepartment},
        {QStringLiteral("<部室名称>"), V::FirstDepartment},
        {QStringLiteral("<目录名称>"), V::FirstCatalogue},
        {QStringLiteral("<目录>"), V::FirstCatalogue},
    };
    return keywords;
}

} // namespace formula
