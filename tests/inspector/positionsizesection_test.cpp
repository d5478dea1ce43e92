/*
 * Tests the position and size section's four fields, each edited by text and committed with
 * Return. A commit clamps the edited member to the selected screen, or to a fixed bound when no
 * screen is selected, and posts the whole component once. The tests also cover how fields show
 * truncated values, which characters typing keeps, and when uncommitted typing is kept or
 * replaced. Huge and non-finite values are checked both as shown and as committed. The fixture's
 * make sets the screen and selection before building the binding and section, then clears the
 * recorded posts so that only the test's own actions are counted.
 */
#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/positionsizesection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using Member = PositionSizeSection::Member;

// A label component with only position and size set, so any other member that moves after a commit
// shows up in the equality checks.
PlacedComponent box(Point position, Size size)
{
    return PlacedComponent{
        .componentType = ComponentType::label, .position = position, .size = size};
}

// Returns a reference so tests can both read a member and overwrite it to build the expected
// component.
double &memberOf(PlacedComponent &c, Member m)
{
    switch (m) {
    case Member::x:
        return c.position.x;
    case Member::y:
        return c.position.y;
    case Member::width:
        return c.size.width;
    case Member::height:
        break;
    }
    // Height is returned after the switch, so every path returns a member even for a value the
    // switch does not list.
    return c.size.height;
}

// Takes a copy because memberOf needs a non-const reference.
double member(PlacedComponent c, Member m)
{
    return memberOf(c, m);
}

// A window's editing state with an optional selected screen, the component selected in it, and
// the components posted as "componentUpdated".
class PositionSizeSectionTest : public ::testing::Test
{
protected:
    // The screen defaults to 1920 by 1080; passing std::nullopt clears the selected screen, so the
    // section's bound without a screen applies.
    std::unique_ptr<PositionSizeSection> make(const PlacedComponent &component,
                                              std::optional<Size> screen = Size{1920, 1080})
    {
        if (screen) {
            KioskScreen selected;
            selected.resolution.width = qint64(screen->width);
            selected.resolution.height = qint64(screen->height);
            manager->setSelectedScreen(selected);
        } else {
            manager->setSelectedScreen(std::nullopt);
        }
        manager->setSelectedComponent(component);
        // The binding is built after the selection is set, so it starts from the same component
        // the manager holds.
        binding = std::make_shared<InspectorComponentBinding>(manager, component);
        auto section = std::make_unique<PositionSizeSection>(
            SectionContext{binding, manager, std::make_shared<ManualInspectorClock>()});
        // Cleared last so that any write made while building the section is not counted by the
        // tests.
        posted.clear();
        return section;
    }

    // What the user does: select the field's text, type or paste over it.
    static void type(QLineEdit *field, const QString &text)
    {
        // insert goes through the field's validator as typing would, while setText as used in the
        // commit cases is not filtered that way.
        field->selectAll();
        field->insert(text);
    }
    static void pressReturn(QLineEdit *field) { QTest::keyClick(field, Qt::Key_Return); }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<InspectorComponentBinding> binding;
    ComponentUpdateRecorder posted;
};

} // namespace

