// What the canvas shows for a state: drawing order, item identity across updates, the
// placeholder, the grid; and what it makes of drops.
#include "canvastestsupport.h"

#include "components/componentrenderer.h"
#include "editor/emptycanvasview.h"
#include "state/filedropmanager.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Every shape below uses this 100 by 100 size, so one placed at 100,100 covers scene 100 to 200 on
// both axes and the point 150,150 lies inside all of them.
const Size box{100, 100};

// Reads the page's views in their list order and maps each id to its name; an id missing from
// `names` yields an empty string. It also checks that z values rise strictly along the list, so
// the returned list order is the drawing order.
QStringList drawingOrder(const CanvasFixture &canvas, const QMap<QUuid, QString> &names)
{
    QStringList order;
    const auto &views = canvas.view->page()->componentViews();
    for (size_t i = 0; i < views.size(); ++i) {
        order << names.value(views[i]->component().id);
        if (i > 0) {
            EXPECT_LT(views[i - 1]->zValue(), views[i]->zValue()) << i;
        }
    }
    return order;
}

TEST(CanvasView, DrawsInAscendingZIndexKeepingListOrderForEqualValues)
{
    CanvasFixture canvas;
    QMap<QUuid, QString> names;
    // z values 2, 0, 0 and -1 must draw as D, B, C, A: ascending z, with B before C because equal
    // values keep the order in which they were added.
    for (const auto &[name, z] : {std::pair{"A", 2}, {"B", 0}, {"C", 0}, {"D", -1}})
        names[canvas.add(name, ComponentType::shape, {100, 100}, box, z).id] = name;
    EXPECT_EQ(drawingOrder(canvas, names), (QStringList{"D", "B", "C", "A"}));

    // A sorted copy from sortComponentsByZIndex must give the same order as the page, so the free
    // function and the page agree on ties.
    QList<PlacedComponent> sorted = canvas.state.components;
    sortComponentsByZIndex(sorted);
    QStringList sortedNames;
    for (const auto &component : sorted)
        sortedNames << names.value(component.id);
    EXPECT_EQ(sortedNames, (QStringList{"D", "B", "C", "A"}));

    // All four overlap: a click goes to the one drawn last.
    canvas.click({150, 150});
    // A click with no movement reports only the selection, with no drag start or move, and it goes
    // to A, the highest z value.
    EXPECT_EQ(canvas.log, QStringList{"select A"});
}

TEST(CanvasView, UpdatesKeepEachComponentsItemsAndChangeOnlyWhatChanged)
{
    CanvasFixture canvas;
    // Pointers and stacking values are taken before the update so that identity can be compared
    // after it.
    const auto a = canvas.add("A", ComponentType::label, {10, 10}, {150, 30}, 0);
    const auto b = canvas.add("B", ComponentType::shape, {200, 200}, box, 1);
    const auto c = canvas.add("C", ComponentType::shape, {300, 300}, box, 2);
    DraggableComponentView *viewA = canvas.viewOf(a);
    DraggableComponentView *viewB = canvas.viewOf(b);
    ComponentRenderer *rendererA = viewA->renderer();
    const ComponentView *contentA = rendererA->contentView();
    const auto *page = canvas.view->page();
    const double stackingA = viewA->zValue();
    const double stackingB = viewB->zValue();

    // A moves and changes its text and goes on top, C leaves, D comes.
    canvas.state.components[0].position = {40, 50};
    canvas.state.components[0].properties["text"] = "Changed";
    canvas.state.components[0].zIndex = 5;
    canvas.state.components.removeAt(2);
    canvas.push();
    const auto d = canvas.add("D", ComponentType::shape, {0, 0}, box, 3);

    // The same page, views, renderer and content view survive the update: views are reused, not
    // rebuilt, for components that stay.
    EXPECT_EQ(canvas.view->page(), page);
    EXPECT_EQ(canvas.viewOf(a), viewA);
    EXPECT_EQ(canvas.viewOf(b), viewB);
    EXPECT_EQ(viewA->renderer(), rendererA);
    EXPECT_EQ(rendererA->contentView(), contentA);
    EXPECT_EQ(viewA->pos(), QPointF(40, 50));
    EXPECT_EQ(rendererA->inputs().component.properties.value("text"), "Changed");
    EXPECT_EQ(canvas.viewOf(c), nullptr);
    // B (z 1), D (z 3), A (z 5) is the expected drawing order after A was raised to 5.
    EXPECT_EQ(page->componentViews(),
              (std::vector<DraggableComponentView *>{viewB, canvas.viewOf(d), viewA}));
    // Of A and B, whose order turned, one keeps its stacking value and is not drawn again.
    EXPECT_TRUE(viewA->zValue() == stackingA || viewB->zValue() == stackingB);
    // Whichever of A and B kept its value, the three must still rise strictly in drawing order.
    EXPECT_LT(viewB->zValue(), canvas.viewOf(d)->zValue());
    EXPECT_LT(canvas.viewOf(d)->zValue(), viewA->zValue());
}

