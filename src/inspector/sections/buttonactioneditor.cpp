/*
 * Builds the Action part of the button inspector: a category picker and four groups of rows, one
 * per category. refresh shows only the group for the stored category. Picker choices go through
 * write, which copies the component from the section's binding, inserts the changed keys and hands
 * the copy to the section's throttle. The alert text fields go to section setters instead. refresh
 * reads the stored properties back into every control, and refreshTargets fills the target pickers
 * from the selected screen's other components.
 */
#include "inspector/sections/buttonactioneditor.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/actionoptions.h"
#include "inspector/sections/buttonpropertiessection.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/optionpicker.h"
#include "widgets/widgetstyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Stored under the action category key and compared in refresh; the system and component values
// also serve as action types.
const QString navigationCategory = QStringLiteral("navigation");
const QString alertCategory = QStringLiteral("alert");
const QString systemCategory = QStringLiteral("system");
const QString componentCategory = QStringLiteral("component");

QVBoxLayout *rowsLayout(QWidget *rows)
{
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

// Hints and warnings keep a little distance from the row above.
QLabel *spaced(QLabel *label)
{
    label->setContentsMargins(0, 2, 0, 0);
    return label;
}

// Calls setVisible only when the state really changes, so repeated refreshes do not re-show
// unchanged widgets. isHidden is the widget's own flag, so this also works while the editor itself
// is hidden.
void setShown(QWidget *widget, bool shown)
{
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

} // namespace

ButtonActionEditor::ButtonActionEditor(ButtonPropertiesSection &section, QWidget *parent)
    : QWidget(parent), m_section(section)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(WidgetStyle::heading(L10n::tr("Action"), this));
    column->addSpacing(2);

    column->addWidget(WidgetStyle::caption(L10n::tr("Category"), this));
    m_category = new OptionPicker(this);
    m_category->setOptions({{L10n::tr("Navigation"), navigationCategory},
                            {L10n::tr("Alert"), alertCategory},
                            {L10n::tr("System"), systemCategory},
                            {L10n::tr("Component"), componentCategory}});
    column->addWidget(m_category, 0, Qt::AlignLeft);

    // Each category's rows sit in one container, so showing a category takes a single setShown on
    // it.
    m_navigationRows = new QWidget(this);
    QVBoxLayout *navigationRows = rowsLayout(m_navigationRows);
    navigationRows->addWidget(WidgetStyle::caption(L10n::tr("Navigation Target"), this));
    m_navigationTarget = new OptionPicker(this);
    navigationRows->addWidget(m_navigationTarget, 0, Qt::AlignLeft);
    m_navigationHint = spaced(WidgetStyle::hint(
        L10n::tr("Will navigate to selected screen in preview/deploy mode"), this));
    navigationRows->addWidget(m_navigationHint);
    column->addWidget(m_navigationRows);

    m_alertRows = new QWidget(this);
    QVBoxLayout *alertRows = rowsLayout(m_alertRows);
    alertRows->addWidget(WidgetStyle::caption(L10n::tr("Alert Title"), this));
    m_alertTitle = new QLineEdit(this);
    m_alertTitle->setPlaceholderText(L10n::tr("Alert Title"));
    alertRows->addWidget(m_alertTitle);
    alertRows->addWidget(WidgetStyle::caption(L10n::tr("Alert Message"), this));
    m_alertMessage = new QLineEdit(this);
    m_alertMessage->setPlaceholderText(L10n::tr("Alert Message"));
    alertRows->addWidget(m_alertMessage);
    m_alertHint = spaced(WidgetStyle::hint(
        L10n::tr("Will show alert with title and message in preview/deploy mode"), this));
    alertRows->addWidget(m_alertHint);
    column->addWidget(m_alertRows);

    m_systemRows = new QWidget(this);
    QVBoxLayout *systemRows = rowsLayout(m_systemRows);
    systemRows->addWidget(WidgetStyle::caption(L10n::tr("System Action"), this));
    m_systemAction = new OptionPicker(this);
    m_systemAction->setOptions(ActionOptions::systemActionOptions());
    systemRows->addWidget(m_systemAction, 0, Qt::AlignLeft);
    m_systemHint = spaced(
        WidgetStyle::hint(L10n::tr("Will perform system action in preview/deploy mode"), this));
    systemRows->addWidget(m_systemHint);
    column->addWidget(m_systemRows);

    m_componentRows = new QWidget(this);
    QVBoxLayout *componentRows = rowsLayout(m_componentRows);
    componentRows->addWidget(WidgetStyle::caption(L10n::tr("Component Action"), this));
    m_componentAction = new OptionPicker(this);
    m_componentAction->setOptions(ActionOptions::componentActionOptions());
    componentRows->addWidget(m_componentAction, 0, Qt::AlignLeft);
    m_targetRows = new QWidget(this);
    QVBoxLayout *targetRows = rowsLayout(m_targetRows);
    m_videoTargetLabel = WidgetStyle::caption(L10n::tr("Target Video Component"), this);
    targetRows->addWidget(m_videoTargetLabel);
    m_videoTarget = new OptionPicker(this);
    targetRows->addWidget(m_videoTarget, 0, Qt::AlignLeft);
    m_videoWarning = spaced(WidgetStyle::warning(
        L10n::tr("⚠️ No video components available on this screen"), this));
    targetRows->addWidget(m_videoWarning);
    m_targetLabel = WidgetStyle::caption(L10n::tr("Target Component"), this);
    targetRows->addWidget(m_targetLabel);
    m_target = new OptionPicker(this);
    targetRows->addWidget(m_target, 0, Qt::AlignLeft);
    m_targetWarning = spaced(WidgetStyle::warning(
        L10n::tr("⚠️ No other components available on this screen"), this));
    targetRows->addWidget(m_targetWarning);
    m_selectTargetWarning =
        spaced(WidgetStyle::warning(L10n::tr("Please select a target component"), this));
    targetRows->addWidget(m_selectTargetWarning);
    m_componentHint = spaced(WidgetStyle::hint(QString(), this));
    targetRows->addWidget(m_componentHint);
    componentRows->addWidget(m_targetRows);
    column->addWidget(m_componentRows);

    connect(m_category, &OptionPicker::valueChosen, this, &ButtonActionEditor::chooseCategory);
    // Any choice also sets the action type to "navigate". "No Action" stores an empty target with
    // that type still set.
    connect(m_navigationTarget, &OptionPicker::valueChosen, this, [this](const QString &screen) {
        write({{PropertyKeys::targetScreenId, screen},
               {PropertyKeys::actionType, QStringLiteral("navigate")}});
    });
    // These edits go to the section rather than through write; refresh later reads them back
    // through alertTitleField and alertMessageField.
    connect(m_alertTitle, &QLineEdit::textEdited, &m_section,
            &ButtonPropertiesSection::setAlertTitleField);
    connect(m_alertMessage, &QLineEdit::textEdited, &m_section,
            &ButtonPropertiesSection::setAlertMessageField);
    connect(m_systemAction, &OptionPicker::valueChosen, this, [this](const QString &action) {
        write({{PropertyKeys::systemAction, action}, {PropertyKeys::actionType, systemCategory}});
    });
    // "No Action" also clears the target component. Any other action keeps the current target, so
    // switching from "play_video" to "pause_video" keeps the chosen video.
    connect(m_componentAction, &OptionPicker::valueChosen, this, [this](const QString &action) {
        if (action.isEmpty())
            write({{PropertyKeys::componentAction, action},
                   {PropertyKeys::actionType, componentCategory},
                   {PropertyKeys::targetComponentId, QString()}});
        else
            write({{PropertyKeys::componentAction, action},
                   {PropertyKeys::actionType, componentCategory}});
    });
    // Both target pickers store to the same key; refreshTargets shows only the one that matches
    // the action kind.
    const auto chooseTarget = [this](const QString &target) {
        write({{PropertyKeys::targetComponentId, target}});
    };
    connect(m_videoTarget, &OptionPicker::valueChosen, this, chooseTarget);
    connect(m_target, &OptionPicker::valueChosen, this, chooseTarget);
}

