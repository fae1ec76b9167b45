/*
 * Exercises SendEmail end to end against a local SMTP test server, checking the return code, the
 * message the server received, the painted progress bar and the reminder date written back to the
 * [邮件参数] table. Each mail test first calls UseServer, which inserts a 本部 row pointing at the
 * server and reloads the mail parameters, so later member changes such as Mail_Port or
 * Mail_Password act on top of loaded values. SetUp pins today to 2024-03-05 so a recorded send
 * turns the seeded 2024-03-01 into a known date, and TearDown clears it again. A ProgressRecorder
 * has to exist before SendEmail is called, since it only sees paints that happen while it is
 * installed.
 */
#include "runtime/windows/ProgressDlg.h"
#include "platform/core/Clock.h"
#include "tests/common/QtPrinters.h"
#include "tests/messaging/MailFixture.h"
#include "tests/messaging/SmtpTestServer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// Watches the progress window of a send: the bar's values as painted, and
// the label's text.
class ProgressRecorder : public QObject
{
public:
    // Installed on the application object, so it sees events for every object, including the
    // progress window SendEmail creates; the destructor removes it so later events are not
    // delivered to a destroyed recorder.
    ProgressRecorder() { qApp->installEventFilter(this); }
    ~ProgressRecorder() override { qApp->removeEventFilter(this); }

    QList<int> values;
    QString label;
    // Stays -1 until a matching bar has been painted.
    int maximum = -1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            auto *bar = qobject_cast<QProgressBar *>(o);
            // Only bars whose top-level window is a TfrmProgress count; any other progress bar in
            // the application is ignored.
            auto *window = bar ? qobject_cast<TfrmProgress *>(bar->window()) : nullptr;
            if (window) {
                // Only painted values are seen, and a repaint of the same value is skipped, so
                // values holds each distinct step once in order, e.g. 0,1,2,3 for a send that
                // stops at the connection.
                if (values.isEmpty() || values.last() != bar->value())
                    values << bar->value();
                label = window->L->text();
                maximum = bar->maximum();
            }
        }
        // Returning false lets every event, the paint included, still reach its target.
        return false;
    }
};

class SendEmailTest : public ::testing::Test, public MailFixture
{
protected:
    void SetUp() override { core::SetToday(QDate(2024, 3, 5)); }
    void TearDown() override { core::SetToday(QDate()); }

    void UseServer(int port, bool ssl = false)
    {
        // The row belongs to unit 本部 and carries 2024-03-01 as its last send date, the value the
        // failure tests expect to survive unchanged.
        db.connection->Execute(QStringLiteral(
            "Insert Into [邮件参数]([所属单位],[发件电子邮箱],[邮箱帐户名称],[邮箱登录密码],[SMTP服务器],[邮件显示名称],"
            "[服务器端口],[使用SSL/TLS传输],[是否需要登陆],[系统提醒_最后发件日期]) "
            "Values(\"本部\",\"robot@example.com\",\"robot\",\"pw\",\"127.0.0.1\",\"提醒机器人\",%1,%2,True,\"2024-03-01\")")
                                  .arg(port)
                                  .arg(ssl ? QStringLiteral("True") : QStringLiteral("False")));
        // Reloads so the inserted row becomes the values SendEmail uses.
        t.LoadEmailParams();
    }

    QStringList DateColumn()
    {
        // Ordered by ID, so rows come in insertion order; each row reads as unit and date joined
        // by |, as the expectations show.
        return db.rows(QStringLiteral("select [所属单位], [系统提醒_最后发件日期] from [邮件参数] order by [ID]"));
    }
};

TEST_F(SendEmailTest, SuccessfulSendStepsTheBarRecordsTheDateAndWaits)
{
    SmtpTestServer server({true, QStringLiteral("robot"), QStringLiteral("pw")});
    UseServer(server.port(), true);
    // A second unit with its own date, to show that a send updates only the current unit's row.
    db.connection->Execute(QStringLiteral("Insert Into [邮件参数]([所属单位],[系统提醒_最后发件日期]) Values(\"分部\",\"2024-03-02\")"));
    t.Mail_CaFile = server.certificateFile();
    t.Sys_MultiUnit = true;
    t.Sys_UnitName = QStringLiteral("本部");
    // An empty but non-null pictures list.
    const QStringList pictures{};

    ProgressRecorder progress;
    QElapsedTimer clock;
    clock.start();
    const int rc = t.SendEmail(QStringLiteral("a@example.com;b@example.com"), QStringLiteral("日报"),
                               QStringLiteral("<b>库存</b>\r\n正常"), QStringLiteral("网页模式"), nullptr, &pictures, true);
    ASSERT_EQ(rc, 0) << t.Mail_LastError.toStdString();
    // At least a second passes: a successful send waits before it returns.
    EXPECT_GE(clock.elapsed(), 1000);
    // Seven distinct painted values on a maximum of 6, against 0 to 3 when the connection fails.
    EXPECT_EQ(progress.values, QList<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(progress.maximum, 6);
    EXPECT_EQ(progress.label, QStringLiteral("正在发送邮件．．．．．．"));

    // Only the unit's row gets the day, and the component remembers it.
    EXPECT_EQ(t.Mail_LastSendDate, QStringLiteral("2024-03-05"));
    EXPECT_EQ(DateColumn(), QStringList({QStringLiteral("本部|2024-03-05"), QStringLiteral("分部|2024-03-02")}));

    const QJsonObject m = server.Message();
    EXPECT_EQ(m.value(QStringLiteral("from_name")).toString(), QStringLiteral("提醒机器人"));
    const QJsonArray parts = m.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("content_type")).toString(), QStringLiteral("text/html"));
    // In 网页模式 the CR LF in the body becomes <br> followed by LF, and the HTML body is the second
    // of two parts.
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("<b>库存</b><br>\n正常"));
}

