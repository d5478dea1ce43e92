#include "state/documentstatemanager.h"

#include "model/notificationnames.h"
#include "model/projectjson.h"
#include "platform/l10n.h"
#include "platform/notificationcenter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString plainTextType = QStringLiteral("text/plain");
constexpr double duplicateOffset = 50;

std::optional<QUuid> idOf(const std::optional<KioskScreen> &screen)
{
    return screen ? std::optional(screen->id) : std::nullopt;
}

// Identifiers ordered as their upper-case text compares, which is the order of their bytes.
// (QUuid's own operator< looks at the variant first.)
bool identifierLess(const QUuid &a, const QUuid &b)
{
    if (a.data1 != b.data1)
        return a.data1 < b.data1;
    if (a.data2 != b.data2)
        return a.data2 < b.data2;
    if (a.data3 != b.data3)
        return a.data3 < b.data3;
    return std::lexicographical_compare(std::begin(a.data4), std::end(a.data4), std::begin(b.data4),
                                        std::end(b.data4));
}

// Whether a component with `zA` and `idA` stacks below one with `zB` and `idB`, where they differ
// in either.
bool keyBelow(qint64 zA, const QUuid &idA, qint64 zB, const QUuid &idB)
{
    return zA != zB ? zA < zB : identifierLess(idA, idB);
}

// Whether the component at `a` is stacked below the one at `b`: by zIndex, then by identifier,
// then by place in the list; the list itself is never reordered.
bool stackedBelow(const QList<PlacedComponent> &components, qsizetype a, qsizetype b)
{
    const PlacedComponent &ca = components.at(a);
    const PlacedComponent &cb = components.at(b);
    if (ca.zIndex != cb.zIndex || ca.id != cb.id)
        return keyBelow(ca.zIndex, ca.id, cb.zIndex, cb.id);
    return a < b;
}

// The component stacked next above (or below) the one at `index`, or -1 when there is none.
// One pass over the screen: the menus ask at every change of selection, and sorting a crowded
// screen each time would cost them more than the answer is worth.
qsizetype stackingNeighbour(const QList<PlacedComponent> &components, qsizetype index, bool above)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i == index)
            continue;
        if (above ? stackedBelow(components, index, i) &&
                        (best < 0 || stackedBelow(components, i, best))
                  : stackedBelow(components, i, index) &&
                        (best < 0 || stackedBelow(components, best, i)))
            best = i;
    }
    return best;
}

using ZOrderAction = DocumentStateManager::ZOrderAction;

bool movesForward(ZOrderAction action)
{
    return action == ZOrderAction::bringForward || action == ZOrderAction::bringToFront;
}

// The new zIndex values a stacking action gives: pairs of (index into the list, new value).
// Nothing when the component has no neighbour in the action's direction or the arithmetic would
// leave 64 bits.
std::optional<QList<std::pair<qsizetype, qint64>>>
zOrderChanges(const KioskScreen &screen, const QUuid &selectedId, ZOrderAction action)
{
    const QList<PlacedComponent> &components = screen.components;
    const qsizetype c = screen.indexOfComponent(selectedId);
    if (c < 0)
        return std::nullopt;
    const qsizetype neighbour = stackingNeighbour(components, c, movesForward(action));
    if (neighbour < 0)
        return std::nullopt;
    const qint64 own = components.at(c).zIndex;
    qint64 result = 0;
    switch (action) {
    case ZOrderAction::bringForward:
    case ZOrderAction::sendBackward: {
        const qint64 other = components.at(neighbour).zIndex;
        if (other != own)
            return QList<std::pair<qsizetype, qint64>>{{c, other}, {neighbour, own}};
        // Equal values: the exchange changes nothing, so the component steps by one.
        const qint64 step = action == ZOrderAction::bringForward ? 1 : -1;
        if (__builtin_add_overflow(own, step, &result))
            return std::nullopt;
        return QList<std::pair<qsizetype, qint64>>{{c, result}};
    }
    case ZOrderAction::bringToFront:
    case ZOrderAction::sendToBack: {
        qint64 extreme = own;
        for (const PlacedComponent &component : components)
            extreme = action == ZOrderAction::bringToFront ? std::max(extreme, component.zIndex)
                                                           : std::min(extreme, component.zIndex);
        if (__builtin_add_overflow(extreme, action == ZOrderAction::bringToFront ? 1 : -1, &result))
            return std::nullopt;
        return QList<std::pair<qsizetype, qint64>>{{c, result}};
    }
    }
    return std::nullopt;
}

QClipboard *clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

// The placed component on the clipboard, if its text is exactly one.
std::optional<PlacedComponent> componentOnClipboard()
{
    const QClipboard *board = clipboard();
    const QMimeData *mime = board ? board->mimeData() : nullptr;
    if (!mime)
        return std::nullopt;
    QByteArray bytes = mime->data(plainTextType);
    if (bytes.isEmpty())
        bytes = mime->text().toUtf8();
    // Cheap refusal of ordinary text, which is what the clipboard usually holds.
    const QByteArray start = bytes.left(64).trimmed();
    if (!start.startsWith('{'))
        return std::nullopt;
    try {
        return ProjectJson::decode<PlacedComponent>(bytes);
    } catch (const JsonCodingError &) {
        return std::nullopt;
    }
}

