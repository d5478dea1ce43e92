#pragma once

#include <QComboBox>
#include <QList>

// One entry of a picker: the label shown and the value stored.
struct PickerOption
{
    QString label;
    QString value;
    friend bool operator==(const PickerOption &, const PickerOption &) = default;
};

// A pop-up picker of (label, value) options. It reports only the user's choices (re-choosing the
// shown entry included); showing options or a value reports nothing. A value that matches no
// option selects none.
class OptionPicker : public QComboBox
{
    Q_OBJECT

public:
    explicit OptionPicker(QWidget *parent = nullptr);

    // Rebuilds the list only when the options differ, so an open pop-up is not disturbed.
    void setOptions(const QList<PickerOption> &options);
    QList<PickerOption> options() const { return m_options; }
    // Selects the first option with `value`, or none.
    void showValue(const QString &value);
    // The value of the selected option, or none.
    std::optional<QString> currentValue() const;

    // What the user choosing the option at `index` does.
    void choose(int index);
    // The index of the first option labelled `label`, or -1.
    int indexOfLabel(const QString &label) const;

signals:
    void valueChosen(const QString &value);

protected:
    // The wheel scrolls the panel around the control unless the control has the focus: scrolling
    // past a control must not change what it edits.
    void wheelEvent(QWheelEvent *event) override;

private:
    QList<PickerOption> m_options;
};
