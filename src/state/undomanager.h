#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

// The undo stack of one document window. An edit has already changed the document when it
// registers the closure that takes the change back, so registering runs nothing. Registrations
// made while undoing go to the redo side; a handler that registers nothing leaves nothing to redo.
//
// Registrations made outside any explicit group during one turn of the event loop form one
// group, closed when the loop next runs (closeEventGroup() closes it at once). An explicit
// beginUndoGrouping()/endUndoGrouping() pair at the top level makes a group of its own.
class UndoManager : public QObject
{
    Q_OBJECT

public:
    explicit UndoManager(QObject *parent = nullptr);
    ~UndoManager() override;

    // Adds `action` to the open group (opening one for this event-loop turn if none is open).
    // The action is skipped at undo time if `target` has been destroyed by then.
    void registerUndo(QObject *target, std::function<void()> action);

    // Names the open top-level group, or, when none is open, the newest undo group.
    void setActionName(const QString &name);

    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const;

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    QString undoActionName() const;
    QString redoActionName() const;
    bool isUndoing() const { return m_mode == Mode::undoing; }
    bool isRedoing() const { return m_mode == Mode::redoing; }

    void removeAllActions();

    // Closes the group that collects this event-loop turn's registrations, if one is open.
    void closeEventGroup();

signals:
    // Whatever Undo or Redo would do, or their names, may have changed.
    void changed();

private:
    struct Action
    {
        QPointer<QObject> target;
        bool hasTarget;
        std::function<void()> run;
    };
    struct Group
    {
        QString name;
        std::vector<Action> actions;
    };
    enum class Mode
    {
        normal,
        undoing,
        redoing
    };

    void openTopLevelGroup(bool automatic);
    void closeTopLevelGroup();
    void runGroup(Group group, Mode mode);

    std::vector<Group> m_undoStack;
    std::vector<Group> m_redoStack;

    // The top-level group being collected, and how deep the explicit nesting inside it is.
    bool m_groupOpen = false;
    bool m_groupIsAutomatic = false;
    int m_level = 0;
    Group m_openGroup;
    bool m_closeQueued = false;

    Mode m_mode = Mode::normal;
    // While undoing or redoing, the group collecting the inverse actions.
    Group m_inverse;
};
