#include "formula/LunarDates.h"
#include "formula/LunarDateTexts.h"
#include "platform/core/Exception.h"
#include "platform/lunar/LunarCalendar.h"
#include <QStringList>

namespace formula {

namespace {

int ReadInteger(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok)
        throw Exception(texts::InvalidInteger(part));
    return value;
}

// The text of one day, before the read-back check; empty when refused.
QString TextOfDay(const QDate &date, const QString &format)
{
    const QStringList parts = date.toString(format).split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    const int year = ReadInteger(parts[0]);
    const int month = ReadInteger(parts[1]);
    const int day = ReadInteger(parts[2]);
    const std::optional<lunar::LunarDate> l = lunar::ToLunar(year, month, day);
    if (!l)
        return {};
    return QStringLiteral("%1-%2-%3").arg(l->year).arg(l->month, 2, 10, QLatin1Char('0')).arg(l->day, 2, 10, QLatin1Char('0'));
}

} // namespace

QString LunarDateText(const QDate &date, const QString &shortDateFormat)
{
    // A lunar day the civil month lacks (…-02-30, …-02-29) steps back a day
    // at a time; a February always has its 28th, so two steps suffice. A
    // text still unreadable then fails on its year or month, which no earlier
    // day mends: it is refused rather than stepping back without end.
    constexpr int MaxStepsBack = 2;
    QDate day = date;
    for (int step = 0; step <= MaxStepsBack; ++step, day = day.addDays(-1)) {
        const QString text = TextOfDay(day, shortDateFormat);
        if (text.isEmpty() || QDate::fromString(text, shortDateFormat).isValid())
            return text;
    }
    return {};
}

QDate LunarDate(const QDate &date, const QString &shortDateFormat)
{
    const QString text = LunarDateText(date, shortDateFormat);
    const QDate result = QDate::fromString(text, shortDateFormat);
    if (text.isEmpty() || !result.isValid())
        throw Exception(texts::InvalidDate(text));
    return result;
}

} // namespace formula
