#pragma once

#include "components/areabuildorder.h"
#include "components/componentorder.h"
#include "editor/canvastypes.h"
#include "editor/restingindex.h"
#include "editor/restinglayer.h"
#include "model/pathresolver.h"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BackgroundRenderer;
class CanvasSession;
class DraggableComponentView;
class QGraphicsSceneMouseEvent;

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
    // The pictures the layout being built has read: the views of one picture share a decoding,
    // in whichever slice they are made.
    PathResolver::ImagePass::Reads m_buildImages;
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
