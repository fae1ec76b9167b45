#include "platform/db/jet/JetFunctions.h"
#include "platform/db/jet/JetDate.h"
#include "platform/db/jet/JetFormat.h"
#include "platform/db/jet/JetTexts.h"
#include "platform/core/Clock.h"
#include <QByteArray>
#include <QStringList>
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
bool isNumber(Val *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

QString textOf(Val *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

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

void resultNumber(Ctx *c, double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(c, sqlite3_int64(v));
    else
        sqlite3_result_double(c, v);
}

void resultDate(Ctx *c, const QDateTime &d)
{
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

std::optional<QDateTime> dateOf(Val *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return FromSerial(sqlite3_value_double(v));
    case SQLITE_TEXT: return dateOfText(textOf(v));
    default: return std::nullopt;
    }
}

// A text that is a date in the sense of "+" and "-" when the front end did
// not know the type: the storage form or a plain ISO date.
bool looksLikeDate(Val *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const int n = sqlite3_value_bytes(v);
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if ((n != 19 && n != 10) || p[4] != '-' || p[7] != '-')
        return false;
    return ParseStorage(textOf(v)).has_value();
}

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
        if (hint == 1) {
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
    return i < argc ? sqlite3_value_int(a[i]) : 0;
}

double roundHalfEven(double v)
{
    const double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5 || std::fabs(std::fabs(v - std::trunc(v)) - 0.5) < 1e-9)
        return 2.0 * std::round(v / 2.0);
    return r;
}

// ---- now, date, time, dates ------------------------------------------------

void fnNow(Ctx *c, int, Val **)
{
    QDateTime n = core::Now();
    n.setTime(QTime(n.time().hour(), n.time().minute(), n.time().second()));
    resultDate(c, n);
}

void fnDate(Ctx *c, int, Val **) { resultDate(c, core::Today().startOfDay(Qt::UTC)); }

void fnTime(Ctx *c, int, Val **)
{
    const QTime t = core::Now().time();
    resultDate(c, QDateTime(QDate(1899, 12, 30), QTime(t.hour(), t.minute(), t.second()), Qt::UTC));
}

void fnCDate(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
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
    resultDate(c, d->date().startOfDay(Qt::UTC));
}

void fnTimeValue(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto d = dateOf(a[0]);
    if (!d)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    resultDate(c, QDateTime(QDate(1899, 12, 30), d->time(), Qt::UTC));
}

void fnDateSerial(Ctx *c, int, Val **a)
{
    for (int i = 0; i < 3; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(c);
    const int y = sqlite3_value_int(a[0]), m = sqlite3_value_int(a[1]), d = sqlite3_value_int(a[2]);
    const QDate date = QDate(y < 100 ? y + (y < 30 ? 2000 : 1900) : y, 1, 1).addMonths(m - 1).addDays(d - 1);
    resultDate(c, date.startOfDay(Qt::UTC));
}

void fnTimeSerial(Ctx *c, int, Val **a)
{
    for (int i = 0; i < 3; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(c);
    const double secs = sqlite3_value_int(a[0]) * 3600.0 + sqlite3_value_int(a[1]) * 60.0 + sqlite3_value_int(a[2]);
    resultDate(c, FromSerial(secs / 86400.0));
}

void fnDatePlus(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto d = dateOf(a[0]);
    const auto n = numberOf(a[1]);
    if (!d || !n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0]) + QLatin1String(" + ") + textOf(a[1])));
    resultDate(c, FromSerial(ToSerial(*d) + *n));
}

void fnDateDiffDays(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = dateOf(a[0]);
    const auto y = dateOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0]) + QLatin1String(" - ") + textOf(a[1])));
    resultNumber(c, ToSerial(*x) - ToSerial(*y));
}

