#include "platform/core/DateFormat.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

// The hand-made date texts are Qt's, for the numeric patterns and for the
// rest it hands back to Qt.
TEST(DateFormat, FormatDateWritesWhatQtWrites)
{
    const QDate dates[] = {QDate(2024, 3, 5), QDate(2000, 10, 10), QDate(999, 12, 31), QDate(5, 1, 9), QDate(9999, 12, 31)};
    const char *patterns[] = {"yyyy-MM-dd", "yyyy/M/d", "yy.MM.dd", "d/M/yyyy", "yyyy年M月d日", "dddd yyyy", "'Y'yyyy", "yyy",
                              "MMM d", "", "-"};
    for (const QDate &d : dates)
        for (const char *p : patterns)
            EXPECT_EQ(core::FormatDate(d, QString::fromUtf8(p)), d.toString(QString::fromUtf8(p))) << p << " " << d.toString().toStdString();
    EXPECT_EQ(core::FormatDate(QDate(), QStringLiteral("yyyy")), QString());
}
