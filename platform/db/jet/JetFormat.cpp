/*
 * Turns a value into text by a format string: named formats, date patterns, text placeholder
 * patterns and number patterns split by semicolons. Format asks IsDateFormat first. A date pattern
 * is split by datePieces into Piece tokens, which cachedPieces keeps, and formatDate walks those
 * tokens against one QDateTime. A text pattern goes to formatText. Anything else is made a number
 * and handed to a named rule, or to formatNumber on the section its sign selects. Values cross
 * between dates and numbers through FromSerial and ToSerial as the pattern asks, and the token
 * cache is one static table shared by every caller.
 */
#include "platform/db/jet/JetFormat.h"
#include "platform/db/jet/JetDate.h"
#include "platform/core/DateFormat.h"
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QVector>
#include <cmath>

namespace db::jet {

namespace {

// GeneralDate compares against this day: a value on it that has a time prints as the time alone,
// with no date.
const QDate DayZero(1899, 12, 30);

struct Piece
{
    QChar letter;   // y m d h n s q w a (am/pm), or null for literal text
    // Length of the letter's run, so "yyyy" gives 4; the AM/PM token has 5 and A/P has 3, which is
    // how formatDate tells the two forms apart.
    int count = 0;
    QString text;   // literal, or the AM/PM pattern
    // Set only on m runs of one or two letters that the second pass of datePieces judges to be
    // minutes.
    bool minutes = false;
};

// Splits a pattern left to right. AM/PM and A/P are tested before single letters, so the m in
// AM/PM is never read as a month. "yyyy-mm-dd hh:nn" gives y of 4, "-", m of 2, "-", d of 2, " ",
// h of 2, ":", n of 2.
QVector<Piece> datePieces(const QString &f)
{
    QVector<Piece> out;
    const int n = f.size();
    int i = 0;
    while (i < n) {
        const QChar c = f[i];
        const QChar l = c.toLower();
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out.push_back({QLatin1Char('a'), 5, f.mid(i, 5)});
            i += 5;
        } else if (f.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            out.push_back({QLatin1Char('a'), 3, f.mid(i, 3)});
            i += 3;
        } else if (QStringLiteral("ymdhnsqw").contains(l)) {
            int j = i;
            while (j < n && f[j].toLower() == l)
                ++j;
            out.push_back({l, j - i, {}});
            i = j;
        } else if (c == QLatin1Char('"')) {
            const int end = f.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? n : end;
            out.push_back({QChar(), 0, f.mid(i + 1, stop - i - 1)});
            i = stop + 1;
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            out.push_back({QChar(), 0, QString(f[i + 1])});
            i += 2;
        } else {
            out.push_back({QChar(), 0, QString(c)});
            ++i;
        }
    }
    // m and mm right after an hour, or right before seconds, are minutes.
    for (int k = 0; k < out.size(); ++k) {
        if (out[k].letter != QLatin1Char('m') || out[k].count > 2)
            continue;
        for (int b = k - 1; b >= 0; --b) {
            if (out[b].letter.isNull())
                continue;
            out[k].minutes = out[b].letter == QLatin1Char('h');
            break;
        }
        for (int a = k + 1; a < out.size() && !out[k].minutes; ++a) {
            if (out[a].letter.isNull())
                continue;
            out[k].minutes = out[a].letter == QLatin1Char('s');
            break;
        }
    }
    return out;
}

// Zero-pads without cutting: pad(7, 2) is "07", and pad(2024, 2) stays "2024".
QString pad(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

// Formats repeat row after row: each pattern is read once.
const QVector<Piece> &cachedPieces(const QString &f)
{
    // Keyed by the raw pattern text. Past 256 entries the whole table is emptied rather than
    // trimmed. formatDate copies the vector it gets back.
    static QHash<QString, QVector<Piece>> cache;
    auto it = cache.constFind(f);
    if (it != cache.constEnd())
        return it.value();
    if (cache.size() > 256)
        cache.clear();
    return cache.insert(f, datePieces(f)).value();
}

// The first pass only finds whether an AM/PM piece exists, because an hour written before it must
// already be on the twelve-hour clock.
QString formatDate(const QDateTime &dt, const QString &f)
{
    static const QLocale zh(QLocale::Chinese, QLocale::China);
    const QVector<Piece> pieces = cachedPieces(f);
    bool twelve = false;
    for (const Piece &p : pieces)
        twelve = twelve || p.letter == QLatin1Char('a');
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    for (const Piece &p : pieces) {
        const int c = p.count;
        switch (p.letter.unicode()) {
        case 0: out += p.text; break;
        case 'y':
            // y and yyy give the day of the year, yy the last two digits, and four or more the
            // padded year: for 5 March 2024, y is 65 and yy is 24.
            if (c == 1 || c == 3)
                out += QString::number(d.dayOfYear());
            else if (c == 2)
                out += pad(d.year() % 100, 2);
            else
                out += pad(d.year(), 4);
            break;
        case 'm':
            // m prints 3, mm 03, mmm the short month name and four or more the long one, unless
            // datePieces marked the run as minutes.
            if (p.minutes)
                out += c == 2 ? pad(t.minute(), 2) : QString::number(t.minute());
            else if (c == 1)
                out += QString::number(d.month());
            else if (c == 2)
                out += pad(d.month(), 2);
            else if (c == 3)
                out += zh.monthName(d.month(), QLocale::ShortFormat);
            else
                out += zh.monthName(d.month(), QLocale::LongFormat);
            break;
        case 'd':
            // ddddd uses core's short date setting; six or more d give the long date pattern of
            // the Chinese locale.
            if (c == 1)
                out += QString::number(d.day());
            else if (c == 2)
                out += pad(d.day(), 2);
            else if (c == 3)
                out += zh.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (c == 4)
                out += zh.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (c == 5)
                out += core::FormatDate(d, core::ShortDateFormat());
            else
                out += zh.toString(d, QStringLiteral("yyyy年M月d日"));
            break;
        case 'h': {
            int h = t.hour();
            // With an AM/PM piece anywhere, hour 0 prints as 12 and hour 13 as 1.
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += c >= 2 ? pad(h, 2) : QString::number(h);
            break;
        }
        case 'n': out += c >= 2 ? pad(t.minute(), 2) : QString::number(t.minute()); break;
        case 's': out += c >= 2 ? pad(t.second(), 2) : QString::number(t.second()); break;
        // November is (11 - 1) / 3 + 1 = 4.
        case 'q': out += QString::number((d.month() - 1) / 3 + 1); break;
        case 'w':
            // Qt numbers Monday 1 to Sunday 7, and % 7 + 1 makes that Sunday 1 to Saturday 7. ww
            // counts Sunday-started weeks from the week of 1 January: if 1 January is a Wednesday
            // (offset 3), 5 January is (4 + 3) / 7 + 1 = 2.
            if (c == 1) {
                out += QString::number(d.dayOfWeek() % 7 + 1);
            } else {
                const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;
                out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            }
            break;
        case 'a': {
            const bool pm = t.hour() >= 12;
            // The case of the pattern's first letter picks the case of the output: "am/pm" gives
            // "pm", and "A/P" gives "P".
            const bool upper = p.text[0].isUpper();
            if (p.count == 3)
                out += upper ? (pm ? QStringLiteral("P") : QStringLiteral("A")) : (pm ? QStringLiteral("p") : QStringLiteral("a"));
            else
                out += upper ? (pm ? QStringLiteral("PM") : QStringLiteral("AM")) : (pm ? QStringLiteral("pm") : QStringLiteral("am"));
            break;
        }
        default: break;
        }
    }
    return out;
}

// Puts a comma before every group of three, counted from the right: "1234567" gives "1,234,567".
QString groupDigits(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// One section of a number pattern: prefix, digits, suffix.
QString formatNumber(double v, const QString &section)
{
    // The digit pattern runs from the first to the last of 0 # , . in the section. Text before it
    // is the prefix and text after it the suffix, both copied as they are; a section with none of
    // these characters is returned as it stands.
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (QStringLiteral("0#,.").contains(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return section;
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString pattern = section.mid(first, last - first + 1);
    // A % on either side scales the value first, so "0.00%" of 0.125 gives "12.50%".
    if (suffix.contains(QLatin1Char('%')) || prefix.contains(QLatin1Char('%')))
        v *= 100;
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool group = intPart.contains(QLatin1Char(','));
    // For "#,##0.00" this gives grouping, one forced integer digit and two forced decimals. 1234.5
    // prints as "1234.50", splits into "1234" and "50", keeps both decimals and groups to
    // "1,234.50".
    const int minInt = intPart.count(QLatin1Char('0'));
    const int minFrac = fracPart.count(QLatin1Char('0'));
    const int maxFrac = minFrac + fracPart.count(QLatin1Char('#'));
    const bool negative = v < 0;
    QString digits = QString::number(std::fabs(v), 'f', maxFrac);
    QString ip = digits, fp;
    if (const int p = digits.indexOf(QLatin1Char('.')); p >= 0) {
        ip = digits.left(p);
        fp = digits.mid(p + 1);
    }
    // Decimals allowed only by # lose trailing zeros down to the count forced by 0: "0.0#" of 1.5
    // gives "1.5".
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // With no 0 in the integer part, a zero integer is dropped: "#.##" of 0.5 gives ".5".
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (group)
        ip = groupDigits(ip);
    QString num = ip;
    // The point appears when decimals remain, or when the pattern ends its digits with a bare
    // point; "#.##" of 3 gives "3" with no point.
    if (point >= 0 && (!fp.isEmpty() || fracPart.isEmpty()))
        num += QLatin1Char('.') + fp;
    // The minus goes before the prefix: "Total 0" of -5 gives "-Total 5".
    return (negative ? QStringLiteral("-") : QString()) + prefix + num + suffix;
}

// Whole values below 1e15 in magnitude print as integers; others get 15 significant digits,
// upper-cased so that 1e20 gives "1E+20".
QString generalNumber(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15).toUpper();
}

// A format of the text characters only: @ (a character or a blank), &
// (a character or nothing), < (lower case), > (upper case), ! (fill from
// the left), and literal text.
bool isTextFormat(const QString &f)
{
    // Any number or date character anywhere makes this false, even in literal text: "@ days" is
    // not a text format because of its d, y and s.
    bool any = false;
    for (QChar c : f) {
        if (QStringLiteral("@&<>").contains(c))
            any = true;
        else if (QStringLiteral("0#.,%").contains(c) || QStringLiteral("ymdhnsqw").contains(c.toLower()))
            return false;
    }
    return any;
}

QString formatText(QString text, const QString &f)
{
    if (f.contains(QLatin1Char('>')))
        text = text.toUpper();
    else if (f.contains(QLatin1Char('<')))
        text = text.toLower();
    const int places = int(f.count(QLatin1Char('@')) + f.count(QLatin1Char('&')));
    if (places == 0)
        return text;
    // Placeholders are filled from the right, unless ! says from the left.
    const bool fromLeft = f.contains(QLatin1Char('!'));
    QString out;
    // Filling from the right starts at size - places, which may be negative. "ab" in "@@@@" gives
    // two blanks then "ab"; in "&&&&" it gives just "ab"; with ! it gives "ab" then two blanks.
    int next = fromLeft ? 0 : int(text.size()) - places;
    for (QChar c : f) {
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            if (next >= 0 && next < text.size())
                out += text[next];
            else if (c == QLatin1Char('@'))
                out += QLatin1Char(' ');
            ++next;
        } else if (c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('!')) {
            out += c;
        }
    }
    // Characters beyond the placeholders come first (last with !).
    if (!fromLeft && text.size() > places)
        out.prepend(text.left(text.size() - places));
    else if (fromLeft && text.size() > places)
        out += text.mid(places);
    return out;
}

} // namespace

// Named formats decide by name. Otherwise the first unquoted 0, # or date letter decides: "hh:nn"
// is a date format, while "0.00", "\"day\" 0" and "@" are not.
bool IsDateFormat(const QString &format)
{
    const QString f = format.trimmed().toLower();
    for (const char *named : {"general number", "currency", "fixed", "standard", "percent", "scientific", "yes/no",
                              "true/false", "on/off"})
        if (f == QLatin1String(named))
            return false;
    for (const char *named : {"general date", "long date", "medium date", "short date", "long time", "medium time", "short time"})
        if (f == QLatin1String(named))
            return true;
    bool inQuote = false;
    for (QChar c : f) {
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (!inQuote && (c == QLatin1Char('0') || c == QLatin1Char('#')))
            return false;
        else if (!inQuote && QStringLiteral("ymdhnsqw").contains(c))
            return true;
    }
    return false;
}

QString GeneralDate(const QDateTime &value)
{
    // A time of exactly midnight counts as no time, so a plain date prints without a time.
    const bool hasTime = value.time() != QTime(0, 0);
    if (value.date() == DayZero && hasTime)
        return value.time().toString(QStringLiteral("HH:mm:ss"));
    const QString date = core::FormatDate(value.date(), core::ShortDateFormat());
    return hasTime ? date + QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss")) : date;
}

QString Format(const FormatValue &value, const QString &format)
{
    const QString named = format.trimmed().toLower();
    if (IsDateFormat(format)) {
        // A number is read as a date through its serial. With neither a date nor a number, the
        // number prints in general form or the text is returned as it came.
        std::optional<QDateTime> d = value.date;
        if (!d && value.number)
            d = FromSerial(*value.number);
        if (!d)
            return value.number ? generalNumber(*value.number) : value.text;
        if (named == QLatin1String("general date"))
            return GeneralDate(*d);
        if (named == QLatin1String("long date"))
            return formatDate(*d, QStringLiteral("dddddd"));
        if (named == QLatin1String("medium date") || named == QLatin1String("short date"))
            return core::FormatDate(d->date(), core::ShortDateFormat());
        if (named == QLatin1String("long time"))
            return formatDate(*d, QStringLiteral("hh:nn:ss"));
        if (named == QLatin1String("medium time"))
            return formatDate(*d, QStringLiteral("hh:nn AM/PM"));
        if (named == QLatin1String("short time"))
            return formatDate(*d, QStringLiteral("hh:nn"));
        return formatDate(*d, format);
    }
    if (isTextFormat(format))
        return formatText(value.number && value.text.isEmpty() ? generalNumber(*value.number) : value.text, format);
    std::optional<double> n = value.number;
    // A date with no number becomes its serial, so number patterns apply to it.
    if (!n && value.date)
        n = ToSerial(*value.date);
    if (!n)
        return value.text;
    if (named == QLatin1String("scientific"))
        return QString::number(*n, 'E', 2);
    if (named == QLatin1String("general number"))
        return generalNumber(*n);
    if (named == QLatin1String("currency"))
        return formatNumber(*n, QStringLiteral("￥#,##0.00"));
    if (named == QLatin1String("fixed"))
        return formatNumber(*n, QStringLiteral("0.00"));
    if (named == QLatin1String("standard"))
        return formatNumber(*n, QStringLiteral("#,##0.00"));
    if (named == QLatin1String("percent"))
        return formatNumber(*n, QStringLiteral("0.00%"));
    if (named == QLatin1String("yes/no"))
        return *n != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == QLatin1String("true/false"))
        return *n != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == QLatin1String("on/off"))
        return *n != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    const QStringList sections = format.split(QLatin1Char(';'));
    // The negative section gets the absolute value and supplies its own sign: "0;(0)" of -5 gives
    // "(5)". Exactly zero uses a non-empty third section. Everything else uses the first section,
    // where formatNumber writes the minus itself.
    if (*n < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatNumber(-*n, sections[1]);
    if (*n == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatNumber(0, sections[2]);
    return formatNumber(*n, sections[0]);
}

} // namespace db::jet
