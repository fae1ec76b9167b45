/*
 * Turns the stored SMS parameters into one gateway session: it maps the proxy-mode text to a code,
 * checks the port, logs in, sends one multi-send and logs out, then splits the two result buffers
 * into lists. Both buffers are sized from the UTF-8 length of the mobiles text, and their lengths
 * go to the gateway as in/out values.
 */
#include "messaging/SmsSend.h"
#include "messaging/SmsParams.h"
#include "messaging/SmsTexts.h"
#include "platform/core/Exception.h"
#include "platform/sms/Gateway.h"

namespace messaging {

namespace t = smstexts;

int SmsProxyModeCode(const QString &mode)
{
    // The texts must match exactly; any other text, the empty one included, gives 0.
    if (mode == t::ProxyHttp())
        return 1;
    if (mode == t::ProxySocks4())
        return 2;
    if (mode == t::ProxySocks5())
        return 3;
    return 0;
}

QStringList SplitSmsResult(const QByteArray &buffer, int length)
{
    QStringList items;
    // Example: "a\n\rb" with length 4 gives "a" and "b"; "a\n\r" gives "a" and an empty last item.
    if (length <= 0)
        return items;
    // A library that reports more than it was given is not trusted beyond
    // the buffer.
    QByteArray text = buffer.left(length);
    const QByteArray separator("\n\r", 2);
    qsizetype at;
    // The separator is LF followed by CR, not CRLF, and the search starts again after those 2
    // bytes.
    while ((at = text.indexOf(separator)) >= 0) {
        items << QString::fromUtf8(text.left(at));
        text.remove(0, at + 2);
    }
    items << QString::fromUtf8(text);
    return items;
}

bool SendSms(sms::Gateway &gateway, const SmsParams &params, const QString &mobiles, const QString &message,
             int code, const QString &extra1, const QString &extra2, QStringList &firstList,
             QStringList &secondList)
{
    const QByteArray numbers = mobiles.toUtf8();
    // Example: mobiles "12345" is 5 bytes, so size is 10 and each buffer holds 11 bytes.
    const int size = int(numbers.size()) * 2;
    // One spare zero byte beyond the given size, for a library that ends its
    // text with a terminator.
    QByteArray first(size + 1, '\0');
    QByteArray second(size + 1, '\0');
    // Each length goes in as the usable capacity, and the gateway overwrites it with the length it
    // wrote.
    int firstLength = size;
    int secondLength = size;

    const int mode = SmsProxyModeCode(params.ProxyMode);
    bool ok = false;
    // An empty or non-numeric port fails here, so the exception comes before any gateway call.
    const int port = params.ProxyPort.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Exception(t::BadProxyPort().arg(params.ProxyPort));

    // Any non-zero result counts as a refused login, and the function returns without logging out.
    if (gateway.SkInit(params.GatewayList.toUtf8(), params.UserName.toUtf8(), params.Password.toUtf8(), mode,
                       params.ProxyHost.toUtf8(), port, params.ProxyUser.toUtf8(), params.ProxyPassword.toUtf8())
        != 0)
        return false;
    gateway.SkMultiSend(code, extra1.toUtf8(), extra2.toUtf8(), numbers, message.toUtf8(), first.data(),
                        second.data(), &firstLength, &secondLength);
    gateway.SkLogout();

    // Cutting at size drops the spare byte, so a reported length above size is held to size.
    firstList = SplitSmsResult(first.left(size), firstLength);
    secondList = SplitSmsResult(second.left(size), secondLength);
    return true;
}

} // namespace messaging
