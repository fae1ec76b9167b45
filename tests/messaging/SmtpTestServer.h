#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server (python3-aiosmtpd, tests/fixtures/smtp_server.py) on a
// free port of 127.0.0.1, plain or TLS from the first byte with a throwaway
// certificate, optionally requiring AUTH with one account. Received messages
// come back as parsed by Python's MIME parser.
class SmtpTestServer
{
public:
    struct Options
    {
        bool tls = false;
        QString user;     // empty: no AUTH required
        QString password;
    };

    // certificateName: the name the TLS certificate is for; empty: 127.0.0.1.
    explicit SmtpTestServer(const Options &options, const QString &certificateName = {});
    ~SmtpTestServer();

    int port() const { return m_port; }
    // The certificate the TLS server shows (self-signed, for 127.0.0.1 unless
    // another name was given).
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

    // The n-th message received (1-based), waiting for it a little.
    QJsonObject Message(int n = 1, int waitMs = 10000) const;
    int MessageCount() const;
    // One line per AUTH attempt: "LOGIN ok", "LOGIN denied".
    QStringList AuthLog() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A socket on 127.0.0.1 that takes connections and never says a word.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();
