/*
 * Edits what an image does when tapped: a category picker with the rows for that category below
 * it, one group visible at a time. A category or target-screen choice copies the component,
 * changes keys, passes the copy to the update function given at construction, and refreshes at
 * once. The alert fields, system action, component action and target component are written
 * straight through the binding by ActionOptions::setPropertyTextDirectly. refresh runs on binding
 * changes and, when a document manager is present, on document and selected-screen changes. It
 * re-reads every action key and rebuilds the screen options, and the component options while the
 * component category is chosen. ensureDefaultProperties fills only the image's appearance keys,
 * never its action keys.
 */
#include "inspector/sections/imageactioneditor.h"

#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/actionoptions.h"
#include "inspector/sectionsetters.h"
#include "model/componentproperties.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// These are the stored category values; the empty value of "None" matches none of them, so refresh
// hides every group for it.
const QString navigation = QStringLiteral("navigation");
const QString alert = QStringLiteral("alert");
const QString systemCategory = QStringLiteral("system");
const QString componentCategory = QStringLiteral("component");

QList<PickerOption> categoryOptions()
{
    return {{L10n::tr("None"), QString()},
            {L10n::tr("Navigation"), navigation},
            {L10n::tr("Alert"), alert},
            {L10n::tr("System"), systemCategory},
            {L10n::tr("Component"), componentCategory}};
}

// A caption followed by its picker.
QWidget *pickerRow(const QString &caption, OptionPicker *&picker, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WidgetStyle::caption(caption, row));
    // The new picker is handed back through the reference so the caller's member points at it; the
    // row widget owns it.
    picker = new OptionPicker(row);
    picker->setAccessibleName(caption);
    layout->addWidget(picker);
    layout->addStretch();
    return row;
}

void showText(QLineEdit *field, const QString &text)
{
    // Only a real difference is shown, so the cursor stays where the user types.
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// The update function may be empty. Category and screen choices are then not stored, but the view
// still refreshes.
ImageActionEditor::ImageActionEditor(const SectionContext &context,
                                     ComponentUpdate updateComponentAndNotify, QWidget *parent)
    : QWidget(parent), m_binding(context.binding), m_manager(context.manager),
      m_update(std::move(updateComponentAndNotify))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    column->addWidget(pickerRow(L10n::tr("Category"), m_category, this));
    m_category->setOptions(categoryOptions());
    connect(m_category, &OptionPicker::valueChosen, this, &ImageActionEditor::setActionCategory);

    // The target-screen row is kept as a member so refresh can hide it; its options are filled in
    // refresh from the screen list.
    m_targetScreenRow = pickerRow(L10n::tr("Target Screen"), m_targetScreen, this);
    column->addWidget(m_targetScreenRow);
    connect(m_targetScreen, &OptionPicker::valueChosen, this,
            &ImageActionEditor::chooseTargetScreen);

    m_alertFields = new QWidget(this);
    auto *alertColumn = new QVBoxLayout(m_alertFields);
    alertColumn->setContentsMargins(0, 0, 0, 0);
    m_alertTitle = new QLineEdit(m_alertFields);
    m_alertTitle->setPlaceholderText(L10n::tr("Alert Title"));
    m_alertTitle->setAccessibleName(L10n::tr("Alert Title"));
    alertColumn->addWidget(m_alertTitle);
    m_alertMessage = new QLineEdit(m_alertFields);
    m_alertMessage->setPlaceholderText(L10n::tr("Alert Message"));
    m_alertMessage->setAccessibleName(L10n::tr("Alert Message"));
    alertColumn->addWidget(m_alertMessage);
    column->addWidget(m_alertFields);
    // textEdited fires only when the user types, not on the setText calls in showText, so
    // refreshing never writes a value back.
    connect(m_alertTitle, &QLineEdit::textEdited, this,
            [this](const QString &text) { writeDirectly(PropertyKeys::alertTitle, text); });
    connect(m_alertMessage, &QLineEdit::textEdited, this,
            [this](const QString &text) { writeDirectly(PropertyKeys::alertMessage, text); });

    m_systemActionRow = pickerRow(L10n::tr("System Action"), m_systemAction, this);
    m_systemAction->setOptions(ActionOptions::systemActionOptions());
    column->addWidget(m_systemActionRow);
    connect(m_systemAction, &OptionPicker::valueChosen, this,
            [this](const QString &value) { writeDirectly(PropertyKeys::systemAction, value); });

    m_componentRows = new QWidget(this);
    auto *componentColumn = new QVBoxLayout(m_componentRows);
    componentColumn->setContentsMargins(0, 0, 0, 0);
    // Both component rows sit in one container, so refresh shows or hides them together.
    componentColumn->addWidget(
        pickerRow(L10n::tr("Component Action"), m_componentAction, m_componentRows));
    m_componentAction->setOptions(ActionOptions::componentActionOptions());
    componentColumn->addWidget(
        pickerRow(L10n::tr("Target Component"), m_targetComponent, m_componentRows));
    column->addWidget(m_componentRows);
    connect(m_componentAction, &OptionPicker::valueChosen, this,
            [this](const QString &value) { writeDirectly(PropertyKeys::componentAction, value); });
    connect(m_targetComponent, &OptionPicker::valueChosen, this, [this](const QString &value) {
        writeDirectly(PropertyKeys::targetComponentId, value);
    });

    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &ImageActionEditor::refresh);
    // Without a manager, only binding changes refresh the editor, and the option lists are built
    // with a null manager.
    if (m_manager) {
        // The screens offered as targets and the components of the selected screen.
        connect(m_manager.get(), &DocumentStateManager::currentDocumentChanged, this,
                &ImageActionEditor::refresh);
        connect(m_manager.get(), &DocumentStateManager::selectedScreenChanged, this,
                &ImageActionEditor::refresh);
    }
    refresh();
}

