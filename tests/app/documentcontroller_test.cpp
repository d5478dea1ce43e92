/*
 * Drives DocumentController end to end with real DocumentWindows, a temporary home, defaults and
 * folder, and FakeDialogs answering every prompt from queues the tests fill. The tests cover
 * saving and reopening, the errors shown for unreadable files, the edited mark, arming and failure
 * of autosave, files changed by another program, quitting, recent documents, the shared menus and
 * the window's size limits. A typical test writes a file with savedProject, opens it through the
 * controller, edits it through the window's binding, then checks the file bytes, what the fake
 * dialogs recorded, and the window's state.
 */
#include "apptestsupport.h"

#include "app/recentdocuments.h"
#include "common/testsupport.h"
#include "editor/contentview.h"
#include "editor/editorservices.h"
#include "model/stalloraerror.h"
#include "platform/applogger.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>

using SaveChoice = DocumentDialogs::SaveChoice;

namespace {

// The member order matters. Home, defaults and folder exist before the controller, and the fake
// dialogs are installed right after it, so no test can reach real dialogs. Members are destroyed
// in reverse order.
class DocumentControllerTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    TemporaryDefaults defaults;
    QTemporaryDir dir;
    EditorServices services;
    DocumentController controller{services};
    // install hands ownership to the controller, so this reference is valid only while the
    // controller lives.
    FakeDialogs &dialogs = FakeDialogs::install(controller);