QVariantMap selectionInfo(const std::optional<KioskScreen> &screen,
                          const std::optional<PlacedComponent> &component)
{
    QVariantMap info;
    if (component)
        info.insert(NotificationKeys::selectedComponent, QVariant::fromValue(*component));
    if (screen)
        info.insert(NotificationKeys::selectedScreen, QVariant::fromValue(*screen));
    return info;
}

// The components whose stacking a change sets, by their values before it.
QList<QUuid> idsOf(const QList<std::pair<QUuid, qint64>> &stacking)
{
    QList<QUuid> ids;
    ids.reserve(stacking.size());
    for (const auto &[id, zIndex] : stacking)
        ids.append(id);
    return ids;
}

} // namespace

// Collects the assignments of one operation and announces them together once everything is
// assigned, so that no observer sees a new document beside a stale selection.
class DocumentStateManager::Changes
{
public:
    explicit Changes(DocumentStateManager &manager) : m(manager) {}
    ~Changes() { announce(); }
    Changes(const Changes &) = delete;
    Changes &operator=(const Changes &) = delete;

    void document(const std::optional<StalloraDocument> &value)
    {
        if (!(m.m_currentDocument == value)) {
            m.m_currentDocument = value;
            m_document = true;
        }
    }
    // `sameStacking` when the new screen stacks its components exactly as the old one did.
    void screen(const std::optional<KioskScreen> &value, bool sameStacking = false)
    {
        if (!(m.m_selectedScreen == value)) {
            m.m_selectedScreen = value;
            m_screen = true;
            if (!sameStacking)
                ++m.m_stackingRevision;
        }
    }
    void component(const std::optional<PlacedComponent> &value)
    {
        if (m.m_selectedComponent == value)
            return;
        // Reset rather than assign an empty value: GCC takes the copy of a disengaged optional
        // for a read of the component it does not hold.
        if (value)
            m.m_selectedComponent = value;
        else
            m.m_selectedComponent.reset();
        m_component = true;
    }
    void open(bool value)
    {
        if (m.m_isDocumentOpen != value) {
            m.m_isDocumentOpen = value;
            m_open = true;
        }
    }
    void loading(bool value)
    {
        if (m.m_isLoadingDocument != value) {
            m.m_isLoadingDocument = value;
            m_loading = true;
        }
    }
    // For in-place changes, which announce without comparing.
    void documentChanged() { m_document = true; }
    // The change of the document is to these components of that screen alone: changed, added
    // or removed, the others left as they were.
    void componentsChanged(const QUuid &screenId, const QList<QUuid> &ids)
    {
        m_inPlace = true;
        m_inPlaceScreen = screenId;
        m_inPlaceIds = ids;
    }

    void announce()
    {
        // Recorded before anyone hears of it: a listener may ask at once what changed.
        if (m_document)
            m.recordChange(std::exchange(m_inPlace, false), m_inPlaceScreen, m_inPlaceIds);
        if (std::exchange(m_screen, false))
            emit m.selectedScreenChanged();
        if (std::exchange(m_document, false))
            emit m.currentDocumentChanged();
        if (std::exchange(m_component, false))
            emit m.selectedComponentChanged();
        if (std::exchange(m_open, false))
            emit m.isDocumentOpenChanged();
        if (std::exchange(m_loading, false))
            emit m.isLoadingDocumentChanged();
    }

private:
    DocumentStateManager &m;
    bool m_screen = false, m_document = false, m_component = false, m_open = false,
         m_loading = false;
    bool m_inPlace = false;
    QUuid m_inPlaceScreen;
    QList<QUuid> m_inPlaceIds;
};

void DocumentStateManager::recordChange(bool inPlace, const QUuid &screenId,
                                        const QList<QUuid> &ids)
{
    constexpr size_t kept = 64;
    m_changes.push_back({++m_revision, inPlace, screenId, ids});
    if (m_changes.size() > kept)
        m_changes.pop_front();
}

DocumentStateManager::ComponentChanges DocumentStateManager::changesSince(quint64 revision) const
{
    ComponentChanges changes;
    if (revision == m_revision) {
        changes.whole = false;
        return changes;
    }
    // Older than what is kept, or newer than what happened: anything may have changed.
    if (revision > m_revision || m_changes.empty() || m_changes.front().revision > revision + 1)
        return changes;
    for (const RecordedChange &change : m_changes) {
        if (change.revision <= revision)
            continue;
        if (!change.inPlace || (!changes.screenId.isNull() && change.screenId != changes.screenId))
            return ComponentChanges{};
        changes.screenId = change.screenId;
        for (const QUuid &id : change.ids)
            if (!changes.ids.contains(id))
                changes.ids.append(id);
    }
    changes.whole = false;
    return changes;
}

DocumentStateManager::DocumentStateManager(QObject *parent)
    : QObject(parent), m_undoManager(new UndoManagerWrapper(this))
{}

DocumentStateManager::~DocumentStateManager() = default;

void DocumentStateManager::setSelectedScreen(const std::optional<KioskScreen> &screen)
{
    Changes(*this).screen(screen);
}

void DocumentStateManager::setCurrentDocument(const std::optional<StalloraDocument> &document)
{
    Changes(*this).document(document);
}

void DocumentStateManager::modifyCurrentDocument(
    const std::function<void(StalloraDocument &)> &change)
{
    if (!m_currentDocument)
        return;
    change(*m_currentDocument);
    Changes(*this).documentChanged();
}

void DocumentStateManager::setSelectedComponent(const std::optional<PlacedComponent> &component)
{
    Changes(*this).component(component);
}

