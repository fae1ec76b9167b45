// The mail header and body encoders: names, addresses, subjects, file
// names and bodies as a user types them, in both character sets. Every
// header line that comes out is one line (folds are CR LF and a blank) of
// at most 998 bytes.
#include "messaging/MailBody.h"
#include "messaging/MailHeaders.h"
#include "tests/fuzz/FuzzInput.h"
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QByteArray &h)
{
    std::fprintf(stderr, "%s:\n%s\n", what, h.toPercentEncoding(" =;<>\"@,.:").constData());
    std::abort();
}

// An address cannot be folded: one longer than SMTP allows (254 octets) is
// sent as given, for the server to judge, and may make a line too long.
void CheckHeader(const QByteArray &h, bool addressTooLong = false)
{
    const QList<QByteArray> lines = h.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (i + 1 < lines.size()) {
            if (!line.endsWith('\r'))
                Fail("a bare line feed inside a header", h);
            line.chop(1);
        }
        if (line.contains('\r') || (line.size() > 998 && !addressTooLong))
            Fail("a header line SMTP cannot carry", h);
        if (i > 0 && !(line.startsWith(' ') || line.startsWith('\t')))
            Fail("a continuation that starts a new field", h);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const QString label = mail::CharSetLabel((choice & 1) ? QStringLiteral("UTF-8") : QStringLiteral("gb2312"));
    const bool html = choice & 2;
    const QString fromName = in.Text();
    const QString fromAddress = in.Text();
    const QString recipients = in.Text();
    const QString subject = in.Text();
    const QString fileName = in.Text();
    const QString body = in.Rest();

    const QList<mail::Mailbox> to = mail::ParseRecipients(mail::SplitRecipients(recipients));
    bool addressTooLong = fromAddress.toUtf8().size() > 254;
    for (const mail::Mailbox &box : to)
        addressTooLong = addressTooLong || box.address.toUtf8().size() > 254;
    for (const QByteArray &h : mail::MessageHeaders({fromName, fromAddress}, to, subject, label))
        CheckHeader(h, addressTooLong && (h.startsWith("From:") || h.startsWith("To:")));
    CheckHeader(mail::ValueWithParameter(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"),
                                         QStringLiteral("name"), fileName, label));
    CheckHeader(mail::ValueWithParameter(QStringLiteral("Content-Disposition"), QStringLiteral("attachment"),
                                         QStringLiteral("filename"), fileName, label));
    (void)mail::EncodeText(mail::BodyText(body, html), label);
    const QString single = mail::SingleLine(subject);
    for (QChar c : single)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            std::abort(); // a control character left in a single line
    return 0;
}
