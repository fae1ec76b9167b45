#pragma once
#include <QtGlobal>
#include <functional>

namespace transfer {

// Told how far a long export or import has come (done of total, in the
// units the operation names); returns false to cancel it.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// How many rows pass between two reports.
constexpr qint64 ProgressStep = 1000;

} // namespace transfer
