#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// What the reminder scans send: one HTML e-mail per reminder listing the
// matching records, one short message per record from a template.
namespace messaging {

struct ReminderRecords
{
    QStringList columns;         // the result's column names, in order
    QVector<QStringList> values; // one list per record, null as empty text
};

struct ReminderEmail
{
    QString subject;
    QString body;
};

// Only the columns whose trimmed name is among the shown items (compared
// without regard to case; the items as written) appear. Values are not
// escaped; line breaks become "<br>".
ReminderEmail ComposeReminderEmail(const QString &name, const QString &today, const QStringList &shownItems,
                                   const ReminderRecords &records);

// The template with every "[column]" replaced by the record's value.
QString FillSmsTemplate(const QString &smsTemplate, const QStringList &columns, const QStringList &values);

} // namespace messaging
