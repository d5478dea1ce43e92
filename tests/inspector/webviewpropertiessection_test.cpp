#include "kindsectionfixture.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/sections/webviewpropertiessection.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

using WebViewSectionTest = KindSectionFixture<WebViewPropertiesSection>;

// Every key the section fills in, so that showing it writes nothing.
StringMap webKeys(const StringMap &overrides = {})
{
    StringMap properties{{"url", "https://old.example"},
                         {"allowsBackForwardNavigation", "false"},
                         {"allowsMagnification", "true"},
                         {"allowsLinkPreview", "false"}};
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        properties.insert(it.key(), it.value());
    return properties;
}

// Types `text` over the field's whole text, as the user would.
void retype(QLineEdit &field, const QString &text)
{
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, text);
}

} // namespace

TEST(WebViewURLCheck, AcceptsWebAddressesAndTextBeingTypedOnly)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"", true},
        {"https://example.com", true},
        {"http://example.com/a?b=c#d", true},
        {"https:", true},
        // The scheme is compared as typed, not as the parser lower-cases it.
        {"HTTPS://example.com", false},
        {"Http://example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        // Parsed, but no scheme.
        {"example.com", false},
        {"abc", false},
        {"//example.com", false},
        // Refused by the parser: a "." or a leading "/" still passes...
        {"a b.c", true},
        {"/x y", true},
        {" https://example.com ", true},
        {"https://exa mple.com", true},
        {"no dots here", false},
        // ...unless the text starts with another scheme, as a browser would read it.
        {"javascript:alert(1). x", false},
        {"data:text/html,<b>x</b>.", false},
        {"  javascript:alert(1). x", false},
        {"\x01\x1fjavascript:alert(1). x", false},
        {"java\tscr\nipt:alert(1). x", false},
        {"JavaScript:alert(1). x", false},
        {"HTTP://exa mple.com", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebViewPropertiesSection::isValidURL(QString::fromUtf8(c.text)), c.valid)
            << c.text;
}

