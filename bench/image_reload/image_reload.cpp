// Edits one component on a screen of 100 pictures and on the same screen with plain shapes in
// their place, and times each edit until it is repainted. The pictures are read from their files
// again at each edit of their own, never for another component's edit nor for a repaint: the
// ratio shows what the screen full of pictures adds. Prints the ratios; never a test.
#include "benchproject.h"
#include "components/backgroundrenderer.h"
#include "editor/advancedcanvasview.h"
#include "paintcounter.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;
constexpr int pictureCount = 100;
constexpr int rounds = 8;
constexpr int editsPerRound = 40;

// A 10 × 10 grid of pictures, or of shapes of the same sizes when `imagePath` is empty, under
// one label.
QList<PlacedComponent> gridWithLabel(const QString &imagePath)
{
    QList<PlacedComponent> result;
    for (int i = 0; i < pictureCount; ++i) {
        PlacedComponent component{.position = {double(i % 10) * 100 + 10, double(i / 10) * 75 + 5},
                                  .size = {96, 70},
                                  .zIndex = i};
        if (imagePath.isEmpty()) {
            component.componentType = ComponentType::shape;
            component.properties = {{"shapeType", "rectangle"}, {"fillColor", "#5080C0"}};
        } else {
            component.componentType = ComponentType::image;
            component.properties = {
                {"imagePath", imagePath}, {"fittingMode", "fill"}, {"cornerRadius", "6"}};
        }
        result.append(component);
    }
    result.append(PlacedComponent{.componentType = ComponentType::label,
                                  .position = {400, 370},
                                  .size = {220, 30},
                                  .properties = {{"text", "Visitors: 0"}},
                                  .zIndex = pictureCount});
    return result;
}

struct Editor
{
    AdvancedCanvasView view;
    CanvasState state;

    explicit Editor(QList<PlacedComponent> components)
    {
        KioskScreen screen{.name = QStringLiteral("Bench")};
        screen.resolution.width = screenWidth;
        screen.resolution.height = screenHeight;
        state.screen = screen;
        state.components = std::move(components);
        view.setState(state);
        view.resize(screenWidth + 40, screenHeight + 40);
        view.show();
    }

    // Sets `key` of the component at `index` to `value`, as the inspector's write-back does,
    // and hands the new state to the canvas.
    void edit(qsizetype index, const QString &key, const QString &value)
    {
        state.components[index].properties[key] = value;
        view.setState(state);
    }
};

// Times `count` edits, each until the canvas has been repainted.
void time(Editor &editor, int count, const std::function<void(Editor &, int)> &edit,
          std::vector<double> &times, int &unpainted)
{
    QWidget *viewport = editor.view.viewport();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    QApplication::processEvents();
    for (int step = 0; step < count; ++step) {
        const int paintsBefore = counter.paints;
        const auto began = std::chrono::steady_clock::now();
        edit(editor, step);
        for (int round = 0; round < 5 && counter.paints == paintsBefore; ++round)
            QApplication::processEvents();
        times.push_back(BenchProject::microsSince(began));
        if (counter.paints == paintsBefore)
            ++unpainted;
    }
    viewport->removeEventFilter(&counter);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("picture.png"));
    BenchProject::writePicture(imagePath, {640, 480}, {320, 360}, {280, 140});

    Editor pictures(gridWithLabel(imagePath));
    Editor shapes(gridWithLabel({}));
    const qsizetype label = pictureCount;
    const auto labelText = [label](Editor &editor, int step) {
        editor.edit(label, QStringLiteral("text"), QStringLiteral("Visitors: %1").arg(step + 1));
    };
    // The grid's middle component: a picture on one screen, a shape on the other.
    const auto opacity = [](Editor &editor, int step) {
        editor.edit(45, QStringLiteral("opacity"), step % 2 ? QStringLiteral("1") : "0.9");
    };

    std::vector<double> withPictures, withShapes, pictureEdits, shapeEdits;
    int unpainted = 0;
    // The screens take turns, so that a change in the machine's load meets both alike.
    for (int round = 0; round < rounds; ++round) {
        time(pictures, editsPerRound, labelText, withPictures, unpainted);
        time(shapes, editsPerRound, labelText, withShapes, unpainted);
        time(pictures, editsPerRound, opacity, pictureEdits, unpainted);
        time(shapes, editsPerRound, opacity, shapeEdits, unpainted);
    }

    const double picturesStep = BenchProject::median(withPictures);
    const double shapesStep = BenchProject::median(withShapes);
    std::printf("label edit, 100 pictures / 100 shapes     %6.2fx (target <= 2) "
                "[%.0f us vs %.0f us per painted edit]\n",
                picturesStep / shapesStep, picturesStep, shapesStep);
    const double pictureStep = BenchProject::median(pictureEdits);
    const double shapeStep = BenchProject::median(shapeEdits);
    std::printf("  the edited component a picture / a shape %6.2fx "
                "[%.0f us vs %.0f us; the picture is read again]\n",
                pictureStep / shapeStep, pictureStep, shapeStep);

    // What each update of a screen with a picture for its background costs when the canvas hands
    // the background over again: one read and decode of a picture the size of the screen.
    const QString backgroundPath = dir.filePath(QStringLiteral("background.png"));
    QImage(imagePath).scaled(screenWidth, screenHeight).save(backgroundPath);
    const BackgroundStyle background{.type = BackgroundType::image, .imagePath = backgroundPath};
    BackgroundRenderer renderer(background, {screenWidth, screenHeight});
    std::vector<double> rebuilds;
    for (int i = 0; i < 40; ++i) {
        const auto began = std::chrono::steady_clock::now();
        renderer.setBackground(background, {screenWidth, screenHeight});
        rebuilds.push_back(BenchProject::microsSince(began));
    }
    std::printf("  a %d x %d picture background built again  [%.0f us]\n", screenWidth,
                screenHeight, BenchProject::median(rebuilds));
    if (unpainted)
        std::printf("warning: %d edits were not repainted\n", unpainted);
    return 0;
}
