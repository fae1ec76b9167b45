// tessaron reminders scan [--email] [--sms]
#include "cli/Cli.h"
#include "messaging/ReminderTexts.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "reminders scan [--email] [--sms]";

// Scans the reminder data and hands each due message to senders installed here, which print it and
// then send it through the component.
int reminders(cli::Context &c)
{
    const cli::Options o(c.args, {}, {QStringLiteral("email"), QStringLiteral("sms")});
    if (o.positional != QStringList{QStringLiteral("scan")})
        throw cli::UsageError{QString::fromUtf8(Usage)};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("reminders scan needs --db or --mdb")};
    c.tessaron.qx_Sys_GetDefineParam(); // as a host does before these services
    TTessaron &t = c.tessaron;
    // Each message is printed as it is handed to its sender, then sent.
    t.Sys_ReminderEmailSender = [&](const QString &receivers, const QString &subject, const QString &body) {
        c.out << "email\t" << cli::EscapeValue(receivers) << '\t' << cli::EscapeValue(subject) << '\n';
        // Flushing before the send keeps the printed line ahead of anything the send itself
        // produces.
        c.out.flush();
        // Reminder mail uses the fixed mode from the reminder texts, with no attachments or inline
        // pictures.
        t.SendEmail(receivers, subject, body, messaging::reminder_texts::MailMode, nullptr, nullptr, true);
    };
    t.Sys_ReminderSmsSender = [&](const QString &receivers, const QString &text) {
        c.out << "sms\t" << cli::EscapeValue(receivers) << '\t' << cli::EscapeValue(text) << '\n';
        c.out.flush();
        // SendSms fills these two lists; reminder sending discards them.
        QStringList first, second;
        t.SendSms(receivers, text, messaging::reminder_texts::SmsCode, QString(), QString(), first, second);
    };
    // With neither flag both scans run, e-mail first; with one flag, only that scan runs.
    const bool both = !o.has(QStringLiteral("email")) && !o.has(QStringLiteral("sms"));
    if (both || o.has(QStringLiteral("email")))
        t.ScanEmailReminders();
    if (both || o.has(QStringLiteral("sms")))
        t.ScanSmsReminders();
    return 0;
}

const cli::Command reg("reminders", Usage, reminders);

} // namespace
