#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TTessaron;

namespace cli {

// The options before the subcommand.
struct GlobalOptions
{
    QString connection;
    QString databaseClass;
    QString iniPath;
    QString today;
    QList<QPair<QString, QString>> context;
    bool help = false;    // --help, -h
    bool version = false; // --version
};

// Takes the global options off the front of args.
GlobalOptions ParseGlobalOptions(QStringList &args);
// Hands them to the component as a host window would.
void ApplyGlobalOptions(const GlobalOptions &options, TTessaron &tessaron);

} // namespace cli
