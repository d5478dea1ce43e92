#include "app/documentcontroller.h"

#include "app/documentwindow.h"
#include "app/recentdocuments.h"
#include "editor/editorservices.h"
#include "model/fileerror.h"
#include "platform/applogger.h"
#include "platform/l10n.h"
#include "state/undomanager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

DocumentController *sharedController = nullptr;

QString errorText(const LocalizedError &error)
{
    QStringList parts{error.errorDescription()};
    if (const auto reason = error.failureReason())
        parts << *reason;
    if (const auto suggestion = error.recoverySuggestion())
        parts << *suggestion;
    return parts.join(QStringLiteral("\n\n"));
}

QString quoted(const char *englishText, const QString &name)
{
    return L10n::tr(englishText).arg(name);
}

QAction *addAction(QMenu *menu, const QString &text, QKeySequence::StandardKey key)
{
    QAction *action = menu->addAction(text);
    action->setShortcut(key);
    return action;
}

} // namespace

DocumentController::DocumentController(EditorServices &services, QObject *parent)
    : QObject(parent), m_services(services), m_dialogs(std::make_unique<DocumentDialogs>())
{
    sharedController = this;
}

DocumentController::~DocumentController()
{
    if (sharedController == this)
        sharedController = nullptr;
    // Windows still open when the application goes away close without questions.
    const QList<DocumentWindow *> windows = m_windows;
    m_windows.clear();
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
    for (DocumentWindow *window : std::as_const(m_windows))
        window->updateAutosave();
}

DocumentWindow *DocumentController::windowForFile(const QString &path) const
{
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
    try {
        document = StalloraDocument::readFile(absolute);
    } catch (const FileError &error) {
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
    return addWindow(std::move(*document), filePath);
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
    QString name = window->binding().project().metadata.name.trimmed();
    if (name.isEmpty())
        name = L10n::tr("Untitled");
    name.replace(QLatin1Char('/'), QLatin1Char('-'));

    QString chosen = m_dialogs->chooseSaveLocation(window, QDir(folder).filePath(name + extension));
    if (chosen.isEmpty())
        return false;
    if (!chosen.endsWith(extension, Qt::CaseInsensitive))
        chosen += extension;
    chosen = QFileInfo(chosen).absoluteFilePath();

    const QString failed =
        quoted("The document could not be saved as \u201C%1\u201D.", QFileInfo(chosen).fileName());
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
    RecentDocuments::add(window->filePath());
    return true;
}

bool DocumentController::quit()
{
    const QList<DocumentWindow *> windows = m_windows;
    for (DocumentWindow *window : windows)
        if (!window->close())
            return false;
    emit quitRequested();
    return true;
}

DocumentWindow *DocumentController::addWindow(StalloraDocument document, const QString &filePath)
{
    auto *window = new DocumentWindow(*this, m_services, std::move(document), filePath);
    installMenus(window);
    m_windows.append(window);
    connect(window, &QObject::destroyed, this, [this, window] { m_windows.removeAll(window); });
    emit windowCreated(window);
    window->show();
    return window;
}

void DocumentController::installMenus(DocumentWindow *window)
{
    QMenu *file = window->menuBar()->addMenu(L10n::tr("&File"));
    connect(addAction(file, L10n::tr("New"), QKeySequence::New), &QAction::triggered, this,
            [this] { newDocument(); });
    connect(addAction(file, L10n::tr("Open\u2026"), QKeySequence::Open), &QAction::triggered, this,
            [this, window] { open(window); });
    QMenu *recent = file->addMenu(L10n::tr("Open Recent"));
    recent->setToolTipsVisible(true);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(recent); });
    file->addSeparator();
    connect(addAction(file, L10n::tr("Close"), QKeySequence::Close), &QAction::triggered, window,
            &QWidget::close);
    connect(addAction(file, L10n::tr("Save"), QKeySequence::Save), &QAction::triggered, this,
            [this, window] { save(window); });
    connect(addAction(file, L10n::tr("Save As\u2026"), QKeySequence::SaveAs), &QAction::triggered,
            this, [this, window] { saveAs(window); });
    file->addSeparator();
    QAction *quitAction = addAction(file, L10n::tr("Quit"), QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
    connect(quitAction, &QAction::triggered, this, [this] { quit(); });

    QMenu *edit = window->menuBar()->addMenu(L10n::tr("&Edit"));
    QAction *undo = addAction(edit, {}, QKeySequence::Undo);
    QAction *redo = addAction(edit, {}, QKeySequence::Redo);
    UndoManager *undoManager = window->undoManager().get();
    connect(undo, &QAction::triggered, undoManager, &UndoManager::undo);
    connect(redo, &QAction::triggered, undoManager, &UndoManager::redo);
    const auto retitle = [undo, redo, undoManager] {
        const QString undoName = undoManager->undoActionName();
        const QString redoName = undoManager->redoActionName();
        undo->setText(undoName.isEmpty() ? L10n::tr("Undo") : L10n::tr("Undo %1").arg(undoName));
        redo->setText(redoName.isEmpty() ? L10n::tr("Redo") : L10n::tr("Redo %1").arg(redoName));
    };
    connect(undoManager, &UndoManager::changed, undo, retitle);
    retitle();

    edit->addSeparator();
    QAction *preferences =
        addAction(edit, L10n::tr("Preferences\u2026"), QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
    preferences->setEnabled(bool(m_services.preferencesSheet));
    connect(preferences, &QAction::triggered, this, [this, window] { showPreferences(window); });
}

void DocumentController::showPreferences(QWidget *parent)
{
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
        QAction *action = menu->addAction(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(L10n::tr("Clear Menu"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentDocuments::clear(); });
}

bool DocumentController::shouldClose(DocumentWindow *window)
{
    if (!window->isEdited())
        return true;
    switch (m_dialogs->askToSaveChanges(window, window->displayName())) {
    case DocumentDialogs::SaveChoice::save:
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
    if (m_windows.isEmpty())
        emit lastDocumentClosed();
}

void DocumentController::autosave(DocumentWindow *window)
{
    if (!window->isEdited() || window->filePath().isEmpty())
        return;
    QString failure;
    if (write(window, window->filePath(), &failure))
        return;
    AppLogger::shared().error(
        QStringLiteral("Autosave of %1 failed: %2").arg(window->filePath(), failure));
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
    const StalloraDocument document = window->binding().value();
    try {
        document.writeFile(path);
    } catch (const LocalizedError &error) {
        *failure = errorText(error);
        return false;
    }
    window->didSave(document, RecentDocuments::canonicalPath(path));
    return true;
}
