#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Conversion of a genuine Access file (Jet 3, Jet 4, ACE) into a new file of
// the embedded engine: every user table with its columns, primary key,
// indexes and rows. Saved queries, forms, reports, macros and modules are
// not converted; the outcome lists them.
namespace db::access {

struct ConvertProgress
{
    QString table;
    int tableNumber = 0, tableCount = 0; // 1-based
    qint64 rowsDone = 0, rowsTotal = 0;  // of all tables
};

struct ConvertInput
{
    QString source; // the Access file; only read
    QString output; // the new file; must not exist
    QStringList tables; // only these user tables (all of them when empty)
    // Called now and then while rows are copied (on the calling thread).
    std::function<void(const ConvertProgress &)> progress;
};

struct TableOutcome
{
    QString name;
    qint64 rowsRead = 0, rowsWritten = 0;
    QStringList approximated; // columns whose values could not all be kept exactly
};

struct ConvertOutcome
{
    bool ok = false;
    QString error; // why nothing was written (when !ok)
    QString format; // "Jet 3", "Jet 4", "ACE"
    QVector<TableOutcome> tables;
    QVector<QPair<QString, QString>> notConverted; // kind, name
};

// Builds the new file beside OUTPUT and moves it into place only when every
// table converted; otherwise no OUTPUT is left behind.
ConvertOutcome ConvertAccessFile(const ConvertInput &in);

} // namespace db::access
