// Most component views rest outside the scene and are drawn by the page's layers. What the
// window shows after each edit must be what a full repaint draws: an area not repainted, or a
// layer drawing a view otherwise than the scene would, shows as a difference.
#include "canvastestsupport.h"

#include "components/picturerest.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A view drawn from a picture of it blends its edges a few steps apart from one drawn directly.
bool apart(const QColor &a, const QColor &b)
{
    constexpr int tolerance = 16;
    return std::abs(a.red() - b.red()) > tolerance || std::abs(a.green() - b.green()) > tolerance ||
           std::abs(a.blue() - b.blue()) > tolerance;
}

// What the window holds of the viewport now, once the repaints waiting have been made.
QImage windowShows(const CanvasFixture &canvas)
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QWidget *viewport = canvas.view->viewport();
    const QPoint origin = viewport->mapTo(canvas.view->window(), QPoint(0, 0));
    return canvas.view->screen()
        ->grabWindow(canvas.view->window()->winId(), origin.x(), origin.y(), viewport->width(),
                     viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window holds now, against the viewport painted afresh: the number of pixels apart.
int staleOrWrongPixels(const CanvasFixture &canvas)
{
    const QImage shown = windowShows(canvas);
    QWidget *viewport = canvas.view->viewport();
    const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != fresh.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            differing += apart(shown.pixelColor(x, y), fresh.pixelColor(x, y));
    return differing;
}

PlacedComponent &componentNamed(CanvasFixture &canvas, const QString &name)
{
    for (PlacedComponent &component : canvas.state.components)
        if (canvas.nameOf(component) == name)
            return component;
    static PlacedComponent none;
    return none;
}

TEST(CanvasResting, TheWindowShowsWhatAFullRepaintDrawsAfterEveryChange)
{
    CanvasFixture canvas(screenOf(480, 360));
    // Overlapping views of several kinds, one turned and faded, so that a view drawn in the
    // wrong order, place or manner shows.
    const struct
    {
        const char *name;
        ComponentType type;
        Point at;
        const char *colour;
    } placed[] = {
        {"A", ComponentType::shape, {40, 40}, "#FF0000"},
        {"B", ComponentType::shape, {90, 70}, "#00FF00"},
        {"C", ComponentType::title, {120, 90}, nullptr},
        {"D", ComponentType::shape, {150, 60}, "#0000FF"},
        {"E", ComponentType::button, {60, 150}, nullptr},
        {"F", ComponentType::shape, {200, 120}, "#FFAA00"},
    };
    for (const auto &p : placed) {
        PlacedComponent component = canvas.add(p.name, p.type, p.at, {140, 90});
        if (p.colour) {
            componentNamed(canvas, p.name).properties["fillColor"] = p.colour;
            componentNamed(canvas, p.name).properties["shapeType"] = "rectangle";
        }
    }
    componentNamed(canvas, "D").properties["rotation"] = "20";
    componentNamed(canvas, "D").properties["opacity"] = "0.6";
    canvas.push();
    ASSERT_EQ(staleOrWrongPixels(canvas), 0);

    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"click a view beneath others",
         [&] {
             canvas.click({100, 140});
         }},
        {"click another",
         [&] {
             canvas.click({260, 180});
         }},
        {"click the page",
         [&] {
             canvas.click({400, 320});
         }},
        {"move a resting view",
         [&] {
             componentNamed(canvas, "B").position = {250, 200};
             canvas.push();
         }},
        {"restyle a resting view",
         [&] {
             componentNamed(canvas, "A").properties["fillColor"] = "#880088";
             canvas.push();
         }},
        {"send a resting view to the front",
         [&] {
             componentNamed(canvas, "A").zIndex = 5;
             canvas.push();
         }},
        {"select, then send it to the back",
         [&] {
             canvas.click({270, 150});
             componentNamed(canvas, "F").zIndex = -5;
             canvas.push();
         }},
        {"drag the selected view",
         [&] {
             canvas.drag({270, 150}, {320, 260});
         }},
        {"delete the selected view",
         [&] {
             canvas.state.selectedComponent.reset();
             canvas.state.components.removeIf(
                 [&](const PlacedComponent &c) { return canvas.nameOf(c) == "F"; });
             canvas.push();
         }},
        {"delete a resting view",
         [&] {
             canvas.state.components.removeIf(
                 [&](const PlacedComponent &c) { return canvas.nameOf(c) == "C"; });
             canvas.push();
         }},
        {"add a view",
         [&] {
             canvas.add("G", ComponentType::shape, {100, 100}, {60, 60});
         }},
        {"resize the page",
         [&] {
             canvas.state.screen = screenOf(300, 250);
             canvas.push();
         }},
    };
    for (const auto &[name, step] : steps) {
        step();
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << name;
    }
}

