/*
 * Tests the inspector's building blocks on their own, without a section fixture: WholeNumber
 * truncation, ComponentPatch diffing and merging, the sizing context's keys and heights, and the
 * StepSlider, OptionPicker and NumberField widgets. The widget tests keep showing a value, which
 * must emit nothing, apart from user actions, which emit valueChosen or valueCommitted. They also
 * check that a wheel event over an unfocused control changes nothing.
 */
#include "inspector/componentpatch.h"
#include "inspector/inspectorsizingcontext.h"
#include "inspector/sectionsetters.h"
#include "widgets/numberfield.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(WholeNumber, TruncatesTowardZeroAndNeverLeavesSixtyFourBits)
{
    // Fractions are cut toward zero (150.9 to 150, -37.5 to -37, -0.9 to 0). Finite values out of
    // range clamp: 2^63 is one past max and becomes max, while -2^63 is exactly min. NaN and both
    // infinities return the fallback argument, 7 here, not a limit.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const struct
    {
        double value;
        qint64 expected;
    } cases[] = {
        {150.9, 150},
        {-37.5, -37},
        {-0.9, 0},
        {1e300, max},
        {-1e300, min},
        {9223372036854775808.0, max},
        {-9223372036854775808.0, min},
        {std::nan(""), 7},
        {std::numeric_limits<double>::infinity(), 7},
        {-std::numeric_limits<double>::infinity(), 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WholeNumber::truncate(c.value, 7), c.expected) << c.value;
}

TEST(ComponentPatch, CarriesOnlyWhatChangedOntoALaterComponent)
{
    PlacedComponent base{.properties = {{"text", "a"}, {"isBold", "true"}, {"gone", "x"}}};
    PlacedComponent edited = base;
    edited.properties["isBold"] = "false";
    edited.properties["fontSize"] = "20";
    edited.properties.remove("gone");
    edited.zIndex = 4;
    // The patch records the changed isBold, the added fontSize, the removed gone and the new
    // zIndex, and takes its id from edited.
    ComponentPatch patch = ComponentPatch::between(base, edited);
    EXPECT_EQ(patch.id, edited.id);

    PlacedComponent newer = edited;
    newer.properties["fontSize"] = "30";
    // Merging a later diff lets its value win, so fontSize ends as 30, not 20.
    patch.merge(ComponentPatch::between(edited, newer));

    // Meanwhile the text was typed and the component moved: both stay.
    PlacedComponent later = base;
    later.properties["text"] = "typed";
    later.position = {5, 5};
    // later still has "gone" and the old isBold. The patch removes gone and sets its own keys,
    // while text and position, which the patch never touched, keep their later values.
    patch.applyTo(later);
    EXPECT_EQ(later.properties,
              StringMap({{"text", "typed"}, {"isBold", "false"}, {"fontSize", "30"}}));
    EXPECT_EQ(later.position, (Point{5, 5}));
    EXPECT_EQ(later.zIndex, 4);
    // Two equal components give an empty patch.
    EXPECT_TRUE(ComponentPatch::between(base, base).isEmpty());
}

TEST(InspectorSizingContext, KeysAndHeights)
{
    const struct
    {
        InspectorSizingContext context;
        const char *key;
        int height;
    } cases[] = {
        {InspectorSizingContext::forComponent(ComponentType::image), "component.Image", 740},
        {InspectorSizingContext::forComponent(ComponentType::title), "component.Title", 780},
        {InspectorSizingContext::forComponent(ComponentType::label), "component.Label", 780},
        {InspectorSizingContext::forComponent(ComponentType::textArea), "component.Text Area", 820},
        {InspectorSizingContext::forComponent(ComponentType::button), "component.Button", 820},
        {InspectorSizingContext::forComponent(ComponentType::webView), "component.Web View", 700},
        {InspectorSizingContext::forComponent(ComponentType::video), "component.Video", 740},
        {InspectorSizingContext::forComponent(ComponentType::shape), "component.Shape", 740},
        {InspectorSizingContext::forComponent(ComponentType::icon), "component.Icon", 820},
        {InspectorSizingContext::forComponent(ComponentType::map), "component.Map", 700},
        {InspectorSizingContext::noProject(), "noProject", 520},
        {InspectorSizingContext::noSelection(), "noSelection", 520},
        {InspectorSizingContext::screen(), "screen", 700},
    };
    // Each component key is "component." plus the kind's display name. noProject and noSelection
    // share the smallest height of 520.
    for (const auto &c : cases) {
        EXPECT_EQ(c.context.key(), c.key);
        EXPECT_EQ(c.context.preferredHeight(), c.height) << c.key;
    }
}

TEST(StepSlider, ShowsTheNearestStepSilentlyAndReportsOnlyTheUser)
{
    // Range -180 to 180 in steps of 5. Shown values snap to the nearest step, with halves rounding
    // upward: -37.5 is -7.5 steps, giving -35, while -37.6 gives -40. Out-of-range values clamp,
    // and NaN falls to the minimum.
    StepSlider slider(-180, 180, 5);
    QSignalSpy chosen(&slider, &StepSlider::valueChosen);
    const struct
    {
        double shown;
        double expected;
    } cases[] = {{-37.5, -35}, {-37.6, -40}, {500, 180}, {-500, -180}, {std::nan(""), -180}};
    for (const auto &c : cases) {
        slider.showValue(c.shown);
        EXPECT_EQ(slider.currentValue(), c.expected) << c.shown;
    }
    EXPECT_EQ(chosen.count(), 0);

    slider.showValue(0);
    // A single-step action from 0 moves by one step to 5 and emits once, because it counts as a
    // user action.
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toDouble(), 5);

    // Scrolling past an unfocused slider scrolls the inspector, not the value.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    // The wheel event is left unaccepted, so it passes on to the parent instead of changing the
    // value.
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(slider.currentValue(), 5);
    EXPECT_EQ(chosen.count(), 1);
}

