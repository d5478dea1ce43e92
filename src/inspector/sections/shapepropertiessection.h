#pragma once

#include "inspector/inspectorservices.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class ColorWell;
class ComponentUpdateThrottle;
class InspectorComponentBinding;
class InspectorSection;
class OptionPicker;
class QLabel;
class QLineEdit;
class StepSlider;

// The Shape's section, in two cards: "Properties" (which shape and, for a star, its points,
// inner radius and rotation) and "Colors" (fill, stroke and stroke width). Every edit goes
// through the section's throttle (100 ms).
class ShapePropertiesSection : public QWidget
{
    Q_OBJECT

public:
    explicit ShapePropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~ShapePropertiesSection() override;

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }

    InspectorSection *propertiesCard() const { return m_propertiesCard; }
    InspectorSection *coloursCard() const { return m_coloursCard; }
    OptionPicker *shapePicker() const { return m_shape; }
    // The points, inner radius and rotation rows; shown only while the shape is a star.
    QWidget *starRows() const { return m_starRows; }
    QLineEdit *pointsField() const { return m_points; }
    StepSlider *innerRadiusSlider() const { return m_innerRadius; }
    QLabel *innerRadiusText() const { return m_innerRadiusText; }
    StepSlider *rotationSlider() const { return m_rotation; }
    QLabel *rotationText() const { return m_rotationText; }
    ColorWell *fillWell() const { return m_fill; }
    ColorWell *strokeWell() const { return m_stroke; }
    StepSlider *strokeWidthSlider() const { return m_strokeWidth; }
    QLabel *strokeWidthText() const { return m_strokeWidthText; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    // Fills in the missing keys of the shape shown, once for each.
    void writeDefaults();
    void pointsEdited(const QString &text);
    void writeProperty(const QString &key, const QString &value);
    void writeColour(const QString &key, const QColor &colour);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;

    std::optional<QUuid> m_defaultsFilledFor;
    std::optional<QUuid> m_shownId;
    // The stored "points" the field last followed; none while the key was missing.
    std::optional<QString> m_seenPoints;

    InspectorSection *m_propertiesCard;
    InspectorSection *m_coloursCard;
    OptionPicker *m_shape;
    QWidget *m_starRows;
    QLineEdit *m_points;
    StepSlider *m_innerRadius;
    QLabel *m_innerRadiusText;
    StepSlider *m_rotation;
    QLabel *m_rotationText;
    ColorWell *m_fill;
    ColorWell *m_stroke;
    StepSlider *m_strokeWidth;
    QLabel *m_strokeWidthText;
};
