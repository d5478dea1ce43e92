#include "editor/canvascontentview.h"

#include "components/backgroundrenderer.h"
#include "components/buildslice.h"
#include "components/componentrenderer.h"
#include "components/picturerest.h"
#include "editor/canvasitems.h"
#include "editor/restinglayer.h"
#include "model/notificationnames.h"
#include "model/pathresolver.h"
#include "platform/notificationcenter.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace {

Size resolutionSize(const KioskScreen &screen)
{
    return {std::max(double(screen.resolution.width), 0.0),
            std::max(double(screen.resolution.height), 0.0)};
}

// Holds back, while it lives, the repaint of the windows showing a scene. The scene's queued slot
// for its changes also sends its views' windows their pending repaint at once: called in the
// middle of an edit, it would paint the edit half made, and the same area again once it is whole.
// What is held is asked for again, for the event loop.
class HeldRepaints : public QObject
{
public:
    explicit HeldRepaints(const QGraphicsScene &scene)
    {
        for (QGraphicsView *view : scene.views()) {
            QWidget *window = view->window();
            if (std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end())
                continue;
            window->installEventFilter(this);
            m_windows.emplace_back(window);
        }
    }
    ~HeldRepaints() override
    {
        for (const QPointer<QWidget> &window : m_windows) {
            if (!window)
                continue;
            window->removeEventFilter(this);
            if (m_held.contains(window.data()))
                QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest),
                                            Qt::LowEventPriority);
        }
    }
    HeldRepaints(const HeldRepaints &) = delete;
    HeldRepaints &operator=(const HeldRepaints &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        m_held.insert(watched);
        return true;
    }

private:
    std::vector<QPointer<QWidget>> m_windows;
    QSet<QObject *> m_held;
};

} // namespace

CanvasContentView::CanvasContentView(CanvasSession &session, const KioskScreen &screen)
    : m_session(session), m_screen(screen),
      m_background(new BackgroundRenderer(screen.background, resolutionSize(screen), this))
{
    setFlag(ItemClipsChildrenToShape);
    // Beneath every component view, whatever their stacking values.
    setZValue(std::numeric_limits<double>::lowest());
    setAcceptedMouseButtons(Qt::LeftButton);
    m_background->setAcceptedMouseButtons(Qt::NoButton);
    // The components are the page's own list (see components()).
    m_screen.components = {};
    m_resting.reset(pageSize().toQSizeF());
    relayer();
    // Pictures drawn fast during a zoom are smoothed when drawn again once it rests; pictures
    // of views taken meanwhile would keep them as they were drawn.
    connect(&PictureRest::shared(), &PictureRest::rested, this, [this] {
        for (const QGraphicsView *view : scene() ? scene()->views() : QList<QGraphicsView *>()) {
            const QTransform zoom = view->transform();
            const double ratio = view->viewport()->devicePixelRatioF();
            if (PictureRest::shared().isResting(
                    QSizeF(std::hypot(zoom.m11(), zoom.m12()) * ratio,
                           std::hypot(zoom.m21(), zoom.m22()) * ratio))) {
                m_pictures.clear();
                repaintResting(boundingRect());
                return;
            }
        }
    });
}

CanvasContentView::~CanvasContentView()
{
    m_stacking.clear();
    m_resting.reset({});
    m_shown.clear();
    for (DraggableComponentView *view : std::exchange(m_views, {}))
        delete view;
    qDeleteAll(std::exchange(m_layers, {}));
}

