#pragma once
#include "platform/ui/Dialogs.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

namespace testing_support {

// Message boxes answered from a script; every shown text is recorded.
class ScriptedDialogs : public ui::Dialogs
{
public:
    ScriptedDialogs() { ui::setDialogs(this); }
    ~ScriptedDialogs() override { ui::setDialogs(nullptr); }

    std::deque<bool> answers; // confirmations, in order; No when exhausted
    QStringList confirms, informations, errors;

    bool Confirm(QWidget *, const QString &text) override
    {
        confirms << text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void Information(QWidget *, const QString &text) override { informations << text; }
    void Error(QWidget *, const QString &text) override { errors << text; }
};

// The folder of the built programs (pandian, tessaron, libmsdp.so ...).
QString BinDir();
// The source tree, for fixtures.
QString SourceDir();

// One run of the tessaron command: exit code (-1 when it crashed), output.
struct CommandResult
{
    int code;
    QString out, err;
};
CommandResult RunTessaron(const QStringList &args);

// Makes the stocktaking database at path with the build's own tool.
void MakeStockDatabase(const QString &path);

} // namespace testing_support