// A resting view that an edit brings into the scene (here, by selecting it) is drawn once the
// edit is whole: nothing of the window is painted in the middle of it, though the window was
// already waiting for a repaint, and that repaint is not lost.
TEST(CanvasResting, AnEditThatShowsARestingViewPaintsNothingHalfway)
{
    CanvasFixture canvas(screenOf(480, 360));
    canvas.add("A", ComponentType::shape, {40, 40}, {140, 90});
    canvas.add("B", ComponentType::shape, {90, 70}, {140, 90});
    ASSERT_EQ(staleOrWrongPixels(canvas), 0);
    const PlacedComponent a = componentNamed(canvas, "A");
    ASSERT_EQ(canvas.viewOf(a)->scene(), nullptr);

    PaintedArea painted(canvas.view->viewport());
    // Elsewhere in the window, as the inspector after an edit.
    canvas.view->viewport()->update(QRect(0, 0, 4, 4));
    canvas.select(a);
    EXPECT_NE(canvas.viewOf(a)->scene(), nullptr);
    EXPECT_EQ(painted.paints, 0);
    EXPECT_EQ(staleOrWrongPixels(canvas), 0);
    EXPECT_GT(painted.paints, 0);
}

// In the editor the page is drawn away from its window's corner. An area repainted in several
// pieces (where a view was and where it is) is drawn in place there, from the views' pictures
// too, once each has been drawn twice.
TEST(CanvasResting, AnAreaRepaintedInPiecesIsDrawnInPlaceAwayFromTheWindowsCorner)
{
    CanvasFixture canvas(screenOf(480, 360));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(37, 53, 11, 7);
    layout->addWidget(canvas.view.get());
    window.show();
    // The fixture owns the view.
    const auto handBack = qScopeGuard([&] { canvas.view->setParent(nullptr); });
    for (const auto &[name, at] :
         {std::pair("A", Point{40, 40}), std::pair("B", Point{90, 70}),
          std::pair("C", Point{150, 60}), std::pair("D", Point{60, 150})}) {
        canvas.add(name, ComponentType::shape, at, {140, 90});
        componentNamed(canvas, name).properties["shapeType"] = "rectangle";
        componentNamed(canvas, name).properties["fillColor"] = "#2050C0";
    }
    canvas.push();
    ASSERT_EQ(staleOrWrongPixels(canvas), 0);
    // Selected, it is drawn by the scene, which repaints where it was and where it is apart.
    canvas.select(componentNamed(canvas, "B"));
    ASSERT_EQ(staleOrWrongPixels(canvas), 0);
    for (int round = 0; round < 4; ++round) {
        componentNamed(canvas, "B").position = round % 2 ? Point{90, 70} : Point{300, 240};
        canvas.state.selectedComponent = componentNamed(canvas, "B");
        // Named, as the editor names what an edit changed: only its areas are repainted.
        canvas.state.screen->components = canvas.state.components;
        canvas.view->setState(canvas.state, QList<QUuid>{componentNamed(canvas, "B").id});
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << round;
    }
}

// A view many times the size of the page rests like any other and is drawn as the scene would,
// at any zoom, though its bounds in pixels would not fit in whole numbers.
TEST(CanvasResting, AViewFarLargerThanThePageIsDrawnCutToIt)
{
    CanvasFixture canvas(screenOf(300, 200));
    canvas.add("huge", ComponentType::shape, {-50'000'000, -50'000'000},
               {100'000'000, 100'000'000});
    canvas.state.components[0].properties["fillColor"] = "#00FF00";
    canvas.state.components[0].properties["shapeType"] = "rectangle";
    canvas.push();
    for (const double zoom : {1.0, 4.0}) {
        canvas.view->setZoom(zoom);
        canvas.view->viewport()->update();
        // Twice: the second drawing would make a picture of a view of an ordinary size.
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << zoom;
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << zoom;
    }
}

