#include "components/picturerest.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <utility>

PictureRest &PictureRest::shared()
{
    // Owned by the application, so that its timer goes before the event loop does.
    static QPointer<PictureRest> rest;
    if (!rest)
        rest = new PictureRest(QCoreApplication::instance());
    return *rest;
}

PictureRest::PictureRest(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PictureRest::timedOut);
}

bool PictureRest::isResting(QSizeF scale) const
{
    return std::find(m_resting.begin(), m_resting.end(), scale) != m_resting.end() &&
           std::find(m_fast.begin(), m_fast.end(), scale) == m_fast.end();
}

void PictureRest::drewFast(QSizeF scale)
{
    if (std::find(m_fast.begin(), m_fast.end(), scale) == m_fast.end())
        m_fast.push_back(scale);
    // A repaint draws hundreds of pictures fast: the timer is started once, not at each.
    m_sinceFast.start();
    if (!m_timer.isActive())
        m_timer.start(restMs);
}

void PictureRest::timedOut()
{
    const qint64 left = restMs - m_sinceFast.elapsed();
    if (left > 0) {
        m_timer.start(int(left));
        return;
    }
    m_resting = std::exchange(m_fast, {});
    ++m_rests;
    emit rested();
}
