// The SMS parameter row: its statements and its load on the embedded engine.
#include "platform/db/ConnectionString.h"
#include "messaging/SmsParams.h"
#include "messaging/SmsSend.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/common/TestSupport.h"
#include <gtest/gtest.h>

using namespace testing_support;
using messaging::SmsParams;

namespace {

// The delimiter the SQL builders quote values with; a delimiter inside a value is doubled.
const QChar Dq = QLatin1Char('"');

struct SmsParamsDb : ::testing::Test
{
    QTemporaryDir dir;
    db::Connection conn;
    void SetUp() override
    {
        const QString file = dir.filePath(QStringLiteral("database/database.mdb"));
        MakeStockDatabase(file);
        conn.setConnectionString(db::JetConnectionString(file));
        conn.Open();
        // Includes the date column, so LoadSmsParams finds the full current layout.
        conn.Execute(QStringLiteral("Create Table [短信参数] ([所属单位] Varchar(50),[短信网关地址] Varchar(255),"
                                    "[短信用户名] Varchar(50),[短信密码] Varchar(50),[代理模式] Varchar(50),"
                                    "[代理主机] Varchar(50),[代理端口] Varchar(50),[代理用户名] Varchar(50),"
                                    "[代理密码] Varchar(50),[系统提醒_最后发件日期] Varchar(255))"));
    }
    // Counts the table's rows; where is appended as given and so must begin with a space.
    int Rows(const QString &where = {})
    {
        db::Query q(&conn);
        q.setSQL(QStringLiteral("select * from [短信参数]") + where);
        q.Open();
        return q.RecordCount();
    }
};

} // namespace

TEST(SmsParamsSql, StatementTexts)
{
    // Without multi-unit the unit name is ignored and the whole table is selected.
    EXPECT_EQ(messaging::SmsParamsSelectSql(Dq, false, QStringLiteral("总部")), QStringLiteral("select * from [短信参数]"));
    // With ' as delimiter the apostrophe in O'Neil is doubled.
    EXPECT_EQ(messaging::SmsParamsSelectSql(QLatin1Char('\''), true, QStringLiteral("O'Neil")),
              QStringLiteral("select * from [短信参数] Where [所属单位] = 'O''Neil'"));

    SmsParams row;
    row.GatewayList = QStringLiteral("g:1");
    row.UserName = QStringLiteral("u");
    row.Password = QStringLiteral("p\"w");
    row.ProxyMode = QStringLiteral("HTTP代理");
    row.ProxyHost = QStringLiteral("h");
    row.ProxyPort = QStringLiteral("8080");
    // Only the delimiter is escaped: with " the password p"w becomes p""w, with ' it stays as is.
    // Empty proxy user and password are written as empty strings, and the date column is not
    // written at all.
    EXPECT_EQ(messaging::SmsParamsInsertSql(Dq, row, false, {}),
              QStringLiteral("Insert Into [短信参数]([短信网关地址],[短信用户名],[短信密码],[代理模式],[代理主机],[代理端口],"
                             "[代理用户名],[代理密码]) Values(\"g:1\",\"u\",\"p\"\"w\",\"HTTP代理\",\"h\",\"8080\",\"\",\"\")"));
    // Multi-unit puts [所属单位] first, with the unit's value leading the list.
    EXPECT_EQ(messaging::SmsParamsInsertSql(QLatin1Char('\''), row, true, QStringLiteral("分部")),
              QStringLiteral("Insert Into [短信参数]([所属单位], [短信网关地址],[短信用户名],[短信密码],[代理模式],[代理主机],"
                             "[代理端口],[代理用户名],[代理密码]) Values('分部','g:1','u','p\"w','HTTP代理','h','8080','','')"));
}

TEST(SmsParamsSql, PlaceholderRow)
{
    const SmsParams p = messaging::PlaceholderSmsParams();
    const QStringList endpoints = p.GatewayList.split(QLatin1Char(';'));
    // Four endpoints separated by ;, each on port 9900.
    ASSERT_EQ(endpoints.size(), 4);
    for (const QString &e : endpoints)
        EXPECT_TRUE(e.endsWith(QStringLiteral(":9900"))) << e.toStdString();
    EXPECT_EQ(p.UserName, QStringLiteral("tessaron"));
    EXPECT_EQ(p.Password, QStringLiteral("vantorel"));
    EXPECT_EQ(p.ProxyMode, QStringLiteral("不使用代理"));
    EXPECT_TRUE(p.ProxyHost.startsWith(QStringLiteral("192.168."))) << p.ProxyHost.toStdString();
    EXPECT_EQ(p.ProxyPort, QStringLiteral("1080"));
    EXPECT_TRUE(p.ProxyUser.isEmpty() && p.ProxyPassword.isEmpty() && p.LastSendDate.isEmpty());
}

