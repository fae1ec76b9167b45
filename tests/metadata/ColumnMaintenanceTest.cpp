/*
 * Checks TTessaron's AddColumn and FillColumnDefault against a scratch database that holds one
 * table of three rows (IDs 1, 5 and 20) and a view over it. Each test reads a column back through
 * column(), which orders by ID, so every expectation lists the three rows in that order. Each test
 * then checks the result code and, through db.record and db.changes, whether any statement was
 * sent.
 */
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchDatabase;

// Every test gets a fresh database and a fresh TTessaron; SetUp points the component at the
// database's connection before the test body runs.
class ColumnMaintenance : public ::testing::Test
{
protected:
    // The view V exists only so that AddColumn can be tried on something that is not a table.
    ScratchDatabase db{{"CREATE TABLE \"系统参数\" (ID INTEGER PRIMARY KEY, Name TEXT)",
                        "INSERT INTO \"系统参数\" (ID, Name) VALUES (1, 'a'), (5, 'b'), (20, 'c')",
                        "CREATE VIEW V AS SELECT Name FROM \"系统参数\""}};
    TTessaron t;
    void SetUp() override { t.Sys_AdoConnection = db.connection.get(); }
    QStringList column(const QString &name)
    {
        return db.rows(QStringLiteral("SELECT [%1] FROM [系统参数] ORDER BY [ID]").arg(name));
    }
};

// Every type: the column is there afterwards and the rows that existed hold
// the default.
TEST_F(ColumnMaintenance, AddColumnFillsTheRowsThatExist)
{
    // rows is the value every existing row must hold afterwards. A NULL default still fills text
    // columns with empty text and numeric ones with 0, and an integer default that is no integer,
    // such as abc, falls back to 0.
    const struct { const char *column, *type, *defaultText, *rows; } cases[] = {
        {"字符", "字符型", "NULL", ""},
        {"字符2", "字符型", "无", "无"},
        {"备注", "备注型", "NULL", ""},
        {"数字", "数字型", "NULL", "0"},
        {"数字2", "数字型", "2.5", "2.5"},
        {"整数", "整数型", "abc", "0"},
        {"货币", "货币型", "NULL", "0"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.column);
        // The fourth argument is the size; 0 gives text columns 255 characters, as the statement
        // tests show.
        EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), name, QString::fromUtf8(c.defaultText), 0, QString::fromUtf8(c.type), QString()), 0) << c.column;
        EXPECT_TRUE(t.Sys_ColumnExists(QStringLiteral("系统参数"), name)) << c.column;
        const QString v = QString::fromUtf8(c.rows);
        EXPECT_EQ(column(name), (QStringList{v, v, v})) << c.column;
    }
}

TEST_F(ColumnMaintenance, AddColumnDatesBooleansAndOle)
{
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("标志"), QStringLiteral("NULL"), 0, QStringLiteral("布尔型"), QString()), 0);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IIF([标志], 'yes', 'no') FROM [系统参数]")), (QStringList{"no", "no", "no"}));
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("标志2"), QStringLiteral("true"), 0, QStringLiteral("布尔型"), QString()), 0);
    // Jet's default reaches new rows only, and a Yes/No column is never
    // Null: the rows already there hold False, which the fill (of Null
    // rows) leaves alone.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IIF([标志2], 'yes', 'no') FROM [系统参数]")), (QStringList{"no", "no", "no"}));
    // Unlike the Yes/No case above, the date default reaches all three existing rows, because a
    // new date column starts Null.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("日期"), QStringLiteral("2024-03-05"), 0, QStringLiteral("日期型"), QString()), 0);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Format([日期], 'yyyy-mm-dd') FROM [系统参数]")), (QStringList{"2024-03-05", "2024-03-05", "2024-03-05"}));
    // A date column without default: added, the fill of NULL changes nothing.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("日期2"), QStringLiteral("NULL"), 0, QStringLiteral("日期型"), QString()), 0);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IsNull([日期2]) FROM [系统参数]")), (QStringList{"-1", "-1", "-1"}));
    // An OLE item becomes two columns, named with PATH and with OLE appended; the bare name is
    // never created, and the path column is filled with empty text.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("附件"), QStringLiteral("NULL"), 0, QStringLiteral("OLE型"), QString()), 0);
    EXPECT_TRUE(t.Sys_ColumnExists(QStringLiteral("系统参数"), QStringLiteral("附件OLE")));
    EXPECT_FALSE(t.Sys_ColumnExists(QStringLiteral("系统参数"), QStringLiteral("附件")));
    EXPECT_EQ(column(QStringLiteral("附件PATH")), (QStringList{"", "", ""}));
}

