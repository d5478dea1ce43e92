/*
 * Forwards undo registrations to whichever shared undo manager it currently holds, wrapping each
 * one in an explicit grouping pair with a name.
 */
#include "state/undomanagerwrapper.h"

UndoManagerWrapper::UndoManagerWrapper(QObject *parent) : QObject(parent) {}

void UndoManagerWrapper::setUndoManager(std::shared_ptr<UndoManager> undoManager)
{
    // Comparing pointers means that setting the same manager again emits nothing.
    if (undoManager == m_undoManager)
        return;
    m_undoManager = std::move(undoManager);
    emit undoManagerChanged();
}

void UndoManagerWrapper::registerUndo(QObject *target, std::function<void()> handler,
                                      const QString &actionName)
{
    // Each step reads the held undo manager afresh, as a handler may replace it.
    if (auto manager = undoManager())
        manager->beginUndoGrouping();
    if (auto manager = undoManager())
        manager->registerUndo(target, std::move(handler));
    if (auto manager = undoManager())
        manager->setActionName(actionName);
    if (auto manager = undoManager())
        manager->endUndoGrouping();
}
