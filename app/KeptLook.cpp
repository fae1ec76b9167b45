#include "app/KeptLook.h"
#include <QPainter>
#include <QStyleOption>

void KeptLook::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if ((element != PE_FrameGroupBox && element != PE_PanelLineEdit) || !frame || option->rect.isEmpty())
        return QProxyStyle::drawPrimitive(element, option, painter, widget);

    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const Look look{int(element), option->rect.size(), int(option->state), option->palette.cacheKey(),
                    int(option->direction), frame->lineWidth, dpr, widget};
    auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto &k) { return k.first == look; });
    if (it == m_kept.end()) {
        QPixmap pm(option->rect.size() * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QStyleOptionFrame at = *frame;
        at.rect.moveTo(0, 0);
        {
            QPainter p(&pm);
            p.setRenderHints(painter->renderHints());
            QProxyStyle::drawPrimitive(element, &at, &p, widget);
        }
        m_kept.emplace_front(look, pm);
        if (m_kept.size() > Kept)
            m_kept.pop_back();
        it = m_kept.begin();
    } else if (it != m_kept.begin()) {
        m_kept.splice(m_kept.begin(), m_kept, it);
        it = m_kept.begin();
    }
    painter->drawPixmap(option->rect.topLeft(), it->second);
}
