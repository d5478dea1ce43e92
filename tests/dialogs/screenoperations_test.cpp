/*
 * Tests ScreenRules, the pure helpers for copy names, drop targets, identifier text and
 * single-line names, and ScreenOperations, which applies palette actions to a ManagerFixture's
 * manager. The operation tests check screen order, selection, posted notifications and undo
 * entries after each action. They also check that actions on stale screens, on the main screen or
 * without a document change nothing and post nothing, and how loading affects selection.
 */
#include "dialogs/screenoperations.h"
#include "state/statetestsupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

KioskScreen named(const QString &name)
{
    return makeScreen(name);
}

QList<KioskScreen> screensNamed(const QStringList &names)
{
    QList<KioskScreen> screens;
    for (const QString &name : names)
        screens.append(named(name));
    return screens;
}

// Identifiers in stored order, used to check by id, not by name, that a screen is gone.
QList<QUuid> ids(const KioskProject &project)
{
    QList<QUuid> result;
    for (const KioskScreen &screen : project.screens)
        result.append(screen.id);
    return result;
}

} // namespace

TEST(ScreenRules, CopyNames)
{
    struct Case
    {
        QString name;
        QStringList stored;
        QString expected;
    };
    // The first free name wins: " Copy" is appended to the whole name if unused, otherwise " Copy
    // N" counting from 2. "Intro Copy" is free, so the stored "Intro Copy 2" does not matter, and
    // a name already ending in " Copy" simply gets another.
    const QList<Case> cases = {
        {"Home", {"Home"}, "Home Copy"},
        {"Home", {"Home", "Home Copy"}, "Home Copy 2"},
        {"Home", {"Home", "Home Copy", "Home Copy 2"}, "Home Copy 3"},
        {"Intro", {"Intro", "Intro Copy 2"}, "Intro Copy"},
        {"Home Copy", {"Home", "Home Copy"}, "Home Copy Copy"},
        // Exact comparison: neither case nor blanks are folded.
        {"Home", {"Home", "home copy", "Home Copy "}, "Home Copy"},
        {"", {""}, " Copy"},
        // Numbering goes past gaps of other names and past 9.
        {"A",
         {"A", "A Copy", "A Copy 2", "A Copy 3", "A Copy 4", "A Copy 5", "A Copy 6", "A Copy 7",
          "A Copy 8", "A Copy 9", "A Copy 11"},
         "A Copy 10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScreenRules::uniqueCopyName(c.name, screensNamed(c.stored)), c.expected)
            << c.name.toStdString() << " among " << c.stored.join('|').toStdString();
}

TEST(ScreenRules, DropTargets)
{
    struct Case
    {
        double y;
        qint64 count;
        qint64 expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The cases fit slots 60 units tall, with the target floor(y / 60) clamped to at least 1 and
    // at most count - 1; index 0 is never a target. For example y 150 gives 2, y 400 with 4
    // screens gives 3, NaN and negatives give 1, and 6e5 gives 10000.
    const QList<Case> cases = {
        {30, 4, 1},
        {0, 4, 1},
        {59.9, 4, 1},
        {60, 4, 1},
        {119.99, 4, 1},
        {120, 4, 2},
        {150, 4, 2},
        {180, 4, 3},
        {400, 4, 3},
        {-30, 4, 1},
        {-90, 4, 1},
        {1e300, 4, 3},
        {inf, 4, 3},
        {-inf, 4, 1},
        {std::nan(""), 4, 1},
        {500, 1, 1},
        {500, 0, 1},
        {1e30, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() - 1},
        {6e5, std::numeric_limits<qint64>::max(), 10000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScreenRules::dropTarget(c.y, c.count), c.expected)
            << "y " << c.y << ", " << c.count << " screens";
}

// idText writes the hyphenated form in upper case without braces. parseIdText accepts either case,
// but only that exact form, and the all-zero text parses to a null QUuid rather than nullopt.
TEST(ScreenRules, IdentifierTexts)
{
    const QUuid id = uuid("6f1a9c2e-3b4d-4e5f-8a7b-1c2d3e4f5a6b");
    EXPECT_EQ(ScreenRules::idText(id), "6F1A9C2E-3B4D-4E5F-8A7B-1C2D3E4F5A6B");
    EXPECT_EQ(ScreenRules::parseIdText("6F1A9C2E-3B4D-4E5F-8A7B-1C2D3E4F5A6B"), id);
    EXPECT_EQ(ScreenRules::parseIdText("6f1a9c2e-3b4d-4e5f-8a7b-1c2d3e4f5a6b"), id);
    EXPECT_EQ(ScreenRules::parseIdText("00000000-0000-0000-0000-000000000000"), QUuid());
    // Refused forms: empty, braced, without hyphens, a leading blank with a digit short, a non-hex
    // digit, a wrong separator, and a plain name.
    for (const QString bad :
         {"", "{6F1A9C2E-3B4D-4E5F-8A7B-1C2D3E4F5A6B}", "6F1A9C2E3B4D4E5F8A7B1C2D3E4F5A6B",
          " 6F1A9C2E-3B4D-4E5F-8A7B-1C2D3E4F5A6", "6F1A9C2E-3B4D-4E5F-8A7B-1C2D3E4F5A6G",
          "6F1A9C2E+3B4D-4E5F-8A7B-1C2D3E4F5A6B", "Home"})
        EXPECT_EQ(ScreenRules::parseIdText(bad), std::nullopt) << bad.toStdString();
}

TEST(ScreenRules, LineBreaksBecomeSingleSpaces)
{
    // Each kind of line break becomes one space, with "\r\n" counted as one break.
    EXPECT_EQ(ScreenRules::singleLine("a\nb\r\nc\rd\u2028e\u2029f\vg\fh"), "a b c d e f g h");
    // Tabs and runs of spaces are not line breaks and are kept as they are.
    EXPECT_EQ(ScreenRules::singleLine("  keep  \t  blanks "), "  keep  \t  blanks ");
}

TEST(PaletteScreenOperations, DuplicateInsertsAFreshCopyAfterItsSource)
{
    StalloraDocument document = documentWithScreens(3);
    // Two components with different positions and sizes, so the copy is compared field by field.
    document.project.screens[1].components = {
        makeComponent(ComponentType::label, {10, 20}, {30, 40}, 5),
        makeComponent(ComponentType::button, {1, 2}, {3, 4}, -2)};
    // A non-default order shows that the copy keeps its source's order value.
    document.project.screens[1].order = 7;
    ManagerFixture f(document);
    // Another screen is selected first, so the test sees the duplicate move the selection to the
    // copy.
    f.selectScreen(2);
    ScreenOperations operations(f.manager);

    NotificationRecorder posts;
    // Taken before the call, to prove the source is left unchanged.
    const KioskScreen source = f.project().screens.at(1);
    operations.duplicateScreen(source);

    const KioskProject project = f.project();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "B Copy", "C"}));
    const KioskScreen &copy = project.screens.at(2);
    EXPECT_EQ(project.screens.at(1), source);
    EXPECT_NE(copy.id, source.id);
    EXPECT_EQ(copy.resolution, source.resolution);
    EXPECT_EQ(copy.background, source.background);
    EXPECT_EQ(copy.navigation, source.navigation);
    EXPECT_EQ(copy.order, 7);
    ASSERT_EQ(copy.components.size(), 2);
    // Each copied component gets a new id but otherwise equals its source. Putting the new id into
    // the expected value lets one equality check cover every other field.
    for (qsizetype i = 0; i < 2; ++i) {
        PlacedComponent expected = source.components.at(i);
        EXPECT_NE(copy.components.at(i).id, expected.id);
        expected.id = copy.components.at(i).id;
        EXPECT_EQ(copy.components.at(i), expected);
    }
    EXPECT_EQ(f.manager->selectedScreen(), copy);
    // The duplicate posts exactly one notification, documentUpdated, from the manager.
    ASSERT_EQ(posts.posts().size(), 1);
    EXPECT_EQ(posts.posts().at(0).name, "documentUpdated");
    EXPECT_EQ(posts.posts().at(0).object, f.manager.get());
    EXPECT_EQ(f.undo->undoActionName(), "Duplicate Screen");
}

TEST(PaletteScreenOperations, UndoingADuplicateRemovesOnlyTheCopy)
{
    ManagerFixture f(documentWithScreens(3));
    f.selectScreen(1);
    ScreenOperations operations(f.manager);
    operations.duplicateScreen(f.project().screens.at(0));
    // The copy sits right after its source, so at index 1.
    const QUuid copyId = f.project().screens.at(1).id;
    f.step();

    // Later edits that register nothing of their own, then ones that do.
    StalloraDocument edited = *f.manager->currentDocument();
    // Index 3 is C now that the copy sits at 1. This component is added through updateDocument,
    // which registers no undo entry, and it must survive undoing the duplicate.
    edited.project.screens[3].components.append(
        makeComponent(ComponentType::image, {0, 0}, {10, 10}));
    f.manager->updateDocument(edited);
    f.manager->addScreen();
    f.step();
    f.manager->renameScreen(f.project().screens.at(2), "Bee");
    f.step();

    f.undo->undo(); // the rename
    f.undo->undo(); // the add
    // Undo must put back the selection from before the duplicate, B, found by its id, not keep the
    // C selected here.
    f.manager->setSelectedScreen(f.project().screens.at(3));
    NotificationRecorder posts;
    ASSERT_EQ(f.undo->undoActionName(), "Duplicate Screen");
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(ids(f.project()).contains(copyId));
    // C, back at index 2, still has the component added after the duplicate.
    EXPECT_EQ(f.project().screens.at(2).components.size(), 1);
    EXPECT_EQ(f.manager->selectedScreen(), f.project().screens.at(1)) << "selection restored by id";
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
    // After this undo there is no redo entry.
    EXPECT_FALSE(f.undo->canRedo());
}

TEST(PaletteScreenOperations, UndoingADuplicateWhoseCopyHasGoneDoesNothing)
{
    ManagerFixture f(documentWithScreens(2));
    ScreenOperations operations(f.manager);
    operations.duplicateScreen(f.project().screens.at(1));
    f.step();
    // The copy leaves without an undo entry of its own (a newer version of the document).
    StalloraDocument edited = *f.manager->currentDocument();
    // Index 2 is the copy, since it was inserted after B.
    edited.project.screens.removeAt(2);
    f.manager->updateDocument(edited);
    f.manager->setSelectedScreen(f.project().screens.at(0));

    NotificationRecorder posts;
    // With its copy gone, the duplicate's undo changes nothing, keeps the selection and posts
    // nothing.
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B"}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "A");
    EXPECT_TRUE(posts.names().isEmpty());
}

TEST(PaletteScreenOperations, DuplicateAndSelectWhileLoading)
{
    ManagerFixture f(documentWithScreens(2));
    ScreenOperations operations(f.manager);
    f.manager->setIsLoadingDocument(true);
    // While loading, the copy is still inserted, but the selection stays on A.
    operations.duplicateScreen(f.project().screens.at(0));
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "A Copy", "B"}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "A");
    // Selecting is ignored while loading.
    operations.selectScreen(f.project().screens.at(2));
    EXPECT_EQ(f.manager->selectedScreen()->name, "A");

    // Undo puts the selection back even while loading.
    f.manager->setSelectedScreen(std::nullopt);
    f.step();
    f.undo->undo();
    EXPECT_EQ(f.manager->selectedScreen()->name, "A");

    f.manager->setIsLoadingDocument(false);
    operations.selectScreen(f.project().screens.at(1));
    EXPECT_EQ(f.manager->selectedScreen(), f.project().screens.at(1));
}

