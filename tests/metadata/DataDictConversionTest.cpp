/*
 * Tests ConvertDataDict, which rebuilds the QX_DATADICT group, class and item tables from the 数据字典
 * rows and rewrites the dictionary references in 数据表项目. It also covers the component's ExecSql and
 * its progress window. The fixture creates the target tables through TQX from the upgrade's own
 * table list and fixes the clock and the admin name. It also records the progress callbacks, so
 * that the range, the step total and the number of closes can be checked.
 */
#include "metadata/DataDictConversion.h"
#include "metadata/ExecSql.h"
#include "metadata/UpgradeTables.h"
#include "runtime/Tessaron.h"
#include "runtime/windows/EventProgressBarDlg.h"
#include <QApplication>
#include "sql/QX.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/metadata/RecordingEngine.h"
#include <gtest/gtest.h>

namespace {

using testing_support::RecordingEngine;
using testing_support::ScratchDatabase;

class DataDict : public ::testing::Test
{
protected:
    ScratchDatabase db{{"CREATE TABLE \"数据字典\" (ID INTEGER, PID INTEGER, ShowLevel INTEGER, CAPTION TEXT, "
                        "IsLockCaption INTEGER, IsLockItem INTEGER)",
                        "CREATE TABLE \"数据表项目\" (ID INTEGER PRIMARY KEY, 相关字典 TEXT)",
                        "INSERT INTO \"数据表项目\" (相关字典) VALUES ('部门'), ('性别'), (NULL), (''), ('所属部门')"}};
    // A range of -1 means the range was never set; steps sums the increments and closed counts
    // closes.
    int range = -1, steps = 0, closed = 0;
    metadata::DataDictInputs in;

    void SetUp() override
    {
        TQX qx;
        qx.Sys_ADOConnection = db.connection.get();
        for (const auto &t : metadata::upgrade::DictionaryTables()) {
            qx.CreateTableWithAudit(t.table);
            for (const auto &c : t.columns)
                qx.AddTypedColumn(t.table, c.column, c.defaultText, c.size, c.type);
        }
        in.connection = db.connection.get();
        in.adminName = QStringLiteral("张三");
        in.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        // The caption check runs only if the conversion opens progress; the returned callbacks set
        // the range, add up the steps and count closes.
        in.showProgress = [this](const QString &caption) {
            EXPECT_EQ(caption, QStringLiteral("正在进行【数据字典】结构升级处理,请稍候......"));
            return metadata::DictProgress{[this](int max) { range = max; }, [this](int n) { steps += n; },
                                          [this] { ++closed; }};
        };
    }
};

// Classes A (1) and B (5); under B the entries X (7) and Y (6); Z (9) under Y.
TEST_F(DataDict, ExampleCodesNamesAndOrder)
{
    // Columns are ID, PID, ShowLevel, CAPTION, IsLockCaption and IsLockItem. Rows with PID 0
    // become classes ordered by ID, so A (1) gets 序号 1 and B (5) gets 2.
    db.connection->engine().executeNative(QStringLiteral(
        "INSERT INTO \"数据字典\" VALUES (5, 0, 0, 'B', 1, 0), (1, 0, 0, 'A', 0, 1), (7, 5, 1, 'X', 0, 0), "
        "(6, 5, 1, 'Y', 0, 0), (9, 6, 2, 'Z', 0, 0)"));
    metadata::ConvertDataDict(in);

    // One group row with 序号 1 is written, stamped with the fixed time and the admin name.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [序号], [名称], [备注], [AddOperator], Format([AddDateTime], 'yyyy-mm-dd hh:nn:ss') "
                                     "FROM [QX_DATADICT_GROUP]")),
              QStringList{"1|通用类型组||张三|2024-03-05 14:07:09"});
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [组序], [组名], [序号], [名称], [全称], IIF([锁定编辑本类名], 'True', 'False'), IIF([锁定编辑子项目], 'True', 'False') "
                                     "FROM [QX_DATADICT_CLASS] ORDER BY [ID]")),
              (QStringList{"1|通用类型组|1|A|通用类型组.A|False|True", "1|通用类型组|2|B|通用类型组.B|True|False"}));
    // Items under one parent are also ordered by ID: Y (6) comes before X (7), so Y gets code
    // 1.2.1, X gets 1.2.2 and Z under Y gets 1.2.1.1. 综合名称 joins the code and the caption, and
    // 分级名称 joins the captions along the path with dots.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [类序], [类名], [上级代码], [序号], [代码], [名称], [综合名称], [分级名称], "
                                     "[ImageIndexField], [LastModOperator] FROM [QX_DATADICT_ITEM] ORDER BY [ID]")),
              (QStringList{"2|B||1|1.2.1|Y|1.2.1 Y|Y|0|张三", "2|B|1.2.1|1|1.2.1.1|Z|1.2.1.1 Z|Y.Z|0|张三",
                           "2|B||2|1.2.2|X|1.2.2 X|X|0|张三"}));
    // Dictionary references in the new naming, each rewritten once.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [相关字典] FROM [数据表项目] ORDER BY [ID]")),
              (QStringList{"通用类型组.部门.分级名称", "通用类型组.性别.名称", "<null>", "", "通用类型组.所属部门.分级名称"}));
    // The range is two per class plus four fixed steps, and the steps taken must add up to it
    // exactly.
    EXPECT_EQ(range, 2 * 2 + 4);
    EXPECT_EQ(steps, range);
    EXPECT_EQ(closed, 1);
}

