#include "app/stalloracommands.h"
#include "common/testsupport.h"
#include "editor/advancedcanvasview.h"
#include "editor/contentview.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcontextheader.h"
#include "inspector/inspectorpalettecontent.h"
#include "inspector/inspectorpaletteview.h"
#include "inspector/sections/modernscreeninspectorcontent.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using Command = StalloraCommands::Command;

namespace {

// A document window on two screens, the second holding a Title; the inspector palette and the
// menu commands beside it, as the application puts them together.
struct Workspace
{
    Workspace() : binding(document())
    {
        InspectorServices inspectorServices{.clock = clock};
        inspectorServices.screenInspector = [](const QUuid &screenId,
                                               const SectionContext &context) -> QWidget * {
            return new ModernScreenInspectorContent(screenId, context.manager);
        };
        inspectorServices.showStylePresets = [](QWidget *,
                                                const std::shared_ptr<DocumentStateManager> &) {};
        inspector = std::make_unique<InspectorPaletteView>(inspectorServices);
        inspector->show();
        view = new ContentView(binding, services);
        view->setWindowUndoManager(std::make_shared<UndoManager>());
        window.setCentralWidget(view);
        window.addToolBar(view->toolBar());
        commands.addTo(&window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        manager().setSelectedScreen(binding.project().screens.at(1));
        settle();
    }
    ~Workspace()
    {
        inspector.reset();
        ActiveDocumentBridge::shared().clearIfActive(view->documentManager().get());
    }

    static StalloraDocument document()
    {
        StalloraDocument document = StalloraDocument::newDocument();
        document.isLoadedFromDisk = true;
        document.project.settings.snapToGrid = false;
        KioskScreen second{.name = "Second", .resolution = ScreenResolution::xga(), .order = 1};
        second.components = {PlacedComponent{.componentType = ComponentType::title,
                                             .position = {10, 10},
                                             .size = {200, 60},
                                             .properties = {{"text", "Welcome"}}}};
        document.project.screens.append(second);
        return document;
    }

    DocumentStateManager &manager() const { return *view->documentManager(); }
    InspectorPaletteContent *content() const { return inspector->content(); }
    qsizetype titles() const { return binding.project().screens.at(1).components.size(); }
    void click(QPointF scene)
    {
        AdvancedCanvasView *canvas = view->canvas();
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(scene));
        settle();
    }
    void settle()
    {
        QTest::qWait(80);
        clock->runDue();
        content()->refreshNow();
    }

    TemporaryDefaults defaults;
    DocumentBinding binding;
    EditorServices services;
    QMainWindow window;
    ContentView *view = nullptr;
    StalloraCommands commands{ActiveDocumentBridge::shared()};
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::unique_ptr<InspectorPaletteView> inspector;
};

} // namespace

// Click a Title, then an empty spot of the page (or choose another screen): every place that
// acted on the selection now shows none. Edit ▸ Duplicate, Copy Component and the trash button
// are disabled, Ctrl+D duplicates nothing, and the inspector shows the screen, without the
// component's preset buttons and height, and without a component field left to type into.
TEST(SelectionEverywhere, AnEmptySpotOrAnotherScreenClearsItForEveryCommandAndTheInspector)
{
    Workspace w;
    const auto selectTitle = [&] {
        w.click({100, 40});
        ASSERT_TRUE(w.manager().selectedComponent().has_value());
        ASSERT_TRUE(w.commands.action(Command::duplicateComponent)->isEnabled());
        // The inspector hears of a selection a moment later; on a loaded machine, later still.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            w.settle();
            return w.content()->area() == InspectorPaletteContent::Area::component;
        }));
        ASSERT_TRUE(w.content()->stylePresetsButton()->isVisible());
        ASSERT_EQ(w.inspector->sizingContext().key(), "component.Title");
    };
    const auto expectNothingSelected = [&](const char *after) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            w.settle();
            return w.content()->area() == InspectorPaletteContent::Area::screen;
        })) << after;
        EXPECT_FALSE(w.manager().selectedComponent().has_value()) << after;
        EXPECT_FALSE(w.commands.action(Command::duplicateComponent)->isEnabled()) << after;
        EXPECT_FALSE(w.commands.action(Command::copyComponent)->isEnabled()) << after;
        EXPECT_FALSE(w.view->deleteAction()->isEnabled()) << after;
        EXPECT_EQ(w.content()->area(), InspectorPaletteContent::Area::screen) << after;
        EXPECT_EQ(w.content()->componentInspector(), nullptr) << after;
        EXPECT_FALSE(w.content()->stylePresetsButton()->isVisible()) << after;
        EXPECT_FALSE(w.content()->saveStyleButton()->isVisible()) << after;
        EXPECT_EQ(w.inspector->sizingContext().key(), "screen") << after;
        QTest::keyClick(&w.window, Qt::Key_D, Qt::ControlModifier);
        w.settle();
        EXPECT_EQ(w.titles(), 1) << after;
    };

    selectTitle();
    w.click({600, 500});
    expectNothingSelected("a click on an empty spot");
    // The inspector's second announcement of a write comes 50 ms after the first; arriving after
    // the click, it updates the Title without selecting it again.
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentUpdated, &w.manager(),
        {{NotificationKeys::component,
          QVariant::fromValue(w.binding.project().screens.at(1).components.at(0))}});
    expectNothingSelected("a late announcement of the Title");

    selectTitle();
    w.manager().setSelectedScreen(w.binding.project().screens.at(0));
    w.settle();
    expectNothingSelected("another screen");
    // The screen inspector is the new screen's.
    const auto *screen = w.content()->areaWidget()->findChild<ModernScreenInspectorContent *>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->header()->title(), w.binding.project().screens.at(0).name);

    // Where a Title is selected, the same key does duplicate it.
    w.manager().setSelectedScreen(w.binding.project().screens.at(1));
    selectTitle();
    QTest::keyClick(&w.window, Qt::Key_D, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.titles(), 2);
}
