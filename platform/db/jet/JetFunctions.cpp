/*
 * Registers the built-in functions, operator helpers and a NOCASE collation of the format language
 * on a SQLite connection, each as a user function. The functions table ties each access name to
 * its engine name, argument counts, result type, rule, form and callbacks. FindFunction looks rows
 * up by access name for the front end, and RegisterFunctions creates every row that holds a scalar
 * or step callback, then the collation. Callbacks read arguments through shared converters
 * (numberOf, dateOf, serialOf, textFor) and answer through resultText, resultNumber, resultDate
 * and resultSerial. Several callbacks take trailing Type hints from the front end that decide
 * whether a text is read as a date.
 */
#include "platform/db/jet/JetFunctions.h"
#include "platform/db/jet/JetDate.h"
#include "platform/db/jet/JetFormat.h"
#include "platform/db/jet/JetTexts.h"
#include "platform/core/Clock.h"
#include <QHash>
#include <QLocale>
#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sqlite3.h>

// Jet's functions on the SQLite handle, under the names the front end
// writes (jet_...), so that none collides with SQLite's own functions of
// another meaning (replace, instr, round, date, time ...).

namespace db::jet {

namespace {

using Ctx = sqlite3_context;
using Val = sqlite3_value;

bool isNull(Val *v) { return sqlite3_value_type(v) == SQLITE_NULL; }
// Only the integer and real storage classes count; a text holding digits does not.
bool isNumber(Val *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Reads the text with its byte count; SQL Null gives an empty QString.
QString textOf(Val *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone when this returns.
void resultText(Ctx *c, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(c, u.constData(), u.size(), SQLITE_TRANSIENT);
}

void resultError(Ctx *c, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_error(c, u.constData(), u.size());
}

// Whole finite values below 9e15 in magnitude go out as integers, so 3.0 reads back as 3;
// fractions, larger values, NaN and infinities stay real.
void resultNumber(Ctx *c, double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(c, sqlite3_int64(v));
    else
        sqlite3_result_double(c, v);
}

// The fixed-buffer form of ToStorage is tried first; a zero length falls back to its QString form.
void resultDate(Ctx *c, const QDateTime &d)
{
    char buf[20];
    if (const int n = ToStorage(d, buf))
        return sqlite3_result_text(c, buf, n, SQLITE_TRANSIENT);
    resultText(c, ToStorage(d));
}

std::optional<double> parseNumber(const QString &s)
{
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (ok)
        return d;
    return std::nullopt;
}

// The value as a number, as Jet converts it; empty when it cannot.
std::optional<double> numberOf(Val *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        const QString s = textOf(v);
        if (auto d = parseNumber(s))
            return d;
        if (const auto dt = ParseDate(s))
            return ToSerial(*dt);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// A text in the storage form, read fast; other date texts through ParseDate.
std::optional<QDateTime> dateOfText(const QString &s)
{
    return ParseDate(s); // the storage form first, by hand
}

// Numbers are taken as serials; blobs and Null give nothing.
std::optional<QDateTime> dateOf(Val *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return FromSerial(sqlite3_value_double(v));
    case SQLITE_TEXT:
        // The storage form straight from the engine's bytes; others as text.
        if (auto d = ParseStorage(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)))
            return d;
        return dateOfText(textOf(v));
    default: return std::nullopt;
    }
}

// The value as a date's serial: the storage form read straight from the
// engine's bytes, anything else the general way.
std::optional<double> serialOf(Val *v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        if (auto s = SerialOfStorage(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)))
            return s;
    if (const auto d = dateOf(v))
        return ToSerial(*d);
    return std::nullopt;
}

// A date given by its serial.
void resultSerial(Ctx *c, double serial)
{
    char buf[20];
    if (const int n = SerialToStorage(serial, buf))
        return sqlite3_result_text(c, buf, n, SQLITE_TRANSIENT);
    resultDate(c, FromSerial(serial));
}

// A text that is a date in the sense of "+" and "-" when the front end did
// not know the type: the storage form or a plain ISO date.
bool looksLikeDate(Val *v)
{
    // Only texts of 19 or 10 bytes with dashes at offsets 4 and 7 reach ParseStorage, such as
    // "2024-03-05" or "2024-03-05 10:00:00"; "2024/03/05" is not a date here. The length test
    // comes first, so the reads of p[4] and p[7] stay inside the text.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const int n = sqlite3_value_bytes(v);
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if ((n != 19 && n != 10) || p[4] != '-' || p[7] != '-')
        return false;
    return ParseStorage(p, n).has_value();
}

// Whole values below 1e15 in magnitude print as integers; others get 15 significant digits with an
// upper-case E.
QString generalNumber(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15).toUpper();
}

// CStr: numbers in general form, dates in the short date format.
QString textFor(Val *v, int hint)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return generalNumber(sqlite3_value_double(v));
    case SQLITE_TEXT:
        if (hint == int(Type::Date)) {
            if (const auto d = dateOfText(textOf(v)))
                return GeneralDate(*d);
        }
        return textOf(v);
    case SQLITE_BLOB: return QString::fromUtf8(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return {};
    }
}

int hintOf(Val **a, int argc, int i)
{
    // Argument i holds the operand's Type hint from the front end; when the call has fewer
    // arguments, the hint is Unknown.
    return i < argc ? sqlite3_value_int(a[i]) : int(Type::Unknown);
}

// Rounds to the nearest integer, but a fraction within 1e-9 of one half goes to the even
// neighbour: 2.5 gives 2 * round(1.25) = 2, 3.5 gives 4, and -2.5 gives -2.
double roundHalfEven(double v)
{
    const double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5 || std::fabs(std::fabs(v - std::trunc(v)) - 0.5) < 1e-9)
        return 2.0 * std::round(v / 2.0);
    return r;
}

// ---- now, date, time, dates ------------------------------------------------

QDateTime clockValue(ClockReading which)
{
    const QDateTime n = core::Now();
    // Milliseconds are dropped and every reading is tagged UTC. Date is today at midnight, and
    // Time is the time of day on 30 December 1899.
    const QTime t(n.time().hour(), n.time().minute(), n.time().second());
    switch (which) {
    case ClockReading::Now: return QDateTime(n.date(), t, Qt::UTC);
    case ClockReading::Date: return core::Today().startOfDay(Qt::UTC);
    case ClockReading::Time: return QDateTime(QDate(1899, 12, 30), t, Qt::UTC);
    }
    return {};
}

void fnNow(Ctx *c, int, Val **) { resultDate(c, clockValue(ClockReading::Now)); }
void fnDate(Ctx *c, int, Val **) { resultDate(c, clockValue(ClockReading::Date)); }
void fnTime(Ctx *c, int, Val **) { resultDate(c, clockValue(ClockReading::Time)); }

void fnCDate(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Any number or date text converts; anything else raises TypeMismatch naming the value.
    const auto d = dateOf(a[0]);
    if (!d)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    resultDate(c, *d);
}

void fnDateValue(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto d = dateOf(a[0]);
    if (!d)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    // Keeps the day and drops the time.
    resultDate(c, d->date().startOfDay(Qt::UTC));
}

void fnTimeValue(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto d = dateOf(a[0]);
    if (!d)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    // Keeps the time on 30 December 1899 and drops the day.
    resultDate(c, QDateTime(QDate(1899, 12, 30), d->time(), Qt::UTC));
}

