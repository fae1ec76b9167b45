/*
 * Sends mail through mail::SendMail to a local SmtpTestServer and checks the JSON the server
 * reports for each received message: envelope, decoded headers, MIME part order and decoded bytes.
 * It also checks the progress steps, the login log and the SendOutcome result each failure maps
 * to. SetUp writes three sample files into a temporary directory and fills a default mail. Send
 * clears the recorded steps and passes a MIME lookup backed by MimeTypeList.
 */
#include "messaging/MailSend.h"
#include "messaging/MimeTypeTable.h"
#include "tests/messaging/SmtpTestServer.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The server reports each part's decoded content base64-encoded under "bytes"; decoding it back
// lets binary content compare exactly.
QByteArray Bytes(const QJsonObject &part)
{
    return QByteArray::fromBase64(part.value(QStringLiteral("bytes")).toString().toLatin1());
}

QString Str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

class MailSendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The length is given because the data holds a NUL. It also holds "\r\n.\r\n", the line
        // that ends SMTP DATA, so the check of the decoded picture shows the base64 transfer
        // carried it intact.
        logo = Write(QStringLiteral("logo.JPG"), QByteArray("\xff\xd8\xff\xe0 picture\0\r\n.\r\n", 18));
        zip = Write(QStringLiteral("a.zip"), QByteArray("PK\x03\x04\0\0zip", 10));
        report = Write(QStringLiteral("report.bin"), QByteArray(3000, '\0') + "end");
        mail.senderAddress = QStringLiteral("sender@example.com");
        mail.senderName = QStringLiteral("系统管理员");
        // Commas, semicolons, spaces and a trailing empty entry are mixed; three addresses are
        // expected back.
        mail.recipients = QStringLiteral(" a@example.com, b@example.com;c@example.com ; ");
        mail.subject = QStringLiteral("库存提醒 3月");
        mail.body = QStringLiteral("a\r\nb 中文");
        mail.charSet = QStringLiteral("gb2312");
        settings.host = QStringLiteral("127.0.0.1");
    }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // Returns the full path, used as a picture or attachment path.
        return f.fileName();
    }

    mail::SendOutcome Send()
    {
        // Cleared so a test that calls Send twice compares each call's steps alone.
        steps.clear();
        return mail::SendMail(settings, mail, [this](const QString &ext) { return types.Find(ext); },
                              [this](mail::SendStep s) { steps.push_back(s); });
    }

    QTemporaryDir dir;
    QString logo, zip, report;
    mail::SmtpSettings settings;
    mail::OutgoingMail mail;
    mail::MimeTypeList types;
    std::vector<mail::SendStep> steps;
};

