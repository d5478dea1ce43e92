/*
 * Checks IconComponentView by rendering it and comparing it, pixel by pixel within a tolerance,
 * against what SymbolCatalog draws directly for the expected symbol name, size, weight and colour.
 * The helpers build a view from a property map, draw that reference at the test area's centre, and
 * measure the largest channel difference between the two images. The tests cover the default
 * symbol, the fallback of each property, sizes that leave nothing, overflow past the frame, and
 * whether selection or preview flags change the drawing.
 */
#include "componenttestsupport.h"

#include "components/iconcomponentview.h"
#include "components/platformstyle.h"
#include "platform/symbolcatalog.h"

#include <gtest/gtest.h>

namespace {

const QSizeF area(80, 80);
const QPointF frameCentre(40, 40);
// Strokes land a rounding apart when the path moves rather than the painter.
constexpr int tolerance = 8;

// The default 80 × 80 size matches the test area, so the frame's centre is (40, 40), the same
// point catalogDrawing centres the reference on.
IconComponentView iconView(StringMap properties, Size size = {80, 80})
{
    return IconComponentView(
        ComponentViewInputs{.component = componentOf(ComponentType::icon, size, properties)});
}

// What the catalogue itself draws for the given symbol in the middle of the test area.
QImage catalogDrawing(const QString &name, double size, SymbolWeight weight, const QColor &colour)
{
    // The white fill gives untouched pixels a fixed value instead of uninitialised memory before
    // the symbol is drawn over them.
    QImage image(area.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    SymbolCatalog::shared().draw(&painter, name, size, weight, colour, frameCentre);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // Only red, green and blue are compared, and alpha is ignored; `b` is read over `a`'s size, so
    // both must be at least as large. For example, (255, 0, 0) against (250, 4, 0) gives 5.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()),
                                std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    return largest;
}

} // namespace

TEST(IconComponentView, EmptyPropertiesDrawABlueSmilingFaceOf24Centred)
{
    auto view = iconView({});
    const QImage image = render(&view, area);
    EXPECT_LE(largestDifference(image, catalogDrawing("face.smiling", 24, SymbolWeight::regular,
                                                      PlatformStyle::blue)),
              tolerance);
    // The face's outline is about 20 units across, around the frame's centre.
    const QRect ink = inkBounds(image);
    // The ink is centred on the frame within a pixel, and its width is 21 within 1.5.
    EXPECT_NEAR(ink.center().x(), 40, 1);
    EXPECT_NEAR(ink.center().y(), 40, 1);
    EXPECT_NEAR(ink.width(), 21, 1.5);
    // Half a unit inside the ink's left edge on the middle row lies on the outline, which must be
    // near the platform blue.
    EXPECT_TRUE(near(pixel(image, ink.left() + 0.5, 40), PlatformStyle::blue, 40));
}

TEST(IconComponentView, ReadsEachPropertyWithItsFallback)
{
    const QColor blue = PlatformStyle::blue;
    struct Case
    {
        StringMap properties;
        QString name;
        double size;
        SymbolWeight weight;
        QColor colour;
    };
    // A name that is unknown or empty falls back to face.smiling, and a weight is read as an
    // exact, case-sensitive word. A size must parse wholly as a number, so " 40" and "abc" keep 24
    // while "1e1" gives 10. A colour word keeps blue, while a hex value is used.
    const Case cases[] = {
        {{{"iconName", "star.fill"}}, "star.fill", 24, SymbolWeight::regular, blue},
        {{{"iconName", "no.such.symbol"}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconName", ""}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconWeight", "bold"}}, "face.smiling", 24, SymbolWeight::bold, blue},
        {{{"iconWeight", "Bold"}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconWeight", "700"}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconSize", "abc"}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconSize", " 40"}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconSize", "1e1"}}, "face.smiling", 10, SymbolWeight::regular, blue},
        {{{"iconColor", "blue"}}, "face.smiling", 24, SymbolWeight::regular, blue},
        {{{"iconColor", "#FF0000"}}, "face.smiling", 24, SymbolWeight::regular, Qt::red},
        {{{"iconName", "heart.fill"},
          {"iconSize", "50"},
          {"iconWeight", "black"},
          {"iconColor", "#00FF00"}},
         "heart.fill",
         50,
         SymbolWeight::black,
         Qt::green},
    };
    for (const Case &c : cases) {
        QStringList trace;
        // Labels any failure with the case's properties, such as iconWeight="Bold".
        for (auto it = c.properties.cbegin(); it != c.properties.cend(); ++it)
            trace << it.key() + "=\"" + it.value() + "\"";
        SCOPED_TRACE(trace.join(' ').toStdString());
        auto view = iconView(c.properties);
        EXPECT_LE(largestDifference(render(&view, area),
                                    catalogDrawing(c.name, c.size, c.weight, c.colour)),
                  tolerance);
    }
}

TEST(IconComponentView, SizesThatLeaveNothingDrawNothing)
{
    // Zero, negative and negative-zero sizes all leave no ink, and the bounds stay exactly the
    // frame.
    for (const char *size : {"0", "-24", "-0"}) {
        auto view = iconView({{"iconSize", size}});
        EXPECT_TRUE(inkBounds(render(&view, area)).isEmpty()) << size;
        EXPECT_EQ(view.boundingRect(), view.frame());
    }
}

TEST(IconComponentView, LargeIconsOverflowTheFrameUnclippedWithinTheBounds)
{
    // A 48 icon in a 30 × 30 frame placed at (25, 25), in its heaviest weight.
    auto view = iconView({{"iconSize", "48"}, {"iconWeight", "black"}}, {30, 30});
    const QPointF offset(25, 25);
    // The offset shifts the 30 × 30 frame to span 25 to 55, so ink overflowing it still lands
    // inside the 80 × 80 image.
    const QRect ink = inkBounds(render(&view, area, offset));
    const QRectF frame = view.frame().translated(offset);
    EXPECT_LT(ink.left(), frame.left());
    EXPECT_LT(ink.top(), frame.top());
    // QRect's right and bottom are inclusive, hence the + 1 when comparing with the frame's
    // exclusive edges.
    EXPECT_GT(ink.right() + 1, frame.right());
    EXPECT_GT(ink.bottom() + 1, frame.bottom());
    EXPECT_NEAR(ink.center().x(), frame.center().x(), 1);
    EXPECT_NEAR(ink.center().y(), frame.center().y(), 1);
    // Ink may touch any pixel the bounds reach into, never one beyond.
    EXPECT_TRUE(view.boundingRect().translated(offset).toAlignedRect().contains(ink));

    // Sizes far beyond any screen are capped before they reach the drawing.
    view.setInputs(
        {.component = componentOf(ComponentType::icon, {30, 30}, {{"iconSize", "1e300"}})});
    // A size of 1e300 must yield bounds wider than 1000 but no wider than 2000.
    EXPECT_LE(view.boundingRect().width(), 2000);
    EXPECT_GT(view.boundingRect().width(), 1000);
}

TEST(IconComponentView, SelectionAndPreviewDrawTheSame)
{
    const StringMap properties{{"iconName", "gear"}};
    auto plain = iconView(properties);
    IconComponentView flagged({.component = componentOf(ComponentType::icon, {80, 80}, properties),
                               .isSelected = true,
                               .isPreviewMode = true});
    // Equality is exact here: the selected preview view must not differ by a single channel step.
    EXPECT_EQ(largestDifference(render(&plain, area), render(&flagged, area)), 0);
    // Even in preview mode, the icon view takes no mouse buttons.
    EXPECT_EQ(flagged.acceptedMouseButtons(), Qt::NoButton);
}
