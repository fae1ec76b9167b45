/*
 * Loads the gateway library with dlopen and resolves its three entry points once, in the
 * constructor. Each Gateway call is then forwarded to them, with byte arrays passed as
 * zero-terminated char pointers. The handle lives as long as the object, and the destructor closes
 * it.
 */
#include "platform/sms/GatewayLibrary.h"
#include "platform/core/Exception.h"
#include "platform/sms/GatewayTexts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace sms {

namespace {

QString ProgramDir()
{
    // Without a QCoreApplication, the directory comes from the resolved /proc/self/exe with its
    // last path component dropped.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

GatewayLibrary::GatewayLibrary(const QString &fileName)
{
    const QString name = fileName.isEmpty() ? QString::fromLatin1(texts::LibraryName) : fileName;
    QString candidate = name;
    // A name with a slash is used as given; a bare name is tried beside the program first and
    // otherwise left to dlopen's own search.
    if (!name.contains(QLatin1Char('/'))) {
        const QString beside = QDir(ProgramDir()).filePath(name);
        if (QFileInfo::exists(beside))
            candidate = beside;
    }
    // RTLD_NOW resolves every undefined symbol of the library here, so a broken library fails in
    // the constructor rather than at the first call.
    m_handle = ::dlopen(candidate.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = ::dlerror();
        throw Exception(texts::CannotLoad().arg(name, QString::fromLocal8Bit(why ? why : "")));
    }
    m_path = candidate;
    auto resolve = [&](const char *symbol) {
        void *p = ::dlsym(m_handle, symbol);
        if (!p) {
            ::dlclose(m_handle);
            m_handle = nullptr;
            throw Exception(texts::MissingEntry().arg(name, QString::fromLatin1(symbol)));
        }
        return p;
    };
    m_init = reinterpret_cast<InitFn>(resolve("SkInit"));
    m_send = reinterpret_cast<SendFn>(resolve("SkMultiSend"));
    m_logout = reinterpret_cast<LogoutFn>(resolve("SkLogout"));
}

GatewayLibrary::~GatewayLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

int GatewayLibrary::SkInit(const QByteArray &gatewayList, const QByteArray &userName, const QByteArray &password,
                           int proxyMode, const QByteArray &proxyHost, int proxyPort, const QByteArray &proxyUser,
                           const QByteArray &proxyPassword)
{
    return m_init(gatewayList.constData(), userName.constData(), password.constData(), proxyMode,
                  proxyHost.constData(), proxyPort, proxyUser.constData(), proxyPassword.constData());
}

int GatewayLibrary::SkMultiSend(int code, const QByteArray &extra1, const QByteArray &extra2,
                                const QByteArray &mobiles, const QByteArray &message, char *firstResult,
                                char *secondResult, int *firstLength, int *secondLength)
{
    return m_send(code, extra1.constData(), extra2.constData(), mobiles.constData(), message.constData(),
                  firstResult, secondResult, firstLength, secondLength);
}

int GatewayLibrary::SkLogout()
{
    return m_logout();
}

} // namespace sms