QVariant CanvasContentView::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Leaving a scene ends a gesture a view holds, as it would for a child of the page.
    if (change == ItemSceneChange) {
        auto *next = value.value<QGraphicsScene *>();
        std::vector<QGraphicsItem *> items(m_shown.begin(), m_shown.end());
        items.insert(items.end(), m_layers.begin(), m_layers.end());
        for (QGraphicsItem *item : items) {
            if (QGraphicsScene *owner = item->scene(); owner && owner != next)
                owner->removeItem(item);
            if (next && !item->scene())
                next->addItem(item);
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

Size CanvasContentView::pageSize() const
{
    return resolutionSize(m_screen);
}

void CanvasContentView::setScreen(const KioskScreen &screen)
{
    const bool resized = screen.resolution.width != m_screen.resolution.width ||
                         screen.resolution.height != m_screen.resolution.height;
    const bool restyled = !(screen.background == m_screen.background);
    if (resized)
        prepareGeometryChange();
    m_screen = screen;
    m_screen.components = {};
    if (resized) {
        for (DraggableComponentView *view : m_views)
            view->pageResized();
        for (RestingLayer *layer : m_layers)
            layer->pageResized();
        m_resting.reset(pageSize().toQSizeF());
        // The pictures hold the views cut to the page.
        m_pictures.clear();
        for (DraggableComponentView *view : m_views)
            if (!std::count(m_shown.begin(), m_shown.end(), view))
                m_resting.insert(view, view->sceneBoundingRect(), view->zValue());
    }
    // Every update of the screen reads a background picture again, so a file replaced or
    // removed on disk shows as it now is; only the steps of a drag, which change no screen,
    // leave it be.
    if (resized || restyled || !m_session.isDragging())
        m_background->setBackground(screen.background, pageSize());
}

bool CanvasContentView::applyNamedChanges(const QList<PlacedComponent> &components,
                                          const std::optional<QUuid> &selectedId,
                                          const std::optional<QUuid> &editingId,
                                          const QList<QUuid> &changedIds)
{
    const size_t before = size_t(m_components.size());
    const size_t count = size_t(components.size());
    const bool built = m_views.size() == before && m_stackingKeys.size() == before &&
                       m_placeOfIndex.size() == before && m_drawingOrder.size() == before &&
                       (m_places.empty() || m_places.back() == qsizetype(before) - 1);
    // Looking up each named component walks the list: a few are cheaper than laying it out.
    constexpr qsizetype fewChanges = 8;
    if (!built || changedIds.size() > fewChanges)
        return false;

    // Where each named component stood and stands: -1 where it is not.
    std::vector<qsizetype> oldIndex, newIndex;
    // Whether every named component kept its place in the list and its stacking, as in a move
    // or a change of its properties: then no view but theirs is looked at.
    bool inPlace = count == before;
    for (const QUuid &id : changedIds) {
        const auto old = std::find_if(m_stackingKeys.begin(), m_stackingKeys.end(),
                                      [&](const auto &key) { return key.first == id; });
        // A list may hold one identifier twice; such a component is not found by it alone.
        if (old != m_stackingKeys.end() &&
            std::any_of(old + 1, m_stackingKeys.end(),
                        [&](const auto &key) { return key.first == id; }))
            return false;
        const qsizetype oldAt = old == m_stackingKeys.end() ? -1 : old - m_stackingKeys.begin();
        oldIndex.push_back(oldAt);
        if (inPlace && oldAt >= 0 && components.at(oldAt).id == id &&
            components.at(oldAt).zIndex == old->second) {
            newIndex.push_back(oldAt);
            continue;
        }
        inPlace = false;
        newIndex.push_back(-1);
    }
    if (inPlace) {
        takeNamedComponents(components, oldIndex, newIndex);
        updateNamedViews(selectedId, editingId, changedIds, newIndex);
        return true;
    }

    // Gives each old position its new one, -1 for the named: the others keep their order. With
    // `check`, every other component must be where it was among the others, unchanged in its
    // stacking; else the list is not what the names say.
    const auto othersKept = [&](std::vector<qsizetype> &newOfOld, bool check) {
        std::vector<bool> namedBefore(before, false), namedNow(count, false);
        for (const qsizetype index : oldIndex)
            if (index >= 0)
                namedBefore[size_t(index)] = true;
        for (const qsizetype index : newIndex)
            if (index >= 0)
                namedNow[size_t(index)] = true;
        newOfOld.assign(before, -1);
        size_t next = 0;
        for (size_t old = 0; old < before; ++old) {
            if (namedBefore[old])
                continue;
            while (next < count && namedNow[next])
                ++next;
            if (next >= count ||
                (check && (components.at(qsizetype(next)).id != m_stackingKeys[old].first ||
                           components.at(qsizetype(next)).zIndex != m_stackingKeys[old].second)))
                return false;
            newOfOld[old] = qsizetype(next++);
        }
        while (next < count && namedNow[next])
            ++next;
        return next == count;
    };
    // Where the named components stand now, found without walking the list where an edit's
    // usual shape tells: still at their place, gone when the list shrank, appended when it grew.
    // As for components changed in place, the others are as the caller says; a wrong guess
    // leaves them a count other than theirs, and then the list is searched and checked.
    const qsizetype grown = qsizetype(count) - qsizetype(before);
    for (size_t k = 0; k < size_t(changedIds.size()); ++k) {
        const QUuid &id = changedIds.at(qsizetype(k));
        const qsizetype oldAt = oldIndex[k];
        if (oldAt >= 0 && oldAt < qsizetype(count) && components.at(oldAt).id == id)
            newIndex[k] = oldAt;
        else
            newIndex[k] = -1;
        for (qsizetype at = qsizetype(count) - 1;
             oldAt < 0 && at >= 0 && at >= qsizetype(count) - std::min(grown, fewChanges); --at)
            if (components.at(at).id == id) {
                newIndex[k] = at;
                break;
            }
    }
    std::vector<qsizetype> newOfOld;
    if (!othersKept(newOfOld, false)) {
        for (size_t k = 0; k < size_t(changedIds.size()); ++k) {
            const QUuid &id = changedIds.at(qsizetype(k));
            const auto now = std::find_if(components.begin(), components.end(),
                                          [&](const PlacedComponent &c) { return c.id == id; });
            newIndex[k] = now == components.end() ? -1 : now - components.begin();
        }
        if (!othersKept(newOfOld, true))
            return false;
    }
    // An identifier named twice: its one view cannot take two places.
    std::vector<qsizetype> present(newIndex.begin(), newIndex.end());
    std::vector<qsizetype> gone(oldIndex.begin(), oldIndex.end());
    for (std::vector<qsizetype> *indexes : {&present, &gone}) {
        std::erase(*indexes, qsizetype(-1));
        std::sort(indexes->begin(), indexes->end());
        if (std::adjacent_find(indexes->begin(), indexes->end()) != indexes->end())
            return false;
    }

    // The named views leave the drawing order; the others keep theirs, in the new positions.
    QHash<QUuid, std::pair<DraggableComponentView *, double>> namedViews;
    std::vector<size_t> leaving;
    for (size_t k = 0; k < oldIndex.size(); ++k) {
        if (oldIndex[k] < 0)
            continue;
        const size_t place = size_t(m_placeOfIndex[size_t(oldIndex[k])]);
        namedViews.insert(m_stackingKeys[size_t(oldIndex[k])].first,
                          {m_views[place], m_stacking[place]});
        leaving.push_back(place);
    }
    std::sort(leaving.begin(), leaving.end(), std::greater<>());
    for (const size_t place : leaving) {
        m_drawingOrder.erase(m_drawingOrder.begin() + qsizetype(place));
        m_views.erase(m_views.begin() + qsizetype(place));
        m_stacking.erase(m_stacking.begin() + qsizetype(place));
    }
    for (qsizetype &index : m_drawingOrder)
        index = newOfOld[size_t(index)];

    // Each named component still there goes to its place: by zIndex, then by list position.
    const auto drawnBefore = [&](qsizetype a, qsizetype b) {
        const qint64 za = components.at(a).zIndex, zb = components.at(b).zIndex;
        return za != zb ? za < zb : a < b;
    };
    int made = 0;
    // The places of the named views, with the value each kept (none for a view made now).
    std::vector<std::pair<size_t, std::optional<double>>> placed;
    for (const qsizetype index : newIndex) {
        if (index < 0)
            continue;
        const size_t place = size_t(
            std::lower_bound(m_drawingOrder.begin(), m_drawingOrder.end(), index, drawnBefore) -
            m_drawingOrder.begin());
        const PlacedComponent &component = components.at(index);
        auto [view, value] = namedViews.take(component.id);
        // A view that kept its place among the others keeps its value, checked below.
        std::optional<double> kept;
        if (view) {
            kept = value;
        } else {
            view = new DraggableComponentView(*this, component, selectedId == component.id,
                                              editingId == component.id);
            ++made;
        }
        m_drawingOrder.insert(m_drawingOrder.begin() + qsizetype(place), index);
        m_views.insert(m_views.begin() + qsizetype(place), view);
        m_stacking.insert(m_stacking.begin() + qsizetype(place), kept.value_or(0));
        for (auto &[other, v] : placed)
            if (other >= place)
                ++other;
        placed.emplace_back(place, kept);
    }
    std::sort(placed.begin(), placed.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });

    // Which places have no value yet: a view made now, or one whose kept value no longer rises
    // between its neighbours.
    const auto pending = [&](size_t place) {
        const auto found =
            std::lower_bound(placed.begin(), placed.end(), place,
                             [](const auto &entry, size_t p) { return entry.first < p; });
        return found != placed.end() && found->first == place && !found->second;
    };
    for (auto &[place, kept] : placed) {
        if (!kept)
            continue;
        std::optional<double> below, above;
        for (size_t p = place; p-- > 0;)
            if (!pending(p)) {
                below = m_stacking[p];
                break;
            }
        for (size_t p = place + 1; p < m_stacking.size(); ++p)
            if (!pending(p)) {
                above = m_stacking[p];
                break;
            }
        if ((below && !(*kept > *below)) || (above && !(*kept < *above)))
            kept.reset();
    }
    // The placed ones take values between their neighbours; only where two neighbours leave no
    // room is everything numbered again.
    std::vector<std::pair<size_t, double>> values;
    bool renumber = false;
    for (size_t k = 0; k < placed.size(); ++k) {
        if (placed[k].second)
            continue;
        // A run of neighbouring places without a value shares the room between its neighbours.
        size_t end = k;
        while (end + 1 < placed.size() && !placed[end + 1].second &&
               placed[end + 1].first == placed[end].first + 1)
            ++end;
        const size_t first = placed[k].first;
        const size_t next = placed[end].first + 1;
        const std::optional<double> low =
            first > 0 ? std::optional(values.empty() || values.back().first != first - 1
                                          ? m_stacking[first - 1]
                                          : values.back().second)
                      : std::nullopt;
        const std::optional<double> high =
            next < m_stacking.size() ? std::optional(m_stacking[next]) : std::nullopt;
        const auto between = stackingValuesBetween(low, high, next - first);
        if (!between) {
            renumber = true;
            break;
        }
        for (size_t place = first; place < next; ++place)
            values.emplace_back(place, (*between)[place - first]);
        k = end;
    }
    for (const auto &[place, kept] : placed)
        if (kept)
            values.emplace_back(place, *kept);
    if (renumber) {
        for (size_t place = 0; place < m_views.size(); ++place) {
            m_stacking[place] = double(place);
            restack(*m_views[place], double(place));
        }
    } else {
        for (const auto &[place, value] : values) {
            m_stacking[place] = value;
            restack(*m_views[place], value);
        }
    }

    m_places.resize(count);
    std::iota(m_places.begin(), m_places.end(), qsizetype(0));
    invertDrawingOrder();
    takeNamedComponents(components, oldIndex, newIndex);
    updateNamedViews(selectedId, editingId, changedIds, newIndex);
    for (const auto &[view, value] : std::as_const(namedViews))
        discard(view);
    relayer();
    scheduleSettle();
    if (made > 0)
        m_session.componentViewsAdded();
    return true;
}

// Brings the page's own list and its stacking keys to `components` by the named components
// alone, which stood at `oldIndex` and stand at `newIndex` (-1 where they do not): the others kept
// their order. Taking the caller's list instead would hold it, and the owner's next edit of it
// would copy it whole.
void CanvasContentView::takeNamedComponents(const QList<PlacedComponent> &components,
                                            const std::vector<qsizetype> &oldIndex,
                                            const std::vector<qsizetype> &newIndex)
{
    const auto keyOf = [](const PlacedComponent &component) {
        return std::pair(component.id, component.zIndex);
    };
    if (oldIndex == newIndex && m_components.size() == components.size()) {
        for (const qsizetype index : newIndex) {
            if (index >= 0) {
                m_components[index] = components.at(index);
                m_stackingKeys[size_t(index)] = keyOf(components.at(index));
            }
        }
        return;
    }
    std::vector<qsizetype> gone(oldIndex.begin(), oldIndex.end());
    std::vector<qsizetype> come(newIndex.begin(), newIndex.end());
    std::erase(gone, qsizetype(-1));
    std::erase(come, qsizetype(-1));
    std::sort(gone.begin(), gone.end(), std::greater<>());
    std::sort(come.begin(), come.end());
    for (const qsizetype index : gone) {
        m_components.removeAt(index);
        m_stackingKeys.erase(m_stackingKeys.begin() + index);
    }
    for (const qsizetype index : come) {
        m_components.insert(index, components.at(index));
        m_stackingKeys.insert(m_stackingKeys.begin() + index, keyOf(components.at(index)));
    }
}

void CanvasContentView::invertDrawingOrder()
{
    m_placeOfIndex.assign(m_drawingOrder.size(), 0);
    for (size_t place = 0; place < m_drawingOrder.size(); ++place)
        m_placeOfIndex[size_t(m_drawingOrder[place])] = qsizetype(place);
}

void CanvasContentView::updateNamedViews(const std::optional<QUuid> &selectedId,
                                         const std::optional<QUuid> &editingId,
                                         const QList<QUuid> &changedIds,
                                         const std::vector<qsizetype> &indexOfChanged)
{
    // The named ones and those gaining or losing the selection or the editing; the views are
    // gathered first, as an update may report and the editor answer at once.
    QList<QUuid> affected = changedIds;
    for (const auto &id : {m_selectedId, selectedId, m_editingId, editingId})
        if (id && !affected.contains(*id))
            affected.append(*id);
    m_selectedId = selectedId;
    m_editingId = editingId;
    std::vector<std::pair<DraggableComponentView *, qsizetype>> touched;
    for (qsizetype k = 0; k < affected.size(); ++k) {
        // The named ones were found by the caller already; a walk of a crowded list is not cheap.
        if (k < changedIds.size()) {
            const qsizetype index = indexOfChanged[size_t(k)];
            if (index >= 0)
                touched.emplace_back(m_views[size_t(m_placeOfIndex[size_t(index)])], index);
            continue;
        }
        const QUuid &id = affected.at(k);
        const auto found = std::find_if(m_stackingKeys.begin(), m_stackingKeys.end(),
                                        [&](const auto &key) { return key.first == id; });
        if (found != m_stackingKeys.end()) {
            const qsizetype index = found - m_stackingKeys.begin();
            touched.emplace_back(m_views[size_t(m_placeOfIndex[size_t(index)])], index);
        }
    }
    for (const auto &[view, index] : touched) {
        const PlacedComponent &component = m_components.at(index);
        const bool selected = selectedId == component.id;
        const bool editing = editingId == component.id;
        if (selected == view->isSelected() && editing == view->isEditing() &&
            view->component() == component)
            continue;
        view->apply(component, selected, editing);
    }
}

void CanvasContentView::setComponents(const QList<PlacedComponent> &components,
                                      const std::optional<QUuid> &selectedId,
                                      const std::optional<QUuid> &editingId,
                                      const std::optional<QList<QUuid>> &changedIds)
{
    // The views of one picture made here share its decoding, and so do those its slices make
    // if the page is built in slices. Each layout reads the pictures again.
    m_buildImages.clear();
    const auto forgetOnceBuilt = qScopeGuard([this] {
        if (isComplete())
            m_buildImages.clear();
    });
    const PathResolver::ImagePass images(m_buildImages);
    if (changedIds && applyNamedChanges(components, selectedId, editingId, *changedIds))
        return;
    // The drawing order is sorted again only when some component's stacking changed: most
    // edits move or restyle one component and leave it as it was.
    bool sameStacking = m_stackingKeys.size() == size_t(components.size());
    for (qsizetype i = 0; sameStacking && i < components.size(); ++i)
        sameStacking = m_stackingKeys[size_t(i)].first == components.at(i).id &&
                       m_stackingKeys[size_t(i)].second == components.at(i).zIndex;
    if (!sameStacking) {
        m_stackingKeys.clear();
        m_stackingKeys.reserve(size_t(components.size()));
        for (const PlacedComponent &component : components)
            m_stackingKeys.emplace_back(component.id, component.zIndex);
        m_drawingOrder.resize(size_t(components.size()));
        std::iota(m_drawingOrder.begin(), m_drawingOrder.end(), qsizetype(0));
        std::stable_sort(m_drawingOrder.begin(), m_drawingOrder.end(),
                         [&](qsizetype a, qsizetype b) {
                             return zIndexBefore(components.at(a), components.at(b));
                         });
        invertDrawingOrder();
    }
    // Over pointers: sorting the values would copy every component.
    std::vector<const PlacedComponent *> order;
    order.reserve(size_t(components.size()));
    for (const qsizetype index : m_drawingOrder)
        order.push_back(&components.at(index));
    const QList<PlacedComponent> previous = std::exchange(m_components, components);
    const std::optional<QUuid> previousSelectedId = std::exchange(m_selectedId, selectedId);
    const std::optional<QUuid> previousEditingId = std::exchange(m_editingId, editingId);

    // During a move or an edit the same components come back in the same order: then each view
    // is updated in place without looking anything up. With the stacking as before and every
    // view made, the views stand in that order already.
    bool sameOrder = order.size() == m_views.size();
    for (size_t i = 0; sameOrder && !sameStacking && i < order.size(); ++i)
        sameOrder = m_views[i]->component().id == order[i]->id;

    std::vector<DraggableComponentView *> removed;
    bool incomplete = false;
    if (!sameOrder) {
        // Views only added since (a slice of a large page built, a component added) keep their
        // order, and are merged in without hashing every one.
        size_t matched = 0;
        for (size_t i = 0; i < order.size() && matched < m_views.size(); ++i)
            if (m_views[matched]->component().id == order[i]->id)
                ++matched;
        const bool onlyAdded = matched == m_views.size();
        // A component sent back or brought forward, added or removed, leaves the views before
        // and after the change where they were: those keep their places, and only the views in
        // between are looked up, by their component's id.
        size_t head = 0;
        size_t tail = 0;
        if (!onlyAdded) {
            while (head < order.size() && head < m_views.size() &&
                   m_views[head]->component().id == order[head]->id)
                ++head;
            while (tail < order.size() - head && tail < m_views.size() - head &&
                   m_views[m_views.size() - 1 - tail]->component().id ==
                       order[order.size() - 1 - tail]->id)
                ++tail;
        }
        QMultiHash<QUuid, size_t> previous;
        if (!onlyAdded) {
            previous.reserve(qsizetype(m_views.size() - head - tail));
            for (size_t i = head; i < m_views.size() - tail; ++i)
                previous.insert(m_views[i]->component().id, i);
        }
        const BuildSlice slice;
        int made = 0;
        size_t kept = 0;
        std::vector<DraggableComponentView *> next;
        std::vector<qsizetype> places;
        // Each view's stacking value as it stands, none for a view made here.
        std::vector<std::optional<double>> stacking;
        next.reserve(order.size());
        places.reserve(order.size());
        stacking.reserve(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            const PlacedComponent &component = *order[i];
            std::optional<size_t> former;
            if (!onlyAdded && i < head) {
                former = i;
            } else if (!onlyAdded && i >= order.size() - tail) {
                former = m_views.size() - (order.size() - i);
            } else if (!onlyAdded) {
                if (const auto found = previous.find(component.id); found != previous.end()) {
                    former = *found;
                    previous.erase(found);
                }
            } else if (kept < m_views.size() && m_views[kept]->component().id == component.id) {
                former = kept++;
            }
            DraggableComponentView *view = nullptr;
            if (former) {
                view = m_views[*former];
                stacking.emplace_back(m_stacking[*former]);
            } else {
                // While a build is under way its slices make the views still missing, area by
                // area: made here they would be spread over the page.
                if (m_buildScheduled || slice.isFull(made)) {
                    incomplete = true;
                    continue;
                }
                view = new DraggableComponentView(*this, component, selectedId == component.id,
                                                  editingId == component.id);
                stacking.emplace_back(std::nullopt);
                ++made;
            }
            next.push_back(view);
            places.push_back(qsizetype(i));
        }
        for (const size_t former : std::as_const(previous))
            removed.push_back(m_views[former]);
        // A view given a new stacking value is drawn again: only those whose place among the
        // others changed get one.
        std::vector<double> values = stackingValues(stacking);
        for (size_t i = 0; i < next.size(); ++i)
            if (stacking[i] != values[i])
                restack(*next[i], values[i]);
        m_views = std::move(next);
        m_stacking = std::move(values);
        m_places = std::move(places);
        if (made > 0)
            m_session.componentViewsAdded();
    } else if (m_places.size() != m_views.size()) {
        m_places.resize(m_views.size());
        std::iota(m_places.begin(), m_places.end(), qsizetype(0));
    }

    // Each view may report (ending an edit does) and the editor may answer at once: the list is
    // walked by index over a copy, as the answer is applied after this pass.
    const std::vector<DraggableComponentView *> views = m_views;
    const std::vector<qsizetype> places = m_places;
    for (size_t i = 0; i < views.size(); ++i) {
        const qsizetype place = places[i];
        const qsizetype index = m_drawingOrder[size_t(place)];
        const PlacedComponent &component = *order[size_t(place)];
        const bool selected = selectedId == component.id;
        const bool editing = editingId == component.id;
        // In the same order, a component equal to its former self in the former list keeps its
        // view as it is, unless it gains or loses the selection or the editing: most edits leave
        // all but one alone, and their views are never touched.
        if (sameOrder && selected == (previousSelectedId == component.id) &&
            editing == (previousEditingId == component.id) &&
            (previous.constData() + index == &component || previous.at(index) == component))
            continue;
        // In another order, each view is compared with what it shows.
        if (!sameOrder && selected == views[i]->isSelected() && editing == views[i]->isEditing() &&
            views[i]->component() == component)
            continue;
        views[i]->apply(component, selected, editing);
    }
    for (DraggableComponentView *view : removed)
        discard(view);
    relayer();
    scheduleSettle();
    if (incomplete) {
        // The places change with the list: the views still to make are taken again.
        std::vector<bool> shown(m_drawingOrder.size(), false);
        for (const qsizetype place : m_places)
            shown[size_t(place)] = true;
        std::vector<AreaBuildOrder::Pending> pending;
        pending.reserve(m_drawingOrder.size() - m_places.size());
        for (size_t place = 0; place < m_drawingOrder.size(); ++place)
            if (!shown[place])
                pending.push_back(AreaBuildOrder::pending(qsizetype(place),
                                                          m_components.at(m_drawingOrder[place])));
        m_toMake.reset(pageSize().toQSizeF(), pending);
        scheduleSlice();
        m_sinceSlice.start();
    } else {
        // A slice still scheduled finds nothing left to make.
        m_toMake.reset({}, {});
        m_sinceSlice.invalidate();
    }
}

void CanvasContentView::scheduleSlice()
{
    if (m_buildScheduled)
        return;
    // The next slice once the window has painted this one; the page's own timer goes with it.
    m_buildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_buildScheduled = false;
        // A page the canvas let go of is not built further.
        if (scene())
            buildSlice();
    });
}

