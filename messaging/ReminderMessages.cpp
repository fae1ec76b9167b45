#include "messaging/ReminderMessages.h"
#include "messaging/ReminderTexts.h"

namespace messaging {

namespace t = reminder_texts;

ReminderEmail ComposeReminderEmail(const QString &name, const QString &today, const QStringList &shownItems,
                                   const ReminderRecords &records)
{
    QVector<int> shown;
    for (int i = 0; i < records.columns.size(); ++i)
        if (shownItems.contains(records.columns[i].trimmed(), Qt::CaseInsensitive))
            shown << i;

    QString b = t::MailTitle.arg(name) + t::TableStart + t::RowStart;
    for (int i : shown)
        b += t::HeaderCell.arg(records.columns[i].trimmed());
    b += t::RowEnd;
    for (const QStringList &row : records.values) {
        b += t::RowStart;
        for (int i : shown)
            b += t::ValueCell.arg(i < row.size() ? row[i] : QString());
        b += t::RowEnd;
    }
    b += t::TableEnd;
    b.replace(QStringLiteral("\r\n"), t::LineBreak);
    b.replace(QLatin1Char('\r'), t::LineBreak);
    return {t::MailSubject.arg(name, today), t::MailHead + b + t::MailTail};
}

QString FillSmsTemplate(const QString &smsTemplate, const QStringList &columns, const QStringList &values)
{
    QString m = smsTemplate;
    for (int i = 0; i < columns.size(); ++i)
        m.replace(QLatin1Char('[') + columns[i] + QLatin1Char(']'), i < values.size() ? values[i] : QString());
    return m;
}

} // namespace messaging