// An empty source leaves the group row only; a second conversion starts over.
TEST_F(DataDict, EmptySourceAndRepeatedConversion)
{
    // Running twice still leaves one group row, because each run first deletes all three target
    // tables, as the SQL Server statements below show.
    metadata::ConvertDataDict(in);
    metadata::ConvertDataDict(in);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT count(*) FROM [QX_DATADICT_GROUP]")), QStringList{"1"});
    EXPECT_EQ(db.rows(QStringLiteral("SELECT count(*) FROM [QX_DATADICT_CLASS]")), QStringList{"0"});
    EXPECT_EQ(range, 4);
}

// A caption with the text quote is kept; a class that is its own child, or
// a cycle below a class, ends instead of looping.
TEST_F(DataDict, QuotesAndCycles)
{
    // Class 1 is its own parent, and 2 and 3 hang below it. The class keeps its quotes, and each
    // item appears once instead of the walk revisiting 1.
    db.connection->engine().executeNative(QStringLiteral(
        "INSERT INTO \"数据字典\" VALUES (1, 1, 0, 'say \"hi\"', 0, 0), (2, 1, 1, 'a', 0, 0), (3, 2, 2, 'b', 0, 0)"));
    metadata::ConvertDataDict(in);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [名称] FROM [QX_DATADICT_CLASS]")), QStringList{"say \"hi\""});
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [代码], [分级名称] FROM [QX_DATADICT_ITEM] ORDER BY [ID]")),
              (QStringList{"1.1.1|a", "1.1.1.1|a.b"}));
}

TEST_F(DataDict, NoSourceRaises)
{
    db.connection->engine().executeNative(QStringLiteral("DROP TABLE \"数据字典\""));
    EXPECT_ANY_THROW(metadata::ConvertDataDict(in));
}

// The statements as a SQL Server receives them.
TEST(DataDictSqlServer, StatementTexts)
{
    QStringList log;
    db::Connection conn;
    conn.OpenOn(std::make_unique<RecordingEngine>(&log));
    metadata::DataDictInputs in;
    in.connection = &conn;
    in.databaseClass = QStringLiteral("sqlserver");
    in.adminName = QStringLiteral("admin");
    in.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
    metadata::ConvertDataDict(in);
    // mid(1) skips the first logged entry. The rest shows the order: clear the three tables,
    // insert the group, then rewrite the references. References without 部门 end in .名称 and those
    // with it end in .分级名称, while NULL and empty ones are left alone.
    EXPECT_EQ(log.mid(1), (QStringList{
                              "DELETE FROM [QX_DATADICT_GROUP]",
                              "DELETE FROM [QX_DATADICT_CLASS]",
                              "DELETE FROM [QX_DATADICT_ITEM]",
                              "Insert Into [QX_DATADICT_GROUP]([序号], [名称], [备注], [AddDateTime], [AddOperator], "
                              "[LastModDateTime], [LastModOperator]) Values(1,'通用类型组', '','2024-03-05 14:07:09','admin',"
                              "'2024-03-05 14:07:09','admin')",
                              "Update [数据表项目] Set [相关字典] = '通用类型组.' + [相关字典] + '.名称' Where [相关字典] Not Like "
                              "'%部门%' And [相关字典] IS NOT NULL And [相关字典] <> ''",
                              "Update [数据表项目] Set [相关字典] = '通用类型组.' + [相关字典] + '.分级名称' Where [相关字典] Like '%部门%'",
                          }));
}

TEST(ExecSql, EmptyCaughtAndRaised)
{
    ScratchDatabase db{{"CREATE TABLE B (x INTEGER)"}};
    TTessaron t;
    t.Sys_AdoConnection = db.connection.get();
    QString error = QStringLiteral("x");
    // An empty statement sets error to EMPTY SQLTEXT. Passing true reports a failure in error and
    // passing false lets it throw, while success clears error.
    t.ExecSql(QString(), true, error);
    EXPECT_EQ(error, QStringLiteral("EMPTY SQLTEXT"));
    t.ExecSql(QStringLiteral("CREATE TABLE [A]([x] Integer)"), false, error);
    EXPECT_EQ(error, QString());
    t.ExecSql(QStringLiteral("Insert Into [Nope]([x]) Values(1)"), true, error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_ANY_THROW(t.ExecSql(QStringLiteral("Insert Into [Nope]([x]) Values(1)"), false, error));
}

} // namespace

namespace {

// Counts the event progress windows that were shown.
struct ShownWindows : QObject
{
    int shown = 0;
    // Returning false lets every event still reach its target; only Show events of
    // TfrmEventProgressBar are counted.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<TfrmEventProgressBar *>(o))
            ++shown;
        return false;
    }
};

TEST_F(DataDict, ComponentShowsTheEventProgressWindowAndReleasesIt)
{
    db.connection->engine().executeNative(QStringLiteral("INSERT INTO \"数据字典\" VALUES (1, 0, 0, 'A', 0, 0)"));
    TTessaron t;
    t.Sys_AdoConnection = db.connection.get();
    ShownWindows windows;
    // An application-wide filter sees the window even though the window is created and destroyed
    // inside ConvertDataDict.
    qApp->installEventFilter(&windows);
    t.ConvertDataDict();
    qApp->removeEventFilter(&windows);
    EXPECT_EQ(windows.shown, 1);
    // After the call no progress window remains, either as a child of the component or as a
    // top-level widget.
    EXPECT_TRUE(t.findChildren<TfrmEventProgressBar *>().isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmEventProgressBar *>(w), nullptr);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT [名称] FROM [QX_DATADICT_CLASS]")), QStringList{"A"});
}

} // namespace
