#include "tests/common/TestSupport.h"
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Result
{
    int exitCode;
    QString out;
};

Result Lunar(const QStringList &args)
{
    QProcess p;
    p.start(testing_support::BinDir() + QStringLiteral("/tessaron"), QStringList{QStringLiteral("lunar")} + args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

TEST(LunarCommand, PrintsTheLunarDateText)
{
    EXPECT_EQ(Lunar({"2024-02-10"}).out, QStringLiteral("2024-01-01\n"));
    EXPECT_EQ(Lunar({"2024-04-08"}).out, QStringLiteral("2024-02-29\n"));
    const Result outside = Lunar({"2101-01-01"});
    EXPECT_EQ(outside.exitCode, 0);
    EXPECT_EQ(outside.out, QStringLiteral("\n"));
    EXPECT_EQ(Lunar({"1582-10-10"}).out, QStringLiteral("\n"));
    EXPECT_EQ(Lunar({"2024-13-01"}).exitCode, 2);
    EXPECT_EQ(Lunar({}).exitCode, 2);
}
