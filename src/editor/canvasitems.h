#pragma once

#include "components/areabuildorder.h"
#include "components/componentorder.h"
#include "components/componentview.h"
#include "editor/canvastypes.h"
#include "editor/restingindex.h"
#include "editor/restinglayer.h"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BackgroundRenderer;
class CanvasContentView;
class ComponentRenderer;
class QGraphicsSceneMouseEvent;

// What the items of a page need from the canvas that shows them.
class DraggableComponentView;

class CanvasSession
{
public:
    virtual const CanvasState &canvasState() const = 0;
    virtual const CanvasCallbacks &callbacks() const = 0;
    // The canvas's move flag, shared by every component of the page.
    virtual bool isDragging() const = 0;
    virtual void setDragging(bool dragging) = 0;
    // The two selections the page writes back; the canvas shows the written value unless the
    // editor answered the write with a state of its own.
    virtual void writeSelectedComponent(const std::optional<PlacedComponent> &component) = 0;
    virtual void writeEditingComponentId(const std::optional<QUuid> &id) = 0;
    // The page made views for components it had not shown yet.
    virtual void componentViewsAdded() = 0;
    // A component view moved from `before` (scene units), or is about to look different.
    virtual void componentMoved(const DraggableComponentView &view, const QRectF &before) = 0;
    virtual void componentRestyling(const DraggableComponentView &view) = 0;

protected:
    ~CanvasSession() = default;
};

// The dot grid over the page: one small disc at every k·g, m·g inside the page, dots on the
// right and bottom edges included.
struct GridBackground
{
    // Paints the dots whose disc meets `exposed` and returns how many it painted.
    static qint64 paint(QPainter *painter, const QRectF &exposed, QSizeF page, double spacing);
};

// The corners a resize handle can stand at; only the bottom-right one is placed and resizes.
enum class ResizeHandle
{
    topLeft,
    topRight,
    bottomLeft,
    bottomRight
};

// The mark of a resize handle: a white disc with a blue ring, centred on the corner its 8 × 8
// box ends at. It takes presses in a 24 × 24 square reaching 16 beyond the corner, so that the
// handle is easy to catch although it is small.
class ResizeHandleView : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double boxSide = 8;

    ResizeHandleView(ResizeHandle handle, QGraphicsItem *parent);

    ResizeHandle handle() const { return m_handle; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    void finishGesture();

    ResizeHandle m_handle;
    std::optional<QPoint> m_pressScreenPos;
    bool m_changing = false;
};

class DraggableComponentView;

// The selection frame of the selected component and its resize handle, drawn in the component's
// own layer. While the handle is dragged the frame shows the preview size, growing to the right
// and downward; the component itself keeps its size until the end.
class SelectionOverlayView : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit SelectionOverlayView(DraggableComponentView &owner);

    // Showing the overlay again starts from no sizes, as a freshly shown frame would.
    void reset();
    // The component's size changed.
    void relayout();

    Size initialSize() const { return m_initialSize; }
    Size previewSize() const { return m_previewSize; }
    // What the frame shows: the preview while resizing, else the component's size.
    Size shownSize() const;
    ResizeHandleView *handle() const { return m_handle; }

    void beginResize(ResizeHandle handle);
    void updateResize(QPointF translation, ResizeHandle handle);
    void endResize();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    DraggableComponentView &m_owner;
    ResizeHandleView *m_handle;
    Size m_initialSize;
    Size m_previewSize;
};

// One placed component on the page: draws it through ComponentRenderer, selects it on a click,
// moves it by dragging while selected and shows the selection overlay while selected. The whole
// frame takes clicks, also where the component draws nothing.
class DraggableComponentView : public QGraphicsObject
{
    Q_OBJECT

public:
    // A drag counts as a move once the pointer has gone this many view pixels.
    static constexpr double moveThreshold = 10;

    DraggableComponentView(CanvasContentView &page, const PlacedComponent &component,
                           bool isSelected, bool isEditing);
    ~DraggableComponentView() override;

    // Takes the component as the page laid it out now; only what changed is passed on.
    void apply(const PlacedComponent &component, bool isSelected, bool isEditing);

    const PlacedComponent &component() const { return m_component; }
    bool isSelected() const { return m_isSelected; }
    bool isEditing() const { return m_isEditing; }
    bool isResizing() const { return m_isResizing; }
    std::optional<ResizeHandle> resizeHandle() const { return m_resizeHandle; }
    // Between a press taken and its release.
    bool isPressed() const { return m_press.has_value(); }
    // Taken at the first accepted step of a move; none between moves.
    std::optional<QPointF> initialClickOffset() const { return m_clickOffset; }

