/*
 * Drives the advanced properties card through the section fixture: each test builds the card for a
 * placed component, works its opacity slider or z-index field, and checks the stored component,
 * the posted writes and the fixture clock. Opacity is shown as a rounded percentage and a slider
 * thumb. A missing opacity key is written as "1.0" as soon as the card is shown. Z-index commits
 * and slider choices go through a throttle that holds back writes inside an interval and applies
 * only the last one. The final test checks where the card sits in the full inspector column.
 */
#include "inspector/sectionfixture.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/moderncomponentinspectorcontent.h"
#include "inspector/sections/advancedpropertiessection.h"
#include "inspector/sections/componentspecificsection.h"
#include "widgets/numberfield.h"
#include "widgets/stepslider.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

class AdvancedPropertiesSectionTest : public SectionFixture
{};

// Acts as a user would: focusing lets the key clicks reach the field, selecting all makes the
// typed text replace the shown value instead of adding to it, and Return finishes the edit so the
// field commits.
void commit(NumberField *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

TEST_F(AdvancedPropertiesSectionTest, OpacityRowOnlyWhereTheKindsOwnSectionHasNone)
{
    const ComponentType withOwnOpacity[] = {ComponentType::image, ComponentType::title,
                                            ComponentType::label};
    // Casts each raw value from 0 to 9 to a kind. Only the three kinds in withOwnOpacity hide the
    // row, while the z-index field is checked as visible for every kind.
    for (int raw = 0; raw < 10; ++raw) {
        const auto kind = ComponentType(raw);
        auto section = make<AdvancedPropertiesSection>(placed(kind));
        const bool own = std::find(std::begin(withOwnOpacity), std::end(withOwnOpacity), kind) !=
                         std::end(withOwnOpacity);
        EXPECT_EQ(section->opacityRow()->isVisible(), !own) << raw;
        EXPECT_TRUE(section->zIndexField()->isVisible()) << raw;
    }
}

TEST_F(AdvancedPropertiesSectionTest, PercentageIsTheStoredValueRoundedUnclamped)
{
    // Percent is the value times 100, rounded half away from zero and never clamped: 0.125 gives
    // 12.5, shown as 13%, and -0.125 gives -13%. 1e300 saturates at the largest qint64. The thumb
    // is the value times 20, clamped to 0…20: 0.125 gives 2.5, rounded to 3. Unparsable, empty,
    // NaN and comma-decimal text all show as 1.0.
    const struct
    {
        const char *name;
        StringMap properties;
        QString percent;
        int thumb; // slider index, 0…20
    } cases[] = {
        {"half", {{"opacity", "0.5"}}, "50%", 10},
        {"half up", {{"opacity", "0.125"}}, "13%", 3},
        {"negative half", {{"opacity", "-0.125"}}, "-13%", 0},
        {"letters", {{"opacity", "abc"}}, "100%", 20},
        {"empty", {{"opacity", ""}}, "100%", 20},
        {"above one", {{"opacity", "1.5"}}, "150%", 20},
        {"not finite", {{"opacity", "nan"}}, "100%", 20},
        {"huge", {{"opacity", "1e300"}}, "9223372036854775807%", 20},
        {"comma", {{"opacity", "0,5"}}, "100%", 20},
    };
    for (const auto &c : cases) {
        auto section = make<AdvancedPropertiesSection>(placed(ComponentType::shape, c.properties));
        EXPECT_EQ(section->percentLabel()->text(), c.percent) << c.name;
        EXPECT_EQ(section->opacitySlider()->value(), c.thumb) << c.name;
        // A present key is never rewritten by showing the card.
        EXPECT_EQ(stored(), c.properties) << c.name;
    }
    // Having no value at all also gives 100%, the same as unparsable text.
    EXPECT_EQ(AdvancedPropertiesSection::percentText(std::nullopt), "100%");
    // Digits of one width.
    EXPECT_EQ(
        QFontInfo(
            make<AdvancedPropertiesSection>(placed(ComponentType::icon))->percentLabel()->font())
            .family(),
        "DejaVu Sans");
}

TEST_F(AdvancedPropertiesSectionTest, ShowingAddsAMissingOpacityDirectlyForEveryKind)
{
    // Image and title hide the opacity row, yet the missing key is still written for them.
    for (ComponentType kind : {ComponentType::image, ComponentType::title, ComponentType::button}) {
        place(placed(kind));
        // Constructed without being shown, so the single post checked below can only come from
        // show() itself.
        auto section =
            std::make_unique<AdvancedPropertiesSection>(SectionContext{binding, manager, clock});
        // Within the first interval, yet written: the binding's own post and nothing delayed.
        section->show();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].properties, (StringMap{{"opacity", "1.0"}}));
        // With no pending task, the write did not go through the throttle.
        EXPECT_EQ(clock->pendingTasks(), 0u);

        // Each time the card comes into view, and for each component it is shown for.
        PlacedComponent bare = current();
        // A component whose properties were emptied while the card was hidden; the next show must
        // add opacity again.
        bare.properties.clear();
        section->hide();
        binding->set(bare);
        section->show();
        EXPECT_EQ(stored().value("opacity"), "1.0");
        const PlacedComponent other = placed(kind);
        // Selecting another component rebinds the visible card, which adds the key for that
        // component too.
        manager->setSelectedComponent(other);
        EXPECT_EQ(current().id, other.id);
        EXPECT_EQ(stored().value("opacity"), "1.0");
        // Cleared so that the next kind's one-post assertion counts only its own write.
        posted.clear();
    }
}