// A move shows what lies beneath the moving view from one picture and the view itself from
// another, both taken as the move began: neither its first step nor its release repaints more
// than where the view was and where it is, and the window still shows what a full repaint draws.
TEST(CanvasResting, AMoveRepaintsOnlyWhereTheMovingViewWasAndIs)
{
    CanvasFixture canvas(screenOf(480, 360));
    for (int i = 0; i < 12; ++i)
        canvas.add(QString::number(i), ComponentType::label, {double(30 * i), double(25 * i)},
                   {150, 40});
    const PlacedComponent mover = canvas.add("mover", ComponentType::button, {60, 60}, {80, 50}, 1);
    canvas.select(mover);
    ASSERT_EQ(staleOrWrongPixels(canvas), 0);
    // Where the canvas repaints for a view standing at `area`, in the viewport's pixels.
    const auto pixelsAt = [&](const QRectF &area) {
        const QRect pixels = canvas.view->mapFromScene(area).boundingRect().adjusted(-3, -3, 3, 3);
        return double(pixels.width()) * pixels.height();
    };
    const QRectF first = canvas.viewOf(mover)->sceneBoundingRect();

    // The window repaints once the event loop runs: what was drawn into pictures meanwhile is
    // not counted.
    canvas.press({100, 85});
    canvas.moveTo({120, 85});
    ASSERT_TRUE(canvas.view->isDragging());
    auto painted = std::make_unique<PaintedArea>(canvas.view->viewport());
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_GT(painted->paints, 0);
    EXPECT_LE(painted->area, pixelsAt(first | canvas.viewOf(mover)->sceneBoundingRect()));

    for (const QPointF at : {QPointF(200, 150), QPointF(300, 250), QPointF(330, 260)})
        canvas.moveTo(at);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    canvas.release({330, 260});
    painted = std::make_unique<PaintedArea>(canvas.view->viewport());
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_GT(painted->paints, 0);
    EXPECT_LE(painted->area, pixelsAt(first) + pixelsAt(canvas.viewOf(mover)->sceneBoundingRect()));
    painted.reset();
    EXPECT_EQ(staleOrWrongPixels(canvas), 0);
}

// Pictures of resting views serve the repaints of a few places again and again, as edits around
// them make. A repaint of the whole view (a zoom, a scroll, the start of a move) makes none, not
// even of the shapes, whose outlines ask for a picture: it would make one of every view it shows,
// at a zoom that may change again at once.
TEST(CanvasResting, OnlyRepaintsOfAFewPlacesMakePictures)
{
    CanvasFixture canvas(screenOf(480, 360));
    for (int i = 0; i < 10; ++i)
        canvas.add(QString::number(i), i % 2 ? ComponentType::shape : ComponentType::title,
                   {double(40 * i), double(30 * i)}, {160, 50});
    const RestingPictures &pictures = canvas.view->page()->restingPictures();
    QWidget *viewport = canvas.view->viewport();
    for (const double zoom : {1.0, 1.3, 0.7}) {
        canvas.view->setZoom(zoom);
        for (int round = 0; round < 3; ++round)
            viewport->repaint();
        EXPECT_EQ(pictures.count(), 0) << zoom;
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << zoom;
    }
    // Twice at one zoom, a small area: the views there are drawn from pictures from then on.
    const QRect few = canvas.view->mapFromScene(QRectF(200, 150, 30, 30)).boundingRect();
    viewport->repaint(few);
    viewport->repaint(few);
    EXPECT_GT(pictures.count(), 0);
    EXPECT_LT(pictures.count(), 10);
    EXPECT_EQ(staleOrWrongPixels(canvas), 0);
}

