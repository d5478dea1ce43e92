/*
 * Tests the custom-resolution rule and the sheet built on it. CustomResolution::check sorts a
 * width and height text pair into valid, unreadable or below the minimum. message turns that
 * result into the shown text, and resolution builds a named ScreenResolution only for a valid
 * pair. The sheet tests open the sheet through Host, which hands it the orientation through a
 * callback and collects every accepted resolution. They then type into the fields with simulated
 * keys and check the error text, the accept button and what reached the callback.
 */
#include "dialogs/customresolution.h"
#include "dialogs/customresolutionsheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using Check = CustomResolution::Check;

// The tests compare the sheet's errorText with these exact strings, so a change of wording in
// message must be made here too.
const QString belowMinimum = QString::fromUtf8("Resolution must be at least 1024\u00D7768");
const QString unreadable = QStringLiteral("Please enter valid numbers");

// The whole field text is checked, so a leading plus or zeros are accepted, but a space, unit,
// exponent or lone sign makes the text unreadable. Each case expects width at least 1024 and
// height at least 768 on their own, so 768 by 1024 is too small. -2000 parses and is merely too
// small. 9223372036854775807 is the largest qint64 and is valid, while one more overflows and is
// unreadable rather than clamped.
TEST(CustomResolutionRule, ChecksWholeTextsAgainstTheMinimum)
{
    struct Case
    {
        const char *width;
        const char *height;
        Check expected;
    };
    const Case cases[] = {
        {"1024", "768", Check::valid},
        {"+01280", "0800", Check::valid},
        {"1080", "1920", Check::valid},
        {"9223372036854775807", "9223372036854775807", Check::valid},
        {"1023", "768", Check::belowMinimum},
        {"1024", "767", Check::belowMinimum},
        {"768", "1024", Check::belowMinimum},
        {"-2000", "768", Check::belowMinimum},
        {"0", "0", Check::belowMinimum},
        {"", "768", Check::unreadable},
        {"1024", "", Check::unreadable},
        {"abc", "768", Check::unreadable},
        {" 1280", "768", Check::unreadable},
        {"1280 ", "768", Check::unreadable},
        {"1280px", "768", Check::unreadable},
        {"1280", "7.5e2", Check::unreadable},
        {"+", "768", Check::unreadable},
        {"9223372036854775808", "768", Check::unreadable},
        // Unreadable wins over too small.
        {"10", "x", Check::unreadable},
    };
    // All cases share one assertion, so the streamed pair names the failing case in the test
    // output.
    for (const Case &c : cases)
        EXPECT_EQ(CustomResolution::check(c.width, c.height), c.expected)
            << c.width << " by " << c.height;
    // A valid result maps to an empty message, which the sheet shows as no error.
    EXPECT_EQ(CustomResolution::message(Check::valid), QString());
    EXPECT_EQ(CustomResolution::message(Check::unreadable), unreadable);
    EXPECT_EQ(CustomResolution::message(Check::belowMinimum), belowMinimum);
}

TEST(CustomResolutionRule, BuildsANamedCustomResolutionInTheGivenOrientation)
{
    // The name is built from the parsed numbers, not the typed text, so +01280 by 0800 is named
    // with 1280 and 800.
    const auto leading = CustomResolution::resolution("+01280", "0800", ScreenMode::horizontal);
    ASSERT_TRUE(leading);
    EXPECT_EQ(*leading, (ScreenResolution{1280, 800, QString::fromUtf8("Custom 1280\u00D7800"),
                                          ScreenMode::horizontal, true}));
    // The mode on the result is the one passed in, here vertical for 1080 by 1920.
    const auto portrait = CustomResolution::resolution("1080", "1920", ScreenMode::vertical);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->name, QString::fromUtf8("Custom 1080\u00D71920"));
    EXPECT_EQ(portrait->mode, ScreenMode::vertical);
    // A huge size is kept whole.
    const auto huge =
        CustomResolution::resolution("9223372036854775807", "768", ScreenMode::horizontal);
    ASSERT_TRUE(huge);
    // The width must equal qint64 max, so the parse keeps the full 64-bit value without narrowing.
    EXPECT_EQ(huge->width, std::numeric_limits<qint64>::max());
    // resolution returns an empty optional for any pair check rejects, whether too small or
    // unreadable; one trailing space is enough.
    EXPECT_FALSE(CustomResolution::resolution("1023", "768", ScreenMode::horizontal));
    EXPECT_FALSE(CustomResolution::resolution("1024 ", "768", ScreenMode::horizontal));
}

// A host window with the sheet shown over it, recording what it accepts.
struct Host
{
    // The sheet's parent; it is shown first so the sheet opens over a visible window.
    QWidget window;
    // Read through the callback each time the sheet asks, so a test can change it after the sheet
    // exists and see the new value at the next open or acceptance.
    ScreenMode orientation = ScreenMode::horizontal;
    // Every resolution passed to the accept callback, in order; empty means nothing was accepted.
    QList<ScreenResolution> accepted;
    // Owned by window through Qt parenting, so Host never deletes it.
    CustomResolutionSheet *sheet = nullptr;

    explicit Host(ScreenMode mode = ScreenMode::horizontal) : orientation(mode)
    {
        window.resize(600, 500);
        window.show();
        // Opening at once means every test starts with the fields prefilled from orientation.
        sheet = new CustomResolutionSheet([this] { return orientation; },
                                          [this](const ScreenResolution &r) { accepted << r; },
                                          &window);
        sheet->open();
    }

