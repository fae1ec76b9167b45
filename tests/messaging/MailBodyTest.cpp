/*
 * Pins down the mail body helpers: which mode strings select HTML, how line ends become breaks or
 * vanish, which charset label a setting yields, what bytes text encodes to, and how recipient
 * lists are split.
 */
#include "messaging/MailBody.h"
#include <gtest/gtest.h>

namespace {

TEST(MailBodyTest, OnlyTheTwoWebModesGiveHtml)
{
    EXPECT_TRUE(mail::IsHtmlMode(QStringLiteral("网页模式")));
    EXPECT_TRUE(mail::IsHtmlMode(QStringLiteral("网页")));
    // Near misses such as a trailing space or a partial word must not count as HTML.
    for (const char *mode : {"", "文本", "网页模式 ", "html", "网"})
        EXPECT_FALSE(mail::IsHtmlMode(QString::fromUtf8(mode))) << mode;
}

TEST(MailBodyTest, CarriageReturnsBecomeBreaksThatPlainTextDrops)
{
    const QString body = QStringLiteral("a\r\nb\rc<br>d");
    EXPECT_EQ(mail::BodyText(body, true), QStringLiteral("a<br>\nb<br>c<br>d"));
    // Plain text turns CR LF into LF and drops both a lone CR and an existing <br>, so "c<br>d"
    // becomes "cd".
    EXPECT_EQ(mail::BodyText(body, false), QStringLiteral("a\nbcd"));
}

TEST(MailBodyTest, OnlyExactUtf8LabelsUtf8AndTextIsEncodedAsLabelled)
{
    EXPECT_EQ(mail::CharSetLabel(QStringLiteral("UTF-8")), QStringLiteral("UTF-8"));
    // Any other spelling, even lower-case utf-8 or UTF8, falls back to gb2312.
    for (const char *setting : {"utf-8", "gb2312", "", "GBK", "UTF8"})
        EXPECT_EQ(mail::CharSetLabel(QString::fromLatin1(setting)), QStringLiteral("gb2312")) << setting;
    EXPECT_EQ(mail::EncodeText(QStringLiteral("中文"), QStringLiteral("gb2312")), QByteArray::fromHex("d6d0cec4"));
    EXPECT_EQ(mail::EncodeText(QStringLiteral("中文"), QStringLiteral("UTF-8")), QByteArray::fromHex("e4b8ade69687"));
}

TEST(MailBodyTest, RecipientsAreSplitAtCommasAndSemicolons)
{
    // Whitespace is trimmed and empty pieces between separators are dropped.
    EXPECT_EQ(mail::SplitRecipients(QStringLiteral("  a@x.cn, b@x.cn;c@x.cn ; ;,d@x.cn  ")),
              QStringList({"a@x.cn", "b@x.cn", "c@x.cn", "d@x.cn"}));
    EXPECT_TRUE(mail::SplitRecipients(QStringLiteral(" ; ")).isEmpty());
}

} // namespace
