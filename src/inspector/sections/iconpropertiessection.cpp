/*
 * Builds the Icon component's property rows and keeps them in step with the bound component: a
 * symbol button, a colour well, a size slider with its numeric readout, and a weight picker. Each
 * control's change goes through writeProperty, which copies the component, edits one key and hands
 * the copy to the throttle, which applies edits at most once per updateInterval. refresh runs on
 * every binding change and reads each key with its default into the controls. When the bound id
 * changes, it first flushes pending edits and closes the colour dialog and pop-up left from the
 * previous icon. The pop-up is made on first opening and given the search text kept here, so a
 * search survives closing it.
 */
#include "inspector/sections/iconpropertiessection.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sectionsetters.h"
#include "inspector/widgets/iconpickerpopover.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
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

// Fallback used when reading the icon size key, and the fallback passed to WholeNumber::text for
// the readout.
constexpr double defaultSize = 24;
// The picker button is a 40 square that draws its symbol at 24 inside it.
constexpr int buttonSize = 40;
constexpr int buttonGlyphSize = 24;

// Labels are translated; the stored values are the fixed weight names written to the iconWeight
// key.
QList<PickerOption> weightOptions()
{
    return {{L10n::tr("Ultra Light"), QStringLiteral("ultraLight")},
            {L10n::tr("Thin"), QStringLiteral("thin")},
            {L10n::tr("Light"), QStringLiteral("light")},
            {L10n::tr("Regular"), QStringLiteral("regular")},
            {L10n::tr("Medium"), QStringLiteral("medium")},
            {L10n::tr("Semibold"), QStringLiteral("semibold")},
            {L10n::tr("Bold"), QStringLiteral("bold")},
            {L10n::tr("Heavy"), QStringLiteral("heavy")},
            {L10n::tr("Black"), QStringLiteral("black")}};
}

} // namespace

// The throttle shares the binding and takes updateInterval and the context's clock. The catalogue
// is moved in, so a catalogue built with its own availability test can replace the default one.
IconPropertiesSection::IconPropertiesSection(const SectionContext &context, IconCatalog catalog,
                                             QWidget *parent)
    : InspectorSection(L10n::tr("Properties"), QStringLiteral("face.smiling"), parent),
      m_binding(context.binding), m_throttle(std::make_unique<ComponentUpdateThrottle>(
                                      m_binding, updateInterval, context.clock)),
      m_catalog(std::move(catalog))
{
    QVBoxLayout *column = contentLayout();
    column->setSpacing(12);
    // Each row holds a translated label on the left, a stretch, then the control and an optional
    // trailing widget such as the size readout.
    const auto addRow = [this, column](const char *label, QWidget *control,
                                       QWidget *after = nullptr) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(WidgetStyle::label(L10n::tr(label), this));
        row->addStretch();
        row->addWidget(control);
        if (after)
            row->addWidget(after);
        column->addLayout(row);
    };

    m_iconButton = new QToolButton(this);
    m_iconButton->setFixedSize(buttonSize, buttonSize);
    m_iconButton->setIconSize(QSize(buttonGlyphSize, buttonGlyphSize));
    m_iconButton->setAutoRaise(true);
    m_iconButton->setAccessibleName(L10n::tr("Icon"));
    m_iconButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: rgba(128, 128, 128, 26); border: none; border-radius: 6px; }"));
    addRow("Icon", m_iconButton);

    m_colour = new ColorWell(this);
    m_colour->setAccessibleName(L10n::tr("Color"));
    addRow("Color", m_colour);

    // The size slider runs from 8 to 256 in steps of 4.
    m_size = new StepSlider(8, 256, 4, this);
    m_size->setFixedWidth(140);
    m_sizeText = WidgetStyle::label(QString(), this);
    m_sizeText->setFont(WidgetStyle::captionFont(m_sizeText->font()));
    m_sizeText->setAlignment(Qt::AlignCenter);
    m_sizeText->setFixedWidth(30);
    addRow("Size", m_size, m_sizeText);

    m_weight = new OptionPicker(this);
    m_weight->setOptions(weightOptions());
    m_weight->setFixedWidth(120);
    m_weight->setAccessibleName(L10n::tr("Weight"));
    addRow("Weight", m_weight);

    connect(m_iconButton, &QToolButton::clicked, this, &IconPropertiesSection::openIconPicker);
    connect(m_colour, &ColorWell::colourChosen, this, [this](const QColor &colour) {
        // A colour without a hex form leaves the key out; the default comes back on the next
        // appearance.
        writeProperty(PropertyKeys::iconColor,
                      colour.isValid() ? Colour::fromQColor(colour).toHex() : std::nullopt);
    });
    // Sizes are stored with no decimals: a value of 31.6 would be written as "32".
    connect(m_size, &StepSlider::valueChosen, this, [this](double value) {
        writeProperty(PropertyKeys::iconSize, QString::number(value, 'f', 0));
    });
    // The weight is stored as the option's value, for example "semibold", not as its translated
    // label.
    connect(m_weight, &OptionPicker::valueChosen, this,
            [this](const QString &value) { writeProperty(PropertyKeys::iconWeight, value); });
    // refresh runs on every change of the bound component, including changes this section writes
    // itself.
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &IconPropertiesSection::refresh);
    // Fills the controls from the current component before the section is first shown.
    refresh();
}

