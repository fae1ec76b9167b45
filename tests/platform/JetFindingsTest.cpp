// Faults the Access SQL fuzz target found in the front end.
#include "platform/core/Exception.h"
#include "platform/db/jet/JetDate.h"
#include "platform/db/jet/JetTranslator.h"
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace db::jet;

// A number literal of 1E999 compared with a date column made the date
// conversion overflow a signed integer (FromSerial).
TEST(JetDateTest, SerialsBeyondAnyCalendarGiveNoDate)
{
    for (double serial : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan(""), 1e300, -1e300, 1e10})
        EXPECT_FALSE(FromSerial(serial).isValid()) << serial;
    EXPECT_EQ(FromSerial(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(FromSerial(-1.25), QDateTime(QDate(1899, 12, 28), QTime(18, 0), Qt::UTC));
}

TEST(JetDateTest, HugeNumberComparedWithADateMatchesNoDate)
{
    const ColumnTypes items{{QStringLiteral("day"), Column{Type::Date}}};
    const SchemaLookup schema = [&](const QString &) { return &items; };
    for (const char *sql : {"select * from [items] where [day] = 1E999", "select * from [items] where [day] < -1E400",
                            "select * from [items] where [day] > 1E300"}) {
        const Statement s = TranslateStatement(QString::fromLatin1(sql), schema);
        // No date stands for the number: the column is compared with an empty text.
        EXPECT_TRUE(s.sql.contains(QStringLiteral("''"))) << sql << " -> " << s.sql.toStdString();
    }
}

// Brackets nested some hundreds deep ran the parser out of stack.
TEST(JetNestingTest, DeepNestingIsRefusedNotAStackOverflow)
{
    const ColumnTypes items{{QStringLiteral("id"), Column{Type::Number}}};
    const SchemaLookup schema = [&](const QString &) { return &items; };
    const auto where = [](const QString &open, const QString &close, int n) {
        return QStringLiteral("select * from [items] where [id] = ") + open.repeated(n) + QStringLiteral("1")
               + close.repeated(n);
    };
    EXPECT_NO_THROW(TranslateStatement(where(QStringLiteral("("), QStringLiteral(")"), 60), schema));
    EXPECT_NO_THROW(TranslateStatement(where(QStringLiteral("-"), QString(), 60), schema));
    for (const QString &sql : {where(QStringLiteral("("), QStringLiteral(")"), 100000),
                               where(QStringLiteral("- "), QString(), 100000), where(QStringLiteral("+"), QString(), 100000),
                               QStringLiteral("select * from [items] where ") + QStringLiteral("NOT ").repeated(100000)
                                   + QStringLiteral("[id] = 1")}) {
        try {
            TranslateStatement(sql, schema);
            ADD_FAILURE() << "translated";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("嵌套太深"))) << e.Message.toStdString();
        }
    }
}
