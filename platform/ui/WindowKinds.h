#pragma once
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

// The border styles of the toolkit the system was written for, read off a
// Qt window's flags and size constraints. A window can state its style
// with the dynamic property "BorderStyle" (bsNone, bsSingle, bsSizeable,
// bsDialog, bsToolWindow, bsSizeToolWin).
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };

BorderStyle BorderStyleOf(const QWidget *window);
QString BorderStyleName(BorderStyle style);

// Single, sizeable and sizeable tool windows take a remembered geometry;
// dialogs, tool windows and borderless windows keep their own.
bool TakesRememberedGeometry(BorderStyle style);

// False when the window's title bar was customised without a maximise button.
bool HasMaximizeButton(const QWidget *window);

// The screen the window is on (the primary one before it is shown); an
// empty size without a screen.
QSize ScreenSizeOf(const QWidget *window);

} // namespace ui
