/*
 * Tests the schema queries of TTessaron against a scratch database holding tables T and 人员 and
 * view V: whether a table or view exists, whether a column exists in a table or an open query, and
 * the return codes of Sys_CreateTable. Names compare without regard to case; column names lose
 * surrounding blanks, brackets and one bracketed prefix, but an unbracketed dotted name does not
 * match. Checks use the connection set as Sys_AdoConnection in SetUp, and where an overload takes
 * a connection, that one too.
 */
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchDatabase;

class Catalogue : public ::testing::Test
{
protected:
    // Double-quoted identifiers allow the non-ASCII table and column names.
    ScratchDatabase db{{"CREATE TABLE T (ID INTEGER, C TEXT, \"名称\" TEXT)",
                        "CREATE TABLE \"人员\" (XM TEXT)",
                        "CREATE VIEW V AS SELECT C FROM T"}};
    TTessaron t;
    void SetUp() override { t.Sys_AdoConnection = db.connection.get(); }
};

TEST_F(Catalogue, TableExists)
{
    // Names must match exactly apart from letter case: a leading or trailing blank fails, a view
    // counts, and sqlite_master is not reported.
    const struct { const char *name; bool expected; } cases[] = {
        {"T", true}, {"t", true}, {"人员", true}, {"V", true}, {" T", false}, {"T ", false},
        {"U", false}, {"sqlite_master", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(t.Sys_TableExists(QString::fromUtf8(c.name)), c.expected) << c.name;
        EXPECT_EQ(t.Sys_TableExists(db.connection.get(), QString::fromUtf8(c.name)), c.expected) << c.name;
    }
}

TEST_F(Catalogue, TableExistsWithoutConnectionOrNameReadsNothing)
{
    // record starts capturing the statements sent, so an empty statements list shows that an empty
    // name or a null connection returns false without any query.
    db.record();
    EXPECT_FALSE(t.Sys_TableExists(QString()));
    EXPECT_FALSE(t.Sys_TableExists(nullptr, QStringLiteral("T")));
    EXPECT_TRUE(db.statements.isEmpty());
}

TEST_F(Catalogue, ColumnExistsNormalisesBracketedNames)
{
    // Brackets and one bracketed qualifier are stripped, whatever table it names ([x].[名称]
    // matches), while T.C is taken as a literal column name.
    const struct { const char *table, *column; bool expected; } cases[] = {
        {"T", "C", true}, {"T", "[C]", true}, {"T", "[T].[C]", true}, {"T", "T.C", false},
        {"T", "c", true}, {"T", " C ", true}, {"T", "[名称]", true}, {"T", "[x].[名称]", true},
        {"T", "D", false}, {"U", "C", false}, {"人员", "xm", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(t.Sys_ColumnExists(QString::fromUtf8(c.table), QString::fromUtf8(c.column)), c.expected)
            << c.table << " " << c.column;
}

// Sys_ColumnExists raises on a null connection, while Sys_TableExists returns false for one
// (previous test); after the connection is closed, both raise.
TEST_F(Catalogue, CatalogueReadsRaiseWithoutAUsableConnection)
{
    EXPECT_THROW(t.Sys_ColumnExists(nullptr, QStringLiteral("T"), QStringLiteral("C")), Exception);
    db.connection->Close();
    EXPECT_THROW(t.Sys_TableExists(QStringLiteral("T")), Exception);
    EXPECT_THROW(t.Sys_ColumnExists(QStringLiteral("T"), QStringLiteral("C")), Exception);
}

// The same name normalisation applies to the fields of an open query.
TEST_F(Catalogue, QueryHasField)
{
    db::Query q(db.connection.get());
    q.setSQL(QStringLiteral("SELECT * FROM [T]"));
    q.Open();
    EXPECT_TRUE(t.Sys_QueryHasField(q, QStringLiteral("c")));
    EXPECT_TRUE(t.Sys_QueryHasField(q, QStringLiteral("[T].[C]")));
    EXPECT_TRUE(t.Sys_QueryHasField(q, QStringLiteral("[名称]")));
    EXPECT_FALSE(t.Sys_QueryHasField(q, QStringLiteral("T.C")));
    EXPECT_FALSE(t.Sys_QueryHasField(q, QStringLiteral("D")));
}

// Expected return codes: 0 when created, with blanks trimmed from the name; 1 when a table of that
// name already exists in any letter case, with no change made; 2 when the engine rejects the
// statement.
TEST_F(Catalogue, CreateTable)
{
    EXPECT_EQ(t.Sys_CreateTable(true, QStringLiteral(" 新表 ")), 0);
    EXPECT_TRUE(t.Sys_ColumnExists(QStringLiteral("新表"), QStringLiteral("ID")));

    db.record();
    EXPECT_EQ(t.Sys_CreateTable(true, QStringLiteral("新表")), 1);
    EXPECT_EQ(t.Sys_CreateTable(false, QStringLiteral("t")), 1);
    EXPECT_TRUE(db.changes().isEmpty());
    // A statement the engine refuses is reported, not raised.
    EXPECT_EQ(t.Sys_CreateTable(true, QStringLiteral("A]B")), 2);
    // The overload taking a connection and the string ACCESS explicitly also creates a table and
    // returns 0.
    EXPECT_EQ(t.Sys_CreateTable(db.connection.get(), QStringLiteral("ACCESS"), true, QStringLiteral("Other")), 0);
}

// The ID column that Sys_CreateTable adds numbers rows by itself: two inserts that leave ID out
// get 1 and 2, in insert order.
TEST_F(Catalogue, CreatedIdColumnCounts)
{
    ASSERT_EQ(t.Sys_CreateTable(true, QStringLiteral("新表")), 0);
    db.connection->Execute(QStringLiteral("ALTER TABLE [新表] ADD [X] Integer"));
    db.connection->Execute(QStringLiteral("INSERT INTO [新表] ([X]) VALUES (10)"));
    db.connection->Execute(QStringLiteral("INSERT INTO [新表] ([X]) VALUES (20)"));
    // Each row comes back with its columns joined by '|', so "1|10" is ID 1 with X 10.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT ID, X FROM [新表] ORDER BY ID")), (QStringList{"1|10", "2|20"}));
}

} // namespace