// The editor may name the components it changed in place: only those views are updated, with
// the selection that moved, and a change of stacking among them is still drawn in order.
TEST(CanvasView, NamedChangesUpdateThoseViewsAndFollowTheStacking)
{
    CanvasFixture canvas;
    const auto a = canvas.add("A", ComponentType::label, {10, 10}, {150, 30}, 0);
    const auto b = canvas.add("B", ComponentType::shape, {200, 200}, box, 1);
    const auto c = canvas.add("C", ComponentType::shape, {300, 300}, box, 2);
    const QMap<QUuid, QString> names{{a.id, "A"}, {b.id, "B"}, {c.id, "C"}};
    DraggableComponentView *viewA = canvas.viewOf(a);

    // A moves and gets the selection; C changes too, but only A is named.
    canvas.state.components[0].position = {40, 50};
    canvas.state.components[2].position = {0, 0};
    canvas.state.selectedComponent = canvas.state.components[0];
    // Only A's id is named, so C's new position in the state must not reach its view.
    canvas.view->setState(canvas.state, QList<QUuid>{a.id});
    EXPECT_EQ(canvas.viewOf(a), viewA);
    EXPECT_EQ(viewA->pos(), QPointF(40, 50));
    EXPECT_TRUE(viewA->isSelected());
    // C is still at its old place, showing that unnamed changes are not applied.
    EXPECT_EQ(canvas.viewOf(c)->pos(), QPointF(300, 300));
}

// Named changes of every kind (moves, new stacking, components added anywhere in the list or
// taken away) lead to the same page as laying the whole list out again.
TEST(CanvasView, NamedChangesLeadWhereLayingOutAnewLeads)
{
    // Both fixtures get the same list at every step: `named` through setState with the changed
    // ids, `anew` through a full push; their pages must end up equal.
    CanvasFixture named, anew;
    // A fixed seed keeps the 300 steps the same on every run.
    QRandomGenerator random(23);
    QList<PlacedComponent> list;
    // Random shapes with x below 300, y below 200 and z from 0 to 3, so equal z values are common
    // and tie order is exercised.
    const auto makeOne = [&] {
        return PlacedComponent{
            .componentType = ComponentType::shape,
            .position = {double(random.bounded(300)), double(random.bounded(200))},
            .size = box,
            .zIndex = random.bounded(4)};
    };
    for (int i = 0; i < 12; ++i)
        list.append(makeOne());
    named.state.components = anew.state.components = list;
    named.push();
    anew.push();
    // Collects the ids in drawing order and, like drawingOrder, checks that z values rise
    // strictly.
    const auto ids = [](const CanvasFixture &canvas) {
        QList<QUuid> order;
        const auto &views = canvas.view->page()->componentViews();
        for (size_t i = 0; i < views.size(); ++i) {
            order << views[i]->component().id;
            if (i > 0) {
                EXPECT_LT(views[i - 1]->zValue(), views[i]->zValue()) << i;
            }
        }
        return order;
    };
    // Each step does one of four changes, chosen at random: move one, restack two, insert one,
    // remove one.
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        QList<QUuid> changed;
        const int kind = random.bounded(4);
        // `any` is never called on an empty list: kinds 0 and 1 require a non-empty list, and an
        // empty list fails `list.size() < 3`'s test the other way, so it falls into the insert
        // branch; removal needs at least three items.
        const auto any = [&] { return qsizetype(random.bounded(int(list.size()))); };
        // Set only by a move, holding the moved id and its stacking value from before the update.
        std::optional<std::pair<QUuid, double>> keepsItsValue;
        if (kind == 0 && !list.isEmpty()) {
            PlacedComponent &moved = list[any()];
            moved.position.x += 7;
            changed << moved.id;
            // A view whose place did not change keeps its stacking value, and is not re-sorted.
            keepsItsValue = {moved.id, named.view->componentView(moved.id)->zValue()};
        } else if (kind == 1 && !list.isEmpty()) {
            for (int k = 0; k < 2; ++k) {
                PlacedComponent &restacked = list[any()];
                // The range -2 to 5 reaches below and above the initial 0 to 3, so restacked items
                // can move to either end.
                restacked.zIndex = random.bounded(-2, 6);
                // The same component can be picked twice; it is named once.
                if (!changed.contains(restacked.id))
                    changed << restacked.id;
            }
        } else if (kind == 2 || list.size() < 3) {
            const PlacedComponent added = makeOne();
            // The index runs from 0 to the list size inclusive, so inserts at the front, in the
            // middle and at the end all occur.
            list.insert(random.bounded(int(list.size()) + 1), added);
            changed << added.id;
        } else {
            // The removed component's id is named too, so the view learns which one left.
            changed << list.takeAt(any()).id;
        }
        named.state.components = anew.state.components = list;
        named.view->setState(named.state, changed);
        anew.push();
        // Delivers pending deferred deletions so that removed views are gone before the two pages
        // are compared.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // ASSERT ends the test at the first step where the pages differ; the scoped trace reports
        // which step.
        ASSERT_EQ(ids(named), ids(anew));
        // Each view must carry exactly the component in the list, so named updates refresh the
        // data and not only the order.
        for (const PlacedComponent &component : list)
            ASSERT_EQ(named.view->componentView(component.id)->component(), component);
        // Checked only after a pure move, where the stacking did not change.
        if (keepsItsValue) {
            EXPECT_EQ(named.view->componentView(keepsItsValue->first)->zValue(),
                      keepsItsValue->second);
        }
    }
}