    // Replaces the whole text through simulated keys, so the sheet reacts as it does to typing;
    // with an empty text the field is left empty after Backspace.
    void type(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};

// Horizontal prefills 1024 by 768, exactly the minimum, so it can be accepted as it is. Vertical
// prefills 768 by 1024, which fails the width rule, so the button starts disabled and the error
// shows.
TEST(CustomResolutionSheet, OpensOnTheMinimumOfTheOrientation)
{
    Host landscape;
    EXPECT_EQ(landscape.sheet->parentWidget(), &landscape.window);
    EXPECT_EQ(landscape.sheet->widthField()->text(), "1024");
    EXPECT_EQ(landscape.sheet->heightField()->text(), "768");
    EXPECT_EQ(landscape.sheet->errorText(), QString());
    ASSERT_TRUE(landscape.sheet->acceptButton()->isEnabled());
    QTest::mouseClick(landscape.sheet->acceptButton(), Qt::LeftButton);
    ASSERT_EQ(landscape.accepted.size(), 1);
    EXPECT_EQ(landscape.accepted[0].name, QString::fromUtf8("Custom 1024\u00D7768"));
    EXPECT_EQ(landscape.accepted[0].mode, ScreenMode::horizontal);
    // Accepting also closes the sheet.
    EXPECT_FALSE(landscape.sheet->isVisible());

    // The prefill is checked like typing: portrait opens below the minimum.
    Host portrait(ScreenMode::vertical);
    EXPECT_EQ(portrait.sheet->widthField()->text(), "768");
    EXPECT_EQ(portrait.sheet->heightField()->text(), "1024");
    EXPECT_EQ(portrait.sheet->errorText(), belowMinimum);
    EXPECT_FALSE(portrait.sheet->acceptButton()->isEnabled());
    // With height 1920 the width is still 768, so the pair stays too small; only once the width is
    // 1080 does it pass.
    portrait.type(portrait.sheet->heightField(), "1920");
    EXPECT_FALSE(portrait.sheet->acceptButton()->isEnabled());
    portrait.type(portrait.sheet->widthField(), "1080");
    EXPECT_EQ(portrait.sheet->errorText(), QString());
    QTest::mouseClick(portrait.sheet->acceptButton(), Qt::LeftButton);
    ASSERT_EQ(portrait.accepted.size(), 1);
    EXPECT_EQ(portrait.accepted[0],
              (ScreenResolution{1080, 1920, QString::fromUtf8("Custom 1080\u00D71920"),
                                ScreenMode::vertical, true}));
}

// Each edit rechecks the pair: 1280px and an empty width are unreadable, while -2000 parses but is
// below the minimum.
TEST(CustomResolutionSheet, BadInputKeepsTheButtonOffAndAcceptanceChecksAgain)
{
    Host host;
    host.type(host.sheet->widthField(), "1280px");
    EXPECT_EQ(host.sheet->errorText(), unreadable);
    EXPECT_FALSE(host.sheet->acceptButton()->isEnabled());
    host.type(host.sheet->widthField(), "");
    EXPECT_EQ(host.sheet->errorText(), unreadable);
    EXPECT_FALSE(host.sheet->acceptButton()->isEnabled());
    host.type(host.sheet->widthField(), "-2000");
    EXPECT_EQ(host.sheet->errorText(), belowMinimum);
    // Forcing the action past the disabled button still accepts nothing.
    host.sheet->applyCustomResolution();
    // applyCustomResolution checks the fields again itself, so an invalid pair neither reaches the
    // callback nor closes the sheet.
    EXPECT_TRUE(host.accepted.isEmpty());
    EXPECT_TRUE(host.sheet->isVisible());
}

// Return in a field does not accept, and Cancel and Escape close without calling the callback.
// Each open refills the fields from the orientation callback, dropping the typed 1600 by 900.
TEST(CustomResolutionSheet, KeysAndCancelWriteNothingAndReopeningPrefillsAgain)
{
    Host host;
    host.type(host.sheet->widthField(), "1600");
    host.type(host.sheet->heightField(), "900");
    // Return in a field clicks no button.
    QTest::keyClick(host.sheet->heightField(), Qt::Key_Return);
    EXPECT_TRUE(host.sheet->isVisible());
    EXPECT_TRUE(host.accepted.isEmpty());
    QTest::mouseClick(host.sheet->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(host.sheet->isVisible());
    EXPECT_TRUE(host.accepted.isEmpty());

    host.orientation = ScreenMode::vertical;
    host.sheet->open();
    EXPECT_EQ(host.sheet->widthField()->text(), "768");
    EXPECT_EQ(host.sheet->heightField()->text(), "1024");
    QTest::keyClick(host.sheet->widthField(), Qt::Key_Escape);
    EXPECT_FALSE(host.sheet->isVisible());
    EXPECT_TRUE(host.accepted.isEmpty());
}

// The orientation is read again at acceptance: the fields still hold the horizontal prefill, yet
// the accepted result is vertical.
TEST(CustomResolutionSheet, TakesTheOrientationAtAcceptance)
{
    Host host;
    host.orientation = ScreenMode::vertical;
    host.sheet->applyCustomResolution();
    ASSERT_EQ(host.accepted.size(), 1);
    EXPECT_EQ(host.accepted[0].mode, ScreenMode::vertical);
    // The typed width stays 1024; the late orientation does not swap the numbers.
    EXPECT_EQ(host.accepted[0].width, 1024);
}

} // namespace
