#include "platform/ui/Application.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace ui {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &e) {
        ShowError(e.Message);
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
    return true;
}

} // namespace ui
