#include "common/buttonlook.h"
#include "common/editorwindow.h"
#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"
#include "common/testsupport.h"

#include "components/platformstyle.h"
#include "editor/advancedcanvasview.h"
#include "editor/canvasitems.h"
#include "editor/contentview.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "model/notificationnames.h"
#include "platform/applogger.h"
#include "platform/notificationcenter.h"
#include "platform/userdefaults.h"
#include "state/activedocumentbridge.h"
#include "state/filedropmanager.h"

#include <QAction>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

StalloraDocument twoScreenDocument(bool fromDisk = true)
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.isLoadedFromDisk = fromDisk;
    document.project.metadata.name = "Lobby";
    KioskScreen second{.name = "Second", .resolution = ScreenResolution::xga(), .order = 1};
    second.components = {PlacedComponent{.componentType = ComponentType::label,
                                         .position = {10, 10},
                                         .size = {100, 30},
                                         .properties = {{"text", "Hello"}},
                                         .zIndex = 0}};
    document.project.screens.append(second);
    return document;
}

// What the fake services were asked for; a base of Editor, so that it outlives the window.
struct ServiceCalls
{
    QList<double> autosaveDelays;
    QList<KioskProject> previews;
    int setupSheets = 0;
};

// A shown editor window with fake services.
struct Editor : ServiceCalls, EditorWindow
{
    // `position`: where the window is asked to open, before it is shown.
    explicit Editor(StalloraDocument document = twoScreenDocument(),
                    std::optional<QPoint> position = std::nullopt)
        : EditorWindow(std::move(document))
    {
        services.setAutosaveDelay = [this](double delay) { autosaveDelays << delay; };
        services.openPreview = [this](const KioskProject &project) { previews << project; };
        services.projectSetupSheet = [this](QWidget *parent,
                                            std::shared_ptr<DocumentStateManager>) {
            ++setupSheets;
            return new QDialog(parent);
        };
        open(position);
    }

    void selectScreen(int index) { manager().setSelectedScreen(project().screens.at(index)); }
    // Lets queued follow-up work run (refreshes, delayed notices).
    static void settle(int ms = 30) { QTest::qWait(ms); }
};

} // namespace

TEST(Editor, AppearingLoadsTheDocumentAndMakesTheWindowActive)
{
    Editor editor;
    EXPECT_EQ(editor.manager().currentDocument(), editor.binding.value());
    EXPECT_EQ(editor.manager().selectedScreen()->name, "Menu");
    EXPECT_EQ(ActiveDocumentBridge::shared().activeManager(), editor.view->documentManager());
    EXPECT_EQ(editor.manager().undoManager()->undoManager(), editor.undo);
    EXPECT_EQ(editor.window.windowTitle(), "Lobby[*]");
    EXPECT_EQ(editor.setupSheets, 0); // read from disk
    EXPECT_EQ(editor.autosaveDelays.value(0), 300);

    Editor fresh(twoScreenDocument(false));
    Editor::settle();
    EXPECT_EQ(fresh.setupSheets, 1); // a new document asks for its setup first
}

TEST(Editor, BindingAndEditingStateFollowEachOther)
{
    Editor editor;
    // A change of the bound screens reaches the editing state at once.
    editor.binding.modify([](StalloraDocument &d) { d.project.screens[1].name = "Renamed"; });
    EXPECT_EQ(editor.manager().currentDocument()->project.screens.at(1).name, "Renamed");

    // An edit of the editing state, which owns the document, reaches the binding at once.
    editor.manager().addScreen();
    EXPECT_EQ(editor.project().screens.size(), 3);
    Editor::settle();
    EXPECT_EQ(editor.project(), editor.manager().currentDocument()->project);

    // The name is the window's title; an empty name shows "Untitled", a literal marker stays.
    editor.binding.modify([](StalloraDocument &d) { d.project.metadata.name = ""; });
    Editor::settle();
    EXPECT_EQ(editor.window.windowTitle(), "Untitled[*]");
    editor.binding.modify([](StalloraDocument &d) { d.project.metadata.name = "A [*] B"; });
    Editor::settle();
    EXPECT_EQ(editor.window.windowTitle(), "A [*][*] B[*]");
}