void ButtonActionEditor::write(std::initializer_list<std::pair<QString, QString>> changes)
{
    // Each write starts from the binding's current value and changes only the listed keys, so
    // other properties pass through untouched.
    PlacedComponent edited = m_section.binding()->value();
    for (const auto &[key, value] : changes)
        edited.properties.insert(key, value);
    m_section.throttle()->update(edited);
}

void ButtonActionEditor::chooseCategory(const QString &category)
{
    // Choosing the category shown again would empty its own keys.
    if (category == m_shownCategory)
        return;
    // Set here as well as in refresh, so choosing the same category twice before the next refresh
    // is still ignored.
    m_shownCategory = category;
    // Switching empties the action type and every category's keys, so no earlier action stays
    // active; the keys stay present with empty values. targetComponentId is not in the list and is
    // kept. Example: going from a system "print" action to alert stores an empty systemAction.
    write({{PropertyKeys::actionCategory, category},
           {PropertyKeys::actionType, QString()},
           {PropertyKeys::targetScreenId, QString()},
           {PropertyKeys::alertMessage, QString()},
           {PropertyKeys::alertTitle, QString()},
           {PropertyKeys::systemAction, QString()},
           {PropertyKeys::componentAction, QString()}});
}

void ButtonActionEditor::refresh()
{
    const PlacedComponent button = m_section.binding()->value();
    const PropertyReader read(button.properties);
    // Without a stored category, the default from ActionDefaults is shown. m_shownCategory follows
    // what is displayed, which is what chooseCategory compares against.
    const QString category =
        read.text(PropertyKeys::actionCategory, ActionDefaults::actionCategory);
    m_shownCategory = category;
    m_category->showValue(category);
    setShown(m_navigationRows, category == navigationCategory);
    setShown(m_alertRows, category == alertCategory);
    setShown(m_systemRows, category == systemCategory);
    setShown(m_componentRows, category == componentCategory);

    // The cached ScreenTargets rebuilds the screen options only when the screens changed.
    m_navigationTarget->setOptions(m_screenTargets.options(m_section.manager().get()));
    const QString screen = read.text(PropertyKeys::targetScreenId, QString());
    m_navigationTarget->showValue(screen);
    setShown(m_navigationHint, !screen.isEmpty());

    // followAlertKeys gets the button and a flag that is true only while the alert category is
    // shown and the section's m_shownOnce is set. showAlertFields then copies the section's field
    // values into the edits.
    m_section.followAlertKeys(button, category == alertCategory && m_section.m_shownOnce);
    showAlertFields();
    // The hint depends only on the stored title, not on the message.
    setShown(m_alertHint, !read.text(PropertyKeys::alertTitle, QString()).isEmpty());

    const QString systemAction = read.text(PropertyKeys::systemAction, QString());
    m_systemAction->showValue(systemAction);
    setShown(m_systemHint, !systemAction.isEmpty());

    const QString action = read.text(PropertyKeys::componentAction, QString());
    m_componentAction->showValue(action);
    refreshTargets(action, read.text(PropertyKeys::targetComponentId, QString()));
}

