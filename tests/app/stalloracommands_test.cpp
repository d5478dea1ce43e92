/*
 * Tests StalloraCommands, the application-wide actions that act on whichever editing state the
 * shared ActiveDocumentBridge holds as active. The pure function commandEnablement is checked
 * first against the selection, the stacking order and the clipboard. The actions' enabled states
 * are then shown to follow the active window once per event-loop turn, and to allow paste only for
 * a single encoded component. Further tests trigger the commands on the active state, press
 * shortcuts inside a palette, and build help links from deploy settings. The bridge, clipboard and
 * link opener are shared by the whole process, so the fixture resets them after each test.
 */
#include "app/stalloracommands.h"
#include "app/windowregistry.h"
#include "common/testsupport.h"
#include "deploy/deploysettings.h"
#include "model/projectjson.h"
#include "platform/linkopener.h"
#include "platform/userdefaults.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Command = StalloraCommands::Command;

namespace {

// Every component is a Title of the same place and size; only the stacking index varies, and that
// index decides which ordering commands are enabled.
PlacedComponent component(qint64 zIndex)
{
    return PlacedComponent{.componentType = ComponentType::title,
                           .position = {10, 10},
                           .size = {200, 60},
                           .zIndex = zIndex};
}

// An editing state holding one screen with `components`, with an undo manager of its own.
std::shared_ptr<DocumentStateManager> managerWith(const QList<PlacedComponent> &components)
{
    auto manager = std::make_shared<DocumentStateManager>();
    KioskScreen screen;
    screen.name = "Menu";
    screen.components = components;
    StalloraDocument document;
    document.project.screens = {screen};
    manager->loadDocument(document);
    // Without an undo manager the Undo and Redo commands have no target; a later test removes it
    // on purpose to check that case.
    manager->undoManager()->setUndoManager(std::make_shared<UndoManager>());
    return manager;
}

int componentCount(const DocumentStateManager &manager)
{
    // Counts the components of the first, and only, screen of the manager's current document.
    return int(manager.currentDocument()->project.screens.at(0).components.size());
}

void settle()
{
    // A second pass runs events posted while the first pass was handling the events queued before
    // it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class StalloraCommandsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ActiveDocumentBridge &bridge = ActiveDocumentBridge::shared();
        // Withdraws only a manager still active, so a test that already cleared it leaves nothing
        // to undo here.
        if (const auto manager = bridge.activeManager())
            bridge.clearIfActive(manager.get());
        QGuiApplication::clipboard()->clear();
        // Removes the recording opener a test may have installed, so no later test writes into a
        // list that no longer exists.
        LinkOpener::setOpener({});
        settle();
    }

    // Declared before the commands, so the temporary defaults outlive them when the fixture is
    // destroyed.
    TemporaryDefaults defaults;
    StalloraCommands commands{ActiveDocumentBridge::shared()};
};

} // namespace

TEST(CommandEnablement, FollowsTheSelectionTheStackingOrderAndTheClipboard)
{
    const QList<PlacedComponent> three{component(0), component(1), component(2)};
    const struct
    {
        const char *name;
        QList<PlacedComponent> components;
        // -1 selects nothing; any other value selects the component at that index.
        int selected; // index into components, -1: none
        bool clipboard;
        // Fields left out of the designated initializer are false. For example, the topmost of
        // three, index 2, can only move back: sendBackward and sendToBack.
        CommandEnablement expected;
    } cases[] = {
        {"nothing selected", three, -1, false, {}},
        {"nothing selected, a component to paste", three, -1, true, {.pasteComponent = true}},
        {"the only component",
         {component(0)},
         0,
         false,
         {.duplicateComponent = true, .copyComponent = true}},
        {"topmost",
         three,
         2,
         false,
         {.duplicateComponent = true,
          .copyComponent = true,
          .sendBackward = true,
          .sendToBack = true}},
        {"bottom-most",
         three,
         0,
         true,
         {.duplicateComponent = true,
          .copyComponent = true,
          .pasteComponent = true,
          .bringForward = true,
          .bringToFront = true}},
        {"in the middle",
         three,
         1,
         false,
         {.duplicateComponent = true,
          .copyComponent = true,
          .bringForward = true,
          .sendBackward = true,
          .bringToFront = true,
          .sendToBack = true}},
    };
    for (const auto &c : cases) {
        const auto manager = managerWith(c.components);
        if (c.selected >= 0)
            manager->setSelectedComponent(c.components.at(c.selected));
        EXPECT_EQ(commandEnablement(manager.get(), c.clipboard), c.expected) << c.name;
    }
    // With no editing state, every command is disabled even when the clipboard holds a component.
    EXPECT_EQ(commandEnablement(nullptr, true), CommandEnablement{});
}