TEST(Editor, NotificationsOfOtherWindowsAreIgnored)
{
    Editor editor;
    Editor other;
    editor.selectScreen(1);
    const PlacedComponent label = editor.project().screens.at(1).components.at(0);
    editor.view->selectComponent(label);

    // A component update sent by the other window's editing state is not for this document.
    PlacedComponent changed = label;
    changed.properties["text"] = "Changed";
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentUpdated, other.view->documentManager().get(),
        {{NotificationKeys::component, QVariant::fromValue(changed)}});
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.at(0).properties.value("text"), "Hello");
    // From its own editing state it is applied, and stays selected.
    NotificationCenter::defaultCenter().post(
        NotificationNames::componentUpdated, editor.view->documentManager().get(),
        {{NotificationKeys::component, QVariant::fromValue(changed)}});
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.at(0), changed);
    EXPECT_EQ(editor.view->selectedComponent(), changed);
    EXPECT_EQ(editor.manager().selectedComponent(), changed);

    // "documentCleared" of another window leaves the selection; an object-less one clears it.
    NotificationCenter::defaultCenter().post(NotificationNames::documentCleared,
                                             other.view->documentManager().get());
    EXPECT_TRUE(editor.view->selectedComponent().has_value());
    NotificationCenter::defaultCenter().post(NotificationNames::documentCleared);
    EXPECT_FALSE(editor.view->selectedComponent().has_value());
}

TEST(Editor, TheLateAnnouncementOfAnInspectorWriteTakesNothingBack)
{
    using namespace std::chrono_literals;
    Editor editor;
    editor.selectScreen(1);
    const QUuid screenId = editor.project().screens.at(1).id;
    const PlacedComponent label = editor.project().screens.at(1).components.at(0);
    editor.view->selectComponent(label);
    Editor::settle();
    const auto stored = [&] { return editor.project().screens.at(1).components.at(0); };
    auto clock = std::make_shared<ManualInspectorClock>();
    auto binding =
        std::make_shared<InspectorComponentBinding>(editor.view->documentManager(), label);
    ComponentUpdateThrottle throttle(binding, 0ms, clock);
    PlacedComponent changed = label;
    changed.properties["text"] = "Changed";
    ComponentUpdateRecorder posts;
    throttle.update(changed);
    Editor::settle();
    ASSERT_EQ(stored().properties.value("text"), "Changed");

    // Dragged before the write is announced again: the announcement carries the label as it
    // stands, and neither the drag nor the text goes back.
    editor.manager().editComponent(screenId, label.id, [](PlacedComponent &c) {
        c.position = {40, 60};
    });
    Editor::settle();
    clock->advance(50ms);
    Editor::settle();
    EXPECT_EQ(stored().position, (Point{40, 60}));
    EXPECT_EQ(stored().properties.value("text"), "Changed");
    EXPECT_EQ(editor.manager().selectedComponent(), stored());
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0].position, label.position);
    EXPECT_EQ(posts[1], stored());
}

TEST(Editor, AddingAComponentUsesTheKindsDefaultsAndTellsTheInspector)
{
    Editor editor;
    NotificationRecorder posts;
    editor.view->addComponent(ComponentType::title, {100, 50});
    const PlacedComponent added = editor.project().screens.at(0).components.last();
    EXPECT_EQ(added.position, (Point{100, 50}));
    EXPECT_EQ(added.size, (Size{200, 60}));
    EXPECT_EQ(added.zIndex, 0);
    EXPECT_EQ(added.constraints, LayoutConstraints());
    EXPECT_EQ(added.properties.size(), 7);
    EXPECT_EQ(added.properties.value("isBold"), "true");
    EXPECT_EQ(editor.view->selectedComponent(), added);
    EXPECT_EQ(editor.manager().selectedComponent(), added);
    EXPECT_EQ(editor.manager().currentDocument(), editor.binding.value());
    EXPECT_EQ(editor.undo->undoActionName(), "Add Component");
    Editor::settle();
    const auto notices = posts.named(NotificationNames::inspectorSelectionChanged);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last().userInfo.value("selectedComponent").value<PlacedComponent>(), added);
    // Sent as this window's, so that only an inspector showing this window binds it.
    for (const auto &notice : notices)
        EXPECT_EQ(notice.object, &editor.manager());

    // Without a selected screen nothing is added, and a waiting file stays waiting.
    editor.manager().setSelectedScreen(std::nullopt);
    FileDropManager::shared().pendingFileURLs[ComponentType::image] = QUrl("file:///tmp/a.png");
    editor.view->addComponent(ComponentType::image, {0, 0});
    EXPECT_EQ(FileDropManager::shared().pendingFileURLs.count(ComponentType::image), 1u);
    FileDropManager::shared().pendingFileURLs.clear();
}