void ButtonActionEditor::refreshTargets(const QString &action, const QString &target)
{
    // With no component action, the whole target block is hidden and its pickers are left as they
    // were.
    setShown(m_targetRows, !action.isEmpty());
    if (action.isEmpty())
        return;
    const QList<PlacedComponent> others = m_section.availableComponents();
    // Video actions are recognised by prefix. "play_video" matches, while "toggle_visibility" does
    // not and may target any other component.
    const bool videoAction = action.startsWith(QLatin1String("play_")) ||
                             action.startsWith(QLatin1String("pause_")) ||
                             action.startsWith(QLatin1String("stop_"));
    QList<PickerOption> options;
    for (const PlacedComponent &other : others)
        if (!videoAction || other.componentType == ComponentType::video)
            options.append({ActionOptions::componentLabel(other), ActionOptions::idText(other.id)});
    // Computed before the placeholder is prepended, so it counts only real components.
    const bool listed = !options.isEmpty();

    // Per kind, only one of the picker or its warning shows. A video action with no video
    // components shows just the video warning, and the non-video label, picker and warning stay
    // hidden.
    setShown(m_videoTargetLabel, videoAction && listed);
    setShown(m_videoTarget, videoAction && listed);
    setShown(m_videoWarning, videoAction && !listed);
    setShown(m_targetLabel, !videoAction && listed);
    setShown(m_target, !videoAction && listed);
    setShown(m_targetWarning, !videoAction && !listed);
    OptionPicker *picker = videoAction ? m_videoTarget : m_target;
    options.prepend(
        {videoAction ? L10n::tr("Select a video component...") : L10n::tr("Select a component..."),
         QString()});
    picker->setOptions(options);
    picker->showValue(target);

    // Depends only on an empty stored target, so it can show alongside a "none available" warning.
    setShown(m_selectTargetWarning, target.isEmpty());
    // The hint names the action when the target is one of the screen's components, whatever
    // its kind.
    bool found = false;
    // The search covers all other components, not the filtered options, so a stored non-video
    // target for a video action still gets the hint.
    if (!target.isEmpty())
        for (const PlacedComponent &other : others)
            if (ActionOptions::idText(other.id) == target) {
                found = true;
                break;
            }
    if (found) {
        // Underscores become spaces: "pause_video" gives "Will pause video the selected
        // component".
        QString spoken = action;
        spoken.replace(QLatin1Char('_'), QLatin1Char(' '));
        const QString hint = L10n::tr("Will %1 the selected component").arg(spoken);
        if (m_componentHint->text() != hint)
            m_componentHint->setText(hint);
    }
    setShown(m_componentHint, found);
}

void ButtonActionEditor::showAlertFields()
{
    // Setting the text only when it differs keeps the cursor of a field being typed in, because
    // QLineEdit::setText moves the cursor to the end.
    if (m_alertTitle->text() != m_section.alertTitleField())
        m_alertTitle->setText(m_section.alertTitleField());
    if (m_alertMessage->text() != m_section.alertMessageField())
        m_alertMessage->setText(m_section.alertMessageField());
}
