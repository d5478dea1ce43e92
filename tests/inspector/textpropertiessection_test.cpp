/*
 * Tests the inspector's text properties section against a live document state manager: the fixture
 * makes the manager active, selects a component, binds the section to it and steps a manual clock
 * by hand. Each test acts on the section's widgets, then checks both the selected component's
 * stored properties and the components recorded in posted. The writes() helper turns the recorded
 * posts into the keys each one added or changed, so a test can assert exactly what was written and
 * in which order. Selecting another component through the manager is how a test makes the section
 * refresh or change kind.
 */
#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/richtextareainspector.h"
#include "inspector/sections/textpropertiessection.h"
#include "inspector/widgets/opacityrow.h"
#include "inspector/widgets/styletogglebutton.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "widgets/colorwell.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Entries = QList<std::pair<QString, QString>>;

// Places the component at the origin with a fixed 200 by 40 size, so only the kind and the
// properties differ between tests.
PlacedComponent component(ComponentType kind, StringMap properties)
{
    return PlacedComponent{.componentType = kind,
                           .position = {0, 0},
                           .size = {200, 40},
                           .properties = std::move(properties)};
}

// Every key the Title section writes on its first show, so that showing writes nothing.
StringMap titleKeys(const StringMap &overrides = {})
{
    // Starts from these values; each override then replaces the value of a key already listed or
    // adds a new key, so titleKeys({{"text", "Two"}, {"fontSize", "9"}}) differs only in those two
    // keys.
    StringMap properties{{"text", "Hello"},        {"fontName", "Helvetica"},    {"fontSize", "24"},
                         {"textColor", "#000000"}, {"textAlignment", "leading"}, {"opacity", "1.0"},
                         {"rotation", "0"}};
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        properties.insert(it.key(), it.value());
    return properties;
}

// An active document window's editing state with its component binding, a hand-stepped clock,
// and what is posted as "componentUpdated".
class TextPropertiesSectionTest : public ::testing::Test
{
protected:
    // Makes this test's manager the active one before any section is built.
    void SetUp() override { ActiveDocumentBridge::shared().setActive(manager); }
    void TearDown() override
    {
        // Destroys the section while its manager is still active, before the bridge is cleared.
        section.reset();
        // Clears the bridge only while this test's manager is still the active one.
        ActiveDocumentBridge::shared().clearIfActive(manager.get());
    }

    // Selects `shown` and builds the section for it; edits made from now on are accepted at once.
    TextPropertiesSection &build(const PlacedComponent &shown, bool show = true)
    {
        // Destroys the previous section before the new selection is made, so that section is gone
        // before the selection changes.
        section.reset();
        manager->setSelectedComponent(shown);
        // A new binding is made for each build, after the component is selected.
        binding = std::make_shared<InspectorComponentBinding>(manager, shown);
        section = std::make_unique<TextPropertiesSection>(SectionContext{binding, manager, clock});
        // Passing false lets a test call show() itself and see what the first show writes.
        if (show)
            section->show();
        clock->advance(200ms);
        return *section;
    }

    // Dereferences the selection without a check, so a component must be selected when this is
    // called.
    StringMap stored() const { return manager->selectedComponent()->properties; }
    void select(const PlacedComponent &c) { manager->setSelectedComponent(c); }

    // The key and value each post added or changed, in order, counting from `from`.
    Entries writes(StringMap from) const
    {
        // Each post is compared with the one before it, the first with `from`; a key is listed
        // when its value differs, and a removed key is never listed.
        Entries result;
        for (const PlacedComponent &c : posted) {
            for (auto it = c.properties.cbegin(); it != c.properties.cend(); ++it)
                if (from.value(it.key(), "\x01") != it.value())
                    result << std::pair{it.key(), it.value()};
            // For example, from {} with posts {text: A} and then {text: A, fontName: B}, the
            // result is [(text, A), (fontName, B)].
            from = c.properties;
        }
        return result;
    }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::shared_ptr<InspectorComponentBinding> binding;
    std::unique_ptr<TextPropertiesSection> section;
    // Collects each component posted as "componentUpdated"; tests clear it to count only from a
    // given point.
    ComponentUpdateRecorder posted;
};

} // namespace

