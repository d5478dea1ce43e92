#pragma once

#include "model/placedcomponent.h"

#include <QGraphicsObject>

#include <functional>
#include <memory>

using ButtonActionCallback = std::function<void(const QString &)>;
using TextChangedCallback = std::function<void(const QString &)>;
using EditingFinishedCallback = std::function<void()>;

// What a component view is built from. Absent callbacks are empty functions.
struct ComponentViewInputs
{
    PlacedComponent component;
    bool isSelected = false;
    bool isPreviewMode = false;
    ButtonActionCallback onButtonAction;
    bool isEditing = false;
    TextChangedCallback onTextChanged;
    EditingFinishedCallback onEditingFinished;
};

// The view of one component kind: an item framed from (0, 0) to the component's size. It reads
// its properties when its inputs change and keeps the result prepared, so that paint() only
// draws: it never parses, loads or decodes. Rotation and opacity are the renderer's business.
class ComponentView : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit ComponentView(const ComponentViewInputs &inputs, QGraphicsItem *parent = nullptr);
    ~ComponentView() override;

    const ComponentViewInputs &inputs() const { return m_inputs; }
    const PlacedComponent &component() const { return m_inputs.component; }

    // Takes new inputs into this view (same kind, same preview flag) and prepares it anew.
    void setInputs(const ComponentViewInputs &inputs);

    // The component's frame; sides that are not positive make an empty frame.
    QRectF frame() const;

    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override;
    // Whether the view changes with no new inputs (a video playing), and so must be drawn by a
    // scene it is in.
    virtual bool changesOnItsOwn() const { return false; }

protected:
    // Reads the inputs and prepares drawing; `previous` is null the first time. Subclasses call
    // it from their constructor with null and set the bounds of what they paint.
    virtual void prepare(const ComponentViewInputs *previous) = 0;
    void setPaintBounds(const QRectF &bounds);

private:
    ComponentViewInputs m_inputs;
    QRectF m_bounds;
};

using ComponentViewFactory = std::function<std::unique_ptr<ComponentView>(
    const PlacedComponent &component, bool isSelected, bool isPreviewMode,
    ButtonActionCallback onButtonAction, bool isEditing, TextChangedCallback onTextChanged,
    EditingFinishedCallback onEditingFinished)>;