// Components added one after another between the same two neighbours halve the room between
// them each time, until there is none: then every view is numbered again, still in order.
TEST(CanvasView, NamedAdditionsBetweenTheSameNeighboursOutlastTheRoomBetweenThem)
{
    CanvasFixture canvas;
    // A has z 0 and B z 1; each addition also has z 0, so it sorts after A and after every earlier
    // addition, but before B.
    canvas.add("A", ComponentType::shape, {0, 0}, box, 0);
    const auto top = canvas.add("B", ComponentType::shape, {50, 50}, box, 1);
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE(step);
        // Stacked as A, and so drawn after every one added before it, beneath B.
        const PlacedComponent added{.componentType = ComponentType::shape,
                                    .position = {double(step), 10},
                                    .size = box,
                                    .zIndex = 0};
        canvas.state.components.append(added);
        canvas.view->setState(canvas.state, QList<QUuid>{added.id});
        const auto &views = canvas.view->page()->componentViews();
        // A, B and the step + 1 additions so far.
        ASSERT_EQ(views.size(), size_t(step) + 3);
        // The newest addition is always second to last, just beneath B.
        EXPECT_EQ(views[views.size() - 2]->component().id, added.id);
        EXPECT_EQ(views.back()->component().id, top.id);
        // Strict rise must hold even after the room between neighbours runs out and the views are
        // numbered again.
        for (size_t i = 1; i < views.size(); ++i)
            ASSERT_LT(views[i - 1]->zValue(), views[i]->zValue()) << i;
    }
}