void DocumentStateManager::setIsDocumentOpen(bool open)
{
    Changes(*this).open(open);
}

void DocumentStateManager::setIsLoadingDocument(bool loading)
{
    Changes(*this).loading(loading);
}

void DocumentStateManager::postDocumentUpdated()
{
    NotificationCenter::defaultCenter().post(NotificationNames::documentUpdated, this);
}

// A component edit of one screen of the document, made where the screen lies. The selected
// screen is usually a copy of that screen sharing its component list; it lets go of the list just
// before the first change, which would otherwise copy the whole crowded list, and takes the
// edited screen again at the commit.
class DocumentStateManager::ScreenEdit
{
public:
    ScreenEdit(DocumentStateManager &manager, qsizetype index) : m(manager), m_index(index)
    {
        const KioskScreen &stored = screen();
        m_selectedShares = m.m_selectedScreen && m.m_selectedScreen->id == stored.id &&
                           m.m_selectedScreen->components.isSharedWith(stored.components);
    }

    const KioskScreen &screen() const { return m.m_currentDocument->project.screens.at(m_index); }
    const QList<PlacedComponent> &components() const { return screen().components; }
    // The list to change. Ask for it only to change it, after every registration of undo: until
    // the commit the selected screen holds no components.
    QList<PlacedComponent> &componentsToChange()
    {
        if (m_selectedShares && !m_released) {
            m.m_selectedScreen->components = {};
            m_released = true;
        }
        return m.m_currentDocument->project.screens[m_index].components;
    }
    // Whether the selected screen stacked its components exactly as this screen did.
    bool selectedShared() const { return m_selectedShares; }
    // After an edit that changed nothing, the selected screen shares the same list again, so
    // that nothing is announced.
    void rejoinUnchanged()
    {
        if (std::exchange(m_released, false))
            m.m_selectedScreen->components = components();
    }

private:
    DocumentStateManager &m;
    qsizetype m_index;
    bool m_selectedShares = false;
    bool m_released = false;
};

// The screen `screenId` of the document, to edit in place; nothing when there is no document or no
// such screen.
std::optional<DocumentStateManager::ScreenEdit>
DocumentStateManager::screenToEdit(const QUuid &screenId)
{
    if (!m_currentDocument)
        return std::nullopt;
    const qsizetype index = m_currentDocument->project.indexOfScreen(screenId);
    if (index < 0)
        return std::nullopt;
    return ScreenEdit(*this, index);
}

// The end of every component edit and of its undo: the edited screen and `component` become the
// selection, announced once together with the change of the document (`changed` when the edit
// changed anything). The caller knows whether it did, so nothing compares the whole document.
void DocumentStateManager::commitComponentEdit(ScreenEdit &edit,
                                               const std::optional<PlacedComponent> &component,
                                               bool changed, bool sameStacking,
                                               const QList<QUuid> &changedIds)
{
    if (!changed)
        edit.rejoinUnchanged();
    const auto ends = changed ? followStackEnds(edit, changedIds) : std::nullopt;
    {
        Changes changes(*this);
        if (changed) {
            changes.documentChanged();
            if (!changedIds.isEmpty())
                changes.componentsChanged(edit.screen().id, changedIds);
        }
        const quint64 stackingBefore = m_stackingRevision;
        changes.screen(edit.screen(), sameStacking && edit.selectedShared());
        // In place before anyone hears of the change: the menus ask at once.
        if (ends && m_stackingRevision != stackingBefore) {
            m_stackEnds = *ends;
            m_stackEnds.stackingRevision = m_stackingRevision;
        }
        changes.component(component);
    }
    postDocumentUpdated();
}

void DocumentStateManager::registerDirect(std::function<void()> handler, const QString &actionName)
{
    if (const auto manager = m_undoManager->undoManager()) {
        manager->registerUndo(this, std::move(handler));
        manager->setActionName(actionName);
    }
}

// ---------------------------------------------------------------------------------------------
// Loading, updating, clearing

void DocumentStateManager::updateDocument(const StalloraDocument &document)
{
    takeDocument(document);
    postDocumentUpdated();
}

void DocumentStateManager::takeDocument(const StalloraDocument &document)
{
    Changes changes(*this);
    changes.document(document);
    changes.open(true);
    const auto &screens = document.project.screens;
    if (screens.isEmpty()) {
        changes.screen(std::nullopt);
    } else {
        const qsizetype index =
            m_selectedScreen ? document.project.indexOfScreen(m_selectedScreen->id) : -1;
        changes.screen(screens.at(index >= 0 ? index : 0));
    }
}

void DocumentStateManager::editProject(const std::function<void(KioskProject &)> &change,
                                       ProjectAnnouncement announcement)
{
    if (!m_currentDocument)
        return;
    StalloraDocument document = *m_currentDocument;
    KioskProject &project = document.project;
    change(project);
    // Screens follow the default resolution; done here, the window sees one edit, not two.
    const ScreenResolution &resolution = project.settings.defaultResolution;
    if (!(resolution == m_currentDocument->project.settings.defaultResolution))
        for (KioskScreen &screen : project.screens)
            screen.resolution = resolution;
    if (announcement == ProjectAnnouncement::document && document == *m_currentDocument)
        return;
    takeDocument(document);
    auto &center = NotificationCenter::defaultCenter();
    switch (announcement) {
    case ProjectAnnouncement::document:
        postDocumentUpdated();
        break;
    case ProjectAnnouncement::projectSettings:
        center.post(NotificationNames::projectNameChanged, this);
        postDocumentUpdated();
        break;
    case ProjectAnnouncement::newProject:
        center.post(NotificationNames::documentUpdated);
        break;
    }
}

