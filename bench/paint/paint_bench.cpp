// Paints a full screen of components against the same number of plain rectangles, and times the
// repaint after one component moves against a full repaint, and paints a screen of multi-line
// underlined labels against as many rectangles. Then documents far beyond a screen: the peak
// memory of 100 Image components of 100000 by 100000 frames on a 1 by 1 picture over an empty
// page of that size, and the layout of a label of one 1 M-character word against a label of
// 1 M characters in words. Prints each figure beside its target; never a test.
#include "benchproject.h"
#include "components/backgroundrenderer.h"
#include "components/componentrenderer.h"
#include "components/textlinecomponentview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

// Every timed render fills an image of this size and maps the scene onto it, and the random label
// positions are bounded by it, so each label lies wholly on the screen.
constexpr QSize screenSize(1920, 1080);
// The number of scattered components and of two-line labels, each compared against the same number
// of rectangles.
constexpr int componentCount = 1000;

// A component together with its scene rectangle, so the rectangle scenes paint exactly the boxes
// the component scenes cover.
struct Placed
{
    PlacedComponent component;
    QRectF rect;
};

// The rectangle comes from the component's own position and size, so the rectangle scene below
// covers the same areas as the component scene.
QList<Placed> layout(const QString &imagePath)
{
    QList<Placed> result;
    for (const PlacedComponent &component : BenchProject::scatteredComponents(
             imagePath, componentCount, screenSize.width(), screenSize.height(), 11))
        result.append({component, QRectF(component.position.x, component.position.y,
                                         component.size.width, component.size.height)});
    return result;
}

// Labels of two underlined lines each, scattered over the screen like the components.
QList<Placed> labelLayout()
{
    // A fixed seed makes the standard engine place the labels identically on every run, so
    // separate runs stay comparable.
    std::mt19937 random(23);
    QList<Placed> result;
    for (int i = 0; i < componentCount; ++i) {
        // With a 1920 by 1080 screen, x lies in 0 to 1719 and y in 0 to 929, so a 180 by 50 label
        // ends by 1899 and 979, inside the screen.
        const double x = double(random() % (screenSize.width() - 200));
        const double y = double(random() % (screenSize.height() - 150));
        // The newline gives each label its two lines; zIndex follows creation order, so later
        // labels stack over earlier ones.
        const PlacedComponent label{.componentType = ComponentType::label,
                                    .position = {x, y},
                                    .size = {180, 50},
                                    .properties = {{"text", "Opening hours\n10:00 to 18:00"},
                                                   {"isUnderlined", "true"},
                                                   {"textAlignment", "leading"}},
                                    .zIndex = i};
        result.append({label, QRectF(x, y, 180, 50)});
    }
    return result;
}

// Median of `runs` renders of the whole scene into one reused image, in microseconds.
double medianRenderMicros(QGraphicsScene &scene, int runs)
{
    QImage image(screenSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Clearing happens before the clock starts, so only the painter's creation, the render and
        // its end are timed.
        image.fill(Qt::white);
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        // The scene rectangle is mapped onto the whole image, which is one to one for the
        // screen-sized scenes measured here.
        scene.render(&painter, QRectF(QPointF(0, 0), screenSize), scene.sceneRect());
        painter.end();
        times.push_back(BenchProject::microsSince(start));
    }
    return BenchProject::median(times);
}

