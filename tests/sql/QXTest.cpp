/*
 * Exercises TQX, which holds a dialect code and an ADO connection and uses them to check the
 * catalogue and run the built statements. The first test checks literal choice with no connection
 * bound. The QXOnJet fixture binds a TQX to a scratch database seeded with table T (three rows)
 * and view V. Each later test checks that an operation either changes the database as expected or
 * returns false and leaves it untouched. A TQX with no connection raises Exception instead.
 */
#include "platform/core/Exception.h"
#include "runtime/Tessaron.h"
#include "sql/QX.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchDatabase;

// A new TQX starts with the Access code "A", no connection and an empty constraint tag. Only
// exactly "A" yields Access literals; "S", "" and lowercase "a" all yield 1/0 and single quotes.
TEST(QX, LiteralsFollowTheDialectCode)
{
    TQX qx;
    EXPECT_EQ(qx.DialectCode, QStringLiteral("A"));
    EXPECT_EQ(qx.Sys_ADOConnection, nullptr);
    EXPECT_EQ(qx.ConstraintTag, QString());
    EXPECT_EQ(qx.BoolLiteral(true), QStringLiteral("True"));
    EXPECT_EQ(qx.FalseLiteral(), QStringLiteral("False"));
    EXPECT_EQ(qx.TextDelimiter(), QStringLiteral("\""));
    EXPECT_EQ(qx.DateDelimiter(), QStringLiteral("#"));
    for (const char *code : {"S", "", "a"}) {
        qx.DialectCode = QString::fromLatin1(code);
        EXPECT_EQ(qx.BoolLiteral(true), QStringLiteral("1"));
        EXPECT_EQ(qx.BoolLiteral(false), QStringLiteral("0"));
        EXPECT_EQ(qx.TrueLiteral(), QStringLiteral("1"));
        EXPECT_EQ(qx.TextDelimiter(), QStringLiteral("'"));
        EXPECT_EQ(qx.DateDelimiter(), QStringLiteral("'"));
    }
    // With the last argument false, only the first occurrence is replaced.
    EXPECT_EQ(qx.ReplaceText(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("Y"), false), QStringLiteral("aYbXc"));
    // The component owns one, bound to nothing yet.
    TTessaron t;
    // TTessaron creates its own helper, which starts with the Access code.
    ASSERT_NE(t.Sys_DialectHelper, nullptr);
    EXPECT_EQ(t.Sys_DialectHelper->DialectCode, QStringLiteral("A"));
}

class QXOnJet : public ::testing::Test
{
protected:
    // The seed statements run in order; the view is there to show TableExists finds views as well
    // as tables.
    ScratchDatabase db{{"CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)",
                        "INSERT INTO T (ID, Name) VALUES (1, 'a'), (2, 'b'), (3, 'c')",
                        "CREATE VIEW V AS SELECT Name FROM T"}};
    TQX qx;
    // The pointer stays owned by db.connection. Binding in SetUp gives every test a fresh database
    // and an already-bound qx.
    void SetUp() override { qx.Sys_ADOConnection = db.connection.get(); }
};

TEST_F(QXOnJet, CatalogueChecks)
{
    // Table names are trimmed and matched regardless of case, so " t " finds T, and an empty name
    // gives false rather than an error. Column names are likewise trimmed, unbracketed and
    // case-insensitive. Only the part after a dot counts, so even "x.[NAME]" matches Name in T.
    EXPECT_TRUE(qx.TableExists(QStringLiteral(" t ")));
    EXPECT_TRUE(qx.TableExists(QStringLiteral("V")));
    EXPECT_FALSE(qx.TableExists(QString()));
    EXPECT_FALSE(qx.TableExists(QStringLiteral("U")));
    // Unlike the component's check, a dot cuts outside brackets too.
    for (const char *name : {"Name", "[Name]", "T.Name", "[T].[Name]", " name ", "x.[NAME]"})
        EXPECT_TRUE(qx.ColumnExists(QStringLiteral("T"), QString::fromLatin1(name))) << name;
    EXPECT_FALSE(qx.ColumnExists(QStringLiteral("T"), QStringLiteral("Other")));
    TQX unbound;
    // With no connection the check raises instead of returning false.
    EXPECT_THROW(unbound.TableExists(QStringLiteral("T")), Exception);
}

