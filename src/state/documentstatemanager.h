#pragma once

#include "model/stalloradocument.h"
#include "state/undomanagerwrapper.h"

#include <QObject>

#include <deque>
#include <optional>

// The editing state of one document window and the one owner of its document: the selected
// screen and component, and every edit of screens and components, each undoable one registered
// under its name. The window's binding (what is saved) follows currentDocument(); nothing edits
// the document around this object. It posts "documentUpdated" with itself as the object once per
// edit.
//
// Every edit registers its undo action, changes the document (a single component in place, other
// edits on a copy that is assigned back), refreshes the selection and then posts. Each edit knows
// what it changed, so the document is never compared whole on a crowded screen. Undo actions
// take back only what their edit changed, in the screen they were recorded for (found by
// identifier), so later unrelated edits survive.
class DocumentStateManager : public QObject
{
    Q_OBJECT

public:
    enum class ZOrderAction
    {
        bringForward,
        sendBackward,
        bringToFront,
        sendToBack
    };
    Q_ENUM(ZOrderAction)

    explicit DocumentStateManager(QObject *parent = nullptr);
    ~DocumentStateManager() override;

    // Selections are copies; the only link to the document is the identifier.
    const std::optional<KioskScreen> &selectedScreen() const { return m_selectedScreen; }
    void setSelectedScreen(const std::optional<KioskScreen> &screen);
    const std::optional<StalloraDocument> &currentDocument() const { return m_currentDocument; }
    void setCurrentDocument(const std::optional<StalloraDocument> &document);
    // Changes the document in place and always announces it; does nothing without a document.
    void modifyCurrentDocument(const std::function<void(StalloraDocument &)> &change);
    const std::optional<PlacedComponent> &selectedComponent() const { return m_selectedComponent; }
    void setSelectedComponent(const std::optional<PlacedComponent> &component);
    bool isDocumentOpen() const { return m_isDocumentOpen; }
    void setIsDocumentOpen(bool open);
    // True from loadDocument() until the event loop's next turn.
    bool isLoadingDocument() const { return m_isLoadingDocument; }
    void setIsLoadingDocument(bool loading);
    // The file the window's document lives in, empty while untitled: file dialogs open beside it.
    const QString &documentFilePath() const { return m_documentFilePath; }
    void setDocumentFilePath(const QString &path) { m_documentFilePath = path; }

    UndoManagerWrapper *undoManager() const { return m_undoManager; }

    // What changed in the document since an earlier revision, for a view that follows it
    // without comparing it: either the components `ids` of the screen `screenId`, changed,
    // added or removed with the others left as they were and in their order, or (`whole`)
    // anything at all.
    struct ComponentChanges
    {
        bool whole = true;
        QUuid screenId;
        QList<QUuid> ids;
    };
    // Counts the changes of the document.
    quint64 documentRevision() const { return m_revision; }
    ComponentChanges changesSince(quint64 revision) const;

    // Takes a newer version of the window's document; keeps the selected screen (in its new form)
    // when it is still there. Always posts "documentUpdated".
    void updateDocument(const StalloraDocument &document);
    // Takes the window's document when the window is shown and selects its first screen.
    void loadDocument(const StalloraDocument &document);
    // Forgets the document when the window goes away.
    void clearDocument();

    void addScreen();
    // The first screen is never deleted or moved, and nothing moves in front of it.
    void deleteScreen(const KioskScreen &screen);
    // `screen` as it was before the rename: its name is what Undo puts back.
    void renameScreen(const KioskScreen &screen, const QString &name);
    void reorderScreens(qint64 from, qint64 to);
    // Puts a copy of the screen `screenId`, named `name` and with new identifiers for it and its
    // components, right after it and selects it (not while a document is loading). "Duplicate
    // Screen" takes out only the copy; it has no redo.
    void duplicateScreen(const QUuid &screenId, const QString &name);
    // Puts `screen` whole in the place of the document's screen with its identifier and makes it
    // the selected screen (not while a document is loading). Registers no undo action: the
    // inspector's screen edits are not undone, and a name is edited a keystroke at a time.
    // Posts even when nothing changed; a document without that screen changes and posts nothing.
    void updateScreen(const KioskScreen &screen);

    // How a project edit is announced.
    enum class ProjectAnnouncement
    {
        // "documentUpdated" with this object, only when the project changed.
        document,
        // "projectNameChanged" and then "documentUpdated", both with this object, whatever
        // changed: the project settings' "Update".
        projectSettings,
        // "documentUpdated" with no object, which every window takes, whatever changed: the
        // project that a new document's setup made.
        newProject,
    };
    // Applies `change` to the project and registers no undo action: the project sheets' edits are
    // not undone. A changed default resolution is given to every screen in the same write. Keeps
    // the selected screen (in its new form) when it is still there, as updateDocument() does.
    // Changes and posts nothing without a document.
    void editProject(const std::function<void(KioskProject &)> &change,
                     ProjectAnnouncement announcement = ProjectAnnouncement::document);

    // How a component edit moves the selection.
    enum class Selection
    {
        // The selected screen is refreshed from the document (as by updateDocument()), the
        // selected component only when it is the edited one.
        keep,
        // The edited screen becomes the selected one (not while a document is loading); the
        // selected component is refreshed when it is the edited one.
        screen,
        // As `screen`, and the edited component becomes the selected one.
        screenAndComponent,
    };