    // Closed windows wait for a deferred delete. Flushing here destroys them while the controller
    // and services still exist.
    void TearDown() override { deleteClosedWindows(); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A project named `name` saved at path(fileName).
    QString savedProject(const QString &fileName, const QString &name = "Lobby") const
    {
        // The file is written by the document's own writer, so every test starts from a file the
        // reader accepts.
        StalloraDocument document = StalloraDocument::newDocument();
        document.project.metadata.name = name;
        document.writeFile(path(fileName));
        return path(fileName);
    }

    // A change the document codec refuses to store: a component at a position that is not a
    // number. Each call adds one, so each is a change.
    static void addUnstorableComponent(DocumentWindow *window)
    {
        window->binding().modify([](StalloraDocument &document) {
            // A new document has one screen, so index 0 exists.
            document.project.screens[0].components.append(
                PlacedComponent{.componentType = ComponentType::title,
                                .position = {std::nan(""), 0},
                                .size = {200, 60}});
        });
    }

    static QTimer *autosaveTimer(DocumentWindow *window)
    {
        // The timer is found by its object name. The result is null if none exists, and the tests
        // that dereference it rely on every window having one.
        return window->findChild<QTimer *>("autosave");
    }

    static QMenu *menuTitled(DocumentWindow *window, const QString &title)
    {
        // Titles are compared exactly, mnemonic ampersand included, so callers pass "&Edit", not
        // "Edit"; the result is null if no menu matches.
        for (QMenu *menu : window->findChildren<QMenu *>())
            if (menu->title() == title)
                return menu;
        return nullptr;
    }

    static QStringList actionTexts(QMenu *menu)
    {
        // Separators are skipped so the expected lists name only commands.
        QStringList texts;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }
};

TEST_F(DocumentControllerTest, SavedAndReopenedProjectEqualsTheOneSaved)
{
    DocumentWindow *window = controller.newDocument();
    EXPECT_FALSE(window->binding().value().isLoadedFromDisk);
    EXPECT_TRUE(window->filePath().isEmpty());
    renameProject(window, "Lobby");
    EXPECT_TRUE(window->isWindowModified());

    // The chosen location has no extension; the save must append ".kiosk" and store the document
    // at Lobby.kiosk.
    dialogs.saveLocations << path("Lobby"); // the extension is added
    ASSERT_TRUE(controller.saveAs(window));
    // For an untitled document, Save As suggests the project name plus ".kiosk" inside the home
    // folder.
    EXPECT_EQ(dialogs.suggestedPaths, QStringList{QDir(home.path()).filePath("Lobby.kiosk")});
    EXPECT_EQ(window->filePath(), path("Lobby.kiosk"));
    EXPECT_FALSE(window->isWindowModified());
    const KioskProject saved = window->binding().project();

    // The save cleared the edited mark, so closing asks nothing.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.savePrompts.isEmpty());
    deleteClosedWindows();
    EXPECT_TRUE(controller.windows().isEmpty());

    DocumentWindow *reopened = controller.openDocument(path("Lobby.kiosk"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->binding().value().isLoadedFromDisk);
    EXPECT_FALSE(reopened->isEdited());
    const KioskProject read = reopened->binding().project();
    // The writer restamps modified, so the saved copy takes the read one's timestamp before the
    // comparison; every other field must match.
    EXPECT_TRUE(withModifiedOf(saved, read) == read);
    // A successful open records the file in the recent documents.
    EXPECT_EQ(RecentDocuments::paths(), QStringList{path("Lobby.kiosk")});
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentControllerTest, OpeningAnOpenFileAgainRaisesItsWindow)
{
    const QString file = savedProject("Lobby.kiosk");
    DocumentWindow *window = controller.openDocument(file);
    ASSERT_NE(window, nullptr);
    // Through another spelling of the same path.
    EXPECT_EQ(controller.openDocument(dir.path() + "/./Lobby.kiosk"), window);
    EXPECT_EQ(controller.windows().size(), 1);
}

TEST_F(DocumentControllerTest, FilesThatCannotBeReadOpenNoWindowAndSayWhy)
{
    // The expected details for a non-project file come from the reader itself (description, blank
    // line, recovery suggestion), so the test follows the reader's wording.
    const QString readFailure = [] {
        try {
            StalloraDocument::read(QByteArray("Dear kiosk,"));
        } catch (const StalloraError &error) {
            return error.errorDescription() + "\n\n" + *error.recoverySuggestion();
        }
        return QString();
    }();
    ASSERT_FALSE(readFailure.isEmpty());
    const QString wrongFormat =
        "couldn\u2019t be opened because it isn\u2019t in the correct format";

    struct Case
    {
        const char *name;
        std::function<QString()> make;
        QString details;
    };
    // The folder, the pipe and the device must all be refused with the wrong-format text; only the
    // regular file with bad content reaches the reader's own error.
    const Case cases[] = {
        {"missing file", [&] { return path("Gone.kiosk"); }, "there is no such file"},
        {"folder",
         [&] {
             QDir(dir.path()).mkdir("Folder.kiosk");
             return path("Folder.kiosk");
         },
         wrongFormat},
        {"named pipe",
         [&] {
             mkfifo(QFile::encodeName(path("Pipe.kiosk")).constData(), 0600);
             return path("Pipe.kiosk");
         },
         wrongFormat},
        {"device", [] { return QString("/dev/zero"); }, wrongFormat},
        {"not a project",
         [&] {
             writeFile(path("Letter.kiosk"), "Dear kiosk,");
             return path("Letter.kiosk");
         },
         readFailure},
    };
    // Captures the log records that the failed opens produce.
    LogCapture quiet;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.make();
        // The file goes into the recent list first, so the last check can see whether the failed
        // open removed it.
        RecentDocuments::add(file);
        dialogs.errors.clear();

        EXPECT_EQ(controller.openDocument(file), nullptr);
        EXPECT_TRUE(controller.windows().isEmpty());
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].message.contains(QFileInfo(file).fileName()));
        EXPECT_TRUE(dialogs.errors[0].details.contains(c.details))
            << dialogs.errors[0].details.toStdString();
        // Only a file that is gone leaves the recent documents.
        EXPECT_EQ(RecentDocuments::paths().contains(QFileInfo(file).absoluteFilePath()),
                  QFileInfo::exists(file));
    }
}

TEST_F(DocumentControllerTest, FailedSaveKeepsTheOldFileAndTheEditAndCancelsTheClose)
{
    const QString file = savedProject("Lobby.kiosk");
    const QByteArray before = readFile(file);
    DocumentWindow *window = controller.openDocument(file);
    addUnstorableComponent(window);

    // Answering save on close triggers a save that the writer refuses, because the component's
    // position is NaN.
    dialogs.saveChoices << SaveChoice::save;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.savePrompts, QStringList{"Lobby.kiosk"});
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].message.contains("Lobby.kiosk"));
    EXPECT_FALSE(dialogs.errors[0].details.isEmpty());

    // The old bytes must survive the failed write unchanged.
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(controller.windows(), QList<DocumentWindow *>{window});
}

