/*
 * Supplies today's date, which SetToday can replace. An invalid date, the default, means the
 * system date, and Now pairs whichever date is used with the real time of day.
 */
#include "platform/ui/Clock.h"

namespace ui {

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

} // namespace ui