void fnDateSerial(Ctx *c, int, Val **a)
{
    for (int i = 0; i < 3; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(c);
    const int y = sqlite3_value_int(a[0]), m = sqlite3_value_int(a[1]), d = sqlite3_value_int(a[2]);
    // Years below 100 are read as two digits: 0 to 29 become 2000 to 2029 and 30 to 99 become 1930
    // to 1999, so 5 is 2005 and 45 is 1945.
    const int year = y < 100 ? y + (y < 30 ? 2000 : 1900) : y;
    // When SerialOfDate gives nothing, QDate arithmetic lets months and days run over: (2024, 14,
    // 1) is 1 February 2025, and day 0 of March 2024 is 29 February.
    if (const auto serial = SerialOfDate(year, m, d))
        return resultSerial(c, *serial);
    const QDate date = QDate(year, 1, 1).addMonths(m - 1).addDays(d - 1);
    resultDate(c, date.startOfDay(Qt::UTC));
}

void fnTimeSerial(Ctx *c, int, Val **a)
{
    for (int i = 0; i < 3; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(c);
    // Hours, minutes and seconds are summed into seconds and made a fraction of a day, so 25 hours
    // gives 90000 / 86400, one day and one hour.
    const double secs = sqlite3_value_int(a[0]) * 3600.0 + sqlite3_value_int(a[1]) * 60.0 + sqlite3_value_int(a[2]);
    resultDate(c, FromSerial(secs / 86400.0));
}

void fnDatePlus(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    // The left side must read as a date's serial and the right as a number; the result is that
    // serial plus the number taken as days.
    const auto d = serialOf(a[0]);
    const auto n = numberOf(a[1]);
    if (!d || !n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0]) + QLatin1String(" + ") + textOf(a[1])));
    resultSerial(c, *d + *n);
}

void fnDateDiffDays(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = serialOf(a[0]);
    const auto y = serialOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0]) + QLatin1String(" - ") + textOf(a[1])));
    // The serial difference in days, with a fraction when the times differ.
    resultNumber(c, *x - *y);
}

// "+" and "-" where the front end did not know the operands' types.
void fnAdd(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    // Arguments 2 and 3 are the operands' hints. An operand counts as a date when it is hinted
    // Date, or hinted Unknown and date-shaped. Two non-date texts concatenate, so "2" + "3" gives
    // "23". Exactly one date adds the other as days. Two integers add exactly in int64. Everything
    // else, including two dates, adds as numbers, with dates read as serials.
    const int ha = hintOf(a, argc, 2), hb = hintOf(a, argc, 3);
    const bool da = ha == int(Type::Date) || (ha == int(Type::Unknown) && looksLikeDate(a[0]));
    const bool db = hb == int(Type::Date) || (hb == int(Type::Unknown) && looksLikeDate(a[1]));
    const bool ta = sqlite3_value_type(a[0]) == SQLITE_TEXT && !da;
    const bool tb = sqlite3_value_type(a[1]) == SQLITE_TEXT && !db;
    if (ta && tb)
        return resultText(c, textOf(a[0]) + textOf(a[1]));
    if (da != db) {
        const auto d = serialOf(da ? a[0] : a[1]);
        const auto n = numberOf(da ? a[1] : a[0]);
        if (d && n)
            return resultSerial(c, *d + *n);
    } else if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER) {
        return sqlite3_result_int64(c, sqlite3_value_int64(a[0]) + sqlite3_value_int64(a[1]));
    } else {
        const auto x = numberOf(a[0]), y = numberOf(a[1]);
        if (x && y)
            return resultNumber(c, *x + *y);
    }
    resultError(c, texts::TypeMismatch.arg(textOf(a[0]) + QLatin1String(" + ") + textOf(a[1])));
}

void fnSub(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const int ha = hintOf(a, argc, 2), hb = hintOf(a, argc, 3);
    const bool da = ha == int(Type::Date) || (ha == int(Type::Unknown) && looksLikeDate(a[0]));
    const bool db = hb == int(Type::Date) || (hb == int(Type::Unknown) && looksLikeDate(a[1]));
    // Date minus date gives days, and date minus number gives a date. A number minus a date falls
    // through to plain numbers, with the date read as its serial.
    if (da && db) {
        const auto x = serialOf(a[0]), y = serialOf(a[1]);
        if (x && y)
            return resultNumber(c, *x - *y);
    } else if (da) {
        const auto d = serialOf(a[0]);
        const auto n = numberOf(a[1]);
        if (d && n)
            return resultSerial(c, *d - *n);
    } else if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER) {
        return sqlite3_result_int64(c, sqlite3_value_int64(a[0]) - sqlite3_value_int64(a[1]));
    } else {
        const auto x = numberOf(a[0]), y = numberOf(a[1]);
        if (x && y)
            return resultNumber(c, *x - *y);
    }
    resultError(c, texts::TypeMismatch.arg(textOf(a[0]) + QLatin1String(" - ") + textOf(a[1])));
}

void fnAmp(Ctx *c, int argc, Val **a)
{
    // The result is Null only when both sides are Null; a single Null adds empty text, so Null &
    // "a" gives "a". Each side prints as CStr prints it, according to its hint.
    if (isNull(a[0]) && isNull(a[1]))
        return sqlite3_result_null(c);
    resultText(c, textFor(a[0], hintOf(a, argc, 2)) + textFor(a[1], hintOf(a, argc, 3)));
}

// ---- DateAdd, DateDiff, DatePart -------------------------------------------

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Bad };

// The interval's name, read from the engine's bytes: it comes once per row.
Interval intervalOf(Val *v)
{
    static const std::pair<QLatin1StringView, Interval> names[] = {
        {QLatin1StringView("yyyy"), Interval::Year}, {QLatin1StringView("q"), Interval::Quarter},
        {QLatin1StringView("m"), Interval::Month},   {QLatin1StringView("y"), Interval::DayOfYear},
        {QLatin1StringView("d"), Interval::Day},     {QLatin1StringView("w"), Interval::Weekday},
        {QLatin1StringView("ww"), Interval::Week},   {QLatin1StringView("h"), Interval::Hour},
        {QLatin1StringView("n"), Interval::Minute},  {QLatin1StringView("s"), Interval::Second},
    };
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const QByteArrayView bytes(p, sqlite3_value_bytes(v));
    // Blanks beyond ASCII (an ideographic space) are trimmed as Qt trims them.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    const QString wide = ascii ? QString() : textOf(v).trimmed();
    const QLatin1StringView name = ascii ? QLatin1StringView(bytes.trimmed()) : QLatin1StringView();
    for (const auto &[known, interval] : names)
        if (ascii ? name.compare(known, Qt::CaseInsensitive) == 0 : wide.compare(known, Qt::CaseInsensitive) == 0)
            return interval;
    return Interval::Bad;
}

// Day of the week counted from the first day of the week (1 = Sunday).
int weekdayFrom(const QDate &d, int firstDay)
{
    // dayOfWeek % 7 makes Sunday 0. With Monday first (2), a Monday gives 1 and a Sunday gives 7.
    return ((d.dayOfWeek() % 7) - (firstDay - 1) + 7) % 7 + 1;
}

