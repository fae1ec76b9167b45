#pragma once

class QWidget;

namespace ui {

// Centres a window on the application's main window (the windows of the
// component have an owner that is not a window), or on the screen when
// there is none.
void CenterOnMainWindow(QWidget *window);

} // namespace ui
