/*
 * Sends one message over SMTP with libcurl's easy interface: it initialises curl once per process,
 * configures one handle from the settings, builds the MIME message on that handle and performs the
 * transfer. A Transfer object reads curl's protocol trace. It reports progress steps to the hook
 * and keeps the server's last reply, and its loggedIn flag decides whether a failure counts as no
 * connection or as a failed send. On every return the handle is destroyed first, then the message
 * if one was built.
 */
#include "messaging/MailSend.h"
#include "messaging/MailBody.h"
#include "messaging/MailHeaders.h"
#include "messaging/MailMime.h"
#include <QFileInfo>
#include <curl/curl.h>
#include <mutex>
#include <optional>

namespace mail {

namespace {

void InitCurl()
{
    // curl_global_init must run once before any handle is made and must not run on several threads
    // at once; call_once gives both even when sends start concurrently.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the transfer has reached, seen in curl's protocol trace: the MAIL
// command goes out only once the connection, the TLS handshake and the login
// have succeeded.
struct Transfer
{
    const StepHook *step = nullptr;
    bool loggedIn = false;
    QByteArray lastReply;

    static int Trace(CURL *, curl_infotype type, char *data, size_t size, void *arg)
    {
        auto *self = static_cast<Transfer *>(arg);
        const QByteArray line(data, static_cast<qsizetype>(size));
        // The first MAIL FROM line marks the end of connecting, TLS and login. loggedIn keeps
        // Connected and Built from being reported twice, and the two steps are reported together
        // here.
        if (type == CURLINFO_HEADER_OUT && !self->loggedIn && line.startsWith("MAIL FROM:")) {
            self->loggedIn = true;
            self->Step(SendStep::Connected);
            self->Step(SendStep::Built);
        } else if (type == CURLINFO_HEADER_IN) {
            // Each incoming server line overwrites the one before, so a failed send reports the
            // reply that came just before the failure.
            self->lastReply = line.trimmed();
        }
        return 0;
    }

    void Step(SendStep s) const
    {
        // A null pointer or an empty function means no progress is reported.
        if (step && *step) {
            try {
                (*step)(s);
            } catch (...) {
                // The progress window must not break the send.
            }
        }
    }
};

struct CurlHandle
{
    // May be null; SendMail checks it before the handle is used.
    CURL *curl = curl_easy_init();
    curl_slist *recipients = nullptr;
    ~CurlHandle()
    {
        curl_slist_free_all(recipients);
        if (curl)
            curl_easy_cleanup(curl); // says QUIT when still connected
    }
};

QByteArray ServerUrl(const SmtpSettings &s)
{
    QString host = SingleLine(s.host.trimmed());
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6 literal
    return (s.useSsl ? "smtps://" : "smtp://") + host.toUtf8() + ':' + QByteArray::number(s.port);
}

} // namespace

QString FileExtension(const QString &fileName)
{
    // Only the last point counts, so "a.tar.gz" gives ".gz".
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

SendOutcome SendMail(const SmtpSettings &settings, const OutgoingMail &mail,
                     const MimeTypeOf &mimeTypeOf, const StepHook &step)
{
    InitCurl();
    Transfer transfer;
    transfer.step = &step;

    // Declared before the handle: curl keeps using the MIME tree until the
    // handle is cleaned up.
    std::optional<CurlMessage> message;
    CurlHandle h;
    if (!h.curl)
        return {SendFailed, QStringLiteral("libcurl could not be started")};
    CURL *c = h.curl;
    transfer.Step(SendStep::Created);

    // Recipients are parsed before any connection is made; an empty list fails the send without
    // contacting the server.
    const QList<Mailbox> to = ParseRecipients(SplitRecipients(mail.recipients));
    if (to.isEmpty())
        return {SendFailed, QStringLiteral("no recipient")};
    for (const Mailbox &box : to)
        h.recipients = curl_slist_append(h.recipients, ('<' + SingleLine(box.address).toUtf8() + '>').constData());

    const QByteArray url = ServerUrl(settings);
    const QByteArray from = '<' + SingleLine(mail.senderAddress.trimmed()).toUtf8() + '>';
    const QByteArray user = settings.account.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(settings.caFile);
    // curl writes its detailed error text here during the transfer; the buffer lives on the stack
    // until after curl_easy_perform returns.
    char errorText[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // curl must not use signals for its timeouts, which a multi-threaded caller needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, h.recipients);
    if (settings.needLogin) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        // Restricts authentication to the LOGIN mechanism.
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    if (settings.useSsl) {
        // smtps: TLS from the first byte; the handshake negotiates the
        // highest protocol version both sides speak.
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_DEFAULT));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, settings.verifyCertificate ? 1L : 0L);
        // 2 checks the certificate's name against the host; with verification off, both the peer
        // check and the name check are skipped.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, settings.verifyCertificate ? 2L : 0L);
        // Without a CA file, curl uses its default trust store.
        if (!settings.caFile.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    }
    // An unreachable or silent server must not hold the caller for ever.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(settings.transferTimeoutSeconds));
    // With a limit of 1 byte per second, a transfer that moves less than that for
    // transferTimeoutSeconds (120 by default) is aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.transferTimeoutSeconds));
    // curl calls the debug callback only in verbose mode, so Transfer::Trace needs this to see the
    // protocol.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Transfer::Trace);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transfer);
    transfer.Step(SendStep::Configured);

    // Building the MIME tree needs the configured handle, so the message is built only after every
    // early return has been passed.
    message.emplace(c, mail, to, mimeTypeOf);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, message->headers());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, message->mime());
    // For SMTP, upload mode makes curl send the message data after the RCPT commands.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return {SendOk, QString()};

    // Uses curl's detailed text when it wrote one, otherwise the generic text for the code.
    QString error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
    if (!transfer.lastReply.isEmpty())
        error += QStringLiteral(" (server: %1)").arg(QString::fromUtf8(transfer.lastReply));
    // A failure after MAIL FROM went out counts as a failed send. A failure before it, during
    // connection, TLS or login, counts as no connection.
    return {transfer.loggedIn ? SendFailed : SendNoConnection, error};
}

} // namespace mail