void fnDateAdd(Ctx *c, int, Val **a)
{
    if (isNull(a[1]) || isNull(a[2]))
        return sqlite3_result_null(c);
    const Interval iv = intervalOf(a[0]);
    const auto d = dateOf(a[2]);
    const auto n0 = numberOf(a[1]);
    // A bad interval is reported before a bad date or count.
    if (iv == Interval::Bad)
        return resultError(c, texts::BadInterval.arg(textOf(a[0])));
    if (!d || !n0)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[2])));
    // The count is rounded half to even, so 2.5 adds 2. Years, quarters and months go through
    // QDate, which keeps the day inside the new month: 31 January 2024 plus one month is 29
    // February. Days, day of year and weekday all add days, while hours, minutes and seconds add
    // fractions of a day to the serial.
    const int n = int(roundHalfEven(*n0));
    QDateTime r = *d;
    switch (iv) {
    case Interval::Year: r = QDateTime(d->date().addYears(n), d->time(), Qt::UTC); break;
    case Interval::Quarter: r = QDateTime(d->date().addMonths(3 * n), d->time(), Qt::UTC); break;
    case Interval::Month: r = QDateTime(d->date().addMonths(n), d->time(), Qt::UTC); break;
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: r = QDateTime(d->date().addDays(n), d->time(), Qt::UTC); break;
    case Interval::Week: r = QDateTime(d->date().addDays(7 * qint64(n)), d->time(), Qt::UTC); break;
    case Interval::Hour: r = FromSerial(ToSerial(*d) + n / 24.0); break;
    case Interval::Minute: r = FromSerial(ToSerial(*d) + n / 1440.0); break;
    case Interval::Second: r = FromSerial(ToSerial(*d) + n / 86400.0); break;
    case Interval::Bad: break;
    }
    resultDate(c, r);
}

void fnDateDiff(Ctx *c, int argc, Val **a)
{
    if (isNull(a[1]) || isNull(a[2]))
        return sqlite3_result_null(c);
    const Interval iv = intervalOf(a[0]);
    if (iv == Interval::Bad)
        return resultError(c, texts::BadInterval.arg(textOf(a[0])));
    const auto x = dateOf(a[1]), y = dateOf(a[2]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[1]) + QLatin1String(", ") + textOf(a[2])));
    // The fourth argument is the first day of the week; it is Sunday (1) when absent, Null or not
    // positive.
    const int firstDay = argc > 3 && !isNull(a[3]) && sqlite3_value_int(a[3]) > 0 ? sqlite3_value_int(a[3]) : 1;
    const QDate d1 = x->date(), d2 = y->date();
    // Year, quarter and month count the boundaries crossed between the two dates and ignore times:
    // 31 December 2023 to 1 January 2024 is one year.
    const qint64 days = d1.daysTo(d2);
    qint64 r = 0;
    switch (iv) {
    case Interval::Year: r = d2.year() - d1.year(); break;
    case Interval::Quarter: r = (d2.year() * 4 + (d2.month() - 1) / 3) - (d1.year() * 4 + (d1.month() - 1) / 3); break;
    case Interval::Month: r = (d2.year() * 12 + d2.month()) - (d1.year() * 12 + d1.month()); break;
    case Interval::DayOfYear:
    case Interval::Day: r = days; break;
    // Whole seven-day spans, truncated toward zero.
    case Interval::Weekday: r = days / 7; break;
    case Interval::Week: {
        // Both dates move back to the first day of their week, and whole weeks between those
        // starts are counted. With Sunday first, Saturday 6 January 2024 to Sunday 7 January gives
        // 1.
        const QDate s1 = d1.addDays(-(weekdayFrom(d1, firstDay) - 1));
        const QDate s2 = d2.addDays(-(weekdayFrom(d2, firstDay) - 1));
        r = s1.daysTo(s2) / 7;
        break;
    }
    // Clock fields are subtracted without borrowing: 23:59 to 00:01 the next day is 1 hour, or 2
    // minutes.
    case Interval::Hour: r = days * 24 + y->time().hour() - x->time().hour(); break;
    case Interval::Minute:
        r = (days * 24 + y->time().hour() - x->time().hour()) * 60 + y->time().minute() - x->time().minute();
        break;
    case Interval::Second:
        r = ((days * 24 + y->time().hour() - x->time().hour()) * 60 + y->time().minute() - x->time().minute()) * 60
            + y->time().second() - x->time().second();
        break;
    case Interval::Bad: break;
    }
    sqlite3_result_int64(c, r);
}

void fnDatePart(Ctx *c, int argc, Val **a)
{
    if (isNull(a[1]))
        return sqlite3_result_null(c);
    const Interval iv = intervalOf(a[0]);
    if (iv == Interval::Bad)
        return resultError(c, texts::BadInterval.arg(textOf(a[0])));
    // The parts of a stored date straight from its text; other values (and
    // the days of the week) through QDate.
    const auto stored = sqlite3_value_type(a[1]) == SQLITE_TEXT
                            ? PartsOfStorage(reinterpret_cast<const char *>(sqlite3_value_text(a[1])), sqlite3_value_bytes(a[1]))
                            : std::nullopt;
    DateParts p{};
    QDate d;
    // With the stored form, a QDate is built only for weekday and week, which need one; day of
    // year comes from DateParts.
    if (stored) {
        p = *stored;
        if (iv == Interval::Weekday || iv == Interval::Week)
            d = QDate(p.year, p.month, p.day);
    } else {
        // Other values go through dateOf, and their fields are copied into the same DateParts.
        const auto x = dateOf(a[1]);
        if (!x)
            return resultError(c, texts::TypeMismatch.arg(textOf(a[1])));
        d = x->date();
        d.getDate(&p.year, &p.month, &p.day);
        p.hour = x->time().hour();
        p.minute = x->time().minute();
        p.second = x->time().second();
    }
    const int firstDay = argc > 2 && !isNull(a[2]) && sqlite3_value_int(a[2]) > 0 ? sqlite3_value_int(a[2]) : 1;
    int r = 0;
    switch (iv) {
    case Interval::Year: r = p.year; break;
    case Interval::Quarter: r = (p.month - 1) / 3 + 1; break;
    case Interval::Month: r = p.month; break;
    case Interval::DayOfYear: r = stored ? p.dayOfYear() : d.dayOfYear(); break;
    case Interval::Day: r = p.day; break;
    case Interval::Weekday: r = weekdayFrom(d, firstDay); break;
    case Interval::Week: {
        // Week 1 is the week of 1 January.
        const QDate jan1(d.year(), 1, 1);
        // 1 January 2024 is a Monday, weekday 2 with Sunday first. So 6 January (day 6) is (5 + 1)
        // / 7 + 1 = 1, and Sunday 7 January is (6 + 1) / 7 + 1 = 2.
        r = (d.dayOfYear() - 1 + weekdayFrom(jan1, firstDay) - 1) / 7 + 1;
        break;
    }
    case Interval::Hour: r = p.hour; break;
    case Interval::Minute: r = p.minute; break;
    case Interval::Second: r = p.second; break;
    case Interval::Bad: break;
    }
    sqlite3_result_int(c, r);
}

// ---- conversions -------------------------------------------------------

void fnCStr(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Argument 1, when present, is the value's type hint.
    resultText(c, textFor(a[0], hintOf(a, argc, 1)));
}

void fnFormat(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString fmt = isNull(a[1]) ? QString() : textOf(a[1]);
    const int hint = hintOf(a, argc, 2);
    // A Null or empty format prints the value as CStr would.
    if (fmt.isEmpty())
        return resultText(c, textFor(a[0], hint));
    FormatValue v;
    // Stored numbers go in as numbers. A text is tried as a date unless it is hinted Text and the
    // format is not a date format. It is parsed as a number only when it is not a date, and the
    // text itself is kept for text formats and for values that are neither.
    if (isNumber(a[0])) {
        v.number = sqlite3_value_double(a[0]);
    } else {
        const QString s = textOf(a[0]);
        v.text = s;
        if (hint != int(Type::Text) || IsDateFormat(fmt))
            if (const auto d = dateOfText(s))
                v.date = *d;
        if (!v.date)
            v.number = parseNumber(s);
    }
    resultText(c, Format(v, fmt));
}