// A save, by the user or by autosave, onto a file system with less room than the document says
// so, keeps the old file byte for byte and keeps the document marked as edited.
TEST_F(DocumentControllerTest, SavingOntoAFullDiskFailsAndKeepsTheOldFileAndTheEditedMark)
{
    const QString file = savedProject("Lobby.kiosk");
    const QByteArray before = readFile(file);
    DocumentWindow *window = controller.openDocument(file);
    // Each room size gets a description longer than that room, so the written file cannot fit.
    for (const qint64 room : fullDiskRooms) {
        SCOPED_TRACE(room);
        window->binding().modify([room](StalloraDocument &document) {
            document.project.metadata.description = QString(moreThan(room), u'x');
        });

        // The lambda runs under the limited room and reports its problems as one joined string; an
        // empty string means none were found.
        const QString problems = inChildWithRoom(room, [&] {
            QStringList found;
            const auto check = [&](const QString &save) {
                if (!window->isEdited() || !window->isWindowModified())
                    found << save + " cleared the edited mark";
                if (readFile(file) != before)
                    found << save + " changed the file";
            };
            if (controller.save(window))
                found << "the save reported success";
            // The error details must name "File too large" as the reason, and only one error may
            // be shown.
            if (dialogs.errors.size() != 1 || !dialogs.errors[0].details.contains("File too large"))
                found << "the save failed without saying why";
            check("the save");

            // The autosave timer fires at once: the child runs no event loop, whose painting
            // would wait for threads the fork did not copy.
            LogCapture log;
            // Invoking the timeout slot directly runs an autosave without waiting for the timer.
            QMetaObject::invokeMethod(autosaveTimer(window), "timeout");
            if (log.errorMessages().filter("Autosave of").size() != 1)
                found << "the autosave did not fail";
            check("the autosave");
            return found.join("; ");
        });
        EXPECT_EQ(problems.toStdString(), "");
        // The parent checks again that the file is untouched after the child is done.
        EXPECT_TRUE(readFile(file) == before) << "the old file changed";
    }
}

TEST_F(DocumentControllerTest, SaveAsRefusesAFolderThatCannotBeWrittenAndAFileOpenElsewhere)
{
    const QString other = savedProject("Other.kiosk");
    const QByteArray otherBefore = readFile(other);
    ASSERT_NE(controller.openDocument(other), nullptr);
    ASSERT_TRUE(writeFile(path("plain"), "not a folder"));
    DocumentWindow *window = controller.newDocument();
    renameProject(window, "Lobby");

    // The first location's parent is a regular file, so nothing can be written there; the second
    // is the file already open in another window.
    const struct
    {
        const char *name;
        QString location;
        QString details;
    } cases[] = {
        {"folder is a file", path("plain/Lobby.kiosk"), "couldn\u2019t be saved"},
        {"open in another window", other, "open in another window"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.errors.clear();
        dialogs.saveLocations << c.location;
        EXPECT_FALSE(controller.saveAs(window));
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].details.contains(c.details))
            << dialogs.errors[0].details.toStdString();
        // After each refusal the window is still untitled and still marked as edited.
        EXPECT_TRUE(window->filePath().isEmpty());
        EXPECT_TRUE(window->isWindowModified());
    }
    EXPECT_EQ(readFile(other), otherBefore);
}

TEST_F(DocumentControllerTest, ClosingAnEditedDocumentAsksWhetherToSave)
{
    const struct
    {
        SaveChoice choice;
        bool closes;
        bool saves;
    } cases[] = {
        {SaveChoice::save, true, true},
        {SaveChoice::dontSave, true, false},
        {SaveChoice::cancel, false, false},
    };
    // Each case gets its own file, so a save in an earlier case cannot affect a later one.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.choice));
        const QString file = savedProject(QString("Case%1.kiosk").arg(++n));
        DocumentWindow *window = controller.openDocument(file);
        renameProject(window, "Edited");
        dialogs.saveChoices << c.choice;
        dialogs.savePrompts.clear();

        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(dialogs.savePrompts, QStringList{QFileInfo(file).fileName()});
        // The new name appears in the file only if the close saved it.
        EXPECT_EQ(readFile(file).contains("Edited"), c.saves);
        EXPECT_EQ(controller.windows().contains(window), !c.closes);
    }

    // Saving an untitled document asks for a file; cancelling that keeps the window.
    DocumentWindow *untitled = controller.newDocument();
    renameProject(untitled, "Draft");
    // The fake has no save location queued, so the Save As that follows counts as cancelled: one
    // suggestion is recorded, the close fails, and no error is shown.
    dialogs.saveChoices << SaveChoice::save;
    EXPECT_FALSE(untitled->close());
    EXPECT_EQ(dialogs.suggestedPaths.size(), 1);
    EXPECT_TRUE(controller.windows().contains(untitled));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentControllerTest, ClosingDiscardingChangesNeitherAsksNorSaves)
{
    // 0.05 seconds is 50 ms, so the 150 ms wait below is three times the delay and would let any
    // armed autosave fire.
    controller.setAutosaveDelay(0.05);
    const QString file = savedProject("Lobby.kiosk");
    const QByteArray onDisk = readFile(file);
    DocumentWindow *window = controller.openDocument(file);
    renameProject(window, "Edited");
    ASSERT_TRUE(autosaveTimer(window)->isActive());

    window->closeDiscardingChanges();
    EXPECT_TRUE(dialogs.savePrompts.isEmpty());
    EXPECT_FALSE(controller.windows().contains(window));
    // Changes on the way out arm nothing either.
    renameProject(window, "Later");
    EXPECT_FALSE(autosaveTimer(window)->isActive());
    QTest::qWait(150);
    EXPECT_EQ(readFile(file), onDisk);
}