TEST_F(SendEmailTest, WithoutRecordDateTheTableAndMemberStay)
{
    SmtpTestServer server({false, QStringLiteral("robot"), QStringLiteral("pw")});
    UseServer(server.port());
    // Last argument false: the mail is sent but no date is recorded, in the table or in
    // Mail_LastSendDate.
    EXPECT_EQ(t.SendEmail(QStringLiteral("a@example.com"), QStringLiteral("s"), QStringLiteral("b"), QString(), nullptr,
                          nullptr, false),
              0);
    EXPECT_EQ(server.MessageCount(), 1);
    EXPECT_EQ(t.Mail_LastSendDate, QStringLiteral("2024-03-01"));
    EXPECT_EQ(DateColumn(), QStringList{QStringLiteral("本部|2024-03-01")});
}

TEST_F(SendEmailTest, FailuresGiveTheirCodesAndLeaveTheDate)
{
    // Nothing listens on this port, so SendEmail returns 1 after the bar reaches 3 and sets
    // Mail_LastError.
    UseServer(ClosedPort());
    ProgressRecorder progress;
    EXPECT_EQ(t.SendEmail(QStringLiteral("a@example.com"), QStringLiteral("s"), QStringLiteral("b"), QString(), nullptr,
                          nullptr, true),
              1);
    EXPECT_EQ(progress.values, QList<int>({0, 1, 2, 3}));
    EXPECT_FALSE(t.Mail_LastError.isEmpty());

    SmtpTestServer server({false, QStringLiteral("robot"), QStringLiteral("pw")});
    // Only Mail_Port changes, without another UseServer, so the next sends reach this server with
    // the rest of the loaded row.
    t.Mail_Port = server.port();
    const QStringList missing{QStringLiteral("/nonexistent/report.xls")};
    // An attachment path that does not exist gives 2 and leaves the date in both the table and the
    // member.
    EXPECT_EQ(t.SendEmail(QStringLiteral("a@example.com"), QStringLiteral("s"), QStringLiteral("b"), QString(), &missing,
                          nullptr, true),
              2);
    EXPECT_EQ(t.Mail_LastSendDate, QStringLiteral("2024-03-01"));
    EXPECT_EQ(DateColumn(), QStringList{QStringLiteral("本部|2024-03-01")});

    t.Mail_Password = QStringLiteral("wrong");
    // A wrong password fails at login with 1, and no message reaches the server.
    EXPECT_EQ(t.SendEmail(QStringLiteral("a@example.com"), QStringLiteral("s"), QStringLiteral("b"), QString(), nullptr,
                          nullptr, true),
              1);
    EXPECT_EQ(server.MessageCount(), 0);
}

TEST_F(SendEmailTest, FailedDateRecordReportsTwoForADeliveredMail)
{
    SmtpTestServer server({false, QStringLiteral("robot"), QStringLiteral("pw")});
    UseServer(server.port());
    // The table is dropped after the parameters were loaded: the mail is still delivered, but
    // writing the date fails, which gives 2.
    db.connection->Execute(QStringLiteral("Drop Table [邮件参数]"));
    EXPECT_EQ(t.SendEmail(QStringLiteral("a@example.com"), QStringLiteral("s"), QStringLiteral("b"), QString(), nullptr,
                          nullptr, true),
              2);
    EXPECT_EQ(server.MessageCount(), 1);
    EXPECT_EQ(t.Mail_LastSendDate, QStringLiteral("2024-03-01"));
}

TEST_F(SendEmailTest, MimeTypesComeFromTheComponentsTable)
{
    // The MIME table is loaded on the first GetMimeType call, not before; an upper-case .JPG finds
    // its entry and an extension the table lacks gives an empty string.
    EXPECT_FALSE(t.Mail_MimeTypes);
    EXPECT_EQ(t.GetMimeType(QStringLiteral(".JPG")), QStringLiteral("application/x-jpg"));
    EXPECT_TRUE(t.Mail_MimeTypes);
    EXPECT_EQ(t.GetMimeType(QStringLiteral(".zip")), QString());
}

} // namespace
