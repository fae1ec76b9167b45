/*
 * Pins down the exact SQL text that the metadata statement builders produce for each database
 * class and column type, with no database involved. AddColumnSql and FillColumnDefaultSql return
 * an empty string for a type outside their vocabulary, and AddedColumnDefault gives the normalised
 * default value.
 */
#include "metadata/ColumnMaintenance.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

namespace {

using namespace metadata;

TEST(ColumnStatements, AddColumn)
{
    // The Access rows show these rules. The class compares without case, names are trimmed, and
    // the marker is ignored. Size 0 or -1 means Varchar(255), and a NULL text default becomes ""
    // with inner double quotes doubled. Dates go between # signs and get no default when NULL. A
    // Yes/No default is kept only if it is true, false or 1 in any case, and otherwise becomes
    // False. Non-numeric or fractional integer defaults become 0. An OLE item adds a PATH text
    // column and an OLE Image column.
    const struct { const char *cls, *table, *column, *defaultText; int size; const char *type, *marker, *expected; } cases[] = {
        // Access
        {"access", "T", "F", "NULL", 0, "字符型", "", "Alter Table [T] Add [F] Varchar(255) Default \"\""},
        {"ACCESS", " T ", " F ", "abc", 50, "字符型", "M", "Alter Table [T] Add [F] Varchar(50) Default \"abc\""},
        {"access", "T", "F", "", -1, "字符型", "", "Alter Table [T] Add [F] Varchar(255) Default \"\""},
        {"access", "T", "F", "a\"b", 10, "字符型", "", "Alter Table [T] Add [F] Varchar(10) Default \"a\"\"b\""},
        {"access", "T", "F", "NULL", 0, "备注型", "", "Alter Table [T] Add [F] Memo Default \"\""},
        {"access", "T", "F", "NULL", 0, "日期型", "", "Alter Table [T] Add [F] DateTime"},
        {"access", "T", "F", "2024-03-05", 0, "日期型", "", "Alter Table [T] Add [F] DateTime Default #2024-03-05#"},
        {"access", "T", "F", "true", 0, "布尔型", "", "Alter Table [T] Add [F] logical Default true"},
        {"access", "T", "F", "FALSE", 0, "布尔型", "", "Alter Table [T] Add [F] logical Default FALSE"},
        {"access", "T", "F", "1", 0, "布尔型", "", "Alter Table [T] Add [F] logical Default 1"},
        {"access", "T", "F", "NULL", 0, "布尔型", "", "Alter Table [T] Add [F] logical Default False"},
        {"access", "T", "F", "是", 0, "布尔型", "", "Alter Table [T] Add [F] logical Default False"},
        {"access", "T", "F", "NULL", 0, "OLE型", "", "Alter Table [T] Add [FPATH] Varchar(255) Default \"\",[FOLE] Image"},
        {"access", "T", "F", "NULL", 0, "数字型", "", "Alter Table [T] Add [F] Double Default 0"},
        {"access", "T", "F", "1.25", 0, "数字型", "", "Alter Table [T] Add [F] Double Default 1.25"},
        {"access", "T", "F", "abc", 0, "整数型", "", "Alter Table [T] Add [F] Integer Default 0"},
        {"access", "T", "F", "1.5", 0, "整数型", "", "Alter Table [T] Add [F] Integer Default 0"},
        {"access", "T", "F", "42", 0, "整数型", "", "Alter Table [T] Add [F] Integer Default 42"},
        {"access", "T", "F", "x", 0, "货币型", "", "Alter Table [T] Add [F] Money Default 0"},
        {"access", "T", "F", "9.99", 0, "货币型", "", "Alter Table [T] Add [F] Money Default 9.99"},
        {"access", "T", "F", "NULL", 0, "浮点型", "", ""},
        {"access", "T", "F", "NULL", 0, "图片型", "", ""},
        // SQL Server
        {"sqlserver", "T", "F", "NULL", 0, "字符型", "", "Alter Table [T] Add [F] Varchar(255) CONSTRAINT QX_T_F Default('')"},
        {"sqlserver", "T", "F", "it's", 50, "字符型", "M", "Alter Table [T] Add [F] Varchar(50) CONSTRAINT QX_M Default('it''s')"},
        {"sqlserver", "T", "F", "x", 20, "字符型", "A(1)", "Alter Table [T] Add [F] Varchar(20) CONSTRAINT QX_A_1_ Default('x')"},
        {"sqlserver", "数据指令", "序号", "NULL", 0, "数字型", "", "Alter Table [数据指令] Add [序号] Float CONSTRAINT QX_数据指令_序号 Default(0)"},
        {"sqlserver", "T", "F", "NULL", 0, "备注型", "", "Alter Table [T] Add [F] ntext CONSTRAINT QX_T_F Default('')"},
        {"sqlserver", "T", "F", "NULL", 0, "日期型", "M", "Alter Table [T] Add [F] DateTime"},
        {"sqlserver", "T", "F", "2024-03-05", 0, "日期型", "M", "Alter Table [T] Add [F] DateTime Default('2024-03-05')"},
        {"sqlserver", "T", "F", "true", 0, "布尔型", "M", "Alter Table [T] Add [F] bit CONSTRAINT QX_M Default(0)"},
        {"sqlserver", "T", "F", "TRUE", 0, "布尔型", "M", "Alter Table [T] Add [F] bit CONSTRAINT QX_M Default(1)"},
        {"sqlserver", "T", "F", "1", 0, "布尔型", "M", "Alter Table [T] Add [F] bit CONSTRAINT QX_M Default(1)"},
        {"sqlserver", "T", "F", "NULL", 0, "布尔型", "M", "Alter Table [T] Add [F] bit CONSTRAINT QX_M Default(0)"},
        {"sqlserver", "T", "F", "NULL", 0, "OLE型", "M", "Alter Table [T] Add [FPATH] Varchar(255) CONSTRAINT QX_MPATH Default(''),[FOLE] Image"},
        {"sqlserver", "T", "F", "NULL", 0, "OLE型", "", "Alter Table [T] Add [FPATH] Varchar(255) CONSTRAINT QX_T_FPATH Default(''),[FOLE] Image"},
        {"sqlserver", "T", "F", "abc", 0, "整数型", "M", "Alter Table [T] Add [F] Integer CONSTRAINT QX_M Default(0)"},
        {"sqlserver", "T", "F", "12", 0, "整数型", "M", "Alter Table [T] Add [F] Integer CONSTRAINT QX_M Default(12)"},
        {"sqlserver", "T", "F", "x", 0, "货币型", "M", "Alter Table [T] Add [F] Money CONSTRAINT QX_M Default(0)"},
        {"oracle", "T", "F", "NULL", 0, "字符型", "", "Alter Table [T] Add [F] Varchar(255) CONSTRAINT QX_T_F Default('')"},
        {"sqlserver", "T", "F", "NULL", 0, "附件型", "", ""},
    };
    // For sqlserver, and for oracle as its row shows, text defaults take single quotes with inner
    // quotes doubled, memo becomes ntext, and Yes/No becomes bit with Default(1) only for TRUE or
    // 1 in that exact case. Every column except a date gets a named constraint; a date default is
    // a plain Default('...').
    for (const auto &c : cases)
        EXPECT_EQ(AddColumnSql(QString::fromUtf8(c.cls), QString::fromUtf8(c.table), QString::fromUtf8(c.column),
                               QString::fromUtf8(c.defaultText), c.size, QString::fromUtf8(c.type), QString::fromUtf8(c.marker)),
                  QString::fromUtf8(c.expected)) << c.cls << " " << c.type << " " << c.defaultText;
}

// A constraint name is QX_ plus the marker, or plus table_column when the marker is empty. The
// table is trimmed and parentheses become underscores, so 'A(1)' gives QX_A_1_. An OLE item
// appends PATH, giving QX_MPATH or QX_T_FPATH.
TEST(ColumnStatements, ConstraintNames)
{
    EXPECT_EQ(ColumnConstraintName(QStringLiteral("A(1)"), QStringLiteral("T"), QStringLiteral("C")), QStringLiteral("QX_A_1_"));
    EXPECT_EQ(ColumnConstraintName(QString(), QStringLiteral(" 数据指令 "), QStringLiteral("序号")), QStringLiteral("QX_数据指令_序号"));
    EXPECT_EQ(ColumnConstraintName(QString(), QStringLiteral("数据表项目"), QStringLiteral("计算公式(ACCESS)")),
              QStringLiteral("QX_数据表项目_计算公式_ACCESS_"));
}

// Access fills only where ISNULL is true, using double-quoted text, # dates and false or true. SQL
// Server compares ISNULL(column, sentinel) with that sentinel: 'NULL' for text, -88888 for
// numbers, and the value being written for Yes/No and dates. A filter that is not blank replaces
// the condition. An OLE item fills its PATH column, and a NULL default writes empty text or 0.
TEST(ColumnStatements, FillColumnDefault)
{
    const struct { const char *cls, *filter, *value, *type, *column, *table, *expected; } cases[] = {
        {"access", "", "NULL", "字符型", "F", "T", "Update [T] set [F]=\"\" Where ISNULL([F])"},
        {"access", "", "abc", "备注型", " F ", " T ", "Update [T] set [F]=\"abc\" Where ISNULL([F])"},
        {"access", "", "NULL", "OLE型", "F", "T", "Update [T] set [FPATH]=\"\" Where ISNULL([FPATH])"},
        {"access", "", "NULL", "数字型", "F", "T", "Update [T] set [F]=0 Where ISNULL([F])"},
        {"access", "", "5", "整数型", "F", "T", "Update [T] set [F]=5 Where ISNULL([F])"},
        {"access", "", "NULL", "货币型", "F", "T", "Update [T] set [F]=0 Where ISNULL([F])"},
        {"access", "", "NULL", "布尔型", "F", "T", "Update [T] set [F]=false Where ISNULL([F])"},
        {"access", "", "true", "布尔型", "F", "T", "Update [T] set [F]=true Where ISNULL([F])"},
        {"access", "", "2024-03-05", "日期型", "F", "T", "Update [T] set [F]=#2024-03-05# Where ISNULL([F])"},
        {"access", "[ID] > 10", "x", "字符型", "F", "T", "Update [T] set [F]=\"x\" Where [ID] > 10"},
        {"access", "  ", "x", "字符型", "F", "T", "Update [T] set [F]=\"x\" Where ISNULL([F])"},
        {"sqlserver", "", "NULL", "字符型", "F", "T", "Update [T] set [F]='' Where ISNULL([F],'NULL')='NULL'"},
        {"sqlserver", "", "o'k", "备注型", "F", "T", "Update [T] set [F]='o''k' Where ISNULL([F],'NULL')='NULL'"},
        {"sqlserver", "", "NULL", "OLE型", "F", "T", "Update [T] set [FPATH]='' Where ISNULL([FPATH],'NULL')='NULL'"},
        {"sqlserver", "", "NULL", "数字型", "F", "T", "Update [T] set [F]=0 Where ISNULL([F],-88888)=-88888"},
        {"sqlserver", "", "3", "整数型", "F", "T", "Update [T] set [F]=3 Where ISNULL([F],-88888)=-88888"},
        {"sqlserver", "", "NULL", "布尔型", "F", "T", "Update [T] set [F]=0 Where ISNULL([F],0)=0"},
        {"sqlserver", "", "1", "布尔型", "F", "T", "Update [T] set [F]=1 Where ISNULL([F],1)=1"},
        {"sqlserver", "", "2024-03-05", "日期型", "F", "T", "Update [T] set [F]='2024-03-05' Where ISNULL([F],'2024-03-05')='2024-03-05'"},
        {"sqlserver", "[ID] > 10", "1", "整数型", "F", "T", "Update [T] set [F]=1 Where [ID] > 10"},
        {"sqlserver", "", "x", "图片型", "F", "T", ""},
    };
    // The streamed class, type and value identify the failing row.
    for (const auto &c : cases)
        EXPECT_EQ(FillColumnDefaultSql(QString::fromUtf8(c.cls), QString::fromUtf8(c.filter), QString::fromUtf8(c.value),
                                       QString::fromUtf8(c.type), QString::fromUtf8(c.column), QString::fromUtf8(c.table)),
                  QString::fromUtf8(c.expected)) << c.cls << " " << c.type << " " << c.value;
}

// What AddColumn hands to the fill: the default as the new column got it.
TEST(ColumnStatements, AddedColumnDefault)
{
    // The default is returned bare and normalised for its type, before any quoting. NULL stays
    // NULL for text, while numeric types turn NULL or non-numbers into 0, and SQL Server Yes/No
    // turns anything but TRUE or 1 into 0.
    const struct { const char *cls, *type, *defaultText, *expected; } cases[] = {
        {"access", "字符型", "NULL", "NULL"},
        {"access", "字符型", "abc", "abc"},
        {"access", "整数型", "abc", "0"},
        {"access", "数字型", "2.5", "2.5"},
        {"access", "货币型", "NULL", "0"},
        {"access", "布尔型", "true", "true"},
        {"access", "布尔型", "yes", "False"},
        {"access", "日期型", "2024-03-05", "2024-03-05"},
        {"sqlserver", "布尔型", "TRUE", "1"},
        {"sqlserver", "布尔型", "true", "0"},
        {"sqlserver", "整数型", "1; DROP TABLE T", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddedColumnDefault(QString::fromUtf8(c.cls), QString::fromUtf8(c.type), QString::fromUtf8(c.defaultText)),
                  QString::fromUtf8(c.expected)) << c.cls << " " << c.type << " " << c.defaultText;
}

} // namespace
