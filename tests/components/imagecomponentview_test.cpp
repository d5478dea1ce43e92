#include "common/testsupport.h"
#include "componenttestsupport.h"
#include "warningcapture.h"

#include "components/backgroundrenderer.h"
#include "components/fittedimageview.h"
#include "components/imageactionpreviewview.h"
#include "components/imagecomponentview.h"
#include "components/picturerest.h"
#include "components/sharedpicture.h"
#include "model/pathresolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Mode = FittedImageView::Mode;

const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);

class ImageViewTest : public ::testing::Test
{
protected:
    // Saves `image` as a PNG file in the test's folder and returns its absolute path.
    QString save(const QString &name, const QImage &image)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // A picture whose left half is red and right half blue.
    static QImage halves(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(blue);
        QPainter(&image).fillRect(0, 0, width / 2, height, red);
        return image;
    }

    QTemporaryDir folder;
};

std::unique_ptr<ImageComponentView> imageView(Size size, StringMap properties)
{
    return std::make_unique<ImageComponentView>(
        ComponentViewInputs{.component = componentOf(ComponentType::image, size, properties)});
}

// What shows a picture file: an Image in "fit" mode and a background, each 100 by 100.
struct PictureHolder
{
    const char *name;
    std::function<QGraphicsObject *(const QString &path)> make;
    std::function<const FittedImageView *(QGraphicsObject *)> fitted;
    // Builds the content again from the same inputs.
    std::function<void(QGraphicsObject *)> buildAgain;
};

const PictureHolder pictureHolders[] = {
    {"image",
     [](const QString &path) {
         return new ImageComponentView(
             {.component = componentOf(ComponentType::image, {100, 100},
                                       {{"imagePath", path}, {"fittingMode", "fit"}})});
     },
     [](QGraphicsObject *item) { return static_cast<ImageComponentView *>(item)->fittedImage(); },
     [](QGraphicsObject *item) {
         auto *view = static_cast<ImageComponentView *>(item);
         const ComponentViewInputs same = view->inputs();
         view->setInputs(same);
     }},
    {"background",
     [](const QString &path) {
         return new BackgroundRenderer({.type = BackgroundType::image, .imagePath = path},
                                       {100, 100});
     },
     [](QGraphicsObject *item) { return static_cast<BackgroundRenderer *>(item)->fittedImage(); },
     [](QGraphicsObject *item) {
         auto *background = static_cast<BackgroundRenderer *>(item);
         background->setBackground(background->background(), background->size());
     }},
};

