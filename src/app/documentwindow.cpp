#include "app/documentwindow.h"

#include "app/documentcontroller.h"
#include "editor/contentview.h"
#include "platform/l10n.h"
#include "state/undomanager.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QToolBar>

#include <algorithm>
#include <limits>

DocumentWindow::DocumentWindow(DocumentController &controller, EditorServices &services,
                               StalloraDocument document, QString filePath, QWidget *parent)
    : QMainWindow(parent), m_controller(controller), m_binding(document),
      m_savedValue(std::move(document)), m_filePath(std::move(filePath)),
      m_undoManager(std::make_shared<UndoManager>()), m_autosaveTimer(this)
{
    setObjectName(QStringLiteral("document"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(minimumWindowSize);

    m_contentView = new ContentView(m_binding, services, this);
    m_contentView->setWindowUndoManager(m_undoManager);
    m_contentView->documentManager()->setDocumentFilePath(m_filePath);
    setCentralWidget(m_contentView);
    if (QToolBar *toolBar = m_contentView->toolBar())
        addToolBar(toolBar);

    m_autosaveTimer.setObjectName(QStringLiteral("autosave"));
    m_autosaveTimer.setSingleShot(true);
    connect(&m_autosaveTimer, &QTimer::timeout, this, [this] { m_controller.autosave(this); });
    connect(&m_binding, &DocumentBinding::changed, this, &DocumentWindow::documentChanged);
}

DocumentWindow::~DocumentWindow()
{
    // The editor holds the binding by reference: it goes first.
    delete takeCentralWidget();
}

QString DocumentWindow::displayName() const
{
    if (!m_filePath.isEmpty())
        return QFileInfo(m_filePath).fileName();
    const QString name = m_binding.project().metadata.name;
    return name.trimmed().isEmpty() ? L10n::tr("Untitled") : name;
}

void DocumentWindow::didSave(const StalloraDocument &saved, const QString &filePath,
                             const std::optional<FileStamp> &stamp)
{
    m_savedValue = saved;
    m_filePath = filePath;
    m_fileStamp = stamp;
    m_contentView->documentManager()->setDocumentFilePath(m_filePath);
    m_autosaveFailureShown = false;
    m_changedFileReported = false;
    m_autosaveTimer.stop();
    documentChanged();
}

void DocumentWindow::didRevert(const StalloraDocument &read, const std::optional<FileStamp> &stamp)
{
    // Known as saved first, so the change the binding announces finds the window unedited.
    m_savedValue = read;
    m_fileStamp = stamp;
    m_autosaveFailureShown = false;
    m_changedFileReported = false;
    m_autosaveTimer.stop();
    // The selected component is a copy, which the inspector would write back over the file's.
    m_contentView->documentManager()->setSelectedComponent(std::nullopt);
    m_binding.set(read);
    // The steps undone would be those of a document no longer shown.
    m_undoManager->removeAllActions();
    documentChanged();
}

namespace {

// The positions of the first component that differs between two projects, on a screen at the
// same position in both; none where no such component differs.
std::optional<std::pair<qsizetype, qsizetype>> firstChangedComponent(const KioskProject &a,
                                                                     const KioskProject &b)
{
    const qsizetype screens = std::min(a.screens.size(), b.screens.size());
    for (qsizetype s = 0; s < screens; ++s) {
        const QList<PlacedComponent> &x = a.screens.at(s).components;
        const QList<PlacedComponent> &y = b.screens.at(s).components;
        if (x.isSharedWith(y))
            continue;
        const qsizetype count = std::min(x.size(), y.size());
        for (qsizetype c = 0; c < count; ++c)
            if (!(x.at(c) == y.at(c)))
                return std::pair(s, c);
    }
    return std::nullopt;
}

} // namespace

bool DocumentWindow::isEdited() const
{
    const KioskProject &now = m_binding.project();
    const KioskProject &saved = m_savedValue.project;
    if (m_lastDifference) {
        const auto [s, c] = *m_lastDifference;
        if (s < now.screens.size() && s < saved.screens.size()) {
            const QList<PlacedComponent> &x = now.screens.at(s).components;
            const QList<PlacedComponent> &y = saved.screens.at(s).components;
            if (c < x.size() && c < y.size() && !(x.at(c) == y.at(c)))
                return true;
        }
    }
    const bool edited = !(m_binding.value() == m_savedValue);
    m_lastDifference = edited ? firstChangedComponent(now, saved) : std::nullopt;
    return edited;
}

void DocumentWindow::setSizeLimits(QSize minimum, QSize maximum)
{
    const QSize floor = minimum.expandedTo(minimumWindowSize);
    setMinimumSize(floor);
    setMaximumSize(maximum.expandedTo(floor));
}

void DocumentWindow::updateAutosave()
{
    const double delay = m_controller.autosaveDelay();
    if (delay <= 0 || m_discardingChanges) {
        m_autosaveTimer.stop();
        return;
    }
    // A later change leaves an armed timer alone, so steady editing still saves. Whether the
    // document is edited is asked last: it compares the whole document.
    if (m_filePath.isEmpty() || m_autosaveTimer.isActive() || !isEdited())
        return;
    const double milliseconds = std::min(delay * 1000, double(std::numeric_limits<int>::max()));
    m_autosaveTimer.start(int(milliseconds));
}

void DocumentWindow::documentChanged()
{
    setWindowModified(isEdited());
    updateAutosave();
}

void DocumentWindow::closeDiscardingChanges()
{
    m_autosaveTimer.stop();
    m_discardingChanges = true;
    // Stays set when the close goes through: the window is deleted, and nothing may save it
    // while that is pending.
    if (!close())
        m_discardingChanges = false;
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (m_discardingChanges || m_controller.shouldClose(this)) {
        event->accept();
        m_controller.windowClosed(this);
    } else {
        event->ignore();
    }
}
