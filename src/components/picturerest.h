#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <vector>

// While the scale a picture is shown at keeps changing (zoom steps following one another), the
// picture is drawn through a fast transformation from what it keeps, and smoothed only once
// that scale has rested: `restMs` after the last fast drawing, a rest is announced. Whoever
// shows pictures then paints again those drawn fast; a picture painted at the scale it was last
// painted at, with a rest since, is smoothed as it is painted, so that only the pictures still
// shown are. Main thread only.
class PictureRest : public QObject
{
    Q_OBJECT

public:
    // Longer than the time between the clicks of a user stepping the zoom.
    static constexpr int restMs = 300;

    static PictureRest &shared();

    // Counts the rests announced so far.
    quint64 rests() const { return m_rests; }
    // Whether pictures were drawn fast at `scale` (device pixels per unit across and down)
    // before the last rest, and not since.
    bool isResting(QSizeF scale) const;
    // A picture was drawn fast at `scale`: the rest is awaited again from now.
    void drewFast(QSizeF scale);

signals:
    // The scales drawn fast have rested.
    void rested();

private:
    explicit PictureRest(QObject *parent);
    void timedOut();

    std::vector<QSizeF> m_fast;
    std::vector<QSizeF> m_resting;
    quint64 m_rests = 0;
    QElapsedTimer m_sinceFast;
    QTimer m_timer;
};
