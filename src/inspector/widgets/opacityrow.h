#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class StepSlider;

// "Opacity", a slider from 0 to 1 in steps of 0.05 and the stored opacity as a whole percentage.
class OpacityRow : public QWidget
{
    Q_OBJECT

public:
    // `setter` is called with each value the user moves the slider to.
    explicit OpacityRow(std::function<void(double)> setter, QWidget *parent = nullptr);

    // Shows the slider at `sliderValue` and the caption for the stored opacity text (none when
    // the key is missing): its value × 100, truncated, with a percent sign; 100 when unreadable.
    void refresh(double sliderValue, const std::optional<QString> &storedOpacity);

    StepSlider *slider() const { return m_slider; }
    QLabel *valueLabel() const { return m_value; }

private:
    StepSlider *m_slider;
    QLabel *m_value;
};
