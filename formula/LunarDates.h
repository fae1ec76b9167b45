#pragma once
#include <QDate>
#include <QString>

namespace formula {

// The Chinese lunar date of a calendar date as "Y-MM-DD" (the lunar year
// without leading zeros; a leap month reads like the ordinary month of its
// number), or an empty text when the short date format does not cut the date
// into three "-"-separated parts or the calendar does not accept it. The
// three parts of the formatted date are taken as year, month and day of the
// lunar calendar's civil dates (Julian before 1582-10-15); a part that is not
// a number raises. A lunar text that does not read back as a date under the
// short date format (a lunar 30th of the 2nd month) gives the text of the
// day before.
QString LunarDateText(const QDate &date, const QString &shortDateFormat);

// LunarDateText read back as a date under the short date format; raises when
// the text is empty or not a date.
QDate LunarDate(const QDate &date, const QString &shortDateFormat);

} // namespace formula