// 300 by 300 pixels of black and white stripes 2 pixels wide.
QImage fineStripes()
{
    QImage stripes(300, 300, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        QPainter(&stripes).fillRect(x, 0, 1, 300, x / 2 % 2 ? Qt::white : Qt::black);
    return stripes;
}

// Along row `y`, the changes between dark and light.
int transitions(const QImage &image, int y)
{
    int count = 0;
    for (int x = 1; x < image.width(); ++x)
        count += (qGray(image.pixel(x - 1, y)) < 128) != (qGray(image.pixel(x, y)) < 128);
    return count;
}

// Along the middle row, `painted` shows what `stripes` smoothly scaled to its size shows: the
// same transitions, and no grey far from it.
void expectAsSmoothAsThePicture(const QImage &painted, const QImage &stripes,
                                const std::string &name)
{
    const QImage best =
        stripes.scaled(painted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int y = painted.height() / 2;
    EXPECT_EQ(transitions(painted, y), transitions(best, y)) << name;
    int worst = 0;
    for (int x = 0; x < painted.width(); ++x)
        worst = std::max(worst, std::abs(qGray(painted.pixel(x, y)) - qGray(best.pixel(x, y))));
    EXPECT_LE(worst, 8) << name;
}

} // namespace

TEST(FittedImageView, LaysOutEachMode)
{
    const struct
    {
        const char *name;
        QSizeF natural, frame;
        Mode mode;
        QRectF imageRect;
        bool clipped;
        qint64 columns, rows;
    } cases[] = {
        {"fit", {400, 200}, {100, 100}, Mode::fit, {0, 25, 100, 50}, false, 1, 1},
        {"fill", {400, 200}, {100, 100}, Mode::fill, {-50, 0, 200, 100}, true, 1, 1},
        {"stretch", {400, 200}, {100, 100}, Mode::stretch, {0, 0, 100, 100}, false, 1, 1},
        {"center larger", {400, 200}, {100, 100}, Mode::center, {-150, -50, 400, 200}, false, 1, 1},
        {"center smaller", {40, 20}, {100, 100}, Mode::center, {30, 40, 40, 20}, false, 1, 1},
        {"fit tall", {50, 200}, {100, 100}, Mode::fit, {37.5, 0, 25, 100}, false, 1, 1},
        {"tile", {100, 50}, {250, 120}, Mode::tile, {0, 0, 100, 50}, true, 3, 3},
        {"tile exact", {50, 40}, {100, 120}, Mode::tile, {0, 0, 50, 40}, true, 2, 3},
        {"tile empty frame", {50, 40}, {0, 120}, Mode::tile, {0, 0, 50, 40}, true, 0, 3},
    };
    for (const auto &c : cases) {
        const auto layout = FittedImageView::layout(c.natural, c.frame, c.mode);
        EXPECT_EQ(layout.imageRect, c.imageRect) << c.name;
        EXPECT_EQ(layout.clipsToFrame, c.clipped) << c.name;
        EXPECT_EQ(layout.columns, c.columns) << c.name;
        EXPECT_EQ(layout.rows, c.rows) << c.name;
    }
}

TEST(FittedImageView, ReadsModeWordsWholeAndCaseSensitively)
{
    const std::pair<const char *, Mode> cases[] = {
        {"fit", Mode::fit},         {"fill", Mode::fill}, {"center", Mode::center},
        {"stretch", Mode::stretch}, {"tile", Mode::tile}, {"Fill", Mode::fit},
        {"cover", Mode::fit},       {"fill ", Mode::fit}, {"", Mode::fit},
        {"centre", Mode::fit},
    };
    for (const auto &[word, mode] : cases)
        EXPECT_EQ(FittedImageView::mode(word), mode) << '"' << word << '"';
}

TEST_F(ImageViewTest, DrawsEachModeWithinTheFrame)
{
    const QString path = save("halves.png", halves(400, 200));
    const struct
    {
        const char *mode;
        QRect ink;
        QColor right; // at the frame's right-hand side, half way down
    } cases[] = {
        {"fit", {50, 75, 100, 50}, blue},
        {"fill", {50, 50, 100, 100}, blue},   // overflow cut left and right
        {"center", {50, 50, 100, 100}, blue}, // cut by the component's own frame
        {"stretch", {50, 50, 100, 100}, blue},
        {"tile", {50, 50, 100, 100}, red}, // the top-left 100 × 100 of one natural-size tile
        {"cover", {50, 75, 100, 50}, blue},
    };
    for (const auto &c : cases) {
        auto view = imageView({100, 100}, {{"imagePath", path}, {"fittingMode", c.mode}});
        ASSERT_NE(view->fittedImage(), nullptr);
        const QImage image = render(view.get(), {200, 200}, {50, 50});
        EXPECT_EQ(inkBounds(image), c.ink) << c.mode;
        EXPECT_TRUE(near(pixel(image, 52, 100), red, 4)) << c.mode;
        EXPECT_TRUE(near(pixel(image, 147, 100), c.right, 4)) << c.mode;
    }
}

// A picture with more detail than its frame shows at 100 % keeps that detail when the canvas or
// the preview zooms in: painted at 1×, 2× and 3×, a row of 2-pixel stripes has the transitions
// of the picture itself scaled to the pixels it covers, on an Image and on a background alike.
TEST_F(ImageViewTest, ADetailedPictureKeepsItsDetailWhenZoomedIn)
{
    const QImage stripes = fineStripes();
    const QString path = save("stripes.png", stripes);
    for (const PictureHolder &c : pictureHolders) {
        for (const int zoom : {1, 2, 3}) {
            const std::string name = std::string(c.name) + " at " + std::to_string(zoom);
            QGraphicsScene scene(0, 0, 100, 100);
            scene.addItem(c.make(path));
            QImage painted(100 * zoom, 100 * zoom, QImage::Format_RGB32);
            painted.fill(Qt::red);
            {
                QPainter painter(&painted);
                scene.render(&painter, QRectF(painted.rect()), scene.sceneRect());
            }
            expectAsSmoothAsThePicture(painted, stripes, name);
            if (zoom == 3) {
                EXPECT_EQ(transitions(painted, painted.height() / 2), 149)
                    << name << ": every stripe's edges";
            }
        }
    }
}

// Painted at another zoom than before, a picture is drawn fast from what it keeps instead of
// being smoothed anew; once the zoom rests, the picture painted again at that zoom shows every
// detail its file has there, on an Image and on a background alike.
TEST_F(ImageViewTest, AZoomStepDrawsFastAndTheRestShowsThePicturesDetail)
{
    const QImage stripes = fineStripes();
    const QString path = save("stripes.png", stripes);
    for (const PictureHolder &c : pictureHolders) {
        QGraphicsScene scene(0, 0, 100, 100);
        QGraphicsObject *item = c.make(path);
        scene.addItem(item);
        const FittedImageView *fitted = c.fitted(item);
        ASSERT_NE(fitted, nullptr) << c.name;
        const auto paintAt = [&](int zoom) {
            QImage painted(100 * zoom, 100 * zoom, QImage::Format_RGB32);
            painted.fill(Qt::red);
            QPainter painter(&painted);
            scene.render(&painter, QRectF(painted.rect()), scene.sceneRect());
            return painted;
        };
        paintAt(1);
        EXPECT_FALSE(fitted->drewFast()) << c.name << ": the first paint is smooth";
        EXPECT_EQ(fitted->scaledCopySize(), QSize(100, 100)) << c.name;

        paintAt(2);
        EXPECT_TRUE(fitted->drewFast()) << c.name;
        EXPECT_EQ(fitted->scaledCopySize(), QSize(100, 100)) << c.name << ": nothing rescaled";
        // Back at the zoom it has a copy for, the picture draws from that copy at once.
        paintAt(1);
        EXPECT_FALSE(fitted->drewFast()) << c.name;
        paintAt(2);
        ASSERT_TRUE(fitted->drewFast()) << c.name;

        bool repaintAsked = false;
        QObject::connect(&scene, &QGraphicsScene::changed, [&] { repaintAsked = true; });
        const quint64 rests = PictureRest::shared().rests();
        QElapsedTimer waited;
        waited.start();
        while (PictureRest::shared().rests() == rests && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        EXPECT_TRUE(repaintAsked) << c.name;

        const QImage painted = paintAt(2);
        EXPECT_FALSE(fitted->drewFast()) << c.name;
        EXPECT_EQ(fitted->scaledCopySize(), QSize(200, 200)) << c.name;
        expectAsSmoothAsThePicture(painted, stripes, c.name);
    }
}

// Views of one file built in one pass share its decoding, and the copies made of it at the size
// they keep and the size they are shown at; a file changed meanwhile shows at the next build
// after the pass, on an Image and on a background alike. Copies nobody shows are forgotten.
TEST_F(ImageViewTest, ViewsBuiltInOnePassShareADecodingAndTheNextBuildReadsTheFileAgain)
{
    const qsizetype copiesBefore = SharedPicture::copiesKept();
    for (const PictureHolder &c : pictureHolders) {
        const QString path = save(QString("%1.png").arg(c.name), halves(400, 200));
        std::vector<std::unique_ptr<QGraphicsObject>> views;
        qsizetype copiesOfOne = 0;
        {
            const PathResolver::ImagePass pass;
            for (int i = 0; i < 3; ++i) {
                views.emplace_back(c.make(path));
                render(views.back().get(), {100, 100});
                if (i == 0)
                    copiesOfOne = SharedPicture::copiesKept();
                // Changed on disk while the pass lasts: the views built in it show it as read.
                if (i == 1)
                    save(QString("%1.png").arg(c.name), QImage(halves(400, 200)).mirrored(true));
            }
            for (const auto &view : views)
                EXPECT_EQ(c.fitted(view.get())->picture().cacheKey(),
                          c.fitted(views[0].get())->picture().cacheKey())
                    << c.name;
            EXPECT_EQ(SharedPicture::copiesKept(), copiesOfOne) << c.name;
        }
        EXPECT_TRUE(near(pixel(render(views[2].get(), {100, 100}), 10, 50), red, 4)) << c.name;
        c.buildAgain(views[2].get());
        EXPECT_TRUE(near(pixel(render(views[2].get(), {100, 100}), 10, 50), blue, 4)) << c.name;
        EXPECT_NE(c.fitted(views[2].get())->picture().cacheKey(),
                  c.fitted(views[0].get())->picture().cacheKey())
            << c.name;
        views.clear();
        EXPECT_EQ(SharedPicture::copiesKept(), copiesBefore) << c.name;
    }
}

TEST_F(ImageViewTest, TilesFromTheTopLeftCornerAndCutTheLastColumnAndRow)
{
    QImage tile(100, 50, QImage::Format_RGB32);
    tile.fill(red);
    QPainter(&tile).fillRect(0, 0, 10, 10, blue);
    const QString path = save("tile.png", tile);
    auto view = imageView({250, 120}, {{"imagePath", path}, {"fittingMode", "tile"}});
    const QImage image = render(view.get(), {280, 150}, {10, 10});
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 250, 120));
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            const double x = 10 + column * 100, y = 10 + row * 50;
            EXPECT_TRUE(near(pixel(image, x + 5, y + 5), blue, 4)) << column << ',' << row;
            EXPECT_TRUE(near(pixel(image, x + 15, y + 5), red, 4)) << column << ',' << row;
        }
    EXPECT_TRUE(near(pixel(image, 259, 129), red, 4));
}