// CInt and CLng: rounded half to even, Overflow outside Integer / Long.
template <qint64 Lo, qint64 Hi>
void fnCInteger(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    // Rounding comes before the range test: CInt(32767.5) rounds to 32768 and overflows, while
    // CByte(-0.5) rounds to -0 and gives 0.
    const double r = roundHalfEven(*n);
    // The negated test also sends NaN to Overflow.
    if (!(r >= double(Lo) && r <= double(Hi)))
        return resultError(c, texts::Overflow.arg(textOf(a[0])));
    sqlite3_result_int64(c, sqlite3_int64(r));
}

// CCur: Currency is exact to four decimals, rounded half to even.
double toCurrency(double v) { return roundHalfEven(v * 10000.0) / 10000.0; }

void fnCCur(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    // A magnitude beyond this limit overflows. Otherwise the value is rounded half to even at four
    // decimals.
    if (std::fabs(*n) > 922337203685477.0)
        return resultError(c, texts::Overflow.arg(textOf(a[0])));
    resultNumber(c, toCurrency(*n));
}

void fnIsNumeric(Ctx *c, int, Val **a)
{
    bool yes = isNumber(a[0]);
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT)
        yes = parseNumber(textOf(a[0])).has_value();
    sqlite3_result_int(c, yes ? -1 : 0);
}

void fnIsDate(Ctx *c, int, Val **a)
{
    // Only text can count as a date here; a number, even a valid serial, gives 0.
    const bool yes = sqlite3_value_type(a[0]) == SQLITE_TEXT && ParseDate(textOf(a[0])).has_value();
    sqlite3_result_int(c, yes ? -1 : 0);
}

void fnCDbl(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    // Always a real result, even for whole numbers.
    sqlite3_result_double(c, *n);
}

void fnCBool(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // The words true, yes, false and no are read in any case. Everything else goes through
    // numberOf, where any non-zero value gives 1.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        const QString s = textOf(a[0]).trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes"))
            return sqlite3_result_int(c, 1);
        if (s == QLatin1String("false") || s == QLatin1String("no"))
            return sqlite3_result_int(c, 0);
    }
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    sqlite3_result_int(c, *n != 0 ? 1 : 0);
}

void fnVal(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Stored numbers come back unchanged.
    if (isNumber(a[0]))
        return sqlite3_result_value(c, a[0]);
    QString s = textOf(a[0]);
    // Spaces anywhere are removed first, so "1 2 3abc" reads as 123.
    s.remove(QLatin1Char(' '));
    // &H and &O numbers: up to 16 bits an Integer, up to 32 a Long, so that
    // &HFFFF is -1.
    if (s.size() > 2 && s[0] == QLatin1Char('&') && (s[1].toUpper() == QLatin1Char('H') || s[1].toUpper() == QLatin1Char('O'))) {
        const bool hex = s[1].toUpper() == QLatin1Char('H');
        int j = 2;
        // Digits are read up to the first one that does not belong. "&HZ" yields no digits, fails
        // to convert and gives 0.
        while (j < s.size() && (hex ? s[j].isDigit() || QStringLiteral("abcdefABCDEF").contains(s[j]) : (s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('7'))))
            ++j;
        bool ok = false;
        const quint64 u = s.mid(2, j - 2).toULongLong(&ok, hex ? 16 : 8);
        if (!ok)
            return sqlite3_result_int(c, 0);
        if (u <= 0xFFFF)
            return sqlite3_result_int64(c, qint16(quint16(u)));
        // &H10000 gives 65536 and &HFFFFFFFF gives -1; anything wider than 32 bits overflows.
        if (u <= 0xFFFFFFFFull)
            return sqlite3_result_int64(c, qint32(quint32(u)));
        return resultError(c, texts::Overflow.arg(textOf(a[0])));
    }
    // Reads an optional sign, digits, then one point and more digits, and stops at anything else;
    // there is no exponent, so "1e3" gives 1 and "abc" gives 0.
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    resultNumber(c, s.left(i).toDouble());
}

// ---- texts -------------------------------------------------------------

QString textArg(Val *v) { return textFor(v, 0); }

void fnUCase(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    resultText(c, textArg(a[0]).toUpper());
}

void fnLCase(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    resultText(c, textArg(a[0]).toLower());
}

void fnMid(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2])))
        return sqlite3_result_null(c);
    // Start counts from 1, and running past the end just gives less text: Mid("abc", 2) is "bc". A
    // start below 1 or a negative length raises TypeMismatch.
    const QString s = textArg(a[0]);
    const int start = sqlite3_value_int(a[1]);
    if (start < 1)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Mid")));
    const int len = argc > 2 ? sqlite3_value_int(a[2]) : -1;
    if (argc > 2 && len < 0)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Mid")));
    resultText(c, s.mid(start - 1, len));
}

void fnLeft(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    // A negative length counts as 0.
    resultText(c, textArg(a[0]).left(std::max(0, sqlite3_value_int(a[1]))));
}

void fnRight(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    resultText(c, textArg(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}

// InStr([start,] text, sought [, compare]); text comparison by default.
void fnInStr(Ctx *c, int argc, Val **a)
{
    int start = 1, i = 0;
    // With three or four arguments, the first one is the start position.
    if (argc >= 3) {
        if (isNull(a[0]))
            return sqlite3_result_null(c);
        start = sqlite3_value_int(a[0]);
        i = 1;
    }
    if (isNull(a[i]) || isNull(a[i + 1]))
        return sqlite3_result_null(c);
    // The comparison is binary only when a fourth argument is 0; otherwise case is ignored, so
    // InStr(2, "abcabc", "A") finds the second a and gives 4.
    const bool binary = argc == 4 && sqlite3_value_int(a[3]) == 0;
    const QString s = textArg(a[i]), sought = textArg(a[i + 1]);
    if (start < 1)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("InStr")));
    // An empty sought text is found at the start itself, even one place past the end; a start
    // beyond that gives 0.
    if (start > s.size() + (sought.isEmpty() ? 1 : 0))
        return sqlite3_result_int(c, 0);
    if (sought.isEmpty())
        return sqlite3_result_int(c, start);
    const int at = s.indexOf(sought, start - 1, binary ? Qt::CaseSensitive : Qt::CaseInsensitive);
    sqlite3_result_int(c, at + 1);
}

void fnLen(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Counts UTF-16 units of the value's text form, so Len(123) is 3.
    sqlite3_result_int(c, int(textArg(a[0]).size()));
}

void fnSpace(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    resultText(c, QString(std::max(0, sqlite3_value_int(a[0])), QLatin1Char(' ')));
}

void fnString(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const QString cs = textArg(a[1]);
    // A numeric second argument is a character code. A text gives its first character, and an
    // empty text gives the null character.
    const QChar ch = isNumber(a[1]) ? QChar(sqlite3_value_int(a[1])) : (cs.isEmpty() ? QChar() : cs[0]);
    resultText(c, QString(std::max(0, sqlite3_value_int(a[0])), ch));
}

void fnStr(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    const QString s = generalNumber(*n);
    // Non-negative numbers get a leading space where the sign would go: Str(5) is " 5", and
    // Str(-5) is "-5".
    resultText(c, *n >= 0 ? QLatin1Char(' ') + s : s);
}

void fnLTrim(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    int i = 0;
    // Only U+0020 is trimmed, not tabs or other blanks; RTrim and Trim follow the same rule.
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    resultText(c, s.mid(i));
}

void fnRTrim(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    int i = s.size();
    while (i > 0 && s[i - 1] == QLatin1Char(' '))
        --i;
    resultText(c, s.left(i));
}

