// The reminder scans of the component, run by its timer.
#include "formula/LunarDates.h"
#include "messaging/ReminderScan.h"
#include "messaging/ReminderTexts.h"
#include "metadata/TaggedFields.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/db/Query.h"
#include "runtime/DataQueryCode.h"
#include "runtime/Tessaron.h"
#include "sql/Dialect.h"
#include <memory>

void TTessaron::ReminderTimerTick()
{
    // The yyyy-MM-dd day is compared with the stored last-scan days. A scan is skipped when its
    // day already equals today.
    const QString today = core::Today().toString(QStringLiteral("yyyy-MM-dd"));
    // Each scan runs in its own try block, so a failing e-mail scan neither stops the SMS scan nor
    // leaves the timer handler by an exception.
    if (Def_AutoEmailOnRealTime && Def_LastEmailDate != today) {
        try {
            ScanEmailReminders();
        } catch (...) {
        }
    }
    if (Def_AutoNoteOnRealTime && Def_LastNoteDate != today) {
        try {
            ScanSmsReminders();
        } catch (...) {
        }
    }
}

void TTessaron::ScanEmailReminders() { scanReminders(true); }
void TTessaron::ScanSmsReminders() { scanReminders(false); }

void TTessaron::scanReminders(bool email)
{
    namespace t = messaging::reminder_texts;
    // The query context of this run, handed to every rights-range call.
    auto context = std::make_unique<TDataQueryCode>(this);
    context->Sys_IsReminderScan = true;

    messaging::ReminderScanInputs in;
    in.email = email;
    in.connection = Sys_AdoConnection;
    in.access = sql::IsAccessClass(Sys_DatabaseClass);
    in.textDelimiter = Sys_TextDelimiter();
    in.dateDelimiter = Sys_DateDelimiter();
    in.trueLiteral = Sys_TrueLiteral();
    in.shortDateFormat = core::ShortDateFormat();
    in.today = core::Today();
    // Pointers to the component's members let the scan read and update the last-scan day and the
    // database send day that match the channel.
    in.workstationDay = email ? &Def_LastEmailDate : &Def_LastNoteDate;
    // Workstation days are written under t::DaySection, with the key chosen by the scan.
    in.writeWorkstationDay = [this](const QString &key, const QString &day) { Ini_WriteString(t::DaySection, key, day); };
    in.databaseDay = email ? &Mail_LastSendDate : &Note_LastSendDate;
    in.multiUnit = Sys_MultiUnit;
    in.unitName = Sys_UnitName;
    in.receiverOverride = email ? Sys_EmailReceiverOverride : Sys_SmsReceiverOverride;
    // The record and physical names filled by GetTableItemDefine are discarded; only the item list
    // is returned.
    in.readItems = [this](db::Query &query, const QString &table, QStringList &items) {
        QString record, physical;
        GetTableItemDefine(query, table, record, items, nullptr, physical);
    };
    // Only the column and order texts reach the scan; the full statement built by GetItemSelectSql
    // is dropped.
    in.selectList = [this](const QString &table, const QStringList &items, QString &columns, QString &order) {
        QString statement;
        GetItemSelectSql(table, &items, columns, order, QString(), true, false, false, QString(), QString(),
                         QStringLiteral("<NULL>"), QStringLiteral("<NULL>"), QStringLiteral("<NULL>"), false, statement);
    };
    in.itemNameToFieldName = [this](const QString &text, const QStringList &items) { return ItemNameToFieldName(text, items); };
    in.itemNamesToFieldNames = [this](const QString &text, const QStringList &items) { return ItemNamesToFieldNames(text, items); };
    in.tagValue = metadata::TagValue;
    in.splitText = [this](const QString &text, const QString &separator) { return Sys_SplitText(text, separator); };
    in.translateFormula = [this](const QString &formula) { return TranslateFormula(formula); };
    in.lunarDate = [format = in.shortDateFormat](const QDate &d) { return formula::LunarDate(d, format); };
    in.lunarDateText = [format = in.shortDateFormat](const QDate &d) { return formula::LunarDateText(d, format); };
    // With no OnRightsRange handler, every table gets an empty filter.
    in.rightsFilter = [this, ctx = context.get()](const QString &table) {
        return OnRightsRange ? OnRightsRange(table, ctx) : QString();
    };
    // An installed sender replaces the default. The default sends through SendEmail with
    // recordDate true, which updates the database send date after each successful mail.
    in.sendEmail = Sys_ReminderEmailSender;
    if (!in.sendEmail)
        in.sendEmail = [this](const QString &receivers, const QString &subject, const QString &body) {
            SendEmail(receivers, subject, body, t::MailMode, nullptr, nullptr, true);
        };
    in.sendSms = Sys_ReminderSmsSender;
    if (!in.sendSms)
        in.sendSms = [this](const QString &receivers, const QString &text) {
            QStringList first, second;
            SendSms(receivers, text, t::SmsCode, QString(), QString(), first, second);
        };
    messaging::ScanReminders(in);
}
