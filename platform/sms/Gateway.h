#pragma once
#include <QByteArray>

namespace sms {

// The three calls of the SMS gateway library, in the vendor's argument
// order. Texts are zero-terminated UTF-8.
class Gateway
{
public:
    virtual ~Gateway() = default;
    virtual int SkInit(const QByteArray &gatewayList, const QByteArray &userName, const QByteArray &password,
                       int proxyMode, const QByteArray &proxyHost, int proxyPort, const QByteArray &proxyUser,
                       const QByteArray &proxyPassword) = 0;
    virtual int SkMultiSend(int code, const QByteArray &extra1, const QByteArray &extra2, const QByteArray &mobiles,
                            const QByteArray &message, char *firstResult, char *secondResult, int *firstLength,
                            int *secondLength) = 0;
    virtual int SkLogout() = 0;
};

} // namespace sms
