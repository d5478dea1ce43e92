/*
 * Creates the borderless full-screen preview window and lets a manager keep one preview of its own
 * at a time. openPreview closes the manager's earlier window and gives the keyboard back before
 * making, showing and activating a new one; the guarded pointer turns null by itself once a closed
 * window deletes itself.
 */
#include "preview/kioskpreviewwindow.h"

#include "platform/l10n.h"
#include "preview/kioskpreviewview.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

KioskPreviewWindow::KioskPreviewWindow(const KioskProject &project)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(L10n::tr("Kiosk Preview"));
    setObjectName(QStringLiteral("KioskPreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // The window is both the view's parent, so the view goes with it, and the window its close
    // action closes.
    m_view = new KioskPreviewView(project, this, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Menu bar and panels included. Without a screen the window stays empty.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    else
        setGeometry(QRect());
}

void KioskPreviewManager::openPreview(const KioskProject &project)
{
    if (m_window) {
        // With WA_DeleteOnClose the old window is deleted later, but m_window is replaced at once
        // below, so nothing waits for that.
        m_window->close();
        reactivateEditorWindow();
    }
    setWindow(new KioskPreviewWindow(project));
    if (KioskPreviewWindow *window = m_window) {
        window->showFullScreen();
        window->raise();
        window->activateWindow();
    }
}

void KioskPreviewManager::setWindow(KioskPreviewWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

namespace {

std::function<void()> &editorReactivation()
{
    static std::function<void()> reactivation;
    return reactivation;
}

} // namespace

void setEditorReactivation(std::function<void()> reactivate)
{
    editorReactivation() = std::move(reactivate);
}

void reactivateEditorWindow()
{
    // Calls a copy, so a reactivation that installs a new hook while running does not destroy
    // itself mid-call; an empty hook does nothing.
    if (const std::function<void()> reactivate = editorReactivation())
        reactivate();
}
