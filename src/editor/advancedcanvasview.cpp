#include "editor/advancedcanvasview.h"

#include "components/platformstyle.h"
#include "editor/canvasgeometry.h"
#include "editor/canvasitems.h"
#include "editor/emptycanvasview.h"
#include "state/filedropmanager.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// What a drop turns into: a kind, and for a file or web address the address itself.
struct DropRequest
{
    ComponentType kind;
    std::optional<QUrl> url;
};

bool carriesPictureOrMovie(const QMimeData &mime)
{
    if (mime.hasImage())
        return true;
    const QStringList formats = mime.formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString &format) {
        return format.startsWith(u"image/") || format.startsWith(u"video/");
    });
}

std::optional<DropRequest> readDrop(const QMimeData *mime)
{
    if (!mime)
        return std::nullopt;
    // Of several files only the first becomes a component.
    if (const QList<QUrl> urls = mime->urls(); !urls.isEmpty())
        return DropRequest{CanvasGeometry::kindForDroppedUrl(urls.first()), urls.first()};
    // Picture or movie data has no file behind it for a component to show.
    if (carriesPictureOrMovie(*mime) || !mime->hasText())
        return std::nullopt;
    // The component library drags a kind's raw value, matched whole and exactly.
    if (const auto kind = enumFromRawValue<ComponentType>(mime->text()))
        return DropRequest{*kind, std::nullopt};
    return std::nullopt;
}

} // namespace

struct AdvancedCanvasView::Private final : CanvasSession
{
    explicit Private(AdvancedCanvasView *view) : q(view) {}

    AdvancedCanvasView *q;
    QGraphicsScene *scene = nullptr;
    EmptyCanvasView *placeholder = nullptr;
    CanvasContentView *page = nullptr;
    CanvasState state;
    CanvasCallbacks reports;
    double zoom = 1.0;
    bool dragging = false;
    bool showGrid = false;
    double gridSize = 0;
    // A state handed over while another is being applied (the editor answering a report made
    // during that) waits for it to finish.
    std::optional<CanvasState> pending;
    std::optional<QList<QUuid>> pendingChangedIds;
    bool applying = false;
    // Counts the states handed over, to tell whether the editor answered a write.
    quint64 generation = 0;

    const CanvasState &canvasState() const override { return state; }
    const CanvasCallbacks &callbacks() const override { return reports; }
    bool isDragging() const override { return dragging; }
    void setDragging(bool value) override
    {
        dragging = value;
        if (value)
            beginMoveSnapshot();
        else
            finishMove();
    }

    // While a component moves, everything beneath it stays as it was: it is drawn once into a
    // picture and shown from there, so that each step repaints only the moving component and
    // what lies above it, not the dozens of components under its path.
    QPixmap snapshot;
    std::vector<QGraphicsItem *> hiddenForSnapshot;
    DraggableComponentView *snapshotMover = nullptr;
    bool renderingSnapshot = false;
    // The moving component is drawn once too, whole and uncut, and shown from that picture at
    // its current place, cut to the page. Its own view is transparent meanwhile, so a step
    // changes nothing the scene draws: any change would have the scene visit every item of the
    // page, and on a crowded page that visit would cost a step more than its drawing.
    QPixmap moverPicture;
    // The scene area the picture shows, and where the moving component stood when it was taken.
    QRectF moverPictureArea;
    QPointF moverPictureAt;
    // The scene area the moving component covered when the move began.
    QRectF moverFirstArea;
    qreal moverOpacity = 1;

    void takeMoverPicture(DraggableComponentView *mover);
    void drawMoverPicture(QPainter *painter, const QRect &area) const;

    void beginMoveSnapshot();
    void takeSnapshot(DraggableComponentView *mover,
                      std::vector<DraggableComponentView *>::const_iterator at);
    // Shows everything live again, repainting the whole view: something beneath the moving
    // component changed, or the view itself (its zoom, size or scroll).
    void endMoveSnapshot();
    // The move ended with nothing changed but the moving component's place: the view shows what
    // the live drawing would, and only where the component was and is now is repainted.
    void finishMove();
    // Undoes what beginMoveSnapshot() did to the page and its views, repainting nothing itself.
    void showLiveDrawing();
    // The move ended and its repaint is drawn over the picture beneath: see finishMove().
    bool released = false;
    void showLiveDrawingAfterRelease();
    void repaintSceneArea(const QRectF &area);
    // Whether `next` changes anything on the page but the moving component.
    bool changesBeneathMover(const CanvasState &next,
                             const std::optional<QList<QUuid>> &changedIds) const;

