#pragma once
#include "platform/db/jet/JetTranslator.h"
#include <QHash>
#include <QString>

namespace db::jet {

// Access SQL as the system writes it, in SQLite's SQL with Jet's meaning,
// without knowledge of the tables (operators on columns are decided per
// value at run time). Raises on a statement it cannot read.
QString Translate(const QString &accessSql);

// A statement with its text and number literals taken out: the key of its
// shape, and the literals' SQL in order. Not ok for a text the shapes
// cannot stand for (an unterminated literal, a character used as a mark).
struct ShapeKey
{
    QString key;
    QStringList literals;
    bool ok = false;
};
ShapeKey ScanShape(const QString &accessSql);

// Translations by statement text: a repeated text costs a hash lookup. A
// new text of a known shape (the scan lookup with another barcode) costs a
// scan of its literals, not a translation.
class TranslationCache
{
public:
    const Statement &get(const QString &accessSql, const SchemaLookup &schema);
    void clear()
    {
        m_map.clear();
        m_shapes.clear();
    }
    int size() const { return m_map.size(); }
    int translations() const { return m_translations; }

private:
    static constexpr int Capacity = 2000;
    QHash<QString, Statement> m_map;
    QHash<QString, QString> m_shapes; // shape key -> shape
    int m_translations = 0;
};

} // namespace db::jet
