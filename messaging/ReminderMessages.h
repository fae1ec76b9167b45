#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// What the reminder scans send: one HTML e-mail per reminder listing the
// matching records, one short message per record from a template.
namespace messaging {

// A record's value as text by column index, null as empty text. Asked only
// for the columns a message shows, so the others are never read.
using ReminderValue = std::function<QString(int column)>;

struct ReminderEmail
{
    QString subject;
    QString body;
};

// The reminder e-mail, built record by record. Only the columns whose
// trimmed name is among the shown items (compared without regard to case;
// the items as written) appear. Values are not escaped; line breaks become
// "<br>".
class ReminderEmailBuilder
{
public:
    ReminderEmailBuilder(const QString &name, const QStringList &shownItems, const QStringList &columns);
    void addRecord(const ReminderValue &value);
    ReminderEmail finish(const QString &today);

private:
    QString m_name;
    QVector<int> m_shown;
    QString m_body;
};

// A short message template over the columns of a result: each record's
// message is the template with every "[column]" replaced by the record's
// value, column by column in order (a value may itself hold a later
// column's mark).
class SmsTemplate
{
public:
    SmsTemplate(const QString &text, const QStringList &columns);
    QString fill(const ReminderValue &value) const;

private:
    QString m_text;
    QStringList m_marks;
};

} // namespace messaging
