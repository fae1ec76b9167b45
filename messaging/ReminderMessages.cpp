/*
 * Builds the texts of reminder messages. The e-mail builder appends an HTML table to one body
 * string: header cells first, then one row per record. finish closes the table and turns carriage
 * returns into breaks. The SMS template replaces column marks for each record. Both read values
 * only through the caller's ReminderValue.
 */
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
    // Split once on first use: a cell text "A%1B" gives before "A" and after "B", so each value is
    // appended between them without formatting a new string.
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
    // m_shown keeps column indices in column order, whatever the order of the shown items.
    for (int i = 0; i < columns.size(); ++i)
        if (shownItems.contains(columns[i].trimmed(), Qt::CaseInsensitive))
            m_shown << i;
    // The head and tail hold no line breaks: the body is built in place
    // between them, and the breaks are replaced over the whole.
    m_body = t::MailHead + t::MailTitle.arg(name) + t::TableStart + t::RowStart;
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
    if (m_body.contains(QLatin1Char('\r'))) {
        // Pairs are replaced first, so "\r\n" gives one break; lone carriage returns follow, and a
        // lone "\n" stays.
        m_body.replace(QStringLiteral("\r\n"), t::LineBreak);
        m_body.replace(QLatin1Char('\r'), t::LineBreak);
    }
    m_body += t::MailTail;
    return {t::MailSubject.arg(m_name, today), std::move(m_body)};
}

SmsTemplate::SmsTemplate(const QString &text, const QStringList &columns) : m_text(text)
{
    for (const QString &c : columns)
        m_marks << QLatin1Char('[') + c + QLatin1Char(']');
}

QString SmsTemplate::fill(const ReminderValue &value) const
{
    QString m = m_text;
    for (int i = 0; i < m_marks.size(); ++i)
        if (m.contains(m_marks[i]))
            m.replace(m_marks[i], value(i));
    return m;
}

} // namespace messaging
