#pragma once

#include <QSlider>

// A horizontal slider over `minimum`…`maximum` in steps of `step`, by index. It reports only what
// the user does (the final value of a drag included); showing a value reports nothing.
class StepSlider : public QSlider
{
    Q_OBJECT

public:
    StepSlider(double minimum, double maximum, double step, QWidget *parent = nullptr);

    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    double step() const { return m_step; }
    // The value of the slider's current position.
    double currentValue() const;
    // Shows the step nearest to `value`, within the range (a value that is not finite shows the
    // minimum); emits nothing.
    void showValue(double value);

    // What the user moving the slider to `value` does (for tests and keyboard steps alike).
    void chooseValue(double value);

signals:
    void valueChosen(double value);

protected:
    // The wheel scrolls the panel around the control unless the control has the focus: scrolling
    // past a control must not change what it edits.
    void wheelEvent(QWheelEvent *event) override;

private:
    double valueAt(int index) const;
    int indexOf(double value) const;

    double m_minimum;
    double m_maximum;
    double m_step;
};
