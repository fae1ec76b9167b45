#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

class TQX;
namespace db { class Connection; }

// The structure upgrade of the system tables: missing columns added with
// their defaults and markers and filled, values moved to new columns, missing
// tables created, an outdated [数据表子表] replaced, and on SQL Server the
// pinyin initials function created. Gated by a date stamp in the settings.
namespace metadata {

// The structure stamp: cached in the component, kept in the settings under
// "STRUCTURE"/"CHANGEDATE". Reading and writing raise as the settings do
// (no settings file).
struct StructureStamp
{
    QString *cached = nullptr;
    std::function<QString()> read;
    std::function<void(const QString &)> write;
    QString executablePath;
};

// True when the text is a date, or a date and time, or a time, in the
// system's short date format and the usual time forms. Never raises.
bool IsDateTimeText(const QString &text);

// True when the stamp is on or before the executable's last-write date. A
// missing or unreadable stamp becomes "2000-01-01" and is written back.
bool IsStructureUpgradeDue(const StructureStamp &stamp);

struct UpgradeInputs
{
    db::Connection *connection = nullptr;
    QString databaseClass = QStringLiteral("access");
    TQX *dialectHelper = nullptr; // bound to the connection by the run
    StructureStamp stamp;
    bool force = false;
    bool dataDictSwitch = false;
    // The dictionary conversion, run after the dictionary tables are made.
    std::function<void()> convertDataDict;
};

// Raises the first failing statement that is not one of the ignored ones;
// what was done before stays done.
void UpgradeStructure(const UpgradeInputs &in);

} // namespace metadata
