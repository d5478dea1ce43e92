#pragma once

#include "components/componentview.h"

class ComponentRendererRegistry;

// Draws one placed component wherever it is shown: asks the registry for the view of its kind,
// turns and fades that view by the "rotation" and "opacity" properties, and outlines the frame
// in blue while selected. The outline stays upright and unfaded. Nothing is clipped.
class ComponentRenderer : public QGraphicsObject
{
    Q_OBJECT

public:
    // `registry` defaults to the shared one.
    explicit ComponentRenderer(const ComponentViewInputs &inputs,
                               ComponentRendererRegistry *registry = nullptr,
                               QGraphicsItem *parent = nullptr);
    ~ComponentRenderer() override;

    const ComponentViewInputs &inputs() const { return m_inputs; }
    // The kind's view is built again only when the kind or the preview flag changes; other
    // changes go into the existing view, which keeps its own state (text being edited, focus).
    void setInputs(const ComponentViewInputs &inputs);

    ComponentView *contentView() const { return m_view; }
    bool isShowingFallback() const { return m_isFallback; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    void buildView();
    void applyTurnAndFade();

    ComponentRendererRegistry *m_registry;
    ComponentViewInputs m_inputs;
    ComponentView *m_view = nullptr;
    bool m_isFallback = false;
};
