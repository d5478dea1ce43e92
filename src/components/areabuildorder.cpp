#include "components/areabuildorder.h"

void AreaBuildOrder::reset(QSizeF page, std::vector<Pending> pending)
{
    m_page = page;
    m_pending = std::move(pending);
    m_next = 0;
}

void AreaBuildOrder::take(const BuildSlice &slice, const std::function<void(qsizetype key)> &make)
{
    const double width = m_page.width() / areasPerSide;
    const double height = m_page.height() / areasPerSide;
    constexpr int rest = areasPerSide * areasPerSide;
    std::vector<bool> taken(m_pending.size(), false);
    int made = 0;
    bool full = false;
    while (!full && m_next <= rest) {
        const QRectF area(double(m_next % areasPerSide) * width,
                          double(m_next / areasPerSide) * height, width, height);
        for (size_t k = 0; k < m_pending.size(); ++k) {
            if (taken[k] || (m_next < rest && !m_pending[k].area.intersects(area)))
                continue;
            if (slice.isFull(made)) {
                full = true;
                break;
            }
            taken[k] = true;
            make(m_pending[k].key);
            ++made;
        }
        if (!full)
            ++m_next;
    }
    size_t left = 0;
    for (size_t k = 0; k < m_pending.size(); ++k)
        if (!taken[k])
            m_pending[left++] = m_pending[k];
    m_pending.resize(left);
}
