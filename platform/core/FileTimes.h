#pragma once
#include <QDateTime>
#include <QString>

namespace core {

// A file's time of the given kind, "CREATE", "LASTREAD" or "LASTWRITE" (any
// case), in local time at the two-second resolution of a DOS date-time. A
// file that does not exist gives the current date and time; an unknown kind
// the last write.
QDateTime FileDateTime(const QString &path, const QString &kind);

} // namespace core