TEST(PaletteScreenOperations, StaleScreensAndMissingDocumentsAreSilentNoOps)
{
    ManagerFixture f(documentWithScreens(2));
    ScreenOperations operations(f.manager);
    // A fresh screen that only shares a name: operations match screens by id, so it counts as
    // gone.
    const KioskScreen gone = makeScreen("B");
    const KioskScreen first = f.project().screens.at(0);
    f.selectScreen(1);
    const KioskProject before = f.project();

    NotificationRecorder posts;
    operations.duplicateScreen(gone);
    operations.selectScreen(gone);
    operations.deleteScreen(gone);
    // The main screen, at index 0, cannot be deleted.
    operations.deleteScreen(first);
    operations.applyScreenEdit(makeScreen("New"), gone);
    EXPECT_EQ(f.project(), before);
    EXPECT_EQ(f.manager->selectedScreen()->name, "B");
    EXPECT_TRUE(posts.names().isEmpty());
    EXPECT_FALSE(f.undo->canUndo());

    f.manager->clearDocument();
    posts.clear();
    operations.duplicateScreen(first);
    operations.applyScreenEdit(first, first);
    // With the document cleared, a drop is refused even though its text is well formed.
    EXPECT_FALSE(operations.performDrop(ScreenRules::idText(first.id), 90));
    EXPECT_TRUE(posts.names().isEmpty());
    EXPECT_FALSE(f.undo->canUndo());
}

