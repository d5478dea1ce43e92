#pragma once

#include "model/stalloradocument.h"
#include "state/undomanagerwrapper.h"

#include <QObject>

#include <optional>

// The editing state of one document window: a working copy of the document, the selected screen
// and component, and every structural edit of screens and components, each registered for undo
// under its name. The window saves its own binding of the document; this object posts
// "documentUpdated" with itself as the object after each change, and the window copies
// currentDocument() into the binding.
//
// Every edit works on a copy of the document, registers its undo action, assigns the copy back,
// refreshes the selection and then posts. Undo actions take back only what their edit changed,
// in the screen they were recorded for (found by identifier), so later unrelated edits survive.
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
    std::optional<KioskScreen> selectedScreen() const { return m_selectedScreen; }
    void setSelectedScreen(const std::optional<KioskScreen> &screen);
    std::optional<StalloraDocument> currentDocument() const { return m_currentDocument; }
    void setCurrentDocument(const std::optional<StalloraDocument> &document);
    // Changes the document in place and always announces it; does nothing without a document.
    void modifyCurrentDocument(const std::function<void(StalloraDocument &)> &change);
    std::optional<PlacedComponent> selectedComponent() const { return m_selectedComponent; }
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
    // Puts `screen` whole in the place of the document's screen with its identifier and makes it
    // the selected screen (not while a document is loading). Registers no undo action: the
    // inspector's screen edits are not undone, and a name is edited a keystroke at a time.
    // Posts even when nothing changed; a document without that screen changes and posts nothing.
    void updateScreen(const KioskScreen &screen);

    void deleteSelectedComponent();
    void duplicateSelectedComponent();

    // The clipboard holds one placed component as JSON text.
    void copySelectedComponent();
    void pasteComponent();
    static bool canPasteComponent();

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
                          const std::optional<PlacedComponent> &selected);
    void undoZOrder(const QUuid &screenId, const QList<std::pair<QUuid, qint64>> &previous,
                    const PlacedComponent &selected);
    void writeUndoneScreens(const StalloraDocument &document, const std::optional<QUuid> &selection,
                            bool listChanged);

    void postSelectionForInspector();

    std::optional<KioskScreen> m_selectedScreen;
    std::optional<StalloraDocument> m_currentDocument;
    std::optional<PlacedComponent> m_selectedComponent;
    bool m_isDocumentOpen = false;
    bool m_isLoadingDocument = false;
    QString m_documentFilePath;
    UndoManagerWrapper *m_undoManager;
};

// The undo action name of a stacking-order action, in the user's language.
QString actionName(DocumentStateManager::ZOrderAction action);
