/*
 * Drives db::Connection, db::Query and the engine against a stock database that MakeStockDatabase
 * builds in a fresh temporary directory and JetConnectionString opens. The tests cover editing a
 * table without a key, paged cursors that keep rows in place from either end, resyncing rows by
 * bookmark, a change mark that moves with writes from any connection, refusal of missing or
 * foreign files, and native results matching Qt's SQLite driver on the same file.
 */
#include "platform/db/ConnectionString.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Query.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// dir is declared before file, so it is already constructed when file's initializer asks it for a
// path.
struct StockDb : ::testing::Test
{
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("database/database.mdb"));
    db::Connection conn;
    void SetUp() override
    {
        // The file must be built before Open, because Open refuses a missing file.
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
    // Three appends A, B, A, each Post writing one row; afterwards RecNo is 2, the zero-based
    // index of the last appended row, and MoveTo(2) makes that second A current.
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
    // Descending order puts the edited 5 first and the untouched 1 second.
    check.setSort(QStringLiteral("[盘点数量] DESC"));
    ASSERT_EQ(check.RecordCount(), 2);
    EXPECT_EQ(check.FieldByName(QStringLiteral("盘点数量")).AsInteger(), 5);
    check.Next();
    EXPECT_EQ(check.FieldByName(QStringLiteral("[盘点数量]")).AsInteger(), 1);
    // Delete removes the current row, the one with 1, from the table as well as the cursor, which
    // is why the later count is 2.
    check.Delete();
    EXPECT_EQ(check.RecordCount(), 1);
    // The sort went with its statement: another one opens in its own order.
    check.setSQL(QStringLiteral("select count(*) as n from [数据盘点]"));
    check.Open();
    EXPECT_EQ(check.Sort(), QString());
    EXPECT_EQ(check.FieldByName(QStringLiteral("n")).AsInteger(), 2);
    EXPECT_EQ(conn.Execute(QStringLiteral("Delete from [数据盘点]")), 2);
}

TEST_F(StockDb, PagedCursorReadsWhatIsAsked)
{
    // Inserts 1000 rows through the native engine, codes C1 to C1000 with counts 1 to 1000, so row
    // index i holds count i + 1.
    conn.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
                                "INSERT INTO [数据盘点] SELECT 'C' || i, i FROM n"));
    db::Query q(&conn);
    // Paged is set before Open; the paged cursor still reports the full count and answers
    // ValueAt(row, column) with zero-based indices.
    q.setPaged(true);
    q.setSQL(QStringLiteral("select * from [数据盘点]"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1000);
    EXPECT_EQ(q.ValueAt(999, 0).toString(), QStringLiteral("C1000"));
    EXPECT_EQ(q.ValueAt(0, 1).toInt(), 1);
    EXPECT_EQ(q.ValueAt(450, 1).toInt(), 451);
    // Posting an appended row grows the count to 1001 and leaves it current; its count field was
    // never set, so it reads as null.
    q.Append();
    q.FieldByName(QStringLiteral("条形码")).setValue(QStringLiteral("new"));
    q.Post();
    EXPECT_EQ(q.RecordCount(), 1001);
    EXPECT_EQ(q.FieldByName(QStringLiteral("条形码")).AsString(), QStringLiteral("new"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("盘点数量")).IsNull());
}

