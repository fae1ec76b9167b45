/*
 * Converts between historical calendar dates and Julian day numbers. DayNumber checks the date and
 * picks the Julian or Gregorian rule from the date itself, then applies the matching day-count
 * formula. FromDayNumber inverts this, choosing its branch by comparing the day number with the
 * first Gregorian day. Both work on astronomical years inside and convert only at the edges, so
 * the leap rules and divisions see an unbroken year count.
 */
#include "platform/lunar/CivilDate.h"

namespace lunar {

namespace {

// floor division, for the negative years.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr int64_t FirstGregorianDay = 2299161; // 1582-10-15

bool IsJulianLeap(int64_t y) { return y % 4 == 0; } // astronomical years: works for y <= 0 too
bool IsGregorianLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64_t JulianToJdn(int64_t y, int m, int d)
{
    const int64_t a = (14 - m) / 12;
    const int64_t yy = y + 4800 - a;
    const int64_t mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + FloorDiv(yy, 4) - 32083;
}

int64_t GregorianToJdn(int64_t y, int m, int d)
{
    const int64_t a = (14 - m) / 12;
    const int64_t yy = y + 4800 - a;
    const int64_t mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + FloorDiv(yy, 4) - FloorDiv(yy, 100) + FloorDiv(yy, 400) - 32045;
}

} // namespace

std::optional<int64_t> DayNumber(int year, int month, int day)
{
    if (year == 0 || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    // AstronomicalYear turns -1 (1 BC) into 0, so IsJulianLeap(0) makes 1 BC a leap year.
    const int64_t y = AstronomicalYear(year);
    static constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool gregorian = y > 1582 || (y == 1582 && (month > 10 || (month == 10 && day >= 15)));
    int length = Lengths[month - 1];
    if (month == 2 && (gregorian ? IsGregorianLeap(y) : IsJulianLeap(y)))
        length = 29;
    if (day > length)
        return std::nullopt;
    // 1582-10-05 to 1582-10-14 pass the length check above but are refused here.
    if (y == 1582 && month == 10 && day > 4 && day < 15)
        return std::nullopt;
    // Example: 1582-10-15 gives 2299161 through GregorianToJdn and 1582-10-04 gives 2299160
    // through JulianToJdn, so the two calendars join on consecutive days.
    return gregorian ? GregorianToJdn(y, month, day) : JulianToJdn(y, month, day);
}

CivilDate FromDayNumber(int64_t jdn)
{
    int64_t b, c;
    // Gregorian days first remove whole Gregorian cycles through g, carried into the year as c =
    // 100 * g; Julian days go straight to the four-year step with c = 0.
    if (jdn >= FirstGregorianDay) {
        const int64_t a = jdn + 32044;
        const int64_t g = FloorDiv(4 * a + 3, 146097);
        b = a - FloorDiv(146097 * g, 4);
        c = 100 * g;
    } else {
        b = jdn + 32082;
        c = 0;
    }
    const int64_t d = FloorDiv(4 * b + 3, 1461);
    const int64_t e = b - FloorDiv(1461 * d, 4);
    // m counts months from March, so an m of 10 or 11 is January or February of the next year,
    // which the m / 10 terms carry into month and year. Example: 2299161 gives b 30178, c 6300, d
    // 82, e 228 and m 7, hence day 15, month 10, year 1582.
    const int64_t m = (5 * e + 2) / 153;
    CivilDate r;
    r.day = int(e - (153 * m + 2) / 5 + 1);
    r.month = int(m + 3 - 12 * (m / 10));
    r.year = HistoricalYear(int(c + d - 4800 + m / 10));
    return r;
}

} // namespace lunar