TEST_F(MailSendTest, PlainTextMessageWithLoginHasTheWholeStructure)
{
    SmtpTestServer server({false, QStringLiteral("sender"), QStringLiteral("secret")});
    settings.port = server.port();
    settings.needLogin = true;
    settings.account = QStringLiteral("sender");
    settings.password = QStringLiteral("secret");
    // The .zip is sent as an inline picture; its part is expected to carry no Content-Type header
    // at all, unlike the JPG's.
    mail.inlinePictures = {logo, zip};
    mail.attachments = {report};

    const mail::SendOutcome out = Send();
    ASSERT_EQ(out.result, mail::SendOk) << out.error.toStdString();
    // A successful send reports all four steps in this order; a failed TLS handshake stops after
    // Configured.
    EXPECT_EQ(steps, (std::vector<mail::SendStep>{mail::SendStep::Created, mail::SendStep::Configured,
                                                   mail::SendStep::Connected, mail::SendStep::Built}));
    EXPECT_EQ(server.AuthLog(), QStringList{QStringLiteral("LOGIN ok")});

    const QJsonObject m = server.Message();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.value(QStringLiteral("authenticated")).toBool());
    EXPECT_EQ(Str(m, "from_name"), QStringLiteral("系统管理员"));
    EXPECT_EQ(Str(m, "from_addr"), QStringLiteral("sender@example.com"));
    EXPECT_EQ(Str(m, "mail_from"), QStringLiteral("sender@example.com"));
    const QJsonArray expectedTo{"a@example.com", "b@example.com", "c@example.com"};
    EXPECT_EQ(m.value(QStringLiteral("to")).toArray(), expectedTo);
    EXPECT_EQ(m.value(QStringLiteral("rcpt_tos")).toArray(), expectedTo);
    EXPECT_EQ(Str(m, "subject"), QStringLiteral("库存提醒 3月"));
    // Chinese header text travels as encoded words, in the GB family here.
    EXPECT_TRUE(Str(m, "raw_subject").startsWith(QStringLiteral("=?GBK?")) || Str(m, "raw_subject").startsWith(QStringLiteral("=?gb2312?")))
        << Str(m, "raw_subject").toStdString();
    EXPECT_TRUE(Str(m, "raw_from").startsWith(QStringLiteral("=?"))) << Str(m, "raw_from").toStdString();
    EXPECT_EQ(Str(m, "content_type"), QStringLiteral("multipart/alternative"));
    EXPECT_TRUE(m.value(QStringLiteral("defects")).toArray().isEmpty());

    // The expected order is the inline pictures, an empty text/plain part, the body text, and then
    // the attachment.
    const QJsonArray parts = m.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 5);
    const QJsonObject pic = parts[0].toObject();
    EXPECT_EQ(Str(pic, "content_type"), QStringLiteral("application/x-jpg"));
    EXPECT_EQ(Str(pic, "name"), QStringLiteral("logo.JPG"));
    EXPECT_EQ(Str(pic, "disposition"), QStringLiteral("inline"));
    EXPECT_EQ(Str(pic, "content_id"), QStringLiteral("logo.JPG"));
    EXPECT_EQ(Str(pic, "filename"), QStringLiteral("logo.JPG"));
    EXPECT_EQ(Str(pic, "cte"), QStringLiteral("base64"));
    EXPECT_EQ(Bytes(pic), QByteArray("\xff\xd8\xff\xe0 picture\0\r\n.\r\n", 18));

    const QJsonObject zipPart = parts[1].toObject();
    EXPECT_FALSE(zipPart.value(QStringLiteral("has_content_type")).toBool()) << Str(zipPart, "raw_content_type").toStdString();
    EXPECT_EQ(Str(zipPart, "disposition"), QStringLiteral("inline"));
    EXPECT_EQ(Str(zipPart, "content_id"), QStringLiteral("a.zip"));
    EXPECT_EQ(Str(zipPart, "filename"), QStringLiteral("a.zip"));
    EXPECT_EQ(Str(zipPart, "cte"), QStringLiteral("base64"));
    EXPECT_EQ(Bytes(zipPart), QByteArray("PK\x03\x04\0\0zip", 10));

    const QJsonObject empty = parts[2].toObject();
    EXPECT_EQ(Str(empty, "content_type"), QStringLiteral("text/plain"));
    EXPECT_EQ(Str(empty, "charset"), QStringLiteral("gb2312"));
    EXPECT_EQ(Str(empty, "cte"), QStringLiteral("base64"));
    EXPECT_TRUE(Bytes(empty).isEmpty());

    const QJsonObject text = parts[3].toObject();
    EXPECT_EQ(Str(text, "content_type"), QStringLiteral("text/plain"));
    EXPECT_EQ(Str(text, "charset"), QStringLiteral("gb2312"));
    EXPECT_EQ(Str(text, "cte"), QStringLiteral("base64"));
    // Two lines, the carriage return gone, the Chinese in GBK bytes.
    EXPECT_EQ(Bytes(text), QByteArray("a\nb ") + QByteArray::fromHex("d6d0cec4"));

    const QJsonObject att = parts[4].toObject();
    EXPECT_EQ(Str(att, "disposition"), QStringLiteral("attachment"));
    EXPECT_EQ(Str(att, "filename"), QStringLiteral("report.bin"));
    EXPECT_EQ(Bytes(att), QByteArray(3000, '\0') + "end");
}

