// SMTP servers that misbehave: each send ends with its failure result and a
// reason, within the (lowered) time-outs, without a crash or a hang.
#include "messaging/MailSend.h"
#include "tests/messaging/HostilePeer.h"
#include "tests/messaging/SmtpTestServer.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>

using hostile::HostilePeer;
using hostile::PeerConnection;

namespace {

// A greeting line that never ends: sent for at most 20 s, stopped as soon
// as the client goes.
void EndlessLine(PeerConnection &c)
{
    c.Send("220 ");
    const std::string chunk(64 * 1024, 'x');
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && c.Send(chunk)) {
    }
}

// Plays a server that takes the envelope and then drops the connection
// after the first lines of the message.
void DropInData(PeerConnection &c)
{
    c.Send("220 hostile ESMTP\r\n");
    while (std::optional<std::string> line = c.ReadLine()) {
        const std::string verb = line->substr(0, 4);
        if (verb == "EHLO" || verb == "HELO")
            c.Send("250 hostile\r\n");
        else if (verb == "MAIL" || verb == "RCPT")
            c.Send("250 ok\r\n");
        else if (verb == "DATA") {
            c.Send("354 go ahead\r\n");
            c.ReadLine();
            return; // gone in the middle of the message
        } else
            c.Send("500 what\r\n");
    }
}

struct Case
{
    const char *name;
    HostilePeer::Script script;
    int result;
};

mail::OutgoingMail Mail()
{
    mail::OutgoingMail m;
    m.senderAddress = QStringLiteral("sender@example.com");
    m.recipients = QStringLiteral("a@example.com");
    m.subject = QStringLiteral("库存提醒");
    m.body = QString(QStringLiteral("一行文字\r\n")).repeated(2000);
    return m;
}

mail::SendOutcome Send(const mail::SmtpSettings &settings)
{
    return mail::SendMail(settings, Mail(), [](const QString &) { return QString(); }, {});
}

mail::SmtpSettings Settings(int port)
{
    mail::SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    // Lowered for the test; the defaults (30 s, 120 s) stay as they are.
    s.connectTimeoutSeconds = 2;
    s.transferTimeoutSeconds = 2;
    return s;
}

} // namespace

TEST(HostileSmtp, EachMisbehaviourEndsWithItsResultAndAReason)
{
    const Case cases[] = {
        {"answers nothing", [](PeerConnection &c) { c.WaitForClose(); }, mail::SendNoConnection},
        {"endless line", EndlessLine, mail::SendNoConnection},
        {"drops in the middle of DATA", DropInData, mail::SendFailed},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        HostilePeer peer(k.script);
        QElapsedTimer clock;
        clock.start();
        const mail::SendOutcome out = Send(Settings(peer.Port()));
        EXPECT_EQ(out.result, k.result) << out.error.toStdString();
        EXPECT_FALSE(out.error.isEmpty());
        // No hang: the time-outs are 2 s; generous for a loaded machine.
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(peer.Connections(), 1);
    }
}

TEST(HostileSmtp, CertificateForAnotherNameIsRefusedBeforeLogin)
{
    // A certificate the client trusts, but made out to another host.
    SmtpTestServer server({true, QStringLiteral("u"), QStringLiteral("p")}, QStringLiteral("mail.other.example"));
    mail::SmtpSettings s = Settings(server.port());
    s.useSsl = true;
    s.needLogin = true;
    s.account = QStringLiteral("u");
    s.password = QStringLiteral("p");
    s.caFile = server.certificateFile();
    const mail::SendOutcome out = Send(s);
    EXPECT_EQ(out.result, mail::SendNoConnection) << out.error.toStdString();
    EXPECT_TRUE(out.error.contains(QStringLiteral("127.0.0.1"))) << out.error.toStdString();
    EXPECT_TRUE(server.AuthLog().isEmpty()); // the password never went out
    EXPECT_EQ(server.MessageCount(), 0);
}