void CanvasContentView::buildSlice()
{
    const size_t count = m_drawingOrder.size();
    const BuildSlice slice(m_sinceSlice);
    std::vector<std::pair<qsizetype, DraggableComponentView *>> made;
    {
        const PathResolver::ImagePass images(m_buildImages);
        m_toMake.take(slice, [&](qsizetype place) {
            const PlacedComponent &component = m_components.at(m_drawingOrder[size_t(place)]);
            made.emplace_back(place, new DraggableComponentView(*this, component,
                                                                m_selectedId == component.id,
                                                                m_editingId == component.id));
        });
    }
    std::sort(made.begin(), made.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });

    // The new views join the others in drawing order, the vectors merged in place: a page of a
    // hundred thousand views is built in dozens of slices, and each slice's work must not grow
    // with the views made before it. A run of new views between two others takes the places'
    // own numbers as stacking values where those rise between the neighbours' values (as they
    // do while every value is the place, from the first slice on), and the others are fitted
    // between; the views made before keep theirs.
    std::vector<size_t> at;
    at.reserve(made.size());
    auto from = m_places.begin();
    for (const auto &[place, view] : made) {
        from = std::lower_bound(from, m_places.end(), place);
        at.push_back(size_t(from - m_places.begin()));
    }
    std::vector<double> values(made.size());
    bool fitted = true;
    for (size_t k = 0, end = 0; fitted && k < made.size(); k = end) {
        std::vector<std::optional<double>> asked;
        for (end = k; end < made.size() && at[end] == at[k]; ++end)
            asked.emplace_back(double(made[end].first));
        const size_t next = at[k];
        const auto between = stackingValuesBetweenKept(
            next > 0 ? std::optional(m_stacking[next - 1]) : std::nullopt,
            next < m_stacking.size() ? std::optional(m_stacking[next]) : std::nullopt, asked);
        if (between)
            std::copy(between->begin(), between->end(), values.begin() + qsizetype(k));
        fitted = between.has_value();
    }
    const size_t total = m_views.size() + made.size();
    m_views.reserve(count);
    m_places.reserve(count);
    m_stacking.reserve(count);
    size_t old = m_views.size();
    m_views.resize(total);
    m_places.resize(total);
    m_stacking.resize(total);
    for (size_t k = made.size(), to = total; k-- > 0;) {
        for (; old > at[k]; --old) {
            --to;
            m_views[to] = m_views[old - 1];
            m_places[to] = m_places[old - 1];
            m_stacking[to] = m_stacking[old - 1];
        }
        --to;
        m_views[to] = made[k].second;
        m_places[to] = made[k].first;
        m_stacking[to] = values[k];
    }
    if (fitted) {
        for (size_t k = 0; k < made.size(); ++k)
            restack(*made[k].second, values[k]);
    } else {
        // No room left between two neighbours: every view is numbered afresh.
        std::iota(m_stacking.begin(), m_stacking.end(), 0.0);
        for (size_t i = 0; i < total; ++i)
            restack(*m_views[i], m_stacking[i]);
    }

    relayer();
    m_session.componentViewsAdded();
    if (isComplete()) {
        m_sinceSlice.invalidate();
        m_buildImages.clear();
        return;
    }
    scheduleSlice();
    m_sinceSlice.start();
}

