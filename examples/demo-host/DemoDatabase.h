#pragma once
#include <QDate>
#include <QString>

namespace db { class Connection; }
class TTessaron;

// The demo's own small set-up step: the database and INI file it places the
// component on, and the definition of one data table with a few records and
// one reminder.
namespace demo {

// A new empty database when the file is missing (as `tessaron db create`
// makes one), an empty INI file when that is missing.
void PrepareFiles(const QString &databasePath, const QString &iniPath);

// Lays out the system tables the demo uses, the table 客户 with its
// definition, its records (contract ends counted from today) and a reminder
// of contracts ending within 30 days, unless the database already holds a
// table definition table.
void LayOutDemoTables(db::Connection &connection, const QDate &today);

// Writes the demo's INI keys that are missing, with their defaults.
void WriteDefaultSettings(TTessaron &tessaron);

} // namespace demo