    void writeSelectedComponent(const std::optional<PlacedComponent> &component) override
    {
        const quint64 before = generation;
        if (auto write = reports.setSelectedComponent)
            write(component);
        if (generation != before)
            return;
        CanvasState next = shownState();
        next.selectedComponent = component;
        q->setState(next);
    }

    void writeEditingComponentId(const std::optional<QUuid> &id) override
    {
        const quint64 before = generation;
        if (auto write = reports.setEditingComponentId)
            write(id);
        if (generation != before)
            return;
        CanvasState next = shownState();
        next.editingComponentId = id;
        q->setState(next);
    }

    // The state as last taken, with the components the page laid out.
    CanvasState shownState() const
    {
        CanvasState shown = state;
        if (page)
            shown.components = page->components();
        return shown;
    }

    void componentViewsAdded() override
    {
        // The picture beneath a moving component would miss what was just made.
        if (snapshotMover)
            endMoveSnapshot();
    }

    void componentMoved(const DraggableComponentView &view, const QRectF &before) override
    {
        // The moving view is transparent, so the scene does not repaint it: the canvas shows
        // its picture at the new place instead.
        if (&view != snapshotMover)
            return;
        repaintSceneArea(before | view.sceneBoundingRect());
    }

    void componentRestyling(const DraggableComponentView &view) override
    {
        // The picture of the moving component would show it as it was.
        if (&view == snapshotMover)
            endMoveSnapshot();
    }

    void apply(CanvasState next, const std::optional<QList<QUuid>> &changedIds);
    void removePage();
    void coverOutsidePage(QPainter *painter, const QRectF &exposed) const;
    std::optional<DropRequest> acceptableDrop(const QDropEvent *event) const;
};

void AdvancedCanvasView::Private::beginMoveSnapshot()
{
    endMoveSnapshot();
    if (!page)
        return;
    auto *mover = dynamic_cast<DraggableComponentView *>(scene->mouseGrabberItem());
    const auto &views = page->componentViews();
    const auto at = std::find(views.begin(), views.end(), mover);
    if (!mover || at == views.end())
        return;
    // What the view shows stays as it is: the pictures show what the live drawing did, so no part
    // of it is repainted now, and the first step repaints only where the component moves.
    page->unseen([&] { takeSnapshot(mover, at); });
}