TEST_F(MailSendTest, HtmlOverImplicitTlsKeepsBreaksAndUtf8)
{
    SmtpTestServer server({true, {}, {}});
    settings.port = server.port();
    settings.useSsl = true;
    settings.caFile = server.certificateFile();
    mail.mode = QStringLiteral("网页");
    mail.charSet = QStringLiteral("UTF-8");
    mail.subject = QStringLiteral("提醒");
    // Only the address is expected in the To list; the display name is gone.
    mail.recipients = QStringLiteral("张三 <zs@example.com>");

    const mail::SendOutcome out = Send();
    ASSERT_EQ(out.result, mail::SendOk) << out.error.toStdString();
    EXPECT_TRUE(server.AuthLog().isEmpty()); // no login without the flag
    const QJsonObject m = server.Message();
    EXPECT_EQ(m.value(QStringLiteral("to")).toArray(), QJsonArray{"zs@example.com"});
    EXPECT_EQ(Str(m, "subject"), QStringLiteral("提醒"));
    const QJsonArray parts = m.value(QStringLiteral("parts")).toArray();
    // An empty plain part comes first, then the HTML body.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(Str(parts[0].toObject(), "charset"), QStringLiteral("utf-8"));
    const QJsonObject html = parts[1].toObject();
    EXPECT_EQ(Str(html, "content_type"), QStringLiteral("text/html"));
    EXPECT_EQ(Str(html, "charset"), QStringLiteral("utf-8"));
    EXPECT_EQ(Str(html, "text").split(QLatin1Char('\n')), QStringList({"a<br>", "b 中文"}));
    // Same conversion as BodyText in HTML mode: CR LF becomes "<br>" plus LF.
    EXPECT_EQ(Bytes(html), QStringLiteral("a<br>\nb 中文").toUtf8());
}

TEST_F(MailSendTest, CertificateIsVerifiedUnlessTurnedOff)
{
    SmtpTestServer server({true, QStringLiteral("u"), QStringLiteral("p")});
    settings.port = server.port();
    settings.useSsl = true;
    settings.needLogin = true;
    settings.account = QStringLiteral("u");
    settings.password = QStringLiteral("p");

    // The system's trust store does not know the throwaway certificate.
    mail::SendOutcome out = Send();
    EXPECT_EQ(out.result, mail::SendNoConnection) << out.error.toStdString();
    // No Connected step and an empty auth log show the failure came before any login.
    EXPECT_EQ(steps, (std::vector<mail::SendStep>{mail::SendStep::Created, mail::SendStep::Configured}));
    EXPECT_TRUE(server.AuthLog().isEmpty());

    // With verification off, the same certificate passes and the login goes through.
    settings.verifyCertificate = false;
    out = Send();
    EXPECT_EQ(out.result, mail::SendOk) << out.error.toStdString();
    EXPECT_EQ(server.AuthLog(), QStringList{QStringLiteral("LOGIN ok")});
    EXPECT_EQ(server.MessageCount(), 1);
}

TEST_F(MailSendTest, ConnectionAndLoginFailuresAreResultOneAndSendingFailuresResultTwo)
{
    SmtpTestServer server({false, QStringLiteral("u"), QStringLiteral("p")});
    settings.port = server.port();
    settings.needLogin = true;
    settings.account = QStringLiteral("u");

    // A refused login is reported as SendNoConnection, the same as an unreachable server.
    settings.password = QStringLiteral("wrong");
    EXPECT_EQ(Send().result, mail::SendNoConnection);
    EXPECT_EQ(server.AuthLog(), QStringList{QStringLiteral("LOGIN denied")});

    settings.password = QStringLiteral("p");
    // A missing attachment or inline picture is a sending failure, not a connection failure.
    mail.attachments = {dir.filePath(QStringLiteral("missing.doc"))};
    EXPECT_EQ(Send().result, mail::SendFailed);
    mail.attachments.clear();
    mail.inlinePictures = {dir.filePath(QStringLiteral("missing.png"))};
    EXPECT_EQ(Send().result, mail::SendFailed);

    // Without the login flag the server refuses the mail itself.
    mail.inlinePictures.clear();
    settings.needLogin = false;
    EXPECT_EQ(Send().result, mail::SendFailed);
    // None of the four sends above delivered a message.
    EXPECT_EQ(server.MessageCount(), 0);

    settings.port = ClosedPort();
    EXPECT_EQ(Send().result, mail::SendNoConnection);
}

