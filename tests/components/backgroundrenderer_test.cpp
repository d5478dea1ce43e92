/*
 * Tests BackgroundRenderer by painting it into images over a magenta backdrop and reading pixels
 * back. The cases cover colour and gradient fills, drawing exactly the frame and no more, the
 * placeholder when no image loads, the centred cover fit of an image, reading the file again on
 * each setBackground, and whether the scene is told to repaint. Pixel checks allow a small
 * tolerance through near, since gradients and scaled images rarely hit exact values.
 */
#include "common/testsupport.h"
#include "componenttestsupport.h"
#include "warningcapture.h"

#include "components/backgroundrenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Magenta is in no expected fill, so a backdrop pixel means that spot was left unpainted.
const QColor backdrop(255, 0, 255);

// Paints `renderer` at `offset` on a magenta backdrop, so that white paint shows.
QImage paintOn(BackgroundRenderer &renderer, QSize area, QPointF offset = {0, 0})
{
    // Premultiplied ARGB lets the translucent placeholder blend with the backdrop as it would on
    // screen.
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    image.fill(backdrop);
    QPainter painter(&image);
    painter.translate(offset);
    renderer.paint(&painter, nullptr, nullptr);
    return image;
}

BackgroundStyle colourStyle(const QString &hex)
{
    // Members not named keep their defaults.
    return {.type = BackgroundType::color, .color = hex};
}

BackgroundStyle gradientStyle(std::optional<GradientStyle> gradient)
{
    return {.type = BackgroundType::gradient, .gradient = std::move(gradient)};
}

BackgroundStyle imageStyle(std::optional<QString> path)
{
    return {.type = BackgroundType::image, .imagePath = std::move(path)};
}

} // namespace

TEST(BackgroundRenderer, FillsWithColourOrGradient)
{
    // What the bottom corners show when a gradient style carries no gradient at all.
    const QColor gray(0x80, 0x80, 0x80);
    // Expected corners of a 200×200 frame: an unreadable fill colour gives white, an unreadable
    // gradient start white and end black, so the diagonal from white to black leaves mid gray at
    // the two off corners.
    const struct
    {
        const char *name;
        BackgroundStyle style;
        QColor topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"colour",
         colourStyle("#336699"),
         {0x33, 0x66, 0x99},
         {0x33, 0x66, 0x99},
         {0x33, 0x66, 0x99},
         {0x33, 0x66, 0x99}},
        {"unreadable colour", colourStyle("#12345"), Qt::white, Qt::white, Qt::white, Qt::white},
        {"no gradient", gradientStyle(std::nullopt), Qt::white, Qt::white, gray, gray},
        {"horizontal",
         gradientStyle(GradientStyle{"#FF0000", "#0000FF", GradientDirection::horizontal}), Qt::red,
         Qt::blue, Qt::red, Qt::blue},
        {"vertical",
         gradientStyle(GradientStyle{"#FF0000", "#0000FF", GradientDirection::vertical}), Qt::red,
         Qt::red, Qt::blue, Qt::blue},
        {"diagonal, end unreadable",
         gradientStyle(GradientStyle{"#FFFFFF", "", GradientDirection::diagonal}), Qt::white,
         QColor(128, 128, 128), QColor(128, 128, 128), Qt::black},
        {"start unreadable",
         gradientStyle(GradientStyle{"nope!", "#000000", GradientDirection::horizontal}), Qt::white,
         Qt::black, Qt::white, Qt::black},
    };
    for (const auto &c : cases) {
        BackgroundRenderer renderer(c.style, {200, 200});
        const QImage image = paintOn(renderer, {200, 200});
        // Tolerance 8, because the edge pixels of a gradient sit a little inside its end points.
        EXPECT_TRUE(near(pixel(image, 0, 0), c.topLeft, 8)) << c.name;
        EXPECT_TRUE(near(pixel(image, 199, 0), c.topRight, 8)) << c.name;
        EXPECT_TRUE(near(pixel(image, 0, 199), c.bottomLeft, 8)) << c.name;
        EXPECT_TRUE(near(pixel(image, 199, 199), c.bottomRight, 8)) << c.name;
        EXPECT_FALSE(renderer.showsPlaceholder()) << c.name;
    }
}

