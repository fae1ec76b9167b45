#pragma once
#include <QObject>

// Query context handed to the host's rights-range handler. Its members are
// the host's business; the system only creates it and passes it through.
class TDataQueryCode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Sys_IsReminderScan MEMBER Sys_IsReminderScan)
public:
    explicit TDataQueryCode(QObject *owner = nullptr) : QObject(owner) {}

    // Switched on by the reminder scans, so that the host's handler can tell
    // their filters from those of an interactive query.
    bool Sys_IsReminderScan = false;
};
