#include "app/DataGrid.h"
#include "app/GridWindow.h"
#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

DataGrid::DataGrid(QAbstractItemModel *table, QWidget *parent)
    : QTableView(parent), m_rows(new GridWindow(table, this))
{
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false); // drawn by paintEvent, on the last pixel row and column of each cell
    setVerticalScrollMode(ScrollPerItem);
    setModel(m_rows);
    // The column titles do not show the selection (no highlighted sections):
    // a selection of their own spares them a repaint with every row change.
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(m_rows, this));
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] { m_current = -1; });
    connect(m_rows, &GridWindow::tableRowsChanged, this, &DataGrid::syncScrollBar);
}

void DataGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QRect cells(QPoint(0, 0), QSize(horizontalHeader()->length() - horizontalHeader()->offset(),
                                          verticalHeader()->length() - verticalHeader()->offset()));
    const QRect area = event->rect() & cells;
    if (area.isEmpty())
        return;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    const QColor line = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, this)));
    QPainter p(viewport());
    for (int r = verticalHeader()->visualIndexAt(area.top()); r >= 0 && r < verticalHeader()->count(); ++r) {
        const int y = rowViewportPosition(verticalHeader()->logicalIndex(r)) + rowHeight(verticalHeader()->logicalIndex(r)) - 1;
        if (y > area.bottom() + 1)
            break;
        p.fillRect(QRect(area.left(), y, area.width(), 1), line);
    }
    for (int c = horizontalHeader()->visualIndexAt(area.left()); c >= 0 && c < horizontalHeader()->count(); ++c) {
        const int logical = horizontalHeader()->logicalIndex(c);
        if (isColumnHidden(logical))
            continue;
        const int x = columnViewportPosition(logical) + columnWidth(logical) - 1;
        if (x > area.right() + 1)
            break;
        p.fillRect(QRect(x, area.top(), 1, area.height()), line);
    }
}

// Rows wholly on screen; one more, cut off at the bottom, is in the window.
int DataGrid::fullRows() const
{
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

int DataGrid::currentRow() const
{
    return m_current < m_rows->tableRows() ? m_current : -1;
}

void DataGrid::showRow(int row)
{
    if (row < 0 || row >= m_rows->tableRows())
        return;
    // Current before the window moves, so that the view's current cell goes
    // from one valid cell to the next (no repaint of the column titles).
    m_current = row;
    scrollToRow(row);
    selectionModel()->setCurrentIndex(m_rows->index(row - m_rows->first(), 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::scrollToRow(int row)
{
    const int first = m_rows->first(), full = fullRows();
    if (row < first)
        setFirst(row);
    else if (row >= first + full)
        setFirst(row - full + 1);
}

// The window moves over the table; the current row stays the same table
// row, selected where the window shows it.
void DataGrid::setFirst(int first)
{
    first = std::clamp(first, 0, std::max(0, m_rows->tableRows() - fullRows()));
    if (first == m_rows->first())
        return;
    // An open editor belongs to the cell it was opened on.
    if (state() == EditingState) {
        if (QWidget *editor = QApplication::focusWidget(); editor && viewport()->isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    const int column = std::max(0, currentIndex().column());
    m_moving = true;
    m_rows->setFirst(first);
    m_moving = false;
    placeCurrent(column);
    syncScrollBar();
}

// The view's current cell for the current table row: selected where the
// window shows it, none otherwise.
void DataGrid::placeCurrent(int column)
{
    const int at = m_current - m_rows->first();
    m_moving = true;
    if (m_current >= 0 && at >= 0 && at < m_rows->rowCount())
        selectionModel()->setCurrentIndex(m_rows->index(at, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clear();
    m_moving = false;
}

void DataGrid::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const int full = fullRows();
    m_syncing = true;
    bar->setRange(0, std::max(0, m_rows->tableRows() - full));
    bar->setPageStep(full);
    bar->setSingleStep(1);
    bar->setValue(m_rows->first());
    m_syncing = false;
}

// The view lays out the window; the scroll bar is set for the table after it.
// A current row on screen stays on screen when the grid gets shorter.
void DataGrid::updateGeometries()
{
    const int oldFirst = m_rows->first(), oldRows = m_rows->rowCount();
    const bool shown = m_current >= oldFirst && m_current < oldFirst + oldRows;
    const int column = std::max(0, currentIndex().column());
    m_moving = true;
    m_rows->setCapacity(fullRows() + 1);
    m_moving = false;
    {
        const QSignalBlocker quiet(verticalScrollBar());
        QTableView::updateGeometries();
    }
    const int last = std::max(0, m_rows->tableRows() - fullRows());
    if (m_rows->first() > last)
        setFirst(last);
    if (shown)
        scrollToRow(m_current);
    if (m_rows->rowCount() != oldRows || m_rows->first() != oldFirst)
        placeCurrent(column);
    syncScrollBar();
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    if (dy != 0 && !m_syncing)
        setFirst(verticalScrollBar()->value());
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
}

void DataGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != m_rows)
        return;
    const int row = m_rows->first() + index.row();
    scrollToRow(row);
    // Across the columns as the table view does it; the row is on screen now.
    const QModelIndex shown = m_rows->index(row - m_rows->first(), index.column());
    if (shown.isValid() && (hint == EnsureVisible || hint == PositionAtTop || hint == PositionAtBottom || hint == PositionAtCenter))
        QTableView::scrollTo(shown, EnsureVisible);
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int rows = m_rows->tableRows();
    if (rows == 0)
        return {};
    const int from = currentRow() >= 0 ? currentRow() : m_rows->first();
    const int full = fullRows();
    int to = -1;
    switch (cursorAction) {
    case MoveUp: to = from - 1; break;
    case MoveDown: to = from + 1; break;
    case MovePageUp: to = from - full; break;
    case MovePageDown: to = from + full; break;
    case MoveHome: if (modifiers & Qt::ControlModifier) to = 0; break;
    case MoveEnd: if (modifiers & Qt::ControlModifier) to = rows - 1; break;
    default: break;
    }
    if (to < 0 && !(cursorAction == MoveUp || cursorAction == MovePageUp))
        return QTableView::moveCursor(cursorAction, modifiers);
    to = std::clamp(to, 0, rows - 1);
    scrollToRow(to);
    return m_rows->index(to - m_rows->first(), std::max(0, currentIndex().column()));
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Cells leaving or entering the window move the view's current cell;
    // the current table row stays.
    if (current.isValid() && !m_moving)
        m_current = m_rows->first() + current.row();
    QTableView::currentChanged(current, previous);
}
