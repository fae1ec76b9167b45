#include "platform/db/jet/JetSql.h"

namespace db::jet {

QString Translate(const QString &accessSql)
{
    return TranslateStatement(accessSql, {}).sql;
}

namespace {
bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}
} // namespace

// The same reading of literals as the tokenizer, in one pass.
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
            const int end = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('#'), i + 1);
            if (end < 0)
                return {};
            k.key += QStringView(sql).mid(i, end - i + 1);
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Most literals hold no doubled quote: then the text is one piece.
            int j = i + 1;
            bool closed = false, doubled = false;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++j;
            }
            if (!closed)
                return {};
            QString text = sql.mid(i + 1, j - i - 1);
            if (doubled)
                text.replace(QString(2, c), QString(c));
            if (text.contains(QLatin1Char('\'')))
                text.replace(QLatin1String("'"), QLatin1String("''"));
            k.literals << QLatin1Char('\'') + text + QLatin1Char('\'');
            k.key += QChar(LiteralMarkOpen);
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int e = j + 1;
                if (e < n && (sql[e] == QLatin1Char('+') || sql[e] == QLatin1Char('-')))
                    ++e;
                if (e < n && sql[e].isDigit()) {
                    while (e < n && sql[e].isDigit())
                        ++e;
                    j = e;
                }
            }
            k.literals << sql.mid(i, j - i);
            k.key += QChar(LiteralMarkClose);
            i = j;
        } else if (nameChar(c)) {
            int j = i;
            while (j < n && nameChar(sql[j]))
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
            Statement st;
            st.sql = FillShape(s.value(), shape.literals);
            st.shape = s.value();
            return m_map.insert(accessSql, std::move(st)).value();
        }
    }
    Statement st = TranslateStatement(accessSql, schema); // raises: nothing cached
    ++m_translations;
    // Kept only when the quick scan read the literals as the parser did.
    if (shape.ok && !st.shape.isEmpty() && FillShape(st.shape, shape.literals) == st.sql)
        m_shapes.insert(shape.key, st.shape);
    return m_map.insert(accessSql, std::move(st)).value();
}

} // namespace db::jet
