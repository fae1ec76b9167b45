#include "platform/db/jet/JetSql.h"

namespace db::jet {

QString Translate(const QString &accessSql)
{
    return TranslateStatement(accessSql, {}).sql;
}

const Statement &TranslationCache::get(const QString &accessSql, const SchemaLookup &schema)
{
    auto it = m_map.constFind(accessSql);
    if (it != m_map.constEnd())
        return it.value();
    Statement st = TranslateStatement(accessSql, schema); // raises: nothing cached
    if (m_map.size() >= Capacity)
        m_map.clear(); // scans of ever new barcodes must not grow it without end
    return m_map.insert(accessSql, std::move(st)).value();
}

} // namespace db::jet
