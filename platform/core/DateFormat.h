#pragma once
#include <QDate>
#include <QString>

namespace core {

// The system's short date format (a Qt date pattern). Date texts of the
// system depend on it, so it is a setting of its own, not the desktop locale.
QString ShortDateFormat();
void SetShortDateFormat(const QString &pattern); // empty: back to "yyyy-MM-dd"

// QDate::toString(pattern), by hand for patterns of numeric parts (d, dd,
// M, MM, yy, yyyy) and other characters; Qt's own way for the rest. Row by
// row, Qt's way costs microseconds a date.
QString FormatDate(const QDate &date, const QString &pattern);

} // namespace core
