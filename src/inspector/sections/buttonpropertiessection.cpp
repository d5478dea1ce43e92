/*
 * Builds and drives the inspector section for a button component: a caption field, three colour
 * wells, step sliders for corner radius, font size and icon size, an icon button that opens a
 * picker pop-up, and the action editor. Each user edit becomes a copy of the bound component with
 * one or more keys changed, handed to the throttle's update function. Binding changes and the
 * manager's screen and document changes all call refresh, which runs refreshOnce through m_refresh
 * to re-read every control from the stored properties. The caption and alert fields keep texts of
 * their own, compared with the last stored values seen. A changed stored value replaces the field
 * text, and a changed field text is written back only once the field has come into view and the
 * section is visible.
 */
#include "inspector/sections/buttonpropertiessection.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/actionoptions.h"
#include "inspector/sections/buttonactioneditor.h"
#include "inspector/sectionsetters.h"
#include "inspector/widgets/iconpickerpopover.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/colorwell.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fallbacks that refreshOnce's showNumber passes to read.number for the three slider keys; for
// example, a missing corner radius shows as 8.
constexpr double defaultCornerRadius = 8;
constexpr double defaultFontSize = 16;
constexpr double defaultIconSize = 16;
// The icon button's fixed square side; the glyph size below is used both for the button's icon
// size and for drawing the symbol in refreshOnce.
constexpr int iconButtonSize = 32;
constexpr int iconGlyphSize = 16;

// Zero margins let each nested row line up with the edges of the column it is added to.
QHBoxLayout *row()
{
    auto *result = new QHBoxLayout;
    result->setContentsMargins(0, 0, 0, 0);
    return result;
}

// The number shown beside each slider, in caption font, centred, with a minimum width of 25.
QLabel *valueText(QWidget *parent)
{
    QLabel *text = WidgetStyle::label(QString(), parent);
    text->setFont(WidgetStyle::captionFont(text->font()));
    text->setAlignment(Qt::AlignCenter);
    text->setMinimumWidth(25);
    return text;
}

} // namespace

