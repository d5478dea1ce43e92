/*
 * Tests the inspector section for shape components, built on a fixture that shows it on a placed
 * shape and records every component update. The section reads seven keys (type, points, inner
 * radius, rotation, fill, stroke colour and stroke width), fills in each missing one when first
 * shown, and writes edits through a throttle: an edit lands at once, and later ones within the
 * interval are held back until the interval ends or the selection moves. The tests step a manual
 * clock to drive that throttle, read the stored properties back, and compare them with what each
 * control shows.
 */
#include "kindsectionfixture.h"

#include "components/platformstyle.h"
#include "inspector/sections/shapepropertiessection.h"
#include "widgets/colorwell.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using ShapeSectionTest = KindSectionFixture<ShapePropertiesSection>;

// Every key the section fills in, so that showing it writes nothing.
StringMap shapeKeys(const StringMap &overrides = {})
{
    // The values the section writes when a key is missing, so a shape built from this map needs no
    // defaults and posts nothing when shown.
    StringMap properties{{"shapeType", "star"},    {"points", "5"},
                         {"innerRadius", "0.4"},   {"rotation", "0"},
                         {"fillColor", "#FFD700"}, {"strokeColor", "#FFA500"},
                         {"strokeWidth", "2"}};
    // Inserting replaces a default of the same key, so an override can change a value or blank it,
    // but can never drop a key.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        properties.insert(it.key(), it.value());
    return properties;
}

} // namespace

TEST_F(ShapeSectionTest, FirstShowFillsEachMissingKeyOnce)
{
    // Built with the second argument false and shown only below, so the state before the defaults
    // are written can be checked.
    build(placed(ComponentType::shape), false);
    // Before the defaults the picker already shows Star, but the star's rows wait for the key.
    EXPECT_EQ(section->shapePicker()->currentText(), "Star");
    // isVisibleTo is used because the section itself is not shown yet, so plain isVisible would be
    // false whatever the rows' own state.
    EXPECT_FALSE(section->starRows()->isVisibleTo(section.get()));
    section->show();
    // Showing with no keys at all writes all seven defaults, and each write posts its own update,
    // which gives seven posts.
    EXPECT_EQ(writes({}), (Entries{{"shapeType", "star"},
                                   {"points", "5"},
                                   {"innerRadius", "0.4"},
                                   {"rotation", "0"},
                                   {"fillColor", "#FFD700"},
                                   {"strokeColor", "#FFA500"},
                                   {"strokeWidth", "2"}}));
    EXPECT_EQ(posted.size(), 7);
    // A full second is well past the interval, so any write still held back would have posted by
    // now.
    clock->advance(1s);
    EXPECT_EQ(posted.size(), 7) << "no delayed announcement";
    EXPECT_TRUE(section->starRows()->isVisible());
    EXPECT_EQ(section->pointsField()->text(), "5");
    // Each slider label has its own format: two decimals for the radius, a whole number of
    // degrees, and one decimal for the stroke width.
    EXPECT_EQ(section->innerRadiusText()->text(), "0.40");
    EXPECT_EQ(section->rotationText()->text(), "0°");
    EXPECT_EQ(section->strokeWidthText()->text(), "2.0");
    EXPECT_EQ(section->fillWell()->colour(), QColor(0xFF, 0xD7, 0x00));
    EXPECT_EQ(section->strokeWell()->colour(), QColor(0xFF, 0xA5, 0x00));
}

