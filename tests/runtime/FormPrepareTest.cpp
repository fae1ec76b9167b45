// Form control preparation on real widget trees (offscreen platform).
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Default input method name the fixture installs; text-like controls are expected to end up with
// exactly this value in their ImeName property.
const QString Pinyin = QStringLiteral("pinyin");

QString ImeOf(const QObject *o)
{
    const QVariant v = o->property("ImeName");
    return v.isValid() ? v.toString() : QStringLiteral("<none>");
}

// Fixture whose TTessaron has a known default input method and a fixed, non-maximised geometry, so
// the sizing done by Win_PrepareWindow is predictable.
struct FormPrepare : ::testing::Test
{
    TTessaron t;
    void SetUp() override
    {
        t.Def_DefaultImeName = Pinyin;
        // With auto-maximise off, a prepared plain window takes Win_Left/Top/Width/Height, which
        // WindowsGeometryAndMinimiseHook expects as 400x300 at (10, 20).
        t.Win_IsAutoMax = false;
        t.Win_Left = 10, t.Win_Top = 20, t.Win_Width = 400, t.Win_Height = 300;
    }
};

// One edit box per case, in a window, prepared once.
TEST_F(FormPrepare, InputMethodRule)
{
    // Each case builds one control and states the ImeName it should get: both the tooltip and the
    // Hint property count as hints, a bound field is judged by its whole name (编号说明 is not 编号),
    // only "*" counts as a password character, and a stated ClassName is judged instead of the
    // real widget type.
    const struct
    {
        const char *what;
        // The factory gets the window as parent, so the control is destroyed with the window at
        // the end of each iteration.
        std::function<QWidget *(QWidget *)> make;
        // Empty means the control should hold an empty ImeName and have the input method turned
        // off.
        QString expected;
    } cases[] = {
        {"hint 日期型", [](QWidget *p) { auto *e = new QLineEdit(p); e->setToolTip("日期型"); return e; }, ""},
        {"hint 字符型", [](QWidget *p) { auto *e = new QLineEdit(p); e->setToolTip("字符型"); return e; }, Pinyin},
        {"free-text hint", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("Hint", "请输入客户名称"); return e; }, Pinyin},
        {"Hint property 货币型", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("Hint", "货币型"); return e; }, ""},
        {"bound to 联系电话", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("DataField", "联系电话"); return e; }, ""},
        {"bound to 入库时间", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("DataField", "入库时间"); return e; }, ""},
        {"bound to 姓名", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("DataField", "姓名"); return e; }, Pinyin},
        {"bound to 编号 (whole name only)", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("DataField", "编号说明"); return e; }, Pinyin},
        {"password box", [](QWidget *p) { auto *e = new QLineEdit(p); e->setEchoMode(QLineEdit::Password); return e; }, ""},
        {"PasswordChar *", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("PasswordChar", "*"); return e; }, ""},
        {"PasswordChar #", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("PasswordChar", "#"); return e; }, Pinyin},
        {"NumbersOnly", [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("NumbersOnly", true); return e; }, ""},
        {"check box with a text hint", [](QWidget *p) { auto *c = new QCheckBox(p); c->setToolTip("字符型"); return c; }, ""},
        {"date picker", [](QWidget *p) { return new QDateEdit(p); }, ""},
        {"stated class TDBNumberEditEh",
         [](QWidget *p) { auto *e = new QLineEdit(p); e->setProperty("ClassName", "TDBNumberEditEh"); e->setProperty("ImeName", "x"); return e; }, ""},
    };
    // A new window per case keeps one case's preparation from affecting the next.
    for (const auto &c : cases) {
        QWidget window;
        QWidget *control = c.make(&window);
        t.Win_PrepareWindow(&window);
        EXPECT_EQ(ImeOf(control), c.expected) << c.what;
        // The input method attribute is expected to follow the name: on exactly when a non-empty
        // name was assigned.
        EXPECT_EQ(control->testAttribute(Qt::WA_InputMethodEnabled), !c.expected.isEmpty()) << c.what;
    }
}