ImageActionEditor::~ImageActionEditor() = default;

void ImageActionEditor::setActionCategory(const QString &category)
{
    // Every key of another category is set to an empty string rather than removed. Example:
    // choosing "alert" empties targetScreenId, systemAction, componentAction and
    // targetComponentId, and keeps alertTitle and alertMessage. Choosing None empties all six.
    PlacedComponent component = m_binding->value();
    StringMap &properties = component.properties;
    properties.insert(PropertyKeys::actionCategory, category);
    if (category != navigation)
        properties.insert(PropertyKeys::targetScreenId, QString());
    if (category != alert) {
        properties.insert(PropertyKeys::alertTitle, QString());
        properties.insert(PropertyKeys::alertMessage, QString());
    }
    if (category != systemCategory)
        properties.insert(PropertyKeys::systemAction, QString());
    if (category != componentCategory) {
        properties.insert(PropertyKeys::componentAction, QString());
        properties.insert(PropertyKeys::targetComponentId, QString());
    }
    if (m_update)
        m_update(component);
    // The rows follow the choice at once, also while the throttle still holds it back.
    refresh();
}

void ImageActionEditor::chooseTargetScreen(const QString &screenId)
{
    // The row is visible only for navigation, so this changes the target screen and leaves the
    // category as it is.
    PlacedComponent component = m_binding->value();
    component.properties.insert(PropertyKeys::targetScreenId, screenId);
    if (m_update)
        m_update(component);
    refresh();
}

void ImageActionEditor::writeDirectly(const QString &key, const QString &text)
{
    // This bypasses the throttle; the editor then refreshes itself so the rows show the written
    // text at once.
    ActionOptions::setPropertyTextDirectly(*m_binding, key, text);
    refresh();
}

QList<PickerOption> ImageActionEditor::targetComponentOptions() const
{
    // The first entry, "Select...", has an empty value, which matches an unset target. Each other
    // component of the screen follows, excluding this one by its id, labelled by its kind's
    // display name and carrying its id as text.
    QList<PickerOption> options{{L10n::tr("Select..."), QString()}};
    const auto others = ActionOptions::otherComponents(m_manager.get(), m_binding->value().id);
    for (const PlacedComponent &other : others)
        options.append({displayName(other.componentType), ActionOptions::idText(other.id)});
    return options;
}

void ImageActionEditor::ensureDefaultProperties()
{
    // Only appearance keys are defaulted here. imagePath defaults to an empty string, which the
    // properties section shows as no image.
    SectionSetters::writeMissingDefaults(
        *m_binding, {{PropertyKeys::imagePath, QString()},
                     {PropertyKeys::fittingMode, ImageDefaults::fittingMode},
                     {PropertyKeys::cornerRadius, ImageDefaults::missingCornerRadius},
                     {PropertyKeys::borderWidth, ImageDefaults::borderWidth},
                     {PropertyKeys::borderColor, ImageDefaults::borderColor},
                     {PropertyKeys::opacity, CommonDefaults::opacity},
                     {PropertyKeys::rotation, CommonDefaults::rotation}});
}

void ImageActionEditor::refresh()
{
    const PlacedComponent component = m_binding->value();
    const StringMap &properties = component.properties;
    // A missing category reads as empty and matches none of the four groups, so all of them are
    // hidden.
    const QString category = properties.value(PropertyKeys::actionCategory);
    m_category->showValue(category);
    m_targetScreenRow->setVisible(category == navigation);
    m_alertFields->setVisible(category == alert);
    m_systemActionRow->setVisible(category == systemCategory);
    m_componentRows->setVisible(category == componentCategory);

    // Screen options are rebuilt from the manager on every refresh, so they follow document and
    // screen changes.
    m_targetScreen->setOptions(m_screenTargets.options(m_manager.get()));
    m_targetScreen->showValue(properties.value(PropertyKeys::targetScreenId));
    showText(m_alertTitle, properties.value(PropertyKeys::alertTitle));
    showText(m_alertMessage, properties.value(PropertyKeys::alertMessage));
    m_systemAction->showValue(properties.value(PropertyKeys::systemAction));
    m_componentAction->showValue(properties.value(PropertyKeys::componentAction));
    // Listing every other component of the screen costs as much as the screen is large, and the
    // list is only seen while a component action is chosen; choosing one refreshes again.
    if (category == componentCategory)
        m_targetComponent->setOptions(targetComponentOptions());
    // The stored target is shown even when the option list was not rebuilt because another
    // category is chosen.
    m_targetComponent->showValue(properties.value(PropertyKeys::targetComponentId));
}