bool CanvasContentView::isComplete() const
{
    return m_views.size() == size_t(m_components.size());
}

DraggableComponentView *CanvasContentView::componentView(const QUuid &id) const
{
    const auto found = std::find_if(m_views.begin(), m_views.end(),
                                    [&](const auto *view) { return view->component().id == id; });
    return found == m_views.end() ? nullptr : *found;
}

bool CanvasContentView::mustShow(const DraggableComponentView &view) const
{
    if (view.isSelected() || view.isEditing() || view.isPressed() || view.isResizing() ||
        view.resizeHandle())
        return true;
    // A playing video draws itself anew at every frame, and starts only in a scene.
    if (const ComponentView *content = view.renderer() ? view.renderer()->contentView() : nullptr;
        content && content->changesOnItsOwn())
        return true;
    // The item holding the mouse or the keyboard in the scene stays there.
    if (const QGraphicsScene *scene = view.scene()) {
        for (const QGraphicsItem *held : {scene->mouseGrabberItem(), scene->focusItem()})
            for (const QGraphicsItem *at = held; at; at = at->parentItem())
                if (at == &view)
                    return true;
    }
    return false;
}

void CanvasContentView::placeView(DraggableComponentView &view)
{
    if (mustShow(view)) {
        joinScene(view);
        return;
    }
    m_resting.insert(&view, view.sceneBoundingRect(), view.zValue());
    repaintResting(view.sceneBoundingRect());
}

