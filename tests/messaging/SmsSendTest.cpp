// The pieces of SendSms that do not need a gateway: proxy mode codes and the
// split of the result buffers.
#include "messaging/SmsSend.h"
#include <gtest/gtest.h>

TEST(SmsSend, ProxyModeCodes)
{
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("不使用代理"), 0}, {QStringLiteral("HTTP代理"), 1}, {QStringLiteral("SOCK4代理"), 2},
        {QStringLiteral("SOCK5代理"), 3},
        // Anything else means no proxy.
        {QString(), 0}, {QStringLiteral("SOCKS5代理"), 0}, {QStringLiteral("http代理"), 0},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(messaging::SmsProxyModeCode(text), code) << text.toStdString();
}

TEST(SmsSend, ResultBufferSplitsAtLineFeedCarriageReturn)
{
    struct Case { QByteArray buffer; int length; QStringList items; };
    const Case cases[] = {
        {QByteArray("a\n\rb", 4), 4, {"a", "b"}},
        {QByteArray("a\n\rb", 4), 0, {}},
        {QByteArray("a\n\rbXYZ\0\0", 9), 4, {"a", "b"}},   // cut to the reported length
        {QByteArray("a\r\nb", 4), 4, {"a\r\nb"}},          // CR LF is not the separator
        {QByteArray("1:m1\n\r2:m2\n\r3:m3", 16), 16, {"1:m1", "2:m2", "3:m3"}},
        {QByteArray("ab", 2), 10, {"ab"}},                 // never beyond the buffer
        {QByteArray("ab", 2), -1, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(messaging::SplitSmsResult(c.buffer, c.length), c.items) << c.buffer.toStdString();
}