TEST_F(ImageViewTest, PlaceholderSaysWhyThereIsNoPicture)
{
    ASSERT_TRUE(writeFile(folder.filePath("notes.txt"), "not a picture"));
    const QString longReference =
        "/home/someone/Pictures/holidays/two thousand and twenty six/the beach at dawn.png";
    const struct
    {
        const char *name;
        std::optional<QString> reference;
        QStringList texts;
    } cases[] = {
        {"no key", std::nullopt, {"Image", "No image selected"}},
        {"empty", "", {"Image", "No image selected"}},
        {"missing file",
         "/nonexistent/picture.png",
         {"Image", "Image not found", "/nonexistent/picture.png"}},
        {"folder", folder.path(), {"Image", "Image not found", folder.path()}},
        {"not a picture",
         folder.filePath("notes.txt"),
         {"Image", "Image not found", folder.filePath("notes.txt")}},
    };
    for (const auto &c : cases) {
        StringMap properties;
        if (c.reference)
            properties["imagePath"] = *c.reference;
        const auto view = imageView({400, 300}, properties);
        EXPECT_EQ(view->fittedImage(), nullptr) << c.name;
        EXPECT_EQ(view->placeholderTexts(), c.texts) << c.name;
    }

    // A reference too long for a narrow card: two lines, the second cut with an ellipsis.
    const QStringList texts =
        imageView({120, 200}, {{"imagePath", longReference}})->placeholderTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(longReference.startsWith(texts[2]));
    EXPECT_TRUE(texts[3].endsWith(QChar(0x2026)));
}