void fnTrim(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    int i = 0, j = s.size();
    while (i < j && s[i] == QLatin1Char(' '))
        ++i;
    while (j > i && s[j - 1] == QLatin1Char(' '))
        --j;
    resultText(c, s.mid(i, j - i));
}

// Replace(text, find, with [, start [, count [, compare]]]): binary
// comparison by default; with a start, the result begins there.
void fnReplace(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    // A Null find or replacement counts as empty. An empty find returns the text from start onward
    // unchanged.
    const QString find = isNull(a[1]) ? QString() : textArg(a[1]);
    const QString with = isNull(a[2]) ? QString() : textArg(a[2]);
    const int start = argc > 3 && !isNull(a[3]) ? sqlite3_value_int(a[3]) : 1;
    // -1 means no limit, and 0 replaces nothing. Only a sixth argument of 1 ignores case.
    int count = argc > 4 && !isNull(a[4]) ? sqlite3_value_int(a[4]) : -1;
    const Qt::CaseSensitivity cs = argc > 5 && sqlite3_value_int(a[5]) == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (start < 1)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Replace")));
    // The text before start is dropped from the result: Replace("abcabc", "b", "X", 3) is "caXc".
    QString rest = s.mid(start - 1);
    if (find.isEmpty())
        return resultText(c, rest);
    QString out;
    int from = 0;
    while (count != 0) {
        const int at = rest.indexOf(find, from, cs);
        if (at < 0)
            break;
        out += rest.mid(from, at - from) + with;
        // The search resumes after each replaced match, so replacements are never searched again:
        // "aaa" with "aa" replaced by "a" gives "aa".
        from = at + find.size();
        if (count > 0)
            --count;
    }
    out += rest.mid(from);
    resultText(c, out);
}

void fnChr(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // The code becomes a single UTF-16 unit.
    resultText(c, QString(QChar(sqlite3_value_int(a[0]))));
}

void fnAsc(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    if (s.isEmpty())
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Asc")));
    // The value of the first UTF-16 unit; an empty text raises TypeMismatch.
    sqlite3_result_int(c, s[0].unicode());
}

// ---- numbers -----------------------------------------------------------

template <double (*F)(double)>
void fnMath(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    const double r = F(*n);
    // A NaN result, such as Sqr(-1) or Log(0) through jetSqr and jetLog, raises TypeMismatch;
    // infinities pass through as reals.
    if (std::isnan(r))
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    resultNumber(c, r);
}

// Floor: Int(-2.5) is -3, where Fix truncates to -2.
double jetInt(double v) { return std::floor(v); }

// Int and Fix of a date: the date at midnight, still a date.
template <double (*F)(double)>
void fnIntOrDate(Ctx *c, int argc, Val **a)
{
    // A date-shaped text stays a date: its serial is floored or truncated, and the result is given
    // in date form. Other values, and date-shaped texts that dateOf cannot read, go through
    // fnMath.
    if (looksLikeDate(a[0])) {
        if (const auto d = dateOf(a[0]))
            return resultDate(c, FromSerial(F(ToSerial(*d))));
    }
    fnMath<F>(c, argc, a);
}
double jetFix(double v) { return std::trunc(v); }
double jetSqr(double v) { return v < 0 ? std::nan("") : std::sqrt(v); }
double jetSgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
double jetAtn(double v) { return std::atan(v); }
double jetAbs(double v) { return std::fabs(v); }
double jetSin(double v) { return std::sin(v); }
double jetCos(double v) { return std::cos(v); }
double jetTan(double v) { return std::tan(v); }
double jetExp(double v) { return std::exp(v); }
double jetLog(double v) { return v <= 0 ? std::nan("") : std::log(v); }

void fnSqrtLikeFloat(Ctx *c, int argc, Val **a) { fnMath<jetSqr>(c, argc, a); }

void fnRound(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    // Places default to 0, which gives an integer result; any other count gives a real. The scaled
    // value is rounded half to even: Round(2.5) is 2, and Round(0.125, 2) is 0.12.
    const int places = argc > 1 && !isNull(a[1]) ? sqlite3_value_int(a[1]) : 0;
    const double scale = std::pow(10.0, places);
    const double r = roundHalfEven(*n * scale) / scale;
    if (places == 0)
        return sqlite3_result_int64(c, sqlite3_int64(r));
    sqlite3_result_double(c, r);
}

void fnMod(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = numberOf(a[0]), y = numberOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Mod")));
    // Both operands are first rounded half to even to integers, and the remainder keeps the
    // dividend's sign: 7.5 Mod 2 is 8 Mod 2 = 0, and -7 Mod 2 is -1. A divisor that rounds to 0,
    // such as 0.4, raises DivisionByZero.
    const qint64 b = qint64(roundHalfEven(*y));
    if (b == 0)
        return resultError(c, texts::DivisionByZero);
    sqlite3_result_int64(c, qint64(roundHalfEven(*x)) % b);
}

void fnIDiv(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = numberOf(a[0]), y = numberOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("\\")));
    const qint64 b = qint64(roundHalfEven(*y));
    if (b == 0)
        return resultError(c, texts::DivisionByZero);
    sqlite3_result_int64(c, qint64(roundHalfEven(*x)) / b);
}

// "/": floating point; a zero divisor is an error, as in Jet.
void fnDiv(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = numberOf(a[0]), y = numberOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("/")));
    if (*y == 0)
        return resultError(c, texts::DivisionByZero);
    // Always a real result, even when the quotient is whole.
    sqlite3_result_double(c, *x / *y);
}

void fnPow(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = numberOf(a[0]), y = numberOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("^")));
    // Goes through resultNumber, so 2 ^ 3 comes back as the integer 8.
    resultNumber(c, std::pow(*x, *y));
}

// ---- texts as Jet compares them -------------------------------------------

char32_t foldChar(char32_t u)
{
    // ASCII is folded by hand. Full-width forms map to their ASCII letters and fold again, so a
    // full-width A becomes a; other characters use Qt's case folding.
    if (u < 0x80)
        return u >= 'A' && u <= 'Z' ? u + 32 : u;
    if (u >= 0xFF01 && u <= 0xFF5E) // full-width forms of ASCII
        return foldChar(u - 0xFEE0);
    if (u == 0x3000) // ideographic space
        return ' ';
    return QChar::toCaseFolded(u);
}

char32_t nextUtf8(const unsigned char *p, int n, int &i)
{
    const unsigned char b = p[i];
    // The lead byte alone sets the length. A sequence running past n, or a byte that cannot start
    // a sequence, is read as that single byte's value.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + len > n)
        len = 1;
    char32_t u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k)
        u = (u << 6) | (p[i + k] & 0x3F);
    i += len;
    return u;
}

