// The engine's row-by-row date forms against the general way through Qt.
#include "platform/db/jet/JetDate.h"
#include <QDateTime>
#include <gtest/gtest.h>

using namespace db::jet;

TEST(JetDateForms, SerialsAndTextsAgreeWithTheGeneralWay)
{
    // Whole and fractional serials, values just below a whole day, both ends of the range, and
    // points beyond years 1 to 9999. The loop adds about 3670 more, stepping by 997.37 from
    // -700000.3, so that the fractions vary as well.
    QVector<double> serials = {0, -0.5, -1.25, 0.99999999, 45000.999994, 2958465.5, 2958465.99999, -693593, -693594, -693595,
                               -657434, 1e9, -1e9, 36585.75};
    for (double s = -700000.3; s < 2960000; s += 997.37)
        serials << s;
    for (double s : serials) {
        // "yyyy-MM-dd hh:mm:ss" is 19 characters, so 20 is enough. n is the length written, and 0
        // when the fast way declines.
        char buf[20];
        const int n = SerialToStorage(s, buf);
        const QDateTime general = FromSerial(s);
        if (n == 0) {
            // Left to the general way: no date of years 1 to 9999.
            EXPECT_TRUE(!general.isValid() || general.date().year() < 1 || general.date().year() > 9999) << s;
            continue;
        }
        const QString text = QString::fromLatin1(buf, n);
        EXPECT_EQ(text, ToStorage(general)) << s;
        const QByteArray bytes = text.toLatin1();
        const auto serial = SerialOfStorage(bytes.constData(), int(bytes.size()));
        ASSERT_TRUE(serial) << bytes.constData();
        // Exact double equality, so both ways of parsing the text must give the very same serial.
        EXPECT_EQ(*serial, ToSerial(*ParseStorage(text))) << bytes.constData();
        // The parts, day of the year included, must match QDate and QTime for the same instant.
        const auto p = PartsOfStorage(bytes.constData(), int(bytes.size()));
        const QDate d = general.date();
        ASSERT_TRUE(p);
        EXPECT_EQ((QList<int>{p->year, p->month, p->day, p->dayOfYear(), p->hour, p->minute, p->second}),
                  (QList<int>{d.year(), d.month(), d.day(), d.dayOfYear(), general.time().hour(), general.time().minute(),
                              general.time().second()}))
            << bytes.constData();
    }
    // Texts that are no date are none either way.
    for (const char *t : {"2023-02-29", "1900-02-29", "0000-01-01", "2024-13-01", "2024-04-31", "2024-01-01 24:00:00",
                          "2024-01-01 10:60:00", "2024-1-01", "2024-01-01x10:00:00", "abcd-ef-gh"}) {
        // Each text is refused both ways: 1900-02-29 because 1900 is not a leap year, 24:00:00 and
        // minute 60 as out of range, a one-digit month and a separator other than the blank as
        // wrong layout.
        EXPECT_FALSE(SerialOfStorage(t, int(qstrlen(t)))) << t;
        EXPECT_FALSE(ParseStorage(QString::fromLatin1(t))) << t;
    }
    // 2000 is a leap year because it divides by 400, so its February 29 is a date.
    EXPECT_TRUE(SerialOfStorage("2000-02-29", 10));

    // DateSerial carries months and days over as QDate does.
    const int ymd[][3] = {{2024, 1, 1}, {2024, 14, 1}, {2024, 0, 1}, {2024, -13, 1}, {2024, 3, 0}, {2024, 2, 30},
                          {1, 1, 1},    {9999, 12, 31}, {2024, 1, 400}, {1900, 2, 29}, {9999, 13, 1}, {1, 0, 1}};
    for (const auto &v : ymd) {
        // The general way starts at January 1 and adds months-1, then days-1. So 2024/14/1 gives
        // 2025-02-01, 2024/0/1 gives 2023-12-01, 2024/3/0 gives 2024-02-29, and 9999/13/1 reaches
        // year 10000.
        const QDate general = QDate(v[0], 1, 1).addMonths(v[1] - 1).addDays(v[2] - 1);
        const auto serial = SerialOfDate(v[0], v[1], v[2]);
        const QString what = QStringLiteral("%1/%2/%3").arg(v[0]).arg(v[1]).arg(v[2]);
        // Outside years 1 to 9999, as for 9999/13/1 or 1/0/1, SerialOfDate must give nothing.
        if (general.year() < 1 || general.year() > 9999) {
            EXPECT_FALSE(serial) << what.toStdString();
        } else {
            ASSERT_TRUE(serial) << what.toStdString();
            // startOfDay at UTC is midnight, so the expected serial is a whole number.
            EXPECT_EQ(*serial, ToSerial(general.startOfDay(Qt::UTC))) << what.toStdString();
        }
    }
}