void CanvasContentView::restingViewChanged(DraggableComponentView &view, const QRectF &before)
{
    m_pictures.forget(&view);
    repaintResting(before);
    if (mustShow(view)) {
        show(view);
        // Shown as it now is: the move into the scene repaints nothing of itself.
        repaintResting(view.sceneBoundingRect());
        return;
    }
    m_resting.insert(&view, view.sceneBoundingRect(), view.zValue());
    repaintResting(view.sceneBoundingRect());
}

void CanvasContentView::restack(DraggableComponentView &view, double value)
{
    if (view.zValue() == value)
        return;
    view.setZValue(value);
    if (isResting(view)) {
        m_resting.setStacking(&view, value);
        repaintResting(m_resting.boundsOf(&view));
    }
}

const std::vector<RestingIndex::Found> &CanvasContentView::restingViewsIn(const QRectF &area) const
{
    // The layers of one repaint ask for the same area in turn.
    const auto key = std::pair(area, m_resting.generation());
    if (m_restingFound && m_restingFound->key == key)
        return m_restingFound->views;
    m_restingFound = Found{key, m_resting.find(area)};
    std::vector<RestingIndex::Found> &views = m_restingFound->views;
    std::sort(views.begin(), views.end(),
              [](const auto &a, const auto &b) { return a.stacking < b.stacking; });
    return views;
}