TEST(OptionPicker, ShowsValuesSilentlyAndReportsEveryChoice)
{
    OptionPicker picker;
    QSignalSpy chosen(&picker, &OptionPicker::valueChosen);
    const QList<PickerOption> options{{"No Action", ""}, {"Print", "print"}};
    picker.setOptions(options);
    // Matching is by option value, not label: "print" selects index 1.
    picker.showValue("print");
    EXPECT_EQ(picker.currentIndex(), 1);
    // An unmatched value selects nothing; the same options again leave the list alone.
    picker.showValue("fax");
    EXPECT_EQ(picker.currentIndex(), -1);
    EXPECT_FALSE(picker.currentValue());
    // Shows the empty value, which selects "No Action" at index 0, so that choose(0) below repeats
    // the entry already shown.
    picker.showValue("");
    // The spies are attached just before re-setting identical options, so any reset or row removal
    // on the model would be counted.
    QSignalSpy rebuilt(picker.model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(picker.model(), &QAbstractItemModel::rowsRemoved);
    picker.setOptions(options);
    EXPECT_EQ(rebuilt.count() + removed.count(), 0);
    EXPECT_EQ(chosen.count(), 0);

    // Choosing the entry already shown still counts.
    picker.choose(0);
    picker.choose(1);
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toString(), "print");

    // A wheel step down over the picker leaves both the index and the choice count alone.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&picker, &wheel);
    EXPECT_EQ(picker.currentIndex(), 1);
    EXPECT_EQ(chosen.count(), 2);
}

TEST(NumberField, WritesOnlyCommittedNumbersOfTheUsersLocale)
{
    // The C locale makes "12" and "-3" parse the same on any machine.
    QLocale::setDefault(QLocale::c());
    NumberField field;
    QSignalSpy committed(&field, &NumberField::valueCommitted);
    field.setValue(12);
    EXPECT_EQ(field.text(), "12");
    field.setText("abc");
    // Emitting editingFinished by hand stands in for pressing Return. Letters commit nothing and
    // the field goes back to its last value.
    emit field.editingFinished();
    EXPECT_TRUE(committed.isEmpty());
    EXPECT_EQ(field.text(), "12");
    field.setText("-3");
    emit field.editingFinished();
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed.at(0).at(0).toLongLong(), -3);

    // Grouped as the locale writes numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    NumberField german;
    german.setValue(1234567);
    EXPECT_EQ(german.text(), "1.234.567");
    // Puts the default locale back so that later tests do not see German grouping.
    QLocale::setDefault(QLocale::c());
}
