#pragma once
#include "platform/sms/Gateway.h"
#include <QString>

namespace sms {

// The gateway library loaded by name at run time: first from the program's
// own directory, then from the library path (LD_LIBRARY_PATH, ld.so cache),
// so that a vendor's build of libmsdp.so can take the place of ours.
// A library that cannot be loaded, or lacks one of the three entry points,
// raises an Exception naming it.
class GatewayLibrary : public Gateway
{
public:
    explicit GatewayLibrary(const QString &fileName = QString());
    ~GatewayLibrary() override;
    GatewayLibrary(const GatewayLibrary &) = delete;
    GatewayLibrary &operator=(const GatewayLibrary &) = delete;

    int SkInit(const QByteArray &gatewayList, const QByteArray &userName, const QByteArray &password, int proxyMode,
               const QByteArray &proxyHost, int proxyPort, const QByteArray &proxyUser,
               const QByteArray &proxyPassword) override;
    int SkMultiSend(int code, const QByteArray &extra1, const QByteArray &extra2, const QByteArray &mobiles,
                    const QByteArray &message, char *firstResult, char *secondResult, int *firstLength,
                    int *secondLength) override;
    int SkLogout() override;

    // Where it was loaded from.
    QString Path() const { return m_path; }

private:
    using InitFn = int (*)(const char *, const char *, const char *, int, const char *, int, const char *, const char *);
    using SendFn = int (*)(int, const char *, const char *, const char *, const char *, char *, char *, int *, int *);
    using LogoutFn = int (*)();

    void *m_handle = nullptr;
    QString m_path;
    InitFn m_init = nullptr;
    SendFn m_send = nullptr;
    LogoutFn m_logout = nullptr;
};

} // namespace sms
