/*
 * A combo box whose rows match m_options by index. setOptions rebuilds the items, and setOptions
 * and showValue change the selection with signals blocked. Only activated, from the user or from
 * choose, becomes valueChosen. Lookups read m_options, not the combo's item data.
 */
#include "widgets/optionpicker.h"

#include <QSignalBlocker>
#include <QWheelEvent>

OptionPicker::OptionPicker(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setFocusPolicy(Qt::StrongFocus);
    // activated is the user's choice only; currentIndexChanged also follows the program.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_options.size())
            emit valueChosen(m_options.at(index).value);
    });
}

void OptionPicker::setOptions(const QList<PickerOption> &options)
{
    if (options == m_options)
        return;
    // Read before clear, which resets the index. A remembered value that is no longer offered
    // leaves nothing selected.
    const std::optional<QString> shown = currentValue();
    const QSignalBlocker blocker(this);
    m_options = options;
    clear();
    for (const PickerOption &option : options)
        addItem(option.label, option.value);
    if (shown)
        showValue(*shown);
    else
        setCurrentIndex(-1);
}

void OptionPicker::showValue(const QString &value)
{
    int index = -1;
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).value == value) {
            index = i;
            break;
        }
    }
    // The index stays -1 when no option matches, so a missing value selects none.
    if (index == currentIndex())
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

std::optional<QString> OptionPicker::currentValue() const
{
    const int index = currentIndex();
    if (index < 0 || index >= m_options.size())
        return std::nullopt;
    return m_options.at(index).value;
}

// The blocker keeps setCurrentIndex from emitting anything. Emitting activated afterwards lets the
// constructor's lambda turn it into valueChosen, just as a user's click would.
void OptionPicker::choose(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit activated(index);
}

int OptionPicker::indexOfLabel(const QString &label) const
{
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i).label == label)
            return i;
    return -1;
}

// Ignoring the event passes it to the parent, so the surrounding scroll area scrolls instead.
void OptionPicker::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