// The section shares the context's binding and manager. Its throttle is built on the same binding
// with the 150 ms interval and the context's clock, so every throttled write lands on whatever
// component the binding holds.
ButtonPropertiesSection::ButtonPropertiesSection(const SectionContext &context, QWidget *parent)
    : InspectorSection(L10n::tr("Properties"), QStringLiteral("button.horizontal"), parent),
      m_binding(context.binding), m_manager(context.manager),
      m_throttle(
          std::make_unique<ComponentUpdateThrottle>(m_binding, updateInterval, context.clock))
{
    QVBoxLayout *column = contentLayout();
    column->setSpacing(12);
    // Taken once and captured by value in every setter lambda below, so all of them feed the same
    // throttle.
    const ComponentUpdate update = m_throttle->function();

    auto *captionRow = row();
    captionRow->addWidget(WidgetStyle::heading(L10n::tr("Caption"), this));
    m_caption = new QLineEdit(this);
    m_caption->setPlaceholderText(L10n::tr("Button Title"));
    captionRow->addWidget(m_caption, 1);
    column->addLayout(captionRow);
    // textEdited fires only for typing, not for setText, so showCaption can fill the field without
    // looping back into setButtonTitle.
    connect(m_caption, &QLineEdit::textEdited, this, &ButtonPropertiesSection::setButtonTitle);

    column->addWidget(WidgetStyle::divider(this));

    auto *style = new QVBoxLayout;
    style->setSpacing(8);
    style->addWidget(WidgetStyle::heading(L10n::tr("Style"), this));
    auto *colours = row();
    colours->addWidget(WidgetStyle::caption(L10n::tr("Background"), this));
    m_background = new ColorWell(this);
    m_background->setAccessibleName(L10n::tr("Background"));
    colours->addWidget(m_background);
    colours->addWidget(WidgetStyle::caption(L10n::tr("Text Color"), this));
    m_textColour = new ColorWell(this);
    m_textColour->setAccessibleName(L10n::tr("Text Color"));
    colours->addWidget(m_textColour);
    colours->addStretch();
    style->addLayout(colours);

    // sliderRow runs only inside this constructor, so capturing `update` by reference is enough
    // here; the connected lambda takes its own copy because it outlives the constructor.
    const auto sliderRow = [this, &update](QVBoxLayout *group, const char *label,
                                           StepSlider *slider, QLabel *text, const QString &key) {
        auto *sliderRow = row();
        sliderRow->addWidget(WidgetStyle::caption(L10n::tr(label), this));
        sliderRow->addWidget(slider, 1);
        sliderRow->addWidget(text);
        group->addLayout(sliderRow);
        // Each slider writes its own key through setIntegerProperty, which receives the chosen
        // value as a double.
        connect(slider, &StepSlider::valueChosen, this, [this, key, update](double value) {
            SectionSetters::setIntegerProperty(*m_binding, value, key, update);
        });
    };
    m_cornerRadius = new StepSlider(0, 20, 2, this);
    m_cornerRadiusText = valueText(this);
    sliderRow(style, "Corner Radius", m_cornerRadius, m_cornerRadiusText,
              PropertyKeys::cornerRadius);
    m_fontSize = new StepSlider(8, 48, 1, this);
    m_fontSizeText = valueText(this);
    sliderRow(style, "Font Size", m_fontSize, m_fontSizeText, PropertyKeys::fontSize);
    column->addLayout(style);

    auto *icon = new QVBoxLayout;
    icon->setSpacing(8);
    auto *iconRow = row();
    iconRow->addWidget(WidgetStyle::caption(L10n::tr("Icon"), this));
    m_iconButton = new QToolButton(this);
    m_iconButton->setFixedSize(iconButtonSize, iconButtonSize);
    m_iconButton->setIconSize(QSize(iconGlyphSize, iconGlyphSize));
    m_iconButton->setAutoRaise(true);
    m_iconButton->setAccessibleName(L10n::tr("Icon"));
    m_iconButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: rgba(128, 128, 128, 26); border: none; border-radius: 4px; }"));
    iconRow->addWidget(m_iconButton);
    m_position = new OptionPicker(this);
    m_position->setOptions({{L10n::tr("None"), QStringLiteral("none")},
                            {L10n::tr("Left"), QStringLiteral("left")},
                            {L10n::tr("Right"), QStringLiteral("right")}});
    m_position->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_position->setFixedWidth(100);
    iconRow->addWidget(m_position);
    m_iconColour = new ColorWell(this);
    m_iconColour->setAccessibleName(L10n::tr("Icon Color"));
    iconRow->addWidget(m_iconColour);
    iconRow->addStretch();
    icon->addLayout(iconRow);
    m_iconSize = new StepSlider(8, 128, 4, this);
    m_iconSizeText = valueText(this);
    sliderRow(icon, "Size", m_iconSize, m_iconSizeText, PropertyKeys::iconSize);
    column->addLayout(icon);

    column->addWidget(WidgetStyle::divider(this));

    m_actionEditor = new ButtonActionEditor(*this, this);
    column->addWidget(m_actionEditor);

    // Colour wells write straight to the bound component's key; only the background setter also
    // passes the button's default background colour.
    connect(m_background, &ColorWell::colourChosen, this, [this, update](const QColor &colour) {
        SectionSetters::setColorProperty(*m_binding, colour, PropertyKeys::backgroundColor, update,
                                         ButtonDefaults::backgroundColor);
    });
    connect(m_textColour, &ColorWell::colourChosen, this, [this, update](const QColor &colour) {
        SectionSetters::setColorProperty(*m_binding, colour, PropertyKeys::textColor, update);
    });
    connect(m_iconColour, &ColorWell::colourChosen, this, [this, update](const QColor &colour) {
        SectionSetters::setColorProperty(*m_binding, colour, PropertyKeys::iconColor, update);
    });
    // The position picker stores the chosen option value ("none", "left" or "right") as a plain
    // text key through the throttle.
    connect(m_position, &OptionPicker::valueChosen, this,
            [this](const QString &value) { writeProperty(PropertyKeys::iconPosition, value); });
    connect(m_iconButton, &QToolButton::clicked, this, &ButtonPropertiesSection::openIconPicker);

    // A changed binding redraws the section; so do a new selected screen or document, since those
    // change what the target lists and the defaults can show.
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &ButtonPropertiesSection::refresh);
    // The manager is optional; without one only binding changes trigger a refresh.
    if (m_manager) {
        connect(m_manager.get(), &DocumentStateManager::selectedScreenChanged, this,
                &ButtonPropertiesSection::refresh);
        connect(m_manager.get(), &DocumentStateManager::currentDocumentChanged, this,
                &ButtonPropertiesSection::refresh);
    }
    // Fills every control from the bound component at once. m_shownId is still empty, so this
    // first pass never counts as a component switch.
    refresh();
}

