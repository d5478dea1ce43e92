/*
 * Tests how the editing state announces changes: which Qt signals and which notification-center
 * posts each call makes, and whether the selection is already updated when they come. Each test
 * builds a manager, usually through the support fixture, changes it through its public calls, and
 * counts signals with QSignalSpy and posts with a NotificationRecorder. Two tests are
 * table-driven, and each row runs on a fresh fixture, so no state carries over between rows.
 */
#include "statetestsupport.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(DocumentStateManager, AnnouncesOnlyRealChanges)
{
    DocumentStateManager manager;
    QSignalSpy screenChanged(&manager, &DocumentStateManager::selectedScreenChanged);
    QSignalSpy componentChanged(&manager, &DocumentStateManager::selectedComponentChanged);
    QSignalSpy openChanged(&manager, &DocumentStateManager::isDocumentOpenChanged);

    KioskScreen screen =
        makeScreen("Menu", {makeComponent(ComponentType::title, {10, 10}, {100, 40})});
    manager.setSelectedScreen(std::nullopt); // absent to absent
    manager.setSelectedScreen(screen);
    manager.setSelectedScreen(screen); // equal in every field
    KioskScreen moved = screen;
    moved.components[0].position.x = 11;
    manager.setSelectedScreen(moved);
    manager.setSelectedScreen(std::nullopt);
    // Traced: absent to absent and the equal write emit nothing, so only the first selection, the
    // moved copy and the final clear count, giving 3. A one-pixel move inside a component is
    // enough to count as a change.
    EXPECT_EQ(screenChanged.count(), 3);

    manager.setSelectedComponent(screen.components[0]);
    manager.setSelectedComponent(screen.components[0]);
    EXPECT_EQ(componentChanged.count(), 1);
    // The manager starts closed, so setting it closed emits nothing, just as the second identical
    // component selection emitted nothing.
    manager.setIsDocumentOpen(false);
    EXPECT_EQ(openChanged.count(), 0);
}

TEST(DocumentStateManager, UpdateKeepsTheSelectedScreenInItsNewForm)
{
    // Each row selects a screen of a three-screen document (A, B, C), edits a copy of that
    // document, and names the screen that must be selected after updateDocument, or none.
    struct Case
    {
        const char *name;
        std::optional<int> selectedBefore; // index into the old document
        std::function<void(StalloraDocument &)> change;
        std::optional<QString> selectedAfter;
    };
    // The rows show that the selection follows its screen through a rename or a move. It falls
    // back to the first screen when its screen is removed or nothing was selected, and it clears
    // only when no screen is left.
    const Case cases[] = {
        {"no screens left", 1, [](auto &d) { d.project.screens.clear(); }, std::nullopt},
        {"nothing selected", std::nullopt, [](auto &) {}, "A"},
        {"selected screen gone", 2, [](auto &d) { d.project.screens.removeAt(2); }, "A"},
        {"selected screen renamed", 2, [](auto &d) { d.project.screens[2].name = "C2"; }, "C2"},
        {"selected screen moved", 2, [](auto &d) { d.project.screens.move(2, 1); }, "C"},
    };
    for (const Case &c : cases) {
        const StalloraDocument before = documentWithScreens(3);
        ManagerFixture f(before);
        f.manager->setSelectedScreen(
            c.selectedBefore ? std::optional(before.project.screens.at(*c.selectedBefore))
                             : std::nullopt);
        StalloraDocument after = before;
        c.change(after);
        NotificationRecorder posts;
        f.manager->updateDocument(after);
        const auto selected = f.manager->selectedScreen();
        EXPECT_EQ(selected ? std::optional(selected->name) : std::nullopt, c.selectedAfter)
            << c.name;
        EXPECT_EQ(f.manager->currentDocument(), after) << c.name;
        // Every row gets one documentUpdated post with the manager as its object, including the
        // row whose edit changes nothing.
        EXPECT_EQ(posts.names(), QStringList{"documentUpdated"}) << c.name;
        EXPECT_EQ(posts.posts().at(0).object, f.manager.get());
    }
}

