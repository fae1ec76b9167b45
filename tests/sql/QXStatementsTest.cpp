/*
 * Pins the exact SQL text returned by the sql::qx statement builders for each column type tag. The
 * Access dialect code "A" is checked apart from every other code, which all get SQL Server forms.
 * AddTypedColumnSql turns a type tag, width and default text into one ALTER TABLE ADD statement,
 * using ConstraintName for the SQL Server default constraints. CreateTableWithAuditSql returns a
 * CREATE TABLE followed by audit-column ALTERs. UpdateFieldSql builds an UPDATE with a typed value
 * and an optional WHERE. An empty result means the tag is not supported.
 */
#include "sql/QXStatements.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

namespace {

using namespace sql::qx;

// One row of the AddTypedColumnSql tables: the arguments in call order, then the type tag and the
// exact statement expected.
struct AddCase
{
    // code is the dialect code. tag is placed in constraint names between "QX_" and the table.
    // defaultText is read according to the type tag.
    const char *code, *tag, *table, *column, *defaultText;
    // Width of text columns; zero or a negative width falls back to 50, as the rows with 0 and -3
    // show.
    int width;
    const char *type, *expected;
};

// Access text defaults sit inline in double quotes with inner quotes doubled, and the text "NULL"
// becomes an empty string. Table and column names are bracketed untrimmed. An integer default that
// is not a plain decimal in range falls back to 0: "1.5", "9999999999" and "0x10" all give 0,
// while "-7" is kept. Float, number and money defaults fall back to 0.00 when not a finite number,
// so "inf" and "x" give 0.00 but "1e3" stays.
TEST(QXStatements, AddTypedColumnAccess)
{
    // "自动编号" on an integer column ignores the given name and adds a Counter key named ID. Date
    // defaults accept only the three placeholders; any other text, "NULL" included, drops the
    // Default clause. A boolean is True only for "true", "TRUE", "T", ".T.", "是" or "1"; lowercase
    // "t" and ".t." give False. 图片型 and 附件型 ignore the default and add two columns named from the
    // base: a 255-wide path column and an Image column. Tags such as "时间型", "OLE型" or the partial
    // "字符" give an empty string.
    const AddCase cases[] = {
        {"A", "", "T", "C", "NULL", 0, "字符型", "Alter Table [T] Add [C] nVarchar( 50 ) Default \"\""},
        {"A", "", "T", "C", "abc", 20, "字符型", "Alter Table [T] Add [C] nVarchar( 20 ) Default \"abc\""},
        {"A", "", "T", "C", "", -3, "字符型", "Alter Table [T] Add [C] nVarchar( 50 ) Default \"\""},
        {"A", "", "T", "C", "say \"hi\"", 10, "字符型", "Alter Table [T] Add [C] nVarchar( 10 ) Default \"say \"\"hi\"\"\""},
        {"A", "", " T ", " C ", "x", 5, "字符型", "Alter Table [ T ] Add [ C ] nVarchar( 5 ) Default \"x\""},
        {"A", "", "T", "C", "NULL", 0, "备注型", "Alter Table [T] Add [C] Memo Default \"\""},
        {"A", "", "T", "C", "备注", 0, "备注型", "Alter Table [T] Add [C] Memo Default \"备注\""},
        {"A", "", "T", "C", "abc", 0, "整数型", "Alter Table [T] Add [C] Integer Default 0"},
        {"A", "", "T", "C", "12", 0, "整数型", "Alter Table [T] Add [C] Integer Default 12"},
        {"A", "", "T", "C", "-7", 0, "整数型", "Alter Table [T] Add [C] Integer Default -7"},
        {"A", "", "T", "C", "1.5", 0, "整数型", "Alter Table [T] Add [C] Integer Default 0"},
        {"A", "", "T", "C", "9999999999", 0, "整数型", "Alter Table [T] Add [C] Integer Default 0"},
        {"A", "", "T", "C", "0x10", 0, "整数型", "Alter Table [T] Add [C] Integer Default 0"},
        {"A", "", "T", "XH", "自动编号", 0, "整数型", "Alter Table [T] Add [ID] Counter PRIMARY KEY"},
        {"A", "", "T", "C", "1.5", 0, "浮点型", "Alter Table [T] Add [C] Double Default 1.5"},
        {"A", "", "T", "C", "x", 0, "数字型", "Alter Table [T] Add [C] Double Default 0.00"},
        {"A", "", "T", "C", "1e3", 0, "数字型", "Alter Table [T] Add [C] Double Default 1e3"},
        {"A", "", "T", "C", "inf", 0, "数字型", "Alter Table [T] Add [C] Double Default 0.00"},
        {"A", "", "T", "C", "x", 0, "货币型", "Alter Table [T] Add [C] Money Default 0.00"},
        {"A", "", "T", "C", "<当前日期时间>", 0, "日期型", "Alter Table [T] Add [C] DateTime Default now()"},
        {"A", "", "T", "C", "<当前日期>", 0, "日期型", "Alter Table [T] Add [C] DateTime Default date()"},
        {"A", "", "T", "C", "<当前时间>", 0, "日期型", "Alter Table [T] Add [C] DateTime Default time()"},
        {"A", "", "T", "C", "2024-01-01", 0, "日期型", "Alter Table [T] Add [C] DateTime"},
        {"A", "", "T", "C", "NULL", 0, "日期型", "Alter Table [T] Add [C] DateTime"},
        {"A", "", "T", "C", "t", 0, "布尔型", "Alter Table [T] Add [C] logical Default False"},
        {"A", "", "T", "C", "true", 0, "布尔型", "Alter Table [T] Add [C] logical Default True"},
        {"A", "", "T", "C", "TRUE", 0, "布尔型", "Alter Table [T] Add [C] logical Default True"},
        {"A", "", "T", "C", "T", 0, "布尔型", "Alter Table [T] Add [C] logical Default True"},
        {"A", "", "T", "C", ".T.", 0, "布尔型", "Alter Table [T] Add [C] logical Default True"},
        {"A", "", "T", "C", ".t.", 0, "布尔型", "Alter Table [T] Add [C] logical Default False"},
        {"A", "", "T", "C", "是", 0, "布尔型", "Alter Table [T] Add [C] logical Default True"},
        {"A", "", "T", "C", "1", 0, "布尔型", "Alter Table [T] Add [C] logical Default True"},
        {"A", "", "T", "C", "NULL", 0, "布尔型", "Alter Table [T] Add [C] logical Default False"},
        {"A", "", "T", "照片", "ignored", 0, "图片型", "Alter Table [T] Add [照片_IMAGEPATH] Varchar( 255 ) Default \"\",[照片_IMAGEOLE] Image"},
        {"A", "", "T", "合同", "ignored", 0, "附件型", "Alter Table [T] Add [合同_FILEPATH] Varchar( 255 ) Default \"\",[合同_FILEOLE] Image"},
        {"A", "", "T", "C", "", 0, "时间型", ""},
        {"A", "", "T", "C", "", 0, "OLE型", ""},
        {"A", "", "T", "C", "", 0, "字符", ""},
    };
    // The type tag and default text are printed on failure, since most rows share the same table
    // and column.
    for (const AddCase &c : cases)
        EXPECT_EQ(AddTypedColumnSql(c.code, c.tag, QString::fromUtf8(c.table), QString::fromUtf8(c.column),
                                    QString::fromUtf8(c.defaultText), c.width, QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.expected)) << c.type << " " << c.defaultText;
}

// SQL Server defaults become a named CONSTRAINT … Default( … ) with single quotes doubled, and
// text columns are Varchar rather than nVarchar. The same fallbacks apply: "abc" gives 0 and "x"
// gives 0.00. Booleans become Bit with 1 or 0 by the same rule as Access, so "t" gives 0. Date
// placeholders map to GetDate() or convert expressions; other date text drops the constraint
// entirely.
TEST(QXStatements, AddTypedColumnSqlServer)
{
    // In the constraint name the table is trimmed and parentheses become underscores (" T " gives
    // [QX__T_C], "T(1)" gives [QX__T_1__C]), while the ALTER keeps the name as given. The
    // auto-number row keeps the column name XH and leaves "(1)" unchanged in its key constraint
    // [QX__T(1)_XH]. The code match is case-sensitive, so "" and "a" select these forms too.
    const AddCase cases[] = {
        {"S", "", "T", "C", "NULL", 0, "字符型", "Alter Table [T] Add [C] Varchar( 50 ) CONSTRAINT [QX__T_C] Default( '' )"},
        {"S", "", "T", "C", "it's", 8, "字符型", "Alter Table [T] Add [C] Varchar( 8 ) CONSTRAINT [QX__T_C] Default( 'it''s' )"},
        {"S", "", " T ", "C", "x", 8, "字符型", "Alter Table [ T ] Add [C] Varchar( 8 ) CONSTRAINT [QX__T_C] Default( 'x' )"},
        {"S", "", "T(1)", "C", "x", 8, "字符型", "Alter Table [T(1)] Add [C] Varchar( 8 ) CONSTRAINT [QX__T_1__C] Default( 'x' )"},
        {"S", "TG", "T(1)", "C", "x", 8, "字符型", "Alter Table [T(1)] Add [C] Varchar( 8 ) CONSTRAINT [QX_TG_T_1__C] Default( 'x' )"},
        {"S", "", "T", "C", "NULL", 0, "备注型", "Alter Table [T] Add [C] NText CONSTRAINT [QX__T_C] Default( '' )"},
        {"S", "", "T", "C", "abc", 0, "整数型", "Alter Table [T] Add [C] Integer CONSTRAINT [QX__T_C] Default( 0)"},
        {"S", "", "T", "C", "3", 0, "整数型", "Alter Table [T] Add [C] Integer CONSTRAINT [QX__T_C] Default( 3)"},
        {"S", "", "T(1)", "XH", "自动编号", 0, "整数型", "Alter Table [T(1)] Add [XH] BigInt IDENTITY NOT NULL CONSTRAINT [QX__T(1)_XH] PRIMARY KEY"},
        {"S", "", "T", "C", "x", 0, "浮点型", "Alter Table [T] Add [C] Float CONSTRAINT [QX__T_C] Default( 0.00)"},
        {"S", "", "T", "C", "2.5", 0, "数字型", "Alter Table [T] Add [C] Float CONSTRAINT [QX__T_C] Default( 2.5)"},
        {"S", "", "T", "C", "x", 0, "货币型", "Alter Table [T] Add [C] money CONSTRAINT [QX__T_C] Default( 0.00)"},
        {"S", "", "T", "C", "<当前日期时间>", 0, "日期型", "Alter Table [T] Add [C] DateTime CONSTRAINT [QX__T_C] Default( (GetDate()) )"},
        {"S", "", "T", "C", "<当前日期>", 0, "日期型", "Alter Table [T] Add [C] DateTime CONSTRAINT [QX__T_C] Default( (convert(char(10),getdate(),21)) )"},
        {"S", "", "T", "C", "<当前时间>", 0, "日期型", "Alter Table [T] Add [C] DateTime CONSTRAINT [QX__T_C] Default( (convert(char(10),getdate(),108)) )"},
        {"S", "", "T", "C", "2024-01-01", 0, "日期型", "Alter Table [T] Add [C] DateTime"},
        {"S", "", "T", "C", "true", 0, "布尔型", "Alter Table [T] Add [C] Bit CONSTRAINT [QX__T_C] Default( 1 )"},
        {"S", "", "T", "C", "t", 0, "布尔型", "Alter Table [T] Add [C] Bit CONSTRAINT [QX__T_C] Default( 0 )"},
        {"S", "", "T", "照片", "", 0, "图片型", "Alter Table [T] Add [照片_IMAGEPATH] Varchar( 255 ) CONSTRAINT [QX__T_照片_IMAGEPATH] Default(''),[照片_IMAGEOLE] Image"},
        {"S", "", "T", "合同", "", 0, "附件型", "Alter Table [T] Add [合同_FILEPATH] Varchar( 255 ) CONSTRAINT [QX__T_合同_FILEPATH] Default(''),[合同_FILEOLE] Image"},
        {"S", "", "T", "C", "", 0, "时间型", ""},
        // Every code but "A" selects the SQL Server forms.
        {"", "", "T", "C", "NULL", 0, "字符型", "Alter Table [T] Add [C] Varchar( 50 ) CONSTRAINT [QX__T_C] Default( '' )"},
        {"a", "", "T", "C", "1", 0, "布尔型", "Alter Table [T] Add [C] Bit CONSTRAINT [QX__T_C] Default( 1 )"},
    };
    // The type tag and default text are printed on failure.
    for (const AddCase &c : cases)
        EXPECT_EQ(AddTypedColumnSql(c.code, c.tag, QString::fromUtf8(c.table), QString::fromUtf8(c.column),
                                    QString::fromUtf8(c.defaultText), c.width, QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.expected)) << c.type << " " << c.defaultText;
}

// The name is "QX_" + tag + "_" + trimmed table + "_" + column, with each parenthesis turned into
// "_". For example, empty tag, "T(1)" and "C" give "QX_" + "" + "_" + "T_1_" + "_" + "C" =
// QX__T_1__C.
TEST(QXStatements, ConstraintNames)
{
    EXPECT_EQ(ConstraintName(QString(), QStringLiteral("T(1)"), QStringLiteral("C")), QStringLiteral("QX__T_1__C"));
    EXPECT_EQ(ConstraintName(QStringLiteral("X"), QStringLiteral(" 人员 "), QStringLiteral("计算公式(ACCESS)")),
              QStringLiteral("QX_X_人员_计算公式_ACCESS_"));
}

// The table argument loses its brackets and is trimmed, so "[ 审计 ]" gives [审计]. The list always
// holds five statements in this order: the CREATE TABLE with an ID key, then AddDateTime,
// AddOperator, LastModDateTime and LastModOperator. Access uses Counter and now() defaults, while
// SQL Server uses IDENTITY and one named constraint per column.
TEST(QXStatements, CreateTableWithAudit)
{
    EXPECT_EQ(CreateTableWithAuditSql(QStringLiteral("A"), QString(), QStringLiteral("[ 审计 ]")),
              (QStringList{"CREATE TABLE [审计]([ID] Counter PRIMARY KEY)",
                           "ALTER TABLE [审计] ADD [AddDateTime] DateTime Default now()",
                           "ALTER TABLE [审计] ADD [AddOperator] Varchar(50) Default \"\"",
                           "ALTER TABLE [审计] ADD [LastModDateTime] DateTime Default now()",
                           "ALTER TABLE [审计] ADD [LastModOperator] Varchar(50) Default \"\""}));
    EXPECT_EQ(CreateTableWithAuditSql(QStringLiteral("S"), QString(), QStringLiteral("T")),
              (QStringList{"CREATE TABLE [T]([ID] Bigint IDENTITY NOT NULL CONSTRAINT [QX__T_ID] PRIMARY KEY)",
                           "ALTER TABLE [T] ADD [AddDateTime] DateTime CONSTRAINT [QX__T_AddDateTime] Default( (GetDate()) )",
                           "ALTER TABLE [T] ADD [AddOperator] Varchar(50) CONSTRAINT [QX__T_AddOperator] Default('')",
                           "ALTER TABLE [T] ADD [LastModDateTime] DateTime CONSTRAINT [QX__T_LastModDateTime] Default( (GetDate()) )",
                           "ALTER TABLE [T] ADD [LastModOperator] Varchar(50) CONSTRAINT [QX__T_LastModOperator] Default('')"}));
    // The tag only changes the constraint names, here QX_TG_T_ID.
    EXPECT_EQ(CreateTableWithAuditSql(QStringLiteral("S"), QStringLiteral("TG"), QStringLiteral("T")).first(),
              QStringLiteral("CREATE TABLE [T]([ID] Bigint IDENTITY NOT NULL CONSTRAINT [QX_TG_T_ID] PRIMARY KEY)"));
}

// Brackets and spaces around the table and column are stripped. A blank condition is omitted; any
// other condition is wrapped as "Where ( … )". Text and memo values are quoted with the dialect
// delimiter doubled inside. Number, float and money values pass through untouched, so an
// expression like [D]+1 works, and an empty number becomes 0.
TEST(QXStatements, UpdateField)
{
    // Unlike AddTypedColumnSql, lowercase "t" and ".t." count as true here, and "否" gives false. A
    // date text is wrapped in # for Access or ' for SQL Server, while now() and (GetDate()) stay
    // bare. An empty date and the tag 时间型 both give "". 图片型 and 附件型 write to the _IMAGEPATH or
    // _FILEPATH column.
    const struct { const char *code, *table, *column, *condition, *value, *type, *expected; } cases[] = {
        {"A", "T", "C", "", "abc", "字符型", "Update [T] Set [C] = \"abc\""},
        {"A", "[ T ]", "[C]", "  ", "abc", "备注型", "Update [T] Set [C] = \"abc\""},
        {"A", "T", "C", "[ID] > 1", "a\"b", "字符型", "Update [T] Set [C] = \"a\"\"b\" Where ( [ID] > 1 )"},
        {"A", "T", "C", "", "", "整数型", "Update [T] Set [C] = 0"},
        {"A", "T", "C", "", "5", "浮点型", "Update [T] Set [C] = 5"},
        {"A", "T", "C", "", "[D]+1", "货币型", "Update [T] Set [C] = [D]+1"},
        {"A", "T", "C", "", "t", "布尔型", "Update [T] Set [C] = True"},
        {"A", "T", "C", "", ".t.", "布尔型", "Update [T] Set [C] = True"},
        {"A", "T", "C", "", "True", "布尔型", "Update [T] Set [C] = True"},
        {"A", "T", "C", "", "是", "布尔型", "Update [T] Set [C] = True"},
        {"A", "T", "C", "", "否", "布尔型", "Update [T] Set [C] = False"},
        {"A", "T", "C", "", "", "日期型", ""},
        {"A", "T", "C", "", "2024-03-05", "日期型", "Update [T] Set [C] = #2024-03-05#"},
        {"A", "T", "C", "", "2024-03-05 10:20:30", "日期型", "Update [T] Set [C] = #2024-03-05 10:20:30#"},
        {"A", "T", "C", "", "now()", "日期型", "Update [T] Set [C] = now()"},
        {"A", "T", "照片", "", "p.jpg", "图片型", "Update [T] Set [照片_IMAGEPATH] = \"p.jpg\""},
        {"A", "T", "合同", "[ID]=2", "", "附件型", "Update [T] Set [合同_FILEPATH] = \"\" Where ( [ID]=2 )"},
        {"A", "T", "C", "", "x", "时间型", ""},
        {"S", "T", "C", "", "it's", "字符型", "Update [T] Set [C] = 'it''s'"},
        {"S", "T", "C", "", "TRUE", "布尔型", "Update [T] Set [C] = 1"},
        {"S", "T", "C", "", "F", "布尔型", "Update [T] Set [C] = 0"},
        {"S", "T", "C", "", "2024-03-05", "日期型", "Update [T] Set [C] = '2024-03-05'"},
        {"S", "T", "C", "", "(GetDate())", "日期型", "Update [T] Set [C] = (GetDate())"},
        {"S", "T", "照片", "", "p.jpg", "图片型", "Update [T] Set [照片_IMAGEPATH] = 'p.jpg'"},
    };
    // The type tag and value are printed on failure.
    for (const auto &c : cases)
        EXPECT_EQ(UpdateFieldSql(c.code, QString::fromUtf8(c.table), QString::fromUtf8(c.column), QString::fromUtf8(c.condition),
                                 QString::fromUtf8(c.value), QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.expected)) << c.type << " " << c.value;
}

} // namespace
