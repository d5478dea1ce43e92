/*
 * Builds the Map's card of two coordinate text fields and a zoom slider, all bound to one
 * component through the binding. A user edit goes from a field or the slider into store, which
 * copies the component, replaces one property and sets it back. The binding's changed signal then
 * runs refresh, which reads the properties with their defaults and updates only the widgets whose
 * shown value differs. The destructor cuts every signal path into this object before its fields
 * are torn down.
 */
#include "inspector/sections/mappropertiessection.h"

#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sectionsetters.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/stepslider.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Zoom shown when the properties give none; it lies inside the slider's range of 50 to 2000000.
constexpr double defaultZoom = 500;

// The placeholder is the default coordinate, so an empty field still shows, greyed, the value the
// map falls back to.
QLineEdit *coordinateField(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(120);
    return field;
}

void showText(QLineEdit *field, const QString &text)
{
    // Only a changed value replaces the text, so the cursor stays where the user types.
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// Traced: 2000000 gives "2000000" and gains ".0"; 12.5 gives "12.5" and is kept as it is.
QString MapPropertiesSection::zoomText(double zoom)
{
    // The 'g' form would write large values with an exponent ("2e+06").
    QString text = QString::number(zoom, 'f', QLocale::FloatingPointShortest);
    // QString::number does not follow the locale, so the decimal separator is always '.' and this
    // check finds it.
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

MapPropertiesSection::MapPropertiesSection(const SectionContext &context, QWidget *parent)
    : QWidget(parent), m_binding(context.binding)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);

    auto *title = WidgetStyle::label(L10n::tr("Properties"), this);
    title->setFont(WidgetStyle::headlineFont(title->font()));
    column->addWidget(title);
    column->addSpacing(4);

    auto *latitudeRow = new QHBoxLayout;
    latitudeRow->addWidget(WidgetStyle::label(L10n::tr("Latitude"), this));
    m_latitude = coordinateField(MapDefaults::latitude, this);
    m_latitude->setAccessibleName(L10n::tr("Latitude"));
    latitudeRow->addWidget(m_latitude);
    latitudeRow->addStretch();
    column->addLayout(latitudeRow);
    // textEdited fires only on the user's typing, not on the setText calls in refresh, so showing
    // a value never writes it back.
    connect(m_latitude, &QLineEdit::textEdited, this,
            [this](const QString &text) { store(PropertyKeys::latitude, text); });

    auto *longitudeRow = new QHBoxLayout;
    longitudeRow->addWidget(WidgetStyle::label(L10n::tr("Longitude"), this));
    m_longitude = coordinateField(MapDefaults::longitude, this);
    m_longitude->setAccessibleName(L10n::tr("Longitude"));
    longitudeRow->addWidget(m_longitude);
    longitudeRow->addStretch();
    column->addLayout(longitudeRow);
    connect(m_longitude, &QLineEdit::textEdited, this,
            [this](const QString &text) { store(PropertyKeys::longitude, text); });

    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(WidgetStyle::label(L10n::tr("Zoom (m)"), this));
    m_zoom = new StepSlider(50, 2000000, 10000, this);
    m_zoom->setAccessibleName(L10n::tr("Zoom (m)"));
    zoomRow->addWidget(m_zoom, 1);
    m_zoomText = WidgetStyle::label(QString(), this);
    m_zoomText->setFont(WidgetStyle::captionFont(m_zoomText->font()));
    m_zoomText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_zoomText->setFixedWidth(60);
    zoomRow->addWidget(m_zoomText);
    column->addLayout(zoomRow);
    // The slider's value is stored as text, so 510000 is written as "510000.0".
    connect(m_zoom, &StepSlider::valueChosen, this,
            [this](double zoom) { store(PropertyKeys::zoom, zoomText(zoom)); });

    // Own writes come back through this signal too, so the widgets always show what the binding
    // now holds.
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &MapPropertiesSection::refresh);
    refresh();
}

MapPropertiesSection::~MapPropertiesSection()
{
    // The fields outlive this part of the object and report the end of editing as they go.
    m_binding->disconnect(this);
    // Without this, a child emitting during its own destruction could call store on an object
    // whose members are already gone.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void MapPropertiesSection::refresh()
{
    // Missing keys are read as their defaults; nothing is written here.
    const PropertyReader read(m_binding->value().properties);
    showText(m_latitude, read.text(PropertyKeys::latitude, MapDefaults::latitude));
    showText(m_longitude, read.text(PropertyKeys::longitude, MapDefaults::longitude));
    const double zoom = read.number(PropertyKeys::zoom, defaultZoom);
    // A stored zoom beyond the slider's range puts the thumb at its end and stays stored.
    m_zoom->showValue(zoom);
    // The label uses WholeNumber::text, which is a different form from the stored zoomText.
    const QString text = WholeNumber::text(zoom);
    if (m_zoomText->text() != text)
        m_zoomText->setText(text);
}

void MapPropertiesSection::store(const QString &key, const QString &text)
{
    // The whole component is copied and set back, with the one key overwriting any earlier value
    // it had.
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, text);
    m_binding->set(component);
}

void MapPropertiesSection::paintEvent(QPaintEvent *)
{
    // Paints the card's rounded background behind the rows.
    WidgetStyle::paintCard(this, WidgetStyle::controlBackground(this));
}