void AdvancedCanvasView::Private::takeSnapshot(
    DraggableComponentView *mover, std::vector<DraggableComponentView *>::const_iterator at)
{
    const auto &views = page->componentViews();
    // Draw the page without the mover and what lies above it, and without the grid. They are
    // made transparent rather than hidden: a hidden item would lose the mouse it is moved by.
    std::vector<std::pair<QGraphicsItem *, qreal>> above;
    for (auto it = at; it != views.end(); ++it) {
        above.emplace_back(*it, (*it)->opacity());
        (*it)->setOpacity(0);
    }
    const qreal ratio = q->viewport()->devicePixelRatioF();
    QPixmap picture(q->viewport()->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    {
        QPainter painter(&picture);
        renderingSnapshot = true;
        // Through the viewport's own paint, which visits only the items in view: the view's
        // render() would gather and sort every item of the page first.
        q->viewport()->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        renderingSnapshot = false;
    }
    snapshot = picture;
    snapshotMover = mover;
    moverFirstArea = mover->sceneBoundingRect();
    // The page's layers leave out the resting views beneath the mover at once; the few views
    // in the scene are hidden one by one.
    page->setHiddenBeneath(mover->zValue());
    for (auto it = views.begin(); it != at; ++it) {
        if (page->isResting(**it))
            continue;
        (*it)->setVisible(false);
        hiddenForSnapshot.push_back(*it);
    }
    page->setPaintsBackground(false);
    // The mover alone now: everything beneath is hidden and everything above transparent.
    moverOpacity = above.front().second;
    mover->setOpacity(moverOpacity);
    takeMoverPicture(mover);
    for (const auto &[item, opacity] : above)
        item->setOpacity(item == mover ? 0 : opacity);
}

void AdvancedCanvasView::Private::takeMoverPicture(DraggableComponentView *mover)
{
    // Whole device pixels, so that the picture lands on the pixels the view would draw.
    const qreal ratio = q->viewport()->devicePixelRatioF();
    const QTransform toDevice = q->viewportTransform() * QTransform::fromScale(ratio, ratio);
    const QRect pixels = toDevice.mapRect(mover->sceneBoundingRect()).toAlignedRect();
    if (pixels.isEmpty())
        return;
    moverPictureArea = toDevice.inverted().mapRect(QRectF(pixels));
    moverPictureAt = mover->scenePos();
    QPixmap picture(pixels.size());
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(q->renderHints());
        mover->setClippedToPage(false);
        scene->render(&painter, QRectF(picture.rect()), moverPictureArea, Qt::IgnoreAspectRatio);
        mover->setClippedToPage(true);
    }
    picture.setDevicePixelRatio(ratio);
    moverPicture = picture;
}

void AdvancedCanvasView::Private::drawMoverPicture(QPainter *painter, const QRect &area) const
{
    if (moverPicture.isNull() || !snapshotMover || !page)
        return;
    const qreal ratio = moverPicture.devicePixelRatio();
    const QTransform toView = q->viewportTransform();
    const QPointF shift = snapshotMover->scenePos() - moverPictureAt;
    QRectF target = toView.mapRect(moverPictureArea.translated(shift));
    target.moveTopLeft(
        QPointF(std::round(target.left() * ratio), std::round(target.top() * ratio)) / ratio);
    target.setSize(QSizeF(moverPicture.size()) / ratio);
    // Cut to the page, as the view cuts its drawing.
    const QRectF pageArea = toView.mapRect(QRectF(QPointF(0, 0), page->pageSize().toQSizeF()));
    painter->save();
    painter->setClipRect(pageArea & QRectF(area));
    painter->drawPixmap(target, moverPicture, QRectF(moverPicture.rect()));
    painter->restore();
}

void AdvancedCanvasView::Private::endMoveSnapshot()
{
    if (!snapshotMover)
        return;
    showLiveDrawing();
    q->viewport()->update();
}

void AdvancedCanvasView::Private::finishMove()
{
    if (!snapshotMover || !page) {
        endMoveSnapshot();
        return;
    }
    DraggableComponentView *mover = snapshotMover;
    const QRectF first = moverFirstArea;
    // The repaint at the release draws the component live over the picture of what lies beneath
    // it, as a step does, rather than the dozens of views beneath it on a crowded page; the live
    // drawing takes over, unseen, once that repaint is done.
    page->unseen([&] {
        mover->setOpacity(moverOpacity);
        moverPicture = QPixmap();
    });
    released = true;
    // Apart, not their bounds together: the views between the two places are left alone.
    repaintSceneArea(first);
    repaintSceneArea(mover->sceneBoundingRect());
}

void AdvancedCanvasView::Private::showLiveDrawingAfterRelease()
{
    if (released && snapshotMover && page)
        page->unseen([this] { showLiveDrawing(); });
    released = false;
}

void AdvancedCanvasView::Private::repaintSceneArea(const QRectF &area)
{
    q->viewport()->update(q->mapFromScene(area).boundingRect().adjusted(-2, -2, 2, 2));
}

void AdvancedCanvasView::Private::showLiveDrawing()
{
    released = false;
    std::exchange(snapshotMover, nullptr)->setOpacity(moverOpacity);
    snapshot = QPixmap();
    moverPicture = QPixmap();
    for (QGraphicsItem *item : std::exchange(hiddenForSnapshot, {}))
        item->setVisible(true);
    if (page) {
        page->setHiddenBeneath(std::nullopt);
        page->setPaintsBackground(true);
    }
}

