#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Select statements over a data table built from its item definition records:
// every item under its item name, null replacements, the items' sort order,
// and item names translated into column names inside a filter.
namespace metadata {

struct SelectSqlInputs
{
    QString table;
    QStringList items; // item definition records, in column order
    QString filter;    // written with item names; may be empty
    bool withId = false;
    bool pictureOle = false;
    bool attachmentOle = false;
    QString orderOverride;
    QString excludedItems; // comma-separated item names
    QString textNull = QStringLiteral("<NULL>");
    QString numberNull = QStringLiteral("<NULL>");
    QString dateNull = QStringLiteral("<NULL>");
    bool groupPrefix = false;
    // The dialect: "#" as date delimiter is Access, anything else SQL Server.
    QString textDelimiter = QStringLiteral("\"");
    QString dateDelimiter = QStringLiteral("#");
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd"); // date null values
};

struct SelectSql
{
    QString columnList;
    QString orderText; // the ORDER BY text, then ",[ID]" when the first key descends
    QString statement;
};

// None when there are no item records.
std::optional<SelectSql> GetItemSelectSql(const SelectSqlInputs &in);

// "[item name]" replaced by "[column name]" for every record, in list order.
QString ItemNamesToFieldNames(const QString &text, const QStringList &items);
// The column name of the record whose item name equals the trimmed text;
// records are tried in list order on the text mapped so far.
QString ItemNameToFieldName(const QString &text, const QStringList &items);

} // namespace metadata
