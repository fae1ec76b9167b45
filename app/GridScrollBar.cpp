#include "app/GridScrollBar.h"
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

void GridScrollBar::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // A scroll bar under the mouse or pressed is drawn as it is: the style
    // may animate it.
    if (underMouse() || isSliderDown() || opt.activeSubControls != QStyle::SC_None) {
        QPainter p(this);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
        return;
    }
    const Look look{size(), style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
                    int(opt.state), int(opt.activeSubControls), opt.palette.cacheKey(), devicePixelRatio()};
    const QPixmap &kept = m_kept.get(look, size(), look.dpr, [&](QPainter &p) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
    });
    QPainter p(this);
    p.drawPixmap(0, 0, kept);
}
