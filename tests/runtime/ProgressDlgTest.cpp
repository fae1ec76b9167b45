/*
 * Checks the progress window TfrmProgress: its fixed size, flags, colours and child geometry after
 * construction, one ideographic space (U+3000) added to L's text on every show, placement centred
 * on the main window, and stepping of PB.
 */
#include "runtime/windows/ProgressDlg.h"
#include "tests/common/QtPrinters.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

const QString Initial = QStringLiteral("正在进行数据信息初始化．．．．．．");

TEST(ProgressDlg, LayoutAndTexts)
{
    TfrmProgress w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("进程......"));
    EXPECT_EQ(w.size(), QSize(427, 120));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(215, 215, 215));
    EXPECT_EQ(w.font().pixelSize(), 13);
    EXPECT_EQ(w.G->geometry(), QRect(10, 8, 407, 103));
    EXPECT_EQ(w.G->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(w.L->pos(), QPoint(13, 18));
    EXPECT_EQ(w.L->text(), Initial);
    EXPECT_EQ(w.PB->geometry(), QRect(13, 47, 379, 37));
    EXPECT_EQ(w.L->parentWidget(), w.G);
    EXPECT_EQ(w.PB->parentWidget(), w.G);
}

TEST(ProgressDlg, EachShowAddsOneIdeographicSpace)
{
    TfrmProgress w;
    w.show();
    // The space is appended to L's text as it stands at show time, so spaces pile up across shows:
    // two after the second show of the new text.
    EXPECT_EQ(w.L->text(), Initial + QChar(0x3000));
    EXPECT_FALSE(w.isModal());
    w.hide();
    w.L->setText(QStringLiteral("正在发送邮件"));
    w.show();
    EXPECT_EQ(w.L->text(), QStringLiteral("正在发送邮件") + QChar(0x3000));
    w.hide();
    w.show();
    EXPECT_EQ(w.L->text(), QStringLiteral("正在发送邮件") + QString(2, QChar(0x3000)));
}

TEST(ProgressDlg, CentredOnTheMainWindowAndSteppedByOne)
{
    QMainWindow main;
    main.setGeometry(100, 100, 800, 600);
    main.show();
    // With no window as owner, the dialog is expected to centre on the visible main window, judged
    // by the centres of the frame geometries.
    TfrmProgress w; // its owner is no window
    w.show();
    EXPECT_EQ(w.frameGeometry().center(), main.frameGeometry().center());
    w.PB->setRange(0, 6);
    w.PB->setValue(0);
    // Six steps over the range 0..6 end exactly at the maximum, so each StepIt adds one.
    for (int i = 0; i < 6; ++i)
        w.StepIt();
    EXPECT_EQ(w.PB->value(), 6);
}

} // namespace