TEST_F(PositionSizeSectionTest, CommitClampsToTheScreenAndWritesOnce)
{
    const struct
    {
        const char *name;
        Member member;
        PlacedComponent component;
        std::optional<Size> screen;
        // Set as the field's text before Return; none commits what the field shows.
        std::optional<QString> text;
        double stored;
    } cases[] = {
        {"width below the minimum", Member::width, box({0, 0}, {200, 100}), Size{1920, 1080}, "5",
         10},
        {"width beyond the screen", Member::width, box({0, 0}, {200, 100}), Size{1920, 1080},
         "5000", 1920},
        {"width without a screen", Member::width, box({0, 0}, {200, 100}), std::nullopt, "9000",
         8192},
        {"full width whatever x", Member::width, box({1000, 0}, {200, 100}), Size{1920, 1080},
         "1920", 1920},
        {"height beyond the screen", Member::height, box({0, 0}, {200, 100}), Size{1920, 1080},
         "1500", 1080},
        {"x pulled back on screen", Member::x, box({0, 0}, {200, 100}), Size{1920, 1080}, "2000",
         1720},
        {"x of a component wider than the screen", Member::x, box({50, 0}, {2500, 100}),
         Size{1920, 1080}, "300", 0},
        {"y without a screen", Member::y, box({0, 0}, {200, 100}), std::nullopt, "9000", 8092},
        {"25 digits", Member::y, box({0, 40}, {200, 100}), Size{1920, 1080},
         "1234567890123456789012345", 40},
        {"empty", Member::x, box({30, 0}, {200, 100}), Size{1920, 1080}, "", 30},
        {"other script digits", Member::x, box({30, 0}, {200, 100}), Size{1920, 1080},
         QString::fromUtf8("١٢"), 30},
        {"fraction character", Member::x, box({30, 0}, {200, 100}), Size{1920, 1080},
         QString::fromUtf8("½"), 30},
        {"negative shown", Member::x, box({-20, 0}, {200, 100}), Size{1920, 1080}, std::nullopt, 0},
        {"fraction shown", Member::x, box({150.9, 0}, {200, 100}), Size{1920, 1080}, std::nullopt,
         150},
        {"unchanged", Member::x, box({30, 0}, {200, 100}), Size{1920, 1080}, "30", 30},
    };
    for (const auto &c : cases) {
        auto section = make(c.component, c.screen);
        QLineEdit *field = section->field(c.member);
        if (c.text)
            field->setText(*c.text);
        pressReturn(field);

        const PlacedComponent stored = binding->value();
        EXPECT_EQ(member(stored, c.member), c.stored) << c.name;
        // After the commit, the field shows the stored value as a 64-bit integer.
        EXPECT_EQ(field->text(), QString::number(qint64(c.stored))) << c.name;
        // Exactly one post is made even when nothing changed, as in the "unchanged" case.
        ASSERT_EQ(posted.size(), 1u) << c.name;
        EXPECT_EQ(posted[0], stored) << c.name;
        // No other member moves.
        PlacedComponent expected = c.component;
        memberOf(expected, c.member) = c.stored;
        EXPECT_EQ(stored, expected) << c.name;
    }
}

TEST_F(PositionSizeSectionTest, FieldsShowTruncatedValuesWithTheirSign)
{
    // Truncation is toward zero, so -0.5 shows as "0", and 1e300 saturates at the largest 64-bit
    // integer.
    auto section = make(box({-20, 150.9}, {-0.5, 1e300}));
    EXPECT_EQ(section->field(Member::x)->text(), "-20");
    EXPECT_EQ(section->field(Member::y)->text(), "150");
    EXPECT_EQ(section->field(Member::width)->text(), "0");
    EXPECT_EQ(section->field(Member::height)->text(), "9223372036854775807");
}