    // Applies `change` to the component `componentId` of the screen `screenId`, registering no
    // undo action, and posts "documentUpdated" once. Returns false, changing and posting
    // nothing, when the screen or the component is gone or the change changes nothing.
    bool editComponent(const QUuid &screenId, const QUuid &componentId,
                       const std::function<void(PlacedComponent &)> &change,
                       Selection selection = Selection::keep);
    // editComponent() on whichever screen holds the component.
    bool editComponent(const QUuid &componentId,
                       const std::function<void(PlacedComponent &)> &change);
    // Appends `component` to the screen and selects both; "Add Component" takes out that
    // component only, and its redo puts it back at its place.
    void addComponent(const QUuid &screenId, const PlacedComponent &component);
    // Registers "Move Component" (or "Resize Component") for a gesture that began with `before`:
    // its undo puts back only the position (or the size), and its redo the one it replaced.
    void registerGeometryUndo(const QUuid &screenId, const PlacedComponent &before, bool isMove);

    void deleteSelectedComponent();
    void duplicateSelectedComponent();

    // The clipboard holds one placed component as JSON text.
    void copySelectedComponent();
    void pasteComponent();
    static bool canPasteComponent();

    // Answered from the top and the bottom of the selected screen's stacking, which an edit of a
    // few components carries over: the menus ask at every change of the selection and of the
    // stacking, a drag step and a duplicate included.
    bool canApplyZOrder(ZOrderAction action) const;
    void applyZOrder(ZOrderAction action);

signals:
    void selectedScreenChanged();
    void currentDocumentChanged();
    void selectedComponentChanged();
    void isDocumentOpenChanged();
    void isLoadingDocumentChanged();

private:
    class Changes;
    struct ZChange;

    void registerDirect(std::function<void()> handler, const QString &actionName);
    void postDocumentUpdated();
    // updateDocument() without its post.
    void takeDocument(const StalloraDocument &document);
    class ScreenEdit;
    std::optional<ScreenEdit> screenToEdit(const QUuid &screenId);
    // `changedIds`: the components changed, added or removed, the list otherwise as it was;
    // none for any other change of the list.
    void commitComponentEdit(ScreenEdit &edit, const std::optional<PlacedComponent> &component,
                             bool changed, bool sameStacking = false,
                             const QList<QUuid> &changedIds = {});
    // `inPlace`: the change was to the components `ids` of the screen `screenId` alone.
    void recordChange(bool inPlace, const QUuid &screenId, const QList<QUuid> &ids);

    // Undo actions.
    void undoAddScreen(const QUuid &addedId, const std::optional<QUuid> &selection);
    void undoDeleteScreen(const KioskScreen &deleted, qsizetype index,
                          const std::optional<QUuid> &selection);
    void undoRenameScreen(const QUuid &screenId, const QString &name,
                          const std::optional<QUuid> &selection);
    void undoReorderScreens(const QUuid &movedId, qsizetype from,
                            const std::optional<QUuid> &selection);
    void undoDeleteComponents(const QUuid &screenId,
                              const QList<std::pair<qsizetype, PlacedComponent>> &removed,
                              const PlacedComponent &selected);
    void undoAddComponent(const QUuid &screenId, const QUuid &addedId,
                          const std::optional<PlacedComponent> &selected, bool redoable = false);
    void restoreGeometry(const QUuid &screenId, const QUuid &componentId, Point position, Size size,
                         bool isMove);
    void insertComponent(const QUuid &screenId, const PlacedComponent &component, qsizetype index);
    void undoZOrder(const QUuid &screenId, const QList<std::pair<QUuid, qint64>> &previous,
                    const PlacedComponent &selected);
    void writeUndoneScreens(const StalloraDocument &document, const std::optional<QUuid> &selection,
                            bool listChanged);

    void postSelectionForInspector();

    std::optional<KioskScreen> m_selectedScreen;
    std::optional<StalloraDocument> m_currentDocument;
    std::optional<PlacedComponent> m_selectedComponent;
    // Counts the changes of the selected screen that may change its stacking order.
    quint64 m_stackingRevision = 0;
    // The component at one end of the selected screen's stacking. Where no other component
    // shares its zIndex and identifier, those two tell it, and they hold while an edit leaves it
    // be; else only its place in the list does, until the next change of the stacking.
    struct StackEnd
    {
        qint64 zIndex = 0;
        QUuid id;
        qsizetype index = -1;
        bool unique = true;
    };
    struct StackEnds
    {
        quint64 stackingRevision = 0;
        bool valid = false;
        StackEnd top, bottom;
    };
    static StackEnds findStackEnds(const KioskScreen &screen);
    // The ends after `edit` changed, added or removed the components `changedIds` alone, from the
    // ends before it; none where they must be looked for again.
    std::optional<StackEnds> followStackEnds(const ScreenEdit &edit,
                                             const QList<QUuid> &changedIds) const;
    mutable StackEnds m_stackEnds;
    // The latest changes of the document, newest last, each with its revision: enough for views
    // that fall a few changes behind within one turn of the event loop.
    struct RecordedChange
    {
        quint64 revision = 0;
        bool inPlace = false;
        QUuid screenId;
        QList<QUuid> ids;
    };
    std::deque<RecordedChange> m_changes;
    quint64 m_revision = 0;
    bool m_isDocumentOpen = false;
    bool m_isLoadingDocument = false;
    QString m_documentFilePath;
    UndoManagerWrapper *m_undoManager;
};

// The undo action name of a stacking-order action, in the user's language.
QString actionName(DocumentStateManager::ZOrderAction action);
