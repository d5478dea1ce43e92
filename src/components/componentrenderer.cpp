/*
 * Builds the view for a component's kind through a registry, makes it a child stacked behind this
 * item, and turns and fades that child by the component's properties. The renderer paints only the
 * selection outline around the view's frame. setInputs either rebuilds the child or passes the new
 * inputs into it, and re-applies the turn and fade either way. Geometry changes are announced
 * before the stored inputs change, because boundingRect reads them.
 */
#include "components/componentrenderer.h"

#include "components/componentrendererregistry.h"
#include "components/platformstyle.h"
#include "components/unknowncomponentview.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr double outlineWidth = 2;
constexpr double outlineRadius = 4;

ComponentViewInputs withoutSelection(ComponentViewInputs inputs)
{
    // The kinds' views never draw a selection: the outline is the renderer's alone.
    inputs.isSelected = false;
    return inputs;
}
} // namespace

ComponentRenderer::ComponentRenderer(const ComponentViewInputs &inputs,
                                     ComponentRendererRegistry *registry, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_registry(registry ? registry : &ComponentRendererRegistry::shared()), m_inputs(inputs)
{
    // The renderer takes no clicks itself; the child view chooses its own buttons.
    setAcceptedMouseButtons(Qt::NoButton);
    buildView();
}

ComponentRenderer::~ComponentRenderer() = default;

void ComponentRenderer::buildView()
{
    // The old child is deleted by hand only when it is replaced; otherwise the item tree owns it
    // through setParentItem.
    delete m_view;
    m_view = nullptr;
    const ComponentViewInputs inputs = withoutSelection(m_inputs);
    const auto factory = m_registry->factories.find(m_inputs.component.componentType);
    std::unique_ptr<ComponentView> view;
    // A kind with no factory, or an empty one, falls back to UnknownComponentView, and
    // isShowingFallback then reports true.
    if (factory != m_registry->factories.end() && factory->second)
        view = factory->second(inputs.component, false, inputs.isPreviewMode, inputs.onButtonAction,
                               inputs.isEditing, inputs.onTextChanged, inputs.onEditingFinished);
    m_isFallback = !view;
    if (!view)
        view = std::make_unique<UnknownComponentView>(inputs);
    m_view = view.release();
    m_view->setParentItem(this);
    // Drawn below the outline, which the renderer paints itself.
    m_view->setFlag(QGraphicsItem::ItemStacksBehindParent);
    // A new view starts upright and opaque, so the properties must be applied after each build.
    applyTurnAndFade();
}

void ComponentRenderer::setInputs(const ComponentViewInputs &inputs)
{
    const bool rebuild = inputs.component.componentType != m_inputs.component.componentType ||
                         inputs.isPreviewMode != m_inputs.isPreviewMode;
    // Must run before m_inputs changes: boundingRect depends on the frame size and the selection
    // flag.
    if (inputs.component.size != m_inputs.component.size ||
        inputs.isSelected != m_inputs.isSelected)
        prepareGeometryChange();
    m_inputs = inputs;
    if (rebuild) {
        buildView();
    } else {
        m_view->setInputs(withoutSelection(inputs));
        applyTurnAndFade();
    }
    update();
}

void ComponentRenderer::applyTurnAndFade()
{
    const PropertyReader properties(m_inputs.component.properties);
    const QRectF frame = m_view->frame();
    // Rotating about the frame's centre keeps the view in place; a rotation of 725 becomes 5
    // degrees.
    m_view->setTransformOriginPoint(frame.center());
    // Whole turns change nothing; dropping them keeps huge angles precise.
    m_view->setRotation(std::fmod(properties.number(PropertyKeys::rotation, 0), 360.0));
    m_view->setOpacity(properties.number(PropertyKeys::opacity, 1.0));
}

QRectF ComponentRenderer::boundingRect() const
{
    // Unselected, the renderer has empty bounds and paints nothing.
    if (!m_inputs.isSelected)
        return {};
    // Half the pen width on each side holds the whole stroke: a 100 by 50 frame gives (-1, -1,
    // 102, 52).
    const double half = outlineWidth / 2;
    return m_view->frame().adjusted(-half, -half, half, half);
}

void ComponentRenderer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_inputs.isSelected)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(PlatformStyle::blue, outlineWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(PlatformStyle::roundedRect(m_view->frame(), outlineRadius));
}
