#pragma once

#include "components/componentview.h"

#include <map>

// Maps each component kind to the factory of its view: the one place where a kind becomes a view
// type. The shared registry holds the ten kinds' factories from its creation on.
class ComponentRendererRegistry
{
public:
    static ComponentRendererRegistry &shared();

    // An empty registry; the shared one is filled by registerDefaultRenderers().
    ComponentRendererRegistry() = default;

    std::map<ComponentType, ComponentViewFactory> factories;

    // Title, Label, Text Area, Button, Image, Web View, Video, Shape, Icon, Map; each assignment
    // replaces what the kind had.
    void registerDefaultRenderers();
};