    ComponentRenderer *renderer() const { return m_renderer; }
    // Null until the component is first selected; hidden while it is not selected.
    SelectionOverlayView *selectionOverlay() const { return m_overlay; }
    CanvasContentView &page() const { return m_page; }

    QRectF frame() const;
    // The frame and all the view draws, as last taken (see the source).
    QRectF boundingRect() const override;
    // The page, in the view's own coordinates: what its drawing is clipped to.
    QPainterPath shape() const override;
    // Clicks land on the frame, and while selected on the resize handle, inside the page.
    bool contains(const QPointF &point) const override;
    bool collidesWithPath(const QPainterPath &path,
                          Qt::ItemSelectionMode mode = Qt::IntersectsItemShape) const override;
    // Draws nothing itself: the renderer beneath draws the component.
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    // The page took another size.
    void pageResized();
    // Whether the drawing is cut to the page (normally), or may reach past it: a picture of the
    // view taken unclipped can be cut again wherever the view is later shown.
    void setClippedToPage(bool clipped) { m_clippedToPage = clipped; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    friend class SelectionOverlayView;

    struct Press
    {
        QPoint screenPos;
        bool moving = false;
        // The release that ends a double click is not another click.
        bool endsDoubleClick = false;
    };

    ComponentViewInputs rendererInputs() const;
    void showSelection(bool selected);
    QPainterPath hitArea() const;
    void updateBounds();
    void moveChanged(QPointF start, QPointF current);
    void moveEnded();

    CanvasContentView &m_page;
    PlacedComponent m_component;
    bool m_isSelected;
    bool m_isEditing;
    bool m_isResizing = false;
    std::optional<ResizeHandle> m_resizeHandle;
    std::optional<QPointF> m_clickOffset;
    std::optional<Press> m_press;
    ComponentRenderer *m_renderer = nullptr;
    SelectionOverlayView *m_overlay = nullptr;
    QRectF m_bounds;
    bool m_clippedToPage = true;
};

// The page of one screen: white, the screen's background over it, the components in drawing
// order, everything clipped to the screen's resolution. A click on an empty spot ends the
// selection and in-place editing. The component views are items of their own beside the page,
// not its children: the few in the scene (see isResting()) follow the page into and out of one,
// and the page's layers, which follow it too, draw the rest.
class CanvasContentView : public QGraphicsObject
{
    Q_OBJECT

public:
    CanvasContentView(CanvasSession &session, const KioskScreen &screen);
    ~CanvasContentView() override;

    CanvasSession &session() const { return m_session; }
    // The screen shown, without its components: those are components().
    const KioskScreen &screen() const { return m_screen; }
    // The components as last laid out. The page keeps a list of its own, changed in place as
    // named components change, so that it shares no list with the editor's document.
    const QList<PlacedComponent> &components() const { return m_components; }
    // The page size: the screen's resolution (nothing negative).
    Size pageSize() const;

    // Another resolution or background of the same screen.
    void setScreen(const KioskScreen &screen);
    // Lays the components out in drawing order, keeping each one's view while its id stays.
    // Beyond a first slice, views of many new components are made a slice per event-loop turn,
    // each in its place in the drawing order.
    // `changedIds`, when given: only those components may differ from the ones laid out last
    // (changed, added or removed), and the rest of the list is as it was, in its order; the
    // views of the others are then not looked at.
    void setComponents(const QList<PlacedComponent> &components,
                       const std::optional<QUuid> &selectedId,
                       const std::optional<QUuid> &editingId,
                       const std::optional<QList<QUuid>> &changedIds = std::nullopt);

    // The component views made so far, back to front.
    const std::vector<DraggableComponentView *> &componentViews() const { return m_views; }
    // Whether every component given has its view.
    bool isComplete() const;
    DraggableComponentView *componentView(const QUuid &id) const;
    BackgroundRenderer *backgroundRenderer() const { return m_background; }

    // Most views rest: they are in no scene, and the page's layers draw them (see RestingLayer).
    // A view is in the scene while it is selected, edited, pressed or plays on its own.
    bool isResting(const DraggableComponentView &view) const { return m_resting.contains(&view); }
    // The resting views whose bounds meet `area` (scene units), back to front.
    const std::vector<RestingIndex::Found> &restingViewsIn(const QRectF &area) const;
    RestingPictures &restingPictures() const { return m_pictures; }
    // The view on top whose click area meets `area` (scene units), resting or not.
    DraggableComponentView *viewAt(const QRectF &area) const;
    // Brings the view on top in `area` into the scene, so that a press there reaches it.
    void wakeAt(const QRectF &area);
    // A view made for the page, drawn by the scene or by a layer.
    void placeView(DraggableComponentView &view);
    // A resting view changed; `before` is where it was drawn.
    void restingViewChanged(DraggableComponentView &view, const QRectF &before);
    // Lets the views no longer needed in the scene rest, once the current event is handled.
    void scheduleSettle();

