#pragma once
#include "platform/db/jet/JetTranslator.h"
#include <QHash>
#include <QString>

namespace db::jet {

// Access SQL as the system writes it, in SQLite's SQL with Jet's meaning,
// without knowledge of the tables (operators on columns are decided per
// value at run time). Raises on a statement it cannot read.
QString Translate(const QString &accessSql);

// Translations by statement text: a repeated text costs a hash lookup.
class TranslationCache
{
public:
    const Statement &get(const QString &accessSql, const SchemaLookup &schema);
    void clear() { m_map.clear(); }
    int size() const { return m_map.size(); }

private:
    static constexpr int Capacity = 2000;
    QHash<QString, Statement> m_map;
};

} // namespace db::jet
