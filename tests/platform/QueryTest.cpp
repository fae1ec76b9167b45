#include "platform/db/ConnectionString.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct StockDb : ::testing::Test
{
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("database/database.mdb"));
    db::Connection conn;
    void SetUp() override
    {
        MakeStockDatabase(file);
        conn.setConnectionString(db::JetConnectionString(file));
        conn.Open();
    }
};

TEST_F(StockDb, AppendEditPostOnTableWithoutKey)
{
    db::Query q(&conn);
    q.setSQL(QStringLiteral("select * from [数据盘点]"));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    for (const char *code : {"A", "B", "A"}) {
        q.Append();
        q.FieldByName(QStringLiteral("条形码")).setValue(QString::fromUtf8(code));
        q.FieldByName(QStringLiteral("盘点数量")).setValue(1);
        q.Post();
    }
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.RecNo(), 2);

    // Two identical rows: an edit changes exactly the current one.
    q.MoveTo(2);
    q.Edit();
    q.FieldByName(QStringLiteral("盘点数量")).setValue(5);
    q.Post();
    db::Query check(&conn);
    check.setSQL(QStringLiteral("select * from [数据盘点] where [条形码]=\"A\""));
    check.Open();
    check.setSort(QStringLiteral("[盘点数量] DESC"));
    ASSERT_EQ(check.RecordCount(), 2);
    EXPECT_EQ(check.FieldByName(QStringLiteral("盘点数量")).AsInteger(), 5);
    check.Next();
    EXPECT_EQ(check.FieldByName(QStringLiteral("[盘点数量]")).AsInteger(), 1);
    check.Delete();
    EXPECT_EQ(check.RecordCount(), 1);
    EXPECT_EQ(conn.Execute(QStringLiteral("Delete from [数据盘点]")), 2);
}

TEST_F(StockDb, PagedCursorReadsWhatIsAsked)
{
    conn.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
                                "INSERT INTO [数据盘点] SELECT 'C' || i, i FROM n"));
    db::Query q(&conn);
    q.setPaged(true);
    q.setSQL(QStringLiteral("select * from [数据盘点]"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1000);
    EXPECT_EQ(q.ValueAt(999, 0).toString(), QStringLiteral("C1000"));
    EXPECT_EQ(q.ValueAt(0, 1).toInt(), 1);
    EXPECT_EQ(q.ValueAt(450, 1).toInt(), 451);
    q.Append();
    q.FieldByName(QStringLiteral("条形码")).setValue(QStringLiteral("new"));
    q.Post();
    EXPECT_EQ(q.RecordCount(), 1001);
    EXPECT_EQ(q.FieldByName(QStringLiteral("条形码")).AsString(), QStringLiteral("new"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("盘点数量")).IsNull());
}

TEST(Connection, RefusesFilesThatAreNotOurs)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.mdb"));
    const QString access = dir.filePath(QStringLiteral("access.mdb"));
    const QString text = dir.filePath(QStringLiteral("text.mdb"));
    QFile a(access);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
    a.close();
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("just some text, certainly not a database file at all\n");
    t.close();
    for (const auto &[file, expected] : {std::pair{missing, QStringLiteral("找不到数据库文件")},
                                         std::pair{access, QStringLiteral("Microsoft Access (Jet)")},
                                         std::pair{text, QStringLiteral("不是本程序的数据库文件")}}) {
        db::Connection c(db::JetConnectionString(file));
        try {
            c.Open();
            ADD_FAILURE() << file.toStdString();
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message.contains(expected)) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(file)) << e.Message.toStdString();
        }
        EXPECT_FALSE(c.Connected());
    }
}

} // namespace
