/*
 * Shows the system's message boxes through a replaceable Dialogs object. By default this is one
 * backed by QMessageBox, with every box titled after the application.
 */
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

// Falls back to the application name when no display name was set.
QString title()
{
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

class MessageBoxes : public Dialogs
{
public:
    bool Confirm(QWidget *parent, const QString &text) override
    {
        // Yes is the default button, so Enter confirms.
        return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    }
    void Information(QWidget *parent, const QString &text) override
    {
        QMessageBox::information(parent, title(), text);
    }
    void Error(QWidget *parent, const QString &text) override
    {
        QMessageBox::critical(parent, title(), text);
    }
};

// The default implementation; setDialogs(nullptr) points g_current back here.
MessageBoxes g_boxes;
Dialogs *g_current = &g_boxes;

} // namespace

Dialogs &dialogs() { return *g_current; }
void setDialogs(Dialogs *d) { g_current = d ? d : &g_boxes; }

void ShowError(const QString &message)
{
    // The active window becomes the box's parent; it may be null.
    dialogs().Error(QApplication::activeWindow(), message);
}

} // namespace ui