TEST(Editor, DroppedFilesBecomeMediaReferences)
{
    TemporaryDefaults defaults;
    QTemporaryDir dir;
    const QString file = dir.filePath("clip.mov");
    ASSERT_TRUE(writeFile(file, "not really a movie"));
    Editor editor;

    FileDropManager::shared().pendingFileURLs[ComponentType::video] = QUrl::fromLocalFile(file);
    editor.view->addComponent(ComponentType::video, {0, 0});
    const QString reference =
        editor.project().screens.at(0).components.last().properties.value("videoPath");
    EXPECT_TRUE(reference.startsWith("bookmark://")) << reference.toStdString();
    EXPECT_EQ(FileDropManager::shared().pendingFileURLs.count(ComponentType::video), 0u);

    // A web address is not bookmarked: the reference stays empty, and the log says why.
    LogCapture log;
    FileDropManager::shared().pendingFileURLs[ComponentType::image] =
        QUrl("https://example.org/a.png");
    editor.view->addComponent(ComponentType::image, {0, 0});
    EXPECT_EQ(editor.project().screens.at(0).components.last().properties.value("imagePath"), "");
    EXPECT_EQ(log.errorMessages().size(), 1);
    // With nothing waiting, the reference is empty too.
    editor.view->addComponent(ComponentType::image, {0, 0});
    EXPECT_EQ(editor.project().screens.at(0).components.last().properties.value("imagePath"), "");
}

TEST(Editor, UndoOfAnAdditionRemovesOnlyThatComponent)
{
    Editor editor;
    editor.selectScreen(1);
    editor.view->addComponent(ComponentType::shape, {5, 5});
    editor.undo->closeEventGroup();
    const PlacedComponent star = editor.project().screens.at(1).components.last();
    // A later edit without an undo action of its own (in-place text) on the same screen.
    editor.binding.modify([](StalloraDocument &d) {
        d.project.screens[1].components[0].properties["text"] = "Later";
    });

    editor.undo->undo();
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.size(), 1);
    EXPECT_EQ(editor.project().screens.at(1).components.at(0).properties.value("text"), "Later");
    EXPECT_FALSE(editor.manager().selectedComponent().has_value());

    ASSERT_TRUE(editor.undo->canRedo());
    editor.undo->redo();
    Editor::settle();
    ASSERT_EQ(editor.project().screens.at(1).components.size(), 2);
    EXPECT_EQ(editor.project().screens.at(1).components.at(1), star);
    editor.undo->undo();
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.size(), 1);

    // Once the screen is gone, the undo does nothing.
    editor.view->addComponent(ComponentType::icon, {0, 0});
    editor.undo->closeEventGroup();
    editor.binding.modify([](StalloraDocument &d) { d.project.screens.removeAt(1); });
    Editor::settle();
    const KioskProject before = editor.project();
    NotificationRecorder posts;
    editor.undo->undo();
    Editor::settle();
    EXPECT_EQ(editor.project(), before);
    EXPECT_TRUE(posts.named(NotificationNames::documentUpdated).isEmpty());
}

TEST(Editor, DeleteKeyActsOnlyInItsOwnWindowWithoutTyping)
{
    Editor editor;
    editor.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.window));
    editor.selectScreen(1);
    const PlacedComponent label = editor.project().screens.at(1).components.at(0);
    editor.view->selectComponent(label);
    EXPECT_TRUE(editor.view->deleteAction()->isEnabled());

    // While a text field has the focus, Delete belongs to it.
    auto *field = new QLineEdit(&editor.window);
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Delete);
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.size(), 1);

    field->hide();
    editor.view->setFocus();
    QTest::keyClick(&editor.window, Qt::Key_Delete);
    Editor::settle();
    EXPECT_TRUE(editor.project().screens.at(1).components.isEmpty());
    EXPECT_FALSE(editor.view->selectedComponent().has_value());
    EXPECT_FALSE(editor.view->deleteAction()->isEnabled());
}

