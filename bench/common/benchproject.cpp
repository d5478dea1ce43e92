/*
 * Builds reproducible projects and component lists for the benchmarks, deep-copies projects so
 * that their texts and lists get new storage, draws a test picture, and reduces timings to medians
 * and percentiles. build and scatteredComponents draw every value from a std::mt19937 seeded by
 * the caller, in a fixed order of calls, so one seed gives the same content each time; reordering
 * the draws changes what a seed produces.
 */
#include "benchproject.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <random>

namespace {

// Building from the characters allocates a new buffer, where copying the QString would only share
// its implicitly shared one.
QString fresh(const QString &text)
{
    return QString(text.constData(), text.size());
}

// Rebuilt entry by entry so that the map and each key and value get their own storage.
StringMap fresh(const StringMap &map)
{
    StringMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(fresh(it.key()), fresh(it.value()));
    return result;
}

} // namespace

KioskProject BenchProject::build(int screens, int componentsPerScreen, unsigned seed)
{
    std::mt19937 random(seed);
    const auto kinds = allCases<ComponentType>();
    KioskProject project = KioskProject::init();
    // Drops the screens that init() provides, so the project holds exactly `screens` screens.
    project.screens.clear();
    for (int s = 0; s < screens; ++s) {
        KioskScreen screen{
            .name = QStringLiteral("Screen %1").arg(s + 1),
            .resolution = ScreenResolution::xga(),
            .order = s,
        };
        for (int c = 0; c < componentsPerScreen; ++c) {
            // Braced initializers are evaluated in order, so each component draws kind, x, y,
            // width, height and font size in that sequence: x from 0.5 to 999.5, y 0 to 699, width
            // 50 to 449, height 20 to 319, font size 12 to 51.
            const ComponentType kind = kinds.at(int(random() % kinds.size()));
            // For c = 4 the zIndex is 3, the same as c = 3, and for c = 9 it is 8, so 4 and 9
            // never appear.
            screen.components.append(PlacedComponent{
                .componentType = kind,
                .position = {double(random() % 1000) + 0.5, double(random() % 700)},
                .size = {double(50 + random() % 400), double(20 + random() % 300)},
                .properties =
                    {
                        {QStringLiteral("text"),
                         QStringLiteral("Component %1 on %2").arg(c).arg(s)},
                        {QStringLiteral("fontSize"), QString::number(12 + random() % 40)},
                        {QStringLiteral("fontWeight"), QStringLiteral("regular")},
                        {QStringLiteral("textColor"), QStringLiteral("#1A2B3C")},
                        {QStringLiteral("backgroundColor"), QStringLiteral("#FFFFFF")},
                        {QStringLiteral("alignment"), QStringLiteral("center")},
                        {QStringLiteral("opacity"), QStringLiteral("1.0")},
                        {QStringLiteral("rotation"), QStringLiteral("0")},
                    },
                // Every fifth component shares its neighbour's value.
                .zIndex = qint64(c % 5 == 4 ? c - 1 : c),
            });
        }
        project.screens.append(screen);
    }
    return project;
}

KioskProject BenchProject::deepCopy(const KioskProject &project)
{
    // Starts from a plain copy to keep the scalar fields, then swaps in fresh copies of the name,
    // the screen and component texts and the lists.
    KioskProject copy = project;
    copy.metadata.name = fresh(project.metadata.name);
    copy.screens = {};
    copy.screens.reserve(project.screens.size());
    for (const KioskScreen &screen : project.screens) {
        KioskScreen s = screen;
        s.name = fresh(screen.name);
        s.resolution.name = fresh(screen.resolution.name);
        s.background.color = fresh(screen.background.color);
        s.components = {};
        s.components.reserve(screen.components.size());
        for (const PlacedComponent &component : screen.components) {
            PlacedComponent c = component;
            c.properties = fresh(component.properties);
            s.components.append(c);
        }
        copy.screens.append(s);
    }
    return copy;
}

void BenchProject::writePicture(const QString &path, QSize size, QPointF centre, QSizeF radii)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    {
        // The painter lives in its own block so that it has finished with the image before save()
        // writes it.
        QPainter painter(&picture);
        painter.setBrush(QColor(30, 60, 40));
        painter.drawEllipse(centre, radii.width(), radii.height());
    }
    picture.save(path);
}

double BenchProject::microsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

ComponentType BenchProject::scatteredKind(int i)
{
    // Must keep the order of the kinds table in scatteredComponents, since both are indexed by i
    // modulo scatteredKindCount.
    static constexpr ComponentType order[scatteredKindCount] = {
        ComponentType::image,  ComponentType::title, ComponentType::label,
        ComponentType::button, ComponentType::shape, ComponentType::icon};
    return order[i % scatteredKindCount];
}

QList<PlacedComponent> BenchProject::scatteredComponents(const QString &imagePath, int count,
                                                         int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    struct Kind
    {
        Size size;
        StringMap properties;
    };
    // In the order of scatteredKind().
    const Kind kinds[scatteredKindCount] = {
        {{150, 150}, {{"imagePath", imagePath}, {"fittingMode", "fit"}}},
        {{200, 60}, {{"text", "Welcome"}}},
        {{150, 30}, {{"text", "Opening hours"}}},
        {{120, 40}, {{"title", "Start"}, {"iconPosition", "left"}}},
        {{100, 100}, {}},
        {{60, 60}, {}},
    };
    QList<PlacedComponent> result;
    for (int i = 0; i < count; ++i) {
        const Kind &kind = kinds[i % scatteredKindCount];
        // The margins of 200 and 150 match the widest and tallest kinds, so each component stays
        // on the screen; width must exceed 200 and height 150. For a width of 1024, x runs from 0
        // to 823.
        const double x = double(random() % (width - 200));
        const double y = double(random() % (height - 150));
        result.append(PlacedComponent{.componentType = scatteredKind(i),
                                      .position = {x, y},
                                      .size = kind.size,
                                      .properties = kind.properties,
                                      .zIndex = i});
    }
    return result;
}

double BenchProject::median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

double BenchProject::percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Takes the element at fraction × size in a sorted copy, clamped to the last; values must not
    // be empty. For five values and 0.5 the index is 2, the middle; for four it is 2, the upper of
    // the two middle values.
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[index];
}
