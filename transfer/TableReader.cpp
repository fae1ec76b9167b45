/*
 * Reads a table's rows in order, in pages of BatchRows keyed on the engine's row id, or in one
 * query when there is no row id to page by. next hands rows out one by one and calls fetch when
 * the current page is used up.
 */
#include "transfer/TableReader.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "transfer/TransferTexts.h"

namespace transfer {

namespace {
constexpr int BatchRows = 5000;
}

TableReader::TableReader(db::Connection &connection, const QString &table)
    : m_engine(connection.engine())
{
    for (const QString &t : connection.GetTableNames())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            m_table = t;
    if (m_table.isEmpty())
        throw Exception(transfer_texts::NoSuchTable.arg(table));
    m_quoted = m_engine.quoteName(m_table);
    m_names = connection.GetFieldNames(m_table);
    m_byRowId = !m_engine.rowIdColumn().isEmpty();
    if (m_byRowId) {
        // A view has no row ids: read it at once.
        try {
            // The probe returns no rows; only a failure matters.
            m_engine.queryNative(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(m_engine.rowIdColumn(), m_quoted));
        } catch (const Exception &) {
            m_byRowId = false;
        }
    }
}

qint64 TableReader::count()
{
    const db::ResultSet rs = m_engine.queryNative(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_quoted));
    return rs.rows.isEmpty() ? 0 : rs.rows[0].value(0).toLongLong();
}

void TableReader::fetch()
{
    m_at = 0;
    if (!m_byRowId) {
        m_batch = m_engine.queryNative(QStringLiteral("SELECT * FROM %1").arg(m_quoted)).rows;
        m_done = true;
        return;
    }
    const QString id = m_engine.rowIdColumn();
    QString sql = QStringLiteral("SELECT %1, * FROM %2").arg(id, m_quoted);
    QVariantList params;
    // Each page after the first starts after the last id seen.
    if (m_lastId.isValid()) {
        sql += QStringLiteral(" WHERE %1 > ?").arg(id);
        params << m_lastId;
    }
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(id).arg(BatchRows);
    m_batch = m_engine.queryNative(sql, params).rows;
    // A short page is the last one; a table of exactly 5000 rows needs one more, empty fetch,
    // which ends next.
    if (m_batch.size() < BatchRows)
        m_done = true;
    if (!m_batch.isEmpty())
        m_lastId = m_batch.last().value(0);
    // The id column is dropped so that rows hold only the table's columns.
    for (db::Row &r : m_batch)
        r.removeFirst();
}

bool TableReader::next(db::Row &row)
{
    if (m_at >= m_batch.size()) {
        if (m_done)
            return false;
        fetch();
        if (m_batch.isEmpty())
            return false;
    }
    row = m_batch[m_at++];
    return true;
}

} // namespace transfer
