/*
 * Maps a range of doubles onto integer positions 0 to round((max - min) / step). valueAt and
 * indexOf convert between positions and values. User actions reach valueChosen through
 * actionTriggered; showValue and chooseValue move the position with signals blocked.
 */
#include "widgets/stepslider.h"

#include <QSignalBlocker>
#include <QWheelEvent>

#include <cmath>

StepSlider::StepSlider(double minimum, double maximum, double step, QWidget *parent)
    : QSlider(Qt::Horizontal, parent), m_minimum(minimum), m_maximum(maximum), m_step(step)
{
    // Example: 0 to 1 in steps of 0.1 gives positions 0 to 10.
    setRange(0, int(std::lround((maximum - minimum) / step)));
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // actionTriggered comes before the position is applied: read sliderPosition(), which
    // already holds the new one, when the action is taken.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        emit valueChosen(valueAt(sliderPosition()));
    });
}

double StepSlider::valueAt(int index) const
{
    // Capped for ranges that are not a whole number of steps. Example: 0 to 1 in steps of 0.4
    // gives lround(2.5) = 3 positions, and position 3 would be 1.2, so it is capped to 1.0.
    return std::min(m_maximum, m_minimum + index * m_step);
}

int StepSlider::indexOf(double value) const
{
    if (!std::isfinite(value))
        return minimum();
    const double index = std::round((value - m_minimum) / m_step);
    return int(std::clamp(index, double(minimum()), double(maximum())));
}

double StepSlider::currentValue() const
{
    return valueAt(sliderPosition());
}

void StepSlider::showValue(double value)
{
    // While the user drags, moving the handle from code would jump it under the pointer, so the
    // shown value waits.
    if (isSliderDown())
        return;
    const QSignalBlocker blocker(this);
    setValue(indexOf(value));
}

void StepSlider::chooseValue(double wanted)
{
    {
        const QSignalBlocker blocker(this);
        setValue(indexOf(wanted));
    }
    // Reads the position back, so the value reported is the snapped and capped one rather than
    // `wanted`.
    emit valueChosen(valueAt(value()));
}

void StepSlider::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSlider::wheelEvent(event);
}