// One screen with a component of every kind, one of them turned and selected, saved as a PNG
// to look at.
int saveSample(const QString &path, const QString &imagePath)
{
    // A 1024 by 768 scene with a vertical gradient background, matching the image the sample is
    // rendered into.
    QGraphicsScene scene(QRectF(0, 0, 1024, 768));
    scene.addItem(new BackgroundRenderer(
        BackgroundStyle{BackgroundType::gradient,
                        QStringLiteral("#FFFFFF"),
                        {},
                        GradientStyle{QStringLiteral("#FDFBF5"), QStringLiteral("#DCE6F2"),
                                      GradientDirection::vertical}},
        Size{1024, 768}));
    struct Sample
    {
        ComponentType type;
        QRectF rect;
        StringMap properties;
        bool selected = false;
    };
    // Besides filled-in components, the list holds an image whose file does not exist, a button
    // with an empty title and several kinds with no properties, so their fallback drawing shows in
    // the picture; the shape and the turned label are the selected ones.
    const Sample samples[] = {
        {ComponentType::title,
         {262, 30, 500, 70},
         {{"text", "Museum of Light"}, {"fontSize", "44"}, {"isBold", "true"}}},
        {ComponentType::title,
         {790, 20, 220, 90},
         {{"text", "Two lines,\nunderlined"},
          {"isUnderlined", "true"},
          {"fontSize", "26"},
          {"textAlignment", "trailing"},
          {"textColor", "#1A2B3C"}}},
        {ComponentType::button,
         {60, 30, 180, 80},
         {{"title", "Line one\nLine two"}, {"backgroundColor", "#FFCC00"}, {"cornerRadius", "14"}}},
        {ComponentType::label,
         {312, 100, 400, 30},
         {{"text", "Open daily, 10:00 to 18:00"}, {"textColor", "#555555"}}},
        {ComponentType::image,
         {60, 170, 260, 180},
         {{"imagePath", imagePath},
          {"fittingMode", "fill"},
          {"cornerRadius", "16"},
          {"borderWidth", "3"},
          {"borderColor", "#1A2B3C"}}},
        {ComponentType::image, {60, 380, 260, 180}, {{"imagePath", "/nowhere/missing.png"}}},
        {ComponentType::button,
         {380, 200, 220, 60},
         {{"title", "Start tour"},
          {"iconPosition", "left"},
          {"iconName", "play.circle.fill"},
          {"backgroundColor", "#007AFF"},
          {"textColor", "#FFFFFF"},
          {"iconColor", "#FFFFFF"},
          {"cornerRadius", "30"},
          {"fontSize", "20"},
          {"iconSize", "22"}}},
        {ComponentType::button, {380, 290, 220, 60}, {{"title", ""}}},
        {ComponentType::shape, {660, 180, 140, 140}, {}, true},
        {ComponentType::shape,
         {830, 190, 140, 120},
         {{"shapeType", "diamond"},
          {"fillColor", "#34C759"},
          {"strokeColor", "#1E7B34"},
          {"strokeWidth", "4"},
          {"rotation", "20"}}},
        {ComponentType::icon, {660, 350, 100, 100}, {{"iconSize", "64"}}},
        {ComponentType::icon,
         {790, 350, 100, 100},
         {{"iconName", "heart.fill"},
          {"iconColor", "#FF3B30"},
          {"iconSize", "56"},
          {"iconWeight", "bold"}}},
        {ComponentType::label,
         {380, 380, 220, 40},
         {{"text", "Turned and selected"},
          {"isUnderlined", "true"},
          {"rotation", "-12"},
          {"fontSize", "20"},
          {"textColor", "#AA3300"}},
         true},
        {ComponentType::textArea, {380, 470, 220, 120}, {}},
        {ComponentType::video, {620, 480, 180, 120}, {}},
        {ComponentType::webView, {820, 480, 150, 120}, {}},
        {ComponentType::map, {60, 600, 260, 130}, {}},
    };
    for (const Sample &sample : samples) {
        // Each renderer is built from a component made from the sample's rectangle, carrying the
        // sample's selected flag.
        auto *renderer = new ComponentRenderer(
            {.component = PlacedComponent{.componentType = sample.type,
                                          .position = {sample.rect.x(), sample.rect.y()},
                                          .size = {sample.rect.width(), sample.rect.height()},
                                          .properties = sample.properties,
                                          .zIndex = 0},
             .isSelected = sample.selected});
        // The item is also placed at the rectangle's corner in the scene, as in the timed scenes
        // in main.
        renderer->setPos(sample.rect.topLeft());
        scene.addItem(renderer);
    }
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Antialiasing is set only for this picture; the timed renders run without it.
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter);
    painter.end();
    // The save result becomes the process's exit code: 0 when the PNG was written, 1 otherwise.
    return image.save(path) ? 0 : 1;
}

