/*
 * Presents an open db::Query as a Qt table model: counts and cell values are read from the query
 * each time a view asks, and cell edits go back through MoveTo, Edit and Post. The window calls
 * refresh, rowsAppended or rowChanged after changing the query so views read again. m_readFailed,
 * set by data and cleared by refresh, stops reading after a failure until the next refresh.
 */
#include "app/QueryModel.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

QueryModel::QueryModel(db::Query *query, QObject *parent)
    : QAbstractTableModel(parent), m_query(query)
{
}

void QueryModel::refresh()
{
    // Cleared before the reset so the views' next reads try the query again.
    m_readFailed = false;
    beginResetModel();
    endResetModel();
}

// The rows are in the query already; the views only learn of them here.
void QueryModel::rowsAppended(int count)
{
    const int rows = rowCount();
    // A count outside 1 to rows falls back to a full reset; with 10 rows after appending 3, rows 7
    // to 9 are inserted.
    if (count <= 0 || count > rows)
        return refresh();
    beginInsertRows({}, rows - count, rows - 1);
    endInsertRows();
}

void QueryModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_query->Active() ? 0 : m_query->RecordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_query->Active() ? 0 : m_query->FieldCount();
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || m_readFailed)
        return {};
    // A failed read shows one error box, not one per cell and paint, until
    // the query is opened again.
    return ui::GuardLater(QVariant(), [&] {
        try {
            const QVariant v = m_query->ValueAt(index.row(), index.column());
            // A null field shows as an empty text.
            return v.isNull() ? QVariant(QString()) : v;
        } catch (...) {
            m_readFailed = true;
            throw;
        }
    });
}

bool QueryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return ui::GuardLater(false, [&] {
        try {
            m_query->MoveTo(index.row());
            m_query->Edit();
            const QString text = value.toString();
            // Empty text is stored as null, so clearing a cell writes no empty string.
            m_query->FieldAt(index.column()).setValue(text.isEmpty() ? QVariant() : QVariant(text));
            m_query->Post();
        } catch (...) {
            // Drops the pending edit so the query does not stay in edit state; the rethrow leaves
            // reporting to GuardLater.
            m_query->Cancel();
            throw;
        }
        emit dataChanged(index, index);
        return true;
    });
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_query->FieldNames().value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
