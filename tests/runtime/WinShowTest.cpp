// Window display settings: defaults written to a fresh INI file, the
// remembered geometry applied to and captured from real windows on the
// offscreen screen, and the tool-bar caption rule.
#include "platform/ui/WindowKinds.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include "tests/runtime/IniContent.h"
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

using testing_support::IniEntries;
using testing_support::WriteFile;

// Every entry qx_SYS_WIN_GetWinShowAbbInfo is expected to add to an empty INI file, in the form
// IniEntries returns; the test sorts both lists, so order does not matter.
const QStringList DisplayDefaults = {
    "SHOWPARAM/IsShowByCustomParam=0",
    "SHOWPARAM/L_Win_FilterTreeBackColor=16777215",
    "SHOWPARAM/L_Win_AllFilterBackColor=1231250",
    "SHOWPARAM/L_Win_PageBackColor=1231250",
    "SHOWPARAM/L_Win_Grid_TitleBackColor=15790320",
    "SHOWPARAM/L_Win_Grid_InfoBackColor=16777215",
    "SHOWPARAM/L_Win_Grid_OddRowBackColor=15919581",
    "SHOWPARAM/L_Win_Grid_SumBackColor=14145495",
    "SHOWPARAM/T_Win_NotShowToolBitmap=0",
    "SHOWPARAM/T_Win_BackColor=1231250",
    "SHOWPARAM/T_Win_FrontColor=8912602",
    "SHOWPARAM/T_Win_ComItemColor=-16777208",
    "SHOWPARAM/T_Win_ReadonlyItemColor=8421504",
    "SHOWPARAM/T_Win_LinkItemColor=-16777208",
    "SHOWPARAM/T_Win_DictItemColor=-16777208",
    "SHOWPARAM/T_Win_LinkAndDictItemColor=-16777208",
    "SHOWPARAM/S_Win_FilterBackColor=8912602",
    "SHOWPARAM/S_Win_FilterFrontColor=1231250",
    "SHOWPARAM/T_Progress_BackColor=1231250",
    "WIN/ISAUTOMAX=1",
    "WIN/WIDTH=1000",
    "WIN/HEIGHT=800",
    "WIN/LEFT=400",
    "WIN/TOP=140",
};

// Each test starts with an empty t.ini bound as the INI file, and screen holds the primary
// screen's size, which bounds the applied geometry.
struct WinShow : ::testing::Test
{
    QTemporaryDir dir;
    QString ini;
    TTessaron t;
    QSize screen;

    void SetUp() override
    {
        ini = dir.filePath(QStringLiteral("t.ini"));
        // The file must exist before binding, because the store refuses a path with no file behind
        // it.
        WriteFile(ini, "");
        t.setIni_IniFilePath(ini);
        screen = QGuiApplication::primaryScreen()->geometry().size();
    }
};

// Reading an empty file writes every default and loads them into members: auto-maximise on,
// 1000x800 at (400, 140), custom display off.
TEST_F(WinShow, FreshFileGetsGeometryAndEveryDisplayDefault)
{
    t.qx_SYS_WIN_GetWinShowAbbInfo();
    QStringList entries = IniEntries(ini);
    entries.sort();
    QStringList expected = DisplayDefaults;
    expected.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(t.Win_IsAutoMax);
    EXPECT_EQ(QRect(t.Win_Left, t.Win_Top, t.Win_Width, t.Win_Height), QRect(400, 140, 1000, 800));
    EXPECT_EQ(t.T_Win_ComItemColor, 0xFF000008u);
    // 8421504 in the file is 0x00808080, replacing the constructor's 0x00747474.
    EXPECT_EQ(t.T_Win_ReadonlyItemColor, 0x00808080u);
    EXPECT_EQ(t.L_Win_Grid_OddRowBackColor, 0x00F2E9DDu); // RGB(221, 233, 242)
    EXPECT_FALSE(t.Win_IsShowByCustomParam);
}

