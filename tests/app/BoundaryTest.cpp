// Failures where Qt calls the window's code: a button's handler, the grid
// reading a cell while it paints, a cell edit. Each ends in one standard
// error box, never passes through Qt, and leaves the window usable.
#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "app/QueryModel.h"
#include "platform/core/AppPaths.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Engine.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace pan_texts;

namespace {

struct Boundaries : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmPan> win;

    QString dbFile() const { return dir.filePath(QStringLiteral("database/database.mdb")); }

    void SetUp() override
    {
        core::SetExecutablePath(dir.filePath(QStringLiteral("pandian")));
        MakeStockDatabase(dbFile());
    }
    void TearDown() override
    {
        win.reset();
        settle(); // a box still waiting goes to this test's dialogs
        core::SetExecutablePath({});
    }
    void open()
    {
        win = std::make_unique<TfrmPan>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        ASSERT_TRUE(dialogs.errors.isEmpty());
    }
    // Another program changes the file under the window.
    void executeElsewhere(const QString &sql)
    {
        db::Connection c(db::JetConnectionString(dbFile()));
        c.Open();
        c.engine().executeNative(sql);
    }
    void dropTable() { executeElsewhere(QStringLiteral("DROP TABLE \"数据盘点\"")); }
    // Shows the boxes that wait for the current event to end.
    void settle() { QCoreApplication::processEvents(); }
};

TEST_F(Boundaries, FailingButtonHandlerShowsTheBoxAndKeepsTheWindow)
{
    open();
    dropTable();
    dialogs.answers = {true};
    win->BitBtn1->click(); // the signal calls the slot straight, not through the application object
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(Table)) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.informations.isEmpty()); // "cleared" was never said
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(win->BitBtn1->isEnabled());
}

TEST_F(Boundaries, FailingEventHandlersShowTheBoxThemselves)
{
    QFile::remove(dbFile());
    win = std::make_unique<TfrmPan>();
    // Straight to the handlers, not through the application object.
    QShowEvent show;
    static_cast<QObject *>(win.get())->event(&show);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("database.mdb"))) << dialogs.errors[0].toStdString();
    win->Edit1->setText(QStringLiteral("A"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(static_cast<QObject *>(win.get())->eventFilter(win->Edit1, &enter));
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(win->Edit1->text(), QStringLiteral("A")); // nothing counted, the text stays
}

TEST_F(Boundaries, FailingReadWhileTheGridPaintsShowsOneBox)
{
    // More rows than the grid keeps pages of: far rows are read when shown.
    executeElsewhere(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                    "INSERT INTO \"数据盘点\"(\"条形码\", \"盘点数量\") SELECT 'B' || i, 1 FROM n"));
    open();
    ASSERT_EQ(win->DataSource1->rowCount(), 3000);
    dropTable();

    const QModelIndex far = win->DataSource1->index(2900, 0);
    EXPECT_EQ(win->DataSource1->data(far, Qt::DisplayRole), QVariant()); // no exception into the caller
    win->DBGrid1->scrollToRow(far.row());
    win->DBGrid1->viewport()->repaint();
    win->DBGrid1->viewport()->repaint();
    settle();
    ASSERT_EQ(dialogs.errors.size(), 1) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains(Table)) << dialogs.errors[0].toStdString();
    win->DBGrid1->viewport()->repaint();
    settle();
    EXPECT_EQ(dialogs.errors.size(), 1); // the box does not come back with every paint

    // Once the table is back, the window works again.
    executeElsewhere(QStringLiteral("CREATE TABLE \"数据盘点\"(\"条形码\" TEXT, \"盘点数量\" INTEGER)"));
    win->Edit1->setText(QStringLiteral("A"));
    QTest::keyClick(win->Edit1, Qt::Key_Return);
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("1"));
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(Boundaries, FailingCellEditShowsTheBoxAndLeavesTheQueryBrowsing)
{
    open();
    win->Edit1->setText(QStringLiteral("A"));
    QTest::keyClick(win->Edit1, Qt::Key_Return);
    db::Connection other(db::JetConnectionString(dbFile()));
    other.Open();
    other.BeginTrans(); // another program holds the write lock
    win->ADOConnection1.setCommandTimeout(1);
    EXPECT_FALSE(win->DataSource1->setData(win->DataSource1->index(0, 1), QStringLiteral("7"), Qt::EditRole));
    settle();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("正被其他程序使用"))) << dialogs.errors[0].toStdString();
    EXPECT_EQ(win->ADOQuery1.state(), db::Query::State::Browse);
    other.RollbackTrans();

    // The grid still shows the row as stored, and the next edit goes through.
    EXPECT_EQ(win->DataSource1->data(win->DataSource1->index(0, 1), Qt::DisplayRole).toInt(), 1);
    EXPECT_TRUE(win->DataSource1->setData(win->DataSource1->index(0, 1), QStringLiteral("7"), Qt::EditRole));
    settle();
    EXPECT_EQ(dialogs.errors.size(), 1);
}

} // namespace