// Controls whose settings sit on child objects: the ImeName goes to the child named Properties,
// and a DataField on a DataBinding child decides it the same way a DataField property does on a
// plain edit.
TEST_F(FormPrepare, NestedPropertiesAndDataBinding)
{
    QWidget window;
    auto *editor = new QWidget(&window);
    editor->setProperty("ClassName", "TcxDBTextEdit");
    auto *props = new QObject(editor);
    props->setObjectName("Properties");
    props->setProperty("ImeName", "");
    auto *binding = new QObject(editor);
    binding->setObjectName("DataBinding");
    // A code-like field, so the sibling Properties object must not be filled with the default.
    binding->setProperty("DataField", "手机号码");
    // Same class with no DataBinding child; its Properties object gets the default.
    auto *free = new QWidget(&window);
    free->setProperty("ClassName", "TcxDBTextEdit");
    auto *freeProps = new QObject(free);
    freeProps->setObjectName("Properties");
    freeProps->setProperty("ImeName", "");
    auto *bare = new QWidget(&window); // a panel without input method: untouched
    bare->setProperty("ClassName", "TShape");

    t.Win_PrepareWindow(&window);
    EXPECT_EQ(ImeOf(props), QString());
    EXPECT_EQ(ImeOf(freeProps), Pinyin);
    EXPECT_EQ(ImeOf(editor), QStringLiteral("<none>")); // the control itself gains no property
    EXPECT_EQ(ImeOf(bare), QStringLiteral("<none>"));
}

TEST_F(FormPrepare, EmptyDefaultGivesTextFieldsNoInputMethodEither)
{
    t.Def_DefaultImeName.clear();
    QWidget window;
    auto *e = new QLineEdit(&window);
    t.Win_PrepareWindow(&window);
    EXPECT_EQ(ImeOf(e), QString());
}

// Preparation is expected to reach group boxes, plain panels, tab pages and tool bars, but not the
// contents of a scroll area or the panes of a splitter, whose edits keep no ImeName at all.
TEST_F(FormPrepare, ContainersReachedAndOthersNot)
{
    QWidget window;
    auto *group = new QGroupBox(&window);
    auto *panel = new QWidget(group);
    auto *inPanel = new QLineEdit(panel);
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget;
    // addTab places page inside the tab widget's own page stack, so onPage is reached only by
    // descending through tabs.
    tabs->addTab(page, "页");
    auto *onPage = new QLineEdit(page);
    auto *bar = new QToolBar(&window);
    auto *onBar = new QLineEdit;
    bar->addWidget(onBar);
    auto *scroll = new QScrollArea(&window);
    auto *inner = new QWidget;
    auto *inScroll = new QLineEdit(inner);
    // setWidget places inner inside the scroll area's viewport.
    scroll->setWidget(inner);
    auto *splitter = new QSplitter(&window);
    auto *inSplitter = new QLineEdit;
    splitter->addWidget(inSplitter);

    t.Win_PrepareWindow(&window);
    EXPECT_EQ(ImeOf(inPanel), Pinyin);
    EXPECT_EQ(ImeOf(onPage), Pinyin);
    EXPECT_EQ(ImeOf(onBar), Pinyin);
    EXPECT_EQ(ImeOf(inScroll), QStringLiteral("<none>"));
    EXPECT_EQ(ImeOf(inSplitter), QStringLiteral("<none>"));
}

