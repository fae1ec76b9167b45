/*
 * Turns the exception being handled into one message and shows it, either at once or queued until
 * after the current event, with repeats of the same message merged.
 */
#include "platform/ui/Guard.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include <QCoreApplication>
#include <QSet>
#include <exception>

namespace ui {

namespace {

// Rethrows the active exception to read its message, so it works only inside a catch block. Types
// other than Exception and std::exception give a fixed text.
QString CurrentMessage()
{
    try {
        throw;
    } catch (const Exception &e) {
        return e.Message;
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unexpected error");
    }
}

// Messages waiting to be shown after the current event.
QSet<QString> &Pending()
{
    // Holds messages that are queued but not yet shown. Each one is removed when its box is about
    // to open, so the same error can be reported again afterwards.
    static QSet<QString> pending;
    return pending;
}

} // namespace

void ShowCurrentException() noexcept
{
    try {
        ShowError(CurrentMessage());
    } catch (...) {
        // Nothing more can be shown: the box itself failed.
    }
}

void ShowCurrentExceptionLater() noexcept
{
    try {
        const QString message = CurrentMessage();
        // Without an application object there is nothing to queue the call on, so the box opens at
        // once.
        if (!QCoreApplication::instance()) {
            ShowError(message);
            return;
        }
        // A message already queued is dropped: if many cells of a repainting grid throw the same
        // error, one box is shown.
        if (Pending().contains(message))
            return;
        Pending().insert(message);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [message] {
                Pending().remove(message);
                try {
                    ShowError(message);
                } catch (...) {
                }
            },
            Qt::QueuedConnection);
    } catch (...) {
    }
}

} // namespace ui
