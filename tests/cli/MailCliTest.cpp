/*
 * Runs the mail subcommands against a MailFixture database and INI file and a local SMTP test
 * server. mime maps a file extension to a content type. send loads the mail parameters from the
 * 邮件参数 table and the INI file, sends one message, and prints 0 or a failure code. The server
 * returns what it received as JSON, so recipients, subject and the order of parts can be checked.
 * Wrong command lines exit 2, and a missing INI file exits 1.
 */
#include "tests/common/QtPrinters.h"
#include "tests/common/TestSupport.h"
#include "tests/messaging/MailFixture.h"
#include "tests/messaging/SmtpTestServer.h"
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using CliRun = testing_support::CommandResult;
const auto Tessaron = testing_support::RunTessaron;

class MailCliTest : public ::testing::Test, public MailFixture
{
protected:
    QStringList Global() const
    {
        // The fixed day is what --record-date later stores.
        return {QStringLiteral("--mdb"), db.path, QStringLiteral("--ini"), iniPath, QStringLiteral("--today"),
                QStringLiteral("2024-03-05")};
    }
    QString File(const QString &name, const QByteArray &bytes)
    {
        // Files go in the INI directory; the full path is returned for use as an argument.
        QFile f(iniDir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
};

TEST_F(MailCliTest, MimePrintsTheTypeOrAnEmptyLine)
{
    // Extensions match regardless of case; an unknown one prints an empty line with exit 0.
    EXPECT_EQ(Tessaron({"mail", "mime", ".JPG"}).out, QStringLiteral("application/x-jpg\n"));
    EXPECT_EQ(Tessaron({"mail", "mime", ".Ivf"}).out, QStringLiteral("video/x-ivf\n"));
    const CliRun none = Tessaron({"mail", "mime", ".zip"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, QStringLiteral("\n"));
    EXPECT_EQ(Tessaron({"mail", "mime"}).code, 2);
}

TEST_F(MailCliTest, SendLoadsTheParametersSendsOverTlsAndRecordsTheDate)
{
    SmtpTestServer server({true, QStringLiteral("robot"), QStringLiteral("pw")});
    db.connection->Execute(QStringLiteral(
        "Insert Into [邮件参数]([发件电子邮箱],[邮箱帐户名称],[邮箱登录密码],[SMTP服务器],[邮件显示名称],[服务器端口],"
        "[使用SSL/TLS传输],[是否需要登陆]) Values(\"robot@example.com\",\"robot\",\"pw\",\"127.0.0.1\",\"机器人\",%1,True,True)")
                               .arg(server.port()));
    QFile ini(iniPath);
    ini.open(QIODevice::WriteOnly);
    // Points EMAIL/CAFile at the test server's certificate.
    ini.write("[EMAIL]\nCAFile=" + server.certificateFile().toUtf8() + "\n");
    ini.close();
    const QString body = File(QStringLiteral("body.txt"), "a\r\nb");
    const QString logo = File(QStringLiteral("logo.JPG"), "jpeg");
    const QString zip = File(QStringLiteral("a.zip"), "zip");

    const CliRun r = Tessaron(Global() << "mail" << "send" << "--to" << "x@example.com; y@example.com" << "--subject"
                                    << "盘点提醒" << "--body-file" << body << "--inline" << logo << "--inline" << zip
                                    << "--attach" << body << "--record-date");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("0\n")) << r.err.toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("select [系统提醒_最后发件日期] from [邮件参数]")), QStringList{QStringLiteral("2024-03-05")});
    // After sending, the INI file holds gb2312 under EMAIL/CharSet.
    EXPECT_EQ(t.Ini_ReadString(QStringLiteral("EMAIL"), QStringLiteral("CharSet")), QStringLiteral("gb2312"));

    const QJsonObject m = server.Message();
    EXPECT_EQ(m.value(QStringLiteral("to")).toArray(), QJsonArray({"x@example.com", "y@example.com"}));
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("盘点提醒"));
    const QJsonArray parts = m.value(QStringLiteral("parts")).toArray();
    // Five parts: the two inline files first, identified by their file names; part 3 holds the
    // body with CRLF turned to LF, and the attachment comes last.
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].toObject().value(QStringLiteral("content_id")).toString(), QStringLiteral("logo.JPG"));
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("content_id")).toString(), QStringLiteral("a.zip"));
    EXPECT_EQ(parts[3].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("a\nb"));
    EXPECT_EQ(parts[4].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("body.txt"));
}

TEST_F(MailCliTest, SendPrintsFailureCodesAndRejectsWrongCommandLines)
{
    // The only parameters are the local host and ClosedPort, so the send fails there.
    db.connection->Execute(QStringLiteral("Insert Into [邮件参数]([SMTP服务器],[服务器端口]) Values(\"127.0.0.1\",%1)").arg(ClosedPort()));
    const CliRun refused = Tessaron(Global() << "mail" << "send" << "--to" << "x@example.com" << "--subject" << "s"
                                          << "--body" << "b");
    EXPECT_EQ(refused.code, 0);
    // A failed send still exits 0; the failure shows as the printed code 1, with the reason on
    // standard error.
    EXPECT_EQ(refused.out, QStringLiteral("1\n"));
    EXPECT_FALSE(refused.err.isEmpty());

    // Missing --subject, both --body and --body-file, no body at all, and an unknown subcommand
    // each exit 2.
    for (const QStringList &wrong : {QStringList{"mail", "send", "--to", "x@example.com", "--body", "b"},
                                     QStringList{"mail", "send", "--to", "x", "--subject", "s", "--body", "b",
                                                 "--body-file", "f"},
                                     QStringList{"mail", "send", "--to", "x", "--subject", "s"},
                                     QStringList{"mail", "post"}})
        EXPECT_EQ(Tessaron(Global() + wrong).code, 2) << wrong.join(QLatin1Char(' ')).toStdString();

    // Without an INI file the parameters cannot be loaded: the service raises.
    const CliRun noIni = Tessaron({"--mdb", db.path, "mail", "send", "--to", "x@example.com", "--subject", "s", "--body", "b"});
    EXPECT_EQ(noIni.code, 1);
    EXPECT_TRUE(noIni.err.contains(QStringLiteral("INI文件不存在,请先指定要访问的INI文件"))) << noIni.err.toStdString();
}

} // namespace
