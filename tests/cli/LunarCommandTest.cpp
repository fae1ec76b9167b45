/*
 * Runs the lunar subcommand: a date outside its range prints an empty line with exit 0, while a
 * bad date or none at all is exit 2.
 */
#include "tests/common/TestSupport.h"
#include <gtest/gtest.h>

namespace {

using Result = testing_support::CommandResult;

Result Lunar(const QStringList &args)
{
    return testing_support::RunTessaron(QStringList{QStringLiteral("lunar")} + args);
}

} // namespace

TEST(LunarCommand, PrintsTheLunarDateText)
{
    EXPECT_EQ(Lunar({"2024-02-10"}).out, QStringLiteral("2024-01-01\n"));
    EXPECT_EQ(Lunar({"2024-04-08"}).out, QStringLiteral("2024-02-29\n"));
    const Result outside = Lunar({"2101-01-01"});
    EXPECT_EQ(outside.code, 0);
    EXPECT_EQ(outside.out, QStringLiteral("\n"));
    EXPECT_EQ(Lunar({"1582-10-10"}).out, QStringLiteral("\n"));
    EXPECT_EQ(Lunar({"2024-13-01"}).code, 2);
    EXPECT_EQ(Lunar({}).code, 2);
}