// Values already stored win over the defaults and are not overwritten, while keys missing from the
// file are still added.
TEST_F(WinShow, StoredValuesAreReadAndNotRewritten)
{
    WriteFile(ini, "[WIN]\nISAUTOMAX=0\nWIDTH=640\nHEIGHT=480\nLEFT=10\nTOP=20\n"
                   "[SHOWPARAM]\nIsShowByCustomParam=1\nT_Progress_BackColor=255\nT_Win_NotShowToolBitmap=1\n");
    t.qx_SYS_WIN_GetWinShowAbbInfo();
    EXPECT_FALSE(t.Win_IsAutoMax);
    EXPECT_EQ(QRect(t.Win_Left, t.Win_Top, t.Win_Width, t.Win_Height), QRect(10, 20, 640, 480));
    EXPECT_TRUE(t.Win_IsShowByCustomParam && t.T_Win_NotShowToolBitmap);
    EXPECT_EQ(t.T_Progress_BackColor, 255u);
    const QStringList entries = IniEntries(ini);
    EXPECT_TRUE(entries.contains("WIN/WIDTH=640") && entries.contains("SHOWPARAM/T_Progress_BackColor=255"));
    EXPECT_TRUE(entries.contains("SHOWPARAM/T_Win_BackColor=1231250")); // missing ones still filled
}

// For a screen w pixels wide, WIDTH=w+176 and LEFT=w are expected to come out as width w and left
// 0, both on the window and in the members.
TEST_F(WinShow, GeometryIsCorrectedAgainstTheScreenAndNotStored)
{
    const int wide = screen.width() + 176;
    WriteFile(ini, QStringLiteral("[WIN]\nISAUTOMAX=0\nWIDTH=%1\nHEIGHT=%2\nLEFT=%3\nTOP=%4\n")
                       .arg(wide).arg(screen.height() / 2).arg(screen.width()).arg(30).toUtf8());
    t.qx_SYS_WIN_GetWinShowAbbInfo();
    QWidget w;
    t.qx_SYS_Win_SetWinShowStateFromAbbInfo(&w);
    EXPECT_EQ(w.width(), screen.width());
    EXPECT_EQ(w.height(), screen.height() / 2);
    EXPECT_EQ(w.pos(), QPoint(0, 30)); // LEFT at the screen's width becomes 0
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(t.Win_Width, screen.width());
    EXPECT_EQ(t.Win_Left, 0);
    // The correction is not written back; the file still holds the original width.
    EXPECT_TRUE(IniEntries(ini).contains(QStringLiteral("WIN/WIDTH=%1").arg(wide)));
}

// With auto-maximise on, an ordinary top-level widget is maximised instead of sized.
TEST_F(WinShow, AutoMaxMaximises)
{
    t.Win_IsAutoMax = true;
    QWidget w;
    t.qx_SYS_Win_SetWinShowStateFromAbbInfo(&w);
    EXPECT_TRUE(w.isMaximized());
}

// Only single, sizeable and sizeable tool windows with a maximise button
// take the geometry; the rest keep their own, also when AutoMax is set.
TEST_F(WinShow, WindowKinds)
{
    // When applies is false, the size must stay as built and the widget must not be maximised
    // under either AutoMax setting; a QDialog whose BorderStyle is bsSingle counts as single.
    const struct
    {
        const char *what;
        std::function<QWidget *()> make;
        bool applies;
    } cases[] = {
        {"sizeable", [] { return new QWidget; }, true},
        {"single", [] { auto *w = new QWidget; w->setFixedSize(300, 200); return w; }, true},
        {"sizeable tool window", [] { return new QWidget(nullptr, Qt::Tool); }, true},
        {"dialog", [] { return new QDialog; }, false},
        {"tool window", [] { auto *w = new QWidget(nullptr, Qt::Tool); w->setFixedSize(300, 200); return w; }, false},
        {"borderless", [] { return new QWidget(nullptr, Qt::FramelessWindowHint); }, false},
        {"no maximise button",
         [] { return new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint); },
         false},
        {"dialog stated single",
         [] { auto *d = new QDialog; d->setProperty("BorderStyle", "bsSingle"); return d; }, true},
    };
    for (const auto &c : cases) {
        for (bool autoMax : {true, false}) {
            // A fresh widget for each pass, so a widget maximised in the AutoMax pass cannot
            // affect the size check in the other pass.
            std::unique_ptr<QWidget> w(c.make());
            const QSize before = w->size();
            t.Win_IsAutoMax = autoMax;
            t.Win_Left = 5, t.Win_Top = 6, t.Win_Width = 321, t.Win_Height = 123;
            t.qx_SYS_Win_SetWinShowStateFromAbbInfo(w.get());
            if (!c.applies) {
                EXPECT_FALSE(w->isMaximized()) << c.what;
                EXPECT_EQ(w->size(), before) << c.what;
            } else if (autoMax) {
                EXPECT_TRUE(w->isMaximized()) << c.what;
            } else {
                EXPECT_EQ(w->geometry().size(), QSize(321, 123)) << c.what;
            }
        }
    }
}