TEST_F(WebViewSectionTest, FirstShowFillsEachMissingKeyOnceAndTheFieldEchoWritesNothing)
{
    const struct
    {
        const char *name;
        StringMap properties;
        Entries expected;
        bool navigation;
        bool magnification;
    } cases[] = {
        {"empty",
         {},
         {{"url", ""},
          {"allowsBackForwardNavigation", "false"},
          {"allowsMagnification", "true"},
          {"allowsLinkPreview", "false"}},
         false,
         true},
        // A present key keeps its text, an empty one too.
        {"empty magnification",
         {{"allowsMagnification", ""}, {"url", "https://a.example"}},
         {{"allowsBackForwardNavigation", "false"}, {"allowsLinkPreview", "false"}},
         false,
         false},
        {"complete", webKeys({{"allowsBackForwardNavigation", "true"}}), {}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        build(placed(ComponentType::webView, c.properties), false);
        EXPECT_TRUE(posted.isEmpty()) << "nothing is written while hidden";
        section->show();
        EXPECT_EQ(writes(c.properties), c.expected);
        EXPECT_EQ(posted.size(), c.expected.size()) << "one post per key";
        // Nothing follows: neither a delayed announcement nor the field's echo.
        clock->advance(1s);
        EXPECT_EQ(posted.size(), c.expected.size());
        EXPECT_EQ(section->navigationToggle()->isChecked(), c.navigation);
        EXPECT_EQ(section->magnificationToggle()->isChecked(), c.magnification);
        EXPECT_EQ(section->urlField()->text(), stored().value("url"));
    }
}

TEST_F(WebViewSectionTest, TypedTextIsStoredExactlyOnlyWhenItPasses)
{
    const struct
    {
        const char *typed;
        const char *stored;
    } cases[] = {
        {"https://new.example/path", "https://new.example/path"},
        {" https://spaced.example ", " https://spaced.example "},
        {"HTTPS://new.example", "https://old.example"},
        {"ftp://new.example", "https://old.example"},
        {"javascript:alert(1). x", "https://old.example"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        build(placed(ComponentType::webView, webKeys()));
        QLineEdit &field = *section->urlField();
        retype(field, c.typed);
        // Keystrokes quicker than the interval land with the last one.
        clock->advance(1s);
        EXPECT_EQ(stored().value("url"), c.stored);
        EXPECT_EQ(field.text(), c.typed) << "the field keeps what was typed";
        EXPECT_FALSE(section->invalidMarker()->isVisible()) << "the marker reads the stored text";
    }
}

TEST_F(WebViewSectionTest, MarkerShowsForAStoredAddressThatFailsTheCheck)
{
    build(placed(ComponentType::webView, webKeys({{"url", "file:///etc/passwd"},
                                                  {"allowsBackForwardNavigation", "true"}})));
    QLineEdit &field = *section->urlField();
    EXPECT_EQ(field.text(), "file:///etc/passwd");
    ASSERT_TRUE(field.actions().contains(section->invalidMarker()));
    EXPECT_TRUE(section->invalidMarker()->isVisible());
    EXPECT_EQ(section->invalidMarker()->toolTip(), "Invalid URL format");
    // What the field draws for the marker follows it.
    const auto drawnMarker = [&field] {
        for (const QToolButton *button : field.findChildren<QToolButton *>())
            if (button->defaultAction() == field.actions().value(0))
                return button->isVisibleTo(&field);
        return false;
    };
    EXPECT_TRUE(drawnMarker());
    EXPECT_TRUE(section->navigationToggle()->isChecked());
    EXPECT_TRUE(section->magnificationToggle()->isChecked());

    // Clearing the field stores the empty text, which needs no marker.
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(stored().value("url", "missing"), "");
    EXPECT_FALSE(section->invalidMarker()->isVisible());
    EXPECT_FALSE(drawnMarker());

    // An address that arrives from elsewhere is shown, and marked when it fails.
    clock->advance(1s);
    storeElsewhere("url", "ftp://files.example");
    EXPECT_EQ(field.text(), "ftp://files.example");
    EXPECT_TRUE(section->invalidMarker()->isVisible());
}

TEST_F(WebViewSectionTest, FieldFollowsTheStoredAddressAndReloadsForAnotherWebView)
{
    const PlacedComponent first =
        placed(ComponentType::webView, webKeys({{"url", "https://first.example"}}));
    const PlacedComponent second =
        placed(ComponentType::webView, webKeys({{"url", "https://second.example"}}));
    place({first, second});
    build(first);
    QLineEdit &field = *section->urlField();

    // Another part of the editor changes the address: it takes the field's place, the cursor
    // staying where it was.
    field.setCursorPosition(5);
    storeElsewhere("url", "https://undone.example");
    EXPECT_EQ(field.text(), "https://undone.example");
    EXPECT_EQ(field.cursorPosition(), 5);
    // An address that disappears leaves the field as it is.
    storeElsewhere("url", std::nullopt);
    EXPECT_EQ(field.text(), "https://undone.example");

    // Typing, then another web view selected before the interval ends: the typed address lands
    // in the first one, and the field shows the second's.
    clock->advance(1s);
    retype(field, "https://typed.example");
    select(second);
    EXPECT_EQ(field.text(), "https://second.example");
    clock->advance(1s);
    EXPECT_EQ(inDocument(first.id)->properties.value("url"), "https://typed.example");
    EXPECT_EQ(stored().value("url"), "https://second.example");

    // A web view without an address empties the field.
    select(placed(ComponentType::webView));
    EXPECT_EQ(field.text(), "");

    // Another kind, until the section is replaced, takes no echo even where it has a "url".
    clock->advance(1s);
    posted.clear();
    select(placed(ComponentType::button, {{"url", "https://button.example"}}));
    clock->advance(1s);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(field.text(), "");
}

TEST_F(WebViewSectionTest, AHeldBackAddressLandingLeavesWhatWasTypedSince)
{
    build(placed(ComponentType::webView, webKeys()));
    QLineEdit &field = *section->urlField();
    // "ab.c " passes (the parser refuses it, it has a "."), and is written at once; "ab.c d"
    // passes and is held back; taking the blank out gives "ab.cd", which the parser takes
    // without a scheme, so it fails.
    retype(field, "ab.c d");
    EXPECT_EQ(stored().value("url"), "ab.c ");
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "ab.cd");
    clock->advance(100ms);
    EXPECT_EQ(stored().value("url"), "ab.c d");
    EXPECT_EQ(field.text(), "ab.cd");
    EXPECT_EQ(field.cursorPosition(), 4);
}

TEST_F(WebViewSectionTest, TogglesWriteThroughTheThrottle)
{
    build(placed(ComponentType::webView, webKeys()));
    posted.clear();
    section->navigationToggle()->click();
    EXPECT_EQ(stored().value("allowsBackForwardNavigation"), "true");
    // Sooner than the interval: held back, then written onto the component as it stands.
    clock->advance(10ms);
    section->magnificationToggle()->click();
    EXPECT_EQ(stored().value("allowsMagnification"), "true");
    clock->advance(100ms);
    EXPECT_EQ(stored().value("allowsMagnification"), "false");
    EXPECT_EQ(stored().value("allowsBackForwardNavigation"), "true");
    EXPECT_FALSE(section->magnificationToggle()->isChecked());
    // Each write is announced at once and once more 50 ms later.
    clock->advance(1s);
    EXPECT_EQ(posted.size(), 4);
}

// Web views read from a file without any of their keys, selected one after the other: each gets
// its defaults as it comes on screen, and its field starts from its own (empty) address.
TEST_F(WebViewSectionTest, EveryWebViewComingOnScreenGetsItsMissingKeys)
{
    const PlacedComponent first = placed(ComponentType::webView);
    const PlacedComponent second = placed(ComponentType::webView);
    place({first, second});
    build(first);
    const StringMap defaults = webKeys({{"url", ""}});
    ASSERT_EQ(stored(), defaults);
    retype(*section->urlField(), "https://first.example");

    posted.clear();
    select(second);
    EXPECT_EQ(writes({}), (Entries{{"url", ""},
                                   {"allowsBackForwardNavigation", "false"},
                                   {"allowsMagnification", "true"},
                                   {"allowsLinkPreview", "false"}}));
    EXPECT_EQ(stored(), defaults);
    EXPECT_EQ(section->urlField()->text(), "");
    EXPECT_FALSE(section->navigationToggle()->isChecked());
    EXPECT_TRUE(section->magnificationToggle()->isChecked());
}
