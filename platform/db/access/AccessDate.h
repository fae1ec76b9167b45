#pragma once
#include <QString>

namespace db::access {

// A Jet date as stored (days since 1899-12-30; the fraction is the time of
// day, taken as positive also before day zero, so -1.25 is 1899-12-29 06:00)
// in the embedded engine's storage form, to the nearest second. Calendar
// arithmetic of our own: no C-library date conversion, so years before 1900,
// before 1000 and 9999 come out right.
QString SerialToStorage(double serial);

// Whether the stored value falls on a whole second (the storage form keeps
// whole seconds).
bool IsWholeSecond(double serial);

} // namespace db::access
