#pragma once
#include <QString>
#include <stdexcept>

// The one exception type of the system: what an operation "raises". It carries
// the message shown to the user (Chinese where the system has its own text).
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};