// "+" and "-" where the front end did not know the operands' types.
void fnAdd(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const int ha = hintOf(a, argc, 2), hb = hintOf(a, argc, 3);
    const bool da = ha == 1 || (ha == 0 && looksLikeDate(a[0]));
    const bool db = hb == 1 || (hb == 0 && looksLikeDate(a[1]));
    const bool ta = sqlite3_value_type(a[0]) == SQLITE_TEXT && !da;
    const bool tb = sqlite3_value_type(a[1]) == SQLITE_TEXT && !db;
    if (ta && tb)
        return resultText(c, textOf(a[0]) + textOf(a[1]));
    if (da != db) {
        const auto d = dateOf(da ? a[0] : a[1]);
        const auto n = numberOf(da ? a[1] : a[0]);
        if (d && n)
            return resultDate(c, FromSerial(ToSerial(*d) + *n));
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
    const bool da = ha == 1 || (ha == 0 && looksLikeDate(a[0]));
    const bool db = hb == 1 || (hb == 0 && looksLikeDate(a[1]));
    if (da && db) {
        const auto x = dateOf(a[0]), y = dateOf(a[1]);
        if (x && y)
            return resultNumber(c, ToSerial(*x) - ToSerial(*y));
    } else if (da) {
        const auto d = dateOf(a[0]);
        const auto n = numberOf(a[1]);
        if (d && n)
            return resultDate(c, FromSerial(ToSerial(*d) - *n));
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
    if (isNull(a[0]) && isNull(a[1]))
        return sqlite3_result_null(c);
    resultText(c, textFor(a[0], hintOf(a, argc, 2)) + textFor(a[1], hintOf(a, argc, 3)));
}

// ---- DateAdd, DateDiff, DatePart -------------------------------------------

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Bad };

Interval intervalOf(const QString &s)
{
    const QString i = s.trimmed().toLower();
    if (i == QLatin1String("yyyy")) return Interval::Year;
    if (i == QLatin1String("q")) return Interval::Quarter;
    if (i == QLatin1String("m")) return Interval::Month;
    if (i == QLatin1String("y")) return Interval::DayOfYear;
    if (i == QLatin1String("d")) return Interval::Day;
    if (i == QLatin1String("w")) return Interval::Weekday;
    if (i == QLatin1String("ww")) return Interval::Week;
    if (i == QLatin1String("h")) return Interval::Hour;
    if (i == QLatin1String("n")) return Interval::Minute;
    if (i == QLatin1String("s")) return Interval::Second;
    return Interval::Bad;
}

// Day of the week counted from the first day of the week (1 = Sunday).
int weekdayFrom(const QDate &d, int firstDay)
{
    return ((d.dayOfWeek() % 7) - (firstDay - 1) + 7) % 7 + 1;
}

void fnDateAdd(Ctx *c, int, Val **a)
{
    if (isNull(a[1]) || isNull(a[2]))
        return sqlite3_result_null(c);
    const Interval iv = intervalOf(textOf(a[0]));
    const auto d = dateOf(a[2]);
    const auto n0 = numberOf(a[1]);
    if (iv == Interval::Bad)
        return resultError(c, texts::BadInterval.arg(textOf(a[0])));
    if (!d || !n0)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[2])));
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
    const Interval iv = intervalOf(textOf(a[0]));
    if (iv == Interval::Bad)
        return resultError(c, texts::BadInterval.arg(textOf(a[0])));
    const auto x = dateOf(a[1]), y = dateOf(a[2]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[1]) + QLatin1String(", ") + textOf(a[2])));
    const int firstDay = argc > 3 && !isNull(a[3]) && sqlite3_value_int(a[3]) > 0 ? sqlite3_value_int(a[3]) : 1;
    const QDate d1 = x->date(), d2 = y->date();
    const qint64 days = d1.daysTo(d2);
    qint64 r = 0;
    switch (iv) {
    case Interval::Year: r = d2.year() - d1.year(); break;
    case Interval::Quarter: r = (d2.year() * 4 + (d2.month() - 1) / 3) - (d1.year() * 4 + (d1.month() - 1) / 3); break;
    case Interval::Month: r = (d2.year() * 12 + d2.month()) - (d1.year() * 12 + d1.month()); break;
    case Interval::DayOfYear:
    case Interval::Day: r = days; break;
    case Interval::Weekday: r = days / 7; break;
    case Interval::Week: {
        const QDate s1 = d1.addDays(-(weekdayFrom(d1, firstDay) - 1));
        const QDate s2 = d2.addDays(-(weekdayFrom(d2, firstDay) - 1));
        r = s1.daysTo(s2) / 7;
        break;
    }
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
    const Interval iv = intervalOf(textOf(a[0]));
    if (iv == Interval::Bad)
        return resultError(c, texts::BadInterval.arg(textOf(a[0])));
    const auto x = dateOf(a[1]);
    if (!x)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[1])));
    const int firstDay = argc > 2 && !isNull(a[2]) && sqlite3_value_int(a[2]) > 0 ? sqlite3_value_int(a[2]) : 1;
    const QDate d = x->date();
    const QTime t = x->time();
    int r = 0;
    switch (iv) {
    case Interval::Year: r = d.year(); break;
    case Interval::Quarter: r = (d.month() - 1) / 3 + 1; break;
    case Interval::Month: r = d.month(); break;
    case Interval::DayOfYear: r = d.dayOfYear(); break;
    case Interval::Day: r = d.day(); break;
    case Interval::Weekday: r = weekdayFrom(d, firstDay); break;
    case Interval::Week: {
        // Week 1 is the week of 1 January.
        const QDate jan1(d.year(), 1, 1);
        r = (d.dayOfYear() - 1 + weekdayFrom(jan1, firstDay) - 1) / 7 + 1;
        break;
    }
    case Interval::Hour: r = t.hour(); break;
    case Interval::Minute: r = t.minute(); break;
    case Interval::Second: r = t.second(); break;
    case Interval::Bad: break;
    }
    sqlite3_result_int(c, r);
}