TEST(BackgroundRenderer, DrawsExactlyTheFrameItIsGiven)
{
    BackgroundRenderer renderer(colourStyle("#000000"), {1024, 768});
    EXPECT_EQ(renderer.boundingRect(), QRectF(0, 0, 1024, 768));
    // A larger image than the frame, so the pixel one past it on either axis can show the
    // backdrop.
    const QImage image = paintOn(renderer, {1100, 800});
    EXPECT_EQ(image.pixelColor(1023, 767), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1024, 767), backdrop);
    EXPECT_EQ(image.pixelColor(1023, 768), backdrop);

    // setBackground also carries the new frame size, which the bounds follow.
    renderer.setBackground(colourStyle("#000000"), {300, 200});
    EXPECT_EQ(renderer.boundingRect(), QRectF(0, 0, 300, 200));
}

TEST(BackgroundRenderer, ShowsThePlaceholderWhenNoImageLoads)
{
    // Gray at 30 % over the backdrop.
    const QColor placeholder(0xFF * 7 / 10 + 0x80 * 3 / 10, 0x80 * 3 / 10,
                             0xFF * 7 / 10 + 0x80 * 3 / 10);
    // No path, an empty path and a path to no file all count as an image that does not load.
    const std::optional<QString> paths[] = {std::nullopt, "", "/nonexistent/background.png"};
    for (const auto &path : paths) {
        BackgroundRenderer renderer(imageStyle(path), {300, 200});
        EXPECT_TRUE(renderer.showsPlaceholder()) << path.value_or("none").toStdString();
        EXPECT_EQ(renderer.fittedImage(), nullptr);
        const QImage image = paintOn(renderer, {300, 200});
        EXPECT_TRUE(near(pixel(image, 5, 5), placeholder, 3))
            << path.value_or("none").toStdString();
    }
}

