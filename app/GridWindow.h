#pragma once
#include <QAbstractTableModel>
#include <QPointer>

// The rows of a table model a grid shows: `rows` rows from row `first` on.
// A view over this window keeps per-row data (header sections, positions)
// for the rows on screen only, so it costs the same at any table size.
// Indexes of the window are relative to `first`.
class GridWindow : public QAbstractTableModel
{
    Q_OBJECT
public:
    GridWindow(QAbstractItemModel *table, QObject *parent = nullptr);

    QAbstractItemModel *table() const { return m_table; }
    int tableRows() const { return m_table ? m_table->rowCount() : 0; }
    int first() const { return m_first; }
    int capacity() const { return m_capacity; }
    // Shows the rows from `first` on (kept within the table); the cells
    // change in place when the number of rows stays the same.
    void setFirst(int first);
    void setCapacity(int rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The table's number of rows changed (rows appended or a reset).
    void tableRowsChanged();

private:
    QModelIndex toTable(const QModelIndex &index) const;
    int rowsFor(int first, int capacity) const;
    void reread();
    void tableRowsInserted(int from, int to);
    void tableDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QPointer<QAbstractItemModel> m_table; // the table may go first
    int m_first = 0;
    int m_capacity = 1;
    int m_rows = 0; // as the views know it
    bool m_resetting = false;
};