// ---- conversions -------------------------------------------------------

void fnCStr(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    resultText(c, textFor(a[0], hintOf(a, argc, 1)));
}

void fnFormat(Ctx *c, int argc, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString fmt = isNull(a[1]) ? QString() : textOf(a[1]);
    const int hint = hintOf(a, argc, 2);
    if (fmt.isEmpty())
        return resultText(c, textFor(a[0], hint));
    FormatValue v;
    if (isNumber(a[0])) {
        v.number = sqlite3_value_double(a[0]);
    } else {
        const QString s = textOf(a[0]);
        v.text = s;
        if (hint != 3 || IsDateFormat(fmt))
            if (const auto d = dateOfText(s))
                v.date = *d;
        if (!v.date)
            v.number = parseNumber(s);
    }
    resultText(c, Format(v, fmt));
}

void fnCInt(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    sqlite3_result_int64(c, sqlite3_int64(roundHalfEven(*n)));
}

void fnCDbl(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const auto n = numberOf(a[0]);
    if (!n)
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    sqlite3_result_double(c, *n);
}

void fnCBool(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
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
    if (isNumber(a[0]))
        return sqlite3_result_value(c, a[0]);
    QString s = textOf(a[0]);
    s.remove(QLatin1Char(' '));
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
    if (argc >= 3) {
        if (isNull(a[0]))
            return sqlite3_result_null(c);
        start = sqlite3_value_int(a[0]);
        i = 1;
    }
    if (isNull(a[i]) || isNull(a[i + 1]))
        return sqlite3_result_null(c);
    const bool binary = argc == 4 && sqlite3_value_int(a[3]) == 0;
    const QString s = textArg(a[i]), sought = textArg(a[i + 1]);
    if (start < 1)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("InStr")));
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
    resultText(c, *n >= 0 ? QLatin1Char(' ') + s : s);
}

void fnLTrim(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    int i = 0;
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
    const QString find = isNull(a[1]) ? QString() : textArg(a[1]);
    const QString with = isNull(a[2]) ? QString() : textArg(a[2]);
    const int start = argc > 3 && !isNull(a[3]) ? sqlite3_value_int(a[3]) : 1;
    int count = argc > 4 && !isNull(a[4]) ? sqlite3_value_int(a[4]) : -1;
    const Qt::CaseSensitivity cs = argc > 5 && sqlite3_value_int(a[5]) == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (start < 1)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Replace")));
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
    resultText(c, QString(QChar(sqlite3_value_int(a[0]))));
}

