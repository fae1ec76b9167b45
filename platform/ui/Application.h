#pragma once
#include <QApplication>

namespace ui {

// The application object. An exception that leaves an event handler ends
// here and is shown in the standard error box; the window stays usable.
// Qt's own texts (the buttons of message boxes, the edit menus) are in
// Chinese, as the rest of the system is.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace ui
