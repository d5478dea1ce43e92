#pragma once

#include "inspector/inspectorservices.h"

#include <QWidget>

class AdvancedPropertiesSection;
class ComponentSpecificSection;
class ComponentTypeHeader;
class PositionSizeSection;

// The component inspector: the kind's header, position and size, the kind's own section and
// the Advanced card, in that order for every kind.
class ModernComponentInspectorContent : public QWidget
{
    Q_OBJECT

public:
    explicit ModernComponentInspectorContent(SectionContext context, QWidget *parent = nullptr);

    // Follows the bound component's kind.
    void refresh();

    ComponentTypeHeader *header() const { return m_header; }
    PositionSizeSection *positionSize() const { return m_positionSize; }
    ComponentSpecificSection *specificSection() const { return m_specific; }
    AdvancedPropertiesSection *advancedCard() const { return m_advanced; }

private:
    SectionContext m_context;
    ComponentTypeHeader *m_header;
    PositionSizeSection *m_positionSize;
    ComponentSpecificSection *m_specific;
    AdvancedPropertiesSection *m_advanced;
};