ButtonPropertiesSection::~ButtonPropertiesSection()
{
    // Flushed first, while every member is still whole, so an edit still waiting in the throttle
    // reaches the binding before the section goes.
    m_throttle->flush();
    // The children outlive the members; nothing may refresh them through a half-gone section.
    disconnect(m_binding.get(), nullptr, this, nullptr);
    if (m_manager)
        disconnect(m_manager.get(), nullptr, this, nullptr);
}

const QStringList &ButtonPropertiesSection::availableIcons()
{
    // Built once, on the first call, as a function-local static; the array order is the order the
    // picker offers.
    static const QStringList icons = [] {
        const char *const names[] = {"arrow.right",   "arrow.left",    "arrow.up",
                                     "arrow.down",    "chevron.right", "chevron.left",
                                     "chevron.up",    "chevron.down",  "plus",
                                     "minus",         "xmark",         "checkmark",
                                     "star",          "heart",         "bookmark",
                                     "share",         "gear",          "person",
                                     "house",         "car",           "phone",
                                     "envelope",      "calendar",      "clock",
                                     "camera",        "photo",         "video",
                                     "music.note",    "doc",           "folder",
                                     "trash",         "pencil",        "magnifyingglass",
                                     "location",      "wifi",          "battery.100",
                                     "play",          "pause",         "stop",
                                     "forward",       "backward",      "shuffle",
                                     "repeat",        "volume",        "speaker.wave.2",
                                     "speaker.slash", "mic",           "mic.slash"};
        QStringList list;
        for (const char *name : names)
            list.append(QLatin1String(name));
        return list;
    }();
    return icons;
}

// Returns the full list for an empty search. Otherwise it keeps the names containing the search
// text, ignoring case, in list order: "arrow" gives the four arrow names, and "SLASH" gives
// speaker.slash and mic.slash.
QStringList ButtonPropertiesSection::iconsMatching(const QString &search)
{
    if (search.isEmpty())
        return availableIcons();
    QStringList result;
    for (const QString &name : availableIcons())
        if (name.contains(search, Qt::CaseInsensitive))
            result.append(name);
    return result;
}

QList<PlacedComponent> ButtonPropertiesSection::availableComponents() const
{
    // The bound button's own id is passed so that it is left out of its own target lists.
    return ActionOptions::otherComponents(m_manager.get(), m_binding->value().id);
}

QList<PlacedComponent> ButtonPropertiesSection::videoComponents() const
{
    // Keeps availableComponents' order and drops every component that is not a video.
    QList<PlacedComponent> videos;
    for (const PlacedComponent &component : availableComponents())
        if (component.componentType == ComponentType::video)
            videos.append(component);
    return videos;
}

QString ButtonPropertiesSection::componentLabel(const PlacedComponent &component)
{
    return ActionOptions::componentLabel(component);
}

bool ButtonPropertiesSection::isIconPickerShown() const
{
    // The QPointer is null before the first opening, so this is false until the pop-up exists and
    // is visible.
    return m_iconPopover && m_iconPopover->isVisible();
}

// Defaults are checked on every show; the title state below is set up only on the first show.
void ButtonPropertiesSection::showEvent(QShowEvent *event)
{
    InspectorSection::showEvent(event);
    ensureButtonDefaults();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The Caption field comes into view with the stored title; that is no edit.
    const PlacedComponent shown = m_binding->value();
    const PropertyReader read(shown.properties);
    m_seenTitle = read.optionalText(PropertyKeys::title);
    m_buttonTitle = read.text(PropertyKeys::title, ButtonDefaults::title);
    showCaption();
    refresh();
}