TEST(DocumentStateManager, UpdateWithTheSameDocumentStillPosts)
{
    const StalloraDocument document = documentWithScreens(2);
    ManagerFixture f(document);
    QSignalSpy documentChanged(f.manager.get(), &DocumentStateManager::currentDocumentChanged);
    NotificationRecorder posts;
    f.manager->updateDocument(document);
    // An equal document emits no currentDocumentChanged, yet the notification is still posted.
    EXPECT_EQ(documentChanged.count(), 0);
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
}

TEST(DocumentStateManager, LoadingSelectsTheFirstScreenAndFlagsTheLoadForOneTurn)
{
    DocumentStateManager manager;
    const StalloraDocument document = documentWithScreens(3);
    // The third screen is selected before loading, so the test can see the load replace that
    // selection.
    manager.setSelectedScreen(document.project.screens.at(2));
    const PlacedComponent stale = makeComponent(ComponentType::image, {0, 0}, {10, 10});
    manager.setSelectedComponent(stale);

    std::optional<bool> loadingDuringPost;
    // The observer reads the loading flag while the post is delivered, to show that the flag is
    // still set at that moment.
    const auto token = NotificationCenter::defaultCenter().addObserver(
        NotificationNames::documentUpdated, &manager,
        [&](const Notification &) { loadingDuringPost = manager.isLoadingDocument(); });
    manager.loadDocument(document);
    NotificationCenter::defaultCenter().removeObserver(token);

    EXPECT_EQ(loadingDuringPost, true);
    EXPECT_TRUE(manager.isDocumentOpen());
    // The load selected the first screen, A, over the earlier C.
    EXPECT_EQ(manager.selectedScreen()->name, "A");
    EXPECT_EQ(manager.selectedComponent(), stale); // loading leaves it alone
    // The flag is cleared only on a later event-loop turn, so events must be processed before it
    // reads false.
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager.isLoadingDocument());

    // Clearing during a load leaves the flag to the deferred step.
    manager.loadDocument(document);
    NotificationRecorder posts;
    manager.clearDocument();
    // Clearing posts only documentCleared, and it drops the document, both selections and the open
    // flag.
    EXPECT_EQ(posts.names(), QStringList{"documentCleared"});
    EXPECT_FALSE(manager.currentDocument().has_value());
    EXPECT_FALSE(manager.selectedScreen().has_value());
    EXPECT_FALSE(manager.selectedComponent().has_value());
    EXPECT_FALSE(manager.isDocumentOpen());
    EXPECT_TRUE(manager.isLoadingDocument());
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager.isLoadingDocument());
}

TEST(DocumentStateManager, ObserversNeverSeeANewDocumentBesideAStaleSelection)
{
    ManagerFixture f(documentWithScreens(2));
    std::optional<QString> selectedWhenDocumentChanged;
    QObject::connect(f.manager.get(), &DocumentStateManager::currentDocumentChanged,
                     [&] { selectedWhenDocumentChanged = f.manager->selectedScreen()->name; });
    f.manager->addScreen();
    EXPECT_EQ(selectedWhenDocumentChanged, "Screen 3");
}

TEST(DocumentStateManager, InPlaceChangesAlwaysAnnounce)
{
    ManagerFixture f(documentWithScreens(1));
    QSignalSpy documentChanged(f.manager.get(), &DocumentStateManager::currentDocumentChanged);
    // In-place changes are not compared, so even an empty change emits: two calls give two
    // signals.
    f.manager->modifyCurrentDocument([](StalloraDocument &) {});
    f.manager->modifyCurrentDocument([](StalloraDocument &d) { d.project.screens[0].name = "X"; });
    EXPECT_EQ(documentChanged.count(), 2);
    EXPECT_EQ(f.manager->currentDocument()->project.screens[0].name, "X");

    DocumentStateManager empty;
    QSignalSpy emptyChanged(&empty, &DocumentStateManager::currentDocumentChanged);
    // With no document, the change function must never be called and nothing is emitted.
    empty.modifyCurrentDocument(
        [](StalloraDocument &) { ADD_FAILURE() << "no document to change"; });
    EXPECT_EQ(emptyChanged.count(), 0);
}

