/*
 * Tests the screen-level edits of the editing state (adding, deleting, renaming and reordering
 * screens) against the fixture's undo manager. Each test checks the resulting screen names, the
 * selection, the notifications posted and the undo action name. Several tests then undo after
 * unrelated later changes and check that undo reverses only its own edit, returns the screen to
 * its recorded place, or does nothing once that screen is gone. Refused edits must change nothing,
 * post nothing and register no undo step.
 */
#include "statetestsupport.h"

#include <gtest/gtest.h>

TEST(ScreenOperations, AddScreenAppendsANumberedScreenAndUndoRemovesIt)
{
    StalloraDocument document = documentWithScreens(3);
    // A custom default, so the test can tell that the added screen takes the project's default
    // resolution.
    document.project.settings.defaultResolution =
        *ScreenResolution::custom(1366, 768, ScreenMode::horizontal);
    ManagerFixture f(document);
    f.selectScreen(1);

    NotificationRecorder posts;
    f.manager->addScreen();
    // The new name counts the screens: with three present, the name is "Screen 4".
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C", "Screen 4"}));
    const KioskScreen added = f.project().screens.at(3);
    EXPECT_EQ(added.resolution, document.project.settings.defaultResolution);
    EXPECT_EQ(added.order, 0);
    EXPECT_EQ(added.background, BackgroundStyle());
    EXPECT_TRUE(added.components.isEmpty());
    EXPECT_EQ(f.manager->selectedScreen(), added);
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
    EXPECT_EQ(f.undo->undoActionName(), "Add Screen");

    posts.clear();
    // Undo removes the added screen, restores the earlier selection B and leaves nothing to redo.
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "B");
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
    EXPECT_FALSE(f.undo->canRedo());
}

TEST(ScreenOperations, UndoingAnAddKeepsLaterUnrelatedEdits)
{
    ManagerFixture f(documentWithScreens(2));
    f.manager->addScreen();
    // A later edit that registered nothing of its own: it must survive the undo.
    StalloraDocument edited = *f.manager->currentDocument();
    edited.project.screens[1].components.append(
        makeComponent(ComponentType::label, {1, 2}, {3, 4}));
    f.manager->updateDocument(edited);
    f.manager->renameScreen(f.project().screens.at(0), "Start");
    f.step();

    f.undo->undo(); // the rename
    f.undo->undo(); // the add
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B"}));
    // The label that the unregistered update added to B survives undoing the add.
    EXPECT_EQ(f.project().screens.at(1).components.size(), 1);
}

TEST(ScreenOperations, AddedNamesMayRepeatAfterADeletion)
{
    StalloraDocument document = documentWithScreens(0);
    document.project.screens = {makeScreen("Screen 1"), makeScreen("Screen 2"),
                                makeScreen("Screen 3")};
    ManagerFixture f(document);
    f.manager->deleteScreen(f.project().screens.at(1));
    f.manager->addScreen();
    // Traced: deleting "Screen 2" leaves two screens, so the next name is "Screen 3" again, a
    // duplicate.
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"Screen 1", "Screen 3", "Screen 3"}));
}

TEST(ScreenOperations, DeleteScreenRefusesTheFirstAndUnknownScreens)
{
    // With one screen and with three, screen 0 is refused, and so is a screen not in the project;
    // neither posts anything or registers an undo step.
    for (int count : {1, 3}) {
        ManagerFixture f(documentWithScreens(count));
        NotificationRecorder posts;
        f.manager->deleteScreen(f.project().screens.at(0));
        f.manager->deleteScreen(makeScreen("not in the project"));
        EXPECT_EQ(f.project().screens.size(), count);
        EXPECT_TRUE(posts.names().isEmpty());
        EXPECT_FALSE(f.undo->canUndo());
    }
}

TEST(ScreenOperations, DeleteScreenMovesTheSelectionOnlyOffTheDeletedScreen)
{
    struct Case
    {
        std::optional<int> selected;
        int deleted;
        std::optional<QString> selectedAfter;
    };
    // Each row deletes C, at index 2 of A to D, with C selected, with B selected, or with nothing
    // selected.
    const Case cases[] = {
        {2, 2, "A"}, // the selected screen goes: the first takes its place
        {1, 2, "B"}, // another screen goes: the selection stays
        {std::nullopt, 2, std::nullopt},
    };
    for (const Case &c : cases) {
        ManagerFixture f(documentWithScreens(4));
        f.manager->setSelectedScreen(c.selected ? std::optional(f.project().screens.at(*c.selected))
                                                : std::nullopt);
        const auto selectedBefore = f.manager->selectedScreen();
        f.manager->deleteScreen(f.project().screens.at(c.deleted));
        EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "D"}));
        const auto selected = f.manager->selectedScreen();
        EXPECT_EQ(selected ? std::optional(selected->name) : std::nullopt, c.selectedAfter);
        EXPECT_EQ(f.undo->undoActionName(), "Delete Screen");

        f.undo->undo();
        EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C", "D"}));
        // Undo puts C back at index 2 and restores the selection as it was before, whichever it
        // was.
        EXPECT_EQ(f.manager->selectedScreen(), selectedBefore);
        EXPECT_FALSE(f.undo->canRedo());
    }
}

