// The grid's context menu: the count out to a file and counts back in.
#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "app/PanTransfer.h"
#include "app/QueryModel.h"
#include "platform/core/AppPaths.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestSupport.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace pan_texts;

namespace {

// Drives the count window's grid context menu end to end. SetUp points the executable path into a
// temporary directory, builds the stock database beside it, and opens the window with its file
// chooser replaced by a lambda that logs each request and returns answer. Tests fill the grid
// through scan, then trigger export or import from the menu actions or the click handlers. They
// read back the scripted dialog texts, status panels, grid cells and files on disk. The two long
// tests also poll for the progress dialog by object name, cancel it, and check that nothing
// changed or was left behind.
struct PanTransferMenu : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmPan> win;
    QStringList asked; // "save" / "open", as the window asked for files
    QString answer;

    void SetUp() override
    {
        // The executable path is set before the database is built, so the database sits where the
        // window looks, and the window is only constructed after both.
        core::SetExecutablePath(dir.filePath(QStringLiteral("pandian")));
        MakeStockDatabase(dir.filePath(QStringLiteral("database/database.mdb")));
        win = std::make_unique<TfrmPan>();
        // Stands in for the file dialog: each request is logged in asked and the current answer is
        // returned, so an empty answer acts as a declined dialog.
        win->Transfer->chooseFile = [this](bool save) {
            asked << (save ? QStringLiteral("save") : QStringLiteral("open"));
            return answer;
        };
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before the executable path is cleared, so it never outlives the
        // directory it points into.
        win.reset();
        core::SetExecutablePath({});
    }
    void scan(const QString &code)
    {
        win->Edit1->setText(code);
        // Character 13 is Enter; passing it to the key handler records one count for the code in
        // the field.
        win->Edit1KeyPress(QChar(13));
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString cell(int row, int column) const
    {
        return win->DataSource1->data(win->DataSource1->index(row, column), Qt::DisplayRole).toString();
    }
};

TEST_F(PanTransferMenu, RightClickAndMenuKeyOpenTheMenu)
{
    QMenu *menu = win->Transfer->Menu;
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("导出盘点结果…"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("导入盘点结果…"));

    QWidget *viewport = win->DBGrid1->viewport();
    // Covers all three ways of opening the menu: a mouse context event on the viewport, the Menu
    // key, and Shift+F10, hiding it after each.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &click);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    win->DBGrid1->setFocus();
    QTest::keyClick(win->DBGrid1, Qt::Key_Menu);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QTest::keyClick(win->DBGrid1, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(PanTransferMenu, ExportWritesTheFileAndSaysHowMany)
{
    // "0012" is scanned twice, so the export holds two distinct codes and ExportDone gets 2, not
    // the three scans.
    for (const char *code : {"0012", "0012", "6901234567892"})
        scan(QString::fromLatin1(code));
    answer = dir.filePath(QStringLiteral("out.csv"));
    win->Transfer->Menu->actions()[0]->trigger();
    EXPECT_EQ(asked, QStringList({"save"}));
    EXPECT_EQ(dialogs.informations, QStringList({ExportDone.arg(2).arg(answer)}));
    QFile f(answer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A UTF-8 byte order mark, a header, then one CRLF-ended row per code with its count.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("条形码,盘点数量\r\n0012,2\r\n6901234567892,1\r\n").toUtf8());

    // Declining the file dialog does nothing.
    answer.clear();
    win->Transfer->ExportClick();
    EXPECT_EQ(dialogs.informations.size(), 1);
}

TEST_F(PanTransferMenu, ImportAsksFirstThenShowsTheOutcome)
{
    scan(QStringLiteral("A"));
    write(QStringLiteral("in.csv"), "A,4\nB,2\n");
    answer = dir.filePath(QStringLiteral("in.csv"));

    // The first confirmation is refused, so the total stays at the single scan of A.
    dialogs.answers = {false};
    win->Transfer->ImportClick();
    EXPECT_EQ(dialogs.confirms, QStringList({AskImport.arg(answer)}));
    EXPECT_EQ(win->StatusPanels[2]->text(), QStringLiteral("总数：1"));

    dialogs.answers = {true};
    win->Transfer->Menu->actions()[1]->trigger();
    // The file adds 4 to A's 1 and brings in B with 2, giving two kinds, a total of 7 and 5 shown
    // for A; both ImportDone arguments are 1, matching one code already in the grid and one new.
    EXPECT_EQ(dialogs.informations, QStringList({ImportDone.arg(1).arg(1)}));
    EXPECT_EQ(win->StatusPanels[1]->text(), QStringLiteral("类数：2"));
    EXPECT_EQ(win->StatusPanels[2]->text(), QStringLiteral("总数：7"));
    ASSERT_EQ(win->DataSource1->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("B"));
    EXPECT_TRUE(win->Edit1->hasFocus());

    // A bad line is named in the error box, and nothing changes.
    write(QStringLiteral("bad.csv"), "A,1\nB,x\n");
    answer = dir.filePath(QStringLiteral("bad.csv"));
    dialogs.answers = {true};
    win->Transfer->ImportClick();
    EXPECT_EQ(dialogs.errors, QStringList({QStringLiteral("第2行不是条形码和非负整数的盘点数量：B,x")}));
    scan(QStringLiteral("A"));
    // A stood at 5, so 6 after one more scan shows the rejected file's A,1 line was not applied.
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("6"));
}

TEST_F(PanTransferMenu, LongImportShowsProgressAndCancelChangesNothing)
{
    scan(QStringLiteral("00001"));
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += QStringLiteral("%1,1\n").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
    ASSERT_GT(bytes.size(), PanTransfer::ProgressBytes);
    write(QStringLiteral("many.csv"), bytes);
    answer = dir.filePath(QStringLiteral("many.csv"));
    dialogs.answers = {true};
    bool seen = false;
    // The operator presses Cancel once the progress window is up.
    QTimer poll;
    // A zero-interval timer fires whenever the event loop runs during ImportClick and cancels the
    // progress dialog on first sight.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *p = win->findChild<QProgressDialog *>(QStringLiteral("TransferProgress")); p && p->isVisible()) {
            seen = true;
            EXPECT_EQ(p->labelText(), ImportProgress);
            p->cancel();
        }
    });
    poll.start(0);
    win->Transfer->ImportClick();
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialogs.informations, QStringList({ImportCancelled}));
    EXPECT_EQ(win->StatusPanels[2]->text(), QStringLiteral("总数：1"));
    scan(QStringLiteral("00001"));
    // 00001 went from 1 to 2 by the second scan alone, with one kind, so no line of the cancelled
    // file was kept.
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("2"));
    EXPECT_EQ(win->StatusPanels[1]->text(), QStringLiteral("类数：1"));
}

