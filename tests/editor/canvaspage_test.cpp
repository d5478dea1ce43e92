// The page on the canvas: nothing reaches past it, the selection neither; it is centred in a larger
// view and reachable by scrolling in a smaller one, whatever its size.
#include "canvastestsupport.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Collects the Qt warnings raised while it lives.
class WarningCatcher
{
public:
    WarningCatcher() { previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    static inline QStringList warnings;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // The headless platform's notes on what it cannot do are not the canvas's.
        if (type >= QtWarningMsg && !message.startsWith("This plugin does not support"))
            warnings << message;
    }
    QtMessageHandler previous = nullptr;
};

QImage rendered(const CanvasFixture &canvas)
{
    QWidget *viewport = canvas.view->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.view->render(&painter, QRectF(), viewport->rect());
    return image;
}

// The pixels outside `page` (in image pixels) that are not the view's own background, leaving out
// the hairline at the view's edge.
int inkOutside(const QImage &image, const QRect &page, const QColor &background)
{
    int count = 0;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (!page.contains(x, y) && image.pixelColor(x, y) != background)
                ++count;
    return count;
}

QRect pageInView(const CanvasFixture &canvas)
{
    const Size size = canvas.view->page()->pageSize();
    return canvas.view->mapFromScene(QRectF(0, 0, size.width, size.height)).boundingRect();
}

} // namespace

// Components hanging past each edge of the page, with their card texts beyond it: nothing of
// them is drawn outside the page; only the selected one's frame and handle may reach past it.
TEST(CanvasPage, ClipsEveryComponentToThePage)
{
    CanvasFixture canvas(screenOf(400, 300), settingsWith(false, 20, false), QSize(700, 600));
    const QColor background = canvas.view->palette().color(QPalette::Base);
    // Each hangs past another edge, with the middle of its card (where its texts go) off the
    // page; none covers another.
    const struct
    {
        ComponentType kind;
        Point corner;
        Size size;
    } hanging[] = {
        {ComponentType::map, {300, 60}, {260, 160}},
        {ComponentType::webView, {-200, 160}, {260, 120}},
        {ComponentType::button, {120, -40}, {120, 60}},
        {ComponentType::label, {40, 270}, {300, 60}},
    };
    for (const auto &[kind, corner, size] : hanging) {
        canvas.add(rawValue(kind), kind, corner, size);
        if (kind == ComponentType::label)
            canvas.state.components.last().properties["text"] =
                "A line long enough to run far past the edge of the page";
    }
    canvas.push();
    QApplication::processEvents();
    const QRect page = pageInView(canvas);
    EXPECT_EQ(inkOutside(rendered(canvas), page, background), 0);
    EXPECT_EQ(inkOutside(canvas.view->viewport()->grab().toImage(), page, background), 0);

    // The selection of each is cut at the page too: neither its frame nor its handle reaches
    // past it. So is the scene's own drawing, which the view does not cover.
    for (const PlacedComponent &component : std::as_const(canvas.state.components)) {
        SCOPED_TRACE(component.componentType == ComponentType::label ? "label" : "other");
        canvas.select(component);
        QApplication::processEvents();
        ASSERT_TRUE(canvas.viewOf(component)->selectionOverlay()->isVisible());
        EXPECT_EQ(inkOutside(rendered(canvas), page, background), 0);
        EXPECT_EQ(inkOutside(canvas.view->viewport()->grab().toImage(), page, background), 0);
        // The scene around the page, at one pixel a unit, on nothing.
        const QRect around(-250, -100, 900, 500);
        QImage scene(around.size(), QImage::Format_ARGB32_Premultiplied);
        scene.fill(Qt::transparent);
        QPainter painter(&scene);
        canvas.view->scene()->render(&painter, QRectF(scene.rect()), around);
        painter.end();
        EXPECT_EQ(inkOutside(scene, QRect(-around.topLeft(), QSize(400, 300)), Qt::transparent), 0);
    }
}

