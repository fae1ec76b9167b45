#pragma once

namespace lunar {

// The Sun's apparent geocentric longitude in degrees [0, 360) at a Julian
// ephemeris day (TT): the Earth's heliocentric longitude and radius from the
// VSOP87 series truncated as in Meeus, Astronomical Algorithms (2nd ed.,
// appendix III: about one arc second, i.e. under half a minute of time for the
// Sun), turned to the FK5 frame, plus nutation in longitude and aberration.
double SunApparentLongitude(double jde);

// The moment (Julian ephemeris day, TT) at which the Sun's apparent longitude
// equals the given angle, the one nearest to the guess (within a few weeks).
double SunLongitudeMoment(double degrees, double jdeGuess);

} // namespace lunar