    // While a move runs, the canvas shows the page beneath the moving component from a picture;
    // the page then leaves out its own white fill and background.
    void setPaintsBackground(bool paints);
    // Meanwhile the resting views stacked beneath the moving one are left out too.
    void setHiddenBeneath(std::optional<double> stacking) { m_hiddenBeneath = stacking; }
    std::optional<double> hiddenBeneath() const { return m_hiddenBeneath; }

    // Runs `change`, which alters nothing drawn (a view moved between the scene and a layer, a
    // layer restacked, the canvas's pictures of a move taken or let go), without repainting the
    // areas the scene would take as changed.
    void unseen(const std::function<void()> &change);

    void handleBackgroundTap();
    // A double click on a component: in-place editing for the text kinds, the text-area editor
    // for a Text Area, nothing for the others.
    void handleDoubleTap(const DraggableComponentView &view);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void scheduleSlice();
    void buildSlice();
    bool mustShow(const DraggableComponentView &view) const;
    void show(DraggableComponentView &view);
    // Puts a view in no layer into the scene, among the views shown.
    void joinScene(DraggableComponentView &view);
    void settle();
    // Gives a view its stacking value; a resting one is drawn again where it lies.
    void restack(DraggableComponentView &view, double value);
    // Takes a view off the page, to be deleted once its own handlers are done.
    void discard(DraggableComponentView *view);
    void repaintResting(const QRectF &area);
    // Sets the layers beneath, between and above the views in the scene.
    void relayer();
    // Applies the changes of a few named components to a fully built page, placing those whose
    // stacking changed and adding and removing views. Where the named components stand where an
    // edit's usual shape puts them (kept in place, gone from a shorter list, appended to a longer
    // one), only their views are looked at: the rest is as the caller says. Else the list is
    // searched for them, and false returned, having changed nothing, when the rest of the list
    // is not as it was.
    bool applyNamedChanges(const QList<PlacedComponent> &components,
                           const std::optional<QUuid> &selectedId,
                           const std::optional<QUuid> &editingId, const QList<QUuid> &changedIds);
    void takeNamedComponents(const QList<PlacedComponent> &components,
                             const std::vector<qsizetype> &oldIndex,
                             const std::vector<qsizetype> &newIndex);
    // Makes m_placeOfIndex the inverse of m_drawingOrder.
    void invertDrawingOrder();
    // Applies the list laid out (already taken into m_components) to the named views and to
    // those gaining or losing the selection or the editing; the drawing order stays as it is.
    // `indexOfChanged` holds each named component's position in the list, -1 where it is gone.
    void updateNamedViews(const std::optional<QUuid> &selectedId,
                          const std::optional<QUuid> &editingId, const QList<QUuid> &changedIds,
                          const std::vector<qsizetype> &indexOfChanged);

    CanvasSession &m_session;
    KioskScreen m_screen;
    BackgroundRenderer *m_background;
    std::vector<DraggableComponentView *> m_views;
    // Each view's stacking value, kept here: a pass over thousands of views reads no view for it.
    std::vector<double> m_stacking;
    // Each view's place in the drawing order, which is its stacking value.
    std::vector<qsizetype> m_places;
    // What was laid out last, for the slices still to make.
    QList<PlacedComponent> m_components;
    std::optional<QUuid> m_selectedId;
    std::optional<QUuid> m_editingId;
    bool m_buildScheduled = false;
    // Since the last slice ended.
    QElapsedTimer m_sinceSlice;
    // The stacking of the last list laid out: each component's id and zIndex in list order, and
    // the list positions in drawing order. The same ids and values come back sorted alike.
    std::vector<std::pair<QUuid, qint64>> m_stackingKeys;
    std::vector<qsizetype> m_drawingOrder;
    // The inverse: each list position's place in the drawing order.
    std::vector<qsizetype> m_placeOfIndex;
    std::optional<QPoint> m_pressScreenPos;
    bool m_pressMoved = false;
    bool m_paintsBackground = true;
    // The views still to make after the first slice of a layout, by place.
    AreaBuildOrder m_toMake;
    RestingIndex m_resting;
    // The views in the scene, by stacking value, and the layers around them: one more.
    std::vector<DraggableComponentView *> m_shown;
    std::vector<RestingLayer *> m_layers;
    bool m_settleScheduled = false;
    struct Found
    {
        std::pair<QRectF, quint64> key;
        std::vector<RestingIndex::Found> views;
    };
    mutable std::optional<Found> m_restingFound;
    mutable RestingPictures m_pictures;
    std::optional<double> m_hiddenBeneath;
};