// The collation NOCASE of the engine: letters of any script without regard
// to case, full-width forms as their ASCII letters; ASCII-only texts compare
// as SQLite's own NOCASE does, so indexes it built keep their order.
int collateNoCase(void *, int n1, const void *v1, int n2, const void *v2)
{
    // ASCII letters folded by a table, as SQLite's own NOCASE does.
    static const auto lower = [] {
        std::array<unsigned char, 128> t{};
        for (int i = 0; i < 128; ++i)
            t[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
        return t;
    }();
    const auto *p1 = static_cast<const unsigned char *>(v1);
    const auto *p2 = static_cast<const unsigned char *>(v2);
    const int n = std::min(n1, n2);
    // Identical bytes are identical characters: skip them, back to the start
    // of the character where the texts part.
    int i = 0;
    // Equal bytes are equal characters under any folding, so the common prefix is skipped; if one
    // text ends inside it, the shorter one sorts first.
    while (i < n && p1[i] == p2[i])
        ++i;
    if (i == n)
        return n1 - n2;
    // Steps back to a character boundary, so that the decoding below starts on a lead byte in both
    // texts.
    while (i > 0 && ((p1[i] & 0xC0) == 0x80 || (p2[i] & 0xC0) == 0x80))
        --i;
    // While both bytes are ASCII the table decides: "ABC" sorts before "abd", because c is below d
    // once folded.
    while (i < n && (p1[i] | p2[i]) < 0x80) {
        if (p1[i] != p2[i] && lower[p1[i]] != lower[p2[i]])
            return int(lower[p1[i]]) - int(lower[p2[i]]);
        ++i;
    }
    if (i == n)
        return n1 - n2;
    // Past ASCII, both texts are decoded from the same offset, since the bytes before it matched,
    // and compared by folded code point; a text with characters left over sorts last.
    int j = i;
    while (i < n1 && j < n2) {
        const char32_t ua = foldChar(nextUtf8(p1, n1, i));
        const char32_t ub = foldChar(nextUtf8(p2, n2, j));
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return (i < n1) - (j < n2);
}

QVector<char32_t> folded(QStringView s)
{
    QVector<char32_t> out;
    out.reserve(s.size());
    for (char32_t u : s.toUcs4())
        out.push_back(foldChar(u));
    return out;
}

// LIKE as Jet reads it through ADO: % any run, _ one character, [abc],
// [a-z], [!abc] one of (not of) a list; [%] and [_] stand for themselves.
// Texts are folded first, so letter case does not count.
bool likeMatch(const QVector<char32_t> &t, int ti, const QVector<char32_t> &p, int pi)
{
    while (pi < p.size()) {
        const char32_t c = p[pi];
        // A run of % collapses into one; a trailing % matches the rest. Otherwise every split of
        // the remaining text is tried, shortest first.
        if (c == '%') {
            while (pi < p.size() && p[pi] == '%')
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = ti; k <= t.size(); ++k)
                if (likeMatch(t, k, p, pi))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if (c == '_') {
            ++pi;
            ++ti;
            continue;
        }
        if (c == '[') {
            int k = pi + 1;
            bool negate = false;
            // ! or ^ negates only when something other than ] follows, so "[!]" is a list holding
            // !.
            if (k < p.size() && (p[k] == '!' || p[k] == '^') && k + 1 < p.size() && p[k + 1] != ']') {
                negate = true;
                ++k;
            }
            bool in = false;
            const int listStart = k;
            // A ] right at the start of the list is a member, so "[]]" matches ]. x-y is a range
            // of folded code points, so "[A-Z]" after folding reads as "[a-z]".
            while (k < p.size() && (p[k] != ']' || k == listStart)) {
                if (k + 2 < p.size() && p[k + 1] == '-' && p[k + 2] != ']') {
                    in = in || (t[ti] >= p[k] && t[ti] <= p[k + 2]);
                    k += 3;
                } else {
                    in = in || t[ti] == p[k];
                    ++k;
                }
            }
            if (k >= p.size()) // no closing bracket: the [ is a character
                in = t[ti] == '[';
            else
                pi = k + 1;
            if (k >= p.size())
                ++pi;
            // "[!a-c]x" thus matches "dx" but not "bx".
            if (in == negate)
                return false;
            ++ti;
            continue;
        }
        if (t[ti] != c)
            return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
}

void fnLike(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    // The pattern is folded once per statement when it is a constant.
    auto *pattern = static_cast<QVector<char32_t> *>(sqlite3_get_auxdata(c, 1));
    // The folded pattern is kept in slot 1 of the auxiliary data. SQLite may drop it at any time,
    // even at once, which the second read detects; the pattern is then folded locally for this row
    // only.
    if (!pattern) {
        pattern = new QVector<char32_t>(folded(textFor(a[1], 0)));
        sqlite3_set_auxdata(c, 1, pattern, [](void *p) { delete static_cast<QVector<char32_t> *>(p); });
        pattern = static_cast<QVector<char32_t> *>(sqlite3_get_auxdata(c, 1));
        if (!pattern) {
            const QVector<char32_t> p = folded(textFor(a[1], 0));
            return sqlite3_result_int(c, likeMatch(folded(textFor(a[0], 0)), 0, p, 0) ? 1 : 0);
        }
    }
    sqlite3_result_int(c, likeMatch(folded(textFor(a[0], 0)), 0, *pattern, 0) ? 1 : 0);
}

void fnInStrRev(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const QString s = textFor(a[0], 0), sought = textFor(a[1], 0);
    // A missing, Null or -1 start searches the whole text; 0 and other negative values raise
    // TypeMismatch.
    const int start = argc > 2 && !isNull(a[2]) ? sqlite3_value_int(a[2]) : -1;
    // Case is ignored unless a fourth argument is 0.
    const bool binary = argc > 3 && sqlite3_value_int(a[3]) == 0;
    if (start == 0 || start < -1)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("InStrRev")));
    if (start > s.size())
        return sqlite3_result_int(c, 0);
    if (sought.isEmpty())
        return sqlite3_result_int(c, start < 0 ? int(s.size()) : start);
    // A match must end at or before start: InStrRev("abcabc", "bc", 4) searches back from index 2,
    // finds "bc" at index 1 and gives 2.
    const int from = start < 0 ? -1 : start - int(sought.size());
    if (start >= 0 && from < 0)
        return sqlite3_result_int(c, 0);
    const int at = s.lastIndexOf(sought, from, binary ? Qt::CaseSensitive : Qt::CaseInsensitive);
    sqlite3_result_int(c, at + 1);
}

void fnStrReverse(Ctx *c, int, Val **a)
{
    // Unlike most functions here, Null raises InvalidNull instead of giving Null. The text is
    // reversed one UTF-16 unit at a time.
    if (isNull(a[0]))
        return resultError(c, texts::InvalidNull);
    QString s = textFor(a[0], 0);
    std::reverse(s.begin(), s.end());
    resultText(c, s);
}

const QLocale &chinese()
{
    // One locale shared by WeekdayName and MonthName.
    static const QLocale zh(QLocale::Chinese, QLocale::China);
    return zh;
}

// WeekdayName(n [, abbreviate [, first day]]): 1 is the first day of the
// week, Sunday unless told otherwise.
void fnWeekdayName(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return resultError(c, texts::InvalidNull);
    const int n = sqlite3_value_int(a[0]);
    const bool abbreviate = argc > 1 && !isNull(a[1]) && sqlite3_value_int(a[1]) != 0;
    const int first = argc > 2 && !isNull(a[2]) && sqlite3_value_int(a[2]) > 0 ? sqlite3_value_int(a[2]) : 1;
    // A first day that is not positive means Sunday; one above 7 raises BadArgument.
    if (n < 1 || n > 7 || first > 7)
        return resultError(c, texts::BadArgument.arg(QStringLiteral("WeekdayName")));
    // With Monday first (2), n = 1 gives (0 + 1) % 7 = 1, Monday, and n = 7 gives 0, Sunday, which
    // Qt numbers 7.
    const int sundayBased = (n - 1 + first - 1) % 7; // 0 = Sunday
    const int qtDay = sundayBased == 0 ? 7 : sundayBased;
    resultText(c, chinese().dayName(qtDay, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat));
}

void fnMonthName(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return resultError(c, texts::InvalidNull);
    const int n = sqlite3_value_int(a[0]);
    const bool abbreviate = argc > 1 && !isNull(a[1]) && sqlite3_value_int(a[1]) != 0;
    if (n < 1 || n > 12)
        return resultError(c, texts::BadArgument.arg(QStringLiteral("MonthName")));
    // Names come from the shared Chinese locale, short or long.
    resultText(c, chinese().monthName(n, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat));
}

// ---- aggregates ----------------------------------------------------------

// First and Last: the value of the first (last) row read, Null included.
struct Kept
{
    // A copy made by sqlite3_value_dup and owned by the group; it is freed when stepKeep replaces
    // it or after finalKeep has returned it.
    sqlite3_value *value = nullptr;
    // First stops at the first row even when that row's value was Null, since the Null is still
    // duplicated and seen is set.
    bool seen = false;
};

template <bool Last>
void stepKeep(Ctx *c, int, Val **a)
{
    // sqlite3_aggregate_context zero-fills the state on first use, so value starts null and seen
    // starts false; a null return means SQLite could not allocate.
    auto *k = static_cast<Kept *>(sqlite3_aggregate_context(c, sizeof(Kept)));
    if (!k || (k->seen && !Last))
        return;
    if (k->value)
        sqlite3_value_free(k->value);
    k->value = sqlite3_value_dup(a[0]);
    k->seen = true;
}

void finalKeep(Ctx *c)
{
    auto *k = static_cast<Kept *>(sqlite3_aggregate_context(c, 0));
    // With no rows, no context was ever made, and the result is Null.
    if (!k || !k->value)
        return sqlite3_result_null(c);
    // sqlite3_result_value copies the value, so the kept copy can be freed straight away.
    sqlite3_result_value(c, k->value);
    sqlite3_value_free(k->value);
    k->value = nullptr;
}

// Var, VarP, StDev, StDevP over the values that are not Null (Welford).
struct Moments
{
    // Running state for Welford's method: the count, the mean and m2, the sum of squared
    // deviations from the mean. For 2, 4, 6, m2 goes 0, 2, 8 as the mean goes 2, 3, 4, so Var is 8
    // / 2 = 4 and VarP is 8 / 3.
    qint64 n = 0;
    double mean = 0, m2 = 0;
};

void stepMoments(Ctx *c, int, Val **a)
{
    // Nulls are skipped before any context is made, so a group of only Nulls reads as empty.
    if (isNull(a[0]))
        return;
    auto *m = static_cast<Moments *>(sqlite3_aggregate_context(c, sizeof(Moments)));
    const auto x = numberOf(a[0]);
    if (!m)
        return;
    // A value that is not a number raises TypeMismatch for the whole aggregate.
    if (!x)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    ++m->n;
    const double d = *x - m->mean;
    m->mean += d / double(m->n);
    m->m2 += d * (*x - m->mean);
}

template <bool Population, bool Root>
void finalMoments(Ctx *c)
{
    const auto *m = static_cast<Moments *>(sqlite3_aggregate_context(c, 0));
    const qint64 n = m ? m->n : 0;
    // The sample forms need two values and the population forms one; with fewer, the result is
    // Null.
    if (n == 0 || (!Population && n < 2))
        return sqlite3_result_null(c);
    const double v = m->m2 / double(Population ? n : n - 1);
    sqlite3_result_double(c, Root ? std::sqrt(v) : v);
}

using T = Type;
using R = ResultOf;
using F = Form;

// Every function of the engine. Rows without an Access name are the
// front end's helpers for operators; rows without an engine name are
// written by the front end itself (JetCalls.cpp).
const Function functions[] = {
    // access       engine            min max result     rule              form        args  scalar
    {"NOW", "jet_now", 0, 0, T::Date, R::Fixed, F::Special, 0, fnNow, nullptr, nullptr, false},
    {"DATE", "jet_date", 0, 0, T::Date, R::Fixed, F::Special, 0, fnDate, nullptr, nullptr, false},
    {"TIME", "jet_time", 0, 0, T::Date, R::Fixed, F::Special, 0, fnTime, nullptr, nullptr, false},
    {"CDATE", "jet_cdate", 1, 1, T::Date, R::Fixed, F::Call, 1, fnCDate},
    {"CVDATE", "jet_cdate", 1, 1, T::Date, R::Fixed, F::Call, 1, nullptr},
    {"DATEVALUE", "jet_datevalue", 1, 1, T::Date, R::Fixed, F::Call, 1, fnDateValue},
    {"TIMEVALUE", "jet_timevalue", 1, 1, T::Date, R::Fixed, F::Call, 1, fnTimeValue},
    {"DATESERIAL", "jet_dateserial", 3, 3, T::Date, R::Fixed, F::Call, 3, fnDateSerial},
    {"TIMESERIAL", "jet_timeserial", 3, 3, T::Date, R::Fixed, F::Call, 3, fnTimeSerial},
    {"DATEADD", "jet_dateadd", 3, 3, T::Date, R::Fixed, F::Call, 3, fnDateAdd},
    {"DATEDIFF", "jet_datediff", 3, 5, T::Number, R::Fixed, F::Call, -1, fnDateDiff},
    {"DATEPART", "jet_datepart", 2, 4, T::Number, R::Fixed, F::Call, -1, fnDatePart},
    {"YEAR", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"MONTH", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"DAY", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"HOUR", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"MINUTE", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"SECOND", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"WEEKDAY", nullptr, 1, 2, T::Number, R::Fixed, F::Special, 0},
    {"WEEKDAYNAME", "jet_weekdayname", 1, 3, T::Text, R::Fixed, F::Call, -1, fnWeekdayName},
    {"MONTHNAME", "jet_monthname", 1, 2, T::Text, R::Fixed, F::Call, -1, fnMonthName},
    {"FORMAT", "jet_format", 1, 2, T::Text, R::Fixed, F::Typed, 3, fnFormat},
    {"CSTR", "jet_cstr", 1, 1, T::Text, R::Fixed, F::Typed, 2, fnCStr},
    {"CINT", "jet_cint", 1, 1, T::Number, R::Fixed, F::Call, 1, fnCInteger<-32768, 32767>},
    {"CLNG", "jet_clng", 1, 1, T::Number, R::Fixed, F::Call, 1, fnCInteger<-2147483648LL, 2147483647LL>},
    {"CBYTE", "jet_cbyte", 1, 1, T::Number, R::Fixed, F::Call, 1, fnCInteger<0, 255>},
    {"CDBL", "jet_cdbl", 1, 1, T::Number, R::Fixed, F::Call, 1, fnCDbl},
    {"CSNG", "jet_cdbl", 1, 1, T::Number, R::Fixed, F::Call, 1, nullptr},
    {"CDEC", "jet_cdbl", 1, 1, T::Number, R::Fixed, F::Call, 1, nullptr},
    {"CCUR", "jet_ccur", 1, 1, T::Money, R::Fixed, F::Call, 1, fnCCur},
    {"CBOOL", "jet_cbool", 1, 1, T::Bool, R::Fixed, F::Call, 1, fnCBool},
    {"VAL", "jet_val", 1, 1, T::Number, R::Fixed, F::Call, 1, fnVal},
    {"ISNUMERIC", "jet_isnumeric", 1, 1, T::Bool, R::Fixed, F::Call, 1, fnIsNumeric},
    {"ISDATE", "jet_isdate", 1, 1, T::Bool, R::Fixed, F::Call, 1, fnIsDate},
    {"UCASE", "jet_ucase", 1, 1, T::Text, R::Fixed, F::Call, 1, fnUCase},
    {"LCASE", "jet_lcase", 1, 1, T::Text, R::Fixed, F::Call, 1, fnLCase},
    {"MID", "jet_mid", 2, 3, T::Text, R::Fixed, F::Call, -1, fnMid},
    {"LEFT", "jet_left", 2, 2, T::Text, R::Fixed, F::Call, 2, fnLeft},
    {"RIGHT", "jet_right", 2, 2, T::Text, R::Fixed, F::Call, 2, fnRight},
    {"INSTR", "jet_instr", 2, 4, T::Number, R::Fixed, F::Call, -1, fnInStr},
    {"INSTRREV", "jet_instrrev", 2, 4, T::Number, R::Fixed, F::Call, -1, fnInStrRev},
    {"STRREVERSE", "jet_strreverse", 1, 1, T::Text, R::Fixed, F::Call, 1, fnStrReverse},
    {"LEN", "jet_len", 1, 1, T::Number, R::Fixed, F::Call, 1, fnLen},
    {"SPACE", "jet_space", 1, 1, T::Text, R::Fixed, F::Call, 1, fnSpace},
    {"STR", "jet_str", 1, 1, T::Text, R::Fixed, F::Call, 1, fnStr},
    {"LTRIM", "jet_ltrim", 1, 1, T::Text, R::Fixed, F::Call, 1, fnLTrim},
    {"RTRIM", "jet_rtrim", 1, 1, T::Text, R::Fixed, F::Call, 1, fnRTrim},
    {"TRIM", "jet_trim", 1, 1, T::Text, R::Fixed, F::Call, 1, fnTrim},
    {"REPLACE", "jet_replace", 3, 6, T::Text, R::Fixed, F::Call, -1, fnReplace},
    {"STRING", "jet_string", 2, 2, T::Text, R::Fixed, F::Call, 2, fnString},
    {"CHR", "jet_chr", 1, 1, T::Text, R::Fixed, F::Call, 1, fnChr},
    {"ASC", "jet_asc", 1, 1, T::Number, R::Fixed, F::Call, 1, fnAsc},
    {"INT", "jet_int", 1, 1, T::Number, R::DateStays, F::Call, 1, fnIntOrDate<jetInt>},
    {"FIX", "jet_fix", 1, 1, T::Number, R::DateStays, F::Call, 1, fnIntOrDate<jetFix>},
    {"SQR", "jet_sqr", 1, 1, T::Number, R::Fixed, F::Call, 1, fnSqrtLikeFloat},
    {"SGN", "jet_sgn", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetSgn>},
    {"ATN", "jet_atn", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetAtn>},
    {"ROUND", "jet_round", 1, 2, T::Number, R::Fixed, F::Call, -1, fnRound},
    {"ABS", "jet_abs", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetAbs>},
    {"SIN", "jet_sin", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetSin>},
    {"COS", "jet_cos", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetCos>},
    {"TAN", "jet_tan", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetTan>},
    {"EXP", "jet_exp", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetExp>},
    {"LOG", "jet_log", 1, 1, T::Number, R::Fixed, F::Call, 1, fnMath<jetLog>},
    {"IIF", nullptr, 3, 3, T::Unknown, R::Fixed, F::Special, 0},
    {"SWITCH", nullptr, 2, 64, T::Unknown, R::Fixed, F::Special, 0},
    {"CHOOSE", nullptr, 2, 64, T::Unknown, R::Fixed, F::Special, 0},
    {"ISNULL", nullptr, 1, 1, T::Bool, R::Fixed, F::Special, 0},
    {"NZ", nullptr, 1, 2, T::Unknown, R::Fixed, F::Special, 0},
    // aggregates
    {"COUNT", nullptr, 1, 1, T::Number, R::Fixed, F::Special, 0},
    {"SUM", "sum", 1, 1, T::Number, R::Fixed, F::Special, 1},
    {"AVG", "avg", 1, 1, T::Number, R::Fixed, F::Special, 1},
    {"MIN", "min", 1, 1, T::Unknown, R::FirstArgument, F::Call, 1},
    {"MAX", "max", 1, 1, T::Unknown, R::FirstArgument, F::Call, 1},
    {"FIRST", "jet_first", 1, 1, T::Unknown, R::FirstArgument, F::Call, 1, nullptr, stepKeep<false>, finalKeep},
    {"LAST", "jet_last", 1, 1, T::Unknown, R::FirstArgument, F::Call, 1, nullptr, stepKeep<true>, finalKeep},
    {"VAR", "jet_var", 1, 1, T::Number, R::Fixed, F::Call, 1, nullptr, stepMoments, finalMoments<false, false>},
    {"VARP", "jet_varp", 1, 1, T::Number, R::Fixed, F::Call, 1, nullptr, stepMoments, finalMoments<true, false>},
    {"STDEV", "jet_stdev", 1, 1, T::Number, R::Fixed, F::Call, 1, nullptr, stepMoments, finalMoments<false, true>},
    {"STDEVP", "jet_stdevp", 1, 1, T::Number, R::Fixed, F::Call, 1, nullptr, stepMoments, finalMoments<true, true>},
    // the front end's helpers for operators
    {nullptr, "jet_dplus", 2, 2, T::Date, R::Fixed, F::Call, 2, fnDatePlus},
    {nullptr, "jet_ddiff", 2, 2, T::Number, R::Fixed, F::Call, 2, fnDateDiffDays},
    {nullptr, "jet_add", 4, 4, T::Unknown, R::Fixed, F::Call, 4, fnAdd},
    {nullptr, "jet_sub", 4, 4, T::Unknown, R::Fixed, F::Call, 4, fnSub},
    {nullptr, "jet_amp", 4, 4, T::Text, R::Fixed, F::Call, 4, fnAmp},
    {nullptr, "jet_mod", 2, 2, T::Number, R::Fixed, F::Call, 2, fnMod},
    {nullptr, "jet_idiv", 2, 2, T::Number, R::Fixed, F::Call, 2, fnIDiv},
    {nullptr, "jet_div", 2, 2, T::Number, R::Fixed, F::Call, 2, fnDiv},
    {nullptr, "jet_pow", 2, 2, T::Number, R::Fixed, F::Call, 2, fnPow},
    {nullptr, "jet_like", 2, 2, T::Bool, R::Fixed, F::Call, 2, fnLike},
};

} // namespace