TEST_F(ImageViewTest, PlaceholderWarnsInOrangeOnlyWhenAReferenceFailed)
{
    const auto orangePixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += near(image.pixelColor(x, y), QColor(0xFF, 0x95, 0x00), 40);
        return count;
    };
    auto empty = imageView({200, 150}, {});
    auto missing = imageView({200, 150}, {{"imagePath", "/nonexistent/picture.png"}});
    const QImage emptyImage = render(empty.get(), {200, 150});
    EXPECT_EQ(orangePixels(emptyImage), 0);
    EXPECT_GT(orangePixels(render(missing.get(), {200, 150})), 0);
    // The card: the platform grey at 10 % over the whole frame, corners rounded by 8.
    EXPECT_TRUE(near(pixel(emptyImage, 10, 10), QColor(244, 244, 245), 3));
    EXPECT_EQ(emptyImage.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(ImageViewTest, ReadsThePictureAgainAtEveryUpdateButNotAtEveryPaint)
{
    // What becomes of the file between two edits of the component.
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> replace;
    } cases[] = {
        {"deleted", [](const QString &path) { return QFile::remove(path); }},
        {"a folder", [](const QString &path) { return QFile::remove(path) && QDir().mkdir(path); }},
        {"one byte", [](const QString &path) { return writeFile(path, "x"); }},
        {"cut short",
         [](const QString &path) {
             QFile file(path);
             return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
         }},
    };
    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    for (const auto &c : cases) {
        const QString path = save(QString("picture %1.png").arg(c.name), halves(40, 20));
        PlacedComponent component = componentOf(ComponentType::image, {100, 100},
                                                {{"imagePath", path}, {"fittingMode", "stretch"}});
        ImageComponentView view({.component = component});
        ASSERT_NE(view.fittedImage(), nullptr) << c.name;
        ASSERT_TRUE(c.replace(path)) << c.name;

        WarningCapture capture;
        // A repaint draws what the last update read.
        EXPECT_TRUE(near(pixel(render(&view, {100, 100}), 10, 50), red, 4)) << c.name;

        // An edit that has nothing to do with the picture reads the file again.
        component.properties["borderWidth"] = "1";
        view.setInputs({.component = component});
        EXPECT_EQ(view.fittedImage(), nullptr) << c.name;
        EXPECT_EQ(view.placeholderTexts().mid(0, 2), QStringList({"Image", "Image not found"}))
            << c.name;
        EXPECT_NE(inkBounds(render(&view, {100, 100})), QRect()) << c.name;

        // Another picture comes back under the same name: the next edit shows it.
        if (QFileInfo(path).isDir()) {
            ASSERT_TRUE(QDir().rmdir(path)) << c.name;
        }
        save(QString("picture %1.png").arg(c.name), green);
        component.properties["cornerRadius"] = "2";
        view.setInputs({.component = component});
        ASSERT_NE(view.fittedImage(), nullptr) << c.name;
        EXPECT_TRUE(near(pixel(render(&view, {100, 100}), 10, 50), Qt::green, 4)) << c.name;
        EXPECT_EQ(capture.warnings(), QStringList()) << c.name;
    }
}