TEST_F(TextPropertiesSectionTest, FirstShowWritesEachMissingDefaultOnce)
{
    const QString areaSample = "This is a sample text area with multiple lines of content.";
    const struct
    {
        const char *name;
        ComponentType kind;
        StringMap properties;
        Entries expected;
    } cases[] = {
        {"Title without keys",
         ComponentType::title,
         {},
         {{"text", "Sample Title"},
          {"fontName", "Helvetica"},
          {"fontSize", "24"},
          {"textColor", "#000000"},
          {"textAlignment", "leading"},
          {"opacity", "1.0"},
          {"rotation", "0"}}},
        // Present keys are kept, empty ones included.
        {"Label with some keys",
         ComponentType::label,
         {{"text", ""}, {"fontSize", "abc"}, {"rotation", "12"}},
         {{"fontName", "Helvetica"},
          {"textColor", "#000000"},
          {"textAlignment", "leading"},
          {"opacity", "1.0"}}},
        // The text area editor's own background defaults are present, so only the section's
        // keys remain; no opacity and no rotation.
        {"Text Area without keys",
         ComponentType::textArea,
         {{"backgroundStyle", "solid"}, {"backgroundColor", "#FFFFFF"}},
         {{"text", areaSample},
          {"fontName", "Helvetica"},
          {"fontSize", "12"},
          {"textColor", "#000000"},
          {"textAlignment", "leading"}}},
        {"Title with every key", ComponentType::title, titleKeys(), {}},
    };
    // Every case reuses the same fixture, so the section and the recorder are reset for each case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        const PlacedComponent shown = component(c.kind, c.properties);
        // Built hidden, so any write seen afterwards is caused by the show alone.
        build(shown, false);
        EXPECT_TRUE(posted.isEmpty()) << "nothing is written while hidden";

        section->show();
        // Compares against the case's starting properties, so keys already present, even with
        // empty or unreadable values, are not expected.
        EXPECT_EQ(writes(c.properties), c.expected);
        EXPECT_EQ(posted.size(), c.expected.size()) << "one write per key";

        // Only the first show of a section writes.
        PlacedComponent again = *manager->selectedComponent();
        // Removing a key before showing again would expose a second fill, because that key would
        // then be missing again.
        again.properties.remove("fontName");
        select(again);
        section->hide();
        section->show();
        // Runs any delayed announcement, so a late second write would also be counted.
        clock->advance(1s);
        EXPECT_EQ(posted.size(), c.expected.size());
    }
}

TEST_F(TextPropertiesSectionTest, TextFieldWritesEveryKeystrokeAndTrimsOnReturn)
{
    build(component(ComponentType::title, titleKeys({{"text", "Hello"}})));
    QLineEdit &field = *section->textField();
    EXPECT_EQ(field.text(), "Hello");

    // Cleared, the text stays empty: the key is present, so the sample does not come back.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    // The "missing" fallback tells an absent key apart from a key stored as empty.
    EXPECT_EQ(stored().value("text", "missing"), "");
    EXPECT_EQ(field.text(), "");

    // No throttle: each keystroke lands, however fast, and the cursor stays where it is.
    clock->runDue();
    posted.clear();
    QTest::keyClicks(&field, " Hi ");
    QStringList texts;
    for (const PlacedComponent &c : posted)
        texts << c.properties.value("text");
    // Four keystrokes give four posts, each with the text as it stood after that key.
    EXPECT_EQ(texts, QStringList({" ", " H", " Hi", " Hi "}));
    field.setCursorPosition(1);
    QTest::keyClicks(&field, "O");
    EXPECT_EQ(stored().value("text"), " OHi ");
    // One character typed at position 1 leaves the cursor at 2, so the refresh after the write
    // does not move it.
    EXPECT_EQ(field.cursorPosition(), 2);

    field.setText("\t  Hello there \n ");
    // Return trims the tab, the spaces and the newline at both ends and stores the trimmed text.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(stored().value("text"), "Hello there");
    EXPECT_EQ(field.text(), "Hello there");

    // Each keystroke is announced a second time at the next turn.
    clock->runDue();
    const qsizetype before = posted.size();
    QTest::keyClicks(&field, "!");
    clock->runDue();
    // One keystroke gives two posts, and the delayed one carries the same component as the first.
    ASSERT_EQ(posted.size(), before + 2);
    EXPECT_EQ(posted.last(), posted.at(before));
}