// The process's peak resident memory so far, in MB.
double peakResidentMB()
{
    // Reads the kernel's VmHWM line, given in kB, and returns 0 where the file cannot be opened,
    // so the memory figure is meaningless off Linux.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmHWM:    204800 kB" yields "204800", which divided by 1024 gives 200 MB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The side of the huge page and of each huge image frame, and also the height of the layout-timing
// labels.
constexpr double hugeSide = 100000;

// Shows a page of 100000 by 100000 in a screen-sized view and paints it whole, then zoomed in at
// its centre, with `components` on it.
void paintHugePage(const QList<PlacedComponent> &components)
{
    const QRectF page(0, 0, hugeSide, hugeSide);
    QGraphicsScene scene(page);
    scene.addItem(new BackgroundRenderer(
        BackgroundStyle{BackgroundType::color, QStringLiteral("#F0F0F0"), {}, {}},
        Size{hugeSide, hugeSide}));
    for (const PlacedComponent &component : components)
        scene.addItem(new ComponentRenderer({.component = component}));
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(screenSize);
    view.show();
    // Lets the view be shown and sized before fitInView reads its viewport.
    QApplication::processEvents();
    // With KeepAspectRatio the whole square page fits the 1080-pixel height, a scale of about
    // 0.0108.
    view.fitInView(page, Qt::KeepAspectRatio);
    view.viewport()->repaint();
    // Each repaint paints synchronously, so every zoom is drawn before the next transform replaces
    // it.
    for (const double zoom : {0.1, 1.0, 3.0}) {
        view.setTransform(QTransform::fromScale(zoom, zoom));
        view.centerOn(page.center());
        view.viewport()->repaint();
    }
    QApplication::processEvents();
}

// Extra peak memory, in MB, of 100 Image components of huge frames showing a 1 by 1 picture
// over the same page empty.
double hugeImagesPeakMB(const QTemporaryDir &dir)
{
    // A 1 by 1 picture, so any large memory growth comes from the huge frames rather than from the
    // image data.
    const QString dotPath = dir.filePath(QStringLiteral("dot.png"));
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(QColor(200, 80, 40));
    dot.save(dotPath);
    // The empty page is painted first so that the baseline peak already includes the view, the
    // scene and the background.
    paintHugePage({});
    const double empty = peakResidentMB();
    QList<PlacedComponent> images;
    for (int i = 0; i < 100; ++i)
        images.append(
            {.componentType = ComponentType::image,
             .position = {0, 0},
             .size = {hugeSide, hugeSide},
             .properties = {{"imagePath", dotPath}, {"fittingMode", i % 2 ? "fill" : "stretch"}},
             .zIndex = i});
    paintHugePage(images);
    // VmHWM only ever rises, so the difference is what the images added above the empty page's
    // peak; it is 0 when they added nothing.
    return peakResidentMB() - empty;
}

// Median time to make a label of `text` in a frame that shows all of it, in microseconds.
double labelLayoutMicros(const QString &text)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Only the construction is timed; the 1000-wide, 100000-high frame is tall enough to hold
        // the whole text.
        LabelComponentView label(
            {.component = PlacedComponent{.componentType = ComponentType::label,
                                          .position = {0, 0},
                                          .size = {1000, hugeSide},
                                          .properties = {{"text", text}},
                                          .zIndex = 0}});
        times.push_back(BenchProject::microsSince(start));
    }
    return BenchProject::median(times);
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform the caller chose and otherwise renders offscreen, so no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("picture.png"));
    // This picture is passed to the scattered components and to the sample screen.
    QImage picture(400, 200, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 200);
        sky.setColorAt(0, QColor(40, 120, 200));
        sky.setColorAt(1, QColor(250, 190, 120));
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(30, 60, 40));
        painter.setPen(Qt::NoPen);
        // Both ellipses are centred below the 200-pixel bottom edge, so only their upper parts
        // appear over the gradient.
        painter.drawEllipse(QPointF(120, 230), 180, 90);
        painter.drawEllipse(QPointF(330, 240), 150, 80);
    }
    picture.save(imagePath);

    // "--sample out.png" saves one screen showing every kind instead of measuring.
    const QStringList arguments = QApplication::arguments();
    // With "--sample" the process only saves the picture and exits with its result, measuring
    // nothing.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--sample"))
        return saveSample(arguments.at(2), imagePath);

    // First, while the process's peak memory is still that of an empty start.
    const double hugeImagesMB = hugeImagesPeakMB(dir);
    // One word of a million identical characters, with no break opportunity.
    const QString word(1'000'000, QChar(u'w'));
    QString words;
    std::mt19937 random(5);
    // Each word is 2 to 10 copies of one letter followed by a space, so breaks occur every 3 to 11
    // characters.
    while (words.size() < word.size())
        words += QString(int(2 + random() % 9), QChar(u'a' + int(random() % 26))) + u' ';
    // Cut to exactly a million characters, so both labels carry the same amount of text and differ
    // only in where lines can break.
    words.truncate(word.size());
    const double wordLayout = labelLayoutMicros(word);
    const double wordsLayout = labelLayoutMicros(words);

    const QList<Placed> placed = layout(imagePath);
    const QRectF sceneRect(QPointF(0, 0), screenSize);

    QGraphicsScene components(sceneRect);
    // The same grey, screen-sized background as the rectangle scene, so both scenes paint a
    // full-screen fill first.
    auto *background = new BackgroundRenderer(
        BackgroundStyle{BackgroundType::color, QStringLiteral("#F0F0F0"), {}, {}},
        Size{double(screenSize.width()), double(screenSize.height())});
    components.addItem(background);
    // The renderers are kept so that the move test below can reposition existing items.
    QList<ComponentRenderer *> renderers;
    for (const Placed &p : placed) {
        auto *renderer = new ComponentRenderer({.component = p.component});
        renderer->setPos(p.rect.topLeft());
        components.addItem(renderer);
        renderers.append(renderer);
    }

    QGraphicsScene rectangles(sceneRect);
    // A grey full-screen rectangle stands in for the background renderer, matching its area and
    // colour.
    rectangles.addRect(sceneRect, Qt::NoPen, QColor(0xF0, 0xF0, 0xF0));
    for (const Placed &p : placed)
        rectangles.addRect(p.rect, Qt::NoPen, QColor(200, 80, 40));

    // Both scenes are rendered 20 times and compared by their medians.
    const double paintComponents = medianRenderMicros(components, 20);
    const double paintRectangles = medianRenderMicros(rectangles, 20);

    const QList<Placed> labels = labelLayout();
    QGraphicsScene labelScene(sceneRect);
    // The label scene gets a plain grey rectangle as background, the same one its rectangle scene
    // gets, so the two differ only in labels against boxes.
    labelScene.addRect(sceneRect, Qt::NoPen, QColor(0xF0, 0xF0, 0xF0));
    QGraphicsScene labelRectangles(sceneRect);
    labelRectangles.addRect(sceneRect, Qt::NoPen, QColor(0xF0, 0xF0, 0xF0));
    for (const Placed &p : labels) {
        auto *renderer = new ComponentRenderer({.component = p.component});
        renderer->setPos(p.rect.topLeft());
        labelScene.addItem(renderer);
        labelRectangles.addRect(p.rect, Qt::NoPen, QColor(200, 80, 40));
    }
    const double paintLabels = medianRenderMicros(labelScene, 20);
    const double paintLabelRectangles = medianRenderMicros(labelRectangles, 20);

    // The repaint after one component moves, in a real view, against a full repaint.
    QGraphicsView view(&components);
    view.setFrameShape(QFrame::NoFrame);
    // Without scroll bars the viewport is the full 1920 by 1080, matching the scene rectangle, so
    // a full repaint covers exactly the screen.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(screenSize);
    view.show();
    // Lets the first paint happen before timing, so the first move is not measured together with
    // the initial show.
    QApplication::processEvents();
    std::vector<double> moves, fulls;
    for (int i = 0; i < 20; ++i) {
        // i * 37 for i from 0 to 19 runs up to 703, below 1000, so twenty different components are
        // moved.
        ComponentRenderer *moved = renderers.at(i * 37 % renderers.size());
        auto start = std::chrono::steady_clock::now();
        // Alternating 3 pixels left and right with 2 down keeps each move small, so only the old
        // and new areas need repainting.
        moved->setPos(moved->pos() + QPointF(i % 2 ? 3 : -3, 2));
        // The move's update requests are delivered here, so the measured time includes the view's
        // partial repaint.
        QApplication::processEvents();
        moves.push_back(BenchProject::microsSince(start));
        start = std::chrono::steady_clock::now();
        // repaint paints the whole viewport immediately, giving the full-repaint time for the same
        // scene.
        view.viewport()->repaint();
        fulls.push_back(BenchProject::microsSince(start));
    }
    const double move = BenchProject::median(moves);
    const double full = BenchProject::median(fulls);

    // Each line prints a ratio beside its target, followed by the raw medians it was computed
    // from.
    std::printf(
        "paint 1000 components / 1000 rectangles   %6.2fx (target <= 10)  [%.0f us vs %.0f us]\n",
        paintComponents / paintRectangles, paintComponents, paintRectangles);
    std::printf(
        "repaint after a move / full repaint        %6.3fx (target <= 0.2) [%.0f us vs %.0f us]\n",
        move / full, move, full);
    std::printf(
        "paint 1000 two-line underlined labels / 1000 rectangles %6.2fx (target <= 10)  [%.0f us "
        "vs %.0f us]\n",
        paintLabels / paintLabelRectangles, paintLabels, paintLabelRectangles);
    std::printf("100 Image components of 100000^2 frames on a 1x1 PNG, peak RSS over an empty page "
                "%6.1f MB (target <= 200)\n",
                hugeImagesMB);
    std::printf(
        "label of a 1 M-character word / label of 1 M characters in words %6.2fx (target <= "
        "2)  [%.0f us vs %.0f us]\n",
        wordLayout / wordsLayout, wordLayout, wordsLayout);
    return 0;
}
