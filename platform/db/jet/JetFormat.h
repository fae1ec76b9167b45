#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace db::jet {

// The value Format() works on: a date, a number, or only a text.
struct FormatValue
{
    std::optional<QDateTime> date;
    std::optional<double> number;
    QString text;
};

// Jet's Format(value, format): named formats ("Short Date", "Fixed" ...),
// date patterns (yyyy, mm, dd, hh, nn, ss, q, w, ww, AM/PM; letters in any
// case, m after h is minutes) and number patterns (0, #, comma, point, %).
QString Format(const FormatValue &value, const QString &format);
bool IsDateFormat(const QString &format);
// A date as CStr writes it: the short date, the time, or both.
QString GeneralDate(const QDateTime &value);

} // namespace db::jet
