/*
 * Lays out a caption, a stepping slider and a value label in one row. The slider's valueChosen
 * goes straight to the given setter; refresh sets the slider position and the label from values
 * passed in by the owner.
 */
#include "inspector/widgets/opacityrow.h"

#include "inspector/sectionsetters.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/stepslider.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>

OpacityRow::OpacityRow(std::function<void(double)> setter, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(WidgetStyle::caption(L10n::tr("Opacity"), this));
    m_slider = new StepSlider(0, 1, 0.05, this);
    m_slider->setAccessibleName(L10n::tr("Opacity"));
    row->addWidget(m_slider, 1);
    m_value = WidgetStyle::label(QString(), this);
    m_value->setFont(WidgetStyle::captionFont(m_value->font()));
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setMinimumWidth(36);
    row->addWidget(m_value);
    connect(m_slider, &StepSlider::valueChosen, this, std::move(setter));
}

void OpacityRow::refresh(double sliderValue, const std::optional<QString> &storedOpacity)
{
    m_slider->showValue(sliderValue);
    const auto stored =
        PropertyReader::parseNumber(storedOpacity.value_or(CommonDefaults::opacity));
    const QString text =
        stored ? WholeNumber::text(*stored * 100) + QLatin1Char('%') : QStringLiteral("100%");
    // The label is set only when its text changes, avoiding needless relayout and repaint.
    if (m_value->text() != text)
        m_value->setText(text);
}
