/*
 * Manages the document windows' life cycle. newDocument and openDocument both go through
 * addWindow, which builds the window, installs its menus, adds it to m_windows and removes it from
 * both lists when it is destroyed. Every save goes through write, which hands the window its
 * canonical path and a fresh file stamp. save and autosave compare that stamp with the file on
 * disk before writing, so changes made by another program are not overwritten silently. A closing
 * window moves from m_windows to m_closedWindows and its autosave timer stops until the queued
 * deletion.
 */
#include "app/documentcontroller.h"

#include "app/documentwindow.h"
#include "app/recentdocuments.h"
#include "app/stalloracommands.h"
#include "editor/editorservices.h"
#include "model/fileerror.h"
#include "platform/applogger.h"
#include "platform/l10n.h"
#include "state/activedocumentbridge.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// Set by each constructor, and cleared only by the destructor of the controller it points to.
DocumentController *sharedController = nullptr;

// Joins the description with whichever of the failure reason and recovery suggestion are present,
// separated by blank lines; with only a description, the result is that text alone.
QString errorText(const LocalizedError &error)
{
    QStringList parts{error.errorDescription()};
    if (const auto reason = error.failureReason())
        parts << *reason;
    if (const auto suggestion = error.recoverySuggestion())
        parts << *suggestion;
    return parts.join(QStringLiteral("\n\n"));
}

// The English template is translated first and only then filled, so the name itself is never
// translated.
QString quoted(const char *englishText, const QString &name)
{
    return L10n::tr(englishText).arg(name);
}

// The platform's keys for a standard command, else the ones most desktops use: a session without
// a desktop environment has none for Save As or Quit.
QAction *addAction(QMenu *menu, const QString &text, QKeySequence::StandardKey key,
                   const QKeySequence &common)
{
    QAction *action = menu->addAction(text);
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // A platform list, when there is one, replaces the common sequence instead of adding to it.
    action->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{common} : keys);
    return action;
}

} // namespace

DocumentController::DocumentController(EditorServices &services, QObject *parent)
    : QObject(parent), m_services(services), m_dialogs(std::make_unique<DocumentDialogs>()),
      m_commands(std::make_unique<StalloraCommands>(ActiveDocumentBridge::shared()))
{
    sharedController = this;
    // The preferences are the same for every window; they open over the active document window.
    m_commands->setShowPreferences(
        [this] { showPreferences(qobject_cast<DocumentWindow *>(QApplication::activeWindow())); });
}

DocumentController::~DocumentController()
{
    if (sharedController == this)
        sharedController = nullptr;
    // Windows still open when the application goes away close without questions; closed ones
    // whose deletion is still queued go too, because they hold on to the editor's services.
    const QList<DocumentWindow *> windows = m_windows + m_closedWindows;
    m_windows.clear();
    m_closedWindows.clear();
    // Both lists are emptied before the deletion, so the destroyed handlers from addWindow have
    // nothing left to remove.
    qDeleteAll(windows);
}

DocumentController *DocumentController::shared()
{
    return sharedController;
}

