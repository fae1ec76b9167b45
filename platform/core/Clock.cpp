/*
 * Today() returns the stored date while it is valid; a default-constructed QDate, being invalid,
 * means the real date.
 */
#include "platform/core/Clock.h"

namespace core {

namespace {
QDate g_today;
}

QDate Today()
{
    return g_today.isValid() ? g_today : QDate::currentDate();
}

QDateTime Now()
{
    return QDateTime(Today(), QTime::currentTime());
}

void SetToday(const QDate &date)
{
    g_today = date;
}

} // namespace core
