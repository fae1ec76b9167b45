#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// Dates on the embedded engine.
//
// Every date and time is stored as ONE text form, "yyyy-MM-dd HH:mm:ss"
// (local time, no zone, whole seconds). A time without a date is stored on
// Jet's day zero, 1899-12-30. The form sorts and compares as text in date
// order, so comparisons and ORDER BY need no conversion; db::Field::AsDateTime
// reads it back. Arithmetic uses Jet's serial numbers: days since
// 1899-12-30, the time of day as the fraction.
namespace db::jet {

inline const QString StorageFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString ToStorage(const QDateTime &value);
// The storage form into out (at least 20 bytes, no terminator); the length
// written, 0 when the date is outside years 0000-9999 or invalid.
int ToStorage(const QDateTime &value, char *out);
// A date text as Jet reads #...# literals and CDate texts: yyyy-M-d,
// yyyy/M/d, yyyy.M.d or M/d/yyyy, each with an optional time, or a time
// alone (H:mm[:ss] [AM|PM]). Empty when the text is no date.
std::optional<QDateTime> ParseDate(const QString &text);

// The storage form itself (or a plain yyyy-MM-dd), read fast.
std::optional<QDateTime> ParseStorage(QStringView text);
// The same from UTF-8 bytes, as the engine hands values to functions.
std::optional<QDateTime> ParseStorage(const char *text, int size);

double ToSerial(const QDateTime &value);
QDateTime FromSerial(double serial);

// Row-by-row date arithmetic without Qt's calendar: the serial of a text in
// the storage form (a plain yyyy-MM-dd too), as ToSerial(ParseStorage(..))
// gives it; and the storage form of a serial, as ToStorage(FromSerial(..))
// writes it into out (20 bytes) — 0 when the serial is no date of years
// 1 to 9999, where the callers take the general way.
struct DateParts
{
    int year, month, day, hour, minute, second;
    int dayOfYear() const;
};
std::optional<DateParts> PartsOfStorage(const char *text, int size);
std::optional<double> SerialOfStorage(const char *text, int size);
// The serial of day d of month m of year y, months and days beyond their
// range carried over as DateSerial does; none outside years 1 to 9999.
std::optional<double> SerialOfDate(int y, int m, int d);
int SerialToStorage(double serial, char *out);

} // namespace db::jet