TEST_F(TextPropertiesSectionTest, TextFieldFollowsTheStoredTextAndAnotherComponentWithoutWriting)
{
    const PlacedComponent first = component(ComponentType::title, titleKeys({{"text", "One"}}));
    build(first);
    QLineEdit &field = *section->textField();

    PlacedComponent changed = first;
    changed.properties["text"] = "Changed elsewhere";
    select(changed);
    // The field follows a change that was made only through the manager.
    EXPECT_EQ(field.text(), "Changed elsewhere");
    changed.properties.remove("text");
    select(changed);
    // With the key gone, the sample text is shown but not written.
    EXPECT_EQ(field.text(), "Sample Title");

    // A pending edit lands on its own component before another one is shown, and nothing the
    // user typed is carried over.
    section->boldToggle()->click();
    // The italic press comes within the interval after the bold one, so it is held as a pending
    // patch.
    section->italicToggle()->click();
    EXPECT_TRUE(section->throttle()->hasPendingPatch());
    posted.clear();
    const PlacedComponent second =
        component(ComponentType::label, titleKeys({{"text", "Two"}, {"fontSize", "9"}}));
    // Changing the selection must flush the pending patch onto the first component and show the
    // second one's values.
    select(second);
    EXPECT_FALSE(section->throttle()->hasPendingPatch());
    EXPECT_EQ(field.text(), "Two");
    EXPECT_EQ(section->fontSizeField()->text(), "9");
    clock->advance(1s);
    // Every post, the flushed and the delayed ones included, must be for the first component.
    for (const PlacedComponent &c : posted)
        EXPECT_NE(c.id, second.id);
}

TEST_F(TextPropertiesSectionTest, StyleTogglesShowExactlyTrueAndFlipThroughTheThrottle)
{
    build(component(ComponentType::title, titleKeys({{"isBold", "TRUE"}, {"isItalic", "true"}})));
    StyleToggleButton &bold = *section->boldToggle();
    // Only the exact text "true" counts as on, so "TRUE" shows bold off.
    EXPECT_FALSE(bold.isActive());
    EXPECT_TRUE(section->italicToggle()->isActive());
    EXPECT_FALSE(section->underlineToggle()->isActive());

    // The first press after the build is written at once.
    bold.click();
    EXPECT_EQ(stored().value("isBold"), "true");
    EXPECT_TRUE(bold.isActive());

    // The second press comes within the interval: it waits for the interval's end, and lands.
    clock->advance(100ms);
    bold.click();
    EXPECT_EQ(stored().value("isBold"), "true");
    // 300 ms after the first press, the held second press has landed.
    clock->advance(200ms);
    EXPECT_EQ(stored().value("isBold"), "false");
    EXPECT_FALSE(bold.isActive());

    section->italicToggle()->click();
    clock->advance(200ms);
    EXPECT_EQ(stored().value("isItalic"), "false");
}

