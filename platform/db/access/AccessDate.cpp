/*
 * Turns a Jet date serial into the engine's date text using calendar arithmetic from day zero,
 * with the time of day rounded to the nearest second.
 */
#include "platform/db/access/AccessDate.h"
#include "platform/db/jet/JetDate.h"
#include <QDate>
#include <cmath>

namespace db::access {

namespace {
const QDate DayZero(1899, 12, 30);

void split(double serial, qint64 &days, qint64 &seconds)
{
    const double whole = std::trunc(serial);
    days = qint64(whole);
    seconds = std::llround(std::fabs(serial - whole) * 86400.0);
}
} // namespace

QString SerialToStorage(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    qint64 days, seconds;
    split(serial, days, seconds);
    QDate date = DayZero.addDays(days);
    // For example, 0.9999999 rounds to 86400 seconds and becomes 1899-12-31 00:00.
    if (seconds >= 86400) { // rounded up to the next midnight
        seconds -= 86400;
        date = date.addDays(1);
    }
    return jet::ToStorage(QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(seconds * 1000)), Qt::UTC));
}

bool IsWholeSecond(double serial)
{
    const double s = std::fabs(serial - std::trunc(serial)) * 86400.0;
    // A value within a millisecond of a whole second counts as whole.
    return std::fabs(s - std::round(s)) < 0.001;
}

} // namespace db::access