// Every step lands on a tenth, exactly the double nearest to it, so the label never reads 59 %;
// the factor stays within 0.1 and 3.0 however far it is pushed.
TEST(Editor, ZoomStepsStayOnTheTenthsWithinTheirBounds)
{
    Editor editor;
    const auto label = [&] {
        for (QLabel *candidate : editor.view->toolBar()->findChildren<QLabel *>())
            if (candidate->text().endsWith(u'%'))
                return candidate->text();
        return QString();
    };
    const auto expectOnGrid = [&](const char *when) {
        const double zoom = editor.view->canvasZoom();
        const double tenths = std::round(zoom * 10);
        EXPECT_EQ(zoom, tenths / 10) << when;
        EXPECT_EQ(editor.view->canvas()->zoom(), zoom) << when;
        EXPECT_EQ(label(), QString::number(qint64(tenths) * 10) + u'%') << when;
    };
    struct Walk
    {
        const char *name;
        int outs, ins;
        double expected;
    };
    // From 1.0 (or where the previous walk ended).
    const Walk walks[] = {
        {"one in", 0, 1, 1.1},      {"in and back", 2, 0, 0.9},
        {"down to 0.6", 3, 0, 0.6}, {"past the floor", 30, 0, 0.1},
        {"up to 0.6", 0, 5, 0.6},   {"past the ceiling", 0, 40, 3.0},
        {"down from 3", 4, 0, 2.6}, {"back to 1", 16, 0, 1.0},
    };
    for (const Walk &walk : walks) {
        for (int i = 0; i < walk.outs; ++i) {
            editor.view->zoomOut();
            expectOnGrid(walk.name);
        }
        for (int i = 0; i < walk.ins; ++i) {
            editor.view->zoomIn();
            expectOnGrid(walk.name);
        }
        EXPECT_EQ(editor.view->canvasZoom(), walk.expected) << walk.name;
    }
    EXPECT_EQ(label(), "100%");
}

TEST(Editor, AutosaveDelayFollowsThePreferenceAndTheProject)
{
    TemporaryDefaults defaults;
    struct Case
    {
        std::optional<double> stored;
        bool autoSave;
        double delay;
    };
    const Case cases[] = {{std::nullopt, true, 300},
                          {0, true, 300},
                          {2, true, 5},
                          {600, true, 600},
                          {-3, true, 5},
                          {600, false, 0},
                          {std::numeric_limits<double>::quiet_NaN(), true, 5}};
    for (const Case &c : cases) {
        UserDefaults::standard().remove("autoSaveInterval");
        if (c.stored)
            UserDefaults::standard().setValue("autoSaveInterval", *c.stored);
        StalloraDocument document = twoScreenDocument();
        document.project.settings.autoSave = c.autoSave;
        Editor editor(document);
        EXPECT_EQ(editor.autosaveDelays.value(0), c.delay) << c.stored.value_or(-99);
    }
    Editor editor;
    editor.binding.modify([](StalloraDocument &d) { d.project.settings.autoSave = false; });
    EXPECT_EQ(editor.autosaveDelays.last(), 0);
}

TEST(Editor, DefaultResolutionGoesToEveryScreenAndBoundsTheWindow)
{
    Editor editor;
    const ScreenResolution hd{1920, 1080, "Full HD 1080p", ScreenMode::horizontal, false};
    editor.binding.modify([&](StalloraDocument &d) { d.project.settings.defaultResolution = hd; });
    for (const KioskScreen &screen : editor.project().screens)
        EXPECT_EQ(screen.resolution, hd);
    Editor::settle();
    // The editor's minimum of 800 × 768, where the screen has room for it (the headless one is
    // 800 wide, of which its frame takes 4).
    const QSize room = editor.window.screen()->availableGeometry().size() - QSize(4, 4);
    const QSize minimum = QSize(800, 768).boundedTo(room);
    EXPECT_EQ(editor.window.maximumSize(), QSize(1920, 1170));
    EXPECT_EQ(editor.window.minimumSize(), minimum);
    // Without a screen the smaller limit yields to the editor's own minimum.
    editor.manager().setSelectedScreen(std::nullopt);
    Editor::settle();
    EXPECT_EQ(editor.window.maximumSize(), QSize(800, 690).expandedTo(minimum));
}