// With Sys_WindowOwner cleared, applying the settings does nothing, even with auto-maximise on.
TEST_F(WinShow, NothingWithoutAWindowOwner)
{
    t.Sys_WindowOwner = nullptr;
    t.Win_IsAutoMax = true;
    QWidget w;
    t.qx_SYS_Win_SetWinShowStateFromAbbInfo(&w);
    EXPECT_FALSE(w.isMaximized());
}

// Capture copies a window's geometry into the members; a window wider than the screen is maximised
// and recorded as auto-maximise, keeping the geometry captured before; dialogs are ignored;
// nothing reaches the file until qx_SYS_WIN_SetWinShowAbbInfo.
TEST_F(WinShow, CaptureTakesGeometryOrRecordsMaximised)
{
    t.qx_SYS_WIN_GetWinShowAbbInfo(); // 1000 x 800 at 400, 140, maximised
    const QStringList stored = IniEntries(ini);

    QWidget normal;
    normal.setGeometry(30, 40, 500, 300);
    t.qx_SYS_WIN_GetWinShowAbbInfoFromWinState(&normal);
    EXPECT_FALSE(t.Win_IsAutoMax);
    EXPECT_EQ(QRect(t.Win_Left, t.Win_Top, t.Win_Width, t.Win_Height), QRect(normal.pos(), normal.size()));

    // Wider than the screen: maximised and recorded so, the geometry kept.
    QWidget wide;
    wide.resize(screen.width() + 80, 300);
    t.qx_SYS_WIN_GetWinShowAbbInfoFromWinState(&wide);
    EXPECT_TRUE(wide.isMaximized());
    EXPECT_TRUE(t.Win_IsAutoMax);
    // 500 is the width captured from normal, which the oversized window leaves in place.
    EXPECT_EQ(t.Win_Width, 500);

    // A dialog is not captured.
    QDialog dialog;
    dialog.resize(screen.width() + 80, 300);
    t.Win_IsAutoMax = false;
    // Win_IsAutoMax was reset first, so staying false shows the dialog was skipped.
    t.qx_SYS_WIN_GetWinShowAbbInfoFromWinState(&dialog);
    EXPECT_FALSE(dialog.isMaximized() || t.Win_IsAutoMax);
    EXPECT_EQ(IniEntries(ini), stored); // capture writes nothing

    // ISAUTOMAX=0 comes from the reset before the dialog capture, and WIDTH=500 from the normal
    // window.
    t.qx_SYS_WIN_SetWinShowAbbInfo();
    EXPECT_TRUE(IniEntries(ini).contains(QStringLiteral("WIN/WIDTH=500")));
    EXPECT_TRUE(IniEntries(ini).contains(QStringLiteral("WIN/ISAUTOMAX=0")));
}

// With Def_HideToolCaptions set, tool bars switch to icon-only, an empty tooltip is filled from
// the button text while an existing one is kept, the bar's ShowHint is turned on and buttons are
// capped at 22 pixels high; cleared, text under the icon returns and buttons must be at least 36
// pixels high.
TEST_F(WinShow, ToolBarCaptions)
{
    QWidget window;
    auto *bar = new QToolBar(&window);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto *save = new QToolButton;
    save->setText(QStringLiteral("保存"));
    auto *print = new QToolButton;
    print->setText(QStringLiteral("打印"));
    print->setToolTip(QStringLiteral("打印当前表"));
    bar->addWidget(save);
    bar->addWidget(print);
    const QList<QToolButton *> buttons = {save, print};

    t.Def_HideToolCaptions = true;
    t.Win_ApplyToolBarCaptions(&window);
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(save->toolTip(), QStringLiteral("保存"));
    EXPECT_EQ(print->toolTip(), QStringLiteral("打印当前表"));
    EXPECT_TRUE(bar->property("ShowHint").toBool());
    for (QToolButton *b : buttons)
        EXPECT_EQ(b->maximumHeight(), 22);

    t.Def_HideToolCaptions = false;
    t.Win_ApplyToolBarCaptions(&window);
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    for (QToolButton *b : buttons)
        EXPECT_EQ(b->minimumHeight(), 36);
}

} // namespace