void ButtonPropertiesSection::ensureButtonDefaults()
{
    // needsDefaults decides from the component type and the last filled button whether anything is
    // to be written.
    if (!SectionSetters::needsDefaults(*m_binding, ComponentType::button, m_defaultsFilledFor))
        return;
    // The action keys other than the category start as empty texts.
    const QString empty;
    const QList<std::pair<QString, QString>> defaults = {
        {PropertyKeys::backgroundColor, ButtonDefaults::backgroundColor},
        {PropertyKeys::textColor, ButtonDefaults::textColor},
        {PropertyKeys::cornerRadius, ButtonDefaults::cornerRadius},
        {PropertyKeys::iconPosition, ButtonDefaults::iconPosition},
        {PropertyKeys::iconName, ButtonDefaults::iconName},
        {PropertyKeys::iconColor, ButtonDefaults::iconColor},
        {PropertyKeys::iconSize, ButtonDefaults::iconSize},
        {PropertyKeys::fontSize, ButtonDefaults::fontSize},
        {PropertyKeys::actionCategory, ActionDefaults::actionCategory},
        {PropertyKeys::actionType, empty},
        {PropertyKeys::targetScreenId, empty},
        {PropertyKeys::alertTitle, empty},
        {PropertyKeys::alertMessage, empty},
        {PropertyKeys::systemAction, empty},
        {PropertyKeys::componentAction, empty},
        {PropertyKeys::targetComponentId, empty},
    };
    {
        // The title is checked on its own: QHash/QMap value() gives an empty string for a missing
        // key, so both a missing and an empty title get the default. It is written straight
        // through the binding, not through the throttle.
        PlacedComponent component = m_binding->value();
        if (component.properties.value(PropertyKeys::title).isEmpty()) {
            component.properties.insert(PropertyKeys::title, ButtonDefaults::title);
            m_binding->set(component);
        }
    }
    SectionSetters::writeMissingDefaults(*m_binding, defaults);
}

void ButtonPropertiesSection::refresh()
{
    // Every trigger goes through m_refresh, which is handed refreshOnce to run.
    m_refresh.run([this] { refreshOnce(); });
}

void ButtonPropertiesSection::refreshOnce()
{
    PlacedComponent component = m_binding->value();
    // A new id means another component is bound. switchComponent may write that button's defaults,
    // so the component is read again afterwards.
    if (m_shownId && *m_shownId != component.id) {
        m_shownId = component.id;
        switchComponent();
        component = m_binding->value();
    }
    m_shownId = component.id;

    const PropertyReader read(component.properties);
    const std::optional<QString> title = read.optionalText(PropertyKeys::title);
    // The stored title is compared with the last one seen, not with the field. A title that stays
    // the same never overwrites what the user is typing; a stored "OK" changing to "Go" replaces
    // the field text with "Go".
    if (title != m_seenTitle) {
        m_seenTitle = title;
        // A title that disappears leaves the field as it is.
        if (title)
            setButtonTitle(*title);
    }
    showCaption();

    // Each well shows the stored colour, read with the button default and a platform colour as
    // further fallbacks.
    m_background->setColour(read.colour(PropertyKeys::backgroundColor,
                                        ButtonDefaults::backgroundColor,
                                        Colour::fromQColor(PlatformStyle::grey))
                                .toQColor());
    m_textColour->setColour(read.colour(PropertyKeys::textColor, ButtonDefaults::textColor,
                                        Colour::fromQColor(Qt::black))
                                .toQColor());
    const QColor iconColour = read.colour(PropertyKeys::iconColor, ButtonDefaults::iconColor,
                                          Colour::fromQColor(Qt::black))
                                  .toQColor();
    m_iconColour->setColour(iconColour);

    // showNumber moves the slider to the stored number and relabels the text only when the
    // formatted string changes.
    const auto showNumber = [&read](const QString &key, double fallback, StepSlider *slider,
                                    QLabel *text) {
        const double value = read.number(key, fallback);
        slider->showValue(value);
        const QString shown = WholeNumber::text(value, qint64(fallback));
        if (text->text() != shown)
            text->setText(shown);
    };
    showNumber(PropertyKeys::cornerRadius, defaultCornerRadius, m_cornerRadius, m_cornerRadiusText);
    showNumber(PropertyKeys::fontSize, defaultFontSize, m_fontSize, m_fontSizeText);
    showNumber(PropertyKeys::iconSize, defaultIconSize, m_iconSize, m_iconSizeText);

    const QString iconName = read.text(PropertyKeys::iconName, ButtonDefaults::iconName);
    // Drawn again only when it changed: every edit of the button refreshes the section.
    if (iconName != m_shownIconName || iconColour != m_shownIconColour) {
        m_shownIconName = iconName;
        m_shownIconColour = iconColour;
        // The symbol is drawn in the icon colour at the glyph size, and its name becomes the
        // tooltip.
        m_iconButton->setIcon(symbolIcon(iconName, iconColour, iconGlyphSize));
        m_iconButton->setToolTip(iconName);
    }
    m_position->showValue(read.text(PropertyKeys::iconPosition, ButtonDefaults::iconPosition));
    // An open or hidden pop-up is kept pointing at the stored icon, so a choice made elsewhere
    // shows as selected.
    if (m_iconPopover)
        m_iconPopover->setSelectedIcon(iconName);

    // The action editor is refreshed last, after the section's own state for this component is in
    // place.
    m_actionEditor->refresh();
}