TEST(Editor, ToolbarOpensPreviewAndDisablesWhatIsMissing)
{
    Editor editor;
    QAction *preview = nullptr;
    QAction *settings = nullptr;
    for (QAction *action : editor.view->toolBar()->actions()) {
        if (action->toolTip() == "Preview kiosk")
            preview = action;
        if (action->toolTip() == "Project settings")
            settings = action;
    }
    ASSERT_TRUE(preview && settings);
    EXPECT_FALSE(settings->isEnabled()); // no settings sheet yet
    preview->trigger();
    preview->trigger();
    ASSERT_EQ(editor.previews.size(), 2);
    EXPECT_EQ(editor.previews.at(0), editor.project());
}

namespace {

// Pointer gestures on the editor's canvas, in scene (screen) units.
struct Pointer
{
    AdvancedCanvasView *canvas;
    QPoint at(QPointF scene) const { return canvas->mapFromScene(scene); }
    void press(QPointF p) { QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, at(p)); }
    void moveTo(QPointF p)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at(p)),
                          QPointF(canvas->viewport()->mapToGlobal(at(p))), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas->viewport(), &event);
    }
    void release(QPointF p) { QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, at(p)); }
    void click(QPointF p)
    {
        press(p);
        release(p);
    }
    void drag(QPointF from, QPointF to, int steps = 4)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            moveTo(from + (to - from) * double(i) / steps);
        release(to);
    }
};

StalloraDocument unsnappedDocument()
{
    StalloraDocument document = twoScreenDocument();
    document.project.settings.snapToGrid = false;
    return document;
}

} // namespace

TEST(EditorGestures, MovesWriteTheDocumentAndUndoTakesBackOnlyThePosition)
{
    Editor editor(unsnappedDocument());
    editor.selectScreen(1);
    Editor::settle();
    Pointer pointer{editor.view->canvas()};
    // The label stands at (10, 10), 100 by 30: select it, then drag it by (100, 50).
    pointer.click({60, 25});
    ASSERT_EQ(editor.view->selectedComponent()->properties.value("text"), "Hello");
    NotificationRecorder posts;
    pointer.drag({60, 25}, {160, 75});
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.at(0).position, (Point{110, 60}));
    EXPECT_GE(posts.named(NotificationNames::inspectorSelectionChanged).size(), 3);
    EXPECT_EQ(editor.undo->undoActionName(), "Move Component");

    // Another edit of the same component after the move (in-place text, no undo of its own).
    editor.binding.modify([](StalloraDocument &d) {
        d.project.screens[1].components[0].properties["text"] = "Later";
    });
    editor.undo->undo();
    Editor::settle();
    PlacedComponent label = editor.project().screens.at(1).components.at(0);
    EXPECT_EQ(label.position, (Point{10, 10}));
    EXPECT_EQ(label.properties.value("text"), "Later");
    EXPECT_EQ(editor.manager().selectedComponent()->id, label.id);

    editor.undo->redo();
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.at(0).position, (Point{110, 60}));
    editor.undo->undo();
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.at(0).position, (Point{10, 10}));

    // A drag that comes back to where it began is still a step to undo.
    editor.undo->removeAllActions();
    pointer.press({60, 25});
    pointer.moveTo({160, 75});
    pointer.moveTo({60, 25});
    pointer.release({60, 25});
    editor.undo->closeEventGroup();
    EXPECT_EQ(editor.undo->undoActionName(), "Move Component");
}

TEST(EditorGestures, ResizesRegisterOnceAndUndoRestoresTheSize)
{
    Editor editor(unsnappedDocument());
    editor.selectScreen(1);
    Editor::settle();
    Pointer pointer{editor.view->canvas()};
    pointer.click({60, 25});
    // The handle sits on the bottom-right corner (110, 40).
    pointer.drag({110, 40}, {170, 90});
    Editor::settle();
    const PlacedComponent resized = editor.project().screens.at(1).components.at(0);
    EXPECT_EQ(resized.size, (Size{160, 80}));
    EXPECT_EQ(resized.position, (Point{10, 10}));
    EXPECT_EQ(editor.undo->undoActionName(), "Resize Component");
    editor.undo->undo();
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.at(0).size, (Size{100, 30}));
}

// The ways an in-place edit ends, each followed, where it leaves the label selected, by Delete.
struct EditEnding
{
    const char *name;
    std::function<void(Editor &, Pointer &)> end;
    // Whether Delete then deletes the label: after a switch of screen it is selected again first.
    bool deletes = true;
    std::function<void(Editor &, Pointer &)> reselect = {};
};

