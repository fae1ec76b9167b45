#include "messaging/ReminderMessages.h"
#include "messaging/ReminderTexts.h"

namespace messaging {

namespace t = reminder_texts;

namespace {
// The value cell around its value, cut once at its mark.
struct Cell
{
    QString before, after;
};
const Cell &valueCell()
{
    static const Cell cell = [] {
        const qsizetype at = t::ValueCell.indexOf(QLatin1String("%1"));
        return Cell{t::ValueCell.left(at), t::ValueCell.mid(at + 2)};
    }();
    return cell;
}
} // namespace

ReminderEmailBuilder::ReminderEmailBuilder(const QString &name, const QStringList &shownItems, const QStringList &columns)
    : m_name(name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (shownItems.contains(columns[i].trimmed(), Qt::CaseInsensitive))
            m_shown << i;
    m_body = t::MailTitle.arg(name) + t::TableStart + t::RowStart;
    for (int i : m_shown)
        m_body += t::HeaderCell.arg(columns[i].trimmed());
    m_body += t::RowEnd;
}

void ReminderEmailBuilder::addRecord(const ReminderValue &value)
{
    const Cell &cell = valueCell();
    m_body += t::RowStart;
    for (int i : m_shown) {
        m_body += cell.before;
        m_body += value(i);
        m_body += cell.after;
    }
    m_body += t::RowEnd;
}

ReminderEmail ReminderEmailBuilder::finish(const QString &today)
{
    m_body += t::TableEnd;
    m_body.replace(QStringLiteral("\r\n"), t::LineBreak);
    m_body.replace(QLatin1Char('\r'), t::LineBreak);
    return {t::MailSubject.arg(m_name, today), t::MailHead + m_body + t::MailTail};
}

QString FillSmsTemplate(const QString &smsTemplate, const QStringList &columns, const ReminderValue &value)
{
    QString m = smsTemplate;
    for (int i = 0; i < columns.size(); ++i) {
        const QString mark = QLatin1Char('[') + columns[i] + QLatin1Char(']');
        if (m.contains(mark))
            m.replace(mark, value(i));
    }
    return m;
}

} // namespace messaging
