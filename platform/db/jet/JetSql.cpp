#include "platform/db/jet/JetSql.h"

namespace db::jet {

// Text literals in double quotes become SQLite's single-quoted literals;
// bracketed names and single-quoted texts pass as written.
QString Translate(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('[')) {
            const int end = sql.indexOf(QLatin1Char(']'), i);
            const int stop = end < 0 ? n - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            int j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                text += sql[j];
            }
            out += QLatin1Char('\'') + text.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
            i = j;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace db::jet
