#pragma once
#include <QString>
#include <QStringList>
#include <span>

namespace formula {

// What a keyword of the table becomes.
enum class KeywordValue {
    Fixed,           // the row's text for the dialect
    LunarToday,      // DD + lunar date of today + DD
    CurrentTime,     // SQ + "HH:mm:ss" + SQ
    AdminName,
    AdminNo,
    AdminJobNo,
    AdminAttribute,
    AdminRegion,
    AdminDepartment,
    UnitName,
    FirstDepartment, // only when the department list has an entry
    FirstCatalogue,  // only when the catalogue list has an entry
};

// One row of the keyword table: its keywords, replaced in the order given,
// and the text each dialect writes for them. A null text means that the
// dialect does not replace the keyword here.
struct KeywordRow
{
    KeywordRow(QStringList keywords, KeywordValue value, const char *access, const char *sqlServer);
    QStringList keywords;
    KeywordValue value;
    QString access;
    QString sqlServer;
};

// The plain and opening keywords, in the order they are replaced. Rows 0
// and 1 come before the Access "<数值合计>" pass.
std::span<const KeywordRow> KeywordTable();

// The user context keywords of the first pass, before the rights range.
struct ContextKeyword
{
    QString keyword;
    KeywordValue value;
};
std::span<const ContextKeyword> FirstContextPass();

} // namespace formula