// Pages near the end are read backwards from the end; every row is where a
// forward read puts it, also after rows were appended and edited.
TEST_F(StockDb, PagedCursorKeepsRowsInPlaceFromBothEnds)
{
    conn.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1050) "
                                "INSERT INTO [数据盘点] SELECT 'C' || i, i FROM n"));
    db::Query q(&conn);
    q.setPaged(true);
    q.setSQL(QStringLiteral("select * from [数据盘点]"));
    q.Open();
    // Reads jump from the end to the middle and back; whichever end a row was fetched from, it
    // must hold recNo + 1.
    for (int recNo : {1049, 1000, 999, 800, 0, 525, 1049})
        EXPECT_EQ(q.ValueAt(recNo, 1).toInt(), recNo + 1) << recNo;

    // Appended rows join the kept last page, one page boundary included.
    for (int i = 0; i < 160; ++i) {
        q.Append();
        q.FieldByName(QStringLiteral("条形码")).setValue(QStringLiteral("N%1").arg(i));
        q.Post();
    }
    // 1050 rows plus 160 appends give 1210; the appended N0 to N159 take indices 1050 to 1209, so
    // N150 lands on index 1200.
    EXPECT_EQ(q.RecordCount(), 1210);
    EXPECT_EQ(q.ValueAt(1199, 0).toString(), QStringLiteral("N149"));
    EXPECT_EQ(q.ValueAt(1200, 0).toString(), QStringLiteral("N150"));
    EXPECT_EQ(q.ValueAt(1209, 0).toString(), QStringLiteral("N159"));
    EXPECT_TRUE(q.ValueAt(1209, 1).isNull());

    // A row changed through another query is read again where it is kept.
    db::Query other(&conn);
    other.setSQL(QStringLiteral("select * from [数据盘点] where [条形码]=\"C1000\""));
    other.Open();
    other.Edit();
    other.FieldByName(QStringLiteral("盘点数量")).setValue(77);
    other.Post();
    // The edit went through other, so q keeps its fetched copy until ResyncRow finds the
    // bookmarked row, returns its index 999 and reads it again.
    const QVariant mark = other.Bookmark();
    ASSERT_FALSE(mark.isNull());
    EXPECT_EQ(q.ValueAt(999, 1).toInt(), 1000); // as fetched
    EXPECT_EQ(q.ResyncRow(mark), 999);
    EXPECT_EQ(q.ValueAt(999, 1).toInt(), 77);
    // ResyncRow gives -1 both for a bookmark whose row this paged cursor never fetched and for a
    // null bookmark.
    EXPECT_EQ(q.ResyncRow(QVariant(qlonglong(700))), -1); // page 3 was never read
    EXPECT_EQ(q.ResyncRow(QVariant()), -1);

    db::Query all(&conn); // a static cursor searches all its rows
    all.setSQL(QStringLiteral("select * from [数据盘点]"));
    all.Open();
    conn.Execute(QStringLiteral("update [数据盘点] set [盘点数量]=5 where [条形码]=\"C3\""));
    // Bookmark 3 is expected to find C3, the third inserted row, at index 2, and resyncing picks
    // up the count the update set.
    EXPECT_EQ(all.ResyncRow(QVariant(qlonglong(3))), 2);
    EXPECT_EQ(all.ValueAt(2, 1).toInt(), 5);
}

// A change mark moves with every change of the rows, by this connection or
// another one, and stays put for reads.
TEST_F(StockDb, ChangeMarkSeesEveryWriter)
{
    // A second connection to the same file, so writes from outside conn must still move conn's
    // mark.
    db::Connection other(db::JetConnectionString(file));
    other.Open();
    struct Case
    {
        const char *what;
        db::Connection *by;
        QString sql;
        bool changes;
    };
    const Case cases[] = {
        {"own insert", &conn, QStringLiteral("insert into [数据盘点] values (\"A\", 1)"), true},
        {"own read", &conn, QStringLiteral("select * from [数据盘点]"), false},
        {"other insert", &other, QStringLiteral("insert into [数据盘点] values (\"B\", 1)"), true},
        {"other update", &other, QStringLiteral("update [数据盘点] set [盘点数量]=2"), true},
        {"other read", &other, QStringLiteral("select count(*) from [数据盘点]"), false},
        {"other delete", &other, QStringLiteral("Delete from [数据盘点]"), true},
    };
    for (const Case &c : cases) {
        const db::ChangeMark before = conn.engine().changeMark();
        EXPECT_TRUE(before.sameAs(conn.engine().changeMark())) << c.what;
        if (c.sql.startsWith(QLatin1String("select"))) {
            db::Query q(c.by);
            q.setSQL(c.sql);
            q.Open();
        } else {
            c.by->Execute(c.sql);
        }
        // Reads go through a Query and writes through Execute; the mark must differ afterwards
        // exactly when the statement wrote.
        EXPECT_EQ(!before.sameAs(conn.engine().changeMark()), c.changes) << c.what;
    }
    // Default-constructed marks never equal each other, so a comparison with them always reports a
    // change.
    EXPECT_FALSE(db::ChangeMark().sameAs(db::ChangeMark())); // an engine that cannot tell
}

