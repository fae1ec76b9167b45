/*
 * Computes the moment of a numbered true new moon. It starts from a mean-phase polynomial in the
 * lunation count k, then adds periodic and planetary correction series. NearestNewMoon maps a
 * moment back to a count using the mean month alone, without those corrections.
 */
#include "platform/lunar/Moon.h"
#include <cmath>
#include <iterator>
#include <numbers>

namespace lunar {

namespace {

constexpr double Deg = std::numbers::pi / 180;
constexpr double SynodicMonth = 29.530588861;
constexpr double FirstNewMoon = 2451550.09766;

} // namespace

double NewMoon(long k)
{
    const double kk = double(k);
    // t, the time argument of every polynomial below, is derived from k alone, so the same k
    // always yields the same moment.
    const double t = kk / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = FirstNewMoon + SynodicMonth * kk + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;

    // e multiplies each term whose argument contains m, once per multiple of m (e * e for 2 * m),
    // so those terms shrink as t grows.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    // The angles are built in degrees and turned to radians through Deg, because std::sin takes
    // radians. For large k they reach many thousands of degrees, which std::sin reduces by itself.
    const double m = (2.5534 + 29.10535670 * kk - 0.0000014 * t2 - 0.00000011 * t3) * Deg;
    const double mp = (201.5643 + 385.81693528 * kk + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * Deg;
    const double f = (160.7108 + 390.67050284 * kk - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * Deg;
    const double om = (124.7746 - 1.56375588 * kk + 0.0020672 * t2 + 0.00000215 * t3) * Deg;

    // Each coefficient is in days: the largest, 0.40720, moves the moment by up to about 9.8
    // hours.
    jde += -0.40720 * std::sin(mp)
         + 0.17241 * e * std::sin(m)
         + 0.01608 * std::sin(2 * mp)
         + 0.01039 * std::sin(2 * f)
         + 0.00739 * e * std::sin(mp - m)
         - 0.00514 * e * std::sin(mp + m)
         + 0.00208 * e * e * std::sin(2 * m)
         - 0.00111 * std::sin(mp - 2 * f)
         - 0.00057 * std::sin(mp + 2 * f)
         + 0.00056 * e * std::sin(2 * mp + m)
         - 0.00042 * std::sin(3 * mp)
         + 0.00042 * e * std::sin(m + 2 * f)
         + 0.00038 * e * std::sin(m - 2 * f)
         - 0.00024 * e * std::sin(2 * mp - m)
         - 0.00017 * std::sin(om)
         - 0.00007 * std::sin(mp + 2 * m)
         + 0.00004 * std::sin(2 * mp - 2 * f)
         + 0.00004 * std::sin(3 * m)
         + 0.00003 * std::sin(mp + m - 2 * f)
         + 0.00003 * std::sin(2 * mp + 2 * f)
         - 0.00003 * std::sin(mp + m + 2 * f)
         + 0.00003 * std::sin(mp - m + 2 * f)
         - 0.00002 * std::sin(mp - m - 2 * f)
         - 0.00002 * std::sin(3 * mp + m)
         + 0.00002 * std::sin(4 * mp);

    // Planetary arguments.
    struct Planetary
    {
        double coefficient, a0, a1;
    };
    // Each coefficient is in millionths of a day, applied by the 1e-6 at the end: 325 contributes
    // at most 0.000325 day, about 28 seconds. a1 is in degrees per lunation.
    static constexpr Planetary P[] = {
        {325, 299.77, 0.107408}, {165, 251.88, 0.016321}, {164, 251.83, 26.651886},
        {126, 349.42, 36.412478}, {110, 84.66, 18.206239}, {62, 141.74, 53.303771},
        {60, 207.14, 2.453732}, {56, 154.84, 7.306860}, {47, 34.52, 27.261239},
        {42, 207.19, 0.121824}, {40, 291.34, 1.844379}, {37, 161.72, 24.198154},
        {35, 239.56, 25.513099}, {23, 331.55, 3.592518},
    };
    double planetary = 0;
    for (size_t i = 0; i < std::size(P); ++i) {
        double a = P[i].a0 + P[i].a1 * kk;
        // Only the first argument carries the quadratic term in t.
        if (i == 0)
            a -= 0.009173 * t2;
        planetary += P[i].coefficient * std::sin(a * Deg);
    }
    return jde + planetary * 1e-6;
}

long NearestNewMoon(double jde)
{
    // Rounds the mean-month count from k = 0, and std::lround takes halves away from zero. The
    // corrections of NewMoon are left out, so this gives only a starting count.
    return long(std::lround((jde - FirstNewMoon) / SynodicMonth));
}

} // namespace lunar
