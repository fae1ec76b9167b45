#pragma once
#include "metadata/NumberingPrefix.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Query; }

// Reading one table definition of [数据表信息] with its item definitions of
// [数据表项目] as tagged field string records, and the structure adjustment
// restart when the system tables cannot be read.
namespace metadata {

struct DefineInputs
{
    db::Query *query = nullptr; // the caller's, left open on the item rows
    QString tableName;          // 名称 of the definition
    QString textDelimiter = QStringLiteral("\"");
    PrefixValues prefix;
    // The structure upgrade, unforced before reading and forced in the restart.
    std::function<void(bool force)> upgradeStructure;
    std::function<void(const QString &text)> inform; // information message box
    std::function<void()> restart;                   // terminate, start again
    std::function<void(QStringList &layout)> onTableItemLayout;
    std::function<void(const QString &table, QStringList &items, QStringList *layout)> onTableDefineLoaded;
};

// Where the read writes. The out texts and lists keep what was written
// before a failure.
struct DefineOutputs
{
    QString *tableRecord = nullptr;
    QStringList *items = nullptr;
    QStringList *layout = nullptr; // none: no layout records
    QString *physicalTable = nullptr;
};

// True when the definition was read; false when the read failed and ended
// in the structure adjustment restart.
bool GetTableItemDefine(const DefineInputs &in, const DefineOutputs &out);

// The parts of a read, raising on any failure (a missing table or column, a
// null where a value is required, a value that does not convert).
struct TableDefinition
{
    QString record;
    QString physicalTable;
    QString infoWidth; // INFOWINITEMWIDTH, copied into every item record
    bool calcOnAdd = false;
};
TableDefinition ReadTableDefinition(db::Query &query, const QString &tableName);
QString BuildItemRecord(db::Query &query, const TableDefinition &table, const PrefixValues &prefix, bool layout);

} // namespace metadata