TEST(PaletteScreenOperations, RenameGoesThroughTheEditingStateAndSelects)
{
    ManagerFixture f(documentWithScreens(3));
    f.selectScreen(0);
    ScreenOperations operations(f.manager);
    const KioskScreen opened = f.project().screens.at(2);
    // editedScreen returns the stored screen with the same id, here identical to the opened one.
    EXPECT_EQ(operations.editedScreen(opened), opened);

    // A stale copy (an earlier name) still finds the screen by identifier.
    f.manager->renameScreen(opened, "Sea");
    f.step();
    EXPECT_EQ(operations.editedScreen(opened).name, "Sea");
    KioskScreen written = operations.editedScreen(opened);
    written.name = " Sea  shore ";
    // The edit is stored with its name exactly as typed, and the edited screen becomes selected.
    operations.applyScreenEdit(written, opened);
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", " Sea  shore "}));
    EXPECT_EQ(f.manager->selectedScreen(), f.project().screens.at(2));
    f.step();

    EXPECT_EQ(f.undo->undoActionName(), "Rename Screen");
    f.undo->undo();
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "Sea"}));

    // Gone: the dialog keeps showing the screen as it was opened.
    f.manager->deleteScreen(opened);
    // Once the screen is deleted, editedScreen falls back to the copy it was opened with.
    EXPECT_EQ(operations.editedScreen(opened), opened);
}

