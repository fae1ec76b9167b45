#pragma once
#include <cstdint>
#include <optional>

namespace lunar {

// Calendar dates as the lunar calendar takes them: historical year numbers
// (..., -2, -1, 1, 2, ...: there is no year 0), the Julian calendar before
// 1582-10-15 and the Gregorian calendar from then on, so that 1582-10-04 is
// followed by 1582-10-15 and the ten days between do not exist.

// The Julian day number of the civil day (a count of days, noon based), or
// nothing when the date does not exist.
std::optional<int64_t> DayNumber(int year, int month, int day);

struct CivilDate
{
    int year = 0; // historical, never 0
    int month = 0;
    int day = 0;
};

// The civil date of a Julian day number (Julian or Gregorian as above).
CivilDate FromDayNumber(int64_t jdn);

// Astronomical year number (0 = 1 BC) of a historical one and back.
inline int AstronomicalYear(int year) { return year < 0 ? year + 1 : year; }
inline int HistoricalYear(int astronomicalYear) { return astronomicalYear <= 0 ? astronomicalYear - 1 : astronomicalYear; }

} // namespace lunar
