// The ini, dialect, column and qx subcommands, run as a black box.
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Outcome = testing_support::CommandResult;
// Runs the ini, dialect, column and qx subcommands of the tessaron binary and checks exit codes
// and printed results. Ini tests write a small INI file and read and write it through --ini. The
// database tests build a scratch table T with two rows and close the fixture's connection so each
// command opens the file itself; rows reopens it only briefly to read values back. Exit 2 marks a
// wrong command line, while dialect, column and qx print their outcome as a number on standard
// output.
const auto tessaron = testing_support::RunTessaron;

TEST(CmdIni, GetAndSet)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("app.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PARAM]\nHex=0x1F\n");
    }
    const QStringList g{QStringLiteral("--ini"), ini, QStringLiteral("ini")};
    // Section and key match regardless of case, and the stored 0x1F is read as hexadecimal, giving
    // 31.
    EXPECT_EQ(tessaron(g + QStringList{"get", "param", "hex", "int"}).out, QStringLiteral("31\n"));
    // A missing key reads as -1 for int and 0 for bool.
    EXPECT_EQ(tessaron(g + QStringList{"get", "PARAM", "None", "int"}).out, QStringLiteral("-1\n"));
    EXPECT_EQ(tessaron(g + QStringList{"get", "PARAM", "None", "bool"}).out, QStringLiteral("0\n"));
    EXPECT_EQ(tessaron(g + QStringList{"set", "邮件", "服务器", "string", "smtp.例子.cn"}).code, 0);
    EXPECT_EQ(tessaron(g + QStringList{"set", "WARING", "On", "bool", "true"}).out, QString());
    EXPECT_EQ(tessaron(g + QStringList{"get", "邮件", "服务器", "string"}).out, QStringLiteral("smtp.例子.cn\n"));
    EXPECT_EQ(tessaron(g + QStringList{"get", "waring", "on", "bool"}).out, QStringLiteral("1\n"));

    // A non-integer value, or an unknown type such as float, is a command line error.
    EXPECT_EQ(tessaron(g + QStringList{"set", "PARAM", "N", "int", "abc"}).code, 2);
    EXPECT_EQ(tessaron(g + QStringList{"get", "PARAM", "N", "float"}).code, 2);
    // Without --ini the command exits 1 and names the missing INI file on one line of standard
    // error.
    const Outcome missing = tessaron({QStringLiteral("ini"), QStringLiteral("get"), QStringLiteral("PARAM"), QStringLiteral("Hex"), QStringLiteral("int")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.split(QLatin1Char('\n')).contains(QStringLiteral("INI文件不存在,请先指定要访问的INI文件"))) << missing.err.toStdString();
}

class CmdOnDatabase : public ::testing::Test
{
protected:
    testing_support::ScratchDatabase db{{"CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)",
                                         "INSERT INTO T (ID, Name) VALUES (1, 'a'), (2, 'b')"}};
    void SetUp() override { db.connection->Close(); } // the command opens it itself
    QString run(const QStringList &args, int expectedCode = 0)
    {
        const Outcome r = tessaron(QStringList{QStringLiteral("--mdb"), db.path} + args);
        EXPECT_EQ(r.code, expectedCode) << r.err.toStdString();
        return r.out;
    }
    QStringList rows(const QString &sql)
    {
        // Opened just for the read and closed again so the next command can open the file.
        db.connection->Open();
        const QStringList r = db.rows(sql);
        db.connection->Close();
        return r;
    }
};

