#pragma once
#include "platform/db/Engine.h"
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace transfer {

// The rows of one table in batches, so that a large table is never held:
// on an engine with row ids the batches follow the row id; otherwise the
// table is read at once.
class TableReader
{
public:
    TableReader(db::Connection &connection, const QString &table); // raises when the table is missing

    QString table() const { return m_table; }
    QStringList names() const { return m_names; }
    qint64 count();
    bool next(db::Row &row); // false after the last row

private:
    void fetch();

    db::Engine &m_engine;
    QString m_table;
    QString m_quoted;
    QStringList m_names;
    bool m_byRowId = false;
    QVariant m_lastId;
    QVector<db::Row> m_batch;
    qsizetype m_at = 0;
    bool m_done = false;
};

} // namespace transfer
