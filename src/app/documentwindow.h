#pragma once

#include "model/filestamp.h"
#include "state/documentbinding.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

class ContentView;
class DocumentController;
class UndoManager;
struct EditorServices;

// The window of one open document: the editor on the document's binding, the window's undo
// manager, the file the document lives in (none while untitled) and what was last read from or
// written to it, which decides whether the document counts as edited.
class DocumentWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize minimumWindowSize{800, 768};

    DocumentWindow(DocumentController &controller, EditorServices &services,
                   StalloraDocument document, QString filePath, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    DocumentBinding &binding() { return m_binding; }
    const DocumentBinding &binding() const { return m_binding; }
    ContentView *contentView() const { return m_contentView; }
    std::shared_ptr<UndoManager> undoManager() const { return m_undoManager; }

    // Canonical path of the document's file; empty while untitled.
    const QString &filePath() const { return m_filePath; }
    // The file's name, or the project's name while untitled.
    QString displayName() const;

    // True while the document differs from what was last read or saved.
    bool isEdited() const;

    // Size limits asked for by the editor: the larger minimum wins, and no maximum goes below it.
    void setSizeLimits(QSize minimum, QSize maximum);

    // Closes the window without asking to save and without a last autosave: the document's
    // edits are dropped.
    void closeDiscardingChanges();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class DocumentController;

    // `saved` has been written to `filePath`, which then had `stamp`.
    void didSave(const StalloraDocument &saved, const QString &filePath,
                 const std::optional<FileStamp> &stamp);
    // `read` has been read again from the file, which had `stamp`: the window shows it, unedited,
    // and its undo steps are dropped.
    void didRevert(const StalloraDocument &read, const std::optional<FileStamp> &stamp);
    // Arms autosave for an edited document that has a file, unless it is already armed; stops
    // it when autosave is off.
    void updateAutosave();
    void documentChanged();

    DocumentController &m_controller;
    DocumentBinding m_binding;
    StalloraDocument m_savedValue;
    // Where the document last differed from the saved one: the screen and component positions.
    // An edit that keeps that component changed (every step of a drag) is seen to differ there
    // without comparing the rest of a crowded screen.
    mutable std::optional<std::pair<qsizetype, qsizetype>> m_lastDifference;
    QString m_filePath;
    // The file as it was when last read or saved here; a file that no longer has this stamp has
    // been written by another program since.
    std::optional<FileStamp> m_fileStamp;
    std::shared_ptr<UndoManager> m_undoManager;
    ContentView *m_contentView = nullptr;
    QTimer m_autosaveTimer;
    // An autosave failure is shown once, until a save succeeds again.
    bool m_autosaveFailureShown = false;
    // Autosave leaves a file changed by another program alone and says so once, until a save or
    // a revert.
    bool m_changedFileReported = false;
    bool m_discardingChanges = false;
};
