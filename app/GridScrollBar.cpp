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
    auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto &k) { return k.first == look; });
    if (it == m_kept.end()) {
        QPixmap pm(size() * look.dpr);
        pm.setDevicePixelRatio(look.dpr);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
        }
        m_kept.emplace_front(look, pm);
        if (m_kept.size() > Kept)
            m_kept.pop_back();
        it = m_kept.begin();
    } else if (it != m_kept.begin()) {
        m_kept.splice(m_kept.begin(), m_kept, it);
        it = m_kept.begin();
    }
    QPainter p(this);
    p.drawPixmap(0, 0, it->second);
}
