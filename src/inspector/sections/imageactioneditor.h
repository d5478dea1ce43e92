#pragma once

#include "inspector/inspectorservices.h"
#include "inspector/sections/actionoptions.h"
#include "inspector/sectionsetters.h"
#include "widgets/optionpicker.h"

#include <QWidget>

#include <memory>

class DocumentStateManager;
class InspectorComponentBinding;
class QLineEdit;

// What an image does when tapped in the preview: a category picker and the controls of the
// stored category. Category and target-screen choices go through the section's throttled update;
// the alert texts, system action, component action and target component are written straight
// through the binding on every change. The image never stores an "actionType".
class ImageActionEditor : public QWidget
{
    Q_OBJECT

public:
    ImageActionEditor(const SectionContext &context, ComponentUpdate updateComponentAndNotify,
                      QWidget *parent = nullptr);
    ~ImageActionEditor() override;

    OptionPicker *categoryPicker() const { return m_category; }
    // Shown for "navigation".
    QWidget *targetScreenRow() const { return m_targetScreenRow; }
    OptionPicker *targetScreenPicker() const { return m_targetScreen; }
    // Shown for "alert": the two fields.
    QWidget *alertFields() const { return m_alertFields; }
    QLineEdit *alertTitleField() const { return m_alertTitle; }
    QLineEdit *alertMessageField() const { return m_alertMessage; }
    // Shown for "system".
    QWidget *systemActionRow() const { return m_systemActionRow; }
    OptionPicker *systemActionPicker() const { return m_systemAction; }
    // Shown for "component": the component action and target component rows.
    QWidget *componentRows() const { return m_componentRows; }
    OptionPicker *componentActionPicker() const { return m_componentAction; }
    OptionPicker *targetComponentPicker() const { return m_targetComponent; }

    // Stores `category` and empties the keys of every other category, through the update.
    void setActionCategory(const QString &category);
    // "Select...", then the selected screen's other components by kind name.
    QList<PickerOption> targetComponentOptions() const;
    // Adds each missing appearance key of the image with its default, one write per key.
    void ensureDefaultProperties();

private:
    ActionOptions::ScreenTargets m_screenTargets;
    void chooseTargetScreen(const QString &screenId);
    void writeDirectly(const QString &key, const QString &text);
    void refresh();

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::shared_ptr<DocumentStateManager> m_manager;
    ComponentUpdate m_update;

    OptionPicker *m_category;
    QWidget *m_targetScreenRow;
    OptionPicker *m_targetScreen;
    QWidget *m_alertFields;
    QLineEdit *m_alertTitle;
    QLineEdit *m_alertMessage;
    QWidget *m_systemActionRow;
    OptionPicker *m_systemAction;
    QWidget *m_componentRows;
    OptionPicker *m_componentAction;
    OptionPicker *m_targetComponent;
};
