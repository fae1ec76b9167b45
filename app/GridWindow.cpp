/*
 * Shows at most m_capacity rows of a source table, starting at table row m_first, and maps window
 * row r to table row m_first + r for data, flags, edits and vertical headers. The view moves and
 * sizes the window with setFirst and setCapacity. Rows gained or lost are reported at the window's
 * end, and the rows that stay are reported as changed. Of the table's signals, resets, removals,
 * moves, layout changes and column changes become a full reset. Appends extend the window, and
 * data changes are clipped to it.
 */
#include "app/GridWindow.h"
#include <algorithm>

GridWindow::GridWindow(QAbstractItemModel *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    // The table's reset is mirrored, starting here and ending on modelReset. m_resetting makes
    // reread and tableRowsInserted ignore signals that come in between.
    connect(table, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_resetting = true;
        beginResetModel();
    });
    connect(table, &QAbstractItemModel::modelReset, this, [this] {
        // Keeps first on a table row. If the table shrinks to 120 rows with first at 500, first
        // becomes 119, so the window shows one row.
        m_first = std::clamp(m_first, 0, std::max(0, tableRows() - 1));
        m_rows = rowsFor(m_first, m_capacity);
        m_resetting = false;
        endResetModel();
        emit tableRowsChanged();
    });
    // Changes the window cannot follow row by row: read afresh.
    connect(table, &QAbstractItemModel::rowsRemoved, this, &GridWindow::reread);
    connect(table, &QAbstractItemModel::rowsMoved, this, &GridWindow::reread);
    connect(table, &QAbstractItemModel::layoutChanged, this, &GridWindow::reread);
    connect(table, &QAbstractItemModel::columnsInserted, this, &GridWindow::reread);
    connect(table, &QAbstractItemModel::columnsRemoved, this, &GridWindow::reread);
    connect(table, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int from, int to) { tableRowsInserted(from, to); });
    connect(table, &QAbstractItemModel::dataChanged, this, &GridWindow::tableDataChanged);
    connect(table, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

int GridWindow::rowsFor(int first, int capacity) const
{
    // With 1000 table rows, first 995 and capacity 20, the window has 5 rows. A first past the end
    // gives 0 rows.
    return std::clamp(tableRows() - first, 0, capacity);
}

void GridWindow::reread()
{
    if (m_resetting)
        return;
    beginResetModel();
    m_first = std::clamp(m_first, 0, std::max(0, tableRows() - 1));
    m_rows = rowsFor(m_first, m_capacity);
    endResetModel();
    emit tableRowsChanged();
}

// Rows the window gains or loses come and go at its end; the rows that stay
// change in place, so the views keep their column widths and scroll state.
void GridWindow::setFirst(int first)
{
    // This is clamped only to the last row; the view keeps a full page on screen.
    first = std::clamp(first, 0, std::max(0, tableRows() - 1));
    if (first == m_first)
        return;
    const int oldRows = m_rows, rows = rowsFor(first, m_capacity);
    // m_first and m_rows change between begin and end, so views read the new count when the change
    // completes.
    if (rows > oldRows) {
        beginInsertRows({}, oldRows, rows - 1);
        m_first = first;
        m_rows = rows;
        endInsertRows();
    } else if (rows < oldRows) {
        beginRemoveRows({}, rows, oldRows - 1);
        m_first = first;
        m_rows = rows;
        endRemoveRows();
    }
    m_first = first;
    const int kept = std::min(rows, oldRows);
    // The kept rows now show other table rows. Moving first from 0 to 10 over 1000 rows with
    // capacity 20 reports window rows 0 to 19.
    if (kept > 0)
        emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
}

void GridWindow::setCapacity(int capacity)
{
    capacity = std::max(1, capacity);
    if (capacity == m_capacity)
        return;
    const int oldRows = m_rows, rows = rowsFor(m_first, capacity);
    if (rows > oldRows) {
        beginInsertRows({}, oldRows, rows - 1);
        m_capacity = capacity;
        m_rows = rows;
        endInsertRows();
    } else if (rows < oldRows) {
        beginRemoveRows({}, rows, oldRows - 1);
        m_capacity = capacity;
        m_rows = rows;
        endRemoveRows();
    }
    // Stored even when the row count stays the same, for example when the table is shorter than
    // both capacities.
    m_capacity = capacity;
}

void GridWindow::tableRowsInserted(int from, int to)
{
    if (m_resetting)
        return;
    // Rows inserted before or inside the window shift what it shows, so it is read again.
    if (from < m_first + m_rows) {
        // Rows inserted inside the window move the rows below them.
        reread();
        return;
    }
    const int rows = rowsFor(m_first, m_capacity);
    // Only an append right at the window's end fills empty slots. With first 0, capacity 20 and 5
    // rows, appending table rows 5 to 7 inserts window rows 5 to 7.
    if (from == m_first + m_rows && rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    Q_UNUSED(to);
    emit tableRowsChanged();
}

void GridWindow::tableDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Table rows 8 to 30 changed, with first 10 and 20 rows shown, become window rows 0 to 19.
    const int from = std::max(topLeft.row(), m_first) - m_first;
    const int to = std::min(bottomRight.row(), m_first + m_rows - 1) - m_first;
    if (from <= to)
        emit dataChanged(index(from, topLeft.column()), index(to, bottomRight.column()));
}

QModelIndex GridWindow::toTable(const QModelIndex &index) const
{
    return index.isValid() && m_table ? m_table->index(m_first + index.row(), index.column()) : QModelIndex();
}

int GridWindow::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridWindow::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->columnCount();
}

QVariant GridWindow::data(const QModelIndex &index, int role) const
{
    return m_table ? m_table->data(toTable(index), role) : QVariant();
}

bool GridWindow::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return m_table && m_table->setData(toTable(index), value, role);
}

QVariant GridWindow::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_table)
        return {};
    // Vertical sections are table row numbers, not window rows.
    return m_table->headerData(orientation == Qt::Vertical ? m_first + section : section, orientation, role);
}

Qt::ItemFlags GridWindow::flags(const QModelIndex &index) const
{
    return m_table ? m_table->flags(toTable(index)) : Qt::NoItemFlags;
}