TEST(DocumentStateManager, EditsWithoutDocumentOrUndoManagerBehave)
{
    DocumentStateManager manager;
    NotificationRecorder posts;
    // With no document open, none of these edits posts anything.
    manager.addScreen();
    manager.deleteSelectedComponent();
    manager.duplicateSelectedComponent();
    manager.pasteComponent();
    manager.applyZOrder(DocumentStateManager::ZOrderAction::bringToFront);
    manager.reorderScreens(1, 2);
    EXPECT_TRUE(posts.names().isEmpty());

    // Without an undo manager the edit happens all the same.
    manager.loadDocument(documentWithScreens(1));
    posts.clear();
    manager.addScreen();
    EXPECT_EQ(manager.currentDocument()->project.screens.size(), 2);
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
}

TEST(DocumentStateManager, ProjectEditsAreOneUnregisteredWriteAnnouncedAsAsked)
{
    using Announcement = DocumentStateManager::ProjectAnnouncement;
    const auto rename = [](KioskProject &p) { p.metadata.name = "Lobby"; };
    const auto nothing = [](KioskProject &) {};
    struct Case
    {
        const char *name;
        std::function<void(KioskProject &)> change;
        Announcement announcement;
        QStringList posted;
        bool withObject;
    };
    // Traced: with the document announcement a post comes only if the project changed. With
    // projectSettings, projectNameChanged and documentUpdated are posted even when nothing
    // changed. A new project posts with no object.
    const Case cases[] = {
        {"a change", rename, Announcement::document, {"documentUpdated"}, true},
        {"no change", nothing, Announcement::document, {}, true},
        {"settings, no change",
         nothing,
         Announcement::projectSettings,
         {"projectNameChanged", "documentUpdated"},
         true},
        {"a new project", rename, Announcement::newProject, {"documentUpdated"}, false},
    };
    for (const Case &c : cases) {
        ManagerFixture f(documentWithScreens(2));
        f.selectScreen(1);
        QSignalSpy documentChanged(f.manager.get(), &DocumentStateManager::currentDocumentChanged);
        NotificationRecorder posts;
        f.manager->editProject(c.change, c.announcement);
        EXPECT_EQ(posts.names(), c.posted) << c.name;
        for (const Notification &post : posts.posts())
            EXPECT_EQ(post.object, c.withObject ? f.manager.get() : nullptr) << c.name;
        // Each editProject call is a single write, so it gives at most one document signal.
        EXPECT_LE(documentChanged.count(), 1) << c.name;
        EXPECT_EQ(f.manager->selectedScreen()->name, "B") << c.name;
        // A project edit never registers an undo step, and it keeps the selected screen B.
        EXPECT_FALSE(f.undo->canUndo()) << c.name;
    }

    DocumentStateManager empty;
    NotificationRecorder posts;
    // With no project, the change is never called, and even the settings announcement posts
    // nothing.
    empty.editProject([](KioskProject &) { ADD_FAILURE() << "no project to change"; },
                      Announcement::projectSettings);
    EXPECT_TRUE(posts.names().isEmpty());
}

TEST(DocumentStateManager, AChangedDefaultResolutionResizesEveryScreenInTheSameWrite)
{
    StalloraDocument document = documentWithScreens(2);
    const ScreenResolution wide = *ScreenResolution::custom(1600, 900, ScreenMode::horizontal);
    // The second screen gets its own 1600x900 resolution, so the test can see whether it is
    // overwritten.
    document.project.screens[1].resolution = wide;
    ManagerFixture f(document);
    QSignalSpy documentChanged(f.manager.get(), &DocumentStateManager::currentDocumentChanged);

    // Unchanged, the screens keep their own resolutions.
    f.manager->editProject([](KioskProject &p) { p.settings.autoSave = false; });
    // The first edit changes only autoSave, which counts as a change but leaves every screen's
    // resolution alone.
    EXPECT_EQ(f.project().screens[1].resolution, wide);

    const ScreenResolution hd = ScreenResolution::presets(ScreenMode::horizontal)[1];
    f.manager->editProject([&](KioskProject &p) { p.settings.defaultResolution = hd; });
    // Two signals, one per editProject call: resizing every screen comes in the same write as the
    // new default, not in a write of its own.
    EXPECT_EQ(documentChanged.count(), 2);
    for (const KioskScreen &screen : f.project().screens)
        EXPECT_EQ(screen.resolution, hd);
}