TEST(ScreenOperations, UndoneDeletionReturnsAtItsPlaceButNeverFirst)
{
    ManagerFixture f(documentWithScreens(4));
    f.selectScreen(3);
    f.manager->deleteScreen(f.project().screens.at(3)); // D, last
    f.step();
    f.manager->deleteScreen(f.project().screens.at(2)); // C
    f.step();
    f.manager->deleteScreen(f.project().screens.at(1)); // B
    f.step();
    EXPECT_EQ(screenNames(*f.manager), QStringList{"A"});
    // A one-screen list has no index 1, so the move is refused and the undo stack still holds the
    // deletions.
    f.manager->reorderScreens(1, 1); // refused: nothing to move
    f.undo->undo();                  // B back at 1
    f.undo->undo();                  // C back at 2
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C"}));
    // A screen whose old place lies beyond the list goes to the end.
    StalloraDocument shorter = *f.manager->currentDocument();
    shorter.project.screens.removeAt(2);
    f.manager->updateDocument(shorter);
    // D was at index 3, but only A and B remain, so undo appends it at the end.
    f.undo->undo(); // D was at 3
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "D"); // selected before its deletion
}

TEST(ScreenOperations, RenameStoresAnyNameAndUndoRestoresThePassedOne)
{
    ManagerFixture f(documentWithScreens(3));
    f.selectScreen(1);
    const KioskScreen before = f.project().screens.at(1);
    NotificationRecorder posts;
    // An empty name is accepted as it stands.
    f.manager->renameScreen(before, "");
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "", "C"}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "");
    EXPECT_EQ(f.undo->undoActionName(), "Rename Screen");
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});

    // The caller's value decides what Undo restores.
    KioskScreen claimed = f.project().screens.at(2);
    claimed.name = "Old name";
    f.step();
    // Traced: the screen is named C, but the passed value says "Old name", so undoing this rename
    // writes "Old name", not C.
    f.manager->renameScreen(claimed, "New name");
    f.step();
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "", "Old name"}));
    // The second undo reverts the empty rename back to B, and the selection now reads B as well.
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "Old name"}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "B");

    posts.clear();
    // A screen not in the project posts nothing.
    f.manager->renameScreen(makeScreen("unknown"), "X");
    EXPECT_TRUE(posts.names().isEmpty());
}

TEST(ScreenOperations, UndoOfAScreenThatIsGoneDoesNothing)
{
    ManagerFixture f(documentWithScreens(3));
    f.manager->renameScreen(f.project().screens.at(2), "Renamed");
    f.step();
    StalloraDocument without = *f.manager->currentDocument();
    without.project.screens.removeAt(2);
    f.manager->updateDocument(without);
    NotificationRecorder posts;
    // The rename's undo looks for its screen, which the update removed, so it changes nothing and
    // posts nothing.
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B"}));
    EXPECT_TRUE(posts.names().isEmpty());
}

TEST(ScreenOperations, ReorderMovesWithinTheListBehindTheFirstScreen)
{
    struct Case
    {
        qint64 from, to;
        std::optional<QStringList> result; // empty: refused
    };
    // For four screens, from and to must both lie in 1 to 3, so index 0, negative and out-of-range
    // indices are refused. Moving 2 to 2 changes no order but still posts and registers an undo
    // step.
    const Case cases[] = {
        {1, 3, QStringList{"A", "C", "D", "B"}},
        {3, 1, QStringList{"A", "D", "B", "C"}},
        {2, 2, QStringList{"A", "B", "C", "D"}}, // still an edit
        {0, 2, std::nullopt},
        {2, 0, std::nullopt},
        {4, 1, std::nullopt},
        {1, 4, std::nullopt},
        {-1, 2, std::nullopt},
        {2, -1, std::nullopt},
    };
    for (const Case &c : cases) {
        ManagerFixture f(documentWithScreens(4));
        // Selects the moved screen when from is valid, otherwise B, so the test can check that the
        // selection keeps its screen.
        f.selectScreen(c.from > 0 && c.from < 4 ? int(c.from) : 1);
        const QString selected = f.manager->selectedScreen()->name;
        NotificationRecorder posts;
        f.manager->reorderScreens(c.from, c.to);
        if (!c.result) {
            EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C", "D"}))
                << c.from << "->" << c.to;
            EXPECT_TRUE(posts.names().isEmpty());
            EXPECT_FALSE(f.undo->canUndo());
            continue;
        }
        EXPECT_EQ(screenNames(*f.manager), *c.result) << c.from << "->" << c.to;
        EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
        EXPECT_EQ(f.undo->undoActionName(), "Reorder Screens");
        EXPECT_EQ(f.manager->selectedScreen()->name, selected);
        f.undo->undo();
        EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C", "D"}));
        EXPECT_FALSE(f.undo->canRedo());
    }
}

TEST(ScreenOperations, UndoingAReorderMovesOnlyThatScreenBack)
{
    ManagerFixture f(documentWithScreens(4));
    f.manager->reorderScreens(1, 3); // A C D B
    f.step();
    f.manager->renameScreen(f.project().screens.at(1), "C2");
    f.step();
    f.manager->deleteScreen(f.project().screens.at(2)); // A C2 B
    f.step();
    // Take back only the reorder: the rename stays, and B returns to its old place.
    f.undo->undo(); // delete
    f.undo->undo(); // rename
    StalloraDocument renamedAgain = *f.manager->currentDocument();
    renamedAgain.project.screens[1].name = "C3";
    f.manager->updateDocument(renamedAgain);
    // Traced: before this undo the list is A C3 D B. Undoing the reorder moves only B from 3 back
    // to 1, giving A B C3 D, so the later rename to C3 survives.
    f.undo->undo(); // reorder
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C3", "D"}));
}
