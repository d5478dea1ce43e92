#include "inspector/sections/advancedpropertiessection.h"

#include "state/documentstatemanager.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sectionsetters.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/numberfield.h"
#include "widgets/stepslider.h"
#include "widgets/widgetstyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

bool AdvancedPropertiesSection::showsOpacity(ComponentType kind)
{
    return kind != ComponentType::image && kind != ComponentType::title &&
           kind != ComponentType::label;
}

QString AdvancedPropertiesSection::percentText(const std::optional<QString> &storedOpacity)
{
    const auto value = PropertyReader::parseNumber(storedOpacity.value_or(CommonDefaults::opacity));
    // std::round takes halves away from zero; a percentage beyond 64 bits saturates.
    const qint64 percent = value ? WholeNumber::truncate(std::round(*value * 100), 100) : 100;
    return QString::number(percent) + QLatin1Char('%');
}

AdvancedPropertiesSection::AdvancedPropertiesSection(const SectionContext &context, QWidget *parent)
    : InspectorSection(L10n::tr("Advanced"), QStringLiteral("slider.horizontal.3"), parent),
      m_binding(context.binding), m_manager(context.manager),
      m_throttle(
          std::make_unique<ComponentUpdateThrottle>(m_binding, updateInterval, context.clock))
{
    contentLayout()->setSpacing(12);

    auto *zRow = new QHBoxLayout;
    zRow->addWidget(WidgetStyle::heading(L10n::tr("Z-Index"), this));
    zRow->addStretch();
    m_zIndex = new NumberField(this);
    m_zIndex->setAccessibleName(L10n::tr("Z-Index"));
    zRow->addWidget(m_zIndex);
    contentLayout()->addLayout(zRow);
    connect(m_zIndex, &NumberField::valueCommitted, this, &AdvancedPropertiesSection::storeZIndex);

    m_opacityRow = new QWidget(this);
    auto *opacityRow = new QHBoxLayout(m_opacityRow);
    opacityRow->setContentsMargins(0, 0, 0, 0);
    opacityRow->addWidget(WidgetStyle::heading(L10n::tr("Opacity"), m_opacityRow));
    opacityRow->addStretch();
    m_opacity = new StepSlider(0, 1, 0.05, m_opacityRow);
    m_opacity->setAccessibleName(L10n::tr("Opacity"));
    opacityRow->addWidget(m_opacity, 2);
    m_percent = WidgetStyle::label(QString(), m_opacityRow);
    // Digits of one width, so the label does not jitter while the slider moves.
    QFont tabular(QStringLiteral("DejaVu Sans"));
    tabular.setStyleHint(QFont::SansSerif);
    m_percent->setFont(WidgetStyle::captionFont([&] {
        QFont sized = tabular;
        if (font().pointSizeF() > 0)
            sized.setPointSizeF(font().pointSizeF());
        else
            sized.setPixelSize(font().pixelSize());
        return sized;
    }()));
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_percent->setFixedWidth(40);
    opacityRow->addWidget(m_percent);
    contentLayout()->addWidget(m_opacityRow);
    connect(m_opacity, &StepSlider::valueChosen, this, &AdvancedPropertiesSection::storeOpacity);

    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &AdvancedPropertiesSection::refresh);
    refresh();
}

AdvancedPropertiesSection::~AdvancedPropertiesSection()
{
    m_throttle->flush();
    // The controls outlive this part of the object; a focused field reports the end of editing
    // as it goes.
    m_binding->disconnect(this);
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

bool AdvancedPropertiesSection::event(QEvent *event)
{
    const bool result = InspectorSection::event(event);
    if (event->type() == QEvent::Show)
        ensureOpacity();
    return result;
}

void AdvancedPropertiesSection::ensureOpacity()
{
    PlacedComponent component = m_binding->value();
    if (component.properties.contains(PropertyKeys::opacity))
        return;
    component.properties.insert(PropertyKeys::opacity, CommonDefaults::opacity);
    m_binding->set(component);
}

bool AdvancedPropertiesSection::isSelected(const QUuid &id) const
{
    const std::shared_ptr<DocumentStateManager> manager = m_manager.lock();
    if (!manager)
        return false;
    const std::optional<PlacedComponent> selected = manager->selectedComponent();
    return selected && selected->id == id;
}

void AdvancedPropertiesSection::refresh()
{
    PlacedComponent component = m_binding->value();
    if (m_shownId != component.id) {
        const bool another = m_shownId.has_value();
        m_shownId = component.id;
        // What is still held back belongs to the component shown before.
        m_throttle->flush();
        // The card now shows another component: for it, the card has just come into view. Only
        // for a selected one, though: writing selects, and a cleared selection must stay clear.
        if (another && isVisible() && isSelected(*m_shownId))
            ensureOpacity();
        component = m_binding->value();
    }
    // A number being typed stays until the stored order changes.
    if (m_zIndex->value() != component.zIndex)
        m_zIndex->setValue(component.zIndex);
    m_opacityRow->setVisible(showsOpacity(component.componentType));
    const PropertyReader read(component.properties);
    m_opacity->showValue(read.number(PropertyKeys::opacity, 1.0));
    const QString percent = percentText(read.optionalText(PropertyKeys::opacity));
    if (m_percent->text() != percent)
        m_percent->setText(percent);
}

void AdvancedPropertiesSection::storeZIndex(qint64 value)
{
    PlacedComponent component = m_binding->value();
    component.zIndex = value;
    m_throttle->update(component);
}

void AdvancedPropertiesSection::storeOpacity(double value)
{
    // Anything that is not at least 0 (negative, or not a number) stores 0.
    value = std::min(value, 1.0);
    if (!(value >= 0.0))
        value = 0.0;
    SectionSetters::setOpacityProperty(*m_binding, value, m_throttle->function());
}
