/*
 * Keeps undo and redo stacks of closure groups for one window. registerUndo adds closures to the
 * group being collected. While runGroup is undoing or redoing, it adds them instead to an inverse
 * group, which runGroup pushes on the opposite stack. Automatic groups are opened by a
 * registration and closed by a call queued on the event loop. Explicit groups are opened and
 * closed by the grouping calls, with m_level counting their nesting.
 */
#include "state/undomanager.h"

UndoManager::UndoManager(QObject *parent) : QObject(parent) {}

UndoManager::~UndoManager() = default;

void UndoManager::registerUndo(QObject *target, std::function<void()> action)
{
    // hasTarget records whether a target was given. Without one the action always runs; with one,
    // the QPointer turns null once the target is destroyed, and runGroup then skips the action.
    Action entry{target, target != nullptr, std::move(action)};
    // While a group runs, every registration feeds the inverse group, with no grouping and without
    // clearing the redo stack.
    if (m_mode != Mode::normal) {
        m_inverse.actions.push_back(std::move(entry));
        return;
    }
    if (!m_groupOpen)
        openTopLevelGroup(true);
    m_openGroup.actions.push_back(std::move(entry));
    // A new edit makes whatever was undone before unreachable.
    m_redoStack.clear();
    emit changed();
}

void UndoManager::setActionName(const QString &name)
{
    if (m_mode != Mode::normal) {
        m_inverse.name = name;
        return;
    }
    if (m_groupOpen)
        m_openGroup.name = name;
    else if (!m_undoStack.empty())
        m_undoStack.back().name = name;
    else
        return;
    emit changed();
}

void UndoManager::beginUndoGrouping()
{
    if (m_mode != Mode::normal) {
        // During undo or redo the level is counted only to keep endUndoGrouping balanced; runGroup
        // restores it afterwards.
        ++m_level;
        return;
    }
    if (!m_groupOpen)
        openTopLevelGroup(false);
    else
        ++m_level; // nested: its actions simply join the top-level group
}

void UndoManager::endUndoGrouping()
{
    if (m_level == 0)
        return; // unbalanced; nothing to close
    --m_level;
    if (m_mode == Mode::normal && m_level == 0 && m_groupOpen)
        closeTopLevelGroup();
}

int UndoManager::groupingLevel() const
{
    return m_level;
}

void UndoManager::openTopLevelGroup(bool automatic)
{
    m_groupOpen = true;
    m_groupIsAutomatic = automatic;
    m_level = 1;
    m_openGroup = Group{};
    // At most one close is queued at a time. Whichever automatic group is open at level 1 when it
    // runs gets closed.
    if (automatic && !m_closeQueued) {
        m_closeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_closeQueued = false;
                closeEventGroup();
            },
            Qt::QueuedConnection);
    }
}

void UndoManager::closeTopLevelGroup()
{
    m_groupOpen = false;
    m_level = 0;
    // An empty group is dropped, so a grouping pair with no registrations adds nothing to undo.
    if (!m_openGroup.actions.empty())
        m_undoStack.push_back(std::move(m_openGroup));
    m_openGroup = Group{};
    emit changed();
}

void UndoManager::closeEventGroup()
{
    if (m_groupOpen && m_groupIsAutomatic && m_level == 1)
        closeTopLevelGroup();
}

void UndoManager::undo()
{
    if (m_mode != Mode::normal)
        return;
    closeEventGroup();
    if (m_groupOpen || m_undoStack.empty())
        return; // an explicit group is still being collected
    Group group = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    runGroup(std::move(group), Mode::undoing);
}

void UndoManager::redo()
{
    if (m_mode != Mode::normal)
        return;
    closeEventGroup();
    if (m_groupOpen || m_redoStack.empty())
        return;
    Group group = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    runGroup(std::move(group), Mode::redoing);
}

void UndoManager::runGroup(Group group, Mode mode)
{
    m_mode = mode;
    m_inverse = Group{group.name, {}};
    const int levelBefore = m_level;
    // Actions run newest first, so later changes are taken back before the ones they built on.
    for (auto it = group.actions.rbegin(); it != group.actions.rend(); ++it) {
        if (it->hasTarget && it->target.isNull())
            continue;
        it->run();
    }
    // Restoring the level keeps unbalanced grouping calls made inside a handler from leaking out.
    m_level = levelBefore;
    m_mode = Mode::normal;
    if (!m_inverse.actions.empty())
        (mode == Mode::undoing ? m_redoStack : m_undoStack).push_back(std::move(m_inverse));
    m_inverse = Group{};
    emit changed();
}

bool UndoManager::canUndo() const
{
    return !m_undoStack.empty() || (m_groupOpen && !m_openGroup.actions.empty());
}

bool UndoManager::canRedo() const
{
    return !m_redoStack.empty();
}

QString UndoManager::undoActionName() const
{
    if (m_groupOpen && !m_openGroup.actions.empty())
        return m_openGroup.name;
    return m_undoStack.empty() ? QString() : m_undoStack.back().name;
}

QString UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? QString() : m_redoStack.back().name;
}

void UndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
    m_groupOpen = false;
    m_level = 0;
    m_openGroup = Group{};
    emit changed();
}
