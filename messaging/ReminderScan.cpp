/*
 * Runs one reminder scan at most once a day. It checks and writes the workstation's day, then the
 * database's day, and only then reads the reminder rows. For each row it gathers the table's items
 * and column list, and BuildReminderStatement makes the select statement. The statement is opened
 * on a second query that is reused across rows. The scan then sends either one e-mail listing
 * every matching record or one SMS per record. ShownValues turns each field into the text both
 * kinds of message show, with date items in the short date format.
 */
#include "messaging/ReminderScan.h"
#include "messaging/ReminderMessages.h"
#include "messaging/ReminderStatement.h"
#include "messaging/ReminderTexts.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Sql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <memory>

namespace messaging {

namespace {

namespace t = reminder_texts;

QString textOf(db::Query &q, const QString &column)
{
    const db::Field f = q.FieldByName(column);
    return f.IsNull() ? QString() : f.AsString();
}

// [提醒数值] and [提前提醒天数]: general number form, "0" when null.
QString numberOf(db::Query &q, const QString &column)
{
    const db::Field f = q.FieldByName(column);
    // A null reads as "0"; otherwise the number is written in general form with up to 15
    // significant digits, so 3.0 gives "3" and 0.5 gives "0.5".
    return f.IsNull() ? QStringLiteral("0") : QString::number(f.AsFloat(), 'g', 15);
}

// A record's value as the messages show it: dates in the short date format
// (with the time when there is one), other values as text, null empty.
// Stored date texts ("yyyy-MM-dd HH:mm:ss") are read without a time zone:
// the value is a local date and time already. A table repeats its dates, so
// each stored text is formatted once.
class ShownValues
{
public:
    explicit ShownValues(const QString &shortDateFormat) : m_format(shortDateFormat) {}

    QString of(db::Query &q, int field, bool date)
    {
        const QVariant v = q.FieldAt(field).Value();
        if (v.isNull())
            return {};
        if (!date)
            return v.toString();
        // For date-typed values the time is shown unless it is midnight, so a bare date and a
        // midnight time look the same.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
            const QDateTime dt = v.toDateTime();
            return shown(dt.date(), dt.time().toString(QStringLiteral("HH:mm:ss")), v.toString());
        }
        const QString text = v.toString();
        const auto known = m_dates.constFind(text);
        if (known != m_dates.constEnd())
            return known.value();
        // Texts are read as "yyyy-MM-dd HH:mm:ss": the first ten characters give the date and
        // everything from the twelfth on gives the time. A text that holds only a date gives an
        // empty time, so it shows the date alone.
        const QString s = shown(QDate::fromString(QStringView(text).left(10), Qt::ISODate), text.mid(11), text);
        m_dates.insert(text, s);
        return s;
    }

private:
    QString shown(const QDate &d, const QString &time, const QString &asText) const
    {
        // A value that does not parse as a date shows as its text, unchanged.
        if (!d.isValid())
            return asText;
        const QString day = core::FormatDate(d, m_format);
        return time.isEmpty() || time == QLatin1String("00:00:00") ? day : day + QLatin1Char(' ') + time;
    }

    QString m_format;
    QHash<QString, QString> m_dates;
};

} // namespace