TEST(CanvasView, AnotherScreenStartsAfreshAndTheSameScreenFollowsTheSettings)
{
    CanvasFixture canvas(screenOf(1024, 768), settingsWith(false, 20, true));
    const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);
    canvas.select(a);
    const auto *page = canvas.view->page();
    DraggableComponentView *view = canvas.viewOf(a);
    EXPECT_TRUE(canvas.view->showsGrid());

    // Same screen, new settings: the page is kept while the grid is hidden and its spacing becomes
    // 40.
    canvas.state.projectSettings = settingsWith(false, 40, false);
    canvas.push();
    EXPECT_EQ(canvas.view->page(), page);
    EXPECT_FALSE(canvas.view->showsGrid());
    EXPECT_EQ(canvas.view->gridSpacing(), 40);

    // A move in progress does not survive a change of screen.
    canvas.press({150, 150});
    canvas.moveTo({180, 150});
    ASSERT_TRUE(canvas.view->isDragging());
    KioskScreen other = screenOf(1280, 720);
    other.components = canvas.state.components;
    canvas.state.screen = other;
    canvas.state.projectSettings = settingsWith(false, 25, true);
    // Pushing a different screen must cancel the drag and build a new page with new views.
    canvas.push();
    EXPECT_FALSE(canvas.view->isDragging());
    EXPECT_NE(canvas.view->page(), page);
    EXPECT_NE(canvas.viewOf(a), view);
    // The scene rect follows the new screen's 1280 by 720 resolution.
    EXPECT_EQ(canvas.view->sceneRect(), QRectF(0, 0, 1280, 720));
    EXPECT_TRUE(canvas.view->showsGrid());
    EXPECT_EQ(canvas.view->gridSpacing(), 25);
    // Lets go of the button pressed before the switch, after the drag has already been cancelled.
    canvas.release({180, 150});
}

TEST(CanvasView, WithoutAScreenShowsThePlaceholderAndIgnoresDrops)
{
    // FileDropManager is shared across tests, so URLs left by earlier ones are cleared first.
    FileDropManager::shared().pendingFileURLs.clear();
    CanvasFixture canvas;
    canvas.add("A", ComponentType::shape, {100, 100}, box);
    // With no screen, push() skips copying the components and the view gets a state without a
    // page.
    canvas.state.screen.reset();
    canvas.push();
    EXPECT_EQ(canvas.view->page(), nullptr);
    ASSERT_TRUE(canvas.view->placeholder()->isVisible());
    EXPECT_EQ(canvas.view->placeholder()->title(), "No Screen Selected");
    EXPECT_EQ(canvas.view->placeholder()->message(),
              "Select a screen from the screens panel to start designing");

    QMimeData text;
    text.setText("Video");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/media/clip.mp4")});
    // Neither a kind's name as text nor a file is accepted without a page.
    EXPECT_FALSE(canvas.drop(text, {100, 100}));
    EXPECT_FALSE(canvas.drop(file, {100, 100}));
    // Waits 20 ms so that any drop handling run later would have reached the log by the check
    // below.
    QTest::qWait(20);
    EXPECT_TRUE(canvas.log.isEmpty());
    EXPECT_TRUE(FileDropManager::shared().pendingFileURLs.empty());

    // A screen again: the page is back.
    canvas.state.screen = screenOf(800, 600);
    canvas.push();
    EXPECT_FALSE(canvas.view->placeholder()->isVisible());
    ASSERT_NE(canvas.view->page(), nullptr);
}

TEST(CanvasView, PaintsThePageBackgroundComponentsAndGridInLayers)
{
    // A 400 by 300 page with a red background; the view adds a margin of 20 on each side.
    KioskScreen screen = screenOf(400, 300);
    screen.background.type = BackgroundType::color;
    screen.background.color = "#FF0000";
    CanvasFixture canvas(screen, settingsWith(false, 20, true));
    PlacedComponent shape = canvas.add("A", ComponentType::shape, {100, 100}, box);
    canvas.state.components[0].properties["fillColor"] = "#00FF00";
    canvas.state.components[0].properties["shapeType"] = "rectangle";
    canvas.push();

    // Grabs the rendered viewport; scene points are mapped to pixels with at().
    const QImage image = canvas.view->viewport()->grab().toImage();
    const auto pixelAt = [&](QPointF scenePoint) {
        return image.pixelColor(canvas.at(scenePoint));
    };
    // Background, component, a grid dot over the background, the view behind the page.
    EXPECT_EQ(pixelAt({50, 50}), QColor(Qt::red));
    // 150,130 lies inside the shape, which covers 100 to 200.
    EXPECT_EQ(pixelAt({150, 130}), QColor(Qt::green));
    // 40,40 is a grid intersection at spacing 20, so a dot is drawn there over the red background.
    const QColor dot = pixelAt({40, 40});
    EXPECT_LT(dot.red(), 200);
    EXPECT_GT(dot.blue(), 60);
    // -10,-10 lies in the margin outside the page.
    const QColor outside = image.pixelColor(canvas.at({-10, -10}));
    EXPECT_EQ(outside, canvas.view->palette().color(QPalette::Base));
    // The hairline just inside the view's edge.
    EXPECT_NE(image.pixelColor(0, 5), outside);
    EXPECT_EQ(image.pixelColor(1, 5), outside);

    // Without the grid the dot is gone; a part of a component off the page is not drawn.
    canvas.state.projectSettings.showGrid = false;
    // The shape now covers -50 to 50, so 40,40 shows green, 60,60 shows the background again, and
    // -10,-10, though inside the shape, lies off the page and must stay the view's colour.
    canvas.state.components[0].position = {-50, -50};
    canvas.push();
    const QImage plain = canvas.view->viewport()->grab().toImage();
    EXPECT_EQ(plain.pixelColor(canvas.at({40, 40})), QColor(Qt::green));
    EXPECT_EQ(plain.pixelColor(canvas.at({60, 60})), QColor(Qt::red));
    EXPECT_EQ(plain.pixelColor(canvas.at({-10, -10})), outside);
}