TEST_F(TextPropertiesSectionTest, ShowsStoredValuesWithTheReadersFallbacksAndWritesNothing)
{
    enum Display
    {
        size,
        opacity,
        rotation,
        colour,
        font
    };
    // Each display as text: the field or caption, then the control's position where it has one.
    const auto display = [](const TextPropertiesSection &s, Display what) -> QString {
        switch (what) {
        case size:
            return s.fontSizeField()->text();
        case opacity:
            return s.opacityRow()->valueLabel()->text() + " " +
                   QString::number(s.opacityRow()->slider()->currentValue());
        case rotation:
            return s.rotationLabel()->text() + " " +
                   QString::number(s.rotationSlider()->currentValue());
        case colour:
            return s.colourWell()->colour().name(QColor::HexArgb);
        case font:
            return s.fontPicker()->currentIndex() < 0 ? "none" : s.fontPicker()->currentText();
        }
        return {};
    };
    // A marker meaning that the key is removed rather than stored.
    const QString missing = "(missing)";
    const struct
    {
        const char *name;
        Display what;
        StringMap overrides;
        QString expected;
        ComponentType kind = ComponentType::title;
    } cases[] = {
        {"size missing, Title", size, {{"fontSize", missing}}, "24"},
        {"size missing, Label", size, {{"fontSize", missing}}, "14", ComponentType::label},
        {"size abc", size, {{"fontSize", "abc"}}, "16"},
        {"size 18.5", size, {{"fontSize", "18.5"}}, "16"},
        {"size +18", size, {{"fontSize", "+18"}}, "18"},
        {"size -3", size, {{"fontSize", "-3"}}, "-3"},
        {"size with a blank", size, {{"fontSize", " 16"}}, "16"},
        {"size empty", size, {{"fontSize", ""}}, "16"},
        {"size of 25 digits", size, {{"fontSize", "1234567890123456789012345"}}, "16"},
        {"size in other digits", size, {{"fontSize", "١٢"}}, "16"},
        {"opacity missing", opacity, {{"opacity", missing}}, "100% 1"},
        {"opacity truncated", opacity, {{"opacity", "0.29"}}, "28% 0.3"},
        {"opacity nan", opacity, {{"opacity", "nan"}}, "100% 1"},
        {"opacity 1e400", opacity, {{"opacity", "1e400"}}, "100% 1"},
        {"opacity -inf", opacity, {{"opacity", "-inf"}}, "100% 1"},
        {"opacity ½", opacity, {{"opacity", "½"}}, "100% 1"},
        {"rotation missing", rotation, {{"rotation", missing}}, "0° 0"},
        {"rotation truncated", rotation, {{"rotation", "-37.5"}}, "-37° -35"},
        {"rotation nan", rotation, {{"rotation", "nan"}}, "0° 0"},
        {"rotation 1e400", rotation, {{"rotation", "1e400"}}, "0° 0"},
        {"rotation inf", rotation, {{"rotation", "inf"}}, "0° 0"},
        {"rotation beyond 64 bits", rotation, {{"rotation", "1e300"}}, "9223372036854775807° 180"},
        {"colour missing", colour, {{"textColor", missing}}, "#ff000000"},
        {"colour", colour, {{"textColor", "#FF8000"}}, "#ffff8000"},
        {"colour name", colour, {{"textColor", "blue"}}, "#ff000000"},
        {"colour of five digits", colour, {{"textColor", "#12345"}}, "#ff000000"},
        {"font missing", font, {{"fontName", missing}}, "Helvetica"},
        {"font", font, {{"fontName", "Georgia"}}, "Georgia"},
        {"font of another case", font, {{"fontName", "helvetica"}}, "none"},
    };
    // Every key is present, so the show itself writes nothing and any later post would come from a
    // display refresh.
    const PlacedComponent original = component(ComponentType::title, titleKeys());
    build(original);
    posted.clear();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PlacedComponent shown = original;
        shown.componentType = c.kind;
        for (auto it = c.overrides.cbegin(); it != c.overrides.cend(); ++it) {
            if (it.value() == missing)
                shown.properties.remove(it.key());
            else
                shown.properties.insert(it.key(), it.value());
        }
        select(shown);
        EXPECT_EQ(display(*section, c.what), c.expected);
    }
    clock->advance(1s);
    // Showing all these fallbacks wrote nothing, even after delayed announcements had their time.
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TextPropertiesSectionTest, AlignmentShowsOnlyTheThreeValuesAndStoresTheChosenOne)
{
    build(component(ComponentType::label, titleKeys({{"textAlignment", "justified"}})));
    QButtonGroup &alignment = *section->alignmentGroup();
    // A value other than the three known words checks no button.
    EXPECT_EQ(alignment.checkedId(), -1);

    // Buttons 0, 1 and 2 store leading, center and trailing.
    alignment.button(1)->click();
    EXPECT_EQ(stored().value("textAlignment"), "center");
    EXPECT_EQ(alignment.checkedId(), 1);

    // Waits out the interval, so the next click is written at once rather than held back.
    clock->advance(200ms);
    alignment.button(2)->click();
    EXPECT_EQ(stored().value("textAlignment"), "trailing");
    clock->advance(200ms);
    select(component(ComponentType::label, titleKeys({{"textAlignment", "Center"}})));
    // "Center" differs in case from "center", so no button is checked.
    EXPECT_EQ(alignment.checkedId(), -1);
    select(component(ComponentType::label, titleKeys({{"textAlignment", "leading"}})));
    EXPECT_EQ(alignment.checkedId(), 0);
}

