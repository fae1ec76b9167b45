#pragma once
#include <cstdint>
#include <optional>

// The Chinese lunar calendar, computed, for the civil dates from -849-01-01 to
// 2100-12-31 (Julian before 1582-10-15, Gregorian from then on, no year 0).
//
// Rules: those of the calendar since the 1645 reform (the 時憲曆 and the
// present GB/T 33661-2017): a month begins on the civil day of the true new
// moon; the month that holds the winter solstice is the 11th; when the span
// from one solstice month to the next (歲) holds 13 months, the first month of
// that span without a principal solar term (中氣) is the leap month and takes
// the number of the month before it; the lunar year begins with month 1 and
// takes the number of the civil year in which that month begins (so
// -849-01-01 lies in the 11th month of lunar year -850). Days are counted
// at the meridian of 120 degrees east (UTC+8), and before 1929 in Beijing
// local mean time (116 deg 25 min east, UTC+7:45:40).
//
// Years before 1645 use the same rules proleptically: they give the lunar
// calendar as the modern rules place it, which may differ from the calendar
// of those dynasties (mean-motion months, other leap rules, other meridians).
// The astronomy: the Sun from the truncated VSOP87 series, the new moons from
// Meeus's corrections to the ELP-2000/82 mean phases, delta T from the
// Espenak-Meeus polynomials; together they place a new moon or a solar term
// within about a minute in the recent centuries, the uncertainty of delta T
// dominating further back. For 1901-2100 the result is checked against the
// published calendar (tests/fixtures/lunar_1900_2099.txt); the few months
// where the published calendar departs from this astronomy are listed in
// Corrections.cpp.
//
// Each solstice-to-solstice span is computed once, on first use, and kept:
// a conversion after that is a table look-up.

namespace lunar {

struct LunarDate
{
    int year = 0;  // the civil year in which its month 1 begins (no year 0)
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 30
    bool leapMonth = false;
    bool operator==(const LunarDate &) const = default;
};

// The first and last civil days the calendar accepts.
constexpr int FirstYear = -849;
constexpr int LastYear = 2100;

// The lunar date of a civil date, or nothing for a date that does not exist
// or lies outside the range.
std::optional<LunarDate> ToLunar(int year, int month, int day);

// The same for a Julian day number (see CivilDate.h).
std::optional<LunarDate> ToLunarDay(int64_t jdn);

} // namespace lunar
