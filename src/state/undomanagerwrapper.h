#pragma once

#include "state/undomanager.h"

#include <QObject>

#include <memory>

// Holds the undo manager of one document window for its editing state, which exists before the
// window hands its undo manager over. Without one, registrations are dropped and edits go on.
class UndoManagerWrapper : public QObject
{
    Q_OBJECT

public:
    explicit UndoManagerWrapper(QObject *parent = nullptr);

    std::shared_ptr<UndoManager> undoManager() const { return m_undoManager; }
    // Announces the change only when another undo manager (or none) takes the place.
    void setUndoManager(std::shared_ptr<UndoManager> undoManager);

    // Registers `handler` for `target` as an undo group of its own, named `actionName`.
    void registerUndo(QObject *target, std::function<void()> handler, const QString &actionName);

signals:
    void undoManagerChanged();

private:
    std::shared_ptr<UndoManager> m_undoManager;
};