void ButtonPropertiesSection::switchComponent()
{
    // An edit still pending is sent before the new button's defaults and texts are handled.
    m_throttle->flush();
    // An open colour dialog or icon pop-up would write its choice to the newly bound button, since
    // the setters always write to *m_binding.
    m_background->closeDialog();
    m_textColour->closeDialog();
    m_iconColour->closeDialog();
    if (m_iconPopover)
        m_iconPopover->close();
    // The button shown now comes on screen here, and takes its defaults as the first did. Only
    // a selected one, though: writing selects, and a cleared selection must stay clear.
    if (isVisible() && m_binding->showsSelection())
        ensureButtonDefaults();

    // The three field states are reloaded from the new button, with texts absent from it shown as
    // the default title or as empty alert fields, so the old button's texts are never written to
    // it.
    const PlacedComponent component = m_binding->value();
    const PropertyReader read(component.properties);
    m_seenTitle = read.optionalText(PropertyKeys::title);
    m_buttonTitle = read.text(PropertyKeys::title, ButtonDefaults::title);
    m_seenAlertTitle = read.optionalText(PropertyKeys::alertTitle);
    m_alertTitleField = read.text(PropertyKeys::alertTitle, QString());
    m_seenAlertMessage = read.optionalText(PropertyKeys::alertMessage);
    m_alertMessageField = read.text(PropertyKeys::alertMessage, QString());
    showCaption();
    m_actionEditor->showAlertFields();
}

void ButtonPropertiesSection::showCaption()
{
    // setText runs only on a real difference, since it would also reset the cursor while the user
    // is typing.
    if (m_caption->text() != m_buttonTitle)
        m_caption->setText(m_buttonTitle);
}

void ButtonPropertiesSection::setButtonTitle(const QString &text)
{
    // An unchanged text does nothing, which also stops refreshOnce's own calls from writing back a
    // title that is already stored.
    if (text == m_buttonTitle)
        return;
    m_buttonTitle = text;
    showCaption();
    // Before the section is first shown the field has not come into view; while hidden
    // nothing is written.
    if (!m_shownOnce || !isVisible())
        return;
    writeProperty(PropertyKeys::title, text);
}

// The alert field setters follow the caption's pattern: they update the state, show it through the
// editor and hand the write to writeAlertField.
void ButtonPropertiesSection::setAlertTitleField(const QString &text)
{
    if (text == m_alertTitleField)
        return;
    m_alertTitleField = text;
    m_actionEditor->showAlertFields();
    writeAlertField(PropertyKeys::alertTitle, text);
}

