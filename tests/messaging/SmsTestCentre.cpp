#include "tests/messaging/SmsTestCentre.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace sms_testing {

// Binding to port 0 makes the kernel choose an unused port, which getsockname reports; closing the
// socket frees the port for another program to bind.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

namespace {

// Waits until something accepts connections on the port.
bool WaitListening(int port)
{
    // Up to 100 connects 50 ms apart, about five seconds in all, each on a fresh socket.
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
        ::close(fd);
        if (ok)
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

TestCentre::TestCentre(const QStringList &refused, bool silent)
{
    // The record file lives in m_dir, so it is removed along with the object.
    QStringList args{testing_support::SourceDir() + QStringLiteral("/tests/fixtures/smsc.py"), QStringLiteral("--record"),
                     m_dir.filePath(QStringLiteral("record.jsonl"))};
    for (const QString &n : refused)
        args << QStringLiteral("--refuse") << n;
    if (silent)
        args << QStringLiteral("--silent");
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    // Waits up to ten seconds for the first output line, which is read as the port; text that is
    // no number gives 0.
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
        throw std::runtime_error("test SMS centre did not start");
    m_port = m_process.readLine().trimmed().toInt();
}

TestCentre::~TestCentre()
{
    // Waiting reaps the child before m_dir, which is destroyed after this body, is removed.
    m_process.kill();
    m_process.waitForFinished();
}

QList<QJsonObject> TestCentre::Events() const
{
    QList<QJsonObject> out;
    QFile f(m_dir.filePath(QStringLiteral("record.jsonl")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // The whole file is reread on each call; blank lines, such as the one after the final newline,
    // are skipped.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

QList<QJsonObject> TestCentre::Events(const QString &kind) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &e : Events())
        if (e.value(QStringLiteral("event")).toString() == kind)
            out << e;
    return out;
}

void TestProxy::start(const QString &program, const QStringList &args)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, args);
    // Readiness means a connect to m_port succeeds, so callers must set m_port before calling
    // this.
    if (!m_process.waitForStarted() || !WaitListening(m_port))
        throw std::runtime_error(("proxy did not start: " + program).toStdString());
}

std::unique_ptr<TestProxy> TestProxy::Tinyproxy(int connectPort)
{
    auto p = std::unique_ptr<TestProxy>(new TestProxy);
    p->m_port = FreePort();
    const QString conf = p->m_dir.filePath(QStringLiteral("tinyproxy.conf"));
    QFile f(conf);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 10\nAllow 127.0.0.1\n"
                           "ConnectPort %2\nLogLevel Connect\n")
                .arg(p->m_port)
                .arg(connectPort)
                .toUtf8());
    f.close();
    // -d keeps tinyproxy in the foreground, so the kill in the destructor reaches the proxy
    // itself.
    p->start(QStringLiteral("/usr/bin/tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), conf});
    return p;
}

std::unique_ptr<TestProxy> TestProxy::Microsocks(const QString &user, const QString &password)
{
    auto p = std::unique_ptr<TestProxy>(new TestProxy);
    p->m_port = FreePort();
    QStringList args{QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(p->m_port)};
    // An empty user adds no credentials to the command line.
    if (!user.isEmpty())
        args << QStringLiteral("-u") << user << QStringLiteral("-P") << password;
    p->start(QStringLiteral("/usr/bin/microsocks"), args);
    return p;
}

std::unique_ptr<TestProxy> TestProxy::Socks4(const QString &user)
{
    auto p = std::unique_ptr<TestProxy>(new TestProxy);
    // A set m_logFile makes Log read this file instead of the process output.
    p->m_logFile = p->m_dir.filePath(QStringLiteral("socks4.log"));
    p->m_process.start(QStringLiteral("/usr/bin/python3"),
                       {testing_support::SourceDir() + QStringLiteral("/tests/fixtures/socks4.py"),
                        QStringLiteral("--user"), user, QStringLiteral("--log"), p->m_logFile});
    if (!p->m_process.waitForStarted() || !p->m_process.waitForReadyRead(10000))
        throw std::runtime_error("SOCKS4 proxy did not start");
    p->m_port = p->m_process.readLine().trimmed().toInt();
    return p;
}

QString TestProxy::Log()
{
    if (!m_logFile.isEmpty()) {
        QFile f(m_logFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Reads for as long as output keeps arriving within 300 ms; m_log accumulates across calls
    // because readAll consumes what it returns.
    while (m_process.waitForReadyRead(300))
        m_log += m_process.readAll();
    m_log += m_process.readAll();
    return QString::fromUtf8(m_log);
}

TestProxy::~TestProxy()
{
    m_process.kill();
    m_process.waitForFinished();
}

} // namespace sms_testing