TEST_F(CmdOnDatabase, Dialect)
{
    EXPECT_EQ(run({"dialect", "table-exists", "t"}), QStringLiteral("1\n"));
    EXPECT_EQ(run({"dialect", "table-exists", "U"}), QStringLiteral("0\n"));
    EXPECT_EQ(run({"dialect", "column-exists", "T", "[T].[Name]"}), QStringLiteral("1\n"));
    // Columns match only in the bracketed [T].[Name] form; T.Name is reported absent.
    EXPECT_EQ(run({"dialect", "column-exists", "T", "T.Name"}), QStringLiteral("0\n"));
    // Prints 0 when it creates the table and 1 when it already exists; --with-id gives the table
    // an ID column.
    EXPECT_EQ(run({"dialect", "create-table", "--with-id", "新表"}), QStringLiteral("0\n"));
    EXPECT_EQ(run({"dialect", "create-table", "新表"}), QStringLiteral("1\n"));
    EXPECT_EQ(run({"dialect", "column-exists", "新表", "ID"}), QStringLiteral("1\n"));
    run({"dialect", "table-exists"}, 2);
    EXPECT_EQ(tessaron({QStringLiteral("dialect"), QStringLiteral("table-exists"), QStringLiteral("T")}).code, 2);
}

TEST_F(CmdOnDatabase, Column)
{
    // The default fills both existing rows; adding the same column again prints 2, a missing table
    // 1, and 时间型 here 3.
    EXPECT_EQ(run({"column", "add", "T", "说明", "字符型", "--size", "20", "--default", "无"}), QStringLiteral("0\n"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [说明] FROM [T] ORDER BY [ID]")), (QStringList{"无", "无"}));
    EXPECT_EQ(run({"column", "add", "T", "说明", "字符型"}), QStringLiteral("2\n"));
    EXPECT_EQ(run({"column", "add", "U", "说明", "字符型"}), QStringLiteral("1\n"));
    EXPECT_EQ(run({"column", "add", "T", "X", "时间型"}), QStringLiteral("3\n"));
    EXPECT_EQ(run({"column", "add", "T", "数量", "数字型"}), QStringLiteral("0\n"));
    // A numeric column without --default reads 0 on existing rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT [数量] FROM [T] ORDER BY [ID]")), (QStringList{"0", "0"}));
    // --filter limits fill to ID 2, so row 1 keeps 无.
    EXPECT_EQ(run({"column", "fill", "T", "说明", "字符型", "有", "--filter", "[ID] > 1"}), QStringLiteral("0\n"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [说明] FROM [T] ORDER BY [ID]")), (QStringList{"无", "有"}));
    EXPECT_EQ(run({"column", "fill", "T", "没有", "字符型", "x"}), QStringLiteral("2\n"));
    run({"column", "add", "T", "X", "字符型", "--size", "big"}, 2);
    run({"column", "fill", "T", "X", "字符型"}, 2);
}

TEST_F(CmdOnDatabase, Qx)
{
    // Prints 1 on first creation and 0 once the table exists, the reverse of dialect create-table;
    // the table gets a LastModOperator column.
    EXPECT_EQ(run({"qx", "create-table", "审计"}), QStringLiteral("1\n"));
    EXPECT_EQ(run({"qx", "create-table", "审计"}), QStringLiteral("0\n"));
    EXPECT_EQ(run({"dialect", "column-exists", "审计", "LastModOperator"}), QStringLiteral("1\n"));
    EXPECT_EQ(run({"qx", "add-column", "T", "金额", "货币型", "--default", "x"}), QStringLiteral("1\n"));
    EXPECT_EQ(run({"qx", "add-column", "T", "金额", "货币型"}), QStringLiteral("0\n"));
    // --where limits the update to ID 2, so row 1 keeps 0; a missing column prints 0, a missing
    // value is exit 2.
    EXPECT_EQ(run({"qx", "update", "T", "金额", "货币型", "12.5", "--where", "[ID] = 2"}), QStringLiteral("1\n"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [金额] FROM [T] ORDER BY [ID]")), (QStringList{"0", "12.5"}));
    EXPECT_EQ(run({"qx", "update", "T", "没有", "货币型", "1"}), QStringLiteral("0\n"));
    run({"qx", "update", "T", "金额", "货币型"}, 2);
}

} // namespace
