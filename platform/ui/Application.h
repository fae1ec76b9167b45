#pragma once
#include <QApplication>

namespace ui {

// The application object. An exception that leaves an event handler ends
// here and is shown in the standard error box; the window stays usable.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace ui
