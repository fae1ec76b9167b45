#pragma once
#include "platform/db/access/AccessSource.h"
#include <QStringList>

namespace db::access {

// A table of an Access file in Access SQL, for the engine's own front end,
// so that its columns are declared as every other table of the engine. A
// counter is the table's row id (it keeps its values and numbers on after
// the highest); when another key is the primary key, that key becomes a
// unique index of the same name.
struct TableDdl
{
    QString create;
    QStringList indexes; // run after the rows are in
};

TableDdl MakeTableDdl(const QString &table, const QVector<AccessSource::Column> &columns,
                      const QVector<AccessSource::Index> &indexes);

} // namespace db::access
