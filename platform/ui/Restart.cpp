/*
 * RestartProgram runs the handler kept in a function-local static when one is set, else quits the
 * application and starts its executable detached.
 */
#include "platform/ui/Restart.h"
#include "platform/core/AppPaths.h"
#include <QCoreApplication>
#include <QProcess>

namespace ui {

namespace {
RestartHandler &handler()
{
    static RestartHandler h;
    return h;
}

void restartForReal()
{
    QCoreApplication::quit();
    QProcess::startDetached(core::ExecutablePath(), {});
}
} // namespace

void RestartProgram()
{
    if (handler())
        handler()();
    else
        restartForReal();
}

void setRestartHandler(RestartHandler h) { handler() = std::move(h); }

} // namespace ui
