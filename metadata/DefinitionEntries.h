#pragma once
#include <QString>
#include <QVector>
#include <optional>

// The entries of table and item definition records, in record order: tag,
// source column, value form and what a null gives. The record builders and
// every test read these tables.
namespace metadata {

enum class ValueForm {
    Text,        // trimmed text
    WholeNumber, // decimal integer, halves rounded to even
    Number,      // general form, up to 15 significant digits
    YesNo,       // "是" or "否"
    Prefix,      // trimmed text with the numbering placeholders replaced
    TableWidth,  // the table record's INFOWINITEMWIDTH (no column)
    TableCalc,   // the table's calculate-on-add flag as "是"/"否" (no column)
    Empty,       // reserved, always empty (no column)
};

struct TableEntry
{
    QString tag;
    QString column; // of [数据表信息]
    ValueForm form;
    std::optional<QString> nullText; // none: must not be null
    QString missingText;             // when the table has no definition row
    bool missingIsName = false;      // ... the requested name, trimmed
};

struct ItemEntry
{
    QString tag;
    QString column; // of [数据表项目]; empty for the forms without one
    ValueForm form;
    std::optional<QString> nullText; // none: must not be null
    // A missing column or a failing conversion gives the null text.
    bool tolerant = false;
    // Layout records: left out, another tag, another null text.
    bool inLayout = true;
    QString layoutTag = {};
    std::optional<QString> layoutNullText = {};
};

const QVector<TableEntry> &TableEntries();
const QVector<ItemEntry> &ItemEntries();

} // namespace metadata
