#include "common/modeltestsupport.h"

#include "dialogs/projectsettingssheet.h"
#include "dialogs/projectsetupsheet.h"
#include "editor/advancedcanvasview.h"
#include "editor/contentview.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/undomanager.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

// One edit enters the editing state once and is announced once: the inspector's, the canvas's
// and an undo each post "documentUpdated" a single time, the canvas takes the result at most once
// an event-loop turn, and another window's editor hears nothing of it.

namespace {

StalloraDocument labelDocument(const QString &text)
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.isLoadedFromDisk = true;
    document.project.settings.snapToGrid = false;
    document.project.screens[0].components = {
        PlacedComponent{.componentType = ComponentType::label,
                        .position = {10, 10},
                        .size = {100, 30},
                        .properties = {{"text", text}}},
        // Above the label: between equal values the random identifiers would decide.
        PlacedComponent{.componentType = ComponentType::shape,
                        .position = {300, 200},
                        .size = {50, 50},
                        .zIndex = 1},
    };
    return document;
}

// A shown editor window that counts what reaches its canvas and its binding, and in which turn
// of the event loop each canvas refresh came.
struct Window
{
    DocumentBinding binding;
    EditorServices services;
    QMainWindow window;
    ContentView *view;
    std::shared_ptr<UndoManager> undo = std::make_shared<UndoManager>();
    int bindingChanges = 0;
    std::map<int, int> refreshesInTurn;
    inline static int turn = 0;

    explicit Window(const QString &text) : binding(labelDocument(text))
    {
        view = new ContentView(binding, services);
        view->setWindowUndoManager(undo);
        window.setCentralWidget(view);
        window.show();
        QObject::connect(view, &ContentView::canvasRefreshed, view,
                         [this] { ++refreshesInTurn[turn]; });
        QObject::connect(&binding, &DocumentBinding::changed, view, [this] { ++bindingChanges; });
        QTest::qWait(20);
    }
    ~Window() { ActiveDocumentBridge::shared().clearIfActive(manager().get()); }

    std::shared_ptr<DocumentStateManager> manager() const { return view->documentManager(); }
    PlacedComponent label() const { return binding.project().screens.at(0).components.at(0); }
    void forget()
    {
        bindingChanges = 0;
        refreshesInTurn.clear();
    }
    int refreshes() const
    {
        int sum = 0;
        for (const auto &[turn, count] : refreshesInTurn)
            sum += count;
        return sum;
    }
    int mostRefreshesInATurn() const
    {
        int most = 0;
        for (const auto &[turn, count] : refreshesInTurn)
            most = std::max(most, count);
        return most;
    }

    void mouse(QEvent::Type type, QPointF scene)
    {
        const QPoint at = view->canvas()->mapFromScene(scene);
        QMouseEvent event(
            type, QPointF(at), QPointF(view->canvas()->viewport()->mapToGlobal(at)), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->canvas()->viewport(), &event);
    }
};

// Every "documentUpdated", with the event-loop turns counted as the dispatcher wakes.
struct Route
{
    QList<const QObject *> posts;
    NotificationCenter::Token token;
    QMetaObject::Connection awake;
    Route()
    {
        token = NotificationCenter::defaultCenter().addObserver(
            NotificationNames::documentUpdated, nullptr,
            [this](const Notification &n) { posts << n.object; });
        awake = QObject::connect(QAbstractEventDispatcher::instance(),
                                 &QAbstractEventDispatcher::awake, [] { ++Window::turn; });
    }
    ~Route()
    {
        NotificationCenter::defaultCenter().removeObserver(token);
        QObject::disconnect(awake);
    }
    // Long enough for the throttle's repeated announcement and every follow-up task.
    static void settle() { QTest::qWait(120); }
};

// Lets earlier work settle, forgets what the windows counted, runs `edit` and lets its follow-up
// work run; returns the objects of the "documentUpdated" posted meanwhile.
QList<const QObject *> settledRun(const std::function<void()> &edit,
                                  std::initializer_list<Window *> windows)
{
    Route::settle();
    for (Window *window : windows)
        window->forget();
    Route route;
    edit();
    Route::settle();
    return route.posts;
}

} // namespace

