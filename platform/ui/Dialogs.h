#pragma once
#include <QString>

class QWidget;

namespace ui {

// Message boxes of the system: confirmation (Yes/No, only Yes proceeds),
// information (OK) and the standard error box. The program shows real
// message boxes; tests install a scripted implementation.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual bool Confirm(QWidget *parent, const QString &text) = 0;
    virtual void Information(QWidget *parent, const QString &text) = 0;
    virtual void Error(QWidget *parent, const QString &text) = 0;
};

// The dialogs in use; message boxes unless a test installed its own.
Dialogs &dialogs();
// Installs a dialogs implementation (not owned); nullptr restores message boxes.
void setDialogs(Dialogs *d);

// The application's standard error box.
void ShowError(const QString &message);

} // namespace ui
