/*
 * Turns a numbering prefix into its final text by running a fixed table of placeholder steps over
 * it. Each step names the PrefixValues member, or the form of today's date, that replaces its
 * placeholder. ReplacePrefixPlaceholders walks the steps in table order and skips the layout-only
 * ones unless layout records are asked for.
 */
#include "metadata/NumberingPrefix.h"
#include "sql/TextHelpers.h"
#include <QVector>

namespace metadata {

namespace {

enum class Source {
    OperatorNo, UnitNo, LocalNo, Date, YearMonth, Year, MonthDay,
    UnitShortCode, UnitName, AdminNo, AdminJobNo, AdminAttribute, AdminRegion, AdminName,
};

// One placeholder and the source of its value; a layoutOnly step is applied only when the caller
// passes layout as true.
struct Step
{
    QString placeholder;
    Source source;
    bool layoutOnly = false;
};

// Applied in this order: the longer date forms go before their prefixes
// ("YYYYMMDD", "YYYYMM", "YYYY").
const QVector<Step> &Steps()
{
    // Built once, on the first call. Several placeholders share one source: "<单位简码>", "<专营店简码>"
    // and "<公司简码>" all take unitShortCode, and four spellings take adminName.
    static const QVector<Step> steps = {
        {"<操作机编号>", Source::OperatorNo},
        {"<单位编号>", Source::UnitNo},
        {"<本地编号>", Source::LocalNo},
        {"<日期>", Source::Date},
        {"YYYYMMDD", Source::Date},
        {"YYYYMM", Source::YearMonth},
        {"YYYY", Source::Year},
        {"MMDD", Source::MonthDay},
        {"<单位简码>", Source::UnitShortCode},
        {"<专营店简码>", Source::UnitShortCode},
        {"<公司简码>", Source::UnitShortCode},
        {"<单位>", Source::UnitName},
        {"<专营店>", Source::UnitName},
        {"<公司>", Source::UnitName},
        {"<系统管理员编号>", Source::AdminNo},
        {"<管理员编号>", Source::AdminNo},
        {"<系统管理员工号>", Source::AdminJobNo},
        {"<系统管理员属性>", Source::AdminAttribute},
        {"<系统管理员区域>", Source::AdminRegion},
        {"<管理员工号>", Source::AdminJobNo},
        {"<管理员属性>", Source::AdminAttribute},
        {"<管理员区域>", Source::AdminRegion},
        {"<系统管理员名称>", Source::AdminName, true},
        {"<管理员名称>", Source::AdminName, true},
        {"<系统管理员姓名>", Source::AdminName},
        {"<管理员姓名>", Source::AdminName},
    };
    return steps;
}

// Date forms come from values.today; with today as 2024-03-07 they give "20240307", "202403",
// "2024" and "0307". An invalid QDate gives empty text for all four.
QString valueOf(Source s, const PrefixValues &v)
{
    switch (s) {
    case Source::OperatorNo: return v.operatorNo;
    case Source::UnitNo: return v.unitNo;
    case Source::LocalNo: return v.localNo;
    case Source::Date: return v.today.toString(QStringLiteral("yyyyMMdd"));
    case Source::YearMonth: return v.today.toString(QStringLiteral("yyyyMM"));
    case Source::Year: return v.today.toString(QStringLiteral("yyyy"));
    case Source::MonthDay: return v.today.toString(QStringLiteral("MMdd"));
    case Source::UnitShortCode: return v.unitShortCode;
    case Source::UnitName: return v.unitName;
    case Source::AdminNo: return v.adminNo;
    case Source::AdminJobNo: return v.adminJobNo;
    case Source::AdminAttribute: return v.adminAttribute;
    case Source::AdminRegion: return v.adminRegion;
    case Source::AdminName: return v.adminName;
    }
    // Reached only for a value outside the enum, and gives empty text.
    return {};
}

} // namespace

QString ReplacePrefixPlaceholders(const QString &prefix, const PrefixValues &values, bool layout)
{
    QString text = prefix;
    for (const Step &s : Steps()) {
        if (s.layoutOnly && !layout)
            continue;
        // The source value is computed only for placeholders the current text still holds.
        if (text.contains(s.placeholder))
            text = sql::ReplaceText(text, s.placeholder, valueOf(s.source, values), true);
    }
    return text;
}

} // namespace metadata
