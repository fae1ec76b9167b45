/*
 * Builds the statements on the unit's mail parameters row and runs them. LoadParamsRow selects the
 * row, inserts a placeholder row when the select finds none, selects again, and copies the columns
 * into EmailParams. RecordLastSendDate updates the day stamp. Every text literal goes through Text
 * with the dialect's delimiter. In multi-unit mode every statement carries the unit filter or unit
 * value, so the inserted row is the one the filtered select looks for.
 */
#include "messaging/EmailParams.h"
#include "messaging/MailTexts.h"
#include "platform/core/Sql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace mail {

namespace {

QString Text(const ParamsContext &c, const QString &value)
{
    // Quotes with the first character of textDelimiter, so that setting must not be empty.
    return sqltext::Quote(value, c.textDelimiter.at(0));
}

QString UnitFilter(const ParamsContext &c)
{
    return c.multiUnit ? texts::WhereUnit + Text(c, c.unitName) : QString();
}

QString TextOrEmpty(db::Query &q, const QString &column)
{
    db::Field f = q.FieldByName(column);
    return f.IsNull() ? QString() : f.AsString();
}

} // namespace

QString SelectParamsSql(const ParamsContext &c)
{
    return texts::SelectParams + UnitFilter(c);
}

QString InsertPlaceholderSql(const ParamsContext &c)
{
    // In multi-unit mode the unit column text and the unit name value are both placed ahead of the
    // shared columns and the ten values.
    QString sql = texts::InsertParamsHead;
    if (c.multiUnit)
        sql += texts::UnitColumn;
    sql += texts::InsertParamsColumns;
    if (c.multiUnit)
        sql += Text(c, c.unitName) + QLatin1Char(',');
    sql += QStringList{Text(c, texts::PlaceholderAddress), Text(c, texts::PlaceholderAddress),
                       Text(c, texts::PlaceholderPassword), Text(c, texts::PlaceholderMailName),
                       Text(c, texts::PlaceholderServer), Text(c, texts::PlaceholderDisplayName),
                       QString::number(texts::DefaultPort), c.falseLiteral, c.falseLiteral, Text(c, QString())}
               .join(QLatin1Char(','));
    return sql + QLatin1Char(')');
}

QString RecordDateSql(const ParamsContext &c, const QString &date)
{
    return texts::UpdateLastDate + Text(c, date) + UnitFilter(c);
}

EmailParams LoadParamsRow(db::Connection &connection, const ParamsContext &c)
{
    db::Query q(&connection);
    q.setSQL(SelectParamsSql(c));
    q.Open();
    if (q.IsEmpty()) {
        // The query is closed before the insert and opened again, so that it reads the new row.
        q.Close();
        connection.Execute(InsertPlaceholderSql(c));
        q.Open();
    }
    // Still no row (the filter does not see the one inserted): reading the
    // fields raises, and the caller's settings stay as they were.
    EmailParams p;
    q.First();
    p.senderAddress = TextOrEmpty(q, texts::ColSender);
    p.accountName = TextOrEmpty(q, texts::ColAccount);
    p.password = TextOrEmpty(q, texts::ColPassword);
    p.smtpServer = TextOrEmpty(q, texts::ColServer);
    p.senderName = TextOrEmpty(q, texts::ColDisplayName);
    db::Field port = q.FieldByName(texts::ColPort);
    // A null port falls back to DefaultPort and a null flag to false, so a row with empty columns
    // still loads.
    p.port = port.IsNull() ? texts::DefaultPort : port.AsInteger();
    db::Field ssl = q.FieldByName(texts::ColSsl);
    p.useSsl = !ssl.IsNull() && ssl.AsBoolean();
    db::Field login = q.FieldByName(texts::ColLogin);
    p.needLogin = !login.IsNull() && login.AsBoolean();
    p.lastSendDate = TextOrEmpty(q, texts::ColLastDate);
    return p;
}

void RecordLastSendDate(db::Connection &connection, const ParamsContext &c, const QString &date)
{
    connection.Execute(RecordDateSql(c, date));
}

} // namespace mail
