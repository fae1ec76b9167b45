/*
 * CenterOnMainWindow takes the first visible plain top-level window other than the one placed, in
 * topLevelWidgets order, and centres the frame on it.
 */
#include "platform/ui/Windows.h"
#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void CenterOnMainWindow(QWidget *window)
{
    QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && w->windowType() == Qt::Window) {
            main = w;
            break;
        }
    }
    // No main window and no screen: a 1024x768 area at the origin, centre (512,384).
    QRect area = main ? main->frameGeometry()
                      : (window->screen() ? window->screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    QRect r = window->frameGeometry();
    r.moveCenter(area.center());
    window->move(r.topLeft());
}

} // namespace ui