TEST(Connection, RefusesFilesThatAreNotOurs)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.mdb"));
    const QString access = dir.filePath(QStringLiteral("access.mdb"));
    const QString text = dir.filePath(QStringLiteral("text.mdb"));
    QFile a(access);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    // A short header padded with zeros, which Open is expected to name as the foreign format
    // rather than as unknown text.
    a.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
    a.close();
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("just some text, certainly not a database file at all\n");
    t.close();
    // Each refused file must throw an Exception naming both the reason and the path, and leave the
    // connection closed.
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

// The engine reads results straight from SQLite: every value and column name
// is what Qt's SQLite driver gives for the same statement.
TEST_F(StockDb, NativeRowsAsQtsDriverGivesThem)
{
    // Rows are written through execute with its own type names, date literal and True, while the
    // blob is set with native SQL; the Qt side then reads the same file under the connection name
    // qt-driver.
    auto &e = conn.engine();
    e.execute(QStringLiteral("CREATE TABLE [类型] ([ID] Counter, [T] Text(20), [N] Double, [I] Integer, [D] DateTime, [B] YesNo, [L] LongBinary)"));
    e.execute(QStringLiteral("INSERT INTO [类型] ([T],[N],[I],[D],[B]) VALUES ('甲', 1.5, 7, #2024-03-05 10:00:00#, True)"));
    e.execute(QStringLiteral("INSERT INTO [类型] ([T]) VALUES (Null)"));
    e.queryNative(QStringLiteral("UPDATE \"类型\" SET L = X'00FF' WHERE ID = 1"));
    // The second statement tests column names: a dotted alias, an alias with a doubled quote, and
    // unaliased expressions.
    const QString statements[] = {
        QStringLiteral("SELECT * FROM \"类型\" ORDER BY ID"),
        QStringLiteral("SELECT t.T, t.N AS \"a.b\", 1 AS \"q\"\"x\", NULL, 2.0, '' FROM \"类型\" t ORDER BY t.ID"),
        QStringLiteral("SELECT count(*) FROM \"类型\" WHERE T = ? OR I = ?"),
    };
    const QVariantList params = {QStringLiteral("甲"), 9};
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qt-driver"));
    {
        qt.setDatabaseName(file);
        ASSERT_TRUE(qt.open());
        for (const QString &sql : statements) {
            QSqlQuery q(qt);
            ASSERT_TRUE(q.prepare(sql));
            // Parameters are bound by position only for the statement with placeholders, and the
            // same list goes to queryNative.
            for (int i = 0; sql.contains(QLatin1Char('?')) && i < params.size(); ++i)
                q.bindValue(i, params[i]);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            const db::ResultSet ours = e.queryNative(sql, sql.contains(QLatin1Char('?')) ? params : QVariantList());
            QStringList names;
            for (int i = 0; i < q.record().count(); ++i)
                names << q.record().fieldName(i);
            EXPECT_EQ(ours.names, names) << sql.toStdString();
            int row = 0;
            while (q.next()) {
                ASSERT_LT(row, ours.rows.size()) << sql.toStdString();
                for (int i = 0; i < names.size(); ++i) {
                    const QVariant want = q.value(i), got = ours.rows[row][i];
                    EXPECT_EQ(got.typeId(), want.typeId()) << sql.toStdString() << " row " << row << " column " << i;
                    EXPECT_EQ(got.isNull(), want.isNull()) << sql.toStdString() << " row " << row << " column " << i;
                    EXPECT_EQ(got, want) << sql.toStdString() << " row " << row << " column " << i;
                }
                ++row;
            }
            EXPECT_EQ(row, ours.rows.size()) << sql.toStdString();
        }
        qt.close();
    }
    // The queries died with the inner scope and qt is reset to an empty handle here, so no handle
    // still uses the connection when Qt removes it.
    qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("qt-driver"));
}
