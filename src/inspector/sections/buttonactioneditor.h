#pragma once

#include "inspector/sections/actionoptions.h"

#include <QString>
#include <QWidget>

class ButtonPropertiesSection;
class OptionPicker;
class QLabel;
class QLineEdit;

// The Button section's "Action" group: a category picker and the rows of the stored category.
// It writes the action keys, each with the matching "actionType", through its section's
// throttle; the alert fields show the section's field states.
class ButtonActionEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonActionEditor(ButtonPropertiesSection &section, QWidget *parent = nullptr);

    // Shows the bound component's action; the section calls it on every change.
    void refresh();
    // Shows the section's alert field states.
    void showAlertFields();

    OptionPicker *categoryPicker() const { return m_category; }

    QWidget *navigationRows() const { return m_navigationRows; }
    OptionPicker *navigationTargetPicker() const { return m_navigationTarget; }
    QLabel *navigationHint() const { return m_navigationHint; }

    QWidget *alertRows() const { return m_alertRows; }
    QLineEdit *alertTitleEdit() const { return m_alertTitle; }
    QLineEdit *alertMessageEdit() const { return m_alertMessage; }
    QLabel *alertHint() const { return m_alertHint; }

    QWidget *systemRows() const { return m_systemRows; }
    OptionPicker *systemActionPicker() const { return m_systemAction; }
    QLabel *systemHint() const { return m_systemHint; }

    QWidget *componentRows() const { return m_componentRows; }
    OptionPicker *componentActionPicker() const { return m_componentAction; }
    OptionPicker *videoTargetPicker() const { return m_videoTarget; }
    QLabel *videoWarning() const { return m_videoWarning; }
    OptionPicker *targetPicker() const { return m_target; }
    QLabel *targetWarning() const { return m_targetWarning; }
    QLabel *selectTargetWarning() const { return m_selectTargetWarning; }
    QLabel *componentHint() const { return m_componentHint; }

private:
    ActionOptions::ScreenTargets m_screenTargets;
    void chooseCategory(const QString &category);
    // A copy of the bound component with `changes` set, handed to the section's throttle.
    void write(std::initializer_list<std::pair<QString, QString>> changes);
    void refreshTargets(const QString &action, const QString &target);

    ButtonPropertiesSection &m_section;
    // The category the picker last showed or the user last chose.
    QString m_shownCategory;

    OptionPicker *m_category;
    QWidget *m_navigationRows;
    OptionPicker *m_navigationTarget;
    QLabel *m_navigationHint;
    QWidget *m_alertRows;
    QLineEdit *m_alertTitle;
    QLineEdit *m_alertMessage;
    QLabel *m_alertHint;
    QWidget *m_systemRows;
    OptionPicker *m_systemAction;
    QLabel *m_systemHint;
    QWidget *m_componentRows;
    OptionPicker *m_componentAction;
    QWidget *m_targetRows;
    QLabel *m_videoTargetLabel;
    OptionPicker *m_videoTarget;
    QLabel *m_videoWarning;
    QLabel *m_targetLabel;
    OptionPicker *m_target;
    QLabel *m_targetWarning;
    QLabel *m_selectTargetWarning;
    QLabel *m_componentHint;
};
