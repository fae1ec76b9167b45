// tessaron sql exec | query | tables | columns, as a black box.
#include "tests/common/TestSupport.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

using Outcome = testing_support::CommandResult;
const auto tessaron = testing_support::RunTessaron;

TEST(SqlCommand, ExecQueryTablesColumns)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("database.mdb"));
    // The stock database already holds 数据盘点, which is why tables lists it before T.
    MakeStockDatabase(db);
    const QStringList mdb{QStringLiteral("--mdb"), db};
    // exec prints the affected row count: 0 for each schema change and 1 for each insert.
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "exec", "CREATE TABLE [T](ID Counter PRIMARY KEY)"}).out, QStringLiteral("0\n"));
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "exec", "Alter Table [T] Add [文本] Memo, [日期] DateTime"}).out, QStringLiteral("0\n"));
    // The text holds a tab, a line feed from Chr(10) and a trailing backslash; query prints them
    // as \t, \n and \\, and prints NULL as \N.
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "exec", "Insert Into [T]([文本],[日期]) Values(\"a\tb\" + Chr(10) + \"c\\\", #2024-03-05#)"}).out,
              QStringLiteral("1\n"));
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "exec", "Insert Into [T]([文本]) Values(Null)"}).out, QStringLiteral("1\n"));
    // --today pins Date() to 2024-03-09, so DateDiff from 2024-03-05 gives 4.
    EXPECT_EQ(tessaron(mdb + QStringList{"--today", "2024-03-09", "sql", "query",
                                         "select [ID], [文本], [日期], DateDiff(\"D\", [日期], Date()) As [天] from [T] order by [ID]"})
                  .out,
              QStringLiteral("ID\t文本\t日期\t天\n1\ta\\tb\\nc\\\\\t2024-03-05 00:00:00\t4\n2\t\\N\t\\N\t\\N\n"));
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "tables"}).out, QStringLiteral("数据盘点\nT\n"));
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "columns", "T"}).out, QStringLiteral("ID\n文本\n日期\n"));

    // A failing statement exits 1, and the error repeats the SQL text.
    const Outcome refused = tessaron(mdb + QStringList{"sql", "exec", "Delete from [无此表]"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Delete from [无此表]"))) << refused.err.toStdString();
    // Missing arguments or a missing --mdb exit 2; a database path that does not exist exits 1.
    EXPECT_EQ(tessaron(mdb + QStringList{"sql", "columns"}).code, 2);
    EXPECT_EQ(tessaron(QStringList{"sql", "tables"}).code, 2);
    const Outcome missing = tessaron(QStringList{"--mdb", dir.filePath(QStringLiteral("none.mdb")), "sql", "tables"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("找不到数据库文件"))) << missing.err.toStdString();
}

} // namespace
