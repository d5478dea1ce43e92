/*
 * Builds the shape inspector as two cards. Properties holds the shape picker and the star-only
 * points, inner radius and rotation rows. Colors holds fill, stroke and stroke width. Each control
 * edit copies the binding's component, sets or removes one key and hands the copy to a
 * ComponentUpdateThrottle with a 100 ms interval. refresh reloads every control from the binding
 * on each change. When the shown shape's id changes, refresh flushes held-back edits, closes
 * colour dialogs and, for a visible, selected shape, writes defaults. The destructor flushes once
 * more so a held-back edit still reaches the binding.
 */
#include "inspector/sections/shapepropertiessection.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorsection.h"
#include "inspector/sectionsetters.h"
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
#include <QVBoxLayout>

#include <chrono>

namespace {

// The interval handed to the throttle, together with the context's clock.
constexpr std::chrono::milliseconds interval(100);

const QString star = QStringLiteral("star");
// Fallbacks shown when a key is missing or unreadable.
constexpr double defaultInnerRadius = 0.4;
constexpr double defaultRotation = 0;
constexpr double defaultStrokeWidth = 2;
constexpr int sliderWidth = 100;
constexpr int valueWidth = 30;

struct ShapeKind
{
    const char *value;
    const char *label;
    const char *symbol;
};

// The picker's rows follow this order, and the icon loop below relies on that same order.
constexpr ShapeKind shapeKinds[] = {
    {"star", "Star", "star.fill"},
    {"circle", "Circle", "circle.fill"},
    {"rectangle", "Rectangle", "rectangle.fill"},
    {"square", "Square", "square.fill"},
    {"triangle", "Triangle", "triangle.fill"},
    {"diamond", "Diamond", "diamond.fill"},
};

// A row of the cards: its label, a flexible space, then the control and its value text.
QHBoxLayout *row(const QString &label, QWidget *parent)
{
    auto *result = new QHBoxLayout;
    result->setContentsMargins(0, 0, 0, 0);
    result->addWidget(WidgetStyle::label(label, parent));
    result->addStretch();
    return result;
}

QLabel *valueText(QWidget *parent)
{
    QLabel *text = WidgetStyle::label(QString(), parent);
    text->setFont(WidgetStyle::captionFont(text->font()));
    text->setFixedWidth(valueWidth);
    return text;
}

void showText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

ShapePropertiesSection::ShapePropertiesSection(const SectionContext &context, QWidget *parent)
    : QWidget(parent), m_binding(context.binding),
      m_throttle(std::make_unique<ComponentUpdateThrottle>(m_binding, interval, context.clock))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_propertiesCard =
        new InspectorSection(L10n::tr("Properties"), QStringLiteral("star.fill"), this);
    QVBoxLayout *properties = m_propertiesCard->contentLayout();
    properties->setSpacing(12);

    auto *shapeRow = new QHBoxLayout;
    shapeRow->addWidget(WidgetStyle::label(L10n::tr("Shape"), m_propertiesCard));
    m_shape = new OptionPicker(m_propertiesCard);
    m_shape->setAccessibleName(L10n::tr("Shape"));
    QList<PickerOption> options;
    for (const ShapeKind &kind : shapeKinds)
        options << PickerOption{L10n::tr(kind.label), QLatin1String(kind.value)};
    m_shape->setOptions(options);
    const QColor glyphColour = palette().color(QPalette::Text);
    // Row i of the picker gets the icon of shapeKinds[i], since the options were added in this
    // order.
    for (int i = 0; i < int(std::size(shapeKinds)); ++i)
        m_shape->setItemIcon(i, symbolIcon(QLatin1String(shapeKinds[i].symbol), glyphColour, 14));
    shapeRow->addWidget(m_shape, 1);
    properties->addLayout(shapeRow);
    connect(m_shape, &OptionPicker::valueChosen, this,
            [this](const QString &value) { writeProperty(PropertyKeys::shapeType, value); });

    m_starRows = new QWidget(m_propertiesCard);
    auto *starColumn = new QVBoxLayout(m_starRows);
    starColumn->setContentsMargins(0, 0, 0, 0);
    starColumn->setSpacing(8);