void PrintTo(const EditEnding &ending, std::ostream *out)
{
    *out << ending.name;
}

class InPlaceEditEnding : public ::testing::TestWithParam<EditEnding>
{};

// In-place text is written with every key and has no undo of its own. However the edit ends, the
// field goes with it: the keyboard is the canvas's again, a typed key writes nothing, and Undo and
// Delete are the window's again, not the field's.
TEST_P(InPlaceEditEnding, GivesTheKeysBackToTheWindow)
{
    const EditEnding &ending = GetParam();
    Editor editor(unsnappedDocument());
    // The window's Undo command, as the menu bar carries it.
    int undos = 0;
    QAction undoCommand(&editor.window);
    undoCommand.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(&undoCommand, &QAction::triggered, [&] { ++undos; });
    editor.window.addAction(&undoCommand);
    editor.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.window));
    editor.selectScreen(1);
    Editor::settle();
    AdvancedCanvasView *canvas = editor.view->canvas();
    Pointer pointer{canvas};
    const auto text = [&] {
        const auto &screen = editor.project().screens.at(1);
        return screen.components.isEmpty() ? QString()
                                           : screen.components.at(0).properties.value("text");
    };
    // A user's double click: its first click selects the label.
    pointer.click({60, 25});
    QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, pointer.at({60, 25}));
    pointer.release({60, 25});
    Editor::settle();
    ASSERT_TRUE(editor.view->editingComponentId().has_value());
    // Keys reach the in-place field through the canvas, which has the keyboard.
    ASSERT_TRUE(canvas->hasFocus());
    QTest::keyClicks(canvas, "!");
    Editor::settle();
    ASSERT_EQ(text(), "Hello!");
    EXPECT_FALSE(editor.undo->canUndo());

    ending.end(editor, pointer);
    Editor::settle();
    EXPECT_FALSE(editor.view->editingComponentId().has_value());
    EXPECT_FALSE(canvas->state().editingComponentId.has_value());
    EXPECT_EQ(canvas->scene()->focusItem(), nullptr);
    QTest::keyClicks(canvas, "2");
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    Editor::settle();
    EXPECT_EQ(text(), "Hello!");
    EXPECT_EQ(undos, 1);

    if (ending.reselect)
        ending.reselect(editor, pointer);
    QTest::keyClick(canvas, Qt::Key_Delete);
    Editor::settle();
    EXPECT_EQ(editor.project().screens.at(1).components.isEmpty(), ending.deletes);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, InPlaceEditEnding,
    ::testing::Values(EditEnding{"Return",
                                 [](Editor &editor, Pointer &) {
                                     QTest::keyClick(editor.view->canvas(), Qt::Key_Return);
                                 }},
                      EditEnding{"Escape",
                                 [](Editor &editor, Pointer &) {
                                     QTest::keyClick(editor.view->canvas(), Qt::Key_Escape);
                                 }},
                      EditEnding{"EmptySpot",
                                 [](Editor &, Pointer &pointer) {
                                     pointer.click({600, 500});
                                 }},
                      EditEnding{"AnotherScreen",
                                 [](Editor &editor, Pointer &) { editor.selectScreen(0); }, true,
                                 [](Editor &editor, Pointer &pointer) {
                                     editor.selectScreen(1);
                                     Editor::settle();
                                     pointer.click({60, 25});
                                 }},
                      EditEnding{"DocumentGone",
                                 [](Editor &editor, Pointer &) { editor.view->handleDisappear(); },
                                 false}),
    [](const auto &info) { return std::string(info.param.name); });