TEST_F(StalloraCommandsTest, EnabledStatesFollowTheActiveWindowOncePerTurn)
{
    const QList<PlacedComponent> three{component(0), component(1), component(2)};
    const auto first = managerWith(three);
    const auto second = managerWith({component(0)});
    QAction *duplicate = commands.action(Command::duplicateComponent);
    QAction *bringForward = commands.action(Command::bringForward);
    // With no active window, the component commands are disabled, but Undo and Redo stay enabled.
    settle();
    EXPECT_FALSE(duplicate->isEnabled());
    EXPECT_TRUE(commands.action(Command::undo)->isEnabled());
    EXPECT_TRUE(commands.action(Command::redo)->isEnabled());

    ActiveDocumentBridge::shared().setActive(first);
    settle();
    // completedUpdates counts finished refreshes of the enabled states, which lets the test count
    // them per turn.
    const quint64 before = commands.completedUpdates();
    first->setSelectedComponent(three[1]);
    first->setSelectedComponent(three[2]);
    // Three selection changes in one turn yield one update, and it reflects the last: the
    // bottom-most component can move forward but not backward.
    first->setSelectedComponent(three[0]);
    EXPECT_FALSE(duplicate->isEnabled()); // not before the loop turns
    settle();
    EXPECT_EQ(commands.completedUpdates(), before + 1);
    EXPECT_TRUE(duplicate->isEnabled());
    EXPECT_TRUE(bringForward->isEnabled());
    EXPECT_FALSE(commands.action(Command::sendBackward)->isEnabled());

    // Another window: its state decides, and the first one's changes no longer count.
    ActiveDocumentBridge::shared().setActive(second);
    settle();
    EXPECT_FALSE(duplicate->isEnabled());
    const quint64 followed = commands.completedUpdates();
    // Changes in a window that is no longer active start no update at all.
    first->setSelectedComponent(three[1]);
    settle();
    EXPECT_EQ(commands.completedUpdates(), followed);
    // The second window's only component can be duplicated but has nothing to move in front of.
    second->setSelectedComponent(second->selectedScreen()->components.at(0));
    settle();
    EXPECT_TRUE(duplicate->isEnabled());
    EXPECT_FALSE(bringForward->isEnabled());

    // The window closes and withdraws its state: disabled without any other event.
    ActiveDocumentBridge::shared().clearIfActive(second.get());
    settle();
    EXPECT_FALSE(duplicate->isEnabled());
    EXPECT_FALSE(commands.action(Command::copyComponent)->isEnabled());
}

