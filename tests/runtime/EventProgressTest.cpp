// The event progress window and the helpers that drive it, with the abort
// signal of a hidden window.
#include "runtime/Tessaron.h"
#include "runtime/windows/EventProgressBarDlg.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestSupport.h"
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Caption text used for the single-caption window in the EventProgress tests.
const QString Conversion = QStringLiteral("正在进行【数据字典】结构升级处理,请稍候......");

// The three caption and bar pairs are spaced 50 pixels apart: caption i sits at y 15 + 50(i-1) and
// bar i at y 35 + 50(i-1), so bar 3 is at y 135. CaptionOf returns null for index 4.
TEST(EventProgressBarDlg, Layout)
{
    TfrmEventProgressBar w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("事务进程条"));
    EXPECT_EQ(w.size(), QSize(455, 170));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(w.font().pixelSize(), 13);
    const char *texts[] = {"事务进程条1相关操作说明：", "事务进程条2相关操作说明：", "事务进程条3相关操作说明："};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w.CaptionOf(i)->text(), QString::fromUtf8(texts[i - 1]));
        EXPECT_EQ(w.CaptionOf(i)->pos(), QPoint(12, 15 + 50 * (i - 1)));
        EXPECT_EQ(w.ProgressBarOf(i)->geometry(), QRect(12, 35 + 50 * (i - 1), 431, 18));
    }
    EXPECT_EQ(w.CaptionOf(4), nullptr);
    EXPECT_EQ(w.BT_Close->geometry(), QRect(333, 4, 110, 25));
    EXPECT_EQ(w.BT_Close->text(), QStringLiteral("中止操作(&E)"));
    EXPECT_FALSE(w.BT_Close->icon().isNull());
}

TEST(EventProgressBarDlg, AbortAsksAndOnlyYesHides)
{
    // ScriptedDialogs records each confirmation text and answers from the queued list, so a false
    // answer here stands for the user answering No.
    testing_support::ScriptedDialogs dialogs;
    TfrmEventProgressBar w;
    w.show();
    dialogs.answers = {false};
    w.BT_Close->click();
    EXPECT_EQ(dialogs.confirms, QStringList{QStringLiteral("您确定要中止当前的操作么?(Y/N)")});
    EXPECT_TRUE(w.isVisible());
    dialogs.answers = {true};
    // Esc goes through the same confirmation, so a second text is recorded, and this time the Yes
    // answer hides the window.
    QTest::keyClick(&w, Qt::Key_Escape); // Esc presses the abort button
    EXPECT_EQ(dialogs.confirms.size(), 2);
    EXPECT_FALSE(w.isVisible());
}

// With Win_IsShowByCustomParam set, the window takes its background colour from
// T_Progress_BackColor. A left double-click anywhere on the window hides it.
TEST(EventProgressBarDlg, DoubleClickHidesAndColoursFromTheSettings)
{
    TTessaron t;
    t.Win_IsShowByCustomParam = true;
    t.T_Progress_BackColor = 1231250; // RGB(146, 201, 18)
    TfrmEventProgressBar w(nullptr, &t);
    w.show();
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(146, 201, 18));
    // The hook's name is already set on a freshly shown window, before any resize happens.
    EXPECT_EQ(w.property("OnResize").toString(), QStringLiteral("Win_MinimiseHook")); // prepared
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(200, 160));
    EXPECT_FALSE(w.isVisible());
}

// With one caption, the caption moves to y 10, the bar is placed 5 pixels below the caption's
// bottom, and the window ends 10 pixels below the bar. The "+ 1" is there because a QRect's bottom
// is its last pixel row.
TEST(EventProgress, OneCaptionLayout)
{
    TTessaron t;
    QPointer<TfrmEventProgressBar> w = t.ShowEventProgress(false, Conversion);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->Tessaron, &t);
    EXPECT_EQ(w->Caption1->text(), Conversion);
    EXPECT_EQ(w->Caption1->y(), 10);
    EXPECT_EQ(w->ProgressBar1->y(), w->Caption1->geometry().bottom() + 1 + 5);
    EXPECT_EQ(w->height(), w->ProgressBar1->geometry().bottom() + 1 + 10);
    for (QWidget *hidden : {static_cast<QWidget *>(w->Caption2), static_cast<QWidget *>(w->Caption3),
                            static_cast<QWidget *>(w->ProgressBar2), static_cast<QWidget *>(w->ProgressBar3),
                            static_cast<QWidget *>(w->BT_Close)})
        EXPECT_TRUE(hidden->isHidden());

    t.SetEventProgressRange(w, 1, 8);
    t.StepEventProgress(w, 1, 3);
    EXPECT_EQ(w->ProgressBar1->maximum(), 8);
    EXPECT_EQ(w->ProgressBar1->value(), 3);
    // Setting a new range on a bar also resets its value to 0.
    t.SetEventProgressRange(w, 1, 4); // a new range starts at 0
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    t.StepEventProgress(w, 5, 1); // no such bar: nothing but messages
    // Closing deletes the window, and the QPointer then reads null.
    t.CloseEventProgress(w);
    EXPECT_TRUE(w.isNull());
}

// With the abort option and a second caption, the abort button and bar 2 are shown. A double-click
// only hides the window, since watch still points to it. The next helper call, a range in the
// first pass and a step in the second, finds the window hidden and deletes it, which nulls both
// pointers. Later calls on the null pointer do nothing.
TEST(EventProgress, HiddenWindowIsReleasedByTheNextHelper)
{
    TTessaron t;
    for (int helper = 0; helper < 2; ++helper) {
        QPointer<TfrmEventProgressBar> w = t.ShowEventProgress(true, Conversion, QStringLiteral("第二步"));
        EXPECT_TRUE(w->BT_Close->isVisible());
        EXPECT_TRUE(w->ProgressBar2->isVisible());
        QPointer<TfrmEventProgressBar> watch = w;
        QTest::mouseDClick(w.data(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(watch);
        if (helper == 0)
            t.SetEventProgressRange(w, 1, 10);
        else
            t.StepEventProgress(w, 1, 1);
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(watch.isNull()); // released
        t.CloseEventProgress(w);      // and not touched again
        t.StepEventProgress(w, 1, 1);
    }
}

// The window goes with the TTessaron that showed it: once t is destroyed, processing the deferred
// deletions destroys the window too.
TEST(EventProgress, WindowGoesWithTheComponent)
{
    QPointer<TfrmEventProgressBar> w;
    {
        TTessaron t;
        w = t.ShowEventProgress(false, Conversion);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

} // namespace