TEST_F(AdvancedPropertiesSectionTest, ZIndexCommitsWriteTheFieldThroughTheThrottle)
{
    auto section =
        make<AdvancedPropertiesSection>(placed(ComponentType::video, {{"opacity", "1.0"}}));
    NumberField *field = section->zIndexField();
    EXPECT_EQ(field->text(), "0");

    commit(field, "-2");
    EXPECT_EQ(current().zIndex, -2);
    EXPECT_EQ(current().properties, (StringMap{{"opacity", "1.0"}}));
    ASSERT_EQ(posted.size(), 1u);
    clock->advance(50ms);
    EXPECT_EQ(posted.size(), 2u);

    // Letters write nothing and the stored order shows again.
    commit(field, "abc");
    EXPECT_EQ(field->text(), "-2");
    clock->advance(1s);
    EXPECT_EQ(posted.size(), 2u);

    // Held back within the interval, the order lands at its end onto the component as it then
    // stands: an opacity set meanwhile elsewhere stays.
    commit(field, "7");
    // The commit of 9 comes 20ms after 7 was written, so it is held and zIndex stays 7 for now.
    clock->advance(20ms);
    commit(field, "9");
    EXPECT_EQ(current().zIndex, 7);
    PlacedComponent elsewhere = current();
    elsewhere.properties.insert("opacity", "0.30");
    binding->set(elsewhere);
    // This passes the end of the interval: the held 9 is applied onto the component as it now
    // stands. Only the z-index changes, so the opacity of 0.30 set elsewhere survives.
    clock->advance(100ms);
    EXPECT_EQ(current().zIndex, 9);
    EXPECT_EQ(current().properties.value("opacity"), "0.30");
    EXPECT_EQ(field->text(), "9");
}

TEST_F(AdvancedPropertiesSectionTest, OpacitySliderWritesTwoDecimalsAndTheLastOfADragLands)
{
    auto section =
        make<AdvancedPropertiesSection>(placed(ComponentType::button, {{"opacity", "0.5"}}));
    StepSlider *slider = section->opacitySlider();
    // The first choice in an idle interval is written at once, formatted with two decimals.
    slider->chooseValue(0.10);
    EXPECT_EQ(stored().value("opacity"), "0.10");
    EXPECT_EQ(section->percentLabel()->text(), "10%");

    // A quick drag: the steps in between are dropped, the final position lands one interval on.
    for (double value : {0.15, 0.2, 0.25, 0.3}) {
        // Four steps 20ms apart span 80ms, all inside the interval, so each one is held and
        // replaces the one before.
        clock->advance(20ms);
        slider->chooseValue(value);
    }
    EXPECT_EQ(stored().value("opacity"), "0.10");
    clock->advance(100ms);
    EXPECT_EQ(stored().value("opacity"), "0.30");
    // After a second of quiet the next choice is written at once again, as "1.00".
    clock->advance(1s);
    slider->chooseValue(1.0);
    EXPECT_EQ(stored().value("opacity"), "1.00");
    EXPECT_EQ(section->percentLabel()->text(), "100%");
}

TEST_F(AdvancedPropertiesSectionTest, IsTheComponentInspectorsLastCard)
{
    place(placed(ComponentType::map));
    ModernComponentInspectorContent content(SectionContext{binding, manager, clock});
    auto *column = qobject_cast<QVBoxLayout *>(content.layout());
    // Stops the test if the card is absent, before the layout indices are compared.
    ASSERT_NE(content.advancedCard(), nullptr);
    EXPECT_EQ(column->indexOf(content.advancedCard()),
              column->indexOf(content.specificSection()) + 1);
}
