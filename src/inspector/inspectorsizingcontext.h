#pragma once

#include "model/componenttype.h"

#include <QMetaType>
#include <QString>

#include <optional>

// What the inspector shows, as the palette window's geometry needs it: a key under which the
// window's height is kept, and the height it prefers when nothing is kept yet.
class InspectorSizingContext
{
public:
    enum class Case
    {
        component,
        noProject,
        noSelection,
        screen
    };

    static InspectorSizingContext forComponent(ComponentType kind);
    static InspectorSizingContext noProject() { return InspectorSizingContext(Case::noProject); }
    static InspectorSizingContext noSelection()
    {
        return InspectorSizingContext(Case::noSelection);
    }
    static InspectorSizingContext screen() { return InspectorSizingContext(Case::screen); }

    Case kase() const { return m_case; }
    std::optional<ComponentType> kind() const { return m_kind; }
    // "component." and the kind's stored name (space included), or the case's name.
    QString key() const;
    int preferredHeight() const;

    friend bool operator==(const InspectorSizingContext &,
                           const InspectorSizingContext &) = default;

private:
    explicit InspectorSizingContext(Case kase, std::optional<ComponentType> kind = std::nullopt)
        : m_case(kase), m_kind(kind)
    {}

    Case m_case;
    std::optional<ComponentType> m_kind;
};

Q_DECLARE_METATYPE(InspectorSizingContext)