// A click on an empty spot of the page, and a switch to another screen, leave nothing selected
// anywhere: not in the editor, not in its editing state (which the menu commands and the
// inspector follow), and the trash button has nothing to act on.
TEST(EditorGestures, AnEmptySpotOrAnotherScreenLeavesNothingSelected)
{
    Editor editor(unsnappedDocument());
    editor.selectScreen(1);
    Editor::settle();
    Pointer pointer{editor.view->canvas()};
    const auto selectLabel = [&] {
        pointer.click({60, 25});
        ASSERT_TRUE(editor.manager().selectedComponent().has_value());
        ASSERT_TRUE(editor.view->deleteAction()->isEnabled());
    };
    const auto expectNothingSelected = [&](const char *after) {
        EXPECT_FALSE(editor.view->selectedComponent().has_value()) << after;
        EXPECT_FALSE(editor.manager().selectedComponent().has_value()) << after;
        EXPECT_FALSE(editor.view->deleteAction()->isEnabled()) << after;
        // What a command would act on is gone: Duplicate does nothing.
        const auto before = editor.manager().currentDocument();
        editor.manager().duplicateSelectedComponent();
        EXPECT_EQ(editor.manager().currentDocument(), before) << after;
    };

    selectLabel();
    pointer.click({600, 500});
    expectNothingSelected("a click on an empty spot");

    selectLabel();
    NotificationRecorder posts;
    editor.selectScreen(0);
    expectNothingSelected("another screen");
    Editor::settle(80);
    const QList<Notification> notices = posts.named(NotificationNames::inspectorSelectionChanged);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_FALSE(notices.last().userInfo.value(NotificationKeys::selectedComponent).isValid());
    // Back on the label's screen, it is not selected again by itself.
    editor.selectScreen(1);
    Editor::settle(80);
    expectNothingSelected("back on its screen");

    // A screen added (and selected) is another screen too.
    selectLabel();
    editor.manager().addScreen();
    expectNothingSelected("a screen added");
}

// Duplicate selects the copy, in the editing state and on the canvas alike; its undo selects the
// source again.
TEST(EditorGestures, DuplicateSelectsTheCopyAndItsUndoTheSource)
{
    Editor editor(unsnappedDocument());
    editor.selectScreen(1);
    Editor::settle();
    Pointer pointer{editor.view->canvas()};
    pointer.click({60, 25});
    ASSERT_TRUE(editor.manager().selectedComponent().has_value());
    const QUuid source = editor.manager().selectedComponent()->id;
    const AdvancedCanvasView *canvas = editor.view->canvas();
    // The component each refresh of the canvas showed selected.
    std::vector<std::optional<QUuid>> refreshes;
    QObject::connect(editor.view, &ContentView::canvasRefreshed, editor.view, [&] {
        const auto &selected = canvas->state().selectedComponent;
        refreshes.push_back(selected ? std::optional(selected->id) : std::nullopt);
    });

    editor.manager().duplicateSelectedComponent();
    Editor::settle(80);
    ASSERT_TRUE(editor.manager().selectedComponent().has_value());
    const QUuid copy = editor.manager().selectedComponent()->id;
    EXPECT_NE(copy, source);
    EXPECT_EQ(editor.view->selectedComponent()->id, copy);
    EXPECT_TRUE(canvas->componentView(copy)->isSelected());
    EXPECT_FALSE(canvas->componentView(source)->isSelected());
    // The copy is shown selected from the first: the canvas is not redrawn with the source's
    // frame first and the copy's a turn later.
    ASSERT_FALSE(refreshes.empty());
    for (const auto &selected : refreshes)
        EXPECT_EQ(selected, copy);

    editor.undo->undo();
    Editor::settle(80);
    EXPECT_EQ(editor.manager().selectedComponent()->id, source);
    EXPECT_TRUE(canvas->componentView(source)->isSelected());
}