// A new column takes its default, and the rows already there hold it too.
TEST_F(QXOnJet, AddTypedColumnFillsExistingRows)
{
    // Each row gives a column, its default text and type tag, and the value all three existing
    // rows must read back: "NULL" yields empty text and unparsable numbers yield 0.
    const struct { const char *column, *defaultText, *type, *rows; } cases[] = {
        {"Txt", "NULL", "字符型", ""},
        {"Txt2", "abc", "字符型", "abc"},
        {"Memo1", "说明", "备注型", "说明"},
        {"Int1", "abc", "整数型", "0"},
        {"Int2", "7", "整数型", "7"},
        {"Num1", "2.5", "数字型", "2.5"},
        {"Flt1", "x", "浮点型", "0"},
        {"Money1", "x", "货币型", "0"},
    };
    for (const auto &c : cases) {
        const QString column = QString::fromUtf8(c.column);
        EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), column, QString::fromUtf8(c.defaultText), 0, QString::fromUtf8(c.type))) << c.column;
        EXPECT_TRUE(qx.ColumnExists(QStringLiteral("T"), column));
        const QString v = QString::fromUtf8(c.rows);
        // db.rows gives one string per row; the same value for IDs 1 to 3 shows the rows already
        // present were filled, not left null.
        EXPECT_EQ(db.rows(QStringLiteral("SELECT [%1] FROM [T] ORDER BY [ID]").arg(column)), (QStringList{v, v, v})) << c.column;
    }
    // A row added later takes the column's default.
    db.connection->Execute(QStringLiteral("INSERT INTO [T] ([ID]) VALUES (4)"));
    // Several columns come back joined with "|"; row 4, inserted without them, picks up the
    // defaults abc, 7 and 0.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Txt2], [Int2], [Money1] FROM [T] WHERE [ID] = 4")), QStringList{"abc|7|0"});
}

TEST_F(QXOnJet, AddTypedColumnRefusals)
{
    // From here changes() must stay empty, so none of the refusals below may alter the database.
    db.record();
    // The three refusals are an existing column (Name), a missing table (U) and an unsupported tag
    // (时间型); each returns false.
    EXPECT_FALSE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("Name"), QStringLiteral("x"), 0, QStringLiteral("字符型")));
    EXPECT_FALSE(qx.AddTypedColumn(QStringLiteral("U"), QStringLiteral("C"), QStringLiteral("x"), 0, QStringLiteral("字符型")));
    EXPECT_FALSE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("C"), QString(), 0, QStringLiteral("时间型")));
    EXPECT_TRUE(db.changes().isEmpty()) << db.changes().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(qx.ColumnExists(QStringLiteral("T"), QStringLiteral("C")));
}

TEST_F(QXOnJet, UpdateField)
{
    // Bracketed names are accepted, the condition limits the update to IDs 2 and 3, and the
    // embedded double quotes survive.
    EXPECT_TRUE(qx.UpdateField(QStringLiteral("[T]"), QStringLiteral("[Name]"), QStringLiteral("[ID] > 1"), QStringLiteral("他说\"好\""), QStringLiteral("字符型")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [Name] FROM [T] ORDER BY [ID]")), (QStringList{"a", "他说\"好\"", "他说\"好\""}));
    // The refusals are a missing table, a missing column, an unsupported tag and an empty date
    // value; each returns false.
    EXPECT_FALSE(qx.UpdateField(QStringLiteral("U"), QStringLiteral("Name"), QString(), QStringLiteral("x"), QStringLiteral("字符型")));
    EXPECT_FALSE(qx.UpdateField(QStringLiteral("T"), QStringLiteral("Other"), QString(), QStringLiteral("x"), QStringLiteral("字符型")));
    EXPECT_FALSE(qx.UpdateField(QStringLiteral("T"), QStringLiteral("Name"), QString(), QStringLiteral("x"), QStringLiteral("时间型")));
    EXPECT_FALSE(qx.UpdateField(QStringLiteral("T"), QStringLiteral("Name"), QString(), QString(), QStringLiteral("日期型")));
    // Refused by the engine: False, not raised.
    EXPECT_FALSE(qx.UpdateField(QStringLiteral("T"), QStringLiteral("Name"), QStringLiteral("[ID] >"), QStringLiteral("x"), QStringLiteral("字符型")));
}

