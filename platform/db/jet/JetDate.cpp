#include "platform/db/jet/JetDate.h"
#include <QRegularExpression>
#include <cmath>

namespace db::jet {

namespace {
const QDate DayZero(1899, 12, 30);

std::optional<QTime> parseTime(const QString &h, const QString &m, const QString &s, const QString &ampm)
{
    int hour = h.toInt();
    const int minute = m.toInt();
    const int second = s.isEmpty() ? 0 : s.toInt();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = ampm.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        hour = (hour % 12) + (pm ? 12 : 0);
    }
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
    const QTime t = value.time();
    if (!d.isValid())
        return 0;
    const int y = d.year();
    if (y < 0 || y > 9999)
        return 0;
    auto put = [&out](int at, int v, int width) {
        for (int i = width - 1; i >= 0; --i, v /= 10)
            out[at + i] = char('0' + v % 10);
    };
    put(0, y, 4);
    out[4] = '-';
    put(5, d.month(), 2);
    out[7] = '-';
    put(8, d.day(), 2);
    out[10] = ' ';
    put(11, t.hour(), 2);
    out[13] = ':';
    put(14, t.minute(), 2);
    out[16] = ':';
    put(17, t.second(), 2);
    return 19;
}

QString ToStorage(const QDateTime &value)
{
    char buf[20];
    if (const int n = ToStorage(value, buf))
        return QString::fromLatin1(buf, n);
    return value.date().isValid() ? value.toString(StorageFormat) : QString();
}

namespace {
// "yyyy-MM-dd" with an optional " HH:mm:ss" (or "T"), from any string of
// 16-bit or 8-bit units.
template <typename At>
std::optional<QDateTime> parseStorage(int n, At at)
{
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
    if (n == 19 && (!(at(10) == ' ' || at(10) == 'T') || !digits(11, 2, h) || at(13) != ':' || !digits(14, 2, mi)
                    || at(16) != ':' || !digits(17, 2, se)))
        return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, se);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}
} // namespace

std::optional<QDateTime> ParseStorage(QStringView s)
{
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
    static const QString time = QStringLiteral(R"((?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?\s*([AaPp][Mm])?)?)");
    static const QRegularExpression ymd(QStringLiteral(R"(^\s*(\d{4})([-/.])(\d{1,2})\2(\d{1,2}))") + time + QStringLiteral(R"(\s*$)"));
    static const QRegularExpression mdy(QStringLiteral(R"(^\s*(\d{1,2})([-/.])(\d{1,2})\2(\d{4}))") + time + QStringLiteral(R"(\s*$)"));
    static const QRegularExpression cn(QStringLiteral(R"(^\s*(\d{4})年(\d{1,2})月(\d{1,2})日)") + time + QStringLiteral(R"(\s*$)"));
    static const QRegularExpression onlyTime(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*$)"));

    auto build = [](int y, int mo, int d, const QRegularExpressionMatch &m, int t) -> std::optional<QDateTime> {
        const QDate date(y, mo, d);
        if (!date.isValid())
            return std::nullopt;
        QTime tm(0, 0, 0);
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
        if (t)
            return QDateTime(DayZero, *t, Qt::UTC);
    }
    return std::nullopt;
}

double ToSerial(const QDateTime &value)
{
    const qint64 days = DayZero.daysTo(value.date());
    return double(days) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromSerial(double serial)
{
    // No day count beyond any calendar (1E999 is infinity): no date, rather
    // than integer arithmetic on a number that does not fit.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9)
        return QDateTime();
    const double whole = std::floor(serial);
    qint64 ms = std::llround((serial - whole) * 86400.0) * 1000; // whole seconds
    qint64 days = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    return QDateTime(DayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

} // namespace db::jet
