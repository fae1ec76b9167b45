#include "runtime/Tessaron.h"
#include "runtime/DataQueryCode.h"
#include "platform/ui/Guard.h"
#include "sql/QX.h"
#include <QTimer>

TTessaron::TTessaron(QObject *owner)
    : QObject(owner)
    , Sys_DialectHelper(std::make_unique<TQX>())
{
    Sys_WindowOwner = this;
    Sys_ReminderTimer = new QTimer(this);
    Sys_ReminderTimer->setInterval(Def_RealTimeInterval);
    connect(Sys_ReminderTimer, &QTimer::timeout, this, ui::Guarded(this, &TTessaron::Sys_ReminderTimerTick));
}

// The host's connection is not ours: it is neither closed nor freed here.
TTessaron::~TTessaron() = default;

void TTessaron::Sys_ReminderTimerTick()
{
    ReminderTimerTick();
}