void CanvasContentView::repaintResting(const QRectF &area)
{
    if (area.isEmpty())
        return;
    for (RestingLayer *layer : m_layers)
        layer->update(area);
}

void CanvasContentView::discard(DraggableComponentView *view)
{
    m_pictures.forget(view);
    if (isResting(*view)) {
        repaintResting(m_resting.boundsOf(view));
        m_resting.remove(view);
    } else {
        std::erase(m_shown, view);
        // Removing first ends a gesture it may hold.
        if (QGraphicsScene *owner = view->scene())
            owner->removeItem(view);
    }
    // Deleted later: an event handler of its own may still be running.
    view->deleteLater();
}

void CanvasContentView::show(DraggableComponentView &view)
{
    if (!isResting(view))
        return;
    // Drawn by the scene meanwhile, and perhaps changed when it rests again.
    m_pictures.forget(&view);
    unseen([&] {
        m_resting.remove(&view);
        joinScene(view);
    });
}

void CanvasContentView::joinScene(DraggableComponentView &view)
{
    m_shown.push_back(&view);
    if (QGraphicsScene *scene = this->scene())
        scene->addItem(&view);
    relayer();
}

void CanvasContentView::scheduleSettle()
{
    if (m_settleScheduled || std::all_of(m_shown.begin(), m_shown.end(),
                                         [this](const auto *view) { return mustShow(*view); }))
        return;
    m_settleScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_settleScheduled = false;
        settle();
    });
}

