/*
 * Builds the select and insert statements of the SMS parameter table and reads one row of it into
 * SmsParams. LoadSmsParams drives the path: it opens the select from SmsParamsSelectSql, and on an
 * empty result closes, executes the insert of PlaceholderSmsParams from SmsParamsInsertSql and
 * reopens the same select. The select and the insert take the same multi-unit flag and unit name,
 * so the reopened query reads the row that was just written.
 */
#include "messaging/SmsParams.h"
#include "messaging/SmsTexts.h"
#include "platform/core/Sql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace messaging {

namespace t = smstexts;

SmsParams PlaceholderSmsParams()
{
    // ProxyUser, ProxyPassword and LastSendDate are left empty in the placeholder row.
    SmsParams p;
    p.GatewayList = t::PlaceholderGateways();
    p.UserName = t::PlaceholderUser();
    p.Password = t::PlaceholderPassword();
    p.ProxyMode = t::ProxyNone();
    p.ProxyHost = t::PlaceholderProxyHost();
    p.ProxyPort = t::PlaceholderProxyPort();
    return p;
}

QString SmsParamsSelectSql(QChar quote, bool multiUnit, const QString &unitName)
{
    QString sql = t::Select();
    // Without the multi-unit flag there is no where clause, and the loader reads whichever row the
    // opened query stands on.
    if (multiUnit)
        sql += t::WhereUnit() + sqltext::Quote(unitName, quote);
    return sql;
}

QString SmsParamsInsertSql(QChar quote, const SmsParams &row, bool multiUnit, const QString &unitName)
{
    QStringList values;
    // The unit value goes first because [所属单位] is the first column of InsertColumnsMultiUnit; the
    // values must keep the column list's order.
    if (multiUnit)
        values << unitName;
    values << row.GatewayList << row.UserName << row.Password << row.ProxyMode << row.ProxyHost << row.ProxyPort
           << row.ProxyUser << row.ProxyPassword;
    QStringList quoted;
    for (const QString &v : values)
        quoted << sqltext::Quote(v, quote);
    // The closing parenthesis ends the "Values(" that the column text leaves open.
    return (multiUnit ? t::InsertColumnsMultiUnit() : t::InsertColumns()) + quoted.join(QLatin1Char(','))
           + QLatin1Char(')');
}

SmsParams LoadSmsParams(db::Connection &connection, QChar quote, bool multiUnit, const QString &unitName)
{
    db::Query q(&connection);
    q.setSQL(SmsParamsSelectSql(quote, multiUnit, unitName));
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        connection.Execute(SmsParamsInsertSql(quote, PlaceholderSmsParams(), multiUnit, unitName));
        q.Open();
    }
    // NULL columns give an empty string instead of whatever AsString would give for them.
    auto text = [&](const QString &column) {
        db::Field f = q.FieldByName(column);
        return f.IsNull() ? QString() : f.AsString();
    };
    SmsParams p;
    p.GatewayList = text(t::ColGateway());
    p.UserName = text(t::ColUser());
    p.Password = text(t::ColPassword());
    // A NULL mode reads as ProxyNone, which SmsProxyModeCode turns into 0.
    p.ProxyMode = q.FieldByName(t::ColProxyMode()).IsNull() ? t::ProxyNone() : text(t::ColProxyMode());
    p.ProxyHost = text(t::ColProxyHost());
    p.ProxyPort = text(t::ColProxyPort());
    p.ProxyUser = text(t::ColProxyUser());
    p.ProxyPassword = text(t::ColProxyPassword());
    p.LastSendDate = text(t::LastSendDateColumn());
    return p;
}

} // namespace messaging