TEST_F(SmsParamsDb, EmptyTableGainsThePlaceholderRowOnce)
{
    // The empty table gets the placeholder row and the load returns its values; the date is not
    // inserted, so that column stays null.
    const SmsParams first = messaging::LoadSmsParams(conn, Dq, false, {});
    EXPECT_EQ(Rows(), 1);
    const SmsParams placeholder = messaging::PlaceholderSmsParams();
    EXPECT_EQ(first.GatewayList, placeholder.GatewayList);
    EXPECT_EQ(first.UserName, placeholder.UserName);
    EXPECT_EQ(first.ProxyMode, placeholder.ProxyMode);
    EXPECT_EQ(first.ProxyPort, placeholder.ProxyPort);
    EXPECT_TRUE(first.LastSendDate.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral(" where [系统提醒_最后发件日期] is null")), 1);

    // A second load finds the row and inserts nothing.
    conn.Execute(QStringLiteral("Update [短信参数] set [短信用户名]=\"admin\",[系统提醒_最后发件日期]=\"2024-03-05\""));
    // The updated values show that the second load reads the stored row, not the placeholder.
    const SmsParams second = messaging::LoadSmsParams(conn, Dq, false, {});
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(second.UserName, QStringLiteral("admin"));
    EXPECT_EQ(second.LastSendDate, QStringLiteral("2024-03-05"));
}

TEST_F(SmsParamsDb, NullColumnsReadAsEmptyAndNoProxy)
{
    conn.Execute(QStringLiteral("Insert Into [短信参数]([短信网关地址]) Values(\"127.0.0.1:2775\")"));
    // Every column but the gateway is null: text columns read as empty and a null mode as 不使用代理,
    // whose code is 0.
    const SmsParams p = messaging::LoadSmsParams(conn, Dq, false, {});
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(p.GatewayList, QStringLiteral("127.0.0.1:2775"));
    EXPECT_TRUE(p.UserName.isEmpty() && p.ProxyHost.isEmpty() && p.ProxyPort.isEmpty());
    EXPECT_EQ(p.ProxyMode, QStringLiteral("不使用代理"));
    EXPECT_EQ(messaging::SmsProxyModeCode(p.ProxyMode), 0);
}

TEST_F(SmsParamsDb, MultiUnitReadsAndWritesTheUnitsRow)
{
    conn.Execute(QStringLiteral("Insert Into [短信参数]([所属单位],[短信用户名]) Values(\"总部\",\"hq\")"));
    // The existing 总部 row is read and nothing is inserted.
    EXPECT_EQ(messaging::LoadSmsParams(conn, Dq, true, QStringLiteral("总部")).UserName, QStringLiteral("hq"));
    EXPECT_EQ(Rows(), 1);

    // A unit name with the delimiter in it is written and found again.
    const QString unit = QStringLiteral("分部\"东\"");
    // No row exists for this unit yet: the first load inserts the placeholder row and the second
    // finds it despite the quotes in the name, so two rows in all.
    EXPECT_EQ(messaging::LoadSmsParams(conn, Dq, true, unit).UserName, QStringLiteral("tessaron"));
    EXPECT_EQ(messaging::LoadSmsParams(conn, Dq, true, unit).UserName, QStringLiteral("tessaron"));
    EXPECT_EQ(Rows(), 2);
    // The quotes are doubled only in the SQL text: exactly one stored unit name equals 分部"东".
    EXPECT_EQ(Rows(QStringLiteral(" where [所属单位]=\"分部\"\"东\"\"\"")), 1);
}

TEST_F(SmsParamsDb, MissingTableRaises)
{
    conn.Execute(QStringLiteral("Drop Table [短信参数]"));
    // A missing table raises Exception instead of giving placeholder values.
    EXPECT_THROW(messaging::LoadSmsParams(conn, Dq, false, {}), Exception);
}
