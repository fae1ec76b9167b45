#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sms { class Gateway; }

namespace messaging {

struct SmsParams;

// The gateway's code of a proxy mode text: 不使用代理 0, HTTP代理 1,
// SOCK4代理 2, SOCK5代理 3. Any other text (empty included) means no proxy, 0.
int SmsProxyModeCode(const QString &mode);

// The items of a result buffer cut to length, split at every LF CR.
// A length of 0 (or less) gives no items.
QStringList SplitSmsResult(const QByteArray &buffer, int length);

// Logs in to the gateway, hands over message for every number of mobiles,
// logs out. False when the login is refused (then no logout). Raises before
// the login when the proxy port is not an integer.
bool SendSms(sms::Gateway &gateway, const SmsParams &params, const QString &mobiles, const QString &message,
             int code, const QString &extra1, const QString &extra2, QStringList &firstList,
             QStringList &secondList);

} // namespace messaging