bool AdvancedCanvasView::Private::changesBeneathMover(
    const CanvasState &next, const std::optional<QList<QUuid>> &changedIds) const
{
    if (!snapshotMover || !page)
        return false;
    // The screen's own components are compared below, where the mover may differ.
    if (!next.screen || !state.screen || !sameApartFromComponents(*next.screen, *state.screen) ||
        next.components.size() != page->components().size() ||
        !(next.projectSettings == state.projectSettings))
        return true;
    const QUuid moving = snapshotMover->component().id;
    if (changedIds) {
        // Only the named components differ: the mover may have moved, but not changed place.
        for (const QUuid &id : *changedIds) {
            if (id != moving)
                return true;
            const auto found =
                std::find_if(next.components.begin(), next.components.end(),
                             [&](const PlacedComponent &c) { return c.id == moving; });
            if (found == next.components.end() ||
                found->zIndex != snapshotMover->component().zIndex)
                return true;
        }
        return false;
    }
    for (qsizetype i = 0; i < next.components.size(); ++i) {
        const PlacedComponent &a = next.components.at(i);
        const PlacedComponent &b = page->components().at(i);
        if (a.id == moving && b.id == moving) {
            // Only its place may change; a new stacking value would change what lies beneath.
            if (a.zIndex != b.zIndex)
                return true;
            continue;
        }
        if (!(a == b))
            return true;
    }
    return false;
}

void AdvancedCanvasView::Private::apply(CanvasState next,
                                        const std::optional<QList<QUuid>> &changedIds)
{
    if (changesBeneathMover(next, changedIds))
        endMoveSnapshot();
    const ProjectSettings previousSettings = state.projectSettings;
    state = std::move(next);
    if (!state.screen) {
        removePage();
        dragging = false;
        placeholder->show();
        scene->setSceneRect(QRectF());
        q->viewport()->update();
        return;
    }
    placeholder->hide();
    const ProjectSettings &settings = state.projectSettings;
    if (!page || page->screen().id != state.screen->id) {
        // Another screen: a canvas of its own, nothing carried over.
        removePage();
        dragging = false;
        showGrid = settings.showGrid;
        gridSize = double(settings.gridSize);
        page = new CanvasContentView(*this, *state.screen);
        scene->addItem(page);
        q->viewport()->update();
    } else {
        page->setScreen(*state.screen);
        if (settings.showGrid != previousSettings.showGrid ||
            settings.gridSize != previousSettings.gridSize) {
            showGrid = settings.showGrid;
            gridSize = double(settings.gridSize);
            q->viewport()->update();
        }
    }
    const Size size = page->pageSize();
    scene->setSceneRect(0, 0, size.width, size.height);
    const auto idOf = [](const std::optional<PlacedComponent> &component) {
        return component ? std::optional<QUuid>(component->id) : std::nullopt;
    };
    page->setComponents(state.components, idOf(state.selectedComponent), state.editingComponentId,
                        changedIds);
    // The page keeps the components; a copy of the editor's list held here as well would make
    // the editor's next edit copy the whole list.
    state.components = {};
    state.screen->components = {};
}

void AdvancedCanvasView::Private::coverOutsidePage(QPainter *painter, const QRectF &exposed) const
{
    if (!page)
        return;
    // A component may set a clip of its own in place of the page's; whatever it drew beyond
    // the page goes under the view's background again. Whole device pixels, so that the page's
    // own edge pixels stay as they are.
    const QTransform toDevice = painter->transform();
    const QRect pageArea =
        toDevice.mapRect(QRectF(QPointF(0, 0), page->pageSize().toQSizeF())).toAlignedRect();
    const QRegion outside =
        QRegion(toDevice.mapRect(exposed).toAlignedRect()).subtracted(QRegion(pageArea));
    if (outside.isEmpty())
        return;
    painter->save();
    painter->resetTransform();
    for (const QRect &strip : outside)
        painter->fillRect(strip, q->backgroundBrush());
    painter->restore();
}

