/*
 * Builds the statement that finds an item's row in the item table and reads its type column
 * through one query kept across calls.
 */
#include "formula/ItemTypeLookup.h"
#include "formula/CallParsing.h"
#include "formula/FillTemplate.h"
#include "formula/FormulaTexts.h"
#include "platform/core/Exception.h"
#include "platform/core/Sql.h"
#include "platform/db/Query.h"

namespace formula {

namespace {
// The lookup is made for SQL Server only: its text delimiter.
constexpr QChar Quote = u'\'';
} // namespace

QString ReferenceTable(const QString &reference)
{
    // For "[T].[I]" the dot is at index 3, giving "T"; a dot before index 3 leaves no table.
    const qsizetype dot = reference.indexOf(u'.');
    if (dot < 3)
        return {};
    return reference.mid(1, dot - 2);
}

QString ReferenceItem(const QString &reference)
{
    const qsizetype dot = reference.indexOf(u'.');
    // For "[T].[I]", size 7 gives a count of 1 and the item "I" from index 5.
    const qsizetype count = reference.size() - dot - 3;
    if (dot < 0 || count <= 0)
        return {};
    return reference.mid(dot + 2, count);
}

ItemTypeLookup::ItemTypeLookup(db::Connection *connection) : m_connection(connection) {}
ItemTypeLookup::~ItemTypeLookup() = default;

QString ItemTypeLookup::LookupSql(const QString &reference)
{
    if (reference.contains(texts::ItemSeparator))
        return FillTemplate(texts::ItemLookupByTable,
                            {{'t', sqltext::Quote(TrimBlanks(ReferenceTable(reference)), Quote)},
                             {'i', sqltext::Quote(TrimBlanks(ReferenceItem(reference)), Quote)}});
    // Only the outer brackets are stripped: "[abc]" gives "abc", and two characters or fewer give
    // an empty name.
    const QString item = reference.size() > 2 ? reference.mid(1, reference.size() - 2) : QString();
    return FillTemplate(texts::ItemLookup, {{'i', sqltext::Quote(TrimBlanks(item), Quote)}});
}

QString ItemTypeLookup::DataType(const QString &reference)
{
    if (!m_connection)
        throw Exception(texts::NoConnectionForItemType);
    if (!m_query)
        m_query = std::make_unique<db::Query>(m_connection);
    // Closing first lets the same query be reused for each reference.
    m_query->Close();
    m_query->setSQL(LookupSql(reference));
    m_query->Open();
    // No matching row yields an empty type rather than an error.
    if (m_query->IsEmpty())
        return {};
    m_query->First();
    return m_query->FieldByName(texts::ItemTypeColumn).AsString();
}

} // namespace formula
