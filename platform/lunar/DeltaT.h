#pragma once

namespace lunar {

// TT - UT in seconds at a decimal (astronomical) year: the polynomials of
// Espenak and Meeus (Five Millennium Canon of Solar Eclipses, 2006), fitted
// to Morrison and Stephenson's historical values and the observed ones.
double DeltaT(double year);

} // namespace lunar
