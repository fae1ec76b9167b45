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

QString ToStorage(const QDateTime &value)
{
    return value.toString(StorageFormat);
}

std::optional<QDateTime> ParseDate(const QString &text)
{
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
        return QDateTime(date, tm);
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
            return QDateTime(DayZero, *t);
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
    const double whole = std::floor(serial);
    qint64 ms = std::llround((serial - whole) * 86400.0) * 1000; // whole seconds
    qint64 days = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    return QDateTime(DayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace db::jet
