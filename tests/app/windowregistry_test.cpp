/*
 * Tests WindowRegistry, which turns registered scenes into tool windows. A scene has an id, a
 * title, a default size and a content factory. A window is made on its first open, announced
 * through windowMade while still hidden, then shown. Later opens, closes and toggles reuse that
 * same window, and windows() lists windows in the order they were made. A window deleted from
 * outside is forgotten and made again on its next open. The Palettes helper counts factory calls
 * per id, so the tests can prove a window is never rebuilt.
 */
#include "app/windowregistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// A registry with two palettes whose content counts how often it is made.
struct Palettes
{
    // Registers both scenes in the constructor; the lambdas capture this, so the registry must not
    // outlive the helper.
    WindowRegistry registry;
    // Factory call count per id; an id with no entry has never been made.
    std::map<QString, int> made;

    Palettes()
    {
        // Each title is the id in upper case, for example "screens" becomes "SCREENS", as checked
        // further down.
        for (const char *id : {"componentLibrary", "screens"})
            registry.registerScene({.id = id,
                                    .title = QString(id).toUpper(),
                                    .defaultSize = QSize(280, 300),
                                    .makeContent = [this, id] {
                                        // Counting inside the factory shows when the registry
                                        // builds content.
                                        ++made[id];
                                        return new QLabel(id);
                                    }});
    }
};

} // namespace

TEST(WindowRegistry, MakesEachWindowOnceOnFirstOpenAndKeepsCreationOrder)
{
    Palettes palettes;
    EXPECT_TRUE(palettes.registry.windows().isEmpty());
    EXPECT_EQ(palettes.registry.window("screens"), nullptr);
    EXPECT_TRUE(palettes.made.empty());

    QWidget *screens = palettes.registry.open("screens");
    QWidget *library = palettes.registry.open("componentLibrary");
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(palettes.registry.open("screens"), screens);
    EXPECT_EQ(palettes.registry.window("screens"), screens);
    EXPECT_EQ(palettes.registry.window("componentLibrary"), library);
    // The order follows creation, not registration: screens is made first although it was
    // registered second.
    EXPECT_EQ(palettes.registry.windows(), (QList<QWidget *>{screens, library}));
    EXPECT_EQ(palettes.made, (std::map<QString, int>{{"componentLibrary", 1}, {"screens", 1}}));

    EXPECT_EQ(screens->objectName(), "screens");
    EXPECT_EQ(screens->windowTitle(), "SCREENS");
    EXPECT_TRUE(screens->isWindow());
    EXPECT_EQ(screens->windowType(), Qt::Tool);
    EXPECT_TRUE(screens->isVisible());
    // The factory's label is placed inside the window, not used as the window itself.
    const QLabel *content = screens->findChild<QLabel *>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), "screens");
}

TEST(WindowRegistry, ClosingHidesAndOpeningShowsTheSameWindowAgain)
{
    Palettes palettes;
    QPointer<QWidget> library = palettes.registry.open("componentLibrary");
    ASSERT_TRUE(library);
    QSignalSpy hidden(&palettes.registry, &WindowRegistry::windowHidden);

    EXPECT_TRUE(library->close());
    // Deferred deletions are run so that the window's survival proves close only hides it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(library);
    EXPECT_FALSE(library->isVisible());
    ASSERT_EQ(hidden.count(), 1);
    // windowHidden carries the hidden window as its first argument.
    EXPECT_EQ(hidden.at(0).at(0).value<QWidget *>(), library);
    EXPECT_EQ(palettes.registry.window("componentLibrary"), library);

    EXPECT_EQ(palettes.registry.open("componentLibrary"), library);
    EXPECT_TRUE(library->isVisible());
    // Reopening shows the kept window without calling the factory again.
    EXPECT_EQ(palettes.made["componentLibrary"], 1);
}

TEST(WindowRegistry, UnknownIdMakesNothing)
{
    Palettes palettes;
    EXPECT_FALSE(palettes.registry.hasScene("inspector"));
    // An unregistered id returns null and registers no window.
    EXPECT_EQ(palettes.registry.open("inspector"), nullptr);
    EXPECT_EQ(palettes.registry.window("inspector"), nullptr);
    // Identifiers match exactly.
    EXPECT_EQ(palettes.registry.open("Screens"), nullptr);
    EXPECT_TRUE(palettes.registry.windows().isEmpty());
}

TEST(WindowRegistry, AnnouncesEachNewWindowBeforeItsFirstShow)
{
    Palettes palettes;
    QStringList made;
    QObject::connect(&palettes.registry, &WindowRegistry::windowMade,
                     [&](QWidget *window, const QString &id) {
                         // Still hidden and at its default size: the place is the receiver's to
                         // set.
                         EXPECT_FALSE(window->isVisible());
                         EXPECT_EQ(window->size(), QSize(280, 300));
                         EXPECT_EQ(window->objectName(), id);
                         made << id;
                         // The position set by the receiver survives the first show, which shows
                         // the signal comes before it.
                         window->move(40, 60);
                     });
    const QWidget *screens = palettes.registry.open("screens");
    // A second open and two toggles of an existing window emit no further windowMade.
    palettes.registry.open("screens");
    palettes.registry.toggle("screens");
    palettes.registry.toggle("screens");
    EXPECT_EQ(made, QStringList{"screens"});
    EXPECT_EQ(screens->pos(), QPoint(40, 60));
}

TEST(WindowRegistry, ToggleOpensAHiddenWindowHidesOneInViewAndBringsACoveredOneForward)
{
    Palettes palettes;
    bool covered = false;
    // The cover test is injected so the test decides whether a visible window counts as under
    // another one.
    palettes.registry.setCoverTest([&](const QWidget *) { return covered; });
    QWidget document;
    document.show();

    // Toggling a window never made creates and shows it.
    palettes.registry.toggle("screens");
    QWidget *screens = palettes.registry.window("screens");
    ASSERT_NE(screens, nullptr);
    EXPECT_TRUE(screens->isVisible());
    palettes.registry.toggle("screens");
    EXPECT_FALSE(screens->isVisible());
    palettes.registry.toggle("screens");
    EXPECT_TRUE(screens->isVisible());

    // Open but under another window: the button brings it forward and leaves it open.
    covered = true;
    document.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&document));
    // A covered window is raised and activated, not hidden.
    palettes.registry.toggle("screens");
    EXPECT_TRUE(screens->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(screens));
    EXPECT_EQ(palettes.made["screens"], 1);
}

TEST(WindowRegistry, AWindowDeletedElsewhereIsMadeAgain)
{
    Palettes palettes;
    QWidget *library = palettes.registry.open("componentLibrary");
    QWidget *screens = palettes.registry.open("screens");
    delete library;
    // Deleting the window outside the registry drops it from window() and windows().
    EXPECT_EQ(palettes.registry.window("componentLibrary"), nullptr);
    EXPECT_EQ(palettes.registry.windows(), QList<QWidget *>{screens});

    // The factory runs a second time, and the new window goes after screens in creation order.
    QWidget *again = palettes.registry.open("componentLibrary");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(palettes.made["componentLibrary"], 2);
    EXPECT_EQ(palettes.registry.windows(), (QList<QWidget *>{screens, again}));
}
