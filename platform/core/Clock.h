#pragma once
#include <QDateTime>

namespace core {

// "Today" and "now" of the system. A test or a host may fix the date; the
// time of day stays the real one.
QDate Today();
QDateTime Now();
void SetToday(const QDate &date); // invalid date: back to the real date

} // namespace core
