/*
 * Tests how the mail parameters are read from their table into the component's Mail_ fields and
 * how the SQL for that table is built. Statements depend on the text delimiter, the literal used
 * for false and, in multi-unit mode, a filter on the unit column. When no matching row exists, a
 * load inserts a placeholder row and then reads it. A load also takes the character set, the
 * certificate check and the CA file from the INI file. The MailFixture base supplies the component
 * t and the database db used by the fixture tests.
 */
#include "messaging/EmailParams.h"
#include "platform/core/Exception.h"
#include "tests/common/QtPrinters.h"
#include "tests/messaging/MailFixture.h"
#include <gtest/gtest.h>

namespace {

// Lists the fixture's columns ordered by ID, so rows come back in the order they were inserted;
// the expected rows show each row joined by "|", with NULL printed as <null>.
QString Select() { return QStringLiteral("select %1 from [邮件参数] order by [ID]").arg(QString::fromUtf8(MailFixture::Columns)); }

TEST(EmailParamsSql, StatementsPerDialectAndUnit)
{
    // The Access context uses a double-quote delimiter, False as its false literal and no unit
    // mode, so no statement gets a Where clause or a unit column.
    const mail::ParamsContext access{"\"", "False", false, {}};
    EXPECT_EQ(mail::SelectParamsSql(access), QStringLiteral("select * from [邮件参数]"));
    EXPECT_EQ(mail::InsertPlaceholderSql(access),
              QStringLiteral("Insert Into [邮件参数]([发件电子邮箱],[邮箱帐户名称],[邮箱登录密码],[邮件中采用的名称],"
                             "[SMTP服务器],[邮件显示名称],[服务器端口],[使用SSL/TLS传输],[是否需要登陆],"
                             "[系统提醒_最后发件日期]) Values(\"mailer@example.com\",\"mailer@example.com\",\"Vorq\","
                             "\"邮件采用名称\",\"smtp.example.com\",\"邮件显示名称\",25,False,False,\"\")"));
    EXPECT_EQ(mail::RecordDateSql(access, QStringLiteral("2024-03-05")),
              QStringLiteral("Update [邮件参数] set [系统提醒_最后发件日期]=\"2024-03-05\""));

    // A unit name with the delimiter in it stays one literal.
    const mail::ParamsContext server{"'", "0", true, QStringLiteral("O'Neil 分公司")};
    // The quote inside the unit name is doubled, so the name stays one literal in the Where
    // clause.
    EXPECT_EQ(mail::SelectParamsSql(server), QStringLiteral("select * from [邮件参数] Where [所属单位] = 'O''Neil 分公司'"));
    // In unit mode the unit column comes first and the unit name is its value; the booleans take
    // the context's 0 instead of False.
    EXPECT_EQ(mail::InsertPlaceholderSql(server),
              QStringLiteral("Insert Into [邮件参数]([所属单位],[发件电子邮箱],[邮箱帐户名称],[邮箱登录密码],[邮件中采用的名称],"
                             "[SMTP服务器],[邮件显示名称],[服务器端口],[使用SSL/TLS传输],[是否需要登陆],"
                             "[系统提醒_最后发件日期]) Values('O''Neil 分公司','mailer@example.com','mailer@example.com','Vorq',"
                             "'邮件采用名称','smtp.example.com','邮件显示名称',25,0,0,'')"));
    EXPECT_EQ(mail::RecordDateSql(server, QStringLiteral("2024-03-05")),
              QStringLiteral("Update [邮件参数] set [系统提醒_最后发件日期]='2024-03-05' Where [所属单位] = 'O''Neil 分公司'"));
}

class EmailParamsTest : public ::testing::Test, public MailFixture
{
};

// Loading twice still leaves one row: the first load inserts the placeholder, and the second finds
// that row and inserts nothing.
TEST_F(EmailParamsTest, EmptyTableGainsOnePlaceholderRow)
{
    t.LoadEmailParams();
    t.LoadEmailParams();
    // Outside unit mode the placeholder leaves the unit column NULL, but it stores an empty
    // string, not NULL, as the last send date.
    EXPECT_EQ(db.rows(Select()),
              QStringList{QStringLiteral("<null>|mailer@example.com|mailer@example.com|Vorq|smtp.example.com|邮件显示名称|25|0|0|")});
    EXPECT_EQ(t.Mail_SenderAddress, QStringLiteral("mailer@example.com"));
    EXPECT_EQ(t.Mail_AccountName, QStringLiteral("mailer@example.com"));
    EXPECT_EQ(t.Mail_Password, QStringLiteral("Vorq"));
    EXPECT_EQ(t.Mail_SmtpServer, QStringLiteral("smtp.example.com"));
    EXPECT_EQ(t.Mail_SenderName, QStringLiteral("邮件显示名称"));
    EXPECT_EQ(t.Mail_Port, 25);
    EXPECT_FALSE(t.Mail_UseSsl);
    EXPECT_FALSE(t.Mail_NeedLogin);
    EXPECT_EQ(t.Mail_LastSendDate, QString());
    // The character set is written back when the INI file has none.
    EXPECT_EQ(t.Mail_CharSet, QStringLiteral("gb2312"));
    EXPECT_EQ(t.Ini_ReadString(QStringLiteral("EMAIL"), QStringLiteral("CharSet")), QStringLiteral("gb2312"));
    // The certificate check defaults to on when the INI file does not set it.
    EXPECT_TRUE(t.Mail_VerifyCert);
}

// A row that sets only some columns: the text columns left out come back as empty strings.
TEST_F(EmailParamsTest, RowValuesAndNullsAreRead)
{
    db.connection->Execute(QStringLiteral("Insert Into [邮件参数]([发件电子邮箱],[SMTP服务器],[服务器端口],[使用SSL/TLS传输],"
                                          "[是否需要登陆],[系统提醒_最后发件日期]) Values(\"a@b.cn\",\"mail.b.cn\",465,True,True,\"2024-03-04\")"));
    t.LoadEmailParams();
    EXPECT_EQ(t.Mail_SenderAddress, QStringLiteral("a@b.cn"));
    EXPECT_EQ(t.Mail_SmtpServer, QStringLiteral("mail.b.cn"));
    EXPECT_EQ(t.Mail_Port, 465);
    EXPECT_TRUE(t.Mail_UseSsl);
    EXPECT_TRUE(t.Mail_NeedLogin);
    EXPECT_EQ(t.Mail_LastSendDate, QStringLiteral("2024-03-04"));
    EXPECT_EQ(t.Mail_AccountName, QString()); // NULL
    EXPECT_EQ(t.Mail_SenderName, QString());

    // NULL port and Yes/No columns fall back to port 25 and false; the row count of 1 shows that a
    // row holding NULLs is not replaced by a new placeholder.
    db.connection->Execute(QStringLiteral("Update [邮件参数] set [服务器端口]=Null, [使用SSL/TLS传输]=Null, [是否需要登陆]=Null"));
    t.LoadEmailParams();
    EXPECT_EQ(t.Mail_Port, 25);
    EXPECT_FALSE(t.Mail_UseSsl);
    EXPECT_FALSE(t.Mail_NeedLogin);
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from [邮件参数]")), QStringList{QStringLiteral("1")});
}

// In unit mode the row is chosen by the unit name; a unit with no row gets its own placeholder
// row, even with quotes in its name.
TEST_F(EmailParamsTest, MultiUnitModeReadsAndCreatesTheUnitsRow)
{
    db.connection->Execute(QStringLiteral("Insert Into [邮件参数]([所属单位],[SMTP服务器],[服务器端口]) Values(\"总部\",\"hq.cn\",26)"));
    t.Sys_MultiUnit = true;
    t.Sys_UnitName = QStringLiteral("总部");
    t.LoadEmailParams();
    EXPECT_EQ(t.Mail_SmtpServer, QStringLiteral("hq.cn"));
    EXPECT_EQ(t.Mail_Port, 26);

    t.Sys_UnitName = QStringLiteral("\"分\"公司");
    t.LoadEmailParams();
    EXPECT_EQ(t.Mail_SmtpServer, QStringLiteral("smtp.example.com"));
    // The Yes/No columns of a row written without them hold False, as in Jet.
    EXPECT_EQ(db.rows(Select()), QStringList({QStringLiteral("总部|<null>|<null>|<null>|hq.cn|<null>|26|0|0|<null>"),
                                              QStringLiteral("\"分\"公司|mailer@example.com|mailer@example.com|Vorq|smtp.example.com|邮件显示名称|25|0|0|")}));
}

// The INI values are used exactly as stored: lowercase "utf-8" is not normalised, and "0" turns
// the certificate check off.
TEST_F(EmailParamsTest, IniSettingsAreTakenAsStored)
{
    t.Ini_WriteString(QStringLiteral("EMAIL"), QStringLiteral("CharSet"), QStringLiteral("utf-8"));
    t.Ini_WriteString(QStringLiteral("EMAIL"), QStringLiteral("VerifyCert"), QStringLiteral("0"));
    t.Ini_WriteString(QStringLiteral("EMAIL"), QStringLiteral("CAFile"), QStringLiteral("/etc/our-ca.pem"));
    t.LoadEmailParams();
    EXPECT_EQ(t.Mail_CharSet, QStringLiteral("utf-8")); // labelled gb2312 when sent: only "UTF-8" counts
    EXPECT_FALSE(t.Mail_VerifyCert);
    EXPECT_EQ(t.Mail_CaFile, QStringLiteral("/etc/our-ca.pem"));
}

// When the table is missing, the load throws before it changes any field, so values set earlier
// survive.
TEST_F(EmailParamsTest, MissingTableRaisesAndKeepsTheSettings)
{
    t.Mail_SmtpServer = QStringLiteral("kept.cn");
    db.connection->Execute(QStringLiteral("Drop Table [邮件参数]"));
    EXPECT_THROW(t.LoadEmailParams(), Exception);
    EXPECT_EQ(t.Mail_SmtpServer, QStringLiteral("kept.cn"));
}

} // namespace
