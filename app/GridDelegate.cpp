#include "app/GridDelegate.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>

const QStaticText &GridDelegate::laidOut(const QString &text, const QFont &font) const
{
    if (font != m_font) {
        m_texts.clear();
        m_font = font;
    }
    auto it = m_texts.find(text);
    if (it != m_texts.end())
        return *it;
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
    const QStyleOptionViewItem inside = opt;
    initStyleOption(&opt, index);
    const bool plain = !(opt.state & QStyle::State_HasFocus)
        && (opt.features & ~QStyleOptionViewItem::WrapText) == QStyleOptionViewItem::HasDisplay
        && !opt.text.contains(QLatin1Char('\n'));
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText *st = plain && !opt.text.isEmpty() ? &laidOut(opt.text, opt.font) : nullptr;
    if (!plain || (st && st->size().width() > textRect.width()))
        return QStyledItemDelegate::paint(painter, inside, index);

    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (!st)
        return;
    const QPalette::ColorGroup cg = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                            ? QPalette::Normal
                                                                         : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment, st->size().toSize(), textRect);
    painter->save();
    painter->setPen(opt.palette.color(cg, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawStaticText(at.topLeft(), *st);
    painter->restore();
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem inside = option;
    inside.rect.adjust(0, 0, -1, -1);
    QStyledItemDelegate::updateEditorGeometry(editor, inside, index);
}