TEST_F(DocumentControllerTest, EditedMarkerFollowsTheLastSavedValue)
{
    DocumentWindow *window = controller.openDocument(savedProject("Lobby.kiosk"));
    const StalloraDocument opened = window->binding().value();
    EXPECT_FALSE(window->isWindowModified());

    renameProject(window, "Changed");
    EXPECT_TRUE(window->isWindowModified());
    // Restoring the opened value clears the mark: the mark compares the value with the last saved
    // one, not a count of edits.
    window->binding().set(opened); // undone back to what is on disk
    EXPECT_FALSE(window->isWindowModified());

    renameProject(window, "Changed");
    ASSERT_TRUE(controller.save(window));
    EXPECT_FALSE(window->isWindowModified());
    // After the save, the last saved name is "Changed", so the value read from disk now counts as
    // a change.
    window->binding().set(opened); // now a change against the saved file
    EXPECT_TRUE(window->isWindowModified());
}

// The window remembers where the document last differed from the saved one; a component
// put back there must not hide another that still differs.
TEST_F(DocumentControllerTest, EditedMarkerSeesEveryComponentThatStillDiffers)
{
    DocumentWindow *window = controller.openDocument(savedProject("Lobby.kiosk"));
    // Two components are saved at x 0 and x 10.
    window->binding().modify([](StalloraDocument &document) {
        for (int i = 0; i < 2; ++i)
            document.project.screens[0].components.append(
                PlacedComponent{.componentType = ComponentType::title,
                                .position = {10.0 * i, 0},
                                .size = {200, 60}});
    });
    ASSERT_TRUE(controller.save(window));
    const auto moveTo = [window](int index, double x) {
        window->binding().modify([&](StalloraDocument &document) {
            document.project.screens[0].components[index].position.x = x;
        });
    };

    // Trace: the moves to 300 and 400 differ from the saved state. Moving the first back to 0
    // leaves the second at 400, so the mark stays. Moving the second to 10 makes both match.
    moveTo(0, 300);
    moveTo(1, 400);
    EXPECT_TRUE(window->isWindowModified());
    moveTo(0, 0); // back where it was saved; the second still differs
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->isEdited());
    moveTo(1, 10);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->isEdited());
}

