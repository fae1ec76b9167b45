/*
 * Maps Qt windows to six border styles through one table pairing each style with its name and
 * geometry rule; BorderStyleOf prefers the "BorderStyle" property, else infers the style from
 * flags, window type and size limits.
 */
#include "platform/ui/WindowKinds.h"
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <array>

namespace ui {

namespace {

struct StyleRow
{
    BorderStyle style;
    const char *name;
    bool takesGeometry;
};

// The one table of border styles.
constexpr std::array<StyleRow, 6> Styles = {{
    {BorderStyle::None, "bsNone", false},
    {BorderStyle::Single, "bsSingle", true},
    {BorderStyle::Sizeable, "bsSizeable", true},
    {BorderStyle::Dialog, "bsDialog", false},
    {BorderStyle::ToolWindow, "bsToolWindow", false},
    {BorderStyle::SizeToolWin, "bsSizeToolWin", true},
}};

// Every enumerator has a row, so the fallback to the bsNone row is reached only for a value
// outside the enumeration.
const StyleRow &RowOf(BorderStyle style)
{
    for (const StyleRow &r : Styles)
        if (r.style == style)
            return r;
    return Styles[0];
}

// Fixed when the fixed-size hint is set or the minimum and maximum sizes are equal, e.g. 400x300
// for both.
bool FixedSize(const QWidget *w)
{
    return w->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint)
        || (w->minimumSize() == w->maximumSize());
}

} // namespace

BorderStyle BorderStyleOf(const QWidget *window)
{
    const QString stated = window->property("BorderStyle").toString();
    // Compared without regard to case, so "BSDIALOG" gives Dialog; unknown or empty text falls
    // through to the flags.
    for (const StyleRow &r : Styles)
        if (stated.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return r.style;

    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return BorderStyle::None;
    // Dialogs and sheets are Dialog whatever their size; tool windows split on FixedSize, plain
    // windows likewise between Single and Sizeable.
    switch (window->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
        return BorderStyle::Dialog;
    case Qt::Tool:
        return FixedSize(window) ? BorderStyle::ToolWindow : BorderStyle::SizeToolWin;
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
        return BorderStyle::None;
    default:
        return FixedSize(window) ? BorderStyle::Single : BorderStyle::Sizeable;
    }
}

QString BorderStyleName(BorderStyle style)
{
    return QString::fromLatin1(RowOf(style).name);
}

bool TakesRememberedGeometry(BorderStyle style)
{
    return RowOf(style).takesGeometry;
}

bool HasMaximizeButton(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        return true; // the window system's own decorations
    return flags.testFlag(Qt::WindowMaximizeButtonHint);
}

QSize ScreenSizeOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace ui
