#include "componenttestsupport.h"

#include "components/backgroundrenderer.h"
#include "components/fittedimageview.h"
#include "components/imagecomponentview.h"
#include "components/richtextareacomponentview.h"
#include "components/textlinecomponentview.h"
#include "platform/richtext.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr QSize device(400, 300);
constexpr double huge = 100000;
// Far above what each case takes, far below what a layout quadratic in the text or a copy of
// the picture at the frame's size took.
constexpr qint64 secondsAllowed = 20;

// Paints `item` into a device of 400 by 300 pixels at `zoom`, centred on `centre` (scene units).
QImage paintAt(QGraphicsItem *item, double zoom, QPointF centre)
{
    QGraphicsScene scene(QRectF(-1, -1, huge + 2, huge + 2));
    scene.addItem(item);
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const QSizeF shown(device.width() / zoom, device.height() / zoom);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)),
                     QRectF(centre - QPointF(shown.width() / 2, shown.height() / 2), shown));
    }
    scene.removeItem(item);
    return image;
}

QString onePixelPicture(const QTemporaryDir &folder)
{
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    const QString path = folder.filePath(QStringLiteral("dot.png"));
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

} // namespace

// Documents that ask for a picture or a text far beyond any screen cost what a screen shows:
// no copy of a picture larger than the device it is painted on, no layout of text that can
// never be seen, and each in bounded time at any zoom.
TEST(HostileDrawing, CostFollowsWhatIsShownNotTheFrame)
{
    QTemporaryDir folder;
    const QString dot = onePixelPicture(folder);
    const QString word(1'000'000, QChar(u'w'));
    const QColor red(255, 0, 0);
    const double deviceArea = double(device.width()) * device.height();

    struct Case
    {
        const char *name;
        std::function<QGraphicsItem *()> make;
        QPointF centre;
        // Checks what the item kept and what it painted.
        std::function<void(QGraphicsItem *, const QImage &, const std::string &)> check;
    };
    const auto image = [&](const char *mode) {
        return [&, mode] {
            return new ImageComponentView(
                {.component = componentOf(ComponentType::image, {huge, huge},
                                          {{"imagePath", dot}, {"fittingMode", mode}})});
        };
    };
    const auto checkPicture = [&](const FittedImageView *fitted, const QImage &painted,
                                  const std::string &name) {
        ASSERT_NE(fitted, nullptr) << name;
        const QSize copy = fitted->scaledCopySize();
        EXPECT_LE(double(copy.width()) * copy.height(), deviceArea) << name;
        EXPECT_EQ(painted.pixelColor(200, 150), red) << name;
        EXPECT_EQ(painted.pixelColor(0, 0), red) << name;
        EXPECT_EQ(painted.pixelColor(399, 299), red) << name;
    };
    const auto checkImage = [&](QGraphicsItem *item, const QImage &painted,
                                const std::string &name) {
        checkPicture(static_cast<ImageComponentView *>(item)->fittedImage(), painted, name);
    };
    const auto label = [&](Size size) {
        return [&, size] {
            return new LabelComponentView(
                {.component = componentOf(ComponentType::label, size, {{"text", word}})});
        };
    };
    const auto checkLabel = [&](QGraphicsItem *item, const QImage &painted,
                                const std::string &name) {
        const auto *view = static_cast<LabelComponentView *>(item);
        const QRectF frame = view->frame();
        const TextLines &lines = view->lines();
        // The text is kept whole; what is laid out wraps within the frame.
        EXPECT_EQ(view->shownText().size(), word.size()) << name;
        ASSERT_GT(lines.lineCount(), 1) << name;
        for (const QRectF &line : lines.lineRects())
            EXPECT_LE(line.width(), frame.width() + 0.5) << name;
        // Only the lines that reach into the frame are kept.
        const QList<QRectF> kept = lines.lineRects();
        EXPECT_LE(kept.last().bottom() - kept.first().top(),
                  frame.height() + 2 * QFontMetricsF(view->textFont()).height())
            << name;
        EXPECT_TRUE(inkBounds(painted).isValid()) << name;
    };

    const QString richWord = [&] {
        QTextDocument document;
        document.setPlainText(word);
        return RichText::encodeRichTextData(document).value();
    }();
    const auto textArea = [&](StringMap properties) {
        return [&, properties] {
            return new RichTextAreaComponentView(
                {.component = componentOf(ComponentType::textArea, {300, 200}, properties)});
        };
    };
    const auto checkTextArea = [&](QGraphicsItem *item, const QImage &painted,
                                   const std::string &name) {
        const auto *view = static_cast<RichTextAreaComponentView *>(item);
        EXPECT_TRUE(view->isCut()) << name;
        EXPECT_LT(view->document().characterCount(), 100'000) << name;
        EXPECT_GT(view->document().size().height(), 200) << name;
        EXPECT_TRUE(inkBounds(painted).isValid()) << name;
    };

    const Case cases[] = {
        {"fitted picture", image("fit"), {huge / 2, huge / 2}, checkImage},
        {"filled picture", image("fill"), {huge / 3, huge / 4}, checkImage},
        {"stretched picture", image("stretch"), {huge / 2, 2000}, checkImage},
        {"tiled picture", image("tile"), {huge / 2, huge / 2}, checkImage},
        {"background picture",
         [&] {
             BackgroundStyle background;
             background.type = BackgroundType::image;
             background.imagePath = dot;
             return new BackgroundRenderer(background, {huge, huge});
         },
         {huge / 2, huge / 2},
         [&](QGraphicsItem *item, const QImage &painted, const std::string &name) {
             checkPicture(static_cast<BackgroundRenderer *>(item)->fittedImage(), painted, name);
         }},
        {"word in a small label", label({300, 100}), {150, 50}, checkLabel},
        {"word in a huge label", label({huge, huge}), {huge / 2, huge / 2}, checkLabel},
        {"word in a text area", textArea({{"text", word}}), {150, 100}, checkTextArea},
        {"rich word in a text area",
         textArea({{"richTextData", richWord}}),
         {150, 100},
         checkTextArea},
    };
    for (const Case &c : cases) {
        for (const double zoom : {0.1, 3.0}) {
            const std::string name = std::string(c.name) + " at " + std::to_string(zoom);
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<QGraphicsItem> item(c.make());
            const QImage painted = paintAt(item.get(), zoom, c.centre);
            EXPECT_LT(timer.elapsed(), secondsAllowed * 1000) << name;
            c.check(item.get(), painted, name);
        }
    }
}

// A picture larger than its frame shows it is kept at the size it is shown at when zoomed in all
// the way, not at its own; one smaller than that is kept at its own size, not enlarged.
TEST(HostileDrawing, PictureIsKeptAtTheSmallerOfItsSizeAndItsLargestShownSize)
{
    QImage large(2000, 1000, QImage::Format_RGB32);
    large.fill(Qt::blue);
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::blue);
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 1);
    const struct
    {
        const char *name;
        QImage picture;
        Size frame;
        const char *mode;
        QSize kept;
    } cases[] = {
        {"large fitted", large, {100, 100}, "fit", {300, 150}},
        {"large filled", large, {100, 100}, "fill", {600, 300}},
        {"large stretched", large, {100, 3000}, "stretch", {300, 1000}},
        {"large fitted in a large frame", large, {1000, 1000}, "fit", {2000, 1000}},
        {"dot in a huge frame", dot, {huge, huge}, "fill", {1, 1}},
        {"large tiled", large, {100, 100}, "tile", {2000, 1000}},
    };
    for (const auto &c : cases) {
        const FittedImageView view(c.picture, FittedImageView::mode(c.mode),
                                   QSizeF(c.frame.width, c.frame.height));
        EXPECT_EQ(view.picture().size(), c.kept) << c.name;
    }
}