void CanvasContentView::settle()
{
    std::vector<DraggableComponentView *> idle;
    for (DraggableComponentView *view : m_shown)
        if (!mustShow(*view))
            idle.push_back(view);
    if (idle.empty())
        return;
    unseen([&] {
        for (DraggableComponentView *view : idle) {
            std::erase(m_shown, view);
            if (QGraphicsScene *owner = view->scene())
                owner->removeItem(view);
            m_resting.insert(view, view->sceneBoundingRect(), view->zValue());
        }
        relayer();
    });
}

void CanvasContentView::relayer()
{
    std::sort(m_shown.begin(), m_shown.end(),
              [](const auto *a, const auto *b) { return a->zValue() < b->zValue(); });
    // Above the page, which stands at the lowest value, and beneath every view.
    constexpr double lowest = -1e300;
    constexpr double highest = std::numeric_limits<double>::max();
    std::vector<double> values;
    for (size_t j = 0; j <= m_shown.size(); ++j) {
        if (j == 0)
            values.push_back(m_shown.empty() ? lowest : std::min(lowest, m_shown[0]->zValue() - 1));
        else if (j == m_shown.size())
            values.push_back(highest);
        else
            values.push_back(m_shown[j - 1]->zValue() / 2 + m_shown[j]->zValue() / 2);
    }
    bool restacked = m_layers.size() < values.size();
    for (size_t j = 0; !restacked && j < m_layers.size(); ++j)
        restacked = m_layers[j]->zValue() != (j < values.size() ? values[j] : highest);
    const auto apply = [&] {
        while (m_layers.size() < values.size()) {
            auto *layer = new RestingLayer(*this);
            m_layers.push_back(layer);
            if (QGraphicsScene *scene = this->scene())
                scene->addItem(layer);
        }
        for (size_t j = 0; j < m_layers.size(); ++j) {
            RestingLayer *layer = m_layers[j];
            if (j < values.size()) {
                layer->setRange(j > 0 ? std::optional(m_shown[j - 1]->zValue()) : std::nullopt,
                                j < m_shown.size() ? std::optional(m_shown[j]->zValue())
                                                   : std::nullopt);
                layer->setZValue(values[j]);
            } else {
                // A layer left over from more views in the scene draws nothing.
                layer->setRange(highest, lowest);
                layer->setZValue(highest);
            }
        }
    };
    if (restacked)
        unseen(apply);
    else
        apply();
}

