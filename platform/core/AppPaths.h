#pragma once
#include <QString>

namespace core {

// The program's own executable and its directory (with the trailing
// separator, as the system concatenates file names to it). Tests may point
// them elsewhere.
QString ExecutablePath();
QString ExecutableDir();
void SetExecutablePath(const QString &path); // empty: the real one

} // namespace core
