/*
 * Fills the inherited context header with the kind's icon and name over the fixed subtitle
 * "Component", both when built and whenever the kind changes.
 */
#include "inspector/componenttypeheader.h"

#include "platform/l10n.h"

ComponentTypeHeader::ComponentTypeHeader(ComponentType kind, QWidget *parent)
    : InspectorContextHeader(iconName(kind), displayName(kind), L10n::tr("Component"), parent),
      m_kind(kind)
{}

void ComponentTypeHeader::setKind(ComponentType kind)
{
    m_kind = kind;
    setContent(iconName(kind), displayName(kind), L10n::tr("Component"));
}
