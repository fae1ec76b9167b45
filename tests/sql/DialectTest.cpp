/*
 * Checks two things against fixed text: the dialect literals chosen from a database class name,
 * and the CREATE TABLE text built by sql::CreateTableSql. The class match ignores case but does
 * not trim spaces. Any class that is not an Access spelling falls back to single quotes and 1/0
 * booleans.
 */
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "sql/Catalogue.h"
#include "sql/Dialect.h"
#include <gtest/gtest.h>

namespace {

TEST(Dialect, LiteralsFollowTheDatabaseClass)
{
    // Each row gives a class, then the expected text delimiter, date delimiter, true and false
    // literals, dialect code and AS-form code. Only Access and SQL Server spellings get a
    // non-empty code, while the AS form gives "S" for every class that is not Access.
    const struct { const char *cls; const char *text, *date, *yes, *no, *code, *codeAS; } cases[] = {
        {"access", "\"", "#", "True", "False", "A", "A"},
        {"ACCESS", "\"", "#", "True", "False", "A", "A"},
        {"Access", "\"", "#", "True", "False", "A", "A"},
        {"sqlserver", "'", "'", "1", "0", "S", "S"},
        {"SQLServer", "'", "'", "1", "0", "S", "S"},
        {"Oracle", "'", "'", "1", "0", "", "S"},
        {"", "'", "'", "1", "0", "", "S"},
        {" access", "'", "'", "1", "0", "", "S"}, // not trimmed
    };
    for (const auto &c : cases) {
        const QString cls = QString::fromUtf8(c.cls);
        SCOPED_TRACE(c.cls);
        TTessaron t;
        t.Sys_DatabaseClass = cls;
        EXPECT_EQ(t.Sys_TextDelimiter(), QString::fromUtf8(c.text));
        EXPECT_EQ(t.Sys_DateDelimiter(), QString::fromUtf8(c.date));
        EXPECT_EQ(t.Sys_TrueLiteral(), QString::fromUtf8(c.yes));
        EXPECT_EQ(t.Sys_FalseLiteral(), QString::fromUtf8(c.no));
        EXPECT_EQ(t.Sys_DialectCode(), QString::fromUtf8(c.code));
        EXPECT_EQ(t.Sys_DialectCodeAS(), QString::fromUtf8(c.codeAS));
        // The forms with the class as argument ignore the component's own.
        TTessaron other;
        // Set to "access" so that rows whose expected literals differ from Access's prove the
        // argument decides, not the member.
        other.Sys_DatabaseClass = QStringLiteral("access");
        EXPECT_EQ(other.Sys_TextDelimiter(cls), QString::fromUtf8(c.text));
        EXPECT_EQ(other.Sys_DateDelimiter(cls), QString::fromUtf8(c.date));
        EXPECT_EQ(other.Sys_TrueLiteral(cls), QString::fromUtf8(c.yes));
        EXPECT_EQ(other.Sys_FalseLiteral(cls), QString::fromUtf8(c.no));
    }
}

TEST(Dialect, CreateTableStatements)
{
    // The SQL Server form embeds this moment as yyyyMMddhhmmss, so 2024-03-05 07:08:09 gives the
    // constraint suffix 20240305070809.
    const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9));
    // The table name is trimmed before bracketing, so " 人员 " becomes [人员]. Only Access gets a
    // Counter key; every other class, Oracle included, gets the Bigint IDENTITY form. withId false
    // yields just the CREATE TABLE head.
    const struct { const char *cls; bool withId; const char *table, *expected; } cases[] = {
        {"access", true, " 人员 ", "CREATE TABLE [人员](ID Counter PRIMARY KEY)"},
        {"Access", true, "T", "CREATE TABLE [T](ID Counter PRIMARY KEY)"},
        {"sqlserver", true, "T", "CREATE TABLE [T](ID Bigint IDENTITY NOT NULL CONSTRAINT ID_BK_20240305070809 PRIMARY KEY)"},
        {"oracle", true, "T", "CREATE TABLE [T](ID Bigint IDENTITY NOT NULL CONSTRAINT ID_BK_20240305070809 PRIMARY KEY)"},
        {"access", false, " T ", "CREATE TABLE [T]"},
        {"sqlserver", false, "T", "CREATE TABLE [T]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sql::CreateTableSql(QString::fromUtf8(c.cls), c.withId, QString::fromUtf8(c.table), at),
                  QString::fromUtf8(c.expected));
    // Afternoon hours run to 23.
    EXPECT_TRUE(sql::CreateTableSql(QStringLiteral("sqlserver"), true, QStringLiteral("T"),
                                    QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)))
                    .contains(QLatin1String("ID_BK_20241231235958 PRIMARY")));
}

} // namespace