// A repaint of a few places leaves out a view wholly beneath the opaque picture of one above it:
// it is neither drawn nor given a picture there. It shows again once that view no longer hides
// it: moved, faded, turned or gone; and a copy laid over both and taken away again leaves both
// as they were.
TEST(CanvasResting, AViewWhollyBeneathAnOpaquePictureIsLeftOutUntilUncovered)
{
    CanvasFixture canvas(screenOf(480, 360));
    canvas.add("under", ComponentType::shape, {100, 100}, {60, 40});
    canvas.add("over", ComponentType::shape, {80, 80}, {140, 100});
    for (const auto &[name, colour] :
         {std::pair("under", "#FF0000"), std::pair("over", "#2050C0")}) {
        componentNamed(canvas, name).properties["shapeType"] = "rectangle";
        componentNamed(canvas, name).properties["fillColor"] = colour;
    }
    canvas.push();
    ASSERT_EQ(staleOrWrongPixels(canvas), 0);
    const RestingPictures &pictures = canvas.view->page()->restingPictures();
    QWidget *viewport = canvas.view->viewport();
    // The view above gets its picture where nothing lies beneath it.
    const QRect overAlone = canvas.view->mapFromScene(QRectF(180, 150, 30, 20)).boundingRect();
    viewport->repaint(overAlone);
    viewport->repaint(overAlone);
    const int made = pictures.count();
    ASSERT_GT(made, 0);
    // Drawn, the view beneath would have a picture by the second of these.
    const QRect under = canvas.view->mapFromScene(QRectF(100, 100, 60, 40)).boundingRect();
    for (int round = 0; round < 3; ++round)
        viewport->repaint(under);
    EXPECT_EQ(pictures.count(), made);
    EXPECT_EQ(staleOrWrongPixels(canvas), 0);

    const std::vector<std::pair<const char *, std::function<void(PlacedComponent &)>>> uncovering =
        {
            {"moved",
             [](PlacedComponent &over) {
                 over.position = {200, 160};
             }},
            {"faded", [](PlacedComponent &over) { over.properties["opacity"] = "0.5"; }},
            {"turned", [](PlacedComponent &over) { over.properties["rotation"] = "30"; }},
        };
    for (const auto &[name, uncover] : uncovering) {
        const PlacedComponent before = componentNamed(canvas, "over");
        uncover(componentNamed(canvas, "over"));
        canvas.push();
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << name;
        componentNamed(canvas, "over") = before;
        canvas.push();
        for (int round = 0; round < 3; ++round)
            viewport->repaint(under);
        EXPECT_EQ(staleOrWrongPixels(canvas), 0) << name << ", covered again";
    }
    // A copy laid over both, selected as a duplicate is, and taken away again as its undo does.
    PlacedComponent copy = componentNamed(canvas, "over");
    copy.id = QUuid::createUuid();
    copy.position = {110, 110};
    canvas.state.components.append(copy);
    canvas.state.selectedComponent = copy;
    canvas.push();
    EXPECT_EQ(staleOrWrongPixels(canvas), 0) << "copied";
    canvas.state.components.removeLast();
    canvas.state.selectedComponent = componentNamed(canvas, "over");
    canvas.push();
    EXPECT_EQ(staleOrWrongPixels(canvas), 0) << "copy taken away";
    canvas.state.components.removeIf(
        [&](const PlacedComponent &c) { return canvas.nameOf(c) == "over"; });
    canvas.push();
    EXPECT_EQ(staleOrWrongPixels(canvas), 0) << "gone";
}

// A zoom step draws the pictures shown fast; once the zoom rests the canvas shows each with the
// detail its file has at that zoom, though the views were drawn again meanwhile (the second
// drawing of a resting view at one zoom makes a picture of it).
TEST(CanvasResting, PicturesDrawnFastDuringAZoomShowTheirDetailOnceItRests)
{
    QTemporaryDir folder;
    QImage stripes(300, 300, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        QPainter(&stripes).fillRect(x, 0, 1, 300, x / 2 % 2 ? Qt::white : Qt::black);
    const QString path = folder.filePath("stripes.png");
    ASSERT_TRUE(stripes.save(path));
    CanvasFixture canvas(screenOf(300, 300));
    canvas.add("picture", ComponentType::image, {0, 0}, {100, 100});
    componentNamed(canvas, "picture").properties = {{"imagePath", path}, {"fittingMode", "fit"}};
    canvas.push();
    windowShows(canvas);

    // Along the picture's middle row, the largest difference in grey from the file smoothly
    // scaled to the picture's size in the window; the canvas's edge lines are left out.
    const auto apartFromTheFile = [&](const QImage &shown) {
        const QImage picture = shown.copy(QRect(canvas.at({0, 0}), QSize(200, 200)));
        const QImage best =
            stripes.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int worst = 0;
        for (int x = 8; x < picture.width() - 8; ++x)
            worst =
                std::max(worst, std::abs(qGray(picture.pixel(x, 100)) - qGray(best.pixel(x, 100))));
        return worst;
    };
    canvas.view->setZoom(2);
    canvas.view->viewport()->update();
    windowShows(canvas);
    canvas.view->viewport()->update();
    EXPECT_GT(apartFromTheFile(windowShows(canvas)), 8) << "drawn fast";
    const quint64 rests = PictureRest::shared().rests();
    QElapsedTimer waited;
    waited.start();
    while (PictureRest::shared().rests() == rests && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LE(apartFromTheFile(windowShows(canvas)), 8);
}

} // namespace
