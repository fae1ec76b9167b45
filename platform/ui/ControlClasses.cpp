/*
 * Gives each Qt widget a T-prefixed class name and an input-method flag. ControlClassName and
 * HasImeName both let dynamic properties override the mapping, then look the widget up in one
 * table ordered from most to least derived. ChildControls and Hint describe a container's contents
 * and a control's help text the same way for every kind of widget.
 */
#include "platform/ui/ControlClasses.h"
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVariant>
#include <array>

namespace ui {

namespace {

// One mapping row: the Qt class tested with QObject::inherits, the name reported for it, and
// whether it takes typed input.
struct ClassRow
{
    const char *qtClass;
    const char *name;
    bool imeName; // the class has the input-method property ImeName
};

// Most derived first: the first row whose class the widget inherits wins.
// Top-level windows are TFORM whatever their class; the pages of a tab
// widget are TTABSHEET; a plain QWidget or QFrame inside a window is a
// panel.
constexpr std::array<ClassRow, 27> Classes = {{
    {"QDateTimeEdit", "TDATETIMEPICKER", true},
    {"QCalendarWidget", "TMONTHCALENDAR", true},
    {"QDoubleSpinBox", "TSPINEDIT", true},
    {"QSpinBox", "TSPINEDIT", true},
    {"QCheckBox", "TCHECKBOX", true},
    {"QRadioButton", "TRADIOBUTTON", true},
    {"QToolButton", "TTOOLBUTTON", false},
    {"QPushButton", "TBUTTON", false},
    {"QLineEdit", "TEDIT", true},
    {"QComboBox", "TCOMBOBOX", true},
    {"QPlainTextEdit", "TMEMO", true},
    {"QTextEdit", "TMEMO", true},
    {"QTableView", "TDBGRID", true},
    {"QTreeView", "TTREEVIEW", false},
    {"QListView", "TLISTBOX", false},
    {"QScrollArea", "TSCROLLBOX", false},
    {"QSplitter", "TSPLITTER", false},
    {"QGroupBox", "TGROUPBOX", false},
    {"QTabWidget", "TPAGECONTROL", false},
    {"QToolBar", "TTOOLBAR", false},
    {"QProgressBar", "TPROGRESSBAR", false},
    {"QLabel", "TLABEL", false},
    {"QStackedWidget", "TNOTEBOOK", false},
    {"QMainWindow", "TFORM", false},
    {"QDialog", "TFORM", false},
    {"QFrame", "TPANEL", false},
    {"QWidget", "TPANEL", false},
}};

// A QTabWidget keeps its pages in an internal QStackedWidget, so a page's parent is that stack and
// the stack's parent is the tab widget. A QStackedWidget used on its own does not match.
bool IsTabPage(const QWidget *w)
{
    const QWidget *stack = w->parentWidget();
    return stack && qobject_cast<const QStackedWidget *>(stack)
        && qobject_cast<const QTabWidget *>(stack->parentWidget());
}

// The first matching row wins, so order decides. QLabel, QSplitter and QStackedWidget inherit
// QFrame and must stay above it, and QFrame must stay above QWidget, or they would all report
// TPANEL. The array's size must match its row count.
const ClassRow *RowOf(const QWidget *widget)
{
    for (const ClassRow &r : Classes)
        if (widget->inherits(r.qtClass))
            return &r;
    return nullptr;
}

} // namespace

// Checks run in a fixed order: a stated ClassName (upper-cased), then window, tab page, and a
// QLabel showing a pixmap; only then the table. A QDialog with ClassName "tmyform" gives
// "TMYFORM", and a label with a picture gives TIMAGE rather than TLABEL.
QString ControlClassName(const QWidget *widget)
{
    const QVariant stated = widget->property("ClassName");
    if (stated.isValid())
        return stated.toString().toUpper();
    if (widget->isWindow())
        return QStringLiteral("TFORM");
    if (IsTabPage(widget))
        return QStringLiteral("TTABSHEET");
    if (qobject_cast<const QLabel *>(widget) && !qobject_cast<const QLabel *>(widget)->pixmap().isNull())
        return QStringLiteral("TIMAGE");
    const ClassRow *r = RowOf(widget);
    return r ? QString::fromLatin1(r->name) : QStringLiteral("TWINCONTROL");
}

// An explicit ImeName property wins. A stated ClassName or a window gives false even when its Qt
// class would have the flag; otherwise the table row decides.
bool HasImeName(const QWidget *widget)
{
    if (widget->property("ImeName").isValid())
        return true;
    if (widget->property("ClassName").isValid() || widget->isWindow())
        return false;
    const ClassRow *r = RowOf(widget);
    return r && r->imeName;
}

QList<QWidget *> ChildControls(QWidget *container)
{
    QList<QWidget *> out;
    // A tab widget's own children are its internal parts, so its pages are taken by index instead.
    if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->widget(i);
        return out;
    }
    // Only the inner widget counts; the scroll bars and viewport are skipped.
    if (auto *scroll = qobject_cast<QScrollArea *>(container)) {
        if (scroll->widget())
            out << scroll->widget();
        return out;
    }
    // Child windows, such as dialogs parented to the container, are left out.
    for (QObject *o : container->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out << w;
    return out;
}

QString Hint(const QObject *control)
{
    const QVariant hint = control->property("Hint");
    if (hint.isValid())
        return hint.toString();
    if (auto *w = qobject_cast<const QWidget *>(control))
        return w->toolTip();
    return {};
}

// Searches only direct children, by object name; the result is nullptr when none matches.
QObject *NestedObject(QObject *control, const char *name)
{
    return control->findChild<QObject *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace ui
