#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The select statement of one reminder row: the condition of its type with
// the guards, filters and rights filter, over the columns of its table.
namespace messaging {

struct ReminderStatementInputs
{
    QString type;            // [提醒类型]
    QString table;           // trimmed [数据表]
    QString field;           // the column of [数据项目]
    QString filter;          // [信息过滤条件] in column names, trimmed
    QString value = QStringLiteral("0");  // [提醒数值] in the general number form
    QString notice = QStringLiteral("0"); // [提前提醒天数] in the same form
    bool valueIsNull = false;
    bool lunar = false;
    QString queryCondition; // [查询条件]
    QString sqlCondition;   // [SQL语句]
    QString columnList;
    QString orderText;
    bool access = true;
    QString dateDelimiter = QStringLiteral("#");
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd");
    QDate today;
    // The formula translation, lunar dates (may raise), the host's rights
    // filter (empty: none) and item names to column names.
    std::function<QString(const QString &)> translateFormula;
    std::function<QDate(const QDate &)> lunarDate;
    std::function<QString(const QDate &)> lunarDateText;
    std::function<QString()> rightsFilter;
    std::function<QString(const QString &)> itemNamesToFieldNames;
};

// None for a type that is none of the six. Raises when the number type has
// no value, when the notice of the date and years types is no whole number,
// and what the callables raise.
std::optional<QString> BuildReminderStatement(const ReminderStatementInputs &in);

} // namespace messaging