void AdvancedCanvasView::Private::removePage()
{
    if (!page)
        return;
    endMoveSnapshot();
    // Removing ends a gesture in progress; deleting later spares an event handler of the page's
    // that may still be running.
    CanvasContentView *old = std::exchange(page, nullptr);
    scene->removeItem(old);
    old->deleteLater();
}

std::optional<DropRequest>
AdvancedCanvasView::Private::acceptableDrop(const QDropEvent *event) const
{
    // A move would let the source delete a dragged file once the canvas took it.
    if (!state.screen || !(event->possibleActions() & Qt::CopyAction))
        return std::nullopt;
    return readDrop(event->mimeData());
}

AdvancedCanvasView::AdvancedCanvasView(QWidget *parent)
    : QGraphicsView(parent), d(std::make_unique<Private>(this))
{
    d->scene = new QGraphicsScene(this);
    // The scene's index splits the page into 32 × 32 cells rather than into ever finer ones as
    // components are added: a component is listed in every cell it covers, and a screen of
    // thousands would list each in hundreds.
    d->scene->setBspTreeDepth(10);
    setScene(d->scene);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAcceptDrops(true);
    setBackgroundBrush(palette().color(QPalette::Base));

    d->placeholder = new EmptyCanvasView(viewport());
    auto *layout = new QVBoxLayout(viewport());
    // The border stays visible around the placeholder.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(d->placeholder);
}

AdvancedCanvasView::~AdvancedCanvasView()
{
    // A gesture cut short here would report to an editor that is going away itself; the items
    // still find the session while they go.
    d->reports = {};
    if (d->page) {
        d->scene->removeItem(d->page);
        delete std::exchange(d->page, nullptr);
    }
}

void AdvancedCanvasView::setCallbacks(CanvasCallbacks callbacks)
{
    d->reports = std::move(callbacks);
}

void AdvancedCanvasView::setState(const CanvasState &state,
                                  const std::optional<QList<QUuid>> &changedIds)
{
    ++d->generation;
    // A state that replaces one still waiting may differ from the shown one in more than its own
    // changes.
    d->pendingChangedIds = d->pending ? std::nullopt : changedIds;
    d->pending = state;
    if (d->applying)
        return;
    d->applying = true;
    while (d->pending) {
        CanvasState next = std::move(*d->pending);
        d->pending.reset();
        d->apply(std::move(next), std::exchange(d->pendingChangedIds, std::nullopt));
    }
    d->applying = false;
}

const CanvasState &AdvancedCanvasView::state() const
{
    return d->state;
}

std::optional<KioskScreen> AdvancedCanvasView::shownScreen() const
{
    if (!d->state.screen)
        return std::nullopt;
    KioskScreen screen = *d->state.screen;
    if (d->page)
        screen.components = d->page->components();
    return screen;
}

void AdvancedCanvasView::setZoom(double zoom)
{
    if (!std::isfinite(zoom) || !(zoom > 0))
        return;
    d->endMoveSnapshot();
    d->zoom = zoom;
    setTransform(QTransform::fromScale(zoom, zoom));
}

double AdvancedCanvasView::zoom() const
{
    return d->zoom;
}

bool AdvancedCanvasView::isDragging() const
{
    return d->dragging;
}

CanvasContentView *AdvancedCanvasView::page() const
{
    return d->page;
}

EmptyCanvasView *AdvancedCanvasView::placeholder() const
{
    return d->placeholder;
}

DraggableComponentView *AdvancedCanvasView::componentView(const QUuid &id) const
{
    return d->page ? d->page->componentView(id) : nullptr;
}

QRectF AdvancedCanvasView::clickArea(QPoint pixel) const
{
    // What the scene tests a click against: the pixel's square.
    return viewportTransform().inverted().mapRect(QRectF(QPointF(pixel), QSizeF(1, 1)));
}

DraggableComponentView *AdvancedCanvasView::componentViewAt(QPoint pixel) const
{
    return d->page ? d->page->viewAt(clickArea(pixel)) : nullptr;
}