// Flushing first sends any edit the throttle still holds while the binding is still reachable.
// Disconnecting afterwards keeps a later changed signal from calling refresh on a section being
// torn down.
IconPropertiesSection::~IconPropertiesSection()
{
    m_throttle->flush();
    disconnect(m_binding.get(), nullptr, this, nullptr);
}

bool IconPropertiesSection::isIconPickerShown() const
{
    // QPointer becomes null if the pop-up was destroyed, so this is false in that case as well as
    // while the pop-up is hidden.
    return m_popover && m_popover->isVisible();
}

// Each time the section comes into view, the icon's missing keys are filled with their defaults.
void IconPropertiesSection::showEvent(QShowEvent *event)
{
    InspectorSection::showEvent(event);
    writeDefaults();
}

void IconPropertiesSection::writeDefaults()
{
    // Another kind is bound while this section is on its way out.
    if (m_binding->value().componentType != ComponentType::icon)
        return;
    // The defaults go to the binding directly rather than through the throttle, so they do not
    // wait for the throttle interval.
    SectionSetters::writeMissingDefaults(*m_binding,
                                         {{PropertyKeys::iconName, IconDefaults::iconName},
                                          {PropertyKeys::iconColor, IconDefaults::iconColor},
                                          {PropertyKeys::iconSize, IconDefaults::iconSize},
                                          {PropertyKeys::iconWeight, IconDefaults::iconWeight}});
}

void IconPropertiesSection::refresh()
{
    // m_shownId is empty only before the first refresh, so the first run never counts as a switch
    // to another icon.
    const QUuid id = m_binding->value().id;
    if (m_shownId && *m_shownId != id) {
        m_shownId = id;
        // Another icon: what is open belongs to the one left, and the one shown now comes on
        // screen with its missing keys filled in like the first. Only a selected one, though:
        // writing selects, and a cleared selection must stay clear.
        m_throttle->flush();
        m_colour->closeDialog();
        if (m_popover)
            m_popover->close();
        if (isVisible() && m_binding->showsSelection())
            writeDefaults();
    }
    m_shownId = id;

    // Read after any defaults written above, so the controls show those defaults.
    const PlacedComponent component = m_binding->value();
    const PropertyReader read(component.properties);
    // Reads the icon colour with IconDefaults::iconColor and the platform blue as the two
    // fallbacks handed to the reader.
    const QColor colour = read.colour(PropertyKeys::iconColor, IconDefaults::iconColor,
                                      Colour::fromQColor(PlatformStyle::blue))
                              .toQColor();
    m_colour->setColour(colour);

    const double size = read.number(PropertyKeys::iconSize, defaultSize);
    m_size->showValue(size);
    // The readout is the size as a whole number, with defaultSize as the fallback; setText is
    // skipped when the text is unchanged.
    const QString sizeText = WholeNumber::text(size, qint64(defaultSize));
    if (m_sizeText->text() != sizeText)
        m_sizeText->setText(sizeText);

    m_weight->showValue(read.text(PropertyKeys::iconWeight, IconDefaults::iconWeight));

    const QString name = read.text(PropertyKeys::iconName, IconDefaults::iconName);
    // Drawn again only when it changed: every edit of the icon refreshes the section.
    if (name != m_shownIconName || colour != m_shownIconColour || m_iconButton->icon().isNull()) {
        // Remembering the name and colour lets the next refresh skip redrawing. The null-icon test
        // above makes the first refresh draw the symbol even if nothing was remembered yet.
        m_shownIconName = name;
        m_shownIconColour = colour;
        m_iconButton->setIcon(symbolIcon(name, colour, buttonGlyphSize));
        m_iconButton->setToolTip(name);
    }
    // The pop-up, whether open or closed, keeps its highlighted symbol in step with the stored
    // name.
    if (m_popover)
        m_popover->setSelectedIcon(name);
}

// A value inserts or replaces the key, and nullopt removes it. The throttle receives the whole
// copied component, not just this one key.
void IconPropertiesSection::writeProperty(const QString &key, const std::optional<QString> &value)
{
    PlacedComponent component = m_binding->value();
    if (value)
        component.properties.insert(key, *value);
    else
        component.properties.remove(key);
    m_throttle->update(component);
}

void IconPropertiesSection::setSearchText(const QString &text)
{
    // Setting the same text again changes nothing and skips refiltering.
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Without a pop-up only the text is kept; openIconPicker passes it on when the pop-up is made.
    if (m_popover) {
        m_popover->setSearchText(text);
        m_popover->setFilteredIcons(filteredIcons());
    }
}

void IconPropertiesSection::openIconPicker()
{
    // The pop-up is parented to this section and reused on later openings, so its signals are
    // connected only once.
    if (!m_popover) {
        m_popover = new IconPickerPopover(this);
        connect(m_popover, &IconPickerPopover::iconChosen, this,
                [this](const QString &name) { writeProperty(PropertyKeys::iconName, name); });
        connect(m_popover, &IconPickerPopover::searchTextEdited, this,
                &IconPropertiesSection::setSearchText);
    }
    const PropertyReader read(m_binding->value().properties);
    // The search text goes in before the filtered list so the two agree. Then the stored name, or
    // the default name if none is stored, is marked as selected before the pop-up opens below the
    // button.
    m_popover->setSearchText(m_searchText);
    m_popover->setFilteredIcons(filteredIcons());
    m_popover->setSelectedIcon(read.text(PropertyKeys::iconName, IconDefaults::iconName));
    m_popover->showBelow(m_iconButton);
}