// With no screen to show, the content is the 800 × 600 page frame on white with the blue border
// two points wide inside its edge, centred in the window, not the whole content area.
TEST(Editor, NoScreenShowsTheWhiteFrameWithTheBlueBorder)
{
    StalloraDocument document = twoScreenDocument();
    document.project.screens.clear();
    Editor editor(document);
    Editor::settle();
    ASSERT_FALSE(editor.manager().selectedScreen().has_value());
    auto *frame = editor.view->findChild<QWidget *>("noScreenFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), QSize(800, 600));

    const QImage image = frame->grab().toImage();
    const QColor blue(0x00, 0x7A, 0xFF);
    for (QPoint p : {QPoint(0, 0), QPoint(1, 300), QPoint(400, 1), QPoint(799, 599),
                     QPoint(798, 300), QPoint(400, 598)})
        EXPECT_EQ(image.pixelColor(p), blue) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(2, 2), QPoint(20, 20), QPoint(797, 300), QPoint(400, 597)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();

    // Centred in a content area larger than the frame.
    editor.window.resize(1200, 900);
    Editor::settle();
    const QRect inView(frame->mapTo(editor.view, QPoint(0, 0)), frame->size());
    EXPECT_NEAR(inView.center().x(), editor.view->rect().center().x(), 1);
    EXPECT_NEAR(inView.center().y(), editor.view->rect().center().y(), 1);
}

// The texts of the no-screen view are secondary, the title in the title-2 size and the line
// below it in the caption size; "Create New Screen" is the prominent button.
TEST(Editor, NoScreenTextsAreSecondaryAndCreateNewScreenIsProminent)
{
    StalloraDocument document = twoScreenDocument();
    document.project.screens.clear();
    Editor editor(document);
    Editor::settle();
    auto *frame = editor.view->findChild<QWidget *>("noScreenFrame");
    ASSERT_NE(frame, nullptr);
    const QImage image = frame->grab().toImage();

    const struct
    {
        const char *text;
        PlatformStyle::TextStyle style;
    } texts[] = {{"No Screen Selected", PlatformStyle::TextStyle::title2},
                 {"Select a screen from the screens panel to start designing",
                  PlatformStyle::TextStyle::caption}};
    for (const auto &t : texts) {
        SCOPED_TRACE(t.text);
        QLabel *label = nullptr;
        for (QLabel *candidate : frame->findChildren<QLabel *>())
            if (candidate->text() == t.text)
                label = candidate;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font().pixelSize(), int(PlatformStyle::textStyleSize(t.style)));
        // Half-strength ink on the white page: never darker than mid-grey.
        int darkest = 255;
        const QRect area = label->geometry() & image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 200) << "no ink";
        EXPECT_GE(darkest, 0x70);
    }

    QPushButton *create = nullptr;
    for (QPushButton *button : frame->findChildren<QPushButton *>())
        if (button->text() == "Create New Screen")
            create = button;
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(looksProminent(create));
}

// A window opens at the size that shows its whole page at 100 %: the page's width by its height
// and 90 (toolbar and title bar), never below the editor's minimum, cut to the free area of its
// screen and placed inside it, also when asked to open partly off the screen. Where the page
// does not fit, the canvas scrolls. (The headless screen is 800 × 800.)
TEST(Editor, WindowOpensShowingItsWholePageInsideTheScreen)
{
    struct Case
    {
        const char *name;
        qint64 width, height;
        std::optional<QPoint> position;
    };
    const Case cases[] = {
        {"700 x 600", 700, 600, std::nullopt},
        {"700 x 600 asked off the screen", 700, 600, QPoint(5000, 4000)},
        {"1024 x 768", 1024, 768, std::nullopt},
        {"1920 x 1080 asked above and left", 1920, 1080, QPoint(-300, -200)},
    };
    for (const Case &c : cases) {
        StalloraDocument document = twoScreenDocument();
        document.project.screens[0].resolution.width = c.width;
        document.project.screens[0].resolution.height = c.height;
        Editor editor(document, c.position);
        Editor::settle(150);
        const QRect available = editor.window.screen()->availableGeometry();
        EXPECT_TRUE(available.contains(editor.window.frameGeometry())) << c.name;
        AdvancedCanvasView *canvas = editor.view->canvas();
        const QRect viewport = canvas->viewport()->rect();
        const QSize wanted(int(c.width), int(c.height) + 90);
        const QSize room = available.size() - QSize(4, 4); // the headless frame
        if (wanted.width() <= room.width() && wanted.height() <= room.height()) {
            EXPECT_EQ(editor.window.size(), wanted.expandedTo(QSize(796, 768))) << c.name;
            const QRect page = canvas->mapFromScene(QRectF(0, 0, double(c.width), double(c.height)))
                                   .boundingRect();
            EXPECT_TRUE(viewport.contains(page.adjusted(0, 0, -1, -1))) << c.name;
            EXPECT_FALSE(canvas->horizontalScrollBar()->isVisible()) << c.name;
            EXPECT_FALSE(canvas->verticalScrollBar()->isVisible()) << c.name;
        } else {
            EXPECT_EQ(editor.window.size(), room) << c.name;
            EXPECT_TRUE(canvas->horizontalScrollBar()->isVisible()) << c.name;
            EXPECT_TRUE(canvas->verticalScrollBar()->isVisible()) << c.name;
            canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
            canvas->verticalScrollBar()->setValue(canvas->verticalScrollBar()->maximum());
            EXPECT_TRUE(viewport.contains(
                canvas->mapFromScene(QPointF(double(c.width - 1), double(c.height - 1)))))
                << c.name;
        }
    }
}