void DocumentStateManager::loadDocument(const StalloraDocument &document)
{
    {
        Changes changes(*this);
        changes.loading(true);
        changes.document(document);
        changes.open(true);
        const auto &screens = document.project.screens;
        changes.screen(screens.isEmpty() ? std::nullopt : std::optional(screens.constFirst()));
    }
    postDocumentUpdated();
    // Whatever reacts to this load right now still sees the flag set.
    QTimer::singleShot(0, this, [this] { setIsLoadingDocument(false); });
}

void DocumentStateManager::clearDocument()
{
    {
        Changes changes(*this);
        changes.document(std::nullopt);
        changes.screen(std::nullopt);
        changes.component(std::nullopt);
        changes.open(false);
    }
    NotificationCenter::defaultCenter().post(NotificationNames::documentCleared, this);
}

// ---------------------------------------------------------------------------------------------
// Screens

void DocumentStateManager::addScreen()
{
    if (!m_currentDocument)
        return;
    StalloraDocument document = *m_currentDocument;
    KioskScreen screen{
        .id = QUuid::createUuid(),
        .name = L10n::tr("Screen %1", qint64(document.project.screens.size()) + 1),
        .resolution = document.project.settings.defaultResolution,
        .components = {},
        .navigation = {},
        .background = {},
        .order = 0,
    };
    m_undoManager->registerUndo(
        this,
        [this, id = screen.id, selection = idOf(m_selectedScreen)] {
            undoAddScreen(id, selection);
        },
        QStringLiteral("Add Screen"));
    document.project.screens.append(screen);
    {
        Changes changes(*this);
        changes.document(document);
        changes.screen(screen);
    }
    postDocumentUpdated();
}

void DocumentStateManager::deleteScreen(const KioskScreen &screen)
{
    if (!m_currentDocument)
        return;
    const qsizetype index = m_currentDocument->project.indexOfScreen(screen.id);
    if (index <= 0)
        return;
    StalloraDocument document = *m_currentDocument;
    m_undoManager->registerUndo(
        this,
        [this, deleted = document.project.screens.at(index), index,
         selection = idOf(m_selectedScreen)] { undoDeleteScreen(deleted, index, selection); },
        QStringLiteral("Delete Screen"));
    document.project.screens.removeAt(index);
    {
        Changes changes(*this);
        changes.document(document);
        if (m_selectedScreen && m_selectedScreen->id == screen.id)
            changes.screen(document.project.screens.constFirst());
    }
    postDocumentUpdated();
}

void DocumentStateManager::renameScreen(const KioskScreen &screen, const QString &name)
{
    if (!m_currentDocument)
        return;
    const qsizetype index = m_currentDocument->project.indexOfScreen(screen.id);
    if (index < 0)
        return;
    registerDirect(
        [this, id = screen.id, oldName = screen.name, selection = idOf(m_selectedScreen)] {
            undoRenameScreen(id, oldName, selection);
        },
        QStringLiteral("Rename Screen"));
    StalloraDocument document = *m_currentDocument;
    document.project.screens[index].name = name;
    {
        Changes changes(*this);
        changes.document(document);
        if (m_selectedScreen && m_selectedScreen->id == screen.id)
            changes.screen(document.project.screens.at(index));
    }
    postDocumentUpdated();
}

void DocumentStateManager::updateScreen(const KioskScreen &screen)
{
    if (!m_currentDocument)
        return;
    const qsizetype index = m_currentDocument->project.indexOfScreen(screen.id);
    if (index < 0)
        return;
    StalloraDocument document = *m_currentDocument;
    document.project.screens[index] = screen;
    {
        Changes changes(*this);
        changes.document(document);
        if (!m_isLoadingDocument)
            changes.screen(screen);
    }
    postDocumentUpdated();
}

void DocumentStateManager::reorderScreens(qint64 from, qint64 to)
{
    if (!m_currentDocument)
        return;
    const qint64 count = m_currentDocument->project.screens.size();
    if (from <= 0 || from >= count || to <= 0 || to >= count)
        return;
    StalloraDocument document = *m_currentDocument;
    registerDirect(
        [this, moved = document.project.screens.at(from).id, from,
         selection = idOf(m_selectedScreen)] { undoReorderScreens(moved, from, selection); },
        QStringLiteral("Reorder Screens"));
    document.project.screens.move(from, to);
    {
        Changes changes(*this);
        changes.document(document);
        if (m_selectedScreen) {
            const qsizetype index = document.project.indexOfScreen(m_selectedScreen->id);
            if (index >= 0)
                changes.screen(document.project.screens.at(index));
        }
    }
    postDocumentUpdated();
}

void DocumentStateManager::duplicateScreen(const QUuid &screenId, const QString &name)
{
    if (!m_currentDocument)
        return;
    const qsizetype index = m_currentDocument->project.indexOfScreen(screenId);
    if (index < 0)
        return;
    KioskScreen copy = m_currentDocument->project.screens.at(index);
    copy.id = QUuid::createUuid();
    copy.name = name;
    for (PlacedComponent &component : copy.components)
        component.id = QUuid::createUuid();
    m_undoManager->registerUndo(
        this,
        [this, copyId = copy.id, selection = idOf(m_selectedScreen)] {
            // Takes out only the copy, so edits made since survive; it has no redo.
            undoAddScreen(copyId, selection);
        },
        QStringLiteral("Duplicate Screen"));
    StalloraDocument document = *m_currentDocument;
    document.project.screens.insert(index + 1, copy);
    {
        Changes changes(*this);
        changes.document(document);
        if (!m_isLoadingDocument)
            changes.screen(copy);
    }
    postDocumentUpdated();
}

