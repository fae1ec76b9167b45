// SMS parameters and sending: the component's members and its two
// operations, over messaging/SmsParams and messaging/SmsSend.
#include "messaging/SmsParams.h"
#include "messaging/SmsSend.h"
#include "messaging/SmsTexts.h"
#include "platform/core/Exception.h"
#include "platform/sms/GatewayLibrary.h"
#include "runtime/Tessaron.h"

// A gateway attached to the component is used when present. Otherwise a GatewayLibrary is created
// for this one call and dropped afterwards.
bool TTessaron::SendSms(const QString &mobiles, const QString &message, int code, const QString &extra1,
                        const QString &extra2, QStringList &firstList, QStringList &secondList)
{
    messaging::SmsParams p;
    p.GatewayList = Note_GatewayList;
    p.UserName = Note_UserName;
    p.Password = Note_Password;
    p.ProxyMode = Note_ProxyMode;
    p.ProxyHost = Note_ProxyHost;
    p.ProxyPort = Note_ProxyPort;
    p.ProxyUser = Note_ProxyUser;
    p.ProxyPassword = Note_ProxyPassword;
    if (Note_Gateway)
        return messaging::SendSms(*Note_Gateway, p, mobiles, message, code, extra1, extra2, firstList, secondList);
    sms::GatewayLibrary library;
    return messaging::SendSms(library, p, mobiles, message, code, extra1, extra2, firstList, secondList);
}

void TTessaron::LoadSmsParams()
{
    namespace t = messaging::smstexts;
    // Throws before touching the table when there is no connection.
    if (!Sys_AdoConnection)
        throw Exception(t::NoConnection());
    // AddColumn runs first, so the read that follows sees the table after any change AddColumn
    // makes to it.
    AddColumn(t::Table(), t::LastSendDateColumn(), QString(), 255, t::LastSendDateType(), t::LastSendDateMarker());
    const messaging::SmsParams p
        = messaging::LoadSmsParams(*Sys_AdoConnection, Sys_TextDelimiter().at(0), Sys_MultiUnit, Sys_UnitName);
    Note_GatewayList = p.GatewayList;
    Note_UserName = p.UserName;
    Note_Password = p.Password;
    Note_ProxyMode = p.ProxyMode;
    Note_ProxyHost = p.ProxyHost;
    Note_ProxyPort = p.ProxyPort;
    Note_ProxyUser = p.ProxyUser;
    Note_ProxyPassword = p.ProxyPassword;
    Note_LastSendDate = p.LastSendDate;
}
