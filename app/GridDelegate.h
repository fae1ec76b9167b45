#pragma once
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>

// The grid's cells drawn as the standard delegate draws them, each drawn
// once per text and look and then copied: a scan jumps the grid between its
// first and last rows, which repaints every visible cell. Cells the shortcut cannot draw the same way (focus frame, a text too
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
    QPixmap drawCell(const QStyleOptionViewItem &opt, const QStaticText *text, const QRect &textRect, qreal dpr) const;

    struct Look
    {
        QSize size;
        int state = 0;
        qint64 palette = 0;
        int alignment = 0;
        int direction = 0;
        qreal dpr = 1;
        bool operator==(const Look &) const = default;
    };
    struct Cell
    {
        Look look;
        QPixmap picture;
    };
    // What differs between cells of one screen: the same count shows in
    // many rows, selected in one of them.
    struct CellKey
    {
        QString text;
        int width = 0;
        bool selected = false;
        bool operator==(const CellKey &) const = default;
        friend size_t qHash(const CellKey &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.width, k.selected); }
    };

    // Bounded: emptied when full, so that it never grows with the table.
    static constexpr int CacheLimit = 1024;
    mutable QHash<QString, QStaticText> m_texts;
    // The drawn cells by text, about two screens of them.
    static constexpr int CellLimit = 256;
    mutable QHash<CellKey, Cell> m_cells;
    mutable QFont m_font;
};