namespace {

// After a screen edit is undone: the screen selected before the edit, as it stands now; none
// when none was selected; the first screen when it has gone.
std::optional<KioskScreen> screenSelectionAfterUndo(const KioskProject &project,
                                                    const std::optional<QUuid> &selection)
{
    if (!selection)
        return std::nullopt;
    const qsizetype index = project.indexOfScreen(*selection);
    if (index >= 0)
        return project.screens.at(index);
    if (project.screens.isEmpty())
        return std::nullopt;
    return project.screens.constFirst();
}

} // namespace

// The last step of the screen undo actions: the restored document goes back with the selection
// it had; `listChanged` when screens came, went or moved.
void DocumentStateManager::writeUndoneScreens(const StalloraDocument &document,
                                              const std::optional<QUuid> &selection,
                                              bool listChanged)
{
    {
        Changes changes(*this);
        changes.document(document);
        if (listChanged)
            changes.documentChanged();
        changes.screen(screenSelectionAfterUndo(document.project, selection));
    }
    postDocumentUpdated();
}

void DocumentStateManager::undoAddScreen(const QUuid &addedId,
                                         const std::optional<QUuid> &selection)
{
    if (!m_currentDocument)
        return;
    StalloraDocument document = *m_currentDocument;
    const qsizetype index = document.project.indexOfScreen(addedId);
    if (index <= 0)
        return;
    document.project.screens.removeAt(index);
    writeUndoneScreens(document, selection, true);
}

void DocumentStateManager::undoDeleteScreen(const KioskScreen &deleted, qsizetype index,
                                            const std::optional<QUuid> &selection)
{
    if (!m_currentDocument)
        return;
    StalloraDocument document = *m_currentDocument;
    auto &screens = document.project.screens;
    // Back at its old place, but never in front of the first screen.
    if (screens.isEmpty() || document.project.indexOfScreen(deleted.id) >= 0)
        return;
    screens.insert(std::clamp<qsizetype>(index, 1, screens.size()), deleted);
    writeUndoneScreens(document, selection, true);
}

void DocumentStateManager::undoRenameScreen(const QUuid &screenId, const QString &name,
                                            const std::optional<QUuid> &selection)
{
    if (!m_currentDocument)
        return;
    StalloraDocument document = *m_currentDocument;
    const qsizetype index = document.project.indexOfScreen(screenId);
    if (index < 0)
        return;
    document.project.screens[index].name = name;
    writeUndoneScreens(document, selection, false);
}

void DocumentStateManager::undoReorderScreens(const QUuid &movedId, qsizetype from,
                                              const std::optional<QUuid> &selection)
{
    if (!m_currentDocument)
        return;
    StalloraDocument document = *m_currentDocument;
    auto &screens = document.project.screens;
    const qsizetype index = document.project.indexOfScreen(movedId);
    if (index <= 0)
        return;
    screens.move(index, std::clamp<qsizetype>(from, 1, screens.size() - 1));
    writeUndoneScreens(document, selection, true);
}

// ---------------------------------------------------------------------------------------------
// Components

namespace {

// The component to select after a component edit is undone: the one with `id` as it stands now
// in `screen`, else the copy saved with the edit.
PlacedComponent componentAsItStands(const KioskScreen &screen, const PlacedComponent &saved)
{
    const qsizetype index = screen.indexOfComponent(saved.id);
    return index >= 0 ? screen.components.at(index) : saved;
}

} // namespace

bool DocumentStateManager::editComponent(const QUuid &screenId, const QUuid &componentId,
                                         const std::function<void(PlacedComponent &)> &change,
                                         Selection selection)
{
    if (!m_currentDocument)
        return false;
    const qsizetype screenIndex = m_currentDocument->project.indexOfScreen(screenId);
    if (screenIndex < 0)
        return false;
    const KioskScreen &stored = m_currentDocument->project.screens.at(screenIndex);
    const qsizetype index = stored.indexOfComponent(componentId);
    if (index < 0)
        return false;
    PlacedComponent edited = stored.components.at(index);
    change(edited);
    const bool select = selection == Selection::screenAndComponent;
    const bool selected = m_selectedComponent && m_selectedComponent->id == componentId;
    const PlacedComponent &before = stored.components.at(index);
    const bool changed = !(edited == before);
    if (!changed && (!select || m_selectedComponent == edited))
        return false;
    ScreenEdit edit(*this, screenIndex);
    const bool sameStacking =
        edit.selectedShared() && edited.id == before.id && edited.zIndex == before.zIndex;
    {
        Changes changes(*this);
        if (changed) {
            edit.componentsToChange()[index] = edited;
            changes.documentChanged();
            changes.componentsChanged(screenId, {componentId});
        }
        const StalloraDocument &document = *m_currentDocument;
        if (selection != Selection::keep && !m_isLoadingDocument)
            changes.screen(document.project.screens.at(screenIndex), sameStacking);
        else if (m_selectedScreen) {
            const qsizetype at = document.project.indexOfScreen(m_selectedScreen->id);
            changes.screen(document.project.screens.at(at >= 0 ? at : 0), sameStacking);
        }
        if (select || selected)
            changes.component(edited);
    }
    postDocumentUpdated();
    return true;
}