TEST_F(StalloraCommandsTest, PasteNeedsExactlyOneComponentOnTheClipboard)
{
    const auto manager = managerWith({component(0)});
    ActiveDocumentBridge::shared().setActive(manager);
    // The paste check accepts exactly this form: a single component encoded as the project format
    // writes it.
    const QString one = QString::fromUtf8(ProjectJson::encode(component(3)));
    const struct
    {
        const char *name;
        QString text;
        bool pasteable;
    } cases[] = {
        {"one component", one, true},
        {"ordinary text", "Welcome to the lobby", false},
        {"a list holding one", "[" + one + "]", false},
        {"two components", one + one, false},
        {"one with more after it", one + " x", false},
        {"an empty object", "{}", false},
        {"nothing", "", false},
    };
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const auto &c : cases) {
        clipboard->setText(c.text);
        // Lets the commands notice the clipboard change before the enabled state is read.
        settle();
        EXPECT_EQ(commands.action(Command::pasteComponent)->isEnabled(), c.pasteable) << c.name;
        // The query and the action's enabled state must agree in every case.
        EXPECT_EQ(commands.clipboardHoldsComponent(), c.pasteable) << c.name;
    }

    // Without an active window nothing can be pasted, whatever the clipboard holds.
    clipboard->setText(one);
    ActiveDocumentBridge::shared().clearIfActive(manager.get());
    settle();
    EXPECT_FALSE(commands.action(Command::pasteComponent)->isEnabled());
}

TEST_F(StalloraCommandsTest, CommandsActOnTheActiveWindowAndDoNothingWithoutOne)
{
    // No window: every command is harmless.
    for (QAction *action : commands.actions())
        action->trigger();
    settle();

    const PlacedComponent bottom = component(0);
    const PlacedComponent only = component(5);
    const auto manager = managerWith({bottom, only});
    ActiveDocumentBridge::shared().setActive(manager);
    manager->setSelectedComponent(only);
    settle();

    // Duplicating the selected component adds one to the two present, making three.
    commands.action(Command::duplicateComponent)->trigger();
    EXPECT_EQ(componentCount(*manager), 3);
    manager->setSelectedComponent(bottom);
    settle();
    EXPECT_FALSE(commands.action(Command::sendBackward)->isEnabled());
    ASSERT_TRUE(commands.action(Command::bringToFront)->isEnabled());
    commands.action(Command::bringToFront)->trigger();
    // Bringing the bottom component, index 0, to the front gives it 6, above the 5 of the
    // component that was duplicated.
    EXPECT_EQ(manager->selectedComponent()->zIndex, 6);

    commands.action(Command::copyComponent)->trigger();
    // Copy writes to the clipboard; the settle lets the commands see it and enable Paste.
    settle();
    ASSERT_TRUE(commands.action(Command::pasteComponent)->isEnabled());
    commands.action(Command::pasteComponent)->trigger();
    EXPECT_EQ(componentCount(*manager), 4);

    // Undo and Redo go to the window's undo manager, whatever was last done.
    const std::shared_ptr<UndoManager> undo = manager->undoManager()->undoManager();
    // Closing the group makes the edits so far one undo step; undoing it removes the pasted
    // component, from 4 back to 3.
    undo->closeEventGroup();
    commands.action(Command::undo)->trigger();
    EXPECT_EQ(componentCount(*manager), 3);
    int redone = 0;
    // The undo action registers a redo action of its own, so after Undo the Redo command runs it
    // once, counting 1.
    undo->registerUndo(nullptr, [&] { undo->registerUndo(nullptr, [&] { ++redone; }); });
    undo->closeEventGroup();
    commands.action(Command::undo)->trigger();
    commands.action(Command::redo)->trigger();
    EXPECT_EQ(redone, 1);

    // A window whose undo manager has not been handed over yet: Undo stops there.
    manager->undoManager()->setUndoManager(nullptr);
    commands.action(Command::undo)->trigger();
    EXPECT_EQ(componentCount(*manager), 3);

    int abouts = 0;
    // About runs whatever callback was set, here a counter.
    commands.setShowAbout([&] { ++abouts; });
    commands.action(Command::about)->trigger();
    EXPECT_EQ(abouts, 1);
}

