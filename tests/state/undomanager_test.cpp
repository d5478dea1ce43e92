/*
 * Checks how UndoManager collects undo actions and replays them, and how UndoManagerWrapper hands
 * registrations to a shared manager. Registrations made in one event-loop turn fall into one
 * automatic group. That group closes when the turn ends or on closeEventGroup(), and each undo
 * runs the whole group's actions in reverse order. Actions registered during an undo land on the
 * redo side and those registered during a redo land on the undo side, which is how an inverse
 * action gives redo. An explicit group opened with nothing pending stands alone, while one opened
 * inside a turn's group nests into it.
 */
#include "state/undomanagerwrapper.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

// Both registrations share one turn, so one undo later runs both; the group keeps the last name
// set, so "Two" replaces "One".
TEST(UndoManager, RegistrationsOfOneEventLoopTurnFormOneGroup)
{
    UndoManager undo;
    QStringList log;
    undo.registerUndo(nullptr, [&] { log << "first"; });
    undo.setActionName("One");
    undo.registerUndo(nullptr, [&] { log << "second"; });
    undo.setActionName("Two");
    EXPECT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoActionName(), "Two");

    QCoreApplication::processEvents(); // the turn ends: the group closes
    // Registered after the turn ended, so it opens a new group instead of joining the first.
    undo.registerUndo(nullptr, [&] { log << "third"; });
    undo.setActionName("Three");
    // Closes the automatic group at once, without waiting for the event loop, so the next undo
    // acts on it.
    undo.closeEventGroup();

    undo.undo();
    EXPECT_EQ(log, QStringList{"third"});
    EXPECT_EQ(undo.undoActionName(), "Two");
    undo.undo();
    EXPECT_EQ(log, (QStringList{"third", "second", "first"})); // reverse order
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo()); // nothing registered while undoing
}

TEST(UndoManager, InverseActionsMakeRedoAndRedoMakesUndo)
{
    UndoManager undo;
    int value = 0;
    // Each call records the inverse of its change; std::function lets the closure call itself
    // through the reference capture. Called from undo it registers on the redo side, and called
    // from redo on the undo side.
    std::function<void(int)> set = [&](int newValue) {
        const int old = value;
        value = newValue;
        undo.registerUndo(nullptr, [&, old] { set(old); });
    };
    set(1);
    undo.setActionName("Set");
    undo.closeEventGroup();
    set(2);
    undo.closeEventGroup();

    undo.undo();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(undo.canRedo());
    // The group holding set(2) was never named, so its redo name is empty while the first group
    // keeps "Set".
    EXPECT_EQ(undo.redoActionName(), "");
    undo.undo();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(undo.redoActionName(), "Set");
    undo.redo();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(undo.canRedo()); // redoing does not clear what is left to redo
    EXPECT_EQ(undo.undoActionName(), "Set");
    undo.redo();
    EXPECT_EQ(value, 2);

    // After this undo, value is 1 and the set(2) group waits on the redo side; set(5) then
    // registers outside any undo or redo.
    undo.undo();
    set(5); // a new edit drops the redo side
    EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManager, ExplicitGroupsStandAloneAndNestedOnesJoinTheirParent)
{
    UndoManager undo;
    QStringList log;
    // Explicit top-level group: a step of its own, even within one turn.
    undo.beginUndoGrouping();
    // An explicit group opened with nothing pending counts as level 1.
    EXPECT_EQ(undo.groupingLevel(), 1);
    undo.registerUndo(nullptr, [&] { log << "explicit"; });
    undo.setActionName("Add Screen");
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 0);

    undo.registerUndo(nullptr, [&] { log << "auto"; });
    undo.beginUndoGrouping(); // nests into this turn's group
    // The automatic group holding "auto" counts as level 1 and the explicit one inside it as level
    // 2.
    EXPECT_EQ(undo.groupingLevel(), 2);
    undo.registerUndo(nullptr, [&] { log << "nested"; });
    undo.setActionName("Nested");
    undo.endUndoGrouping();
    undo.closeEventGroup();

    EXPECT_EQ(undo.undoActionName(), "Nested");
    undo.undo();
    // One undo covers the nested group and the turn's group, newest first; the explicit group from
    // before stays a separate step.
    EXPECT_EQ(log, (QStringList{"nested", "auto"}));
    EXPECT_EQ(undo.undoActionName(), "Add Screen");
    undo.undo();
    EXPECT_EQ(log, (QStringList{"nested", "auto", "explicit"}));
}

TEST(UndoManager, RefusesWhatCannotBeDoneWithoutCrashing)
{
    UndoManager undo;
    int runs = 0;
    {
        QObject target;
        // The action is tied to target, which is destroyed at the end of this block before the
        // undo.
        undo.registerUndo(&target, [&] { ++runs; });
        undo.closeEventGroup();
    }
    undo.undo(); // its target is gone
    EXPECT_EQ(runs, 0);

    // Runs after the later registration, since undo goes newest first; runs ending at exactly 2
    // shows each of the pair ran once.
    undo.registerUndo(nullptr, [&] {
        ++runs;
        undo.undo(); // re-entrant: ignored
        undo.redo();
    });
    undo.registerUndo(nullptr, [&] { ++runs; });
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    undo.undo(); // an explicit group is open: nothing happens
    EXPECT_EQ(runs, 0);
    undo.endUndoGrouping(); // empty: dropped
    // With the empty explicit group gone, this undo reaches the pair registered above.
    undo.undo();
    EXPECT_EQ(runs, 2);

    undo.registerUndo(nullptr, [&] { ++runs; });
    // Also clears the open turn's group, since the registration just above no longer counts for
    // canUndo().
    undo.removeAllActions();
    EXPECT_FALSE(undo.canUndo());
    undo.undo();
    EXPECT_EQ(runs, 2);
    undo.endUndoGrouping(); // unbalanced end
    EXPECT_EQ(undo.groupingLevel(), 0);
}

TEST(UndoManagerWrapper, HoldsTheWindowsUndoManagerAndRegistersNamedGroups)
{
    UndoManagerWrapper wrapper;
    QSignalSpy changed(&wrapper, &UndoManagerWrapper::undoManagerChanged);
    int runs = 0;
    // With no manager set, this registration goes nowhere: runs later reaches only 1, from the
    // second registration.
    wrapper.registerUndo(
        nullptr, [&] { ++runs; }, "Add Screen"); // no undo manager yet
    // Setting null while already null emits nothing.
    wrapper.setUndoManager(nullptr);
    EXPECT_EQ(changed.count(), 0);

    auto undo = std::make_shared<UndoManager>();
    wrapper.setUndoManager(undo);
    // Setting the same manager again emits no second signal.
    wrapper.setUndoManager(undo);
    EXPECT_EQ(changed.count(), 1);

    wrapper.registerUndo(
        nullptr, [&] { ++runs; }, "Add Screen");
    // The wrapper's registration leaves no group open and carries its name, so the step can be
    // undone at once, without ending the turn.
    EXPECT_EQ(undo->groupingLevel(), 0);
    EXPECT_EQ(undo->undoActionName(), "Add Screen");
    undo->undo();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(undo->canUndo());

    wrapper.setUndoManager(nullptr);
    EXPECT_EQ(changed.count(), 2);
}