TEST_F(PanTransferMenu, LongExportShowsProgressAndCancelLeavesNoFile)
{
    {
        db::Connection c(ConnectionHead + dir.path() + QStringLiteral("/database/database.mdb"));
        c.Open();
        // Inserts 6000 rows, codes 00001 to 06000, each counted once; the connection closes at the
        // end of the block, before FormShow reloads the grid.
        c.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<6000) "
                                                "INSERT INTO \"数据盘点\" SELECT printf('%05d', i), 1 FROM n"));
    }
    win->FormShow();
    answer = dir.filePath(QStringLiteral("big.xlsx"));
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *p = win->findChild<QProgressDialog *>(QStringLiteral("TransferProgress")); p && p->isVisible()) {
            seen = true;
            EXPECT_EQ(p->labelText(), ExportProgress);
            p->cancel();
        }
    });
    poll.start(0);
    win->Transfer->ExportClick();
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialogs.informations, QStringList({ExportCancelled}));
    EXPECT_FALSE(QFile::exists(answer));
    // Hidden files are listed too, so no temporary file with big in its name may remain.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*big*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(PanTransferMenu, DatabaseBesideAWritableProgram)
{
    // SetUp placed the executable in a writable temporary directory, so the data directory is the
    // program's own.
    EXPECT_TRUE(core::DataBesideProgram());
    EXPECT_EQ(core::DataDir(), core::ExecutableDir());
}

} // namespace