TEST_F(PositionSizeSectionTest, TypingKeepsOnlyNumericCharacters)
{
    // A digit outside the basic plane takes two UTF-16 units, which is why the cursor check below
    // moves by two.
    const QString wideZero = QString::fromUcs4(U"\U0001D7CE");
    const struct
    {
        const char *name;
        QString typed;
        QString kept;
    } cases[] = {
        {"letters", "12a3", "123"},
        {"minus", "-", ""},
        {"signs and spaces", "+1 2,3.4", "1234"},
        {"vulgar fraction", QString::fromUtf8("½"), QString::fromUtf8("½")},
        {"arabic-indic digits", QString::fromUtf8("١٢"), QString::fromUtf8("١٢")},
        {"digit beyond the basic plane", "1" + wideZero + "2", "1" + wideZero + "2"},
        {"han numeral", QString::fromUtf8("3三"), "3"},
    };
    auto section = make(box({0, 0}, {200, 100}));
    QLineEdit *field = section->field(Member::x);
    for (const auto &c : cases) {
        type(field, c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.name;
    }

    // A character dropped in the middle leaves the cursor where it was typed.
    field->setText("123");
    field->setCursorPosition(1);
    // The rejected "x" leaves both the text and the cursor at position 1 unchanged.
    field->insert("x");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(field->cursorPosition(), 1);
    field->setCursorPosition(1);
    field->insert(wideZero);
    EXPECT_EQ(field->text(), "1" + wideZero + "23");
    // Inserting the two-unit digit at 1 puts the cursor at 1 + 2 = 3.
    EXPECT_EQ(field->cursorPosition(), 3);

    // Digits of other scripts stay in the field but are not read as a number.
    type(field, QString::fromUtf8("١٢"));
    pressReturn(field);
    // The component started at x 0, so the unreadable digits leave 0 stored and the field redrawn
    // as "0".
    EXPECT_EQ(binding->value().position.x, 0);
    EXPECT_EQ(field->text(), "0");
}

TEST_F(PositionSizeSectionTest, TypingSurvivesUntilItsOwnValueOrComponentChanges)
{
    const PlacedComponent original = box({30, 40}, {200, 100});
    auto section = make(original);
    QLineEdit *x = section->field(Member::x);
    // Typed but not committed: the stored x stays 30 until Return is pressed in this field.
    type(x, "77");

    // Another field's commit, another property and another screen leave the typing alone.
    section->field(Member::width)->setText("300");
    // The width commit rewrites only the width field; the pending "77" in x is neither committed
    // nor replaced.
    pressReturn(section->field(Member::width));
    PlacedComponent edited = binding->value();
    edited.properties["text"] = "changed";
    binding->set(edited);
    KioskScreen other;
    other.resolution.width = 1024;
    manager->setSelectedScreen(other);
    EXPECT_EQ(x->text(), "77");
    EXPECT_EQ(section->field(Member::width)->text(), "300");
    EXPECT_EQ(binding->value().position.x, 30);

    // A move on the canvas replaces it.
    edited = binding->value();
    edited.position.x = 55;
    // The stored x itself changed, so the pending typing gives way to the new value.
    binding->set(edited);
    EXPECT_EQ(x->text(), "55");

    // So does another component, even at the same place.
    type(x, "77");
    PlacedComponent next = binding->value();
    next.id = QUuid::createUuid();
    // A new id at the same position counts as another component, so the pending "77" is discarded
    // and the stored 55 is shown.
    manager->setSelectedComponent(next);
    EXPECT_EQ(x->text(), "55");
}

TEST_F(PositionSizeSectionTest, HugeAndNonFiniteValuesShowAndCommitWithinRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *name;
        Member member;
        PlacedComponent component;
        QString shown;
        double stored;
    } cases[] = {
        {"huge x", Member::x, box({1e300, 0}, {200, 100}), "9223372036854775807", 1720},
        {"huge negative x", Member::x, box({-1e300, 0}, {200, 100}), "-9223372036854775808", 0},
        {"nan x", Member::x, box({nan, 0}, {200, 100}), "0", 0},
        {"infinite y", Member::y, box({0, inf}, {200, 100}), "0", 0},
        {"x beside a huge width", Member::x, box({30, 0}, {1e300, 100}), "30", 0},
        {"x beside a huge negative width", Member::x, box({30, 0}, {-1e300, 100}), "30", 30},
        {"y beside a nan height", Member::y, box({0, 30}, {200, nan}), "30", 30},
        {"huge width", Member::width, box({0, 0}, {1e300, 100}), "9223372036854775807", 1920},
        {"nan height", Member::height, box({0, 0}, {200, nan}), "0", 10},
    };
    for (const auto &c : cases) {
        auto section = make(c.component);
        QLineEdit *field = section->field(c.member);
        EXPECT_EQ(field->text(), c.shown) << c.name;
        pressReturn(field);
        EXPECT_EQ(member(binding->value(), c.member), c.stored) << c.name;
        // make clears posted, so each case must post exactly once.
        EXPECT_EQ(posted.size(), 1u) << c.name;
    }

    // The largest number that can be typed is clamped like any other.
    auto section = make(box({0, 0}, {200, 100}), std::nullopt);
    // The largest 64-bit integer still parses and is clamped like any other value, to 8192 - 100 =
    // 8092 with no screen.
    section->field(Member::y)->setText("9223372036854775807");
    pressReturn(section->field(Member::y));
    EXPECT_EQ(binding->value().position.y, 8092);
}
