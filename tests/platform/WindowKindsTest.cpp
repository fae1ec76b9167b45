// Border styles and class names of Qt widgets, as the system's toolkit
// named them.
#include "platform/ui/ControlClasses.h"
#include "platform/ui/WindowKinds.h"
#include "tests/common/QtPrinters.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each case builds a parentless widget, maps it to a border style, and checks the style's name and
// whether that style takes remembered geometry. A fixed size turns a sizeable style into a
// single-border one, and Qt::Tool selects the tool-window forms. A "BorderStyle" property
// overrides what the widget's kind would give, and its lower-case value "bsdialog" still yields
// bsDialog.
TEST(WindowKinds, BorderStyles)
{
    const struct
    {
        std::function<QWidget *()> make;
        const char *style;
        bool geometry;
    } cases[] = {
        {[] { return new QWidget; }, "bsSizeable", true},
        {[] { return new QMainWindow; }, "bsSizeable", true},
        {[] { auto *w = new QWidget; w->setFixedSize(10, 10); return w; }, "bsSingle", true},
        {[] { return new QDialog; }, "bsDialog", false},
        {[] { return new QWidget(nullptr, Qt::Tool); }, "bsSizeToolWin", true},
        {[] { auto *w = new QWidget(nullptr, Qt::Tool); w->setFixedSize(10, 10); return w; }, "bsToolWindow", false},
        {[] { return new QDialog(nullptr, Qt::FramelessWindowHint); }, "bsNone", false},
        {[] { auto *w = new QWidget; w->setProperty("BorderStyle", "bsdialog"); return w; }, "bsDialog", false},
    };
    for (const auto &c : cases) {
        // The factories return widgets without parents, so the unique_ptr deletes each one before
        // the next case runs.
        std::unique_ptr<QWidget> w(c.make());
        const ui::BorderStyle s = ui::BorderStyleOf(w.get());
        EXPECT_EQ(ui::BorderStyleName(s), QString::fromLatin1(c.style)) << c.style;
        EXPECT_EQ(ui::TakesRememberedGeometry(s), c.geometry) << c.style;
    }
    // A window that customizes its hints and asks only for a title reports no maximize button,
    // while a plain widget with default flags reports one.
    QWidget noMax(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EXPECT_FALSE(ui::HasMaximizeButton(&noMax));
    QWidget plain;
    EXPECT_TRUE(ui::HasMaximizeButton(&plain));
}

// Expected names are all upper case, so a "ClassName" property is reported upper-cased:
// "TDBEditEh" becomes TDBEDITEH. A label holding a pixmap reports TIMAGE, while a label without
// one reports TLABEL. A bare child QWidget reports TPANEL.
TEST(ControlClasses, NamesOfQtClasses)
{
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    // The page has no parent until addTab reparents it into the tab widget, so destroying window
    // also deletes it.
    auto *page = new QWidget;
    tabs->addTab(page, "p");
    auto *image = new QLabel(&window);
    QPixmap pm(4, 4);
    pm.fill(Qt::red);
    image->setPixmap(pm);
    auto *stated = new QLineEdit(&window);
    stated->setProperty("ClassName", "TDBEditEh");
    const std::pair<QWidget *, const char *> cases[] = {
        {&window, "TFORM"},
        {tabs, "TPAGECONTROL"},
        {page, "TTABSHEET"},
        {new QGroupBox(&window), "TGROUPBOX"},
        {new QWidget(&window), "TPANEL"},
        {new QToolBar(&window), "TTOOLBAR"},
        {new QLineEdit(&window), "TEDIT"},
        {new QCheckBox(&window), "TCHECKBOX"},
        {new QDateEdit(&window), "TDATETIMEPICKER"},
        {new QScrollArea(&window), "TSCROLLBOX"},
        {new QLabel(&window), "TLABEL"},
        {image, "TIMAGE"},
        {stated, "TDBEDITEH"},
    };
    for (const auto &[w, name] : cases)
        EXPECT_EQ(ui::ControlClassName(w), QString::fromLatin1(name)) << name;
    // The tab widget's own internal children are not listed; only the added page counts as a child
    // control.
    EXPECT_EQ(ui::ChildControls(tabs), QList<QWidget *>{page});
    // A stated class has the input-method property only when the widget
    // carries it; Qt's input classes have it.
    EXPECT_FALSE(ui::HasImeName(stated));
    // Presence of the property counts, not its value: setting it even to an empty QString makes
    // HasImeName true.
    stated->setProperty("ImeName", QString());
    EXPECT_TRUE(ui::HasImeName(stated));
    // Qt input classes such as QCheckBox report the property without setting it, while a container
    // such as the tab widget does not.
    EXPECT_TRUE(ui::HasImeName(new QCheckBox(&window)));
    EXPECT_FALSE(ui::HasImeName(tabs));
}

} // namespace
