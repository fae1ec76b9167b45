#pragma once
#include <QString>

namespace core {

// The system's short date format (a Qt date pattern). Date texts of the
// system depend on it, so it is a setting of its own, not the desktop locale.
QString ShortDateFormat();
void SetShortDateFormat(const QString &pattern); // empty: back to "yyyy-MM-dd"

} // namespace core
