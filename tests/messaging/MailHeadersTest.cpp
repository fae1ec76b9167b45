#include "messaging/MailHeaders.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

// Found by the mail fuzz target: a file name with a carriage return or a
// line feed was quoted as it was, and its header line ended there.
TEST(MailHeadersTest, ControlCharactersOfAFileNameNeverBreakTheHeaderLine)
{
    struct Case
    {
        QString fileName;
        QByteArray value;
    };
    const Case cases[] = {
        {QStringLiteral("report.xls\r"), "application/x-xls; name=report.xls"},
        {QStringLiteral("a\r\nBcc: evil@example.com.xls"), "application/x-xls; name=\"aBcc: evil@example.com.xls\""},
        {QStringLiteral("tab\there.xls"), "application/x-xls; name=tabhere.xls"},
        {QStringLiteral("plain.xls"), "application/x-xls; name=plain.xls"},
    };
    for (const Case &c : cases) {
        for (const char *label : {"gb2312", "UTF-8"}) {
            const QByteArray v = mail::ValueWithParameter(QStringLiteral("Content-Type"), QStringLiteral("application/x-xls"),
                                                          QStringLiteral("name"), c.fileName, QString::fromLatin1(label));
            EXPECT_EQ(v, c.value) << c.fileName.toStdString();
        }
    }
}
