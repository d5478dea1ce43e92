#include "app/windowregistry.h"

#include "app/windowpositionobserver.h"
#include "app/windowstacking.h"
#include "inspector/inspectorpaletteview.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

WindowRegistry::WindowRegistry(QObject *parent)
    : QObject(parent), m_isCovered(&WindowStacking::isCovered)
{}

// The windows are top-level widgets with no parent, so nothing else would ever delete them.
WindowRegistry::~WindowRegistry()
{
    for (auto &[id, window] : m_windows) {
        if (window)
            window->removeEventFilter(this);
        delete window.data();
    }
}

void WindowRegistry::registerScene(Scene scene)
{
    m_scenes.push_back(std::move(scene));
}

bool WindowRegistry::hasScene(const QString &id) const
{
    for (const Scene &scene : m_scenes)
        if (scene.id == id)
            return true;
    return false;
}

QWidget *WindowRegistry::window(const QString &id) const
{
    for (const auto &[windowId, window] : m_windows)
        if (windowId == id)
            return window;
    return nullptr;
}

QWidget *WindowRegistry::open(const QString &id)
{
    QWidget *palette = window(id);
    if (!palette)
        palette = make(id);
    if (palette)
        bringForward(palette);
    return palette;
}

void WindowRegistry::toggle(const QString &id)
{
    QWidget *palette = window(id);
    if (palette && palette->isVisible() && !m_isCovered(palette))
        palette->hide();
    else
        open(id);
}

void WindowRegistry::bringForward(QWidget *palette)
{
    palette->show();
    palette->raise();
    palette->activateWindow();
}

QWidget *WindowRegistry::make(const QString &id)
{
    const auto scene = std::find_if(m_scenes.cbegin(), m_scenes.cend(),
                                    [&](const Scene &s) { return s.id == id; });
    if (scene == m_scenes.cend())
        return nullptr;

    // Closing only hides a palette (no WA_DeleteOnClose), so the one window and its content's
    // state last until the registry goes.
    auto *palette = new QWidget(nullptr, Qt::Tool);
    palette->setObjectName(id);
    palette->setWindowTitle(scene->title);
    auto *layout = new QVBoxLayout(palette);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *content = scene->makeContent ? scene->makeContent() : nullptr;
    if (content)
        layout->addWidget(content);
    if (scene->remembersFrame)
        observeFrame(palette, id, content);
    for (const QPointer<QAction> &action : std::as_const(m_windowActions))
        if (action)
            palette->addAction(action);
    palette->resize(scene->defaultSize);
    palette->installEventFilter(this);

    // A window deleted behind the registry's back is made anew, and counts as the newest.
    const auto slot = std::find_if(m_windows.begin(), m_windows.end(),
                                   [&](const auto &entry) { return entry.first == id; });
    if (slot != m_windows.end())
        m_windows.erase(slot);
    m_windows.emplace_back(id, palette);
    if (auto *observer =
            palette->findChild<WindowPositionObserver *>(QString(), Qt::FindDirectChildrenOnly))
        observer->restoreBeforeShow();
    emit windowMade(palette, id);
    return palette;
}

void WindowRegistry::observeFrame(QWidget *palette, const QString &id, QWidget *content)
{
    auto *observer = new WindowPositionObserver(palette, id);
    // The inspector's height is kept for what it shows.
    if (auto *inspector = qobject_cast<InspectorPaletteView *>(content)) {
        const auto follow = [observer](const InspectorSizingContext &context) {
            observer->setInspectorContext({context.key(), context.preferredHeight()});
        };
        follow(inspector->sizingContext());
        connect(inspector, &InspectorPaletteView::sizingContextChanged, observer, follow);
    }
}

QList<QWidget *> WindowRegistry::windows() const
{
    QList<QWidget *> result;
    for (const auto &[id, window] : m_windows)
        if (window)
            result.append(window);
    return result;
}

void WindowRegistry::setOwner(QWidget *owner)
{
    if (owner == m_owner)
        return;
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    if (owner)
        owner->installEventFilter(this);
    keepPalettesAbove();
}

void WindowRegistry::keepPalettesAbove()
{
    for (QWidget *palette : windows())
        if (palette->isVisible()) {
            WindowStacking::keepAbove(palette, m_owner);
            // A window manager takes the new owner into account when the palette is raised.
            palette->raise();
        }
}

void WindowRegistry::setCoverTest(std::function<bool(const QWidget *)> isCovered)
{
    m_isCovered = std::move(isCovered);
}

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    // An owner named before the window manager took it on is named again once it is in use.
    if (watched == m_owner) {
        if (event->type() == QEvent::WindowActivate)
            keepPalettesAbove();
        return false;
    }
    auto *palette = qobject_cast<QWidget *>(watched);
    if (!palette || event->spontaneous())
        return false;
    if (event->type() == QEvent::Show) {
        // Qt sets the window's stacking parent as it maps the window, after this event.
        QTimer::singleShot(0, palette, [this, palette] {
            if (palette->isVisible())
                WindowStacking::keepAbove(palette, m_owner);
        });
    } else if (event->type() == QEvent::Hide) {
        emit windowHidden(palette);
    }
    return false;
}

void WindowRegistry::addActionsToWindows(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        m_windowActions.append(action);
        for (const auto &[id, window] : m_windows)
            if (window)
                window->addAction(action);
    }
}
