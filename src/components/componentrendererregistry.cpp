#include "components/componentrendererregistry.h"

#include "components/placeholdercomponentview.h"

namespace {

// Factories of the kinds that are drawn by a marked placeholder for now.
ComponentViewFactory placeholderFactory()
{
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback, bool, TextChangedCallback, EditingFinishedCallback) {
        return std::make_unique<PlaceholderComponentView>(ComponentViewInputs{
            .component = component, .isSelected = isSelected, .isPreviewMode = isPreviewMode});
    };
}

} // namespace

ComponentRendererRegistry &ComponentRendererRegistry::shared()
{
    static ComponentRendererRegistry registry = [] {
        ComponentRendererRegistry filled;
        filled.registerDefaultRenderers();
        return filled;
    }();
    return registry;
}

void ComponentRendererRegistry::registerDefaultRenderers()
{
    for (ComponentType type :
         {ComponentType::title, ComponentType::label, ComponentType::textArea,
          ComponentType::button, ComponentType::image, ComponentType::webView, ComponentType::video,
          ComponentType::shape, ComponentType::icon, ComponentType::map})
        factories[type] = placeholderFactory();
}
