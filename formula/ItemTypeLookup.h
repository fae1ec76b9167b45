#pragma once
#include <QString>
#include <memory>

namespace db { class Connection; class Query; }

namespace formula {

// Reads the data type of an item from [数据表项目] for "<是否空值>" on SQL
// Server. One query serves a whole pass and is reopened for each call.
class ItemTypeLookup
{
public:
    explicit ItemTypeLookup(db::Connection *connection);
    ~ItemTypeLookup();

    // The type of the item a formula names as "[项目]" or "[表].[项目]";
    // empty when no row describes it. A database error raises.
    QString DataType(const QString &itemReference);

    // The lookup statement for an item reference.
    static QString LookupSql(const QString &itemReference);

private:
    db::Connection *m_connection;
    std::unique_ptr<db::Query> m_query;
};

// "[表].[项目]" read as the system always has: the table from the 2nd
// character to two places before the first ".", the item from two places
// after it to the second-last character.
QString ReferenceTable(const QString &reference);
QString ReferenceItem(const QString &reference);

} // namespace formula