void CanvasContentView::unseen(const std::function<void()> &change)
{
    QGraphicsScene *scene = this->scene();
    if (!scene) {
        change();
        return;
    }
    // What the scene has to repaint already is taken first, through the slot the scene queues
    // for itself after a change; what the change marks is then dropped. Where the slot cannot be
    // called, the change is made as any other, and repainted.
    const auto takeChanges = [scene] {
        return QMetaObject::invokeMethod(scene, "_q_processDirtyItems", Qt::DirectConnection);
    };
    const HeldRepaints held(*scene);
    if (!takeChanges()) {
        change();
        return;
    }
    std::vector<std::pair<QGraphicsView *, QGraphicsView::ViewportUpdateMode>> modes;
    for (QGraphicsView *view : scene->views()) {
        modes.emplace_back(view, view->viewportUpdateMode());
        view->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    }
    change();
    takeChanges();
    for (const auto &[view, mode] : modes)
        view->setViewportUpdateMode(mode);
}

DraggableComponentView *CanvasContentView::viewAt(const QRectF &area) const
{
    QPainterPath path;
    path.addRect(area);
    DraggableComponentView *top = nullptr;
    const auto consider = [&](DraggableComponentView *view) {
        if ((!top || view->zValue() > top->zValue()) && view->isVisible() &&
            view->collidesWithPath(view->mapFromScene(path), Qt::IntersectsItemShape))
            top = view;
    };
    for (const RestingIndex::Found &found : m_resting.find(area))
        consider(found.view);
    for (DraggableComponentView *view : m_shown)
        consider(view);
    return top;
}

void CanvasContentView::wakeAt(const QRectF &area)
{
    if (DraggableComponentView *top = viewAt(area); top && isResting(*top)) {
        show(*top);
        // Back to rest if the press does not keep it.
        scheduleSettle();
    }
}

void CanvasContentView::handleBackgroundTap()
{
    const CanvasState &state = m_session.canvasState();
    const bool hadSelection = state.selectedComponent.has_value();
    KioskScreen screen = m_screen;
    screen.components = m_components;
    if (hadSelection) {
        m_session.writeSelectedComponent(std::nullopt);
        // An empty value stands for "no component"; the inspector reads it so.
        NotificationCenter::defaultCenter().post(
            NotificationNames::inspectorSelectionChanged, m_session.callbacks().documentManager,
            {{NotificationKeys::selectedScreen, QVariant::fromValue(screen)},
             {NotificationKeys::selectedComponent, QVariant()}});
    }
    if (m_session.canvasState().editingComponentId)
        m_session.writeEditingComponentId(std::nullopt);
}

void CanvasContentView::handleDoubleTap(const DraggableComponentView &view)
{
    const PlacedComponent component = view.component();
    switch (component.componentType) {
    case ComponentType::title:
    case ComponentType::label:
    case ComponentType::button:
    case ComponentType::textArea:
        break;
    default:
        return;
    }
    if (!view.isEditing())
        CanvasSession::report(m_session.callbacks().onComponentSelected, component);
    if (component.componentType == ComponentType::textArea)
        CanvasSession::report(m_session.callbacks().onTextAreaDoubleClick, component);
    else
        m_session.writeEditingComponentId(component.id);
}

QRectF CanvasContentView::boundingRect() const
{
    const Size size = pageSize();
    return {0, 0, size.width, size.height};
}

QPainterPath CanvasContentView::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void CanvasContentView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_paintsBackground)
        painter->fillRect(boundingRect(), Qt::white);
}

void CanvasContentView::setPaintsBackground(bool paints)
{
    if (paints == m_paintsBackground)
        return;
    m_paintsBackground = paints;
    m_background->setVisible(paints);
    update();
}

void CanvasContentView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressScreenPos = event->screenPos();
    m_pressMoved = false;
    event->accept();
}

void CanvasContentView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pressScreenPos &&
        DraggableComponentView::reachedMoveThreshold(*m_pressScreenPos, event->screenPos()))
        m_pressMoved = true;
}

void CanvasContentView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressScreenPos)
        return;
    m_pressScreenPos.reset();
    // A drag across the empty page is no click.
    if (!m_pressMoved)
        handleBackgroundTap();
}
