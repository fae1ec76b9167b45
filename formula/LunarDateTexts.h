#pragma once
#include <QString>

// Messages of the lunar date operations: the runtime library's conversion
// errors, as the system shows them.
namespace formula::texts {

// A part of the short date text that is not a number.
inline QString InvalidInteger(const QString &text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }
// A lunar date text that does not read as a date.
inline QString InvalidDate(const QString &text) { return QStringLiteral("'%1' is not a valid date").arg(text); }

} // namespace formula::texts
