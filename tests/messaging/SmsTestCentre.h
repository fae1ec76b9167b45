#pragma once
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace sms_testing {

// A port on 127.0.0.1 that nothing listens on right now.
int FreePort();

// The test SMS centre (tests/fixtures/smsc.py) on 127.0.0.1: user
// "tessaron", password "vantorel"; refuses the numbers given.
class TestCentre
{
public:
    explicit TestCentre(const QStringList &refused = {}, bool silent = false);
    ~TestCentre();
    int Port() const { return m_port; }
    QString Endpoint() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Every recorded event so far, in order.
    QList<QJsonObject> Events() const;
    QList<QJsonObject> Events(const QString &kind) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A real proxy on 127.0.0.1 on a free port, started for one test: Debian's
// tinyproxy (HTTP CONNECT, allowed to the given port) or microsocks (SOCKS5,
// with a user and password when given), or our SOCKS4 fixture.
class TestProxy
{
public:
    static std::unique_ptr<TestProxy> Tinyproxy(int connectPort);
    static std::unique_ptr<TestProxy> Microsocks(const QString &user, const QString &password);
    // tests/fixtures/socks4.py, tunnelling for the one user id.
    static std::unique_ptr<TestProxy> Socks4(const QString &user);
    ~TestProxy();
    int Port() const { return m_port; }
    // What the proxy has written so far.
    QString Log();

private:
    void start(const QString &program, const QStringList &args);
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_log;
    QString m_logFile;
    int m_port = 0;
};

} // namespace sms_testing
