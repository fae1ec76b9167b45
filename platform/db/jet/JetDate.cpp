/*
 * Converts Jet dates between three forms: the engine's fixed storage text "yyyy-MM-dd HH:mm:ss",
 * QDateTime, and the serial number of days from 1899-12-30 with the time of day as a fraction.
 * ParseDate tries the exact storage text first, then looser year-first, month-first, Chinese and
 * time-only forms. The char-based functions work on day counts from the civil-date algorithms
 * below rather than on QDateTime, for row-by-row use. Every QDateTime built here is in UTC, so no
 * time zone shifts a value.
 */
#include "platform/db/jet/JetDate.h"
#include <QRegularExpression>
#include <cmath>

namespace db::jet {

namespace {
// Serial 0.
const QDate DayZero(1899, 12, 30);

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's algorithms), as QDate counts them.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // The year is counted from March, so the leap day ends it; daysFromCivil(1970, 1, 1) is 0 and
    // daysFromCivil(1899, 12, 30) is -25569.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: civilFromDays(-25569) gives 1899-12-30.
void civilFromDays(qint64 z, qint64 &y, int &m, int &d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

const qint64 DayZeroDays = daysFromCivil(1899, 12, 30);

// Writes exactly 19 characters with no terminating zero and returns 19, or returns 0 for a year
// outside 0..9999; out must hold 19 bytes.
int writeStorage(int y, int mo, int d, int h, int mi, int se, char *out)
{
    if (y < 0 || y > 9999)
        return 0;
    // Digits are written right to left and zero-padded: month 7 gives "07".
    auto put = [&out](int at, int v, int width) {
        for (int i = width - 1; i >= 0; --i, v /= 10)
            out[at + i] = char('0' + v % 10);
    };
    put(0, y, 4);
    out[4] = '-';
    put(5, mo, 2);
    out[7] = '-';
    put(8, d, 2);
    out[10] = ' ';
    put(11, h, 2);
    out[13] = ':';
    put(14, mi, 2);
    out[16] = ':';
    put(17, se, 2);
    return 19;
}

std::optional<QTime> parseTime(const QString &h, const QString &m, const QString &s, const QString &ampm)
{
    int hour = h.toInt();
    const int minute = m.toInt();
    const int second = s.isEmpty() ? 0 : s.toInt();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = ampm.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13; an hour outside 1..12 with AM or PM
        // is refused above.
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    // QTime refuses hour 24 and minute or second 60.
    const QTime t(hour, minute, second);
    if (!t.isValid())
        return std::nullopt;
    return t;
}
} // namespace

int ToStorage(const QDateTime &value, char *out)
{
    // By hand: QDateTime::toString and snprintf are slow in row-by-row use.
    const QDate d = value.date();
    if (!d.isValid())
        return 0;
    int y, mo, day;
    d.getDate(&y, &mo, &day);
    const QTime t = value.time();
    // Milliseconds are dropped, not rounded.
    return writeStorage(y, mo, day, t.hour(), t.minute(), t.second(), out);
}

QString ToStorage(const QDateTime &value)
{
    char buf[20];
    if (const int n = ToStorage(value, buf))
        return QString::fromLatin1(buf, n);
    // A valid date whose year writeStorage refuses goes through QDateTime::toString; an invalid
    // date gives an empty string.
    return value.date().isValid() ? value.toString(StorageFormat) : QString();
}

namespace {
// "yyyy-MM-dd" with an optional " HH:mm:ss" (or "T"), from any string of
// 16-bit or 8-bit units.
template <typename At>
std::optional<DateParts> parseParts(int n, At at)
{
    // Only the two exact lengths are accepted: the date alone, or the date with its time.
    if (n != 19 && n != 10)
        return std::nullopt;
    auto digits = [&](int from, int count, int &out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            const unsigned c = at(i);
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + int(c - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (!digits(0, 4, y) || at(4) != '-' || !digits(5, 2, mo) || at(7) != '-' || !digits(8, 2, d))
        return std::nullopt;
    // The time may follow either a space or a T.
    if (n == 19 && (!(at(10) == ' ' || at(10) == 'T') || !digits(11, 2, h) || at(13) != ':' || !digits(14, 2, mi)
                    || at(16) != ':' || !digits(17, 2, se)))
        return std::nullopt;
    // As QDate and QTime accept them: no year 0, real days, whole times.
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    // The table lets February have 29 days until the leap test: 1900-02-29 is refused, since 1900
    // is divisible by 100 but not by 400.
    if (y == 0 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59
        || se > 59)
        return std::nullopt;
    return DateParts{y, mo, d, h, mi, se};
}

template <typename At>
std::optional<QDateTime> parseStorage(int n, At at)
{
    const auto p = parseParts(n, at);
    if (!p)
        return std::nullopt;
    return QDateTime(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second), Qt::UTC);
}
} // namespace

std::optional<QDateTime> ParseStorage(QStringView s)
{
    // The same parser runs over 16-bit units here and over 8-bit bytes below.
    return parseStorage(int(s.size()), [&s](int i) { return unsigned(s[i].unicode()); });
}

std::optional<QDateTime> ParseStorage(const char *text, int size)
{
    return parseStorage(size, [text](int i) { return unsigned(static_cast<unsigned char>(text[i])); });
}

std::optional<QDateTime> ParseDate(const QString &text)
{
    if (auto fast = ParseStorage(text))
        return fast;
    // The optional time: spaces or a T, then h:m, optional seconds with a fraction that is
    // discarded, and an optional AM/PM; it adds four groups.
    static const QString time = QStringLiteral(R"((?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?\s*([AaPp][Mm])?)?)");
    // The separator is captured and repeated through \2, so "2024-1-2" matches and "2024-1/2" does
    // not; the time groups start at 5.
    static const QRegularExpression ymd(QStringLiteral(R"(^\s*(\d{4})([-/.])(\d{1,2})\2(\d{1,2}))") + time + QStringLiteral(R"(\s*$)"));
    // Month first: "1/2/2024" is January 2.
    static const QRegularExpression mdy(QStringLiteral(R"(^\s*(\d{1,2})([-/.])(\d{1,2})\2(\d{4}))") + time + QStringLiteral(R"(\s*$)"));
    // There is no separator group, so the time groups start at 4.
    static const QRegularExpression cn(QStringLiteral(R"(^\s*(\d{4})年(\d{1,2})月(\d{1,2})日)") + time + QStringLiteral(R"(\s*$)"));
    static const QRegularExpression onlyTime(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*$)"));

    auto build = [](int y, int mo, int d, const QRegularExpressionMatch &m, int t) -> std::optional<QDateTime> {
        const QDate date(y, mo, d);
        if (!date.isValid())
            return std::nullopt;
        QTime tm(0, 0, 0);
        // Without a time, the value is midnight.
        if (m.capturedLength(t) > 0) {
            const auto parsed = parseTime(m.captured(t), m.captured(t + 1), m.captured(t + 2), m.captured(t + 3));
            if (!parsed)
                return std::nullopt;
            tm = *parsed;
        }
        return QDateTime(date, tm, Qt::UTC);
    };
    if (auto m = ymd.match(text); m.hasMatch())
        return build(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m, 5);
    if (auto m = mdy.match(text); m.hasMatch())
        return build(m.captured(4).toInt(), m.captured(1).toInt(), m.captured(3).toInt(), m, 5);
    if (auto m = cn.match(text); m.hasMatch())
        return build(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, 4);
    if (auto m = onlyTime.match(text); m.hasMatch()) {
        const auto t = parseTime(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
        // A time alone lies on day zero, as Jet stores it.
        if (t)
            return QDateTime(DayZero, *t, Qt::UTC);
    }
    return std::nullopt;
}

double ToSerial(const QDateTime &value)
{
    const qint64 days = DayZero.daysTo(value.date());
    // 1900-01-01 12:00:00 gives 2 days plus 0.5, so 2.5.
    return double(days) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromSerial(double serial)
{
    // No day count beyond any calendar (1E999 is infinity): no date, rather
    // than integer arithmetic on a number that does not fit.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9)
        return QDateTime();
    const double whole = std::floor(serial);
    // The fraction is rounded to whole seconds: serial 1.9999999 rounds to 86400 seconds, and the
    // branch below turns that into 1900-01-01 00:00:00.
    qint64 ms = std::llround((serial - whole) * 86400.0) * 1000; // whole seconds
    qint64 days = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    return QDateTime(DayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

int DateParts::dayOfYear() const
{
    // 2024-03-01 gives 31 + 29 + 1 = 61.
    return int(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1)) + 1;
}

std::optional<DateParts> PartsOfStorage(const char *text, int size)
{
    return parseParts(size, [text](int i) { return unsigned(static_cast<unsigned char>(text[i])); });
}

std::optional<double> SerialOfStorage(const char *text, int size)
{
    const auto p = PartsOfStorage(text, size);
    if (!p)
        return std::nullopt;
    const qint64 days = daysFromCivil(p->year, p->month, p->day) - DayZeroDays;
    // "1900-01-01 06:00:00" gives 2 + 21600000 / 86400000 = 2.25.
    return double(days) + (qint64(p->hour) * 3600 + p->minute * 60 + p->second) * 1000 / 86400000.0;
}

std::optional<double> SerialOfDate(int y, int m, int d)
{
    // Months beyond the year carry over: (2024, 14, 1) gives 2025-02-01, and month 0 means the
    // previous December. The day is not checked, so day 0 is the last day of the month before. A
    // resulting year outside 1..9999 gives nullopt.
    const qint64 months = qint64(y) * 12 + (m - 1);
    const qint64 year = months >= 0 ? months / 12 : (months - 11) / 12;
    if (year < 1 || year > 9999)
        return std::nullopt;
    const int month = int(months - year * 12) + 1;
    return double(daysFromCivil(year, month, 1) - DayZeroDays + (qint64(d) - 1));
}

int SerialToStorage(double serial, char *out)
{
    // FromSerial's rounding, without its QDateTime.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9)
        return 0;
    const double whole = std::floor(serial);
    qint64 ms = std::llround((serial - whole) * 86400.0) * 1000;
    qint64 days = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    qint64 y;
    int m, d;
    // The same day count FromSerial arrives at; a year outside 1..9999 gives 0.
    civilFromDays(days + DayZeroDays, y, m, d);
    if (y < 1 || y > 9999)
        return 0;
    // 43200 seconds give 12:00:00.
    const int secs = int(ms / 1000);
    return writeStorage(int(y), m, d, secs / 3600, secs / 60 % 60, secs % 60, out);
}

} // namespace db::jet
