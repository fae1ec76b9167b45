#include "tests/messaging/SmtpTestServer.h"
#include "tests/common/TestSupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void MakeCertificate(const QString &dir, const QString &name)
{
    const QString subject = name.isEmpty() ? QStringLiteral("/CN=127.0.0.1") : QStringLiteral("/CN=") + name;
    const QString altNames = name.isEmpty() ? QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")
                                            : QStringLiteral("subjectAltName=DNS:") + name;
    QProcess openssl;
    openssl.setWorkingDirectory(dir);
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj", subject, "-addext", altNames});
    // openssl writes key.pem and cert.pem into dir, its working directory; a timeout or a nonzero
    // exit throws with its stderr.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make the test certificate: "
                                 + openssl.readAllStandardError().toStdString());
}

} // namespace

SmtpTestServer::SmtpTestServer(const Options &options, const QString &certificateName)
{
    QStringList args{testing_support::SourceDir() + QStringLiteral("/tests/fixtures/smtp_server.py"),
                     QStringLiteral("--outdir"), m_dir.path()};
    if (options.tls) {
        MakeCertificate(m_dir.path(), certificateName);
        args << QStringLiteral("--cert") << certificateFile() << QStringLiteral("--key")
             << m_dir.filePath(QStringLiteral("key.pem"));
    }
    if (!options.user.isEmpty())
        args << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
    // The fixture's stderr goes to the test's own, while stdout stays readable for the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("the SMTP test server did not start");
    QElapsedTimer clock;
    clock.start();
    QByteArray line;
    // Reads until a full line arrives, for at most 20 seconds, and stops early once the process
    // has exited with nothing left to read.
    while (!line.endsWith('\n') && clock.elapsed() < 20000) {
        if (!m_process.waitForReadyRead(200) && m_process.state() == QProcess::NotRunning)
            break;
        line += m_process.readLine();
    }
    if (!line.startsWith("PORT "))
        throw std::runtime_error("the SMTP test server gave no port: " + line.toStdString());
    m_port = line.mid(5).trimmed().toInt();
}

SmtpTestServer::~SmtpTestServer()
{
    m_process.closeWriteChannel(); // the server stops when its input ends
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QJsonObject SmtpTestServer::Message(int n, int waitMs) const
{
    const QString path = m_dir.filePath(QStringLiteral("msg-%1.json").arg(n));
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for the file; after waitMs, or if the file cannot be opened, the result is
    // an empty object.
    while (!QFile::exists(path) && clock.elapsed() < waitMs)
        QThread::msleep(20);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

int SmtpTestServer::MessageCount() const
{
    return QDir(m_dir.path()).entryList({QStringLiteral("msg-*.json")}, QDir::Files).size();
}

QStringList SmtpTestServer::AuthLog() const
{
    QFile f(m_dir.filePath(QStringLiteral("auth.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

SilentListener::SilentListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Port 0 in the bind lets the kernel pick; a failure at any step throws.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_fd, 4) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        throw std::runtime_error("no listening socket");
    m_port = ntohs(a.sin_port);
}

SilentListener::~SilentListener()
{
    ::close(m_fd);
}

int ClosedPort()
{
    // The temporary listener is destroyed at the end of this statement, which closes its socket,
    // so the port it reported is left with no listener.
    return SilentListener().port(); // closed again when it goes
}