void ScanReminders(const ReminderScanInputs &in)
{
    const t::ScanKind &kind = in.email ? t::EmailScan : t::SmsScan;
    // The first character of the text delimiter quotes SQL text values; without one, a double
    // quote is used.
    const QChar sq = in.textDelimiter.isEmpty() ? QLatin1Char('"') : in.textDelimiter.at(0);
    const QString today = in.today.toString(QStringLiteral("yyyy-MM-dd"));

    // The stamp is set and written before the scan runs, so a scan that throws later is not run
    // again on this workstation until the next day.
    if (*in.workstationDay == today)
        return;
    *in.workstationDay = today;
    in.writeWorkstationDay(kind.dayKey, today);

    // Compared with the cached database stamp, not a fresh read. Once this check passes, the stamp
    // is updated before any reminder is looked at.
    if (*in.databaseDay == today)
        return;
    *in.databaseDay = today;
    QString update = t::DayUpdate.arg(kind.paramTable, sqltext::Quote(today, sq));
    // With several units, only this unit's parameter row gets the stamp.
    if (in.multiUnit)
        update += t::UnitFilter.arg(sqltext::Quote(in.unitName, sq));
    in.connection->Execute(update);

    db::Query rows(in.connection);
    db::Query data(in.connection);
    rows.setSQL(t::RowQuery.arg(kind.switchColumn, in.trueLiteral, kind.receiverColumn, QString(sq),
                                sqltext::Escape(in.receiverOverride.trimmed(), sq)));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString table = textOf(rows, QStringLiteral("数据表")).trimmed();
        QStringList items;
        in.readItems(data, table, items);
        const QStringList shown = in.splitText(textOf(rows, QStringLiteral("显示项目")), QStringLiteral(","));
        QString columns, order;
        in.selectList(table, items, columns, order);
        const QString name = textOf(rows, QStringLiteral("提醒名称")).trimmed();
        QString receivers, smsTemplate;
        if (in.email) {
            // For e-mail, the override is trimmed and, when not empty, replaces each row's
            // receivers. For SMS, it is taken as given.
            receivers = in.receiverOverride.trimmed();
            if (receivers.isEmpty())
                receivers = textOf(rows, kind.receiverColumn).trimmed();
        } else {
            receivers = in.receiverOverride;
            if (receivers.isEmpty())
                receivers = textOf(rows, kind.receiverColumn).trimmed();
            smsTemplate = textOf(rows, QStringLiteral("短信内容")).trimmed();
        }

        ReminderStatementInputs s;
        s.type = textOf(rows, QStringLiteral("提醒类型"));
        s.table = table;
        const db::Field lunar = rows.FieldByName(QStringLiteral("农历"));
        // A null lunar flag counts as false.
        s.lunar = !lunar.IsNull() && lunar.AsBoolean();
        const db::Field item = rows.FieldByName(QStringLiteral("数据项目"));
        s.field = item.IsNull() ? QString() : in.itemNameToFieldName(item.AsString(), items);
        const db::Field filter = rows.FieldByName(QStringLiteral("信息过滤条件"));
        s.filter = filter.IsNull() ? QString() : in.itemNamesToFieldNames(filter.AsString(), items).trimmed();
        s.value = numberOf(rows, QStringLiteral("提醒数值"));
        // Kept separately because numberOf reads a null value as "0".
        s.valueIsNull = rows.FieldByName(QStringLiteral("提醒数值")).IsNull();
        s.notice = numberOf(rows, QStringLiteral("提前提醒天数"));
        s.queryCondition = textOf(rows, QStringLiteral("查询条件"));
        s.sqlCondition = textOf(rows, QStringLiteral("SQL语句"));
        s.columnList = columns;
        s.orderText = order;
        s.access = in.access;
        s.dateDelimiter = in.dateDelimiter;
        s.shortDateFormat = in.shortDateFormat;
        s.today = in.today;
        s.translateFormula = in.translateFormula;
        s.lunarDate = in.lunarDate;
        s.lunarDateText = in.lunarDateText;
        // Both closures capture this iteration's table and items by reference, so they are valid
        // only while this row is handled.
        s.rightsFilter = [&] { return in.rightsFilter ? in.rightsFilter(table) : QString(); };
        s.itemNamesToFieldNames = [&](const QString &text) { return in.itemNamesToFieldNames(text, items); };
        const auto statement = BuildReminderStatement(s);
        // When no statement is built, the row is skipped and nothing is sent.
        if (!statement)
            continue;

        try {
            // The one data query serves every row, so it is closed before it takes the next
            // statement.
            data.Close();
            data.setSQL(*statement);
            data.Open();
        } catch (...) {
            continue; // a bad condition or column skips only this reminder
        }
        if (data.IsEmpty())
            continue;

        // Date items, by the name the column list gives them.
        QSet<QString> dateItems;
        // Item names are lowered so that field names match them without regard to case.
        for (const QString &record : items) {
            if (in.tagValue(record, QStringLiteral("DATACLASS")) == t::DateType)
                dateItems.insert(in.tagValue(record, QStringLiteral("ITEMNAME")).toLower());
        }
        const QStringList names = data.FieldNames();
        QVector<bool> isDate;
        for (const QString &n : names)
            isDate << dateItems.contains(n.toLower());
        // A new ShownValues for each reminder keeps the date cache to this result.
        ShownValues shownValues(in.shortDateFormat);
        // Reads the data query's current record, so it is called only while the loops below stand
        // on a record.
        const ReminderValue value = [&](int i) { return shownValues.of(data, i, isDate[i]); };
        if (in.email) {
            ReminderEmailBuilder mail(name, shown, names);
            for (data.First(); !data.Eof(); data.Next())
                mail.addRecord(value);
            const ReminderEmail m = mail.finish(today);
            in.sendEmail(receivers, m.subject, m.body);
        } else if (!smsTemplate.isEmpty()) {
            const SmsTemplate message(smsTemplate, names);
            for (data.First(); !data.Eof(); data.Next())
                in.sendSms(receivers, message.fill(value));
        }
    }
}

} // namespace messaging
