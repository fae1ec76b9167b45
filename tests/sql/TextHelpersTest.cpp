#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, ReplaceText)
{
    const struct { const char *source, *oldText, *newText; bool all; const char *expected; } cases[] = {
        {"aXbXc", "X", "Y", false, "aYbXc"},
        {"aXbXc", "X", "Y", true, "aYbYc"},
        {"aXbXc", "X", "X", true, "aXbXc"},
        {"aXbXc", "Z", "Y", true, "aXbXc"},
        {"aXbXc", "", "Y", true, "aXbXc"},
        {"aXbXc", "x", "Y", true, "aXbXc"},                // case-sensitive
        {"aaa", "a", "aa", true, "aaaaaa"},                // inserted text not searched again
        {"aaaa", "aa", "b", true, "bb"},                   // no overlap
        {"aaa", "aa", "b", true, "ba"},
        {"[F]+[F]", "[F]", "[人员].[F]", true, "[人员].[F]+[人员].[F]"},
        {"<日期相差天数>(a,b)", "<日期相差天数>", "DateDiff", false, "DateDiff(a,b)"},
        {"XaX", "X", "", true, "a"},
    };
    TTessaron t;
    for (const auto &c : cases)
        EXPECT_EQ(t.Sys_ReplaceText(QString::fromUtf8(c.source), QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText), c.all),
                  QString::fromUtf8(c.expected)) << c.source << " " << c.oldText;
}

// In GBK the trail byte of some Chinese characters is the byte of "[" or
// "\": matching characters never cuts one.
TEST(TextHelpers, ReplaceAndSplitWorkOnCharacters)
{
    TTessaron t;
    // 乗 is 81 5C in GBK: its trail byte is "\".
    EXPECT_EQ(t.Sys_ReplaceText(QStringLiteral("乗\\乗"), QStringLiteral("\\"), QStringLiteral("/"), true), QStringLiteral("乗/乗"));
    // 昜 is 95 5B in GBK: its trail byte is "[".
    EXPECT_EQ(t.Sys_SplitText(QStringLiteral("昜[昜"), QStringLiteral("[")), (QStringList{QStringLiteral("昜"), QStringLiteral("昜")}));
}

TEST(TextHelpers, SplitText)
{
    const struct { const char *text, *separator; QStringList expected; } cases[] = {
        {"a;b;", ";", {"a", "b", ""}},
        {"", ";", {}},
        {"abc", ";", {"abc"}},
        {";", ";", {"", ""}},
        {"a<>b<>c", "<>", {"a", "b", "c"}},
        {"a, b ,c", ",", {"a", " b ", "c"}}, // pieces not trimmed
        {"姓名,性别,,年龄", ",", {"姓名", "性别", "", "年龄"}},
        {"abc", "", {"abc"}},
    };
    TTessaron t;
    for (const auto &c : cases)
        EXPECT_EQ(t.Sys_SplitText(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)), c.expected) << c.text;
}

} // namespace
