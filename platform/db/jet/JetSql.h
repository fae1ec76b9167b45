#pragma once
#include "platform/db/jet/JetTranslator.h"
#include <QHash>
#include <QString>

namespace db::jet {

// A statement with its text and number literals taken out: the key of its
// shape, and the literals' SQL in order. Not ok for a text the shapes
// cannot stand for (an unterminated literal, a character used as a mark).
struct ShapeKey
{
    struct Literal
    {
        int pos = 0, length = 0; // in the statement, quotes included
        bool text = false;
        bool doubled = false;    // holds a doubled quote
    };
    QString key;
    QVector<Literal> literals;
    bool ok = false;
    // The shape with each mark replaced by its literal's SQL.
    QString fill(const QString &shape, const QString &statement) const;
};
ShapeKey ScanShape(const QString &accessSql);

// Translations by statement text: a repeated text costs a hash lookup. A
// text of a known shape (the scan lookup with another barcode) costs a scan
// of its literals, not a translation. The statement returned stays valid
// until the next call.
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
    QHash<QString, Statement> m_shapes; // shape key -> a statement of that shape
    Statement m_filled;               // the last statement made from a shape
    int m_translations = 0;
};

} // namespace db::jet