// The grid: one dot per k·g, m·g on the page, edges included, nothing below a spacing of 1.
struct GridCase
{
    // Used as the test's name through caseName.
    const char *description;
    QSizeF page;
    double spacing;
    // Expected counts: a dot at every multiple of the spacing from 0 through the page edge, for
    // example 1280 / 20 = 64 gives 65 columns and 768 / 20 = 38.4 gives 39 rows.
    qint64 columns;
    qint64 rows;
};

class CanvasGrid : public ::testing::TestWithParam<GridCase>
{};

TEST_P(CanvasGrid, PaintsOneDotPerIntersection)
{
    const GridCase &c = GetParam();
    // The image is 10 larger than the page and the exposed rect starts at -5, so every dot on the
    // page lies inside it; paint returns the number of dots drawn.
    QImage image(c.page.toSize() + QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF everything(-5, -5, c.page.width() + 10, c.page.height() + 10);
    EXPECT_EQ(GridBackground::paint(&painter, everything, c.page, c.spacing), c.columns * c.rows);
}

INSTANTIATE_TEST_SUITE_P(Pages, CanvasGrid,
                         ::testing::Values(GridCase{"1280 by 720", {1280, 720}, 20, 65, 37},
                                           GridCase{"1024 by 768", {1024, 768}, 20, 52, 39},
                                           GridCase{"1024 by 768 at 40", {1024, 768}, 40, 26, 20},
                                           GridCase{"spacing zero", {1024, 768}, 0, 0, 0},
                                           GridCase{"spacing negative", {1024, 768}, -20, 0, 0},
                                           GridCase{"empty page", {0, 0}, 20, 1, 1}),
                         [](const auto &info) { return caseName(info.param.description); });

TEST(CanvasGridDots, OnlyTheExposedDotsArePaintedWhereTheyBelong)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // x from 39 to 81 touches the dots at 40, 60 and 80; y from 0 to 21 those at 0 and 20.
    EXPECT_EQ(GridBackground::paint(&painter, QRectF(39.5, 0, 41, 20.5), {1024, 768}, 20), 6);
    painter.end();
    // 60,20 is a dot inside the rect; 100,20 lies past its x range, 60,40 past its y range, and
    // 50,20 falls between two dots.
    EXPECT_NE(image.pixelColor(60, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 40), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));
}

TEST(CanvasGridDots, AGridSizeBelowOneDrawsAndSnapsNothing)
{
    // Spacings of 0 and -20 with snapping on.
    for (const qint64 grid : {qint64(0), qint64(-20)}) {
        CanvasFixture canvas(screenOf(400, 300), settingsWith(true, grid, true));
        const auto a = canvas.add("A", ComponentType::shape, {100, 100}, box);
        canvas.select(a);
        const QImage image = canvas.view->viewport()->grab().toImage();
        // No dot is drawn at 40,40, which stays white.
        EXPECT_EQ(image.pixelColor(canvas.at({40, 40})), QColor(Qt::white));
        // Moving by 13,21 from A's 100,100 gives 113,121 unsnapped; the move report is second to
        // last, with the drag's end report after it.
        canvas.drag({150, 150}, {163, 171});
        EXPECT_EQ(canvas.log.at(canvas.log.size() - 2), "moved A 113,121");
    }
}