TEST_F(ImageViewTest, ClipsToRoundedCornersAndStraddlesTheEdgeWithTheBorder)
{
    QImage plain(50, 50, QImage::Format_RGB32);
    plain.fill(blue);
    const QString path = save("plain.png", plain);
    StringMap properties{{"imagePath", path},
                         {"fittingMode", "stretch"},
                         {"cornerRadius", "20"},
                         {"borderWidth", "4"},
                         {"borderColor", "#FF0000"}};
    auto bordered = imageView({100, 100}, properties);
    EXPECT_EQ(bordered->boundingRect(), QRectF(-2, -2, 104, 104));
    QImage image = render(bordered.get(), {120, 120}, {10, 10});
    EXPECT_EQ(inkBounds(image), QRect(8, 8, 104, 104));
    EXPECT_TRUE(near(pixel(image, 60, 8), red, 4));      // outside the picture
    EXPECT_TRUE(near(pixel(image, 60, 11), red, 4));     // over the picture
    EXPECT_TRUE(near(pixel(image, 60, 13), blue, 4));    // the picture
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 255, 255)); // the rounded corner cut away

    // No radius: square corners; width 0: no line at all.
    properties.remove("cornerRadius");
    properties["borderWidth"] = "0";
    auto bare = imageView({100, 100}, properties);
    image = render(bare.get(), {120, 120}, {10, 10});
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 100, 100));
    EXPECT_TRUE(near(pixel(image, 10, 10), blue, 4));
    EXPECT_TRUE(near(pixel(image, 60, 10), blue, 4));
}