void AdvancedCanvasView::mousePressEvent(QMouseEvent *event)
{
    // Hit as drawn live: the views hidden beneath the picture come back first.
    d->showLiveDrawingAfterRelease();
    if (d->page)
        d->page->wakeAt(clickArea(event->position().toPoint()));
    QGraphicsView::mousePressEvent(event);
}

void AdvancedCanvasView::mouseDoubleClickEvent(QMouseEvent *event)
{
    d->showLiveDrawingAfterRelease();
    if (d->page)
        d->page->wakeAt(clickArea(event->position().toPoint()));
    QGraphicsView::mouseDoubleClickEvent(event);
}

bool AdvancedCanvasView::showsGrid() const
{
    return d->showGrid;
}

double AdvancedCanvasView::gridSpacing() const
{
    return d->gridSize;
}

void AdvancedCanvasView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void AdvancedCanvasView::dragMoveEvent(QDragMoveEvent *event)
{
    // Drops never go to the items: the canvas alone turns them into components.
    if (d->acceptableDrop(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void AdvancedCanvasView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void AdvancedCanvasView::dropEvent(QDropEvent *event)
{
    const auto request = d->acceptableDrop(event);
    if (!request) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drag came from another window (the library palette) which kept the keyboard: the
    // user's next Delete or undo is meant for what was just dropped.
    QWidget *target = window();
    target->activateWindow();
    const QPointF location = viewportTransform().inverted().map(event->position());
    // The settings and the report as they are now: the rest follows once the drop is answered.
    const ProjectSettings settings = d->state.projectSettings;
    const auto onDropped = d->reports.onComponentDropped;
    QTimer::singleShot(0, this, [request = *request, location, settings, onDropped] {
        const Point corner = CanvasGeometry::dropCorner(request.kind, location, settings);
        if (!CanvasGeometry::isFinite(corner))
            return;
        if (request.url)
            FileDropManager::shared().pendingFileURLs[request.kind] = *request.url;
        if (onDropped)
            onDropped(request.kind, corner);
    });
}

void AdvancedCanvasView::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (!d->snapshotMover || d->renderingSnapshot) {
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    // The picture is in the viewport's own pixels.
    const QRect area = painter->transform().mapRect(rect).toAlignedRect() & viewport()->rect();
    const qreal ratio = d->snapshot.devicePixelRatio();
    painter->save();
    painter->resetTransform();
    painter->drawPixmap(area, d->snapshot,
                        QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    d->drawMoverPicture(painter, area);
    painter->restore();
}

void AdvancedCanvasView::resizeEvent(QResizeEvent *event)
{
    d->endMoveSnapshot();
    QGraphicsView::resizeEvent(event);
}

void AdvancedCanvasView::scrollContentsBy(int dx, int dy)
{
    d->endMoveSnapshot();
    QGraphicsView::scrollContentsBy(dx, dy);
    // Scrolling moves the drawn pixels, the hairline at the view's edge with them: drawn again
    // in full, it stays at the edge instead of leaving a trail of lines over the page.
    if (dx != 0 || dy != 0)
        viewport()->update();
}

void AdvancedCanvasView::drawForeground(QPainter *painter, const QRectF &rect)
{
    if (d->renderingSnapshot)
        return; // the grid and the frames stay live, over the picture
    if (d->released)
        QMetaObject::invokeMethod(
            this, [this] { d->showLiveDrawingAfterRelease(); }, Qt::QueuedConnection);
    if (d->page && d->showGrid && d->gridSize >= 1) {
        const Size page = d->page->pageSize();
        GridBackground::paint(painter, rect, page.toQSizeF(), d->gridSize);
    }
    // The editor frames the page in blue, inside its edge and scaled with it.
    if (d->page) {
        const Size page = d->page->pageSize();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(PlatformStyle::blue, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(
            QRectF(1, 1, std::max(page.width - 2, 0.0), std::max(page.height - 2, 0.0)));
        painter->restore();
    }
    // The edge dots and the border of a tiny page would reach past it too.
    d->coverOutsidePage(painter, rect);
    // A hairline just inside the view's edge, unscaled by the zoom.
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(PlatformStyle::withAlpha(PlatformStyle::gray, 0.3), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    painter->restore();
}
