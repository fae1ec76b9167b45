/*
 * Holds the SMS parameter table's texts as inline functions: table and column names, statement
 * heads, the proxy-mode texts that the sender maps to codes, the placeholder row and error
 * messages. The statement heads end open (" = ", "Values(") so that callers can append quoted
 * values and, for the insert, the closing parenthesis. Each column is named twice, once in the
 * insert lists and once in the Col functions the loader reads by, so a rename must change both.
 */
#pragma once
#include <QString>

// The SMS parameter table's texts: statements, column names, proxy modes and
// the placeholder row.
namespace messaging::smstexts {

inline QString Table() { return QStringLiteral("短信参数"); }
// Neither insert names this column, so a newly written row leaves it unset and the loader reads it
// as empty.
inline QString LastSendDateColumn() { return QStringLiteral("系统提醒_最后发件日期"); }
inline QString LastSendDateType() { return QStringLiteral("字符型"); }
inline QString LastSendDateMarker() { return QStringLiteral("qx_Note_SysWaring_LastSendDate"); }

inline QString Select() { return QStringLiteral("select * from [短信参数]"); }
// The unit value is appended already quoted after the trailing "= ".
inline QString WhereUnit() { return QStringLiteral(" Where [所属单位] = "); }
inline QString InsertColumns()
{
    // Eight columns, in the order in which SmsParamsInsertSql lists the row's values; the
    // multi-unit form puts [所属单位] before them.
    return QStringLiteral("Insert Into [短信参数]([短信网关地址],[短信用户名],[短信密码],[代理模式],[代理主机],[代理端口],[代理用户名],[代理密码]) Values(");
}
inline QString InsertColumnsMultiUnit()
{
    return QStringLiteral("Insert Into [短信参数]([所属单位], [短信网关地址],[短信用户名],[短信密码],[代理模式],[代理主机],[代理端口],[代理用户名],[代理密码]) Values(");
}

inline QString ColGateway() { return QStringLiteral("短信网关地址"); }
inline QString ColUser() { return QStringLiteral("短信用户名"); }
inline QString ColPassword() { return QStringLiteral("短信密码"); }
inline QString ColProxyMode() { return QStringLiteral("代理模式"); }
inline QString ColProxyHost() { return QStringLiteral("代理主机"); }
inline QString ColProxyPort() { return QStringLiteral("代理端口"); }
inline QString ColProxyUser() { return QStringLiteral("代理用户名"); }
inline QString ColProxyPassword() { return QStringLiteral("代理密码"); }

// These texts are what the sender compares with ==, so their exact spelling, "SOCK4" included,
// decides the proxy code.
inline QString ProxyNone() { return QStringLiteral("不使用代理"); }
inline QString ProxyHttp() { return QStringLiteral("HTTP代理"); }
inline QString ProxySocks4() { return QStringLiteral("SOCK4代理"); }
inline QString ProxySocks5() { return QStringLiteral("SOCK5代理"); }

// Placeholder row: four gateway endpoints on port 9900 under a reserved
// domain that never resolves, and a private-network proxy address.
inline QString PlaceholderGateways()
{
    return QStringLiteral("sms1.tessaron.invalid:9900;sms2.tessaron.invalid:9900;"
                          "sms3.tessaron.invalid:9900;sms4.tessaron.invalid:9900");
}
inline QString PlaceholderUser() { return QStringLiteral("tessaron"); }
inline QString PlaceholderPassword() { return QStringLiteral("vantorel"); }
inline QString PlaceholderProxyHost() { return QStringLiteral("192.168.0.1"); }
// This text must parse as an integer, or SendSms raises BadProxyPort before the login.
inline QString PlaceholderProxyPort() { return QStringLiteral("1080"); }

inline QString NoConnection() { return QStringLiteral("没有数据库连接,无法读取短信参数"); }
// %1 receives the stored port text as it is, before trimming.
inline QString BadProxyPort() { return QStringLiteral("短信参数中的代理端口“%1”不是有效的整数"); }

} // namespace messaging::smstexts