TEST_F(TextPropertiesSectionTest, FormattingControlsStoreTheirValues)
{
    build(component(ComponentType::title, titleKeys({{"fontName", "Comic Sans"}})));
    const struct
    {
        const char *name;
        std::function<void(TextPropertiesSection &)> act;
        QString key;
        QString expected;
    } cases[] = {
        {"font family",
         [](TextPropertiesSection &s) {
             s.fontPicker()->choose(s.fontPicker()->indexOfLabel("Trebuchet MS"));
         },
         "fontName", "Trebuchet MS"},
        {"colour, alpha dropped",
         [](TextPropertiesSection &s) {
             // The alpha of 40 is dropped; 18, 52 and 86 are 0x12, 0x34 and 0x56, giving "#123456"
             // in upper-case hex.
             emit s.colourWell()->colourChosen(QColor(18, 52, 86, 40));
         },
         "textColor", "#123456"},
        {"opacity", [](TextPropertiesSection &s) { s.opacityRow()->slider()->chooseValue(0.35); },
         "opacity", "0.35"},
        {"rotation", [](TextPropertiesSection &s) { s.rotationSlider()->chooseValue(-45); },
         "rotation", "-45"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*section);
        EXPECT_EQ(stored().value(c.key), c.expected);
        // Lets the interval pass, so the next case's edit is stored at once.
        clock->advance(200ms);
    }
}

TEST_F(TextPropertiesSectionTest, FontSizeStoresCommittedWholeNumbersOnly)
{
    build(component(ComponentType::title, titleKeys({{"fontSize", "18.5"}})));
    QLineEdit &field = *section->fontSizeField();
    // What the field shows afterwards is what is stored: an unreadable entry writes nothing.
    const struct
    {
        const char *entry;
        const char *stored;
        bool writes;
    } cases[] = {
        {"20", "20", true},   {"+30", "30", true},   {"abc", "30", false},
        {" 18", "30", false}, {"18.0", "30", false}, {"", "30", false},
        {"0", "0", true},     {"-5", "-5", true},    {"99999999999999999999", "-5", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        posted.clear();
        field.setText(c.entry);
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_EQ(stored().value("fontSize"), c.stored);
        EXPECT_EQ(field.text(), c.stored);
        EXPECT_EQ(posted.size(), c.writes ? 1 : 0);
        clock->advance(200ms);
    }

    // Typing survives a refresh that leaves the stored size as it was.
    field.setText("4");
    PlacedComponent changed = *manager->selectedComponent();
    changed.properties["isBold"] = "true";
    // The refresh changes only isBold, so the uncommitted "4" stays in the field.
    select(changed);
    EXPECT_EQ(field.text(), "4");

    // Going away with the field focused ends its editing; that reaches nothing of the section.
    section->activateWindow();
    field.setFocus();
    QApplication::processEvents();
    // The field must really have focus, or destroying the section would not end an edit.
    EXPECT_EQ(QApplication::focusWidget(), &field);
    posted.clear();
    section.reset();
    // Losing focus as the section is destroyed must not commit the typed "4".
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(TextPropertiesSectionTest, RebuildsItsEditorWhenTheKindChanges)
{
    build(component(ComponentType::title, titleKeys({{"text", "Title text"}})));
    EXPECT_NE(section->textField(), nullptr);
    EXPECT_EQ(section->richTextInspector(), nullptr);

    select(component(ComponentType::textArea,
                     titleKeys({{"backgroundStyle", "solid"}, {"backgroundColor", "#FFFFFF"}})));
    // A text area has neither the single-line text field nor the font size field; both accessors
    // return null.
    EXPECT_EQ(section->textField(), nullptr);
    EXPECT_EQ(section->fontSizeField(), nullptr);
    ASSERT_NE(section->richTextInspector(), nullptr);
    EXPECT_TRUE(section->richTextInspector()->isVisibleTo(section.get()));

    // The editor writes through the section's throttle.
    section->richTextInspector()->chooseStyle("transparent");
    // The choice is stored at once, because the build already let the interval pass.
    EXPECT_EQ(stored().value("backgroundStyle"), "transparent");

    select(component(ComponentType::label, titleKeys({{"text", "Label text"}})));
    ASSERT_NE(section->textField(), nullptr);
    EXPECT_EQ(section->richTextInspector(), nullptr);
    // Switching back builds a fresh text field that shows the new label's text.
    EXPECT_EQ(section->textField()->text(), "Label text");
    EXPECT_TRUE(section->textField()->isVisibleTo(section.get()));
}