void DocumentController::setDialogs(std::unique_ptr<DocumentDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void DocumentController::setAutosaveDelay(double seconds)
{
    // Anything but a positive delay (NaN included) turns autosave off.
    m_autosaveDelay = seconds > 0 ? seconds : 0;
    // Each open window is told to update its autosave after the delay changes.
    for (DocumentWindow *window : std::as_const(m_windows))
        window->updateAutosave();
}

DocumentWindow *DocumentController::windowForFile(const QString &path) const
{
    // Both sides are canonical: openDocument and write store each window's path through this same
    // function.
    const QString wanted = RecentDocuments::canonicalPath(path);
    for (DocumentWindow *window : m_windows)
        if (window->filePath() == wanted)
            return window;
    return nullptr;
}

DocumentWindow *DocumentController::newDocument()
{
    return addWindow(StalloraDocument::newDocument(), {});
}

DocumentWindow *DocumentController::openDocument(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file that is already open is only brought forward; it is not read again.
    if (DocumentWindow *window = windowForFile(absolute)) {
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

    const auto report = [&](const LocalizedError &error) {
        m_dialogs->showError(QApplication::activeWindow(),
                             quoted("The document \u201C%1\u201D could not be opened.",
                                    QFileInfo(absolute).fileName()),
                             errorText(error));
    };
    std::optional<StalloraDocument> document;
    // Taken before the read: a write that lands during the read shows as a change later.
    const std::optional<FileStamp> stamp = FileStamp::of(absolute);
    try {
        document = StalloraDocument::readFile(absolute);
    } catch (const FileError &error) {
        // Only a missing file is dropped from the recent list; other read failures leave it there.
        if (error.code() == FileError::Code::fileReadNoSuchFile)
            RecentDocuments::remove(absolute);
        report(error);
        return nullptr;
    } catch (const LocalizedError &error) {
        report(error);
        return nullptr;
    }

    const QString filePath = RecentDocuments::canonicalPath(absolute);
    RecentDocuments::add(filePath);
    // The window and the recent list keep the canonical path, not the absolute one.
    return addWindow(std::move(*document), filePath, stamp);
}

void DocumentController::open(QWidget *parent)
{
    for (const QString &path : m_dialogs->chooseFilesToOpen(parent))
        openDocument(path);
}

bool DocumentController::save(DocumentWindow *window)
{
    if (window->filePath().isEmpty())
        return saveAs(window);
    // Save Anyway falls through to the write; Revert reads the file again and still returns false,
    // because nothing was saved.
    if (FileStamp::changedSince(window->filePath(), window->m_fileStamp)) {
        switch (m_dialogs->askAboutChangedFile(window, window->displayName())) {
        case DocumentDialogs::ChangedFileChoice::saveAnyway:
            break;
        case DocumentDialogs::ChangedFileChoice::revert:
            revert(window);
            return false;
        case DocumentDialogs::ChangedFileChoice::cancel:
            return false;
        }
    }
    QString failure;
    if (write(window, window->filePath(), &failure))
        return true;
    m_dialogs->showError(
        window, quoted("The document \u201C%1\u201D could not be saved.", window->displayName()),
        failure);
    return false;
}

bool DocumentController::saveAs(DocumentWindow *window)
{
    const QString extension = QLatin1Char('.') + StalloraDocument::fileExtension;
    const QString folder = window->filePath().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(window->filePath()).absolutePath();
    // The suggestion is the trimmed project name with slashes turned into hyphens, so it stays a
    // single file name: "Menu/Lunch" suggests "Menu-Lunch" plus the extension.
    QString name = window->binding().project().metadata.name.trimmed();
    if (name.isEmpty())
        name = L10n::tr("Untitled");
    name.replace(QLatin1Char('/'), QLatin1Char('-'));

    QString chosen = m_dialogs->chooseSaveLocation(window, QDir(folder).filePath(name + extension));
    if (chosen.isEmpty())
        return false;
    // A name that already ends in the extension, in any letter case, is kept as it is; any other
    // name gets the extension added.
    if (!chosen.endsWith(extension, Qt::CaseInsensitive))
        chosen += extension;
    chosen = QFileInfo(chosen).absoluteFilePath();

    const QString failed =
        quoted("The document could not be saved as \u201C%1\u201D.", QFileInfo(chosen).fileName());
    // Saving onto a file that another window has open is refused; saving onto the window's own
    // file goes ahead.
    if (DocumentWindow *other = windowForFile(chosen); other && other != window) {
        m_dialogs->showError(window, failed,
                             L10n::tr("That file is open in another window. Close it there "
                                      "first, or choose another name."));
        return false;
    }
    QString failure;
    if (!write(window, chosen, &failure)) {
        m_dialogs->showError(window, failed, failure);
        return false;
    }
    // Read after the write, so the recent list gets the path that write has just handed the
    // window.
    RecentDocuments::add(window->filePath());
    return true;
}

bool DocumentController::quit()
{
    // The windows closing on the way out are not the user closing their last document.
    m_quitting = true;
    // A copy, because closing a window can change m_windows while the loop runs.
    const QList<DocumentWindow *> windows = m_windows;
    for (DocumentWindow *window : windows)
        if (!window->close()) {
            // The flag is reset on both paths, so a later ordinary close of the last window still
            // emits lastDocumentClosed.
            m_quitting = false;
            return false;
        }
    m_quitting = false;
    emit quitRequested();
    return true;
}

DocumentWindow *DocumentController::addWindow(StalloraDocument document, const QString &filePath,
                                              const std::optional<FileStamp> &stamp)
{
    auto *window = new DocumentWindow(*this, m_services, std::move(document), filePath);
    // The stamp is set before the window is shown, so its first save compares against the file as
    // it was read.
    window->m_fileStamp = stamp;
    installMenus(window);
    m_windows.append(window);
    // The pointer is only compared and removed here, never dereferenced, since the window is
    // already being destroyed.
    connect(window, &QObject::destroyed, this, [this, window] {
        m_windows.removeAll(window);
        m_closedWindows.removeAll(window);
    });
    emit windowCreated(window);
    window->show();
    return window;
}

void DocumentController::installMenus(DocumentWindow *window)
{
    installMenus(window->menuBar(), window, window);
}

QMenuBar *DocumentController::addMenuBar(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    // Without a document window, Save and Save As are left out; Close and the pasteboard items act
    // on the palette itself.
    installMenus(bar, window, nullptr);
    return bar;
}

void DocumentController::installMenus(QMenuBar *bar, QWidget *window, DocumentWindow *document)
{
    QMenu *file = bar->addMenu(L10n::tr("&File"));
    connect(addAction(file, L10n::tr("New"), QKeySequence::New, Qt::CTRL | Qt::Key_N),
            &QAction::triggered, this, [this] { newDocument(); });
    connect(addAction(file, L10n::tr("Open\u2026"), QKeySequence::Open, Qt::CTRL | Qt::Key_O),
            &QAction::triggered, this, [this, window] { open(window); });
    QMenu *recent = file->addMenu(L10n::tr("Open Recent"));
    recent->setToolTipsVisible(true);
    // Filled each time the menu is about to open, so it always reflects the current recent list.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(recent); });
    file->addSeparator();
    connect(addAction(file, L10n::tr("Close"), QKeySequence::Close, Qt::CTRL | Qt::Key_W),
            &QAction::triggered, window, &QWidget::close);
    if (document) {
        connect(addAction(file, L10n::tr("Save"), QKeySequence::Save, Qt::CTRL | Qt::Key_S),
                &QAction::triggered, this, [this, document] { save(document); });
        connect(addAction(file, L10n::tr("Save As\u2026"), QKeySequence::SaveAs,
                          Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                &QAction::triggered, this, [this, document] { saveAs(document); });
    }
    file->addSeparator();
    QAction *quitAction =
        addAction(file, L10n::tr("Quit"), QKeySequence::Quit, Qt::CTRL | Qt::Key_Q);
    quitAction->setMenuRole(QAction::QuitRole);
    connect(quitAction, &QAction::triggered, this, [this] { quit(); });

    // The commands are shared by all menu bars; Preferences is enabled only when the services
    // supply a sheet factory.
    m_commands->action(StalloraCommands::Command::preferences)
        ->setEnabled(bool(m_services.preferencesSheet));
    m_commands->addMenus(bar, makePasteboardItems(window));
}

// Cut, Copy, Paste and Select All of one window: each goes to the window's focused widget, when
// that widget has the slot (text fields do; the canvas has its own component commands).
QList<QAction *> DocumentController::makePasteboardItems(QWidget *window)
{
    const struct
    {
        const char *title;
        QKeySequence::StandardKey key;
        const char *slot;
    } items[] = {
        {"Cut", QKeySequence::Cut, "cut()"},
        {"Copy", QKeySequence::Copy, "copy()"},
        {"Paste", QKeySequence::Paste, "paste()"},
        {"Select All", QKeySequence::SelectAll, "selectAll()"},
    };
    QList<QAction *> actions;
    for (const auto &item : items) {
        auto *action = new QAction(L10n::tr(item.title), window);
        action->setShortcut(item.key);
        const QByteArray slot(item.slot);
        connect(action, &QAction::triggered, window, [window, slot] {
            QWidget *focus = window->focusWidget();
            // The slot is checked by its full signature, such as "copy()", and invoked by its bare
            // name, "copy", the part before the parenthesis.
            if (!focus || focus->metaObject()->indexOfMethod(slot.constData()) < 0)
                return;
            QMetaObject::invokeMethod(focus, slot.left(slot.indexOf('(')).constData());
        });
        actions << action;
    }
    return actions;
}

void DocumentController::showPreferences(QWidget *parent)
{
    // m_preferences is a QPointer, so it becomes null once the sheet, deleted on close, is gone;
    // the next call then makes a new one.
    if (m_preferences) {
        m_preferences->raise();
        m_preferences->activateWindow();
        return;
    }
    if (!m_services.preferencesSheet)
        return;
    QDialog *sheet = m_services.preferencesSheet(parent);
    if (!sheet)
        return;
    m_preferences = sheet;
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void DocumentController::fillRecentMenu(QMenu *menu)
{
    menu->clear();
    const QStringList paths = RecentDocuments::prune();
    for (const QString &path : paths) {
        QString title = QFileInfo(path).fileName();
        // Ampersands are doubled, so a file named "A&B" shows as written instead of turning B into
        // a mnemonic.
        QAction *action = menu->addAction(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(L10n::tr("Clear Menu"));
    // Clear Menu stays in the menu but is disabled while the list is empty.
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentDocuments::clear(); });
}

bool DocumentController::shouldClose(DocumentWindow *window)
{
    if (!window->isEdited())
        return true;
    switch (m_dialogs->askToSaveChanges(window, window->displayName())) {
    case DocumentDialogs::SaveChoice::save:
        // Choosing Save lets the window close only if the save succeeds; a cancelled Save As or a
        // failed write keeps it open.
        return save(window);
    case DocumentDialogs::SaveChoice::dontSave:
        return true;
    case DocumentDialogs::SaveChoice::cancel:
        break;
    }
    return false;
}

void DocumentController::windowClosed(DocumentWindow *window)
{
    // The window is deleted on the next turn of the event loop; nothing may save it before.
    window->m_autosaveTimer.stop();
    m_windows.removeAll(window);
    m_closedWindows.append(window);
    // During quit the windows close one by one, so without m_quitting the last of them would emit
    // lastDocumentClosed.
    if (m_windows.isEmpty() && !m_quitting)
        emit lastDocumentClosed();
}

void DocumentController::autosave(DocumentWindow *window)
{
    // Untitled documents are never autosaved, since they have no file to write to.
    if (!window->isEdited() || window->filePath().isEmpty())
        return;
    // Only the user may decide to overwrite another program's work, by saving.
    if (FileStamp::changedSince(window->filePath(), window->m_fileStamp)) {
        // m_changedFileReported makes the warning appear once; nothing here clears it again.
        if (window->m_changedFileReported)
            return;
        window->m_changedFileReported = true;
        AppLogger::shared().warning(
            QStringLiteral("Autosave of %1 skipped: another application has changed the file")
                .arg(window->filePath()));
        m_dialogs->showError(
            window, quoted("The document \u201C%1\u201D was not autosaved.", window->displayName()),
            L10n::tr("Another application has changed its file since it was opened or saved "
                     "here. Save the document to choose whether to overwrite that file or to "
                     "revert to it."));
        return;
    }
    QString failure;
    if (write(window, window->filePath(), &failure))
        return;
    AppLogger::shared().error(
        QStringLiteral("Autosave of %1 failed: %2").arg(window->filePath(), failure));
    // Every failure is logged, but the dialog appears only once while m_autosaveFailureShown stays
    // set.
    if (window->m_autosaveFailureShown)
        return;
    window->m_autosaveFailureShown = true;
    m_dialogs->showError(
        window,
        quoted("The document \u201C%1\u201D could not be autosaved.", window->displayName()),
        failure);
}

bool DocumentController::write(DocumentWindow *window, const QString &path, QString *failure)
{
    // One copy is taken, written and passed to didSave, so edits made after this point are not
    // marked as saved.
    const StalloraDocument document = window->binding().value();
    try {
        document.writeFile(path);
    } catch (const LocalizedError &error) {
        *failure = errorText(error);
        return false;
    }
    // Only a successful write updates the window's path and stamp; after a failure the window
    // keeps its old file.
    window->didSave(document, RecentDocuments::canonicalPath(path), FileStamp::of(path));
    return true;
}

bool DocumentController::revert(DocumentWindow *window)
{
    const QString &path = window->filePath();
    // The stamp is taken before the read, as in openDocument, so a write that lands during the
    // read shows as a change later.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    try {
        window->didRevert(StalloraDocument::readFile(path), stamp);
    } catch (const LocalizedError &error) {
        m_dialogs->showError(
            window,
            quoted("The document \u201C%1\u201D could not be reverted.", window->displayName()),
            errorText(error));
        return false;
    }
    AppLogger::shared().info(QStringLiteral("Reverted %1 to its file").arg(path));
    return true;
}
