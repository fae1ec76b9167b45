#include "formula/LunarDates.h"
#include "platform/core/Exception.h"
#include <gtest/gtest.h>

using formula::LunarDate;
using formula::LunarDateText;

namespace {
const QString Iso = QStringLiteral("yyyy-MM-dd");
}

TEST(LunarDates, TextOfCalendarDates)
{
    struct Case
    {
        QDate date;
        const char *text;
    };
    const Case cases[] = {
        {QDate(2024, 2, 10), "2024-01-01"},  // Spring Festival
        {QDate(2024, 2, 9), "2023-12-30"},
        {QDate(2023, 3, 22), "2023-02-01"},  // first day of the leap 2nd month: leap mark dropped
        {QDate(2023, 2, 20), "2023-02-01"},  // the ordinary 2nd month reads the same
        {QDate(1976, 10, 1), "1976-08-08"},  // leap 8th month
        {QDate(2100, 12, 31), "2100-12-01"}, // last day accepted
        {QDate(2101, 1, 1), ""},             // outside the range
        {QDate(1582, 10, 10), ""},           // one of the ten days dropped in 1582
        {QDate(1582, 10, 4), "1582-09-18"},  // the day before the reform and the day after it
        {QDate(1582, 10, 15), "1582-09-19"},
        {QDate(-849, 1, 1), ""},             // "-0849-01-01" does not cut into three parts
        {QDate(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LunarDateText(c.date, Iso), QString::fromUtf8(c.text)) << c.date.toString(Qt::ISODate).toStdString();
}

// A lunar 30th of the 2nd month is no civil date: the text of the day before
// is used, and in a year without 2-29 the day before that.
TEST(LunarDates, LunarThirtiethOfTheSecondMonthFallsBack)
{
    EXPECT_EQ(LunarDateText(QDate(2024, 4, 8), Iso), QStringLiteral("2024-02-29")); // lunar 2024-02-30
    EXPECT_EQ(LunarDate(QDate(2024, 4, 8), Iso), QDate(2024, 2, 29));
    EXPECT_EQ(LunarDateText(QDate(2023, 3, 21), Iso), QStringLiteral("2023-02-28")); // lunar 2023-02-30
    EXPECT_EQ(LunarDateText(QDate(2023, 3, 20), Iso), QStringLiteral("2023-02-28")); // lunar 2023-02-29
    EXPECT_EQ(LunarDate(QDate(2024, 2, 10), Iso), QDate(2024, 1, 1));
}

TEST(LunarDates, ShortDateFormatWithoutDashes)
{
    const QString slashes = QStringLiteral("yyyy/M/d");
    EXPECT_EQ(LunarDateText(QDate(2024, 2, 10), slashes), QString());
    try {
        LunarDate(QDate(2024, 2, 10), slashes);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("'' is not a valid date"));
    }
    EXPECT_THROW(LunarDate(QDate(2101, 1, 1), Iso), Exception);
}

TEST(LunarDates, PartsThatAreNotNumbersRaise)
{
    try {
        LunarDateText(QDate(2024, 3, 5), QStringLiteral("yyyy-MMM-dd"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("'Mar' is not a valid integer value"));
    }
    EXPECT_THROW(LunarDate(QDate(2024, 3, 5), QStringLiteral("yyyy-MMM-dd")), Exception);
}

// The parts are taken as year, month and day whatever the pattern's order,
// and a text that never reads back is refused, not stepped back without end.
TEST(LunarDates, OtherPatterns)
{
    EXPECT_EQ(LunarDateText(QDate(2024, 3, 5), QStringLiteral("dd-MM-yyyy")), QString()); // day 2024 of month 3 of year 5
    EXPECT_EQ(LunarDateText(QDate(2024, 2, 10), QStringLiteral("yyyy-M-d")), QStringLiteral("2024-01-01"));
    // A lunar year of three digits does not read back under "yyyy".
    EXPECT_EQ(LunarDateText(QDate(999, 6, 1), Iso), QString());
    EXPECT_THROW(LunarDate(QDate(999, 6, 1), Iso), Exception);
}