TEST_F(StalloraCommandsTest, ShortcutsWorkFromAPaletteAndLeaveTextFieldsTheirOwn)
{
    const PlacedComponent only = component(0);
    const auto manager = managerWith({only});
    ActiveDocumentBridge::shared().setActive(manager);
    manager->setSelectedComponent(only);

    WindowRegistry palettes;
    QLineEdit *field = nullptr;
    // The palette's content is a lone text field, so the test can give or withdraw keyboard focus
    // in it.
    palettes.registerScene({.id = "inspector",
                            .title = "Inspector",
                            .defaultSize = QSize(320, 420),
                            .makeContent = [&field] {
                                auto *content = new QWidget;
                                auto *layout = new QVBoxLayout(content);
                                field = new QLineEdit;
                                layout->addWidget(field);
                                return content;
                            }});
    // The command actions are added to the palette windows, so their shortcuts fire while a
    // palette is active.
    palettes.addActionsToWindows(commands.actions());
    QWidget *palette = palettes.open("inspector");
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
    settle();

    // Nothing in the palette has the focus (a text field keeps Ctrl+D, its delete key here).
    field->clearFocus();
    QTest::keyClick(palette, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(componentCount(*manager), 2);
    const std::shared_ptr<UndoManager> undo = manager->undoManager()->undoManager();
    undo->closeEventGroup();
    QTest::keyClick(palette, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(componentCount(*manager), 1);
    int redone = 0;
    undo->registerUndo(nullptr, [&] { undo->registerUndo(nullptr, [&] { ++redone; }); });
    undo->closeEventGroup();
    // Undone directly so the redo action is in place; Ctrl+Shift+Z from the palette must then run
    // it.
    undo->undo();
    QTest::keyClick(palette, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(redone, 1);
    QTest::keyClick(palette, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(componentCount(*manager), 2);

    // A focused text field undoes its own typing.
    field->setFocus();
    // A focused field takes Ctrl+Z for its own typing: the text is emptied and the components stay
    // at 2.
    QTest::keyClicks(field, "Lobby");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(componentCount(*manager), 2);

    // A disabled command refuses its keys.
    manager->setSelectedComponent(std::nullopt);
    settle();
    QTest::keyClick(palette, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(componentCount(*manager), 2);
}

TEST_F(StalloraCommandsTest, HelpLinksOpenOnlySafeVendorAddresses)
{
    // Default settings hold no host and no download addresses, so every help link is empty.
    DeploySettings settings;
    const Command pages[] = {Command::liveChat,       Command::aiAssistant, Command::faq,
                             Command::featureRequest, Command::bugReport,   Command::playerDownload,
                             Command::exampleDownload};
    for (Command command : pages)
        EXPECT_TRUE(StalloraCommands::linkAddress(command, settings).isEmpty());

    // Hosted pages are built under the help host with fixed paths; the two downloads are taken as
    // given.
    settings.helpHost = "help.example.org";
    settings.playerDownloadUrl = "https://downloads.example.org/player.dmg";
    settings.exampleDownloadUrl = "https://downloads.example.org/example.zip";
    const QStringList expected{
        "https://help.example.org/contact",
        "https://help.example.org/ai_assistant",
        "https://help.example.org/tools/faq",
        "https://help.example.org/tools/ticket_create?category=Feature%20Request",
        "https://help.example.org/tools/ticket_create?category=Bug%20Report",
        "https://downloads.example.org/player.dmg",
        "https://downloads.example.org/example.zip",
    };
    // Compared in fully encoded form, where the spaces of the category appear as %20.
    for (std::size_t i = 0; i < std::size(pages); ++i)
        EXPECT_EQ(StalloraCommands::linkAddress(pages[i], settings).toString(QUrl::FullyEncoded),
                  expected[qsizetype(i)]);

    // Each of these download addresses is refused: the only one accepted in this test uses https
    // and names a host.
    for (const char *unsafe :
         {"http://downloads.example.org/player.dmg", "file:///etc/passwd", "javascript:alert(1)",
          "stallora://open", "https:///no-host", "not an address"}) {
        settings.playerDownloadUrl = unsafe;
        EXPECT_TRUE(StalloraCommands::linkAddress(Command::playerDownload, settings).isEmpty())
            << unsafe;
    }
    // A host holding a path, user information or a space, or an empty host, yields no link.
    for (const char *host : {"help.example.org/evil", "user@help.example.org", "a b", ""}) {
        settings.helpHost = host;
        EXPECT_TRUE(StalloraCommands::linkAddress(Command::faq, settings).isEmpty()) << host;
    }

    // The items read the settings when chosen; an unset one opens nothing.
    QList<QUrl> opened;
    // The opener records each address instead of opening it and reports success.
    LinkOpener::setOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    // With nothing set in the defaults, the Bug Report item opens nothing.
    commands.action(Command::bugReport)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    UserDefaults::standard().setValue(DeploySettings::helpHostKey.toString(), "help.example.org");
    // refreshLinks reads the defaults again, after which the item opens the bug report page on the
    // configured host.
    commands.refreshLinks();
    commands.action(Command::bugReport)->trigger();
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://help.example.org/tools/"
                                       "ticket_create?category=Bug%20Report")});
}

// A help item whose address is unset is shown disabled; the settings are read again each time
// the Help menu opens.
TEST_F(StalloraCommandsTest, HelpItemsWithoutAnAddressAreDisabled)
{
    const Command hosted[] = {Command::liveChat, Command::aiAssistant, Command::faq,
                              Command::featureRequest, Command::bugReport};
    const Command downloads[] = {Command::playerDownload, Command::exampleDownload};
    QMenuBar bar;
    // The menus are added to a bare menu bar; the Help menu is then found as the one holding the
    // FAQ item.
    commands.addMenus(&bar, {});
    QMenu *help = nullptr;
    for (QAction *menu : bar.actions())
        if (menu->menu() && menu->menu()->actions().contains(commands.action(Command::faq)))
            help = menu->menu();
    ASSERT_NE(help, nullptr);
    // Opening the menu is what makes the commands read the settings again, so the state is read
    // while it is shown and the menu is hidden afterwards.
    const auto enabledAsMenuOpens = [&](Command command) {
        help->popup(QPoint(0, 0));
        settle();
        const bool enabled = commands.action(command)->isEnabled();
        help->hide();
        return enabled;
    };

    for (Command command : hosted)
        EXPECT_FALSE(enabledAsMenuOpens(command)) << int(command);
    for (Command command : downloads)
        EXPECT_FALSE(enabledAsMenuOpens(command)) << int(command);
    // About has no address to check and stays enabled throughout.
    EXPECT_TRUE(commands.action(Command::about)->isEnabled());

    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(DeploySettings::helpHostKey.toString(), "help.example.org");
    defaults.setValue(DeploySettings::playerDownloadUrlKey.toString(),
                      "http://downloads.example.org/player.dmg"); // not https: opens nothing
    // The host alone enables every hosted item, while the http download address keeps the player
    // download disabled.
    for (Command command : hosted)
        EXPECT_TRUE(enabledAsMenuOpens(command)) << int(command);
    for (Command command : downloads)
        EXPECT_FALSE(enabledAsMenuOpens(command)) << int(command);

    defaults.setValue(DeploySettings::playerDownloadUrlKey.toString(),
                      "https://downloads.example.org/player.dmg");
    defaults.setValue(DeploySettings::exampleDownloadUrlKey.toString(),
                      "https://downloads.example.org/example.zip");
    // Clearing the host disables the hosted items again, while the two https downloads become
    // enabled.
    defaults.setValue(DeploySettings::helpHostKey.toString(), "");
    for (Command command : downloads)
        EXPECT_TRUE(enabledAsMenuOpens(command)) << int(command);
    for (Command command : hosted)
        EXPECT_FALSE(enabledAsMenuOpens(command)) << int(command);
}