TEST_F(DocumentControllerTest, AutosaveIsArmedByTheFirstChangeAndSavesTitledDocuments)
{
    // A 0.4 second delay is 400 ms.
    controller.setAutosaveDelay(0.4);
    const QString file = savedProject("Lobby.kiosk");
    DocumentWindow *window = controller.openDocument(file);
    QTimer *timer = autosaveTimer(window);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    renameProject(window, "First");
    ASSERT_TRUE(timer->isActive());
    QTest::qWait(150);
    renameProject(window, "Second");
    // After 150 ms a restarted timer would show about 400 ms left; at most 300 means the first
    // change's deadline stands.
    EXPECT_LE(timer->remainingTime(), 300); // a later change does not restart it

    QTRY_VERIFY_WITH_TIMEOUT(!window->isEdited(), 3000);
    EXPECT_TRUE(readFile(file).contains("Second"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentControllerTest, AutosaveLeavesUntitledDocumentsAndADelayOfZeroTurnsItOff)
{
    controller.setAutosaveDelay(30);
    DocumentWindow *untitled = controller.newDocument();
    renameProject(untitled, "Draft");
    // An untitled document has no file, so its timer is never armed.
    EXPECT_FALSE(autosaveTimer(untitled)->isActive());

    DocumentWindow *titled = controller.openDocument(savedProject("Lobby.kiosk"));
    renameProject(titled, "First");
    EXPECT_TRUE(autosaveTimer(titled)->isActive());
    // A delay of zero stops the running timer, and later changes do not arm it.
    controller.setAutosaveDelay(0);
    EXPECT_FALSE(autosaveTimer(titled)->isActive());
    renameProject(titled, "Second");
    EXPECT_FALSE(autosaveTimer(titled)->isActive());

    // Turned on again, it arms the documents that wait for a save.
    controller.setAutosaveDelay(30);
    EXPECT_TRUE(autosaveTimer(titled)->isActive());
    EXPECT_FALSE(autosaveTimer(untitled)->isActive());
}

TEST_F(DocumentControllerTest, AutosaveFailureIsLoggedEachTimeAndShownOnceUntilASaveSucceeds)
{
    // A 10 ms delay lets each change autosave almost at once.
    controller.setAutosaveDelay(0.01);
    LogCapture log;
    const auto autosaveFailures = [&] { return log.errorMessages().filter("Autosave of").size(); };
    DocumentWindow *window = controller.openDocument(savedProject("Lobby.kiosk"));

    addUnstorableComponent(window);
    // Each failing autosave logs one error. The second change re-arms the timer and fails again,
    // but the dialog is shown only for the first failure.
    QTRY_COMPARE(autosaveFailures(), 1);
    addUnstorableComponent(window);
    QTRY_COMPARE(autosaveFailures(), 2);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].message.contains("Lobby.kiosk"));

    // A storable change lets the autosave succeed, which clears the failure state; the next
    // failure is shown again, so the error count reaches 2.
    window->binding().modify([](StalloraDocument &document) {
        document.project.screens[0].components.clear();
        document.project.metadata.name = "Fixed";
    });
    QTRY_VERIFY(!window->isEdited());

    addUnstorableComponent(window);
    QTRY_COMPARE(autosaveFailures(), 3);
    EXPECT_EQ(dialogs.errors.size(), 2);
}

TEST_F(DocumentControllerTest, RecentDocumentsKeepTheNewestTenAndDropMissingFiles)
{
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << savedProject(QString("P%1.kiosk").arg(i));
    for (const QString &file : files)
        RecentDocuments::add(file);
    // The same file re-added through a "./" spelling moves it to the front instead of adding a
    // duplicate.
    RecentDocuments::add(dir.path() + "/./P3.kiosk"); // the same file again moves it first

    QStringList expected{files[3]};
    // Trace: P3 first, then P11 down to P4 and P2, skipping P3, until there are 10 entries; P1 and
    // P0 fall off the list.
    for (int i = 11; expected.size() < 10; --i)
        if (i != 3)
            expected << files[i];
    EXPECT_EQ(RecentDocuments::paths(), expected);

    // The menu drops files that are gone when it opens.
    QFile::remove(files[11]);
    DocumentWindow *window = controller.newDocument();
    QMenu *recent = menuTitled(window, "Open Recent");
    ASSERT_NE(recent, nullptr);
    // Emitting aboutToShow makes the menu rebuild, which drops the removed P11.
    emit recent->aboutToShow();
    expected.removeAll(files[11]);
    EXPECT_EQ(RecentDocuments::paths(), expected);
    QStringList titles;
    for (const QString &file : expected)
        titles << QFileInfo(file).fileName();
    // Entries are shown by file name, followed by "Clear Menu".
    EXPECT_EQ(actionTexts(recent), titles + QStringList{"Clear Menu"});

    // The first entry opens P3 in a second window.
    recent->actions().constFirst()->trigger();
    ASSERT_EQ(controller.windows().size(), 2);
    EXPECT_EQ(controller.windows()[1]->filePath(), files[3]);

    // The last action, "Clear Menu", empties the list, and it stays disabled while there is
    // nothing to clear.
    recent->actions().constLast()->trigger();
    EXPECT_TRUE(RecentDocuments::paths().isEmpty());
    emit recent->aboutToShow();
    EXPECT_EQ(actionTexts(recent), QStringList{"Clear Menu"});
    EXPECT_FALSE(recent->actions().constLast()->isEnabled());
}

