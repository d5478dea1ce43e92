#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"

#include <QUuid>

#include <memory>
#include <optional>

class ComponentUpdateThrottle;
class DocumentStateManager;
class InspectorComponentBinding;
class NumberField;
class QLabel;
class StepSlider;

// The last card of every component inspector: the stacking order and, for the kinds whose own
// section has no opacity control, the opacity. Edits go through the card's throttle (0.1 s).
// Whenever the card comes into view with a component that has no "opacity", "1.0" is written
// straight through the binding.
class AdvancedPropertiesSection : public InspectorSection
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds updateInterval{100};

    explicit AdvancedPropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~AdvancedPropertiesSection() override;

    // Images, Titles and Labels edit their opacity in their own section.
    static bool showsOpacity(ComponentType kind);
    // The percentage shown for a stored opacity text (none when missing): the value × 100,
    // rounded half away from zero; 100 when unreadable.
    static QString percentText(const std::optional<QString> &storedOpacity);

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }
    NumberField *zIndexField() const { return m_zIndex; }
    QWidget *opacityRow() const { return m_opacityRow; }
    StepSlider *opacitySlider() const { return m_opacity; }
    QLabel *percentLabel() const { return m_percent; }

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void ensureOpacity();
    bool isSelected(const QUuid &id) const;
    void storeZIndex(qint64 value);
    void storeOpacity(double value);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::weak_ptr<DocumentStateManager> m_manager;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;
    std::optional<QUuid> m_shownId;

    NumberField *m_zIndex;
    QWidget *m_opacityRow;
    StepSlider *m_opacity;
    QLabel *m_percent;
};
