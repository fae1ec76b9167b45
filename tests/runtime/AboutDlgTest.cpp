/*
 * Tests the frameless About window: its fixed look, closing by Esc or by a left click inside the
 * hot image, dragging by the picture with the left button only, and the service call that shows it
 * modally. The fixture shows the window and waits until it is exposed, so childAt and coordinate
 * mapping work on a laid-out window. clickAt turns a window point into a click on whichever child
 * lies under that point.
 */
#include "runtime/windows/AboutDlg.h"
#include "runtime/Tessaron.h"
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct AboutWindow : ::testing::Test
{
    TfrmAbout about;
    void SetUp() override
    {
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    }
    // A click at a point of the window, delivered to the control under it.
    void clickAt(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        // childAt returns the deepest child at the point, so the click lands on the control the
        // user would hit and not on the window itself.
        QWidget *w = about.childAt(p);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, button, {}, w->mapFrom(&about, p));
    }
};

TEST_F(AboutWindow, LooksAsDesigned)
{
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.size(), QSize(480, 320));
    EXPECT_EQ(about.Image1->toolTip(), QStringLiteral("单击[ESC]可退出"));
    EXPECT_EQ(about.Image2->geometry(), QRect(367, 16, 94, 34));
    EXPECT_EQ(about.Image2->cursor().shape(), Qt::PointingHandCursor);
    const QImage pic = TfrmAbout::Picture();
    EXPECT_EQ(pic.size(), QSize(480, 320));
    EXPECT_EQ(pic.format(), QImage::Format_Indexed8);
    EXPECT_LE(pic.colorCount(), 256);
}

TEST_F(AboutWindow, EscCloses)
{
    QTest::keyClick(&about, Qt::Key_A);
    EXPECT_TRUE(about.isVisible());
    QTest::keyClick(about.Image1, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindow, ClickOnHotAreaCloses)
{
    // Image2 covers x 367..460 and y 16..49, from its geometry (367, 16, 94, 34). Each point here
    // lies outside it: 366 is one pixel left, 462 is past the right edge, y 51 is below the
    // bottom, and (100, 100) is elsewhere on the picture.
    for (QPoint p : {QPoint(100, 100), QPoint(366, 30), QPoint(400, 51), QPoint(462, 30)}) {
        clickAt(p);
        EXPECT_TRUE(about.isVisible()) << p.x() << "," << p.y();
    }
    // A right click inside the hot area leaves the window open; only the left button at (400, 30)
    // closes it.
    clickAt(QPoint(400, 30), Qt::RightButton);
    EXPECT_TRUE(about.isVisible());
    clickAt(QPoint(400, 30));
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindow, DraggedByThePictureWithTheLeftButton)
{
    const QPoint start = about.pos();
    QTest::mousePress(about.Image1, Qt::RightButton, {}, QPoint(100, 100));
    // The move event lists the held button in its buttons argument, because the drag code decides
    // by which button is down. With the right button held, the window must stay where it was.
    QMouseEvent rightMove(QEvent::MouseMove, QPointF(150, 140), about.mapToGlobal(QPointF(150, 140)), Qt::NoButton,
                          Qt::RightButton, {});
    QApplication::sendEvent(about.Image1, &rightMove);
    QTest::mouseRelease(about.Image1, Qt::RightButton, {}, QPoint(150, 140));
    EXPECT_EQ(about.pos(), start);

    QTest::mousePress(about.Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent leftMove(QEvent::MouseMove, QPointF(150, 140), about.mapToGlobal(QPointF(150, 140)), Qt::NoButton,
                         Qt::LeftButton, {});
    QApplication::sendEvent(about.Image1, &leftMove);
    QTest::mouseRelease(about.Image1, Qt::LeftButton, {}, QPoint(150, 140));
    // The pointer travelled from (100, 100) to (150, 140), so a left-button drag moves the window
    // by exactly (50, 40).
    EXPECT_EQ(about.pos(), start + QPoint(50, 40));
}

TEST(AboutService, ShowsModallyAndReturnsWhenClosed)
{
    TTessaron t;
    bool seen = false;
    // The zero-delay timer fires inside the modal loop that Sys_ShowAbout runs. It checks that the
    // About window is the active modal widget and visible, then sends Esc so that the call can
    // return.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<TfrmAbout *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = w->isModal() && w->isVisible();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    t.Sys_ShowAbout();
    EXPECT_TRUE(seen);
    // Once the call has returned, no modal widget remains, so the window was closed rather than
    // left open behind the loop.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
