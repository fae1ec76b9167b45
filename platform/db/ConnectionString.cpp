/*
 * Splits "Key=Value;..." text into a map keyed by the trimmed, lower-cased key, and builds the
 * string for the embedded engine's file.
 */
#include "platform/db/ConnectionString.h"

namespace db {

ConnectionString::ConnectionString(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n) {
        // Text after the last pair that has no '=' is ignored.
        int eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        int j = eq + 1;
        // Only spaces are skipped here; a quoted or braced value must begin right after them.
        while (j < n && text[j] == QLatin1Char(' '))
            ++j;
        QString value;
        // A quoted or braced value is taken verbatim up to the first closing character, with no
        // doubling rule. Without a closing character it runs to the end of the text. Anything
        // between the closing character and the next ';' is dropped. Example: `Data
        // Source="a;b.mdb" x;Mode=1` gives "a;b.mdb" and "1".
        if (j < n && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('{'))) {
            const QChar close = text[j] == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char('}');
            int k = text.indexOf(close, j + 1);
            if (k < 0)
                k = n;
            value = text.mid(j + 1, k - j - 1);
            j = text.indexOf(QLatin1Char(';'), k);
            if (j < 0)
                j = n;
        } else {
            int k = text.indexOf(QLatin1Char(';'), j);
            if (k < 0)
                k = n;
            value = text.mid(j, k - j).trimmed();
            j = k;
        }
        // A pair with an empty key is dropped; a repeated key keeps its last value.
        if (!key.isEmpty())
            m_values.insert(key, value);
        i = j + 1;
    }
}

QString ConnectionString::value(const QString &key) const
{
    return m_values.value(key.toLower());
}

bool ConnectionString::has(const QString &key) const
{
    return m_values.contains(key.toLower());
}

QString JetConnectionString(const QString &file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(file);
}

} // namespace db