TEST_F(DocumentControllerTest, EveryWindowsMenusHoldTheOneSetOfCommands)
{
    DocumentWindow *window = controller.newDocument();
    DocumentWindow *other = controller.newDocument();
    QMenu *edit = menuTitled(window, "&Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(actionTexts(edit), (QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Select All",
                                              "Duplicate Component", "Copy Component",
                                              "Paste Component", "Preferences…"}));
    EXPECT_EQ(actionTexts(menuTitled(window, "&View")),
              (QStringList{"Bring Forward", "Send Backward", "Bring to Front", "Send to Back"}));
    const QStringList help = actionTexts(menuTitled(window, "&Help"));
    ASSERT_FALSE(help.isEmpty());
    EXPECT_EQ(help.constLast(), "About Stallora...");

    // The shared commands are the same actions in both windows; the pasteboard items are each
    // window's own.
    QMenu *otherEdit = menuTitled(other, "&Edit");
    // Undo (first) and Preferences (last) are the same QAction objects in both menus, while Copy
    // at index 3 differs per window.
    EXPECT_EQ(edit->actions().constFirst(), otherEdit->actions().constFirst());
    EXPECT_EQ(edit->actions().constLast(), otherEdit->actions().constLast());
    EXPECT_NE(edit->actions().at(3), otherEdit->actions().at(3));

    // Undo keeps its title and undoes in the window the user last worked in.
    bool undone = false;
    window->undoManager()->registerUndo(nullptr, [&] { undone = true; });
    window->undoManager()->setActionName("Add Screen");
    window->undoManager()->closeEventGroup();
    // Setting "Add Screen" as the action name leaves the menu text unchanged.
    EXPECT_EQ(actionTexts(edit).constFirst(), "Undo");
    other->activateWindow();
    // With the other window active, triggering Undo does not reach this window's undo stack; once
    // this window is active again, the same action undoes here.
    QApplication::setActiveWindow(other);
    otherEdit->actions().constFirst()->trigger();
    EXPECT_FALSE(undone);
    QApplication::setActiveWindow(window);
    otherEdit->actions().constFirst()->trigger();
    EXPECT_TRUE(undone);
}

TEST_F(DocumentControllerTest, PreferencesOpenOverTheActiveWindowOnceAtATime)
{
    // Without the preferences window the item is there but does nothing.
    DocumentWindow *bare = controller.newDocument();
    // Preferences is the last Edit item. It is disabled while the services have no
    // preferencesSheet factory, but it keeps the platform's Preferences shortcut.
    QAction *item = menuTitled(bare, "&Edit")->actions().constLast();
    EXPECT_EQ(item->text(), "Preferences…");
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(QKeySequence::Preferences));

    QList<QWidget *> parents;
    // The factory records each parent it is given, so the test can count how many sheets were
    // built.
    services.preferencesSheet = [&](QWidget *parent) {
        parents << parent;
        return new QDialog(parent);
    };
    DocumentWindow *window = controller.newDocument();
    DocumentWindow *other = controller.newDocument();
    // Windows made after the factory is set share the same item, which is now enabled.
    EXPECT_EQ(menuTitled(window, "&Edit")->actions().constLast(), item);
    ASSERT_TRUE(item->isEnabled());
    QApplication::setActiveWindow(window);
    item->trigger();
    // The sheet's parent is the active window. It opens window-modal and deletes itself on close.
    ASSERT_EQ(parents, QList<QWidget *>{window});
    auto *sheet = window->findChild<QDialog *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->testAttribute(Qt::WA_DeleteOnClose));

    // The preferences are the same for every window: the open ones are raised, not doubled.
    QApplication::setActiveWindow(other);
    // A second trigger while the sheet is open builds nothing new.
    item->trigger();
    EXPECT_EQ(parents.size(), 1);

    sheet->close();
    // Once the closed sheet is really deleted, showPreferences builds a new one, here with no
    // parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller.showPreferences(nullptr);
    ASSERT_EQ(parents.size(), 2);
    EXPECT_EQ(parents.last(), nullptr);
    // Closes any visible dialog so none outlives the test.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
            dialog->close();
}