TEST(PaletteScreenOperations, DropsMoveTheRecordedScreen)
{
    struct Case
    {
        const char *description;
        int dragged;
        double y;
        QStringList expected;
    };
    // With 4 screens, y maps to targets 1, 2 and 3 as in DropTargets. Dropping D at y 30 moves it
    // to index 1, and B at y 400 moves it to the last index.
    const QList<Case> cases = {
        {"top of the list: second place, never first", 3, 30, {"A", "D", "B", "C"}},
        {"middle slot", 3, 150, {"A", "B", "D", "C"}},
        {"below the last slot: last place", 1, 400, {"A", "C", "D", "B"}},
        {"its own place: nothing moves", 3, 400, {"A", "B", "C", "D"}},
        {"already second, dropped on top", 1, 10, {"A", "B", "C", "D"}},
        {"the main screen never moves", 0, 150, {"A", "B", "C", "D"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        ManagerFixture f(documentWithScreens(4));
        ScreenOperations operations(f.manager);
        const KioskScreen dragged = f.project().screens.at(c.dragged);
        operations.recordDrag(dragged);
        EXPECT_EQ(operations.draggedScreenId(), ScreenRules::idText(dragged.id));
        // A drop of the recorded screen is accepted even when nothing moves, and it always clears
        // the record.
        EXPECT_TRUE(operations.performDrop(ScreenRules::idText(dragged.id), c.y));
        EXPECT_EQ(screenNames(*f.manager), c.expected);
        EXPECT_EQ(operations.draggedScreenId(), std::nullopt);
        const bool moved = c.expected != QStringList({"A", "B", "C", "D"});
        // Only a real move registers an undo entry.
        EXPECT_EQ(f.undo->canUndo(), moved);
        if (moved) {
            EXPECT_EQ(f.undo->undoActionName(), "Reorder Screens");
            f.step();
            f.undo->undo();
            EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "B", "C", "D"}));
        }
    }
}

TEST(PaletteScreenOperations, RefusedDropsChangeNothingAndKeepTheRecord)
{
    ManagerFixture f(documentWithScreens(3));
    ScreenOperations operations(f.manager);
    const KioskScreen c = f.project().screens.at(2);
    const QString cText = ScreenRules::idText(c.id);

    // Without a recorded drag even the right text is refused.
    EXPECT_FALSE(operations.performDrop(cText, 30)) << "nothing recorded";
    operations.recordDrag(c);
    EXPECT_FALSE(operations.performDrop("Some text from elsewhere", 30));
    // Drop text must equal the recorded text exactly; the lower-case form parses to the same id
    // but is still refused.
    EXPECT_FALSE(operations.performDrop(cText.toLower(), 30)) << "not the recorded text";
    EXPECT_EQ(operations.draggedScreenId(), cText);

    f.manager->deleteScreen(c);
    f.step();
    // A refused drop keeps the record, so once undo brings C back the same drop can succeed.
    EXPECT_FALSE(operations.performDrop(cText, 30)) << "no longer stored";
    f.undo->undo();
    EXPECT_EQ(operations.draggedScreenId(), cText);

    // A drag that ended elsewhere leaves the record: a later drop of it still moves the screen.
    EXPECT_TRUE(operations.performDrop(cText, 30));
    EXPECT_EQ(screenNames(*f.manager), (QStringList{"A", "C", "B"}));
}