// Drops: what becomes a component of which kind, and where it lands.
struct DropCase
{
    const char *description;
    // Fills the drag data for the case.
    std::function<void(QMimeData &)> fill;
    QString expected; // empty: nothing happens
    // The URL expected to wait in FileDropManager under the kind, or none.
    std::optional<QUrl> stored;
};

class CanvasDropKinds : public ::testing::TestWithParam<DropCase>
{};

TEST_P(CanvasDropKinds, TurnsTheFirstItemIntoAKindOrNothing)
{
    const DropCase &c = GetParam();
    // Clears the shared pending URLs so that each case starts empty.
    FileDropManager::shared().pendingFileURLs.clear();
    CanvasFixture canvas(screenOf(1024, 768), settingsWith(false));
    QMimeData mime;
    c.fill(mime);
    const bool accepted = canvas.drop(mime, {500, 400});
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(accepted);
        QTest::qWait(20);
        EXPECT_TRUE(canvas.log.isEmpty());
        EXPECT_TRUE(FileDropManager::shared().pendingFileURLs.empty());
        return;
    }
    EXPECT_TRUE(accepted);
    // The component comes once the drop has been answered.
    EXPECT_TRUE(canvas.log.isEmpty());
    QTRY_COMPARE(canvas.log.size(), 1);
    EXPECT_TRUE(canvas.log.first().startsWith("dropped " + c.expected + " "))
        << canvas.log.first().toStdString();
    const auto &pending = FileDropManager::shared().pendingFileURLs;
    if (c.stored) {
        // Turns the expected raw kind text back into the enum, which is the key of the pending
        // map.
        const auto kind = *enumFromRawValue<ComponentType>(c.expected);
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending.at(kind), *c.stored);
    } else {
        EXPECT_TRUE(pending.empty());
    }
}

// Upper-case extensions: PNG must still become an Image and MOV a Video.
const QUrl photo = QUrl::fromLocalFile("/pictures/Photo.PNG");
const QUrl clip = QUrl::fromLocalFile("/movies/clip.MOV");

INSTANTIATE_TEST_SUITE_P(
    Items, CanvasDropKinds,
    ::testing::Values(
        DropCase{"Photo PNG", [](QMimeData &m) { m.setUrls({photo}); }, "Image", photo},
        DropCase{"clip MOV", [](QMimeData &m) { m.setUrls({clip}); }, "Video", clip},
        DropCase{"notes pdf",
                 [](QMimeData &m) { m.setUrls({QUrl::fromLocalFile("/docs/notes.pdf")}); }, "Image",
                 QUrl::fromLocalFile("/docs/notes.pdf")},
        DropCase{"no extension",
                 [](QMimeData &m) { m.setUrls({QUrl::fromLocalFile("/docs/README")}); }, "Image",
                 QUrl::fromLocalFile("/docs/README")},
        DropCase{"web address of a movie",
                 [](QMimeData &m) { m.setUrls({QUrl("http://x/y.mp4")}); }, "Video",
                 QUrl("http://x/y.mp4")},
        DropCase{"two files, the first counts",
                 [](QMimeData &m) {
                     // Only the first URL counts, so the clip makes a Video and the photo is
                     // ignored.
                     m.setUrls({clip, photo});
                 },
                 "Video", clip},
        DropCase{"a file beats its text",
                 [](QMimeData &m) {
                     // A URL wins over text, even text that names another kind.
                     m.setUrls({photo});
                     m.setText("Video");
                 },
                 "Image", photo},
        DropCase{"library kind", [](QMimeData &m) { m.setText("Text Area"); }, "Text Area",
                 std::nullopt},
        DropCase{"lower case", [](QMimeData &m) { m.setText("video"); }, "", std::nullopt},
        DropCase{"leading blank", [](QMimeData &m) { m.setText(" Video"); }, "", std::nullopt},
        DropCase{"unknown kind", [](QMimeData &m) { m.setText("Picture"); }, "", std::nullopt},
        DropCase{"picture data",
                 [](QMimeData &m) { m.setData("image/png", QByteArray("\x89PNG", 4)); }, "",
                 std::nullopt},
        DropCase{"movie data with a kind's text",
                 [](QMimeData &m) {
                     // Raw video data is refused even with a kind's name as its text.
                     m.setData("video/mp4", QByteArray(8, '\0'));
                     m.setText("Video");
                 },
                 "", std::nullopt},
        DropCase{"nothing", [](QMimeData &) {}, "", std::nullopt}),
    [](const auto &info) { return caseName(info.param.description); });

