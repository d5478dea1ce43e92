/*
 * Stacks the kind header and three sections, each given the same SectionContext, so all of them
 * read and write through the one binding. refresh updates the header's kind from the binding and
 * refreshes only the kind-specific section. The position/size and Advanced sections are not
 * refreshed here.
 */
#include "inspector/moderncomponentinspectorcontent.h"

#include "inspector/componenttypeheader.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/advancedpropertiessection.h"
#include "inspector/sections/componentspecificsection.h"
#include "inspector/sections/positionsizesection.h"

#include <QVBoxLayout>

ModernComponentInspectorContent::ModernComponentInspectorContent(SectionContext context,
                                                                 QWidget *parent)
    : QWidget(parent), m_context(std::move(context))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The kind is read from value(), so held-back edits on top of the stored component are
    // included.
    m_header = new ComponentTypeHeader(m_context.binding->value().componentType, this);
    column->addWidget(m_header);
    m_positionSize = new PositionSizeSection(m_context, this);
    column->addWidget(m_positionSize);
    m_specific = new ComponentSpecificSection(m_context, this);
    column->addWidget(m_specific);
    m_advanced = new AdvancedPropertiesSection(m_context, this);
    column->addWidget(m_advanced);
    column->addStretch();
}

void ModernComponentInspectorContent::refresh()
{
    m_header->setKind(m_context.binding->value().componentType);
    // Only the kind-specific section is told to refresh.
    m_specific->refresh();
}