namespace {

// Another program (a second editor, a sync tool) writes the file in place; the time is set ahead,
// so that the change never shares a clock tick with the save before it.
QByteArray writeAsAnotherProgram(const QString &file, const QString &name)
{
    StalloraDocument theirs = StalloraDocument::newDocument();
    theirs.project.metadata.name = name;
    // The contents are a valid project, so the file stays readable after the change.
    const QByteArray contents = theirs.fileContents();
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(out.write(contents), contents.size());
    EXPECT_TRUE(out.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                QFileDevice::FileModificationTime));
    // Returns the written bytes so tests can check that a cancelled save leaves them as they are.
    return contents;
}

} // namespace

TEST_F(DocumentControllerTest, SavingOverAFileChangedElsewhereAsksFirst)
{
    using Choice = DocumentDialogs::ChangedFileChoice;
    const struct
    {
        const char *description;
        bool changedElsewhere;
        Choice answer;
        bool saved;
        const char *fileHolds;   // the project name in the file afterwards
        const char *windowShows; // the project name in the window afterwards
    } cases[] = {
        {"unchanged file", false, Choice::cancel, true, "Mine", "Mine"},
        {"Save Anyway", true, Choice::saveAnyway, true, "Mine", "Mine"},
        {"Cancel", true, Choice::cancel, false, "Theirs", "Mine"},
        {"Revert", true, Choice::revert, false, "Theirs", "Theirs"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        const QString file = savedProject(QString("%1.kiosk").arg(c.description), "Lobby");
        DocumentWindow *window = controller.openDocument(file);
        renameProject(window, "Mine");
        // Adding a screen gives 2 screens and an undo entry; a revert goes back to the file's
        // single screen and clears the undo history.
        window->contentView()->documentManager()->addScreen(); // an edit that can be undone
        const QByteArray theirs =
            c.changedElsewhere ? writeAsAnotherProgram(file, "Theirs") : QByteArray();
        dialogs.changedFilePrompts.clear();
        dialogs.changedFileChoices = {c.answer};

        EXPECT_EQ(controller.save(window), c.saved);
        EXPECT_EQ(dialogs.changedFilePrompts.size(), c.changedElsewhere ? 1 : 0);
        EXPECT_EQ(StalloraDocument::readFile(file).project.metadata.name, c.fileHolds);
        if (c.answer == Choice::cancel && c.changedElsewhere) {
            EXPECT_EQ(readFile(file), theirs); // byte for byte
        }
        EXPECT_EQ(window->binding().project().metadata.name, c.windowShows);
        // The document stays edited only when the user cancelled a save over a changed file.
        EXPECT_EQ(window->isEdited(), c.answer == Choice::cancel && c.changedElsewhere);
        const bool reverted = c.answer == Choice::revert;
        EXPECT_EQ(window->binding().project().screens.size(), reverted ? 1 : 2);
        EXPECT_EQ(window->undoManager()->canUndo(), !reverted);

        // What this window last read or wrote is the file's stand from now on: only a file still
        // changed elsewhere (the cancelled one) is asked about again.
        dialogs.changedFilePrompts.clear();
        dialogs.changedFileChoices = {Choice::cancel};
        renameProject(window, "Mine again");
        // The second save succeeds in every case except the cancelled one, which still faces a
        // file changed elsewhere.
        EXPECT_EQ(controller.save(window), !c.changedElsewhere || c.answer != Choice::cancel);
        EXPECT_EQ(dialogs.changedFilePrompts.size(),
                  c.answer == Choice::cancel ? int(c.changedElsewhere) : 0);
        window->closeDiscardingChanges();
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentControllerTest, RevertingToAFileThatCanNoLongerBeReadKeepsTheWindowAsItWas)
{
    const QString file = savedProject("Lobby.kiosk");
    DocumentWindow *window = controller.openDocument(file);
    renameProject(window, "Mine");
    writeAsAnotherProgram(file, "Theirs");
    // The file is changed again, this time with content that cannot be read, and the queued answer
    // is revert.
    ASSERT_TRUE(writeFile(file, "not a project"));

    dialogs.changedFileChoices = {DocumentDialogs::ChangedFileChoice::revert};
    EXPECT_FALSE(controller.save(window));
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The revert fails with an error, and the window keeps the "Mine" value and its edited mark;
    // the junk file is left as it is.
    EXPECT_TRUE(dialogs.errors[0].message.contains("could not be reverted"));
    EXPECT_EQ(window->binding().project().metadata.name, "Mine");
    EXPECT_TRUE(window->isEdited());
    EXPECT_EQ(readFile(file), "not a project");
}

TEST_F(DocumentControllerTest, AutosaveSkipsAFileChangedElsewhereAndSaysSoOnce)
{
    controller.setAutosaveDelay(0.01);
    LogCapture log;
    // Counts the log records whose message mentions "skipped".
    const auto skips = [&] {
        qsizetype count = 0;
        for (const AppLogger::Record &record : log.records())
            count += record.message.contains("skipped");
        return count;
    };
    const QString file = savedProject("Lobby.kiosk");
    DocumentWindow *window = controller.openDocument(file);
    const QByteArray theirs = writeAsAnotherProgram(file, "Theirs");

    renameProject(window, "Mine");
    // The first autosave is skipped, logged once and shown once.
    QTRY_COMPARE(skips(), 1);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].message.contains("Lobby.kiosk"));
    renameProject(window, "Mine again");
    // Later changes trigger no further skip records and no further dialogs, and the other
    // program's bytes stay on disk.
    QTest::qWait(100);
    EXPECT_EQ(skips(), 1);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(readFile(file), theirs);
    EXPECT_TRUE(window->isEdited());
    EXPECT_TRUE(dialogs.changedFilePrompts.isEmpty()); // autosave never asks

    // Once the user has chosen to overwrite it, autosave saves there again.
    dialogs.changedFileChoices = {DocumentDialogs::ChangedFileChoice::saveAnyway};
    // A manual save with "save anyway" makes the file this window's own again, so the next change
    // is autosaved.
    ASSERT_TRUE(controller.save(window));
    renameProject(window, "Autosaved");
    QTRY_VERIFY(!window->isEdited());
    EXPECT_EQ(StalloraDocument::readFile(file).project.metadata.name, "Autosaved");
    EXPECT_EQ(dialogs.changedFilePrompts.size(), 1);
}

