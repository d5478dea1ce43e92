/*
 * Tests the map properties section against the fixture's stored component and the writes it
 * records in posted. Shown texts and slider positions must come from what is stored or from
 * defaults, and showing must write nothing. Each keystroke must be written at once, the zoom
 * slider must write a decimal text, and the fields must follow edits made elsewhere and changes of
 * selection. The fixture's make, placed, stored, current, binding, manager and clock are shared
 * across all four tests.
 */
#include "inspector/sectionfixture.h"

#include "inspector/sections/mappropertiessection.h"
#include "widgets/stepslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class MapPropertiesSectionTest : public SectionFixture
{};

} // namespace

TEST_F(MapPropertiesSectionTest, ShowsStoredTextsOrDefaultsAndAddsNothing)
{
    // Each case gives the stored properties, the texts expected in the two fields and the zoom
    // label, and the slider index they map to.
    const struct
    {
        const char *name;
        StringMap properties;
        QString latitude, longitude, zoomText;
        int thumb; // slider index
    } cases[] = {
        {"missing", {}, "37.3349", "-122.0090", "500", 0},
        {"empty kept empty", {{"latitude", ""}, {"longitude", ""}, {"zoom", ""}}, "", "", "500", 0},
        {"as stored",
         {{"latitude", "abc"}, {"longitude", "1,5"}, {"zoom", "750"}},
         "abc",
         "1,5",
         "750",
         0},
        {"beyond the range", {{"zoom", "3000000"}}, "37.3349", "-122.0090", "3000000", 200},
        {"between steps", {{"zoom", "10050.0"}}, "37.3349", "-122.0090", "10050", 1},
        {"not finite", {{"zoom", "inf"}}, "37.3349", "-122.0090", "500", 0},
        {"nan", {{"zoom", "nan"}}, "37.3349", "-122.0090", "500", 0},
        {"huge", {{"zoom", "1e300"}}, "37.3349", "-122.0090", "9223372036854775807", 200},
        {"negative", {{"zoom", "-12.9"}}, "37.3349", "-122.0090", "-12", 0},
    };
    for (const auto &c : cases) {
        auto section = make<MapPropertiesSection>(placed(ComponentType::map, c.properties), false);
        section->show();
        EXPECT_EQ(section->latitudeField()->text(), c.latitude) << c.name;
        EXPECT_EQ(section->longitudeField()->text(), c.longitude) << c.name;
        EXPECT_EQ(section->zoomLabel()->text(), c.zoomText) << c.name;
        EXPECT_EQ(section->zoomSlider()->value(), c.thumb) << c.name;
        // Showing writes nothing: the map fills in no defaults, and no value is clamped.
        EXPECT_TRUE(posted.empty()) << c.name;
        EXPECT_EQ(stored(), c.properties) << c.name;
    }
}

TEST_F(MapPropertiesSectionTest, EveryKeystrokeIsOneDirectWriteOfTheWholeText)
{
    auto section = make<MapPropertiesSection>(placed(ComponentType::map));
    QLineEdit *latitude = section->latitudeField();
    latitude->setFocus();
    latitude->selectAll();
    QTest::keyClicks(latitude, "12.5");
    // No throttle: four keystrokes at the same instant are four writes, each announced once.
    ASSERT_EQ(posted.size(), 4u);
    // Each write carries the field's whole text so far, one prefix of "12.5" per keystroke.
    const QStringList texts = {"1", "12", "12.", "12.5"};
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(posted[i].properties.value("latitude"), texts[i]);
    EXPECT_EQ(stored().value("latitude"), "12.5");
    EXPECT_EQ(latitude->cursorPosition(), 4);
    // A second on the clock brings no late write, so nothing was held back for a later send.
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(posted.size(), 4u);

    // Cleared: the key stays, empty, and the field shows its placeholder.
    latitude->selectAll();
    QTest::keyClick(latitude, Qt::Key_Backspace);
    EXPECT_EQ(stored().value("latitude", "missing"), "");
    EXPECT_EQ(latitude->text(), "");
    // The placeholder shows the default latitude while the stored key stays an empty string.
    EXPECT_EQ(latitude->placeholderText(), "37.3349");

    // Letters are stored as typed; the other keys stay missing.
    section->longitudeField()->selectAll();
    QTest::keyClicks(section->longitudeField(), "ab");
    EXPECT_EQ(stored().value("longitude"), "ab");
    EXPECT_FALSE(stored().contains("zoom"));
}

TEST_F(MapPropertiesSectionTest, ZoomSliderWritesShortestDecimalText)
{
    // Starting from 3000000 means each chosen value below is a change, so each move must post
    // exactly once.
    auto section = make<MapPropertiesSection>(placed(ComponentType::map, {{"zoom", "3000000"}}));
    const struct
    {
        double chosen;
        QString stored;
        QString shown;
    } moves[] = {
        {50, "50.0", "50"},
        {10050, "10050.0", "10050"},
        {1990050, "1990050.0", "1990050"},
        {2000000, "2000000.0", "2000000"},
    };
    for (const auto &m : moves) {
        posted.clear();
        section->zoomSlider()->chooseValue(m.chosen);
        ASSERT_EQ(posted.size(), 1u) << m.stored.toStdString();
        EXPECT_EQ(stored().value("zoom"), m.stored);
        EXPECT_EQ(section->zoomLabel()->text(), m.shown);
    }
    EXPECT_EQ(MapPropertiesSection::zoomText(0.5), "0.5");
}

TEST_F(MapPropertiesSectionTest, FieldsFollowAnotherComponentAndEditsElsewhere)
{
    auto section = make<MapPropertiesSection>(placed(ComponentType::map, {{"latitude", "1"}}));
    PlacedComponent changed = current();
    changed.properties.insert("latitude", "2");
    // A write through the binding from elsewhere refreshes the field without touching the section.
    binding->set(changed);
    EXPECT_EQ(section->latitudeField()->text(), "2");

    PlacedComponent other = placed(ComponentType::map, {{"longitude", "9"}});
    manager->setSelectedComponent(other);
    // The newly selected map has no latitude, so the field falls back to the default rather than
    // keeping "2".
    EXPECT_EQ(section->latitudeField()->text(), "37.3349");
    EXPECT_EQ(section->longitudeField()->text(), "9");
}