// The forms that need the engine's Access SQL: counters, now() defaults,
// logical columns, two columns in one ALTER.
TEST_F(QXOnJet, CreateTableWithAudit)
{
    // A bracketed name is accepted and creates the table 审计.
    EXPECT_TRUE(qx.CreateTableWithAudit(QStringLiteral("[审计]")));
    for (const char *c : {"ID", "AddDateTime", "AddOperator", "LastModDateTime", "LastModOperator"})
        EXPECT_TRUE(qx.ColumnExists(QStringLiteral("审计"), QString::fromLatin1(c))) << c;
    // Only AddOperator is given; the counter numbers the rows 1 and 2, LastModOperator defaults to
    // empty text, and AddDateTime is filled (IsNull gives 0).
    db.connection->Execute(QStringLiteral("INSERT INTO [审计] ([AddOperator]) VALUES (\"张三\")"));
    db.connection->Execute(QStringLiteral("INSERT INTO [审计] ([AddOperator]) VALUES (\"李四\")"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [ID], [AddOperator], [LastModOperator], IsNull([AddDateTime]) FROM [审计] ORDER BY [ID]")),
              (QStringList{"1|张三||0", "2|李四||0"}));
    db.record();
    // A second call for the same table, or for the existing T, refuses with false and leaves the
    // database unchanged.
    EXPECT_FALSE(qx.CreateTableWithAudit(QStringLiteral("审计")));
    EXPECT_FALSE(qx.CreateTableWithAudit(QStringLiteral("T")));
    EXPECT_TRUE(db.changes().isEmpty());
}

TEST_F(QXOnJet, AddTypedColumnDatesBooleansPicturesAndCounters)
{
    // A date placeholder fills the existing rows. A literal date adds no default, so those rows
    // stay null, and the engine's IsNull reports that as -1.
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("D1"), QStringLiteral("<当前日期>"), 0, QStringLiteral("日期型")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IsNull([D1]) FROM [T]")), (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("D2"), QStringLiteral("2024-01-01"), 0, QStringLiteral("日期型")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IsNull([D2]) FROM [T]")), (QStringList{"-1", "-1", "-1"}));
    // "true" and "t" give yes and no respectively, the same boolean rule as AddTypedColumnSql.
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("B1"), QStringLiteral("true"), 0, QStringLiteral("布尔型")));
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("B2"), QStringLiteral("t"), 0, QStringLiteral("布尔型")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT IIF([B1], 'yes', 'no'), IIF([B2], 'yes', 'no') FROM [T]")),
              (QStringList{"yes|no", "yes|no", "yes|no"}));
    // The picture tag adds 照片_IMAGEPATH and 照片_IMAGEOLE. UpdateField called with the base name 照片
    // then writes only to the path column of row 2.
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("照片"), QString(), 0, QStringLiteral("图片型")));
    EXPECT_TRUE(qx.ColumnExists(QStringLiteral("T"), QStringLiteral("照片_IMAGEOLE")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [照片_IMAGEPATH] FROM [T]")), (QStringList{"", "", ""}));
    EXPECT_TRUE(qx.UpdateField(QStringLiteral("T"), QStringLiteral("照片"), QStringLiteral("[ID] = 2"), QStringLiteral("p.jpg"), QStringLiteral("图片型")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [照片_IMAGEPATH] FROM [T] ORDER BY [ID]")), (QStringList{"", "p.jpg", ""}));
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("T"), QStringLiteral("合同"), QString(), 0, QStringLiteral("附件型")));
    EXPECT_TRUE(qx.ColumnExists(QStringLiteral("T"), QStringLiteral("合同_FILEPATH")));
    EXPECT_TRUE(qx.ColumnExists(QStringLiteral("T"), QStringLiteral("合同_FILEOLE")));

    // An auto number is always the column ID.
    db.connection->Execute(QStringLiteral("CREATE TABLE [N] ([X] Integer)"));
    db.connection->Execute(QStringLiteral("INSERT INTO [N] ([X]) VALUES (10)"));
    db.connection->Execute(QStringLiteral("INSERT INTO [N] ([X]) VALUES (20)"));
    // The requested name 序号 is not used; an ID column appears instead, and the two existing rows
    // receive 1 and 2.
    EXPECT_TRUE(qx.AddTypedColumn(QStringLiteral("N"), QStringLiteral("序号"), QStringLiteral("自动编号"), 0, QStringLiteral("整数型")));
    EXPECT_FALSE(qx.ColumnExists(QStringLiteral("N"), QStringLiteral("序号")));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [ID], [X] FROM [N] ORDER BY [X]")), (QStringList{"1|10", "2|20"}));
}

} // namespace
