/*
 * Keeps the short date pattern and formats dates by splitting the pattern into runs of one
 * repeated character. Numeric fields are written by hand and any other letter falls back to
 * QDate::toString.
 */
#include "platform/core/DateFormat.h"

namespace core {

namespace {
const QString DefaultFormat = QStringLiteral("yyyy-MM-dd");
QString g_format = DefaultFormat;
}

QString ShortDateFormat() { return g_format; }
void SetShortDateFormat(const QString &pattern) { g_format = pattern.isEmpty() ? DefaultFormat : pattern; }

QString FormatDate(const QDate &date, const QString &pattern)
{
    if (!date.isValid())
        return {};
    int y, m, d;
    date.getDate(&y, &m, &d);
    // Years outside 1 to 9999 go to Qt, which also keeps four digits enough for the buffer below.
    if (y < 1 || y > 9999)
        return date.toString(pattern);
    QString out;
    out.reserve(pattern.size() + 4);
    // Writes v zero-padded to at least width digits: 7 at width 2 gives 07, and 12 at width 1
    // still gives 12.
    auto number = [&out](int v, int width) {
        char digits[4];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 || n < width);
        while (n > 0)
            out += QLatin1Char(digits[--n]);
    };
    // Example: yyyy-MM-dd splits into yyyy, -, MM, - and dd; a run like ddd or yyy matches no
    // numeric case and goes to Qt.
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2)
            number(d, int(run));
        else if (c == QLatin1Char('M') && run <= 2)
            number(m, int(run));
        else if (c == QLatin1Char('y') && run == 4)
            number(y, 4);
        else if (c == QLatin1Char('y') && run == 2)
            number(y % 100, 2);
        else if ((c.unicode() < 0x80 && c.isLetter()) || c == QLatin1Char('\''))
            return date.toString(pattern); // names, quotes, other parts: Qt knows them
        else
            out.append(pattern.mid(i, run));
        i += run;
    }
    return out;
}

} // namespace core