    QHBoxLayout *pointsRow = row(L10n::tr("Points"), m_starRows);
    m_points = new QLineEdit(m_starRows);
    // An empty field shows the default count as a placeholder, and refresh fills the field with
    // that count when the key is missing.
    m_points->setPlaceholderText(ShapeDefaults::points);
    m_points->setAccessibleName(L10n::tr("Points"));
    m_points->setFixedWidth(60);
    pointsRow->addWidget(m_points);
    starColumn->addLayout(pointsRow);
    // textEdited fires only for user typing, not for setText, so refresh loading the field never
    // writes it back.
    connect(m_points, &QLineEdit::textEdited, this, &ShapePropertiesSection::pointsEdited);

    // Sliders store their value as text with a fixed number of decimals: 0.3 for the inner radius
    // becomes "0.30", a rotation of 45 becomes "45", and a stroke width of 2 becomes "2.0".
    const auto sliderRow = [this](QWidget *parent, QVBoxLayout *into, const QString &label,
                                  StepSlider *slider, QLabel *text, const QString &key,
                                  int decimals) {
        QHBoxLayout *layout = row(label, parent);
        slider->setFixedWidth(sliderWidth);
        slider->setAccessibleName(label);
        layout->addWidget(slider);
        layout->addWidget(text);
        into->addLayout(layout);
        connect(slider, &StepSlider::valueChosen, this, [this, key, decimals](double value) {
            writeProperty(key, QString::number(value, 'f', decimals));
        });
    };
    // From 0.1 to 0.9 in steps of 0.1.
    m_innerRadius = new StepSlider(0.1, 0.9, 0.1, m_starRows);
    m_innerRadiusText = valueText(m_starRows);
    sliderRow(m_starRows, starColumn, L10n::tr("Inner Radius"), m_innerRadius, m_innerRadiusText,
              PropertyKeys::innerRadius, 2);
    // From 0 to 360 degrees in steps of 15.
    m_rotation = new StepSlider(0, 360, 15, m_starRows);
    m_rotationText = valueText(m_starRows);
    sliderRow(m_starRows, starColumn, L10n::tr("Rotation"), m_rotation, m_rotationText,
              PropertyKeys::rotation, 0);
    properties->addWidget(m_starRows);
    column->addWidget(m_propertiesCard);

    m_coloursCard = new InspectorSection(L10n::tr("Colors"), QStringLiteral("paintbrush"), this);
    QVBoxLayout *colours = m_coloursCard->contentLayout();
    colours->setSpacing(12);
    const auto wellRow = [this, colours](const QString &label, ColorWell *well,
                                         const QString &key) {
        QHBoxLayout *layout = row(label, m_coloursCard);
        well->setAccessibleName(label);
        layout->addWidget(well);
        colours->addLayout(layout);
        connect(well, &ColorWell::colourChosen, this,
                [this, key](const QColor &colour) { writeColour(key, colour); });
    };
    m_fill = new ColorWell(m_coloursCard);
    wellRow(L10n::tr("Fill Color"), m_fill, PropertyKeys::fillColor);
    m_stroke = new ColorWell(m_coloursCard);
    wellRow(L10n::tr("Stroke Color"), m_stroke, PropertyKeys::strokeColor);
    // From 0 to 10 in steps of 1.
    m_strokeWidth = new StepSlider(0, 10, 1, m_coloursCard);
    m_strokeWidthText = valueText(m_coloursCard);
    sliderRow(m_coloursCard, colours, L10n::tr("Stroke Width"), m_strokeWidth, m_strokeWidthText,
              PropertyKeys::strokeWidth, 1);
    column->addWidget(m_coloursCard);

    // Every change of the binding reloads the controls.
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &ShapePropertiesSection::refresh);
    refresh();
}

ShapePropertiesSection::~ShapePropertiesSection()
{
    // Writes any edit still held back before the section goes away.
    m_throttle->flush();
    // Refresh must not run while members are being torn down; the automatic disconnect in
    // QObject's destructor comes only after they are destroyed.
    disconnect(m_binding.get(), nullptr, this, nullptr);
}

void ShapePropertiesSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    writeDefaults();
}

