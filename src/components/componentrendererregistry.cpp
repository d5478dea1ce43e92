#include "components/componentrendererregistry.h"

#include "components/buttoncomponentview.h"
#include "components/placeholdercomponentview.h"
#include "components/textlinecomponentview.h"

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

// Titles and labels take the editing inputs but not the preview flag or the button action.
template <typename View>
ComponentViewFactory textFactory()
{
    return [](const PlacedComponent &component, bool isSelected, bool, ButtonActionCallback,
              bool isEditing, TextChangedCallback onTextChanged,
              EditingFinishedCallback onEditingFinished) {
        return std::make_unique<View>(ComponentViewInputs{.component = component,
                                                          .isSelected = isSelected,
                                                          .isEditing = isEditing,
                                                          .onTextChanged = onTextChanged,
                                                          .onEditingFinished = onEditingFinished});
    };
}

ComponentViewFactory buttonFactory()
{
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback onButtonAction, bool isEditing,
              TextChangedCallback onTextChanged, EditingFinishedCallback onEditingFinished) {
        return std::make_unique<ButtonComponentView>(
            ComponentViewInputs{component, isSelected, isPreviewMode, onButtonAction, isEditing,
                                onTextChanged, onEditingFinished});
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
    factories[ComponentType::title] = textFactory<TitleComponentView>();
    factories[ComponentType::label] = textFactory<LabelComponentView>();
    factories[ComponentType::textArea] = placeholderFactory();
    factories[ComponentType::button] = buttonFactory();
    factories[ComponentType::image] = placeholderFactory();
    factories[ComponentType::webView] = placeholderFactory();
    factories[ComponentType::video] = placeholderFactory();
    factories[ComponentType::shape] = placeholderFactory();
    factories[ComponentType::icon] = placeholderFactory();
    factories[ComponentType::map] = placeholderFactory();
}
