/*
 * Draws plain grid cells from two caches: laidOut keeps each text prepared for the current font,
 * and paint draws each cell once into an opaque picture keyed by text, width and selection,
 * redrawing it only when its Look changes. Cells with focus, features beyond display text, a line
 * break, or text wider than the inner rect go to the standard delegate. Both paint and
 * updateEditorGeometry take one pixel off the right and bottom of the cell.
 */
#include "app/GridDelegate.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>

const QStaticText &GridDelegate::laidOut(const QString &text, const QFont &font) const
{
    // The cell cache has no font in its key, so a font change empties it along with the prepared
    // texts.
    if (font != m_font) {
        m_texts.clear();
        m_cells.clear();
        m_font = font;
    }
    auto it = m_texts.find(text);
    if (it != m_texts.end())
        return *it;
    // Emptied whole, not trimmed: the 1025th distinct text starts a fresh cache.
    if (m_texts.size() >= CacheLimit)
        m_texts.clear();
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    st.prepare(QTransform(), font);
    return *m_texts.insert(text, st);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // The view draws the grid lines on the cell's last pixel row and column.
    opt.rect.adjust(0, 0, -1, -1);
    // Copied before initStyleOption, so the standard delegate gets the option as passed in, only
    // one pixel smaller.
    const QStyleOptionViewItem inside = opt;
    initStyleOption(&opt, index);
    // Word wrap is ignored because a one-line text fits on one line either way.
    const bool plain = !(opt.state & QStyle::State_HasFocus)
        && (opt.features & ~QStyleOptionViewItem::WrapText) == QStyleOptionViewItem::HasDisplay
        && !opt.text.contains(QLatin1Char('\n'));
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    // An empty text gets no static text, and drawCell then paints only the background and the item
    // panel.
    const QStaticText *st = plain && !opt.text.isEmpty() ? &laidOut(opt.text, opt.font) : nullptr;
    // Only the standard delegate elides, so a text 120 pixels wide in a text rect 94 pixels wide
    // goes to it.
    if (!plain || (st && st->size().width() > textRect.width()))
        return QStyledItemDelegate::paint(painter, inside, index);

    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const Look look{opt.rect.size(), int(opt.state), opt.palette.cacheKey(), int(opt.displayAlignment),
                    int(opt.direction), dpr};
    const CellKey key{opt.text, opt.rect.width(), bool(opt.state & QStyle::State_Selected)};
    auto it = m_cells.find(key);
    if (it == m_cells.end()) {
        if (m_cells.size() >= CellLimit)
            m_cells.clear();
        it = m_cells.insert(key, Cell());
    }
    // A cell with the same key but a new look is redrawn in place, so the entry count grows only
    // with new keys.
    if (it->picture.isNull() || !(it->look == look)) {
        it->look = look;
        // The text rect is moved into the picture's coordinates, whose origin is the cell's top
        // left.
        it->picture = drawCell(opt, st, textRect.translated(-opt.rect.topLeft()), dpr);
    }
    painter->drawPixmap(opt.rect.topLeft(), it->picture);
}

// The cell as the view shows it: the view's background, the item's panel
// (the selection) and the text, on an opaque picture that is copied, not
// blended, onto the grid.
QPixmap GridDelegate::drawCell(const QStyleOptionViewItem &opt, const QStaticText *text, const QRect &textRect, qreal dpr) const
{
    QPixmap pm(opt.rect.size() * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(opt.palette.color(QPalette::Base));
    QPainter p(&pm);
    QStyleOptionViewItem at = opt;
    at.rect.moveTo(0, 0);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &at, &p, widget);
    if (!text)
        return pm;
    const QPalette::ColorGroup cg = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                            ? QPalette::Normal
                                                                         : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    p.setPen(opt.palette.color(cg, selected ? QPalette::HighlightedText : QPalette::Text));
    p.setFont(opt.font);
    // For example, right-aligned text 40 pixels wide in a text rect from x 3 that is 94 pixels
    // wide starts at x 57.
    p.drawStaticText(QStyle::alignedRect(opt.direction, opt.displayAlignment, text->size().toSize(), textRect).topLeft(), *text);
    return pm;
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem inside = option;
    inside.rect.adjust(0, 0, -1, -1);
    QStyledItemDelegate::updateEditorGeometry(editor, inside, index);
}
