#pragma once
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// The grid's cells drawn as the standard delegate draws them, with the text
// laid out once per distinct text instead of once per paint: a scan jumps
// the grid between its first and last rows, which repaints every visible
// cell. Cells the shortcut cannot draw the same way (focus frame, a text too
// wide for its cell) go to the standard delegate. A cell's last pixel row
// and column belong to the grid lines, which the view draws.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QStaticText &laidOut(const QString &text, const QFont &font) const;

    // Bounded: emptied when full, so that it never grows with the table.
    static constexpr int CacheLimit = 1024;
    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_font;
};