// A plain window takes the fixture geometry; a window named frmLoad in any letter case keeps its
// own geometry while its controls are still prepared; a window with its own OnResize keeps that
// handler.
TEST_F(FormPrepare, WindowsGeometryAndMinimiseHook)
{
    QWidget plain;
    QWidget load;
    load.setObjectName("FRMLOAD"); // names compare without regard to case
    load.setGeometry(50, 60, 222, 111);
    QWidget own;
    own.setProperty("OnResize", "FormResize");
    auto *e = new QLineEdit(&load);

    for (QWidget *w : {&plain, &load, &own})
        t.Win_PrepareWindow(w);
    EXPECT_EQ(plain.size(), QSize(400, 300));
    EXPECT_EQ(plain.pos(), QPoint(10, 20));
    EXPECT_EQ(load.geometry(), QRect(50, 60, 222, 111));
    EXPECT_EQ(ImeOf(e), Pinyin); // still prepared
    // Windows without an OnResize value get the name Win_MinimiseHook, which the second half of
    // the test checks by behaviour.
    EXPECT_EQ(plain.property("OnResize").toString(), QStringLiteral("Win_MinimiseHook"));
    EXPECT_EQ(load.property("OnResize").toString(), QStringLiteral("Win_MinimiseHook"));
    EXPECT_EQ(own.property("OnResize").toString(), QStringLiteral("FormResize"));

    // The hook minimises the application's other windows with the window.
    QWidget other;
    other.show();
    plain.show();
    plain.setWindowState(Qt::WindowMinimized);
    // Lets the state change reach the hook before the other window is checked; other was shown
    // first so that it has something to minimise.
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.isMinimized());
    // A window with its own handler does not.
    other.showNormal();
    own.show();
    own.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    // own kept its FormResize handler, so minimising it leaves other normal.
    EXPECT_FALSE(other.isMinimized());
}

// With T_Win_NotShowToolBitmap set, a grid of stated class TDBGridEh loses scroll bar tracking and
// scrolls per pixel, a TImage inside a tool bar is hidden while one directly on the window is not,
// and a TCoolBar loses its Bitmap property.
TEST_F(FormPrepare, GridScrollingAndToolBarPictures)
{
    t.T_Win_NotShowToolBitmap = true;
    QWidget window;
    auto *grid = new QTableView(&window);
    grid->setProperty("ClassName", "TDBGridEh");
    auto *bar = new QToolBar(&window);
    auto *panel = new QWidget;
    bar->addWidget(panel);
    auto *image = new QWidget(panel);
    image->setProperty("ClassName", "TImage");
    auto *looseImage = new QWidget(&window);
    looseImage->setProperty("ClassName", "TImage");
    auto *cool = new QWidget(&window);
    cool->setProperty("ClassName", "TCoolBar");
    cool->setProperty("Bitmap", QStringLiteral("background.bmp"));
    // Showing the window first also shows its children, so afterwards isHidden is true only for a
    // control that preparation hid.
    window.show();

    t.Win_PrepareWindow(&window);
    // Without tracking, the view scrolls only when the scroll bar's slider is released.
    EXPECT_FALSE(grid->verticalScrollBar()->hasTracking());
    EXPECT_FALSE(grid->horizontalScrollBar()->hasTracking());
    EXPECT_EQ(grid->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    EXPECT_TRUE(image->isHidden());
    EXPECT_FALSE(looseImage->isHidden());
    EXPECT_FALSE(cool->property("Bitmap").isValid());
}

// The name rules behind preparation, called directly: a code field must match the whole name, so a
// trailing blank or an empty name fails, and class names compare without regard to case.
TEST(FormNames, CodeFieldsAndNonTextClasses)
{
    TTessaron t;
    for (const char *name : {"编号", "联系电话", "回车时间", "入库时间", "商品全拼", "密码"})
        EXPECT_TRUE(t.Win_IsCodeFieldName(QString::fromUtf8(name))) << name;
    for (const char *name : {"姓名", "编号 ", "备注", ""})
        EXPECT_FALSE(t.Win_IsCodeFieldName(QString::fromUtf8(name))) << name;
    for (const char *name : {"TCheckBox", "tdbdatetimeediteh", "TRADIOBUTTON"})
        EXPECT_TRUE(t.Win_IsNonTextControlClass(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(t.Win_IsNonTextControlClass(QStringLiteral("TEdit")));
}

} // namespace
