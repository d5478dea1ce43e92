/*
 * Fills the kind-to-factory map that ComponentRenderer consults to build each component's view.
 * Every factory is a lambda taking all seven ComponentViewFactory parameters, and each builds its
 * view from only the ones that view uses; the others are dropped, so those fields keep their
 * defaults (false flags, empty callbacks). The shared registry is built once, on first use, with
 * the default factories already in place.
 */
#include "components/componentrendererregistry.h"

#include "components/buttoncomponentview.h"
#include "components/iconcomponentview.h"
#include "components/imageactionpreviewview.h"
#include "components/imagecomponentview.h"
#include "components/mapcomponentview.h"
#include "components/richtextareacomponentview.h"
#include "components/shapecomponentview.h"
#include "components/textlinecomponentview.h"
#include "components/videocomponentview.h"
#include "components/webviewcomponentrenderer.h"

namespace {

// Titles and labels take the editing inputs but not the preview flag or the button action.
template<typename View>
ComponentViewFactory textFactory()
{
    // The preview flag and the button action are dropped, so these views always see isPreviewMode
    // false and no action callback.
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

// Views that take the component, the selection flag and the preview flag.
template<typename View>
ComponentViewFactory previewingFactory()
{
    // Editing state and callbacks are dropped; only the preview flag reaches the view besides the
    // component and selection.
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback, bool, TextChangedCallback, EditingFinishedCallback) {
        return std::make_unique<View>(ComponentViewInputs{
            .component = component, .isSelected = isSelected, .isPreviewMode = isPreviewMode});
    };
}

// Views that take only the component and the selection flag.
template<typename View>
ComponentViewFactory plainFactory()
{
    // Every other parameter is dropped, so these views never see the preview flag or any callback.
    return [](const PlacedComponent &component, bool isSelected, bool, ButtonActionCallback, bool,
              TextChangedCallback, EditingFinishedCallback) {
        return std::make_unique<View>(
            ComponentViewInputs{.component = component, .isSelected = isSelected});
    };
}

ComponentViewFactory textAreaFactory()
{
    // This view's constructor takes the three values directly rather than a ComponentViewInputs.
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback, bool, TextChangedCallback, EditingFinishedCallback) {
        return std::make_unique<RichTextAreaComponentView>(component, isSelected, isPreviewMode);
    };
}

// The one factory that chooses its view: images act on clicks only in the preview.
ComponentViewFactory imageFactory()
{
    // In the preview the selection flag is not passed, so the preview view sees isSelected false;
    // on the canvas the action callback is not passed.
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback onButtonAction, bool, TextChangedCallback,
              EditingFinishedCallback) -> std::unique_ptr<ComponentView> {
        if (isPreviewMode)
            return std::make_unique<ImageActionPreviewView>(ComponentViewInputs{
                .component = component, .isPreviewMode = true, .onButtonAction = onButtonAction});
        return std::make_unique<ImageComponentView>(
            ComponentViewInputs{.component = component, .isSelected = isSelected});
    };
}

// Videos take the preview flag but not the editing inputs or the button action.
ComponentViewFactory videoFactory()
{
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback, bool, TextChangedCallback, EditingFinishedCallback) {
        // Editing callbacks and the button action stay empty.
        return std::make_unique<VideoComponentView>(ComponentViewInputs{
            .component = component, .isSelected = isSelected, .isPreviewMode = isPreviewMode});
    };
}

ComponentViewFactory buttonFactory()
{
    return [](const PlacedComponent &component, bool isSelected, bool isPreviewMode,
              ButtonActionCallback onButtonAction, bool isEditing,
              TextChangedCallback onTextChanged, EditingFinishedCallback onEditingFinished) {
        // Positional initialisation follows the field order of ComponentViewInputs, so reordering
        // that struct's fields would send values to the wrong members.
        return std::make_unique<ButtonComponentView>(
            ComponentViewInputs{component, isSelected, isPreviewMode, onButtonAction, isEditing,
                                onTextChanged, onEditingFinished});
    };
}

} // namespace

ComponentRendererRegistry &ComponentRendererRegistry::shared()
{
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe; later calls return the same registry.
    static ComponentRendererRegistry registry = [] {
        ComponentRendererRegistry filled;
        filled.registerDefaultRenderers();
        return filled;
    }();
    return registry;
}

// Calling this on a registry that has custom factories overwrites them for these ten kinds and
// leaves the rest.
void ComponentRendererRegistry::registerDefaultRenderers()
{
    factories[ComponentType::title] = textFactory<TitleComponentView>();
    factories[ComponentType::label] = textFactory<LabelComponentView>();
    factories[ComponentType::textArea] = textAreaFactory();
    factories[ComponentType::button] = buttonFactory();
    factories[ComponentType::image] = imageFactory();
    factories[ComponentType::webView] = previewingFactory<WebViewComponentRenderer>();
    factories[ComponentType::video] = videoFactory();
    factories[ComponentType::shape] = plainFactory<ShapeComponentView>();
    factories[ComponentType::icon] = plainFactory<IconComponentView>();
    factories[ComponentType::map] = previewingFactory<MapComponentView>();
}
