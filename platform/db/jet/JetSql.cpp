#include "platform/db/jet/JetSql.h"
#include "platform/db/jet/JetLexer.h"

namespace db::jet {

// The same reading of literals as the tokenizer (its pieces, JetLexer.h),
// in one pass and without making tokens.
ShapeKey ScanShape(const QString &sql)
{
    ShapeKey k;
    k.key.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const char16_t u = c.unicode();
        if (u == LiteralMarkOpen || u == LiteralMarkClose)
            return {};
        if (c == QLatin1Char('[') || c == QLatin1Char('#')) {
            const int end = c == QLatin1Char('[') ? NameEnd(sql, i) : int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (end < 0)
                return {};
            k.key += QStringView(sql).mid(i, end - i + 1);
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Most literals hold no doubled quote: then the text is one piece.
            bool doubled = false;
            const int j = TextEnd(sql, i, doubled);
            if (j < 0)
                return {};
            k.literals.push_back({i, j - i + 1, true, doubled});
            k.key += QChar(LiteralMarkOpen);
            i = j + 1;
        } else if (NumberStarts(sql, i)) {
            const int j = NumberEnd(sql, i);
            k.literals.push_back({i, j - i, false, false});
            k.key += QChar(LiteralMarkClose);
            i = j;
        } else if (IsNameChar(c)) {
            int j = i;
            while (j < n && IsNameChar(sql[j]))
                ++j;
            k.key += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            k.key += c;
            ++i;
        }
    }
    k.ok = true;
    return k;
}

QString ShapeKey::fill(const QString &shape, const QString &sql) const
{
    return FillShapeWith(shape, sql.size(), [&](QString &out, int no) {
        const Literal &l = literals.at(no);
        if (!l.text) {
            out += QStringView(sql).mid(l.pos, l.length);
            return;
        }
        // 'text' with the source's doubled quote undone and ' doubled.
        const QChar quote = sql[l.pos];
        out += QLatin1Char('\'');
        for (int k = l.pos + 1; k < l.pos + l.length - 1; ++k) {
            const QChar c = sql[k];
            if (l.doubled && c == quote)
                ++k;
            out += c;
            if (c == QLatin1Char('\''))
                out += c;
        }
        out += QLatin1Char('\'');
    });
}

const Statement &TranslationCache::get(const QString &accessSql, const SchemaLookup &schema)
{
    auto it = m_map.constFind(accessSql);
    if (it != m_map.constEnd())
        return it.value();
    if (m_map.size() >= Capacity) {
        // Scans of ever new barcodes must not grow it without end.
        m_map.clear();
        m_shapes.clear();
    }
    const ShapeKey shape = ScanShape(accessSql);
    if (shape.ok) {
        auto s = m_shapes.constFind(shape.key);
        if (s != m_shapes.constEnd()) {
            // Not kept by text: a scan of ever new barcodes would only fill
            // the cache, and the shape serves the same text again as fast.
            m_filled = s.value();
            m_filled.sql = shape.fill(m_filled.shape, accessSql);
            return m_filled;
        }
    }
    Statement st = TranslateStatement(accessSql, schema); // raises: nothing cached
    ++m_translations;
    // Kept only when the quick scan read the literals as the parser did.
    if (shape.ok && !st.shape.isEmpty() && shape.fill(st.shape, accessSql) == st.sql)
        m_shapes.insert(shape.key, st);
    return m_map.insert(accessSql, std::move(st)).value();
}

} // namespace db::jet
