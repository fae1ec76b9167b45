#pragma once
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <list>

// Pictures drawn once per look and kept, the most recently used first; the
// least recently used goes when more than Kept are held.
template <typename Look, size_t Kept>
class KeptPictures
{
public:
    // The look's picture; when it is not kept, draw(painter) paints it on a
    // transparent picture of the size.
    template <typename Draw>
    const QPixmap &get(const Look &look, QSize size, qreal dpr, Draw draw)
    {
        auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto &k) { return k.first == look; });
        if (it == m_kept.end()) {
            QPixmap pm(size * dpr);
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            {
                QPainter p(&pm);
                draw(p);
            }
            m_kept.emplace_front(look, pm);
            if (m_kept.size() > Kept)
                m_kept.pop_back();
        } else if (it != m_kept.begin()) {
            m_kept.splice(m_kept.begin(), m_kept, it);
        }
        return m_kept.front().second;
    }

private:
    std::list<std::pair<Look, QPixmap>> m_kept;
};
