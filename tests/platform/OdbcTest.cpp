// The ODBC engine through the real unixODBC driver manager, with the SQLite
// ODBC driver registered in a test-local odbcinst.ini.
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/odbc/OdbcConnectionString.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Looks in each directory directly under /usr/lib for odbc/libsqlite3odbc.so and returns the first
// path that exists; an empty string means none was found, which SetUp turns into a fatal failure.
QString sqliteOdbcDriver()
{
    for (const QString &dir : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString lib = QStringLiteral("/usr/lib/%1/odbc/libsqlite3odbc.so").arg(dir);
        if (QFile::exists(lib))
            return lib;
    }
    return {};
}

// Each test gets its own temporary directory with an odbcinst.ini registering the found driver as
// SQLite3 Test, an empty odbc.ini and the database t.db; SetUp opens the connection, so test
// bodies start connected.
struct OdbcDb : ::testing::Test
{
    QTemporaryDir dir;
    db::Connection conn;

    void SetUp() override
    {
        const QString driver = sqliteOdbcDriver();
        // A fatal failure in SetUp keeps the test body from running, so no test touches a
        // connection without a driver.
        ASSERT_FALSE(driver.isEmpty()) << "libsqliteodbc is not installed";
        QFile ini(dir.filePath(QStringLiteral("odbcinst.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[SQLite3 Test]\nDescription=SQLite3\nDriver=%1\n").arg(driver).toUtf8());
        ini.close();
        QFile(dir.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
        // Both variables are set before Open, since the unixODBC driver manager locates its ini
        // files through them when connecting; they stay set for the rest of the process.
        qputenv("ODBCSYSINI", dir.path().toUtf8());
        qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
        // The braced driver name has to match the section header written to odbcinst.ini above.
        conn.setConnectionString(QStringLiteral("Driver={SQLite3 Test};Database=%1").arg(dir.filePath(QStringLiteral("t.db"))));
        conn.Open();
    }
};

TEST_F(OdbcDb, ExecuteQueryCatalogueAndUpdates)
{
    // Execute returns the number of affected rows: 0 for the CREATE, 1 for the single-row INSERT.
    EXPECT_EQ(conn.Execute(QStringLiteral("CREATE TABLE [数据盘点] ([条形码] VARCHAR(255), [盘点数量] INTEGER)")), 0);
    conn.Execute(QStringLiteral("CREATE VIEW [V] AS SELECT * FROM [数据盘点]"));
    EXPECT_EQ(conn.Execute(QStringLiteral("INSERT INTO [数据盘点] VALUES ('A', 1)")), 1);
    EXPECT_EQ(conn.GetTableNames(), (QStringList{QStringLiteral("数据盘点"), QStringLiteral("V")}));
    EXPECT_EQ(conn.GetFieldNames(QStringLiteral("数据盘点")), (QStringList{QStringLiteral("条形码"), QStringLiteral("盘点数量")}));

    // Append, edit and post on a table without a key: rows are found by
    // their values, so of two equal rows only the current one changes.
    db::Query q(&conn);
    q.setSQL(QStringLiteral("select * from [数据盘点]"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    q.Append();
    q.FieldByName(QStringLiteral("条形码")).setValue(QStringLiteral("A"));
    q.FieldByName(QStringLiteral("盘点数量")).setValue(1);
    q.Post();
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("盘点数量")).setValue(q.FieldByName(QStringLiteral("盘点数量")).AsInteger() + 1);
    q.Post();
    db::Query check(&conn);
    check.setSQL(QStringLiteral("select [盘点数量] from [数据盘点] where [条形码]='A'"));
    check.Open();
    // setSort applies after Open and reorders the fetched rows, so the untouched row with 1 comes
    // before the edited one with 2.
    check.setSort(QStringLiteral("[盘点数量] ASC"));
    ASSERT_EQ(check.RecordCount(), 2);
    EXPECT_EQ(check.FieldByName(QStringLiteral("盘点数量")).AsInteger(), 1);
    check.Next();
    EXPECT_EQ(check.FieldByName(QStringLiteral("盘点数量")).AsInteger(), 2);

    try {
        conn.Execute(QStringLiteral("INSERT INTO [无此表] VALUES (1)"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("INSERT INTO [无此表] VALUES (1)"))) << e.Message.toStdString();
    }
}

// The unbounded recursive CTE never finishes on its own; with a one second timeout, Open must
// throw the timeout message naming that limit, well within ten seconds.
TEST_F(OdbcDb, CommandTimeOutStopsALongStatement)
{
    conn.setCommandTimeout(1);
    QElapsedTimer t;
    t.start();
    try {
        db::Query q(&conn);
        q.setSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT count(*) FROM n"));
        q.Open();
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("命令执行超时（1 秒）"))) << e.Message.toStdString();
    }
    EXPECT_LT(t.elapsed(), 10000);
    // The connection is still usable.
    EXPECT_EQ(conn.Execute(QStringLiteral("CREATE TABLE t (a)")), 0);
}

TEST(OdbcConnectionString, SqlServerProvidersMapToFreeTds)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=hr;Data Source=db1",
         "Driver=FreeTDS;Server=db1;Port=1433;Database=hr;UID=sa;PWD=pw"},
        {"Provider=SQLNCLI11;Data Source=10.0.0.5,1500;Initial Catalog=人事;User ID=u;Password=p;w",
         "Driver=FreeTDS;Server=10.0.0.5;Port=1500;Database=人事;UID=u;PWD=p"},
        {"Provider=MSOLEDBSQL;Data Source=srv\\SQLEXPRESS;Initial Catalog=x;User ID=u;Password=\"a;b\"",
         "Driver=FreeTDS;Server=srv\\SQLEXPRESS;Database=x;UID=u;PWD={a;b}"},
        {"Provider=SQLOLEDB;Data Source=(local);Integrated Security=SSPI;Initial Catalog=master",
         "Driver=FreeTDS;Server=127.0.0.1;Port=1433;Database=master;Trusted_Connection=Yes"},
        {"Driver={SQLite3};Database=/tmp/a.db", "Driver={SQLite3};Database=/tmp/a.db"},
        {"Provider=MSDASQL;DSN=hr;UID=u", "DSN=hr;UID=u"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb", ""},
    };
    for (const auto &[ado, odbc] : cases)
        EXPECT_EQ(db::odbc::ToOdbc(QString::fromUtf8(ado)), QString::fromUtf8(odbc)) << ado;
}

// Opening with an unknown driver must throw and leave Connected false, and a later Execute must
// throw too rather than run on a half-opened connection.
TEST(OdbcConnectionString, FailedOpenLeavesNothingOpen)
{
    db::Connection c(QStringLiteral("Driver={No Such Driver};Database=x"));
    EXPECT_THROW(c.Open(), Exception);
    EXPECT_FALSE(c.Connected());
    EXPECT_THROW(c.Execute(QStringLiteral("select 1")), Exception);
}

} // namespace