// Each case stores values the section cannot read, or reads only partly. The controls fall back to
// the defaults or clamp, while the stored text stays as it was.
TEST_F(ShapeSectionTest, StoredTextsReadWithTheirFallbacksAndStayUntilEdited)
{
    const struct
    {
        const char *name;
        StringMap overrides;
        int picker;
        bool starRows;
        double innerRadius;
        const char *innerRadiusText;
        double rotation;
        const char *rotationText;
        double strokeWidth;
        const char *strokeWidthText;
    } cases[] = {
        {"defaults", {}, 0, true, 0.4, "0.40", 0, "0°", 2, "2.0"},
        {"unreadable numbers",
         {{"rotation", "abc"}, {"innerRadius", " 0.5"}, {"strokeWidth", "1,5"}},
         0,
         true,
         0.4,
         "0.40",
         0,
         "0°",
         2,
         "2.0"},
        {"not finite",
         {{"rotation", "nan"}, {"innerRadius", "inf"}, {"strokeWidth", ""}},
         0,
         true,
         0.4,
         "0.40",
         0,
         "0°",
         2,
         "2.0"},
        // Out of range: the thumb stands at the end, the label shows the stored number.
        {"out of range",
         {{"innerRadius", "1.5"}, {"rotation", "-30"}, {"strokeWidth", "25"}},
         0,
         true,
         0.9,
         "1.50",
         0,
         "-30°",
         10,
         "25.0"},
        // The label drops the fraction; a number beyond 64 bits clamps.
        {"fractions", {{"rotation", "44.9"}}, 0, true, 0.4, "0.40", 45, "44°", 2, "2.0"},
        {"huge",
         {{"rotation", "1e300"}},
         0,
         true,
         0.4,
         "0.40",
         360,
         "9223372036854775807°",
         2,
         "2.0"},
        {"unknown type", {{"shapeType", "hexagon"}}, -1, false, 0.4, "0.40", 0, "0°", 2, "2.0"},
        {"circle", {{"shapeType", "circle"}}, 1, false, 0.4, "0.40", 0, "0°", 2, "2.0"},
        {"star in capitals", {{"shapeType", "Star"}}, -1, false, 0.4, "0.40", 0, "0°", 2, "2.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        const StringMap properties = shapeKeys(c.overrides);
        build(placed(ComponentType::shape, properties));
        // Reading never writes: even unreadable or out-of-range texts leave the store as it was,
        // which the last check of the loop confirms.
        EXPECT_TRUE(posted.isEmpty()) << "present keys are kept, however they read";
        EXPECT_EQ(section->shapePicker()->currentIndex(), c.picker);
        EXPECT_EQ(section->starRows()->isVisibleTo(section.get()), c.starRows);
        EXPECT_DOUBLE_EQ(section->innerRadiusSlider()->currentValue(), c.innerRadius);
        EXPECT_EQ(section->innerRadiusText()->text(), c.innerRadiusText);
        EXPECT_DOUBLE_EQ(section->rotationSlider()->currentValue(), c.rotation);
        EXPECT_EQ(section->rotationText()->text(), QString::fromUtf8(c.rotationText));
        EXPECT_DOUBLE_EQ(section->strokeWidthSlider()->currentValue(), c.strokeWidth);
        EXPECT_EQ(section->strokeWidthText()->text(), c.strokeWidthText);
        EXPECT_EQ(stored(), properties);
    }

    // Choosing a type replaces an unknown one; the star's keys stay for when it comes back.
    build(placed(ComponentType::shape, shapeKeys({{"shapeType", "hexagon"}, {"points", "7"}})));
    OptionPicker &picker = *section->shapePicker();
    // Circle lands at once because it is the first edit on this build.
    picker.choose(picker.indexOfLabel("Circle"));
    EXPECT_EQ(stored().value("shapeType"), "circle");
    // Advancing past the interval lets the next pick land at once rather than be held back.
    clock->advance(1s);
    picker.choose(picker.indexOfLabel("Star"));
    EXPECT_TRUE(section->starRows()->isVisible());
    // Switching to circle left points untouched, so the stored 7 shows again.
    EXPECT_EQ(section->pointsField()->text(), "7");
}

TEST_F(ShapeSectionTest, SlidersWriteTheirStepsInTheirFormats)
{
    const struct
    {
        // A pointer to the section's slider getter, so that one loop can drive all three sliders.
        StepSlider *(ShapePropertiesSection::*slider)() const;
        const char *key;
        double chosen;
        const char *written;
    } cases[] = {
        {&ShapePropertiesSection::innerRadiusSlider, "innerRadius", 0.6, "0.60"},
        {&ShapePropertiesSection::innerRadiusSlider, "innerRadius", 0.1, "0.10"},
        {&ShapePropertiesSection::innerRadiusSlider, "innerRadius", 0.9, "0.90"},
        {&ShapePropertiesSection::rotationSlider, "rotation", 44, "45"},
        {&ShapePropertiesSection::rotationSlider, "rotation", 360, "360"},
        {&ShapePropertiesSection::strokeWidthSlider, "strokeWidth", 0, "0.0"},
        {&ShapePropertiesSection::strokeWidthSlider, "strokeWidth", 10, "10.0"},
    };
    build(placed(ComponentType::shape, shapeKeys()));
    for (const auto &c : cases) {
        (section.get()->*c.slider)()->chooseValue(c.chosen);
        // Advancing past the interval after each choice means every case's write lands on its own,
        // never held behind the one before.
        clock->advance(1s);
        // The slider snaps to its step, so choosing rotation 44 stores 45, and writes in the key's
        // format, so stroke width 0 stores "0.0".
        EXPECT_EQ(stored().value(c.key), c.written) << c.key << " " << c.chosen;
    }

    // Two key presses up from 0.4, quicker than the interval: the first lands at once, the
    // second when the interval ends; each is announced twice.
    build(placed(ComponentType::shape, shapeKeys()));
    // Cleared again so the count below covers only the two key presses.
    posted.clear();
    StepSlider &radius = *section->innerRadiusSlider();
    radius.setFocus();
    QTest::keyClick(&radius, Qt::Key_Right);
    // The first press moves from 0.4 to 0.5 and is written at once.
    EXPECT_EQ(stored().value("innerRadius"), "0.50");
    QTest::keyClick(&radius, Qt::Key_Right);
    // The second press falls inside the interval, so the store still holds the first.
    EXPECT_EQ(stored().value("innerRadius"), "0.50");
    clock->advance(100ms);
    // Advancing 100ms ends the interval, and the held-back 0.6 lands.
    EXPECT_EQ(stored().value("innerRadius"), "0.60");
    EXPECT_EQ(section->innerRadiusText()->text(), "0.60");
    clock->advance(1s);
    // Two writes, each announced twice, give four posts.
    EXPECT_EQ(posted.size(), 4);
}

TEST_F(ShapeSectionTest, PointsAreStoredAsTyped)
{
    // An empty stored value counts as present, so showing the section does not replace it with the
    // default.
    build(placed(ComponentType::shape, shapeKeys({{"points", ""}})));
    QLineEdit &field = *section->pointsField();
    EXPECT_EQ(field.text(), "") << "a present key is shown as stored";
    field.setFocus();
    QTest::keyClicks(&field, "7");
    // Points are stored as text with no number check, which is why "72x" below is kept whole.
    EXPECT_EQ(stored().value("points"), "7");

    // Typing quicker than the interval: the field keeps every keystroke, the store takes the
    // last one when the interval ends.
    QTest::keyClicks(&field, "2x");
    EXPECT_EQ(field.text(), "72x");
    clock->advance(100ms);
    // Only the last text held back is written when the interval ends, as one write.
    EXPECT_EQ(stored().value("points"), "72x");
    EXPECT_EQ(field.text(), "72x");

    // Cleared, it stays empty: a section shown again writes no default over it.
    clock->advance(1s);
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    // The fallback "missing" tells an empty value apart from a removed key: clearing keeps the
    // key.
    EXPECT_EQ(stored().value("points", "missing"), "");
    // A new section built on the stored map, whose points value is now empty.
    build(placed(ComponentType::shape, stored()));
    EXPECT_EQ(stored().value("points", "missing"), "");
    EXPECT_EQ(section->pointsField()->text(), "");
}

TEST_F(ShapeSectionTest, ColoursDropAlphaOrTheKeyAndUnreadableOnesShowTheFallback)
{
    // "gold" and "#12" are not read as colours, so each well shows its platform fallback colour.
    build(placed(ComponentType::shape, shapeKeys({{"fillColor", "gold"}, {"strokeColor", "#12"}})));
    EXPECT_EQ(section->fillWell()->colour(), PlatformStyle::yellow);
    EXPECT_EQ(section->strokeWell()->colour(), PlatformStyle::orange);

    // The chosen colour has half alpha; only its red, green and blue are stored, in upper-case
    // hex.
    emit section->fillWell()->colourChosen(QColor(255, 0, 0, 128));
    EXPECT_EQ(stored().value("fillColor"), "#FF0000");
    // Waiting past the interval lets the next colour edit land at once.
    clock->advance(1s);
    // An invalid colour removes the key instead of storing text. The well then shows the default,
    // though the store has no key.
    emit section->strokeWell()->colourChosen(QColor());
    EXPECT_FALSE(stored().contains("strokeColor"));
    EXPECT_EQ(section->strokeWell()->colour(), QColor(0xFF, 0xA5, 0x00)) << "the default shows";
}

TEST_F(ShapeSectionTest, AnEditHeldBackLandsInItsOwnShape)
{
    // Both shapes carry every key, so building on either writes nothing.
    const PlacedComponent first = placed(ComponentType::shape, shapeKeys());
    const PlacedComponent second = placed(ComponentType::shape, shapeKeys());
    place({first, second});
    build(first);
    section->strokeWidthSlider()->chooseValue(5);
    // The 5 lands at once; the 6 falls inside the interval and is held back.
    section->strokeWidthSlider()->chooseValue(6);
    // Moving the selection flushes the held-back 6 into the first shape, not into the one now
    // selected.
    select(second);
    EXPECT_EQ(inDocument(first.id)->properties.value("strokeWidth"), "6.0");
    // The second shape keeps its own stored width, and the label follows it.
    EXPECT_EQ(stored().value("strokeWidth"), "2");
    EXPECT_EQ(section->strokeWidthText()->text(), "2.0");
}

// Each kind of control run on and back quicker than the interval, after an accepted edit: the
// store ends where the control was left, also where that is the value already stored, and the
// control still shows it once the run has landed.
TEST_F(ShapeSectionTest, AQuickRunLandsWhereTheControlWasLeft)
{
    using Step = std::function<void(ShapePropertiesSection &)>;
    // Each maker returns one step that acts on whichever section is built for the case.
    const auto slide = [](StepSlider *(ShapePropertiesSection::*slider)() const, double value) {
        return Step([=](ShapePropertiesSection &s) { (s.*slider)()->chooseValue(value); });
    };
    const auto type = [](Qt::Key key) {
        return Step([=](ShapePropertiesSection &s) { QTest::keyClick(s.pointsField(), key); });
    };
    const auto pick = [](const char *label) {
        return Step([=](ShapePropertiesSection &s) {
            s.shapePicker()->choose(s.shapePicker()->indexOfLabel(label));
        });
    };
    const auto fill = [](QColor colour) {
        return Step([=](ShapePropertiesSection &s) { emit s.fillWell()->colourChosen(colour); });
    };
    // Member pointers shared by several cases below.
    const auto &rotation = &ShapePropertiesSection::rotationSlider;
    const auto &radius = &ShapePropertiesSection::innerRadiusSlider;
    const struct
    {
        const char *name;
        QList<Step> steps;
        const char *key;
        const char *landed;
        std::function<QString(const ShapePropertiesSection &)> shown;
        const char *shownText;
    } cases[] = {
        {"points typed and deleted",
         {type(Qt::Key_7), type(Qt::Key_5), type(Qt::Key_Backspace)},
         "points",
         "7",
         [](const auto &s) { return s.pointsField()->text(); },
         "7"},
        {"a slider there and back",
         {slide(rotation, 15), slide(rotation, 30), slide(rotation, 15)},
         "rotation",
         "15",
         [](const auto &s) { return s.rotationText()->text(); },
         "15°"},
        {"a slider there and back and there again",
         {slide(radius, 0.5), slide(radius, 0.6), slide(radius, 0.5), slide(radius, 0.6)},
         "innerRadius",
         "0.60",
         [](const auto &s) { return s.innerRadiusText()->text(); },
         "0.60"},
        {"a menu there and back",
         {pick("Circle"), pick("Star"), pick("Circle")},
         "shapeType",
         "circle",
         [](const auto &s) { return s.shapePicker()->currentText(); },
         "Circle"},
        {"a colour well there and back",
         {fill(Qt::red), fill(Qt::blue), fill(Qt::red)},
         "fillColor",
         "#FF0000",
         [](const auto &s) { return s.fillWell()->colour().name(QColor::HexRgb).toUpper(); },
         "#FF0000"},
    };
    for (const auto &c : cases) {
        // Points starts empty, so the first keystroke of a run is an edit that is accepted at
        // once.
        build(placed(ComponentType::shape, shapeKeys({{"points", ""}})));
        // Focus lets the key clicks of the typing steps reach the points field.
        section->pointsField()->setFocus();
        for (const Step &step : c.steps)
            step(*section);
        // 100ms ends the interval that the first step opened, so any held-back value has landed.
        clock->advance(100ms);
        EXPECT_EQ(stored().value(c.key), c.landed) << c.name;
        EXPECT_EQ(c.shown(*section), c.shownText) << c.name;
    }
}

// Shapes read from a file without any of their keys, selected one after the other: each gets its
// defaults as it comes on screen, and with them the star's rows.
TEST_F(ShapeSectionTest, EveryShapeComingOnScreenGetsItsMissingKeys)
{
    // No keys at all, so building on this shape writes all seven defaults.
    const PlacedComponent first = placed(ComponentType::shape);
    // Only the fill is stored, so selecting this shape must add the other six keys.
    const PlacedComponent second = placed(ComponentType::shape, {{"fillColor", "#00FF00"}});
    place({first, second});
    build(first);
    ASSERT_EQ(stored(), shapeKeys());

    posted.clear();
    select(second);
    // One post for each of the six keys written, none for the fill that was already there.
    EXPECT_EQ(posted.size(), 6);
    EXPECT_EQ(stored(), shapeKeys({{"fillColor", "#00FF00"}}));
    EXPECT_TRUE(section->starRows()->isVisible());
    // The stored fill is shown, not the default.
    EXPECT_EQ(section->fillWell()->colour(), QColor(0, 0xFF, 0));
}