TEST_F(DocumentControllerTest, QuitAsksEveryEditedWindowAndStopsAtCancel)
{
    DocumentWindow *first = controller.openDocument(savedProject("A.kiosk"));
    DocumentWindow *second = controller.openDocument(savedProject("B.kiosk"));
    renameProject(first, "Edited");
    renameProject(second, "Edited");
    QSignalSpy quitRequested(&controller, &DocumentController::quitRequested);

    // The first answer, don't save, closes A; cancel on B stops the quit, so quitRequested is not
    // emitted and B stays open.
    dialogs.saveChoices << SaveChoice::dontSave << SaveChoice::cancel;
    EXPECT_FALSE(controller.quit());
    EXPECT_EQ(quitRequested.count(), 0);
    EXPECT_EQ(controller.windows(), QList<DocumentWindow *>{second});

    dialogs.saveChoices << SaveChoice::dontSave;
    EXPECT_TRUE(controller.quit());
    EXPECT_EQ(quitRequested.count(), 1);
    EXPECT_TRUE(controller.windows().isEmpty());
    // B is asked twice: once by the cancelled quit, once by the quit that succeeds.
    EXPECT_EQ(dialogs.savePrompts, (QStringList{"A.kiosk", "B.kiosk", "B.kiosk"}));
}

TEST_F(DocumentControllerTest, WindowKeepsItsMinimumSizeAgainstTheEditorsLimits)
{
    DocumentWindow *window = controller.newDocument();
    // Where the screen has room for it: the headless one is 800 wide, its frame takes 4.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = window->screen()->availableGeometry().size() - frame;
    // The minimum is 800×768, reduced to fit the room the screen has.
    EXPECT_EQ(window->minimumSize(), QSize(800, 768).boundedTo(room));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));

    const struct
    {
        // The minimum becomes, for each side, the larger of the given minimum and 800×768; the
        // maximum is raised to at least that minimum, so the 800×690 limit ends up as 800×768.
        QSize minimum, maximum, expectedMinimum, expectedMaximum;
    } cases[] = {
        {{400, 300}, {1024, 858}, {800, 768}, {1024, 858}},
        {{900, 300}, {1920, 1170}, {900, 768}, {1920, 1170}},
        {{400, 300}, {800, 690}, {800, 768}, {800, 768}},
    };
    for (const auto &c : cases) {
        window->setSizeLimits(c.minimum, c.maximum);
        EXPECT_EQ(window->minimumSize(), c.expectedMinimum);
        EXPECT_EQ(window->maximumSize(), c.expectedMaximum);
    }
}

} // namespace