TEST(BackgroundRenderer, CoversTheFrameWithTheImageCentredAndCut)
{
    // Twice as wide as high, in quarters: red, green, blue, yellow.
    QImage wide(200, 100, QImage::Format_RGB32);
    {
        QPainter painter(&wide);
        const QColor quarters[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i)
            painter.fillRect(i * 50, 0, 50, 100, quarters[i]);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("wide.png");
    ASSERT_TRUE(wide.save(path, "PNG"));

    BackgroundRenderer renderer(imageStyle(path), {100, 100});
    ASSERT_NE(renderer.fittedImage(), nullptr);
    // Cover fit: the 200×100 picture keeps the frame's height of 100, so it is 200 wide and
    // shifted 50 left to centre it.
    EXPECT_EQ(renderer.fittedImage()->layout().imageRect, QRectF(-50, 0, 200, 100));
    // Painted 50 to the right, so a left quarter drawn by mistake would land on x 0 to 49 and
    // show.
    const QImage image = paintOn(renderer, {200, 100}, {50, 0});
    // The outer quarters lie beyond the frame and are cut away; the middle fills it.
    EXPECT_EQ(image.pixelColor(49, 50), backdrop);
    EXPECT_EQ(image.pixelColor(150, 50), backdrop);
    // x 52 is frame x 2, inside the second quarter; x 147 is frame x 97, inside the third.
    EXPECT_TRUE(near(pixel(image, 52, 50), Qt::green, 4));
    EXPECT_TRUE(near(pixel(image, 147, 50), Qt::blue, 4));

    // A resize lays the image out anew from its file.
    renderer.setBackground(imageStyle(path), {400, 100});
    ASSERT_NE(renderer.fittedImage(), nullptr);
    // For a 400×100 frame the width decides: scaled to 400×200 and shifted 50 up.
    EXPECT_EQ(renderer.fittedImage()->layout().imageRect, QRectF(0, -50, 400, 200));
}

TEST(BackgroundRenderer, ReadsTheImageAgainWhenGivenTheSameBackground)
{
    // Makes the picture unloadable in one of three ways: removed, replaced by a folder of the same
    // name, or overwritten with one byte that is no image.
    const auto replace = [](const QString &path, const char *how) {
        if (QByteArray(how) == "deleted")
            return QFile::remove(path);
        if (QByteArray(how) == "a folder")
            return QFile::remove(path) && QDir().mkdir(path);
        return writeFile(path, "x");
    };
    QImage blue(30, 20, QImage::Format_RGB32), green(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    green.fill(Qt::green);
    QTemporaryDir folder;
    for (const char *how : {"deleted", "a folder", "one byte"}) {
        const QString path = folder.filePath(QString("background %1.png").arg(how));
        ASSERT_TRUE(blue.save(path, "PNG"));
        const BackgroundStyle style = imageStyle(path);
        BackgroundRenderer renderer(style, {100, 100});
        ASSERT_TRUE(replace(path, how)) << how;

        // Every way must pass without a single Qt warning, checked at the end of the round.
        WarningCapture capture;
        // A repaint draws what the last build read.
        EXPECT_TRUE(near(pixel(paintOn(renderer, {100, 100}), 50, 50), Qt::blue, 4)) << how;
        renderer.setBackground(style, {100, 100});
        EXPECT_TRUE(renderer.showsPlaceholder()) << how;
        EXPECT_EQ(renderer.fittedImage(), nullptr) << how;
        // Painting the placeholder must stay free of warnings too.
        paintOn(renderer, {100, 100});

        // The folder has to go before a picture can be saved at its path.
        if (QFileInfo(path).isDir()) {
            ASSERT_TRUE(QDir().rmdir(path)) << how;
        }
        ASSERT_TRUE(green.save(path, "PNG")) << how;
        // The same style again: only a fresh read of the file can bring in the green.
        renderer.setBackground(style, {100, 100});
        EXPECT_FALSE(renderer.showsPlaceholder()) << how;
        EXPECT_TRUE(near(pixel(paintOn(renderer, {100, 100}), 50, 50), Qt::green, 4)) << how;
        EXPECT_EQ(capture.warnings(), QStringList()) << how;
    }
}

// The background lies under every component: a build that draws what was drawn before, the
// picture read again included, must repaint nothing; one that draws something else repaints.
TEST(BackgroundRenderer, RepaintsOnlyWhenTheDrawingChanged)
{
    QImage blue(30, 20, QImage::Format_RGB32), green(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    green.fill(Qt::green);
    QTemporaryDir folder;
    const QString path = folder.filePath("background.png");
    ASSERT_TRUE(blue.save(path, "PNG"));

    QGraphicsScene scene;
    auto *renderer = new BackgroundRenderer(colourStyle("#336699"), {100, 100});
    scene.addItem(renderer);
    int repaints = 0;
    // Each change announcement from the scene counts as one repaint.
    QObject::connect(&scene, &QGraphicsScene::changed, [&] { ++repaints; });
    // The scene gathers updates on one turn of the event loop and announces them on the next.
    const auto drain = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    // Lets the update from adding the item pass before any step is counted.
    drain();
    const auto repaintsAfter = [&](const BackgroundStyle &style, Size size) {
        repaints = 0;
        renderer->setBackground(style, size);
        drain();
        return repaints;
    };
    struct Step
    {
        const char *name;
        std::function<void()> before;
        BackgroundStyle style;
        Size size;
        bool repaints;
    };
    // Each step starts from where the one before left the renderer, so their order matters.
    // Writing identical pixels again must not repaint, so what is compared is what is drawn, not
    // the file itself; the second "gone" step repaints nothing because the placeholder was already
    // showing.
    const Step steps[] = {
        {"the same colour", {}, colourStyle("#336699"), {100, 100}, false},
        {"another colour", {}, colourStyle("#993366"), {100, 100}, true},
        {"another size", {}, colourStyle("#993366"), {120, 100}, true},
        {"a picture", {}, imageStyle(path), {120, 100}, true},
        {"the picture read again", {}, imageStyle(path), {120, 100}, false},
        {"the same pixels written again",
         [&] { ASSERT_TRUE(blue.save(path, "PNG")); },
         imageStyle(path),
         {120, 100},
         false},
        {"other pixels in the file",
         [&] { ASSERT_TRUE(green.save(path, "PNG")); },
         imageStyle(path),
         {120, 100},
         true},
        {"the file gone",
         [&] { ASSERT_TRUE(QFile::remove(path)); },
         imageStyle(path),
         {120, 100},
         true},
        {"still gone", {}, imageStyle(path), {120, 100}, false},
    };
    for (const Step &step : steps) {
        // A failed ASSERT inside a before lambda returns only from that lambda, so the step still
        // runs and is reported.
        if (step.before)
            step.before();
        // Only whether any repaint came is compared, not how many.
        EXPECT_EQ(repaintsAfter(step.style, step.size) > 0, step.repaints) << step.name;
    }
}