TEST_F(ColumnMaintenance, ResultCodes)
{
    ASSERT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("名称2"), QStringLiteral("NULL"), 50, QStringLiteral("字符型"), QString()), 0);
    db.record();
    // Present already (names compare trimmed and without case): 2, nothing sent.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("名称2"), QStringLiteral("x"), 50, QStringLiteral("字符型"), QString()), 2);
    // ' name ' matches the existing Name column after trimming and case folding, even though the
    // type differs.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral(" name "), QStringLiteral("x"), 50, QStringLiteral("备注型"), QString()), 2);
    // An OLE item is present when its path column is.
    db.connection->Execute(QStringLiteral("ALTER TABLE [系统参数] ADD [图PATH] Varchar(255)"));
    db.record();
    // Only 图PATH exists, not 图OLE, yet 图 counts as present.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("图"), QStringLiteral("NULL"), 0, QStringLiteral("OLE型"), QString()), 2);
    // Missing table: 1.
    EXPECT_EQ(t.AddColumn(QStringLiteral("没有"), QStringLiteral("C"), QStringLiteral("NULL"), 0, QStringLiteral("字符型"), QString()), 1);
    // A type outside the vocabulary: no statement, 3.
    EXPECT_EQ(t.AddColumn(QStringLiteral("系统参数"), QStringLiteral("C"), QStringLiteral("NULL"), 0, QStringLiteral("图片型"), QString()), 3);
    // None of the calls since the second record, with codes 2, 1 and 3, sent a statement; the
    // ALTER TABLE above ran before that record.
    EXPECT_TRUE(db.changes().isEmpty()) << db.changes().join(QLatin1Char('\n')).toStdString();
    // The engine refuses to alter a view: 3, not raised.
    EXPECT_EQ(t.AddColumn(QStringLiteral("V"), QStringLiteral("C"), QStringLiteral("NULL"), 0, QStringLiteral("字符型"), QString()), 3);
    // The first form takes its connection and class as given.
    EXPECT_EQ(t.AddColumn(db.connection.get(), QStringLiteral("ACCESS"), QStringLiteral("NULL"), 0, QStringLiteral("数字型"), QString(),
                          QStringLiteral("序号"), QStringLiteral("系统参数")), 0);
    // With no connection the first form gives 1, the code that is also used for a missing table.
    EXPECT_EQ(t.AddColumn(nullptr, QStringLiteral("access"), QStringLiteral("NULL"), 0, QStringLiteral("数字型"), QString(),
                          QStringLiteral("序号3"), QStringLiteral("系统参数")), 1);
}

TEST_F(ColumnMaintenance, FillColumnDefault)
{
    // Before each call, 说明 is NULL for IDs 1 and 5 and 'old' for ID 20.
    db.connection->Execute(QStringLiteral("ALTER TABLE [系统参数] ADD [说明] Varchar(50)"));
    db.connection->Execute(QStringLiteral("UPDATE [系统参数] SET [说明] = 'old' WHERE [ID] = 20"));
    const QString cls = QStringLiteral("access");
    db::Connection *c = db.connection.get();
    // A filter replaces the test of a missing value.
    EXPECT_EQ(t.FillColumnDefault(c, cls, QStringLiteral("[ID] > 10"), QStringLiteral("新"), QStringLiteral("字符型"), QStringLiteral("说明"), QStringLiteral("系统参数")), 0);
    // Only ID 20 matched the filter, so the NULL rows stay NULL and 'old' becomes 新.
    EXPECT_EQ(column(QStringLiteral("说明")), (QStringList{"<null>", "<null>", "新"}));
    // The codes are 2 for a missing column, 1 for a missing table, and 3 for a broken filter or an
    // unknown type.
    EXPECT_EQ(t.FillColumnDefault(c, cls, QString(), QStringLiteral("x"), QStringLiteral("字符型"), QStringLiteral("没有"), QStringLiteral("系统参数")), 2);
    EXPECT_EQ(t.FillColumnDefault(c, cls, QString(), QStringLiteral("x"), QStringLiteral("字符型"), QStringLiteral("说明"), QStringLiteral("没有")), 1);
    EXPECT_EQ(t.FillColumnDefault(c, cls, QStringLiteral("[ID] >"), QStringLiteral("x"), QStringLiteral("字符型"), QStringLiteral("说明"), QStringLiteral("系统参数")), 3);
    EXPECT_EQ(t.FillColumnDefault(c, cls, QString(), QStringLiteral("x"), QStringLiteral("时间型"), QStringLiteral("说明"), QStringLiteral("系统参数")), 3);
    EXPECT_EQ(t.FillColumnDefault(c, cls, QString(), QStringLiteral("x"), QStringLiteral("OLE型"), QStringLiteral("说明"), QStringLiteral("系统参数")), 2);
    db.connection->Execute(QStringLiteral("ALTER TABLE [系统参数] ADD [日] DateTime"));
    db.record();
    // A NULL default on a date column also gives 3, and the check below confirms that none of
    // these calls sent a statement.
    EXPECT_EQ(t.FillColumnDefault(c, cls, QString(), QStringLiteral("NULL"), QStringLiteral("日期型"), QStringLiteral("日"), QStringLiteral("系统参数")), 3);
    EXPECT_TRUE(db.changes().isEmpty());
}

TEST_F(ColumnMaintenance, FillColumnDefaultOnlyWhereValuesAreMissing)
{
    db.connection->Execute(QStringLiteral("ALTER TABLE [系统参数] ADD [说明] Varchar(50)"));
    db.connection->Execute(QStringLiteral("UPDATE [系统参数] SET [说明] = 'old' WHERE [ID] = 20"));
    EXPECT_EQ(t.FillColumnDefault(db.connection.get(), QStringLiteral("access"), QString(), QStringLiteral("NULL"),
                                  QStringLiteral("字符型"), QStringLiteral("说明"), QStringLiteral("系统参数")), 0);
    // Without a filter, only NULL rows change: the NULL default becomes empty text for IDs 1 and
    // 5, and ID 20 keeps old.
    EXPECT_EQ(column(QStringLiteral("说明")), (QStringList{"", "", "old"}));
}

} // namespace