QString ClockValue(ClockReading which)
{
    // The current reading in its storage text form.
    return ToStorage(clockValue(which));
}

QString FoldText(QStringView text)
{
    // The same folding as LIKE and the collation use, written back as UTF-16 with surrogate pairs
    // where needed.
    QString out;
    out.reserve(text.size());
    for (char32_t u : text.toUcs4()) {
        const char32_t f = foldChar(u);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
    }
    return out;
}

const Function *FindFunction(QStringView accessName)
{
    // Built once, on the first call, from rows that have an access name, keyed in upper case. The
    // lookup upper-cases too, so "cdate" finds CDATE; unknown names give nullptr.
    static const QHash<QString, const Function *> byName = [] {
        QHash<QString, const Function *> h;
        for (const Function &f : functions)
            if (f.access)
                h.insert(QLatin1String(f.access), &f);
        return h;
    }();
    return byName.value(accessName.toString().toUpper(), nullptr);
}

void RegisterFunctions(sqlite3 *db)
{
    for (const Function &f : functions) {
        if (!f.scalar && !f.step)
            continue; // SQLite's own, another row's, or written by the front end
        // Several access names share one engine name, as CVDATE and CDATE share jet_cdate; only
        // the row holding callbacks registers it. An engineArgs of -1 lets SQLite accept any
        // argument count.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.engine, f.engineArgs, flags, nullptr, f.scalar, f.step, f.final, nullptr);
    }
    // Registered under the name NOCASE on this connection, so COLLATE NOCASE on this connection
    // uses collateNoCase in place of SQLite's built-in collation.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase, nullptr);
}

} // namespace db::jet
