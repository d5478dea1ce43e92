#pragma once

#include "app/documentdialogs.h"
#include "model/filestamp.h"
#include "model/stalloradocument.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class DocumentWindow;
class StalloraCommands;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
struct EditorServices;

// Opens, saves, autosaves and closes the document windows, and gives each of them its File and
// Edit menus. The autosave delay is one for the whole process.
class DocumentController : public QObject
{
    Q_OBJECT

public:
    static constexpr double defaultAutosaveDelay = 300;

    explicit DocumentController(EditorServices &services, QObject *parent = nullptr);
    ~DocumentController() override;

    // The application's controller, or null while there is none (the editor alone, in tests).
    static DocumentController *shared();

    DocumentDialogs &dialogs() const { return *m_dialogs; }
    // The menu commands shared by every window of the application.
    StalloraCommands &commands() const { return *m_commands; }
    void setDialogs(std::unique_ptr<DocumentDialogs> dialogs);

    // Seconds from the first change after a save to the automatic save; 0 turns autosave off.
    double autosaveDelay() const { return m_autosaveDelay; }
    void setAutosaveDelay(double seconds);

    // The open document windows, oldest first.
    const QList<DocumentWindow *> &windows() const { return m_windows; }
    DocumentWindow *windowForFile(const QString &path) const;

    // Opens a window on a new untitled document.
    DocumentWindow *newDocument();
    // Opens a window on the file, or raises the window that has it open already. A file that
    // cannot be read is reported and opens nothing (null).
    DocumentWindow *openDocument(const QString &path);
    // Asks for files and opens each.
    void open(QWidget *parent);

    // Saves to the document's file, or asks for one while it is untitled. A file that another
    // program has changed since it was read or saved here is overwritten only when the user says
    // so; the user may revert to it instead. False when nothing was saved: the save failed
    // (reported), the user cancelled or reverted.
    bool save(DocumentWindow *window);
    bool saveAs(DocumentWindow *window);

    // A menu bar for `window` (a palette) with the document windows' menus: New, Open… and Open
    // Recent work from it while no document window is open; its Close closes `window`.
    QMenuBar *addMenuBar(QWidget *window);

    // Opens the preferences over `parent` (a document window, or none), or raises the ones
    // already open: they are the same for every window.
    void showPreferences(QWidget *parent);

    // Closes every window, each with its own question about unsaved changes; stops at the first
    // that stays open. When all have closed, asks the application to quit.
    bool quit();

signals:
    // A document window has been made and is about to be shown.
    void windowCreated(DocumentWindow *window);
    // The last document window has closed, other than on the way to quitting.
    void lastDocumentClosed();
    void quitRequested();

private:
    friend class DocumentWindow;

    DocumentWindow *addWindow(StalloraDocument document, const QString &filePath,
                              const std::optional<FileStamp> &stamp = std::nullopt);
    // Reads the window's file again into the window, dropping its edits; a file that cannot be
    // read is reported and the window is left as it was.
    bool revert(DocumentWindow *window);
    void installMenus(DocumentWindow *window);
    // `document` is the window Save and Save As act on; without one they are left out.
    void installMenus(QMenuBar *bar, QWidget *window, DocumentWindow *document);
    QList<QAction *> makePasteboardItems(QWidget *window);
    void fillRecentMenu(QMenu *menu);

    // What happens when a window is asked to close: the question about unsaved changes.
    bool shouldClose(DocumentWindow *window);
    void windowClosed(DocumentWindow *window);
    void autosave(DocumentWindow *window);
    // Writes the window's document to `path`; failures come back as the error's text.
    bool write(DocumentWindow *window, const QString &path, QString *failure);

    EditorServices &m_services;
    std::unique_ptr<DocumentDialogs> m_dialogs;
    std::unique_ptr<StalloraCommands> m_commands;
    double m_autosaveDelay = defaultAutosaveDelay;
    QList<DocumentWindow *> m_windows;
    // Closed, and deleted on the event loop's next turn.
    QList<DocumentWindow *> m_closedWindows;
    QPointer<QDialog> m_preferences;
    bool m_quitting = false;
};
