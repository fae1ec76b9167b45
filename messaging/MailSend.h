#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Sending one e-mail over SMTP: the server settings, the message, and the
// result codes of the component's SendEmail.
namespace mail {

struct SmtpSettings
{
    QString host;
    int port = 25;
    bool useSsl = false;    // TLS from the first byte (smtps), no STARTTLS
    bool needLogin = false; // AUTH LOGIN with the account and password
    QString account;
    QString password;
    bool verifyCertificate = true; // against caFile, or the system's trust store
    QString caFile;
    int connectTimeoutSeconds = 30;  // connection, TLS handshake and login
    int transferTimeoutSeconds = 120; // longest wait for the server or on a stalled transfer
};

struct OutgoingMail
{
    QString senderAddress;
    QString senderName;
    QString recipients; // addresses separated by commas or semicolons
    QString subject;
    QString body;
    QString mode;       // "网页模式" / "网页": HTML; anything else: plain text
    QStringList attachments;
    QStringList inlinePictures;
    QString charSet;    // the Mail_CharSet setting
};

enum SendResult : int {
    SendOk = 0,
    SendNoConnection = 1, // connection, TLS handshake or login failed: nothing sent
    SendFailed = 2,       // the message could not be sent
};

// Where a send has got to, for the progress window.
enum class SendStep { Created, Configured, Connected, Built };

struct SendOutcome
{
    int result = SendFailed;
    QString error; // what went wrong, for logs and the command line
};

using MimeTypeOf = std::function<QString(const QString &extension)>;
using StepHook = std::function<void(SendStep)>;

// Connects, logs in when asked, sends the message and disconnects. The files
// of inline pictures and attachments are read while the message goes out.
SendOutcome SendMail(const SmtpSettings &settings, const OutgoingMail &mail,
                     const MimeTypeOf &mimeTypeOf, const StepHook &step);

// The extension of a file name as the extension table keys it: from its last
// point on (".JPG"), "." for a name ending in a point, empty without a point.
QString FileExtension(const QString &fileName);

} // namespace mail