bool DocumentStateManager::editComponent(const QUuid &componentId,
                                         const std::function<void(PlacedComponent &)> &change)
{
    if (!m_currentDocument)
        return false;
    for (const KioskScreen &screen : std::as_const(m_currentDocument->project.screens))
        if (screen.indexOfComponent(componentId) >= 0)
            return editComponent(screen.id, componentId, change);
    return false;
}

void DocumentStateManager::addComponent(const QUuid &screenId, const PlacedComponent &component)
{
    insertComponent(screenId, component, std::numeric_limits<qsizetype>::max());
}

// "Add Component" and its redo: `component` at `index` (at most the end), selected.
void DocumentStateManager::insertComponent(const QUuid &screenId, const PlacedComponent &component,
                                           qsizetype index)
{
    auto edit = screenToEdit(screenId);
    if (!edit || edit->screen().indexOfComponent(component.id) >= 0)
        return;
    m_undoManager->registerUndo(
        this,
        [this, screenId, id = component.id, previous = m_selectedComponent] {
            undoAddComponent(screenId, id, previous, true);
        },
        QStringLiteral("Add Component"));
    QList<PlacedComponent> &components = edit->componentsToChange();
    components.insert(std::clamp<qsizetype>(index, 0, components.size()), component);
    commitComponentEdit(*edit, component, true, false, {component.id});
}

void DocumentStateManager::registerGeometryUndo(const QUuid &screenId,
                                                const PlacedComponent &before, bool isMove)
{
    m_undoManager->registerUndo(
        this,
        [this, screenId, id = before.id, position = before.position, size = before.size, isMove] {
            restoreGeometry(screenId, id, position, size, isMove);
        },
        isMove ? QStringLiteral("Move Component") : QStringLiteral("Resize Component"));
}

// Undo and redo of a move or resize: only the position (or size) goes back, in the screen the
// gesture happened on, so other edits made since survive. Each run registers its reverse.
void DocumentStateManager::restoreGeometry(const QUuid &screenId, const QUuid &componentId,
                                           Point position, Size size, bool isMove)
{
    auto edit = screenToEdit(screenId);
    if (!edit)
        return;
    const qsizetype index = edit->screen().indexOfComponent(componentId);
    if (index < 0)
        return;
    const PlacedComponent &before = edit->components().at(index);
    registerGeometryUndo(screenId, before, isMove);
    const bool changed = isMove ? !(before.position == position) : !(before.size == size);
    if (changed) {
        PlacedComponent &component = edit->componentsToChange()[index];
        if (isMove)
            component.position = position;
        else
            component.size = size;
    }
    commitComponentEdit(*edit, edit->components().at(index), changed, true, {componentId});
}

void DocumentStateManager::deleteSelectedComponent()
{
    if (!m_currentDocument || !m_selectedComponent || !m_selectedScreen)
        return;
    const qsizetype screenIndex = m_currentDocument->project.indexOfScreen(m_selectedScreen->id);
    if (screenIndex < 0)
        return;
    ScreenEdit edit(*this, screenIndex);
    const QUuid selectedId = m_selectedComponent->id;

    QList<std::pair<qsizetype, PlacedComponent>> removed;
    const auto &components = edit.components();
    for (qsizetype i = 0; i < components.size(); ++i)
        if (components.at(i).id == selectedId)
            removed.append({i, components.at(i)});
    registerDirect(
        [this, screenId = edit.screen().id, removed, selected = *m_selectedComponent] {
            undoDeleteComponents(screenId, removed, selected);
        },
        QStringLiteral("Delete Component"));

    if (!removed.isEmpty())
        edit.componentsToChange().removeIf(
            [&](const PlacedComponent &component) { return component.id == selectedId; });
    commitComponentEdit(edit, std::nullopt, !removed.isEmpty(), false, {selectedId});
    NotificationCenter::defaultCenter().post(NotificationNames::componentDeleted, this);
}

void DocumentStateManager::undoDeleteComponents(
    const QUuid &screenId, const QList<std::pair<qsizetype, PlacedComponent>> &removed,
    const PlacedComponent &selected)
{
    auto edit = screenToEdit(screenId);
    if (!edit)
        return;
    // Every removed component carries the selected identifier; put them back at their old
    // places unless one is back already.
    const bool restores = !removed.isEmpty() && edit->screen().indexOfComponent(selected.id) < 0;
    if (restores) {
        QList<PlacedComponent> &components = edit->componentsToChange();
        for (const auto &[index, component] : removed)
            components.insert(std::clamp<qsizetype>(index, 0, components.size()), component);
    }
    commitComponentEdit(*edit, componentAsItStands(edit->screen(), selected), restores, false,
                        {selected.id});
    NotificationCenter::defaultCenter().post(NotificationNames::componentDeleted, this);
}