namespace {

// Stands for whatever holds a component on screen: takes the clicks the view leaves.
class Holder : public QGraphicsRectItem
{
public:
    Holder() : QGraphicsRectItem(0, 0, 100, 100) { setAcceptedMouseButtons(Qt::LeftButton); }
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

void click(QGraphicsScene &scene, QPointF press, QPointF release)
{
    QGraphicsSceneMouseEvent down(QEvent::GraphicsSceneMousePress);
    down.setScenePos(press);
    down.setButton(Qt::LeftButton);
    down.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &down);
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    up.setScenePos(release);
    up.setButton(Qt::LeftButton);
    up.setButtons(Qt::NoButton);
    QCoreApplication::sendEvent(&scene, &up);
}

} // namespace

TEST(ImageActionPreviewView, ClickProducesTheActionStringOnlyWithACategory)
{
    const struct
    {
        const char *name;
        StringMap properties;
        QPointF release;
        QStringList actions;
        int holderPresses;
    } cases[] = {
        {"alert", {{"actionCategory", "alert"}, {"alertTitle", "Hi"}}, {50, 50}, {"alert:Hi:"}, 0},
        {"system",
         {{"actionCategory", "system"}, {"systemAction", "print"}},
         {99, 1},
         {"system:print"},
         0},
        {"released outside", {{"actionCategory", "alert"}}, {150, 50}, {}, 0},
        // Reacts to the click, but navigation without a target produces nothing.
        {"navigation without target",
         {{"actionCategory", "navigation"}, {"targetScreenId", ""}},
         {50, 50},
         {},
         0},
        {"no category", {{"targetScreenId", "S"}}, {50, 50}, {}, 1},
        {"empty category", {{"actionCategory", ""}, {"actionType", "x"}}, {50, 50}, {}, 1},
    };
    for (const auto &c : cases) {
        QGraphicsScene scene(0, 0, 200, 200);
        auto *holder = new Holder;
        scene.addItem(holder);
        QStringList actions;
        auto *view = new ImageActionPreviewView(
            {.component = componentOf(ComponentType::image, {100, 100}, c.properties),
             .isPreviewMode = true,
             .onButtonAction = [&](const QString &action) { actions.append(action); }},
            holder);
        click(scene, {50, 50}, c.release);
        EXPECT_EQ(actions, c.actions) << c.name;
        EXPECT_EQ(holder->presses, c.holderPresses) << c.name;
        EXPECT_EQ(view->hasAction(), c.holderPresses == 0) << c.name;
    }
}

TEST(ImageActionPreviewView, FollowsChangesOfItsAction)
{
    QGraphicsScene scene(0, 0, 200, 200);
    auto *holder = new Holder;
    scene.addItem(holder);
    PlacedComponent component =
        componentOf(ComponentType::image, {100, 100}, {{"actionCategory", "system"}});
    auto *view = new ImageActionPreviewView({.component = component}, holder);
    click(scene, {50, 50}, {50, 50}); // no callback: nothing happens
    EXPECT_EQ(holder->presses, 0);
    component.properties["actionCategory"] = "";
    view->setInputs({.component = component});
    click(scene, {50, 50}, {50, 50});
    EXPECT_EQ(holder->presses, 1);
}
