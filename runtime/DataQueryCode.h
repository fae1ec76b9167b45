#pragma once
#include <QObject>

// Query context handed to the host's rights-range handler. Its members are
// the host's business; the system only creates it and passes it through.
class TDataQueryCode : public QObject
{
    Q_OBJECT
public:
    explicit TDataQueryCode(QObject *owner = nullptr) : QObject(owner) {}
};