void DocumentStateManager::duplicateSelectedComponent()
{
    if (!m_currentDocument || !m_selectedComponent || !m_selectedScreen)
        return;
    const qsizetype screenIndex = m_currentDocument->project.indexOfScreen(m_selectedScreen->id);
    if (screenIndex < 0)
        return;
    // A selection left over from a deleted component must not bring it back.
    if (m_currentDocument->project.screens.at(screenIndex)
            .indexOfComponent(m_selectedComponent->id) < 0)
        return;

    PlacedComponent copy = *m_selectedComponent;
    copy.id = QUuid::createUuid();
    copy.position.x += duplicateOffset;
    copy.position.y += duplicateOffset;
    registerDirect([this, screenId = m_selectedScreen->id, copyId = copy.id,
                    source = *m_selectedComponent] { undoAddComponent(screenId, copyId, source); },
                   QStringLiteral("Duplicate Component"));

    ScreenEdit edit(*this, screenIndex);
    edit.componentsToChange().append(copy);
    commitComponentEdit(edit, copy, true, false, {copy.id});
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentAdded, this,
        {{NotificationKeys::component, QVariant::fromValue(copy)}});
}

// Takes out only the added component. The undo of "Add Component" has a redo, which puts it back
// at its place; those of a duplication and a paste have none, and post even when it has gone.
void DocumentStateManager::undoAddComponent(const QUuid &screenId, const QUuid &addedId,
                                            const std::optional<PlacedComponent> &selected,
                                            bool redoable)
{
    auto edit = screenToEdit(screenId);
    if (!edit)
        return;
    const qsizetype index = edit->screen().indexOfComponent(addedId);
    if (redoable) {
        if (index < 0)
            return;
        m_undoManager->registerUndo(
            this,
            [this, screenId, removed = edit->components().at(index), index] {
                insertComponent(screenId, removed, index);
            },
            QStringLiteral("Add Component"));
    }
    if (index >= 0)
        edit->componentsToChange().removeAt(index);
    commitComponentEdit(*edit,
                        selected ? std::optional(componentAsItStands(edit->screen(), *selected))
                                 : std::nullopt,
                        index >= 0, false, {addedId});
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void DocumentStateManager::copySelectedComponent()
{
    if (!m_selectedComponent)
        return;
    PlacedComponent copy = *m_selectedComponent;
    copy.id = QUuid::createUuid();
    QByteArray json;
    try {
        json = ProjectJson::encode(copy);
    } catch (const JsonCodingError &) {
        return; // the clipboard keeps what it held
    }
    QClipboard *board = clipboard();
    if (!board)
        return;
    auto *mime = new QMimeData;
    mime->setData(plainTextType, json);
    board->setMimeData(mime);
}

bool DocumentStateManager::canPasteComponent()
{
    return componentOnClipboard().has_value();
}

void DocumentStateManager::pasteComponent()
{
    if (!m_currentDocument || !m_selectedScreen)
        return;
    const qsizetype screenIndex = m_currentDocument->project.indexOfScreen(m_selectedScreen->id);
    if (screenIndex < 0)
        return;
    std::optional<PlacedComponent> pasted = componentOnClipboard();
    if (!pasted)
        return;

    pasted->id = QUuid::createUuid();
    registerDirect(
        [this, screenId = m_selectedScreen->id, pastedId = pasted->id,
         selected = m_selectedComponent] { undoAddComponent(screenId, pastedId, selected); },
        QStringLiteral("Paste Component"));
    // Centred on the screen, neither rounded nor kept inside it.
    const ScreenResolution &resolution = m_selectedScreen->resolution;
    pasted->position = Point{(double(resolution.width) - pasted->size.width) * 0.5,
                             (double(resolution.height) - pasted->size.height) * 0.5};

    ScreenEdit edit(*this, screenIndex);
    edit.componentsToChange().append(*pasted);
    commitComponentEdit(edit, pasted, true, false, {pasted->id});
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentAdded, this,
        {{NotificationKeys::component, QVariant::fromValue(*pasted)}});
}

// ---------------------------------------------------------------------------------------------
// Stacking order

QString actionName(DocumentStateManager::ZOrderAction action)
{
    switch (action) {
    case ZOrderAction::bringForward:
        return L10n::tr("Bring Forward");
    case ZOrderAction::sendBackward:
        return L10n::tr("Send Backward");
    case ZOrderAction::bringToFront:
        return L10n::tr("Bring to Front");
    case ZOrderAction::sendToBack:
        return L10n::tr("Send to Back");
    }
    return {};
}

DocumentStateManager::StackEnds DocumentStateManager::findStackEnds(const KioskScreen &screen)
{
    StackEnds ends{.valid = true};
    StackEnd &top = ends.top, &bottom = ends.bottom;
    const QList<PlacedComponent> &components = screen.components;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const PlacedComponent &component = components.at(i);
        const qint64 z = component.zIndex;
        const QUuid &id = component.id;
        // Of two components alike in both, the later one in the list stacks above.
        if (top.index < 0 || keyBelow(top.zIndex, top.id, z, id))
            top = {z, id, i, true};
        else if (!keyBelow(z, id, top.zIndex, top.id))
            top = {z, id, i, false};
        if (bottom.index < 0 || keyBelow(z, id, bottom.zIndex, bottom.id))
            bottom = {z, id, i, true};
        else if (!keyBelow(bottom.zIndex, bottom.id, z, id))
            bottom.unique = false;
    }
    return ends;
}

