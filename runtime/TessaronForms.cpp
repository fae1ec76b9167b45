// Form control preparation: one pass over a host window's controls when it
// is shown.
#include "platform/ui/ControlClasses.h"
#include "platform/ui/InputMethods.h"
#include "runtime/FormTexts.h"
#include "runtime/Tessaron.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>

namespace {

namespace t = form_texts;

// The resize handler that preparation gives a window without one: it runs
// Win_MinimiseHook when the window's state changes.
class MinimiseHookFilter : public QObject
{
public:
    // The owner becomes the Qt parent, so the filter is deleted with the component and m_owner
    // never outlives it.
    explicit MinimiseHookFilter(TTessaron *owner) : QObject(owner), m_owner(owner)
    {
        // The object name is how HookOf finds this filter again among the owner's direct children.
        setObjectName(Name);
    }
    static inline const QString Name = QStringLiteral("Win_MinimiseHook");

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both event types are watched. Win_MinimiseHook itself checks whether the window is
        // minimised. Returning false lets every event go on to the window unchanged.
        if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)
            if (auto *w = qobject_cast<QWidget *>(watched))
                m_owner->Win_MinimiseHook(w);
        return false;
    }

private:
    TTessaron *m_owner;
};

// The component's one hook object, made on first use.
QObject *HookOf(TTessaron *owner)
{
    // Only direct children are searched. One filter object is therefore shared by every window
    // that preparation hooks, however many windows are prepared.
    if (QObject *f = owner->findChild<QObject *>(MinimiseHookFilter::Name, Qt::FindDirectChildrenOnly))
        return f;
    return new MinimiseHookFilter(owner);
}

// A window "has a resize handler" when its "OnResize" property names one.
bool HasResizeHandler(const QWidget *w)
{
    // An "OnResize" property that is missing or holds an empty string counts as no handler.
    return !w->property("OnResize").toString().isEmpty();
}

// The window's object name is compared to each name in t::OwnGeometryWindows, ignoring case. A
// match means the remembered geometry is not applied to that window.
bool KeepsOwnGeometry(const QWidget *w)
{
    for (const QString &name : t::OwnGeometryWindows)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An explicit "PasswordChar" property wins even when its text is empty. Without it, a QLineEdit
// whose echo mode is anything but Normal is treated as using t::PasswordChar, and any other object
// yields an empty string.
QString PasswordCharOf(const QObject *o)
{
    const QVariant v = o->property("PasswordChar");
    if (v.isValid())
        return v.toString();
    if (auto *edit = qobject_cast<const QLineEdit *>(o); edit && edit->echoMode() != QLineEdit::Normal)
        return t::PasswordChar;
    return {};
}

} // namespace

void TTessaron::Win_PrepareWindow(QWidget *window)
{
    Win_PrepareControl(window, t::FormClass);
}

void TTessaron::Win_PrepareControl(QWidget *control, const QString &className)
{
    if (!control)
        return;
    // The class name passed in is upper-cased before comparison, while own is used exactly as
    // ui::ControlClassName returns it.
    const QString given = className.toUpper();
    const QString own = ui::ControlClassName(control);

    // Setting "OnResize" to the hook's name marks the window. Preparing the same window a second
    // time therefore finds a handler and does not install the filter again.
    if (control->isWindow()) {
        if (!HasResizeHandler(control)) {
            control->setProperty("OnResize", MinimiseHookFilter::Name);
            control->installEventFilter(HookOf(this));
        }
        if (!KeepsOwnGeometry(control))
            qx_SYS_Win_SetWinShowStateFromAbbInfo(control);
    }

    // With tracking off, the grid's scroll position changes only when the user releases the bar.
    // Item views also scroll by pixel rather than by whole rows.
    if (own == t::GridClass) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control)) {
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
                bar->setTracking(false);
                bar->setSingleStep(1);
            }
            if (auto *view = qobject_cast<QAbstractItemView *>(control)) {
                view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            }
        }
    }

    // When tool bitmaps are hidden, a cool bar loses its "Bitmap" property. An image control is
    // hidden only when its parent is a panel and that panel's parent is a tool bar.
    if (T_Win_NotShowToolBitmap) {
        if (given == t::CoolBarClass) {
            control->setProperty("Bitmap", QVariant());
        } else if (given == t::ImageClass) {
            QWidget *panel = control->parentWidget();
            QWidget *bar = panel ? panel->parentWidget() : nullptr;
            if (panel && bar && ui::ControlClassName(panel) == t::PanelClass && ui::ControlClassName(bar) == t::ToolBarClass)
                control->hide();
        }
    }

    // Each child is prepared with its own class name. The return means container controls never
    // reach the input-method rule below.
    if (t::ContainerClasses.contains(given)) {
        for (QWidget *child : ui::ChildControls(control))
            Win_PrepareControl(child, ui::ControlClassName(child));
        return;
    }

    // The input-method rule. Editors that keep their options in a nested
    // Properties object keep the password, numbers-only and data field
    // there (the field in DataBinding).
    QObject *holder = nullptr;
    QObject *fieldHolder = nullptr;
    // The control's own ImeName wins. A nested Properties object is used only when it has an
    // ImeName property, and a control with neither is left as it is.
    if (ui::HasImeName(control)) {
        holder = control;
        fieldHolder = control;
    } else if (QObject *props = ui::NestedObject(control, "Properties"); props && props->property("ImeName").isValid()) {
        holder = props;
        fieldHolder = ui::NestedObject(control, "DataBinding");
    } else {
        return;
    }
    // Any one condition makes the control non-text. For example, a password edit gets an empty IME
    // name, while a plain text edit bound to an ordinary field gets Def_DefaultImeName.
    const bool nonText = t::NonTextTypeNames.contains(ui::Hint(control))
        || PasswordCharOf(holder) == t::PasswordChar
        || holder->property("NumbersOnly").toBool()
        || (fieldHolder && Win_IsCodeFieldName(fieldHolder->property("DataField").toString()))
        || Win_IsNonTextControlClass(own);
    const QString ime = nonText ? QString() : Def_DefaultImeName;
    holder->setProperty("ImeName", ime);
    ui::ime::ApplyInputMethod(control, ime);
}

bool TTessaron::Win_IsCodeFieldName(const QString &fieldName) const
{
    // A field name counts as a code field when it is in t::CodeFieldNames or contains
    // t::TimeFragment anywhere in it.
    return t::CodeFieldNames.contains(fieldName) || fieldName.contains(t::TimeFragment);
}

bool TTessaron::Win_IsNonTextControlClass(const QString &className) const
{
    // The class name is upper-cased here, so callers may pass it in any case.
    return t::NonTextControlClasses.contains(className.toUpper());
}

void TTessaron::Win_MinimiseHook(QWidget *window)
{
    // The hook acts only when a top-level window has just become minimised. It then minimises
    // every other visible, non-minimised top-level widget, so the application goes down as a
    // whole.
    if (!window || !window->isWindow() || !window->isMinimized())
        return;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && !w->isMinimized())
            w->showMinimized();
}
