/*
 * Draws group box frames and line edit panels once per look into a cache of 16 pictures and copies
 * them onto the widget. The look covers element, size, state, palette, direction, line width,
 * pixel ratio and widget. Other primitives, options that are not frames, and empty rects go to the
 * base style.
 */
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
    const QPixmap &kept = m_kept.get(look, option->rect.size(), dpr, [&](QPainter &p) {
        QStyleOptionFrame at = *frame;
        // The picture is drawn at its own origin with the caller's render hints, then placed at
        // the option's position.
        at.rect.moveTo(0, 0);
        p.setRenderHints(painter->renderHints());
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
    });
    painter->drawPixmap(option->rect.topLeft(), kept);
}
