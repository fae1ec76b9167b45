#pragma once
#include "app/KeptPictures.h"
#include <QScrollBar>

// The grid's scroll bar drawn by the style once per look and kept: every
// scan moves it between the first and the last row, and the style paints a
// full-height gradient each time (in worker threads, which a busy machine
// makes wait). The same slider place, size, state and colours give the same
// pixels, so the kept picture is shown instead.
class GridScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look
    {
        QSize size;
        QRect slider;
        int state = 0;
        int active = 0;
        qint64 palette = 0;
        qreal dpr = 1;
        bool operator==(const Look &) const = default;
    };
    KeptPictures<Look, 8> m_kept;
};