std::optional<DocumentStateManager::StackEnds>
DocumentStateManager::followStackEnds(const ScreenEdit &edit, const QList<QUuid> &changedIds) const
{
    StackEnds ends = m_stackEnds;
    // The ends were found in the selected screen, which must be the list the edit began from.
    if (!ends.valid || ends.stackingRevision != m_stackingRevision || !edit.selectedShared() ||
        !ends.top.unique || !ends.bottom.unique || changedIds.isEmpty())
        return std::nullopt;
    const KioskScreen &screen = edit.screen();
    for (const QUuid &id : changedIds) {
        // An end that changed or went leaves the next one unknown.
        if (id == ends.top.id || id == ends.bottom.id)
            return std::nullopt;
    }
    // The others are as they were, so the new ends are the old ones or some of the named; none
    // of these can be alike in both with an end, whose identifier they do not carry.
    for (const QUuid &id : changedIds) {
        const qsizetype index = screen.indexOfComponent(id);
        if (index < 0)
            continue;
        const PlacedComponent &component = screen.components.at(index);
        if (keyBelow(ends.top.zIndex, ends.top.id, component.zIndex, id))
            ends.top = {component.zIndex, id, index, true};
        if (keyBelow(component.zIndex, id, ends.bottom.zIndex, ends.bottom.id))
            ends.bottom = {component.zIndex, id, index, true};
    }
    return ends;
}

bool DocumentStateManager::canApplyZOrder(ZOrderAction action) const
{
    if (!m_selectedComponent || !m_selectedScreen)
        return false;
    const KioskScreen &screen = *m_selectedScreen;
    const qsizetype index = screen.indexOfComponent(m_selectedComponent->id);
    if (index < 0)
        return false;
    if (!m_stackEnds.valid || m_stackEnds.stackingRevision != m_stackingRevision) {
        m_stackEnds = findStackEnds(screen);
        m_stackEnds.stackingRevision = m_stackingRevision;
    }
    const PlacedComponent &component = screen.components.at(index);
    const auto isEnd = [&](const StackEnd &end) {
        return end.unique ? end.zIndex == component.zIndex && end.id == component.id
                          : end.index == index;
    };
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    // At the very top of the range, a step up from a neighbour of the same value would leave it;
    // any neighbour above the component there has that value.
    switch (action) {
    case ZOrderAction::bringForward:
        return !isEnd(m_stackEnds.top) && component.zIndex != top;
    case ZOrderAction::sendBackward:
        return !isEnd(m_stackEnds.bottom) && component.zIndex != bottom;
    case ZOrderAction::bringToFront:
        return !isEnd(m_stackEnds.top) && m_stackEnds.top.zIndex != top;
    case ZOrderAction::sendToBack:
        return !isEnd(m_stackEnds.bottom) && m_stackEnds.bottom.zIndex != bottom;
    }
    return false;
}

void DocumentStateManager::applyZOrder(ZOrderAction action)
{
    if (!canApplyZOrder(action) || !m_currentDocument || !m_selectedComponent)
        return;
    const qsizetype screenIndex = m_currentDocument->project.indexOfScreen(m_selectedScreen->id);
    if (screenIndex < 0)
        return;
    const KioskScreen &screen = m_currentDocument->project.screens.at(screenIndex);
    const auto &components = screen.components;
    const QUuid selectedId = m_selectedComponent->id;
    // The document's copy of the screen decides; it may differ from the selected copy. Where it
    // is the same list, the ends canApplyZOrder() found tell where the front and the back are.
    std::optional<QList<std::pair<qsizetype, qint64>>> changes;
    if ((action == ZOrderAction::bringToFront || action == ZOrderAction::sendToBack) &&
        m_selectedScreen->components.isSharedWith(components)) {
        const qsizetype index = screen.indexOfComponent(selectedId);
        const qint64 value = action == ZOrderAction::bringToFront ? m_stackEnds.top.zIndex + 1
                                                                  : m_stackEnds.bottom.zIndex - 1;
        if (index >= 0)
            changes = QList<std::pair<qsizetype, qint64>>{{index, value}};
    } else {
        changes = zOrderChanges(screen, selectedId, action);
    }
    if (!changes)
        return;

    QList<std::pair<QUuid, qint64>> previous;
    for (const auto &[index, value] : *changes)
        previous.append({components.at(index).id, components.at(index).zIndex});
    registerDirect([this, screenId = m_selectedScreen->id, previous,
                    selected = *m_selectedComponent] { undoZOrder(screenId, previous, selected); },
                   actionName(action));

    ScreenEdit edit(*this, screenIndex);
    bool changed = false;
    for (const auto &[index, value] : *changes) {
        if (edit.components().at(index).zIndex != value) {
            edit.componentsToChange()[index].zIndex = value;
            changed = true;
        }
    }
    const qsizetype selectedIndex = changes->constFirst().first;
    commitComponentEdit(edit, edit.components().at(selectedIndex), changed, false, idsOf(previous));
    postSelectionForInspector();
}

void DocumentStateManager::undoZOrder(const QUuid &screenId,
                                      const QList<std::pair<QUuid, qint64>> &previous,
                                      const PlacedComponent &selected)
{
    auto edit = screenToEdit(screenId);
    if (!edit)
        return;
    bool changed = false;
    for (const auto &[id, zIndex] : previous) {
        const qsizetype index = edit->screen().indexOfComponent(id);
        if (index >= 0 && edit->components().at(index).zIndex != zIndex) {
            edit->componentsToChange()[index].zIndex = zIndex;
            changed = true;
        }
    }
    commitComponentEdit(*edit, componentAsItStands(edit->screen(), selected), changed, false,
                        idsOf(previous));
    postSelectionForInspector();
}

void DocumentStateManager::postSelectionForInspector()
{
    NotificationCenter::defaultCenter().post(NotificationNames::inspectorSelectionChanged, this,
                                             selectionInfo(m_selectedScreen, m_selectedComponent));
}
