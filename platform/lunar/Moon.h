#pragma once

namespace lunar {

// The moment (Julian ephemeris day, TT) of the true new moon number k,
// counted from the new moon of 2000-01-06 (k = 0): the mean phase and the
// periodic and planetary corrections of Meeus, Astronomical Algorithms
// (2nd ed., chapter 49), derived from the ELP-2000/82 lunar theory; within a
// few seconds of the full theory over the historical range.
double NewMoon(long k);

// The number k of the new moon nearest to a Julian ephemeris day.
long NearestNewMoon(double jde);

} // namespace lunar