TEST(EditRoute, EachEditIsAnnouncedOnceAndRefreshesTheCanvasOnceATurn)
{
    Window edited("Edited");
    Window other("Other");
    DocumentStateManager *owner = edited.manager().get();
    const QUuid untouched = edited.binding.project().screens.at(0).components.at(1).id;
    edited.view->selectComponent(edited.label());
    QTest::qWait(80); // the selection's own delayed notices

    struct Step
    {
        const char *name;
        std::function<void()> prepare;
        std::function<void()> run;
        std::function<void()> check;
        // Whether the edit changes the document's component list where it lies: nothing
        // outside the editing state holds it, so no edit copies a crowded screen. (A removal or
        // an insertion may move the others within the list, so it is not checked this way.)
        bool inPlace = true;
    };
    auto binding = std::make_shared<InspectorComponentBinding>(edited.manager(), edited.label());
    ComponentUpdateThrottle throttle(binding, std::chrono::milliseconds(0));
    const Step steps[] = {
        {"an inspector edit", [] {},
         [&] {
             PlacedComponent changed = binding->value();
             changed.properties["text"] = "Typed";
             throttle.update(changed);
         },
         [&] { EXPECT_EQ(edited.label().properties.value("text"), "Typed"); }, false},
        {"a drag step",
         [&] {
             edited.mouse(QEvent::MouseButtonPress, {60, 25});
         },
         [&] {
             edited.mouse(QEvent::MouseMove, {90, 45});
         },
         [&] {
             EXPECT_EQ(edited.label().position, (Point{40, 30}));
         }},
        {"an undo",
         [&] {
             edited.mouse(QEvent::MouseButtonRelease, {90, 45});
             edited.undo->closeEventGroup();
         },
         [&] { edited.undo->undo(); },
         [&] {
             // Only the move goes back; the text typed before it stays.
             EXPECT_EQ(edited.label().position, (Point{10, 10}));
             EXPECT_EQ(edited.label().properties.value("text"), "Typed");
         }},
        {"bring to front", [&] { edited.view->selectComponent(edited.label()); },
         [&] { owner->applyZOrder(DocumentStateManager::ZOrderAction::bringToFront); },
         [&] { EXPECT_EQ(edited.label().zIndex, 2); }},
        {"its undo", [&] { edited.undo->closeEventGroup(); }, [&] { edited.undo->undo(); },
         [&] { EXPECT_EQ(edited.label().zIndex, 0); }},
        {"a delete", [&] { edited.view->selectComponent(edited.label()); },
         [&] { owner->deleteSelectedComponent(); },
         [&] { EXPECT_EQ(edited.binding.project().screens.at(0).components.size(), 1); }, false},
        {"its undo", [&] { edited.undo->closeEventGroup(); }, [&] { edited.undo->undo(); },
         [&] { EXPECT_EQ(edited.label().properties.value("text"), "Typed"); }, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.prepare();
        // Where the component no step touches lies: a copied list would have moved it.
        const auto listData = [owner, untouched] {
            const KioskScreen &screen = owner->currentDocument()->project.screens.at(0);
            return &screen.components.at(screen.indexOfComponent(untouched));
        };
        const PlacedComponent *before = nullptr;
        const QList<const QObject *> posts = settledRun(
            [&] {
                before = listData();
                step.run();
            },
            {&edited, &other});
        step.check();
        if (step.inPlace) {
            EXPECT_EQ(listData(), before);
        }
        EXPECT_EQ(posts, QList<const QObject *>{owner});
        EXPECT_EQ(edited.bindingChanges, 1); // the binding followed once
        EXPECT_GE(edited.refreshes(), 1);
        EXPECT_LE(edited.mostRefreshesInATurn(), 1);
        // The other window's editor is neither refreshed nor written.
        EXPECT_EQ(other.refreshes(), 0);
        EXPECT_EQ(other.bindingChanges, 0);
        EXPECT_EQ(other.label().properties.value("text"), "Other");
    }
}

TEST(EditRoute, TheProjectSheetsWriteOnceThroughTheEditingState)
{
    Window edited("Edited");
    Window other("Other");
    const std::shared_ptr<DocumentStateManager> manager = edited.manager();
    // A new orientation, so that every screen takes the new default resolution as well.
    ProjectSettingsSheet settings(manager, edited.view);
    QTest::keyClicks(settings.passwordField(), "pw");
    settings.orientationPicker()->button(int(ScreenMode::vertical))->click();
    ProjectSetupSheet setup(manager, edited.view);
    QTest::keyClicks(setup.nameField(), "Lobby");
    QTest::keyClicks(setup.passwordField(), "pw");

    struct Step
    {
        const char *name;
        std::function<void()> run;
        const QObject *announcedBy;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"the settings' Update", [&] { settings.update(); }, manager.get(),
         [&] {
             EXPECT_EQ(edited.binding.project().screens.at(0).resolution.name, "XGA Portrait");
         }},
        // A new project is announced to every window.
        {"a new project", [&] { setup.createProject(); }, nullptr,
         [&] { EXPECT_EQ(edited.binding.project().metadata.name, "Lobby"); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QList<const QObject *> posts = settledRun(step.run, {&edited, &other});
        step.check();
        EXPECT_EQ(posts, QList<const QObject *>{step.announcedBy});
        EXPECT_EQ(edited.bindingChanges, 1);
        EXPECT_EQ(edited.binding.project(), manager->currentDocument()->project);
        EXPECT_LE(edited.mostRefreshesInATurn(), 1);
        EXPECT_EQ(other.bindingChanges, 0);
    }
}
