#pragma once
#include "app/KeptPictures.h"
#include <QProxyStyle>

// The window's style, with the frames that every scan repaints (the group
// boxes behind the changing labels, the barcode box) drawn once per look
// and kept: the style draws them as anti-aliased rounded shapes and
// scaled pictures, which costs more than the scan's commit.
class KeptLook : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    struct Look
    {
        int element = 0;
        QSize size;
        int state = 0;
        qint64 palette = 0;
        int direction = 0;
        int lineWidth = 0;
        qreal dpr = 1;
        const void *widget = nullptr; // compared, never followed
        bool operator==(const Look &) const = default;
    };
    mutable KeptPictures<Look, 16> m_kept;
};
