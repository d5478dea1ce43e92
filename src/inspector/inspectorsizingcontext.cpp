/*
 * Maps each case to the key under which the palette's height is kept and to a default height. Only
 * component contexts carry a kind.
 */
#include "inspector/inspectorsizingcontext.h"

InspectorSizingContext InspectorSizingContext::forComponent(ComponentType kind)
{
    // forComponent is the only way to build the component case, and it always supplies a kind.
    return InspectorSizingContext(Case::component, kind);
}

QString InspectorSizingContext::key() const
{
    switch (m_case) {
    case Case::component:
        // The dereference relies on that rule; a label, for example, gives "component." followed
        // by its raw value.
        return QStringLiteral("component.") + rawValue(*m_kind);
    case Case::noProject:
        return QStringLiteral("noProject");
    case Case::noSelection:
        return QStringLiteral("noSelection");
    case Case::screen:
        return QStringLiteral("screen");
    }
    // Reached only for a case the switch does not name, giving an empty key.
    return {};
}

int InspectorSizingContext::preferredHeight() const
{
    switch (m_case) {
    case Case::component:
        switch (*m_kind) {
        case ComponentType::image:
        case ComponentType::video:
        case ComponentType::shape:
            return 740;
        case ComponentType::title:
        case ComponentType::label:
            return 780;
        case ComponentType::textArea:
        case ComponentType::button:
        case ComponentType::icon:
            return 820;
        case ComponentType::webView:
        case ComponentType::map:
            return 700;
        }
        // Fallback for a kind matched by none of the cases above.
        return 740;
    case Case::noProject:
    case Case::noSelection:
        return 520;
    case Case::screen:
        return 700;
    }
    // Fallback for a case the switch does not name.
    return 520;
}
