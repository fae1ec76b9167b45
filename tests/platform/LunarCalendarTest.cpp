#include "platform/lunar/CivilDate.h"
#include "platform/lunar/LunarCalendar.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <ostream>

namespace lunar {
// How a failing comparison shows a lunar date.
void PrintTo(const LunarDate &d, std::ostream *os)
{
    *os << d.year << '-' << d.month << (d.leapMonth ? "L" : "") << '-' << d.day;
}
} // namespace lunar

using lunar::LunarDate;
using lunar::ToLunar;
using lunar::ToLunarDay;

namespace {

struct PublishedYear
{
    int year;
    int64_t firstDay;
    int leapMonth;
    QString lengths; // 1: 30 days, 0: 29 days
};

std::vector<PublishedYear> ReadFixture()
{
    QFile f(testing_support::SourceDir() + QStringLiteral("/tests/fixtures/lunar_1900_2099.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    std::vector<PublishedYear> years;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList p = line.split(QLatin1Char(' '));
        const QStringList ymd = p[1].split(QLatin1Char('-'));
        years.push_back({p[0].toInt(), *lunar::DayNumber(ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt()), p[2].toInt(), p[3]});
    }
    return years;
}

QString Show(const std::optional<LunarDate> &d)
{
    if (!d)
        return QStringLiteral("refused");
    return QStringLiteral("%1-%2%3-%4").arg(d->year).arg(d->month).arg(d->leapMonth ? "L" : "").arg(d->day);
}

QString ShowDay(int64_t jdn)
{
    const lunar::CivilDate c = lunar::FromDayNumber(jdn);
    return QStringLiteral("%1-%2-%3").arg(c.year).arg(c.month).arg(c.day);
}

} // namespace

// Every day of the lunar years 1900 to 2099 (civil 1900-01-31 to 2100-01-20)
// as the published calendar has it: month starts, lengths and leap months.
TEST(LunarCalendar, AgreesWithThePublishedCalendar)
{
    const std::vector<PublishedYear> years = ReadFixture();
    ASSERT_EQ(years.size(), 200u);
    int64_t day = years.front().firstDay;
    for (const PublishedYear &y : years) {
        ASSERT_EQ(day, y.firstDay) << y.year;
        int month = 0;
        bool leapSeen = false;
        for (const QChar length : y.lengths) {
            const bool leap = y.leapMonth != 0 && month == y.leapMonth && !leapSeen;
            if (leap)
                leapSeen = true;
            else
                ++month;
            const int days = length == QLatin1Char('1') ? 30 : 29;
            for (int d = 1; d <= days; ++d, ++day) {
                const LunarDate expected{y.year, month, d, leap};
                ASSERT_EQ(ToLunarDay(day), expected) << "civil " << ShowDay(day).toStdString();
            }
        }
    }
}

// Over the whole range every day follows the day before: day + 1 within a
// month of 29 or 30 days, month + 1 (or its leap month) after it, the year
// changing with month 1, at most one leap month a year.
TEST(LunarCalendar, EveryDayOfTheRangeFollowsTheDayBefore)
{
    const int64_t first = *lunar::DayNumber(-849, 1, 1), last = *lunar::DayNumber(2100, 12, 31);
    LunarDate prev = *ToLunarDay(first);
    int leapYear = 0;
    for (int64_t jdn = first + 1; jdn <= last; ++jdn) {
        const std::optional<LunarDate> d = ToLunarDay(jdn);
        ASSERT_TRUE(d) << ShowDay(jdn).toStdString();
        if (d->day != 1) {
            ASSERT_EQ(*d, (LunarDate{prev.year, prev.month, prev.day + 1, prev.leapMonth})) << ShowDay(jdn).toStdString();
            ASSERT_LE(d->day, 30);
        } else {
            ASSERT_GE(prev.day, 29) << ShowDay(jdn).toStdString();
            const bool newYear = d->month == 1 && !d->leapMonth;
            LunarDate expected{newYear ? (prev.year == -1 ? 1 : prev.year + 1) : prev.year, d->leapMonth ? prev.month : prev.month % 12 + 1, 1, d->leapMonth};
            ASSERT_EQ(*d, expected) << ShowDay(jdn).toStdString();
            if (d->leapMonth) {
                ASSERT_NE(leapYear, d->year) << ShowDay(jdn).toStdString();
                leapYear = d->year;
            }
        }
        prev = *d;
    }
}

TEST(LunarCalendar, RangeEdgesAndMissingDays)
{
    EXPECT_EQ(Show(ToLunar(-849, 1, 1)), QStringLiteral("-850-11-21"));
    EXPECT_EQ(Show(ToLunar(2100, 12, 31)), QStringLiteral("2100-12-1"));
    for (auto [y, m, d] : {std::tuple{-850, 12, 31}, {2101, 1, 1}, {0, 1, 1}, {0, 6, 15}, {1582, 10, 5}, {1582, 10, 10},
                           {1582, 10, 14}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1}, {2024, 1, 0}})
        EXPECT_FALSE(ToLunar(y, m, d)) << y << '-' << m << '-' << d;
    // Julian leap day of a year that the Gregorian calendar would not have.
    EXPECT_TRUE(ToLunar(1500, 2, 29));
    EXPECT_FALSE(ToLunar(1700, 2, 29));

    // The Gregorian reform: 1582-10-04 (Julian) is followed by 1582-10-15.
    EXPECT_EQ(*lunar::DayNumber(1582, 10, 15) - *lunar::DayNumber(1582, 10, 4), 1);
    const LunarDate before = *ToLunar(1582, 10, 4), after = *ToLunar(1582, 10, 15);
    EXPECT_EQ(Show(before), QStringLiteral("1582-9-18"));
    EXPECT_EQ(Show(after), QStringLiteral("1582-9-19"));
    // There is no year 0: 1 BC is followed by AD 1.
    EXPECT_EQ(*lunar::DayNumber(1, 1, 1) - *lunar::DayNumber(-1, 12, 31), 1);
}