// Pages at the ends of what a resolution can be: drawn without a warning, nothing outside them.
TEST(CanvasPage, TinyAndHugePagesDrawInsideThemselves)
{
    WarningCatcher catcher;
    for (const auto &[width, height] : {std::pair{1, 1}, std::pair{20000, 20000}}) {
        CanvasFixture canvas(screenOf(width, height), settingsWith(false, 20, true),
                             QSize(600, 400));
        canvas.state.screen->background.color = "#FF0000";
        canvas.add("map", ComponentType::map, {-100, -100}, {400, 300});
        canvas.add("title", ComponentType::title, {0, 0}, {300, 60});
        canvas.push();
        QApplication::processEvents();
        const QColor background = canvas.view->palette().color(QPalette::Base);
        EXPECT_EQ(inkOutside(rendered(canvas), pageInView(canvas), background), 0)
            << width << " x " << height;
    }
    EXPECT_TRUE(catcher.warnings.isEmpty()) << catcher.warnings.join('\n').toStdString();
}

// A page smaller than the view sits in its middle, with no scroll bars, at any zoom.
TEST(CanvasPage, IsCentredInALargerView)
{
    CanvasFixture canvas(screenOf(400, 300), settingsWith(false), QSize(1000, 800));
    for (double zoom : {1.0, 0.5, 2.0}) {
        canvas.view->setZoom(zoom);
        QApplication::processEvents();
        const QRect page = pageInView(canvas);
        const QRect viewport = canvas.view->viewport()->rect();
        EXPECT_NEAR(page.center().x(), viewport.center().x(), 1) << zoom;
        EXPECT_NEAR(page.center().y(), viewport.center().y(), 1) << zoom;
        EXPECT_FALSE(canvas.view->horizontalScrollBar()->isVisible()) << zoom;
        EXPECT_FALSE(canvas.view->verticalScrollBar()->isVisible()) << zoom;
    }
}

// A 1920 × 1080 page in a small view: scroll bars appear, scrolling (also with the wheel) reaches
// the bottom-right corner, and a component there can be seen.
TEST(CanvasPage, ScrollsToEveryCornerOfALargerPage)
{
    CanvasFixture canvas(screenOf(1920, 1080), settingsWith(false), QSize(800, 600));
    canvas.add("corner", ComponentType::shape, {1820, 980}, {100, 100});
    canvas.state.components[0].properties["fillColor"] = "#00FF00";
    canvas.push();
    QApplication::processEvents();
    QScrollBar *horizontal = canvas.view->horizontalScrollBar();
    QScrollBar *vertical = canvas.view->verticalScrollBar();
    ASSERT_TRUE(horizontal->isVisible());
    ASSERT_TRUE(vertical->isVisible());

    // The wheel scrolls down, and with Alt across.
    const int before = vertical->value();
    QPoint middle = canvas.view->viewport()->rect().center();
    QWheelEvent down(middle, canvas.view->viewport()->mapToGlobal(middle), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas.view->viewport(), &down);
    EXPECT_GT(vertical->value(), before);

    horizontal->setValue(horizontal->maximum());
    vertical->setValue(vertical->maximum());
    QApplication::processEvents();
    const QRect viewport = canvas.view->viewport()->rect();
    const QPoint corner = canvas.at({1919, 1079});
    EXPECT_TRUE(viewport.contains(corner))
        << corner.x() << "," << corner.y() << " in " << viewport.width() << "x" << viewport.height()
        << " " << horizontal->maximum() << " " << vertical->maximum();
    const QImage image = canvas.view->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(canvas.at({1870, 1030})), QColor(Qt::green));
    // The page's blue border on its right and bottom edges (under the grid's dots).
    for (QPointF edge : {QPointF(1919, 900), QPointF(1700, 1079)}) {
        const QColor colour = image.pixelColor(canvas.at(edge));
        EXPECT_GT(colour.blue(), 200) << edge.x() << "," << edge.y();
        EXPECT_LT(colour.red(), 80) << edge.x() << "," << edge.y();
    }

    // Back at the start the top-left corner shows.
    horizontal->setValue(horizontal->minimum());
    vertical->setValue(vertical->minimum());
    EXPECT_TRUE(viewport.contains(canvas.at({0, 0})));
}
