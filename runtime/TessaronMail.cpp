// E-mail parameters and sending: the unit's row of [邮件参数], the progress
// window around a send, and the day stamp of reminder mails.
#include "runtime/windows/ProgressDlg.h"
#include "messaging/EmailParams.h"
#include "messaging/MailSend.h"
#include "messaging/MailTexts.h"
#include "messaging/MimeTypeTable.h"
#include "platform/core/Exception.h"
#include "platform/db/DbTexts.h"
#include "platform/core/Clock.h"
#include "runtime/Tessaron.h"
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace {

mail::ParamsContext ParamsContextOf(const TTessaron &t)
{
    // Gives the parameter helpers the dialect's text delimiter and false literal, together with
    // the unit filter.
    return {t.Sys_TextDelimiter(), t.Sys_FalseLiteral(), t.Sys_MultiUnit, t.Sys_UnitName};
}

db::Connection &ConnectionOf(const TTessaron &t)
{
    // Throws db::texts::NotOpen when the component has no connection, so both loading parameters
    // and recording the send date fail before any query runs.
    if (!t.Sys_AdoConnection)
        throw Exception(db::texts::NotOpen);
    return *t.Sys_AdoConnection;
}

// The progress window of one send: the bar runs from 0 to 6 and is repainted
// at once after every step, since the send keeps the thread busy.
class SendProgress
{
public:
    // The owner becomes the window's parent only when it is a QWidget; any other owner gives a
    // null parent.
    explicit SendProgress(QObject *owner)
        : m_window(qobject_cast<QWidget *>(owner))
    {
        // With a range of 0 to 6, the constructor's Step, one per SendStep callback and the final
        // Step in SendEmail each advance the bar by one.
        m_window.PB->setRange(0, 6);
        m_window.PB->setValue(0);
        m_window.show();
        // Let the window system map and expose it, so that the repaints
        // below reach the screen; user input stays queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_window.L->setText(mail::texts::SendingLabel);
        m_window.L->adjustSize();
        m_window.repaint();
        m_window.G->repaint();
        m_window.L->repaint();
        Step();
    }

    void Step()
    {
        // StepIt advances the bar, and the repaint draws it at once instead of waiting for the
        // event loop.
        m_window.StepIt();
        m_window.repaint();
    }

private:
    TfrmProgress m_window;
};

} // namespace

void TTessaron::LoadEmailParams()
{
    // LoadParamsRow reads the unit's parameter row through the component's connection and throws
    // if there is none. Every Mail_ member below is overwritten from that row.
    const mail::EmailParams p = mail::LoadParamsRow(ConnectionOf(*this), ParamsContextOf(*this));
    Mail_SenderAddress = p.senderAddress;
    Mail_AccountName = p.accountName;
    Mail_Password = p.password;
    Mail_SmtpServer = p.smtpServer;
    Mail_SenderName = p.senderName;
    Mail_Port = p.port;
    Mail_UseSsl = p.useSsl;
    Mail_NeedLogin = p.needLogin;
    Mail_LastSendDate = p.lastSendDate;

    const QString charSet = Ini_ReadString(mail::texts::IniSection, mail::texts::IniCharSet);
    // A missing or empty charset key is filled with GB2312 and written back to the INI file, so
    // later loads read it from there. Like every Ini_ call, this throws when the INI file is
    // unusable.
    if (charSet.isEmpty()) {
        Mail_CharSet = mail::texts::CharSetGb2312;
        Ini_WriteString(mail::texts::IniSection, mail::texts::IniCharSet, Mail_CharSet);
    } else {
        Mail_CharSet = charSet;
    }
    // Verification stays on unless the trimmed value is exactly "0". For example, " 0 " turns it
    // off, while an empty or missing key leaves it on.
    Mail_VerifyCert = Ini_ReadString(mail::texts::IniSection, mail::texts::IniVerifyCert).trimmed() != QLatin1String("0");
    Mail_CaFile = Ini_ReadString(mail::texts::IniSection, mail::texts::IniCaFile).trimmed();
}

int TTessaron::SendEmail(const QString &recipients, const QString &subject, const QString &body, const QString &mode,
                         const QStringList *attachments, const QStringList *inlinePictures, bool recordDate)
{
    // Clearing the error first means that Mail_LastError describes only this call.
    Mail_LastError.clear();
    // The progress window lives exactly as long as this call and closes when the function returns.
    SendProgress progress(Sys_WindowOwner);

    mail::SmtpSettings settings;
    settings.host = Mail_SmtpServer;
    settings.port = Mail_Port;
    settings.useSsl = Mail_UseSsl;
    settings.needLogin = Mail_NeedLogin;
    settings.account = Mail_AccountName;
    settings.password = Mail_Password;
    settings.verifyCertificate = Mail_VerifyCert;
    settings.caFile = Mail_CaFile;

    mail::OutgoingMail message;
    message.senderAddress = Mail_SenderAddress;
    message.senderName = Mail_SenderName;
    message.recipients = recipients;
    message.subject = subject;
    message.body = body;
    message.mode = mode;
    message.charSet = Mail_CharSet;
    // Null list pointers leave the message's lists empty.
    if (attachments)
        message.attachments = *attachments;
    if (inlinePictures)
        message.inlinePictures = *inlinePictures;

    // The MIME callback goes through GetMimeType, and each send step advances the same progress
    // window.
    const mail::SendOutcome sent = mail::SendMail(
        settings, message, [this](const QString &extension) { return GetMimeType(extension); },
        [&progress](mail::SendStep) { progress.Step(); });
    // A failed send returns the sender's own result code, and the send date is left untouched.
    if (sent.result != mail::SendOk) {
        Mail_LastError = sent.error;
        return sent.result;
    }

    try {
        // The date is stored as yyyy-MM-dd, both in the database row and in Mail_LastSendDate. The
        // reminder scan compares against that same form.
        if (recordDate) {
            const QString today = core::Today().toString(QStringLiteral("yyyy-MM-dd"));
            mail::RecordLastSendDate(ConnectionOf(*this), ParamsContextOf(*this), today);
            Mail_LastSendDate = today;
        }
    } catch (const Exception &e) {
        // The mail went out; only the record failed.
        Mail_LastError = e.Message;
        return mail::SendFailed;
    } catch (const std::exception &e) {
        Mail_LastError = QString::fromLocal8Bit(e.what());
        return mail::SendFailed;
    }
    QThread::msleep(1000);
    progress.Step();
    return mail::SendOk;
}

QString TTessaron::GetMimeType(const QString &extension)
{
    // The MIME list is built on first use and then shared by every later lookup.
    if (!Mail_MimeTypes)
        Mail_MimeTypes = std::make_shared<const mail::MimeTypeList>();
    return Mail_MimeTypes->Find(extension);
}
