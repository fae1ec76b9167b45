#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace metadata {

// The bar of the progress window that a conversion drives.
struct DictProgress
{
    std::function<void(int maximum)> setRange;
    std::function<void(int amount)> step;
    std::function<void()> close;
};

struct DataDictInputs
{
    db::Connection *connection = nullptr;
    QString databaseClass = QStringLiteral("access");
    QString adminName;
    std::function<QDateTime()> now;            // local time of each written value
    std::function<void()> processMessages;     // after every statement that ran
    std::function<DictProgress(const QString &caption)> showProgress; // may be empty
};

// Fills [QX_DATADICT_GROUP], [QX_DATADICT_CLASS] and [QX_DATADICT_ITEM] from
// the old [数据字典] under one group, entries depth-first in ID order with
// dotted codes, then rewrites the item definitions' dictionary references.
// Failing statements are skipped; a source that cannot be read raises.
void ConvertDataDict(const DataDictInputs &in);

} // namespace metadata