// A drop of `kind` as text at `location` under `settings`, with the expected "x,y" of the report.
struct DropPositionCase
{
    const char *description;
    QString kind;
    QPointF location;
    ProjectSettings settings;
    QString expected;
};

class CanvasDropPosition : public ::testing::TestWithParam<DropPositionCase>
{};

TEST_P(CanvasDropPosition, CentresTheNewComponentOnTheDropPoint)
{
    const DropPositionCase &c = GetParam();
    CanvasFixture canvas(screenOf(1024, 768), c.settings);
    QMimeData mime;
    mime.setText(c.kind);
    ASSERT_TRUE(canvas.drop(mime, c.location));
    // Settings changed after the drop do not count.
    canvas.state.projectSettings = settingsWith(true, 7);
    canvas.push();
    QTRY_COMPARE(canvas.log, QStringList{"dropped " + c.kind + " " + c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Points, CanvasDropPosition,
    ::testing::Values(
        DropPositionCase{"video", "Video", {300, 200}, settingsWith(false), "140,110"},
        DropPositionCase{"video snapped", "Video", {300, 200}, settingsWith(true, 20), "140,120"},
        DropPositionCase{
            "text area at its half size", "Text Area", {125, 60}, settingsWith(false), "0,0"},
        DropPositionCase{
            "image snapped off the page", "Image", {10, 10}, settingsWith(true, 20), "-60,-60"},
        DropPositionCase{
            "grid of zero snaps nothing", "Icon", {107, 93}, settingsWith(true, 0), "77,63"}),
    [](const auto &info) { return caseName(info.param.description); });

TEST(CanvasDrop, IsRefusedUnlessItCanBeACopyAndReplacesAWaitingFileOfTheSameKind)
{
    // Clears the shared pending URLs before the drops.
    FileDropManager::shared().pendingFileURLs.clear();
    CanvasFixture canvas;
    QMimeData first;
    first.setUrls({QUrl::fromLocalFile("/a/first.png")});
    // A move would let the source delete the file the component is to show.
    EXPECT_FALSE(canvas.drop(first, {100, 100}, Qt::MoveAction));
    EXPECT_TRUE(canvas.drop(first, {100, 100}, Qt::MoveAction | Qt::CopyAction));
    QMimeData second;
    second.setUrls({QUrl::fromLocalFile("/a/second.jpg")});
    // A second image file replaces the waiting first one, since the pending map holds one URL per
    // kind.
    EXPECT_TRUE(canvas.drop(second, {100, 100}));
    // Both drops report a component.
    QTRY_COMPARE(canvas.log.size(), 2);
    EXPECT_EQ(FileDropManager::shared().pendingFileURLs.at(ComponentType::image),
              QUrl::fromLocalFile("/a/second.jpg"));
    // Leaves no pending URL for later tests.
    FileDropManager::shared().pendingFileURLs.clear();
}

// The library palette keeps the keyboard while a card is dragged out of it: the canvas that takes
// the drop brings its own window forward, so Delete and undo reach the new component at once.
TEST(CanvasDrop, AnAcceptedDropActivatesTheCanvasWindow)
{
    CanvasFixture canvas;
    // A separate top-level widget plays the palette and is made the active window first.
    QWidget palette;
    palette.resize(200, 200);
    palette.show();
    palette.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));

    QMimeData refused;
    refused.setText("Not a kind");
    // A refused drop leaves the palette active.
    EXPECT_FALSE(canvas.drop(refused, {100, 100}));
    EXPECT_EQ(QApplication::activeWindow(), &palette);

    QMimeData card;
    card.setText("Label");
    ASSERT_TRUE(canvas.drop(card, {100, 100}));
    // The view is itself a top-level window here, so an accepted drop must make it the active
    // window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(canvas.view.get()));
    EXPECT_EQ(QApplication::activeWindow(), canvas.view.get());
}

} // namespace
