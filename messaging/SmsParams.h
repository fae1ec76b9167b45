#pragma once
#include <QString>

namespace db { class Connection; }

namespace messaging {

// One row of [短信参数] as the component keeps it.
struct SmsParams
{
    QString GatewayList;
    QString UserName;
    QString Password;
    QString ProxyMode;
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPassword;
    QString LastSendDate; // "yyyy-MM-dd" of the last SMS reminder run
};

// The row written when the table has none for the unit.
SmsParams PlaceholderSmsParams();

// "select * from [短信参数]", for the unit's row with the multi-unit flag on.
QString SmsParamsSelectSql(QChar quote, bool multiUnit, const QString &unitName);
// The insert of a parameter row; values go through sqltext::Quote.
QString SmsParamsInsertSql(QChar quote, const SmsParams &row, bool multiUnit, const QString &unitName);

// Reads the unit's parameter row, inserting the placeholder row first when
// there is none. NULL columns read as empty, the proxy mode as "不使用代理".
// Raises when the table cannot be read or the row cannot be written. The
// date column is added by the caller beforehand.
SmsParams LoadSmsParams(db::Connection &connection, QChar quote, bool multiUnit, const QString &unitName);

} // namespace messaging