TEST_F(MailSendTest, ChineseFileNamesLongSubjectsAndLineBreaksStayInTheirFields)
{
    SmtpTestServer server({false, {}, {}});
    settings.port = server.port();
    const QString picture = Write(QStringLiteral("标志图片.png"), "png");
    const QString sheet = Write(QStringLiteral("月度报表.xls"), "xls");
    mail.inlinePictures = {picture};
    mail.attachments = {sheet};
    // 300 characters of subject, plus a CR LF that tries to start a Bcc header; the sender name
    // below tries the same.
    mail.subject = QString(QStringLiteral("很长的主题")).repeated(60) + QStringLiteral("\r\nBcc: evil@example.com");
    mail.senderName = QStringLiteral("系统\r\nBcc: evil@example.com");
    mail.recipients = QStringLiteral("a@example.com");

    // Sent once per charset, so the server holds messages 1 and 2 for the checks below.
    for (const char *charSet : {"gb2312", "UTF-8"}) {
        mail.charSet = QString::fromLatin1(charSet);
        const mail::SendOutcome out = Send();
        ASSERT_EQ(out.result, mail::SendOk) << out.error.toStdString();
    }
    for (int n = 1; n <= 2; ++n) {
        const QJsonObject m = server.Message(n);
        // The subject comes back whole, CR LF included, while the sender name loses its CR LF.
        EXPECT_EQ(Str(m, "subject"), mail.subject);
        EXPECT_EQ(Str(m, "from_name"), QStringLiteral("系统Bcc: evil@example.com"));
        EXPECT_EQ(m.value(QStringLiteral("rcpt_tos")).toArray(), QJsonArray{"a@example.com"});
        EXPECT_TRUE(m.value(QStringLiteral("defects")).toArray().isEmpty());
        const QByteArray raw = QByteArray::fromBase64(Str(m, "raw").toLatin1());
        // No raw line starts a Bcc header, and every line stays within the 998-byte limit of RFC
        // 5322, so the long subject must be split across lines.
        EXPECT_FALSE(raw.contains("\nBcc:"));
        for (const QByteArray &line : raw.split('\n'))
            EXPECT_LE(line.size(), 998);
        const QJsonArray parts = m.value(QStringLiteral("parts")).toArray();
        // Without HTML mode there are four parts: picture, empty text part, body text, attachment.
        ASSERT_EQ(parts.size(), 4);
        EXPECT_EQ(Str(parts[0].toObject(), "content_type"), QStringLiteral("application/x-png"));
        EXPECT_EQ(Str(parts[0].toObject(), "name"), QStringLiteral("标志图片.png"));
        EXPECT_EQ(Str(parts[0].toObject(), "filename"), QStringLiteral("标志图片.png"));
        EXPECT_EQ(Str(parts[3].toObject(), "filename"), QStringLiteral("月度报表.xls"));
        EXPECT_EQ(Bytes(parts[3].toObject()), QByteArray("xls"));
    }
}

TEST_F(MailSendTest, NoRecipientIsASendingFailure)
{
    settings.port = ClosedPort();
    mail.recipients = QStringLiteral(" ;, ");
    // The closed port would give SendNoConnection, so SendFailed shows the empty recipient list
    // decides the outcome first.
    EXPECT_EQ(Send().result, mail::SendFailed);
}

TEST_F(MailSendTest, SilentServerTimesOut)
{
    SilentListener silent;
    settings.port = silent.port();
    settings.connectTimeoutSeconds = 1;
    settings.transferTimeoutSeconds = 1;
    QElapsedTimer clock;
    clock.start();
    // With both time-outs at 1 s, the send must give up well within the 10 s bound.
    EXPECT_EQ(Send().result, mail::SendNoConnection);
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace
