/*
 * Tests of the stocktaking window on a database made afresh for each test. SetUp points the
 * executable path into a temporary folder and builds database/database.mdb there, and the window
 * is only created by open(), so a test can change the database first. Scans are typed into Edit1
 * and ended with Return. Results are checked on the status panels, the L and N labels, the grid
 * and its model, and on rows read back through a separate connection. ScriptedDialogs records
 * confirms, errors and informations and gives the answers a test sets before the action that asks.
 * TearDown destroys the window before it clears the executable path.
 */
#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "app/QueryModel.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/core/AppPaths.h"
#include "runtime/Tessaron.h"
#include "tests/common/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace pan_texts;

namespace {

// Each test gets its own temporary folder, so no database or window outlives a test.
struct PanWindow : ::testing::Test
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
        core::SetExecutablePath({});
    }
    void open()
    {
        win = std::make_unique<TfrmPan>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    }
    // Focus goes to Edit1 first, because the keys and the final Return are sent to that widget and
    // the window acts on Return.
    void scan(const QString &text)
    {
        win->Edit1->setFocus();
        // Key clicks where QTest can type the text; Chinese text is entered
        // as an input method would commit it.
        bool ascii = true;
        // Only printable ASCII (0x20 to 0x7e) is typed key by key, so "   " and "a\"b" are typed,
        // while "条形码" is inserted whole.
        for (QChar c : text)
            ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (ascii)
            QTest::keyClicks(win->Edit1, text);
        else
            win->Edit1->insert(text);
        QTest::keyClick(win->Edit1, Qt::Key_Return);
    }
    // Panel 0 holds the caption, panel 1 the number of barcodes ("类数：") and panel 2 the sum of
    // their counts ("总数：").
    QString panel(int i) const { return win->StatusPanels[i]->text(); }
    // Rows as stored, read on a connection of their own.
    QMap<QString, QVariant> stored() const
    {
        // A separate connection sees only what the window has committed; each row is keyed by its
        // first column (barcode) and keeps the second (count).
        db::Connection c(ConnectionHead + QFileInfo(dbFile()).absolutePath() + QStringLiteral("/database.mdb"));
        c.Open();
        QMap<QString, QVariant> rows;
        for (const db::Row &r : c.engine().queryNative(QStringLiteral("SELECT * FROM \"数据盘点\"")).rows)
            rows.insert(r[0].toString(), r[1]);
        return rows;
    }
};

// A new window on an empty table shows a 979 by 714 window, zero counts, empty last-scan labels
// and the input focused.
TEST_F(PanWindow, OpensOnEmptyTable)
{
    open();
    EXPECT_EQ(win->windowTitle(), Caption);
    EXPECT_EQ(win->size(), QSize(979, 714));
    EXPECT_EQ(panel(0), Caption);
    EXPECT_EQ(panel(1), QStringLiteral("类数：0"));
    EXPECT_EQ(panel(2), QStringLiteral("总数：0"));
    EXPECT_EQ(panel(3), QString());
    EXPECT_EQ(win->L->text(), QString());
    EXPECT_EQ(win->N->text(), QString());
    EXPECT_TRUE(win->Edit1->hasFocus());
    EXPECT_EQ(win->BitBtn2->text(), QStringLiteral("退出(&E)"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A scan of blanks only leaves the text in place and stores nothing. " 123 " is stored as "123".
// After A, A, B, A the three barcodes hold 2, 3 and 1, so the total is 2 + 3 + 1 = 6.
TEST_F(PanWindow, ScansCountBarcodes)
{
    open();
    scan(QStringLiteral("   "));
    EXPECT_EQ(win->Edit1->text(), QStringLiteral("   ")); // blanks only: nothing happens
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(win->L->text(), QString());

    scan(QStringLiteral(" 123 "));
    EXPECT_EQ(win->L->text(), LastBarcode + QStringLiteral("123"));
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("1"));
    EXPECT_EQ(win->Edit1->text(), QString());
    EXPECT_TRUE(win->Edit1->hasFocus());
    scan(QStringLiteral("123"));
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("2"));
    EXPECT_EQ(win->DBGrid1->currentRow(), 0); // a repeated scan goes back to the first row

    for (const char *code : {"A", "A", "B", "A"})
        scan(QString::fromLatin1(code));
    EXPECT_EQ(win->DBGrid1->currentRow(), 0);
    EXPECT_EQ(panel(1), QStringLiteral("类数：3"));
    EXPECT_EQ(panel(2), QStringLiteral("总数：6"));
    EXPECT_EQ(win->DataSource1->rowCount(), 3);
    EXPECT_EQ(stored(), (QMap<QString, QVariant>{{"123", 2}, {"A", 3}, {"B", 1}}));
}

// A is counted three times and stays on row 0, and the new barcode B is appended as row 1 and made
// current.
TEST_F(PanWindow, ThreeAAndOneB)
{
    open();
    for (const char *code : {"A", "A", "A", "B"})
        scan(QString::fromLatin1(code));
    EXPECT_EQ(panel(1), QStringLiteral("类数：2"));
    EXPECT_EQ(panel(2), QStringLiteral("总数：4"));
    // A new barcode leaves the grid on its new row.
    EXPECT_EQ(win->DBGrid1->currentRow(), 1);
    EXPECT_EQ(win->DataSource1->data(win->DataSource1->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("B"));
}

// Quotes, text shaped like SQL, Chinese text and brackets are each scanned twice; each must be
// stored with count 2 and raise no error box.
TEST_F(PanWindow, AwkwardBarcodesAreCountedLikeAnyOther)
{
    open();
    const QStringList codes = {QStringLiteral("a\"b"), QStringLiteral("\" or \"\"=\""), QStringLiteral("条形码"),
                               QStringLiteral("x'y"), QStringLiteral("[数据盘点]")};
    for (const QString &c : codes) {
        scan(c);
        scan(c);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    QMap<QString, QVariant> expected;
    for (const QString &c : codes)
        expected.insert(c, 2);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(panel(1), QStringLiteral("类数：5"));
}

// "abc" then "ABC" give one barcode with count 2; which letter case is stored is not checked.
TEST_F(PanWindow, LetterCaseIsOneBarcode)
{
    open();
    scan(QStringLiteral("abc"));
    scan(QStringLiteral("ABC"));
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("2"));
    EXPECT_EQ(panel(1), QStringLiteral("类数：1"));
}

// A row inserted with only its barcode has no count: the total treats it as 0, and one scan makes
// it 1.
TEST_F(PanWindow, EmptyCountStartsFromZero)
{
    {
        // The path is joined with '/' and ends "database\\database.mdb" in Windows style, and the
        // test expects it to reach the same file as dbFile().
        db::Connection c(ConnectionHead + dir.path() + QLatin1Char('/') + QStringLiteral("database\\database.mdb"));
        c.Open();
        c.Execute(QStringLiteral("insert into [数据盘点] ([条形码]) values (\"N1\")"));
    }
    open();
    EXPECT_EQ(panel(2), QStringLiteral("总数：0"));
    scan(QStringLiteral("N1"));
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("1"));
    EXPECT_EQ(stored().value(QStringLiteral("N1")).toInt(), 1);
}

// Between two scans the table changes by other means than the window's own
// scans: the next scan shows the counts and rows the table really has.
TEST_F(PanWindow, ChangesBetweenScansAreShown)
{
    // rows and currentRow are what the table and grid must hold after the change and one more scan
    // of A.
    struct Case
    {
        const char *name;
        std::function<void(PanWindow &)> change;
        QMap<QString, QVariant> rows; // after the change and one more scan of A
        int currentRow;
    };
    // Each call opens and closes its own connection, so the change is committed before the
    // window's next scan.
    auto other = [](PanWindow &t, const QString &sql) {
        db::Connection c(ConnectionHead + t.dir.path() + QStringLiteral("/database\\database.mdb"));
        c.Open();
        c.Execute(sql);
    };
    // Starting from A=2 and B=1: the insert and the +4 give B=5 and F=3, and the scan gives A=3.
    // Emptying leaves only the new A=1. The grid edit sets B to 9. Deleting row 0 removes A, so
    // the scan adds A=1 as the last row, row 1.
    const Case cases[] = {
        {"another program adds F and raises B",
         [&](PanWindow &t) {
             other(t, QStringLiteral("insert into [数据盘点] values (\"F\", 3)"));
             other(t, QStringLiteral("update [数据盘点] set [盘点数量]=[盘点数量]+4 where [条形码]=\"B\""));
         },
         {{"A", 3}, {"B", 5}, {"F", 3}}, 0},
        {"another program empties the table",
         [&](PanWindow &t) { other(t, QStringLiteral("Delete from [数据盘点]")); },
         {{"A", 1}}, 0},
        {"the grid's own edit", [](PanWindow &t) { t.win->DataSource1->setData(t.win->DataSource1->index(1, 1), 9, Qt::EditRole); },
         {{"A", 3}, {"B", 9}}, 0},
        {"the grid's own deletion",
         [](PanWindow &t) {
             // Row 0 (A) is made the grid's row before Ctrl+Delete, and the scripted yes confirms
             // the deletion.
             t.win->DBGrid1->showRow(0);
             t.dialogs.answers = {true};
             QTest::keyClick(t.win->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
         },
         {{"A", 1}, {"B", 1}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes first, which releases its connection before the file is removed and
        // rebuilt for the next case.
        win.reset();
        QFile::remove(dbFile());
        MakeStockDatabase(dbFile());
        open();
        for (const char *code : {"A", "A", "B"})
            scan(QString::fromLatin1(code));
        c.change(*this);
        scan(QStringLiteral("A"));
        ASSERT_EQ(stored(), c.rows);
        // The expected total is the sum of the expected counts, for example 3 + 5 + 3 = 11 in the
        // first case.
        int total = 0;
        for (const QVariant &v : c.rows)
            total += v.toInt();
        EXPECT_EQ(panel(1), ClassCount + QString::number(c.rows.size()));
        EXPECT_EQ(panel(2), TotalCount + QString::number(total));
        EXPECT_EQ(win->N->text(), LastCount + c.rows.value(QStringLiteral("A")).toString());
        QMap<QString, QVariant> shown;
        for (int r = 0; r < win->DataSource1->rowCount(); ++r)
            shown.insert(win->DataSource1->index(r, 0).data().toString(), win->DataSource1->index(r, 1).data().toInt());
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(win->DBGrid1->currentRow(), c.currentRow);

        // And the scans after it count on from there; a new one is the last row.
        scan(QStringLiteral("NEW"));
        // A new barcode adds one class and one to the total, whatever the change before it.
        EXPECT_EQ(panel(1), ClassCount + QString::number(c.rows.size() + 1));
        EXPECT_EQ(panel(2), TotalCount + QString::number(total + 1));
        EXPECT_EQ(win->DBGrid1->currentRow(), win->DataSource1->rowCount() - 1);
        EXPECT_EQ(win->DBGrid1->currentIndex().data().toString(), QStringLiteral("NEW"));
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('\n')).toStdString();
    }
}

// A repeated scan changes its row where the grid shows it; a new one is
// added at the end and shown, also on a table of many pages.
TEST_F(PanWindow, GridFollowsScansOnALargeTable)
{
    {
        // A recursive query inserts C1 to C5000, each with count 1, so the window opens on a table
        // of 5000 rows.
        db::Connection c(ConnectionHead + dir.path() + QStringLiteral("/database\\database.mdb"));
        c.Open();
        c.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
                                                "INSERT INTO \"数据盘点\" SELECT 'C' || i, 1 FROM n"));
    }
    open();
    EXPECT_EQ(panel(1), QStringLiteral("类数：5000"));
    // C2 sits at row index 1 and goes from 1 to 2, and the grid goes back to row 0 as for any
    // repeated scan.
    scan(QStringLiteral("C2"));
    EXPECT_EQ(win->DataSource1->index(1, 1).data().toInt(), 2);
    EXPECT_EQ(win->DBGrid1->currentRow(), 0);
    // Each new barcode N0, N1, N2 is appended at row 5000 + i and made current, so the row count
    // grows to 5001 + i.
    for (int i = 0; i < 3; ++i) {
        scan(QStringLiteral("N%1").arg(i));
        EXPECT_EQ(win->DataSource1->rowCount(), 5001 + i);
        EXPECT_EQ(win->DBGrid1->currentRow(), 5000 + i);
        EXPECT_EQ(win->DBGrid1->currentIndex().data().toString(), QStringLiteral("N%1").arg(i));
    }
    scan(QStringLiteral("C4999"));
    scan(QStringLiteral("N1"));
    // C4999 is row 4998 and N1 is row 5001. The total is 5000 + 1 (C2) + 3 (the N codes) + 1
    // (C4999) + 1 (N1) = 5006.
    EXPECT_EQ(win->DataSource1->index(4998, 1).data().toInt(), 2);
    EXPECT_EQ(win->DataSource1->index(5001, 1).data().toInt(), 2);
    EXPECT_EQ(win->DataSource1->index(5002, 0).data().toString(), QStringLiteral("N2"));
    EXPECT_EQ(panel(1), QStringLiteral("类数：5003"));
    EXPECT_EQ(panel(2), QStringLiteral("总数：5006"));
}

// On a table longer than the screen the grid holds only the rows it shows;
// its scroll bar, the keyboard and the scans still reach every row, and the
// current row stays the same table row while the grid scrolls.
TEST_F(PanWindow, GridScrollsOverTheWholeTable)
{
    {
        db::Connection c(ConnectionHead + dir.path() + QStringLiteral("/database\\database.mdb"));
        c.Open();
        c.engine().executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                                                "INSERT INTO \"数据盘点\" SELECT 'C' || i, 1 FROM n"));
    }
    open();
    DataGrid *grid = win->DBGrid1;
    // This is the number of whole rows that fit: a 600-pixel viewport with 20-pixel rows gives 30.
    const int onScreen = grid->viewport()->height() / grid->rowHeight(0);
    ASSERT_GT(onScreen, 5);
    EXPECT_LE(grid->model()->rowCount(), onScreen + 1); // the view holds the screen's rows only
    QScrollBar *bar = grid->verticalScrollBar();
    // The scroll value is the first table row on screen, so with 30 rows on screen the last of
    // 3000 rows is reached at value 2970.
    EXPECT_EQ(bar->maximum(), 3000 - onScreen);
    EXPECT_EQ(grid->currentRow(), 0);

    // At value 1000 the top row shows C1001. The current row stays table row 0, which has no valid
    // index while it is off screen.
    bar->setValue(1000);
    EXPECT_EQ(grid->indexAt(QPoint(5, 2)).data().toString(), QStringLiteral("C1001"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(grid->currentIndex().isValid()); // row 0 is off screen
    bar->setValue(0);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    grid->setFocus();
    // Pressing Down onScreen times moves past the last visible row, so the grid scrolls by exactly
    // one row.
    for (int i = 0; i < onScreen; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), onScreen);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("C%1").arg(onScreen + 1));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 2999);
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("C3000"));
    EXPECT_EQ(bar->value(), bar->maximum());

    // A shorter window keeps the last row current and on screen.
    win->resize(win->width(), win->height() - 200);
    QCoreApplication::processEvents();
    const int fewer = grid->viewport()->height() / grid->rowHeight(0);
    ASSERT_LT(fewer, onScreen);
    EXPECT_EQ(bar->maximum(), 3000 - fewer);
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("C3000"));
    EXPECT_LE(grid->model()->rowCount(), fewer + 1);
    win->resize(win->width(), win->height() + 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 3000 - onScreen);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("C3000"));

    // A cell edited far down the table changes that row.
    grid->model()->setData(grid->currentIndex().siblingAtColumn(1), 9, Qt::EditRole);
    EXPECT_EQ(stored().value(QStringLiteral("C3000")).toInt(), 9);

    scan(QStringLiteral("C2500")); // repeated: the first rows, the first one current
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("C1"));
    scan(QStringLiteral("NEW")); // new: the last row, current
    // The new row raises the table to 3001 rows, so the maximum grows by one and the grid scrolls
    // to its end.
    EXPECT_EQ(bar->maximum(), 3001 - onScreen);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(grid->currentRow(), 3000);
    EXPECT_EQ(grid->currentIndex().data().toString(), QStringLiteral("NEW"));
    EXPECT_LE(grid->model()->rowCount(), onScreen + 1);

    // Another program writes between two scans: counts and grid read afresh.
    {
        db::Connection other(ConnectionHead + dir.path() + QStringLiteral("/database\\database.mdb"));
        other.Open();
        other.Execute(QStringLiteral("insert into [数据盘点] values (\"F\", 4)"));
        other.Execute(QStringLiteral("update [数据盘点] set [盘点数量]=[盘点数量]+2 where [条形码]=\"C1\""));
    }
    scan(QStringLiteral("C5"));
    EXPECT_EQ(panel(1), QStringLiteral("类数：3002"));
    EXPECT_EQ(panel(2), QStringLiteral("总数：3017")); // 3000 + 8 (edit) + 1 + 1 + 4 + 2 + 1
    // C5 is a repeated scan, so the grid returns to the top: C1 shows 1 + 2 = 3, and the fifth
    // visible row, C5, shows 2.
    EXPECT_EQ(bar->maximum(), 3002 - onScreen);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentIndex().siblingAtColumn(1).data().toInt(), 3);
    EXPECT_EQ(grid->indexAt(QPoint(5, 4 * grid->rowHeight(0) + 2)).siblingAtColumn(1).data().toInt(), 2); // C5
}

// The last barcode and its count show in full: a 20-character barcode and a
// 6-digit count after the repeated prefixes fit inside group box 2.
TEST_F(PanWindow, LastBarcodeAndCountFitTheirBox)
{
    open();
    scan(QStringLiteral("ABCD1234EFGH5678IJKL"));
    // N is set directly so that the widest count checked, six digits, is on screen.
    win->N->setText(LastCount + QStringLiteral("123456"));
    const auto *box = win->findChild<QGroupBox *>(QStringLiteral("GroupBox2"));
    ASSERT_TRUE(box);
    // Each label must be at least as wide as its text needs and end inside the group box's
    // contents.
    for (QLabel *v : {win->L, win->N}) {
        EXPECT_GE(v->width(), v->sizeHint().width()) << v->text().toStdString();
        EXPECT_LE(v->geometry().right(), box->contentsRect().right());
    }
    // Each button keeps a fixed distance from the box's right edge: a box 400 pixels wide puts
    // BitBtn1 and BitBtn3 at x 676 and BitBtn2 at x 774.
    EXPECT_EQ(win->BitBtn1->x() - 566, box->width() - 290);
    EXPECT_EQ(win->BitBtn2->x() - 664, box->width() - 290);
    EXPECT_EQ(win->BitBtn3->x() - 566, box->width() - 290);
    EXPECT_LE(win->BitBtn2->geometry().right(), win->width());
}

// The program's own message boxes speak Chinese on their buttons too.
TEST_F(PanWindow, ResetBoxesHaveChineseButtons)
{
    open();
    scan(QStringLiteral("A"));
    // With no scripted dialogs set, the window shows real message boxes, and setDialogs(&dialogs)
    // below restores the scripted ones.
    ui::setDialogs(nullptr);
    QList<QStringList> seen;
    const QList<QMessageBox::StandardButton> press = {QMessageBox::No, QMessageBox::Yes, QMessageBox::Ok};
    QTimer poll;
    // Every 10 ms the timer looks for a visible modal box, records its button texts sorted and
    // with '&' removed, and clicks No, Yes, then OK on the first, second and third box.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || seen.size() >= press.size())
            return;
        QStringList texts;
        for (QAbstractButton *b : box->buttons())
            texts << b->text().remove(QLatin1Char('&'));
        texts.sort();
        seen << texts;
        box->button(press[seen.size() - 1])->click();
    });
    poll.start(10);
    QTest::mouseClick(win->BitBtn1, Qt::LeftButton); // answered No
    EXPECT_EQ(panel(2), QStringLiteral("总数：1"));
    QTest::mouseClick(win->BitBtn1, Qt::LeftButton); // answered Yes, then OK
    poll.stop();
    ui::setDialogs(&dialogs);
    ASSERT_EQ(seen.size(), 3);
    // A text passes if each character is at or above U+4E00 or is one of "()YN", which allows a
    // mnemonic letter in parentheses.
    const auto chinese = [](const QString &t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x4e00 || QStringLiteral("()YN").contains(c); });
    };
    for (const QStringList &texts : seen)
        for (const QString &t : texts)
            EXPECT_TRUE(chinese(t)) << t.toStdString();
    EXPECT_TRUE(seen[0].join(QString()).contains(QStringLiteral("是")));
    EXPECT_TRUE(seen[0].join(QString()).contains(QStringLiteral("否")));
    EXPECT_EQ(seen[2], QStringList{QStringLiteral("确定")});
    EXPECT_EQ(panel(2), QStringLiteral("总数：0"));
}

// The reset must ask first: No keeps both rows. Yes empties the table and grid, zeroes the panels
// and reports ResetDone. The last-scan labels still show B and 1, and the typed text is selected
// in the focused input.
TEST_F(PanWindow, ResetAskedFirst)
{
    open();
    scan(QStringLiteral("A"));
    scan(QStringLiteral("B"));
    win->Edit1->setText(QStringLiteral("typed"));

    dialogs.answers = {false};
    QTest::mouseClick(win->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.confirms, QStringList{AskReset});
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(panel(2), QStringLiteral("总数：2"));
    EXPECT_EQ(win->DataSource1->rowCount(), 2);
    EXPECT_TRUE(dialogs.informations.isEmpty());

    dialogs.answers = {true};
    QTest::mouseClick(win->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(win->DataSource1->rowCount(), 0);
    EXPECT_EQ(panel(1), QStringLiteral("类数：0"));
    EXPECT_EQ(panel(2), QStringLiteral("总数：0"));
    EXPECT_EQ(dialogs.informations, QStringList{ResetDone});
    EXPECT_EQ(win->L->text(), LastBarcode + QStringLiteral("B"));
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("1"));
    EXPECT_TRUE(win->Edit1->hasFocus());
    EXPECT_EQ(win->Edit1->selectedText(), QStringLiteral("typed"));
}

// Exit asks first: No keeps the window visible, and Yes hides it.
TEST_F(PanWindow, ExitAnsweredNoKeepsRunning)
{
    open();
    dialogs.answers = {false};
    QTest::mouseClick(win->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialogs.confirms, QStringList{AskExit});
    EXPECT_TRUE(win->isVisible());
    dialogs.answers = {true};
    QTest::mouseClick(win->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(win->isVisible());
}

// A count given as the text "7" is stored as 7. The first Ctrl+Delete on row 1 is refused and
// keeps both rows; the second removes B.
TEST_F(PanWindow, GridEditsInPlaceAndDeletesAfterConfirmation)
{
    open();
    scan(QStringLiteral("A"));
    scan(QStringLiteral("B"));
    EXPECT_TRUE(win->DataSource1->setData(win->DataSource1->index(0, 1), QStringLiteral("7"), Qt::EditRole));
    EXPECT_EQ(stored().value(QStringLiteral("A")).toInt(), 7);

    win->DBGrid1->showRow(1);
    dialogs.answers = {false, true};
    QTest::keyClick(win->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(stored().size(), 2);
    QTest::keyClick(win->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(stored().keys(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(win->DataSource1->rowCount(), 1);
}

// With no database file, opening shows one error naming the file, fills the labels with
// Placeholder and keeps the window; each scan then adds one error.
TEST_F(PanWindow, DatabaseFaultsShowTheErrorBoxAndKeepTheWindow)
{
    QFile::remove(dbFile());
    open();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("database.mdb"))) << dialogs.errors[0].toStdString();
    EXPECT_EQ(win->L->text(), Placeholder);
    EXPECT_EQ(win->N->text(), Placeholder);
    EXPECT_EQ(panel(1), QStringLiteral("类数：0"));
    EXPECT_TRUE(win->isVisible());

    // A scan without a database says so too, and changes nothing.
    scan(QStringLiteral("A"));
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(win->isVisible());
}

// With the table dropped, the error names both the table and the file; a later scan errors again
// and leaves "A" in the input.
TEST_F(PanWindow, MissingTableIsReported)
{
    {
        db::Connection c(ConnectionHead + dir.path() + QStringLiteral("/database\\database.mdb"));
        c.Open();
        c.engine().executeNative(QStringLiteral("DROP TABLE \"数据盘点\""));
    }
    open();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("数据盘点"))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains(dbFile())) << dialogs.errors[0].toStdString();
    scan(QStringLiteral("A"));
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(win->Edit1->text(), QStringLiteral("A")); // nothing was counted, the text stays
}

// The other connection's open transaction holds the write lock, and the command timeout of 1 keeps
// the scan's wait short. After the rollback, Return alone retries the text left in Edit1, and A
// reaches 2.
TEST_F(PanWindow, LockedFileWaitsThenSaysSo)
{
    open();
    scan(QStringLiteral("A"));
    db::Connection other(ConnectionHead + dir.path() + QStringLiteral("/database\\database.mdb"));
    other.Open();
    other.BeginTrans(); // another program holds the write lock
    win->ADOConnection1.setCommandTimeout(1);
    scan(QStringLiteral("A"));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("正被其他程序使用"))) << dialogs.errors[0].toStdString();
    other.RollbackTrans();
    EXPECT_EQ(win->Edit1->text(), QStringLiteral("A")); // the operator tries again
    QTest::keyClick(win->Edit1, Qt::Key_Return);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(stored().value(QStringLiteral("A")).toInt(), 2);
    EXPECT_EQ(win->N->text(), LastCount + QStringLiteral("2"));
}

// Tessaron1 is a child of the window, and its print properties read 0 or false while its database
// class reads "access".
TEST_F(PanWindow, OwnsTheComponentWithStoredPrintValues)
{
    open();
    TTessaron *t = win->Tessaron1;
    EXPECT_EQ(t->parent(), win.get());
    EXPECT_EQ(t->property("Prt_PrinterFontSize").toInt(), 0);
    EXPECT_EQ(t->property("Prt_PageLines").toInt(), 0);
    EXPECT_EQ(t->property("Prt_BlankLinesForEnd").toInt(), 0);
    EXPECT_FALSE(t->property("Prt_IsHorizontal").toBool());
    EXPECT_EQ(t->property("Sys_DatabaseClass").toString(), QStringLiteral("access"));
}

} // namespace
