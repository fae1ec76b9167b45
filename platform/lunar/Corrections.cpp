#include "platform/lunar/Corrections.h"
#include "platform/lunar/CivilDate.h"
#include <vector>

namespace lunar {

namespace {

struct Entry
{
    int y, m, d;    // the computed new-moon day
    int py, pm, pd; // the first day of the month as published
};

// The published calendar (checked against python3-lunardate for 1900-2099)
// and the astronomy of this calendar disagree on five month starts:
//
// * New moons within minutes of midnight, where the almanac makers' older
//   ephemerides, rounding or meridian fell on the other side:
//   1906-04-23 23:52 Beijing mean time, 00:06 at 120 degrees east
//   (published 1906-04-24: 4th month);
//   1933-07-23 00:03 UTC+8, 23:49 Beijing mean time the day before
//   (published 1933-07-22: 6th month);
//   1978-09-03 00:09 UTC+8 (published 1978-09-02: 8th month).
// * Two month starts a day after a new moon well inside the day:
//   1954-11-25 20:30 (published 1954-11-26: 11th month) and
//   1956-12-02 16:12 UTC+8 (published 1956-12-03: 11th month). No ephemeris
//   error of that size is plausible; the published days are kept because
//   dates of those years were written with the published calendar.
constexpr Entry Entries[] = {
    {1906, 4, 23, 1906, 4, 24},
    {1933, 7, 23, 1933, 7, 22},
    {1954, 11, 25, 1954, 11, 26},
    {1956, 12, 2, 1956, 12, 3},
    {1978, 9, 3, 1978, 9, 2},
};

std::vector<MonthStartCorrection> Build()
{
    std::vector<MonthStartCorrection> r;
    for (const Entry &e : Entries)
        r.push_back({*DayNumber(e.y, e.m, e.d), *DayNumber(e.py, e.pm, e.pd)});
    return r;
}

} // namespace

std::span<const MonthStartCorrection> PublishedCorrections()
{
    static const std::vector<MonthStartCorrection> corrections = Build();
    return corrections;
}

} // namespace lunar