void ShapePropertiesSection::writeDefaults()
{
    // Does nothing when needsDefaults declines for this binding and shape type;
    // m_defaultsFilledFor is passed along to it.
    if (!SectionSetters::needsDefaults(*m_binding, ComponentType::shape, m_defaultsFilledFor))
        return;
    SectionSetters::writeMissingDefaults(
        *m_binding, {
                        {PropertyKeys::shapeType, ShapeDefaults::shapeType},
                        {PropertyKeys::points, ShapeDefaults::points},
                        {PropertyKeys::innerRadius, ShapeDefaults::innerRadius},
                        {PropertyKeys::rotation, CommonDefaults::rotation},
                        {PropertyKeys::fillColor, ShapeDefaults::fillColor},
                        {PropertyKeys::strokeColor, ShapeDefaults::strokeColor},
                        {PropertyKeys::strokeWidth, ShapeDefaults::strokeWidth},
                    });
}

void ShapePropertiesSection::refresh()
{
    PlacedComponent component = m_binding->value();
    bool reload = false;
    if (m_shownId != component.id) {
        // On the first refresh m_shownId is empty, so there is nothing held back to flush; only
        // the reload happens.
        const bool another = m_shownId.has_value();
        m_shownId = component.id;
        reload = true;
        if (another) {
            // What is still held back, and open colour dialogs, belong to the shape shown before.
            m_throttle->flush();
            m_fill->closeDialog();
            m_stroke->closeDialog();
            // The shape shown now comes on screen here. Only a selected one takes its defaults,
            // though: writing selects, and a cleared selection must stay clear.
            if (isVisible() && m_binding->showsSelection()) {
                writeDefaults();
                // The component is read again so the controls show the defaults just written.
                component = m_binding->value();
            }
        }
    }
    const PropertyReader read(component.properties);

    const std::optional<QString> shapeType = read.optionalText(PropertyKeys::shapeType);
    m_shape->showValue(shapeType.value_or(ShapeDefaults::shapeType));
    // A missing type shows Star in the picker, but the star's own rows only once it is stored.
    m_starRows->setVisible(shapeType == star);

    // The field follows the stored text only when that changes, so typing is never replaced by
    // what it has just written.
    const std::optional<QString> points = read.optionalText(PropertyKeys::points);
    // A new shape always reloads the field, even when it stores the same text as the previous one,
    // so text typed for the previous shape is replaced.
    if (reload || points != m_seenPoints) {
        m_seenPoints = points;
        const QString shown = points.value_or(ShapeDefaults::points);
        if (m_points->text() != shown)
            m_points->setText(shown);
    }

    // For example, a stored "0.35" shows as 0.35 on the slider and "0.35" beside it.
    const double innerRadius = read.number(PropertyKeys::innerRadius, defaultInnerRadius);
    m_innerRadius->showValue(innerRadius);
    showText(m_innerRadiusText, QString::number(innerRadius, 'f', 2));

    const double rotation = read.number(PropertyKeys::rotation, defaultRotation);
    m_rotation->showValue(rotation);
    // A rotation of 45 reads "45°".
    showText(m_rotationText, L10n::tr("%1°").arg(WholeNumber::text(rotation)));

    m_fill->setColour(read.colour(PropertyKeys::fillColor, ShapeDefaults::fillColor,
                                  Colour::fromQColor(PlatformStyle::yellow))
                          .toQColor());
    m_stroke->setColour(read.colour(PropertyKeys::strokeColor, ShapeDefaults::strokeColor,
                                    Colour::fromQColor(PlatformStyle::orange))
                            .toQColor());

    const double strokeWidth = read.number(PropertyKeys::strokeWidth, defaultStrokeWidth);
    m_strokeWidth->showValue(strokeWidth);
    showText(m_strokeWidthText, QString::number(strokeWidth, 'f', 1));
}

void ShapePropertiesSection::pointsEdited(const QString &text)
{
    // Stored as typed; the shape view decides what text that is no count draws.
    writeProperty(PropertyKeys::points, text);
}

void ShapePropertiesSection::writeProperty(const QString &key, const QString &value)
{
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, value);
    // The throttle decides when the edited copy reaches the binding.
    m_throttle->update(component);
}

void ShapePropertiesSection::writeColour(const QString &key, const QColor &colour)
{
    PlacedComponent component = m_binding->value();
    // Only red, green and blue are kept; a colour without them takes the key away.
    const std::optional<QString> hex =
        colour.isValid() ? Colour::fromQColor(colour).toHex() : std::nullopt;
    if (hex)
        component.properties.insert(key, *hex);
    else
        component.properties.remove(key);
    m_throttle->update(component);
}