void fnAsc(Ctx *c, int, Val **a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    const QString s = textArg(a[0]);
    if (s.isEmpty())
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("Asc")));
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
    if (std::isnan(r))
        return resultError(c, texts::TypeMismatch.arg(textOf(a[0])));
    resultNumber(c, r);
}

double jetInt(double v) { return std::floor(v); }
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
    const qint64 b = qint64(roundHalfEven(*y));
    if (b == 0)
        return sqlite3_result_null(c);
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
        return sqlite3_result_null(c);
    sqlite3_result_int64(c, qint64(roundHalfEven(*x)) / b);
}

void fnPow(Ctx *c, int, Val **a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(c);
    const auto x = numberOf(a[0]), y = numberOf(a[1]);
    if (!x || !y)
        return resultError(c, texts::TypeMismatch.arg(QStringLiteral("^")));
    resultNumber(c, std::pow(*x, *y));
}

struct Def
{
    const char *name;
    int args;
    void (*fn)(Ctx *, int, Val **);
};

} // namespace

void RegisterFunctions(sqlite3 *db)
{
    static const Def defs[] = {
        {"jet_now", 0, fnNow},          {"jet_date", 0, fnDate},          {"jet_time", 0, fnTime},
        {"jet_cdate", 1, fnCDate},      {"jet_datevalue", 1, fnDateValue}, {"jet_timevalue", 1, fnTimeValue},
        {"jet_dateserial", 3, fnDateSerial}, {"jet_timeserial", 3, fnTimeSerial},
        {"jet_dplus", 2, fnDatePlus},   {"jet_ddiff", 2, fnDateDiffDays},
        {"jet_add", 4, fnAdd},          {"jet_sub", 4, fnSub},            {"jet_amp", 4, fnAmp},
        {"jet_dateadd", 3, fnDateAdd},  {"jet_datediff", -1, fnDateDiff}, {"jet_datepart", -1, fnDatePart},
        {"jet_cstr", 2, fnCStr},        {"jet_format", 3, fnFormat},      {"jet_cint", 1, fnCInt},
        {"jet_cdbl", 1, fnCDbl},        {"jet_cbool", 1, fnCBool},        {"jet_val", 1, fnVal},
        {"jet_ucase", 1, fnUCase},      {"jet_lcase", 1, fnLCase},        {"jet_mid", -1, fnMid},
        {"jet_left", 2, fnLeft},        {"jet_right", 2, fnRight},        {"jet_instr", -1, fnInStr},
        {"jet_len", 1, fnLen},          {"jet_space", 1, fnSpace},        {"jet_string", 2, fnString},
        {"jet_str", 1, fnStr},          {"jet_ltrim", 1, fnLTrim},        {"jet_rtrim", 1, fnRTrim},
        {"jet_trim", 1, fnTrim},        {"jet_replace", -1, fnReplace},   {"jet_chr", 1, fnChr},
        {"jet_asc", 1, fnAsc},          {"jet_int", 1, fnMath<jetInt>},   {"jet_fix", 1, fnMath<jetFix>},
        {"jet_sqr", 1, fnSqrtLikeFloat}, {"jet_sgn", 1, fnMath<jetSgn>},  {"jet_atn", 1, fnMath<jetAtn>},
        {"jet_round", -1, fnRound},     {"jet_abs", 1, fnMath<jetAbs>},   {"jet_sin", 1, fnMath<jetSin>},
        {"jet_cos", 1, fnMath<jetCos>}, {"jet_tan", 1, fnMath<jetTan>},   {"jet_exp", 1, fnMath<jetExp>},
        {"jet_log", 1, fnMath<jetLog>}, {"jet_mod", 2, fnMod},            {"jet_idiv", 2, fnIDiv},
        {"jet_pow", 2, fnPow},
    };
    // Now, Date and Time are constant within one statement, as in Jet.
    for (const Def &d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, d.fn, nullptr,
                                   nullptr, nullptr);
}

} // namespace db::jet