void ButtonPropertiesSection::setAlertMessageField(const QString &text)
{
    if (text == m_alertMessageField)
        return;
    m_alertMessageField = text;
    m_actionEditor->showAlertFields();
    writeAlertField(PropertyKeys::alertMessage, text);
}

void ButtonPropertiesSection::writeAlertField(const QString &key, const QString &text)
{
    // Nothing is written until followAlertKeys has once seen the alert rows in view, or while the
    // section is hidden.
    if (!m_alertFieldsAppeared || !isVisible())
        return;
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, text);
    // Writing an alert text also sets the action type to "alert", so the stored action matches the
    // field being edited.
    component.properties.insert(PropertyKeys::actionType, QStringLiteral("alert"));
    m_throttle->update(component);
}

// Example: the rows come into view with a stored alert title "Hi" while the field holds "".
// cameIntoView is true, so setAlertTitleField("Hi") shows "Hi" and, with the section visible,
// writes it back with actionType "alert". Already in view, a key that disappears leaves the field
// as it is.
void ButtonPropertiesSection::followAlertKeys(const PlacedComponent &component, bool rowsShown)
{
    const bool cameIntoView = rowsShown && !m_alertRowsShown;
    m_alertRowsShown = rowsShown;
    // While the rows are hidden, nothing is followed; the seen values stay as they were, so coming
    // back into view compares against them.
    if (!rowsShown)
        return;
    const PropertyReader read(component.properties);
    const std::optional<QString> title = read.optionalText(PropertyKeys::alertTitle);
    const std::optional<QString> message = read.optionalText(PropertyKeys::alertMessage);
    const bool titleChanged = title != m_seenAlertTitle;
    const bool messageChanged = message != m_seenAlertMessage;
    // Noted before any write, so that the refresh a write brings sees them as followed.
    m_seenAlertTitle = title;
    m_seenAlertMessage = message;
    // Coming into view, the fields take the stored texts like any other change of theirs: a text
    // that differs from what a field held is written back as an alert.
    m_alertFieldsAppeared = true;
    // In view, they follow the stored keys.
    if (cameIntoView || (titleChanged && title))
        setAlertTitleField(title.value_or(QString()));
    if (cameIntoView || (messageChanged && message))
        setAlertMessageField(message.value_or(QString()));
}

void ButtonPropertiesSection::writeProperty(const QString &key, const QString &value)
{
    // The general write path: one key set on a copy of the bound component and handed to the
    // throttle, which applies it later.
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, value);
    m_throttle->update(component);
}

void ButtonPropertiesSection::openIconPicker()
{
    // The pop-up is made once, as this section's child, so its signals are connected only once.
    if (!m_iconPopover) {
        m_iconPopover = new IconPickerPopover(this);
        connect(m_iconPopover, &IconPickerPopover::iconChosen, this,
                &ButtonPropertiesSection::chooseIcon);
        connect(m_iconPopover, &IconPickerPopover::searchTextEdited, this,
                &ButtonPropertiesSection::searchIcons);
    }
    const PlacedComponent shown = m_binding->value();
    const PropertyReader read(shown.properties);
    // Each opening restores the kept search text and its filtered list and marks the stored icon
    // before placing the pop-up below the button.
    m_iconPopover->setSearchText(m_searchText);
    m_iconPopover->setFilteredIcons(filteredIcons());
    m_iconPopover->setSelectedIcon(read.text(PropertyKeys::iconName, ButtonDefaults::iconName));
    m_iconPopover->showBelow(m_iconButton);
}

void ButtonPropertiesSection::chooseIcon(const QString &name)
{
    // Goes through the throttle; the refresh that follows redraws the button and the pop-up's
    // selection.
    writeProperty(PropertyKeys::iconName, name);
}

void ButtonPropertiesSection::searchIcons(const QString &text)
{
    // The search text is kept in the section, so reopening the pop-up shows the same filter.
    m_searchText = text;
    if (m_iconPopover)
        m_iconPopover->setFilteredIcons(filteredIcons());
}
