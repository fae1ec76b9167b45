#pragma once
#include <QTableView>

class GridWindow;

// A data grid over a table of any size: the view holds only the rows on
// screen (a GridWindow over the table) and its vertical scroll bar runs over
// the whole table, one step per row. The grid lines are drawn as thin
// fills: the table view's own line drawing costs more than the cells. Rows named by the methods below are
// rows of the table; the view's own indexes are rows of the window.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QAbstractItemModel *table, QWidget *parent = nullptr);

    GridWindow *shownRows() const { return m_rows; }
    // The table row of the current cell, -1 when there is none.
    int currentRow() const;
    // Makes the table row current (first column) and shows it.
    void showRow(int row);
    // Shows the table row, the current row unchanged.
    void scrollToRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    int fullRows() const;
    void setFirst(int first);
    void placeCurrent(int column);
    void syncScrollBar();

    GridWindow *m_rows;
    int m_current = -1;
    bool m_syncing = false;
    bool m_moving = false; // the window is moving: the view's current cell follows m_current
};
