/*
 * Tests the button inspector section against a hand-driven clock. On first show the section fills
 * in each missing property with one write per key, in a fixed order. Its readers fall back to
 * defaults for missing or unreadable values, and its controls write through the component update
 * throttle. The tests also cover icon search and the icon picker, labels for target components,
 * and switching between buttons. The fixture places the button, builds the section and then clears
 * `posted`. `clock` only moves when a test advances it, so every throttle interval ends exactly
 * where the test says.
 */
#include "inspector/buttontestsupport.h"

#include "components/platformstyle.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/sections/buttonactioneditor.h"
#include "inspector/widgets/iconpickerpopover.h"
#include "widgets/colorwell.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Adds nothing to the button fixture; the tests only need their own suite name.
class ButtonPropertiesSectionTest : public ButtonSectionFixture
{};

} // namespace

TEST_F(ButtonPropertiesSectionTest, FirstShowAddsEachMissingKeyInOrderOncePerKey)
{
    // An empty title counts as missing and gets the default, while the stored cornerRadius is kept
    // as it is.
    place(component(ComponentType::button, {{"title", ""}, {"cornerRadius", "3"}}));
    showSection();
    const QStringList order = {
        "title",          "backgroundColor", "textColor",       "iconPosition",
        "iconName",       "iconColor",       "iconSize",        "fontSize",
        "actionCategory", "actionType",      "targetScreenId",  "alertTitle",
        "alertMessage",   "systemAction",    "componentAction", "targetComponentId"};
    // 17 keys in all: the 16 listed in `order` plus the cornerRadius the button already had.
    EXPECT_EQ(stored().size(), 17);
    EXPECT_EQ(stored().value("title"), "Button");
    EXPECT_EQ(stored().value("cornerRadius"), "3");
    EXPECT_EQ(section->captionField()->text(), "Button");

    // From a bare button: one write per key, each adding the next key in order.
    section.reset();
    // The section is built by hand here, not through showSection, so the test can check that
    // building alone posts nothing.
    const PlacedComponent bare = component(ComponentType::button);
    place(bare);
    binding = std::make_shared<InspectorComponentBinding>(manager, bare);
    section = std::make_unique<ButtonPropertiesSection>(SectionContext{binding, manager, clock});
    EXPECT_TRUE(posted.empty());
    section->show();
    // One post for each of the 17 missing keys, even though they all fall within one throttle
    // interval.
    ASSERT_EQ(posted.size(), 17u);
    QStringList added;
    StringMap before;
    for (const PlacedComponent &write : posted) {
        // Each post must add exactly one key to the previous map; the key that is new is recorded
        // to check the order.
        ASSERT_EQ(write.properties.size(), before.size() + 1);
        for (auto it = write.properties.cbegin(); it != write.properties.cend(); ++it)
            if (!before.contains(it.key()))
                added << it.key();
        before = write.properties;
    }
    QStringList all = order;
    // Index 3 puts cornerRadius between textColor and iconPosition: title, backgroundColor,
    // textColor, cornerRadius, iconPosition, and so on.
    all.insert(3, "cornerRadius");
    EXPECT_EQ(added, all);
    EXPECT_EQ(before.value("cornerRadius"), "8");
    EXPECT_EQ(before.value("actionCategory"), "navigation");
    // targetComponentId defaults to empty text, and the key still counts as present.
    EXPECT_EQ(before.value("targetComponentId"), "");
    // The last post matches what the manager now holds, so every write reached the document.
    EXPECT_EQ(manager->selectedComponent()->properties, before);

    // Shown again, or shown as a new section: nothing is missing, nothing is written.
    section->hide();
    section->show();
    showSection();
    clock->advance(1s);
    EXPECT_TRUE(posted.empty());
}

TEST_F(ButtonPropertiesSectionTest, ReadersShowTheStoredValueOrTheFallback)
{
    // Picks the text beside the slider that belongs to a numeric key; any key that is not
    // cornerRadius or fontSize reads the icon size.
    const auto numberText = [](const ButtonPropertiesSection &s, const QString &key) {
        return (key == "cornerRadius" ? s.cornerRadiusText()
                : key == "fontSize"   ? s.fontSizeText()
                                      : s.iconSizeText())
            ->text();
    };
    // Compares colours as upper-case #RRGGBB names, the same form the cases list.
    const auto colourText = [](const ButtonPropertiesSection &s, const QString &key) {
        const ColorWell *well = key == "backgroundColor" ? s.backgroundWell()
                                : key == "textColor"     ? s.textColourWell()
                                                         : s.iconColourWell();
        return well->colour().name().toUpper();
    };
    // A background that is stored but unreadable shows this grey, while a missing background shows
    // #D3D3D3.
    const QString grey = PlatformStyle::grey.name().toUpper();
    // Values that do not parse fall back to the key's default: " 16" with its leading space,
    // "abc", "nan", "1e400" (which overflows) and "-inf". "12.9" is cut down to 12. The colour
    // readers turn down the name "blue" and a five-digit hex.
    const struct
    {
        const char *key;
        const char *stored; // nullptr: missing
        QString shown;
    } cases[] = {
        {"cornerRadius", "7", "7"},        {"cornerRadius", nullptr, "8"},
        {"cornerRadius", " 16", "8"},      {"fontSize", "12.9", "12"},
        {"fontSize", "abc", "16"},         {"fontSize", "nan", "16"},
        {"iconSize", "1e400", "16"},       {"iconSize", "-inf", "16"},
        {"iconSize", "24", "24"},          {"backgroundColor", nullptr, "#D3D3D3"},
        {"backgroundColor", "blue", grey}, {"backgroundColor", "#12345", grey},
        {"textColor", "blue", "#000000"},  {"textColor", "#FF0000", "#FF0000"},
        {"iconColor", "blue", "#000000"},
    };
    for (const auto &c : cases) {
        StringMap properties;
        if (c.stored)
            properties.insert(c.key, c.stored);
        const PlacedComponent placed = component(ComponentType::button, properties);
        place(placed);
        // Not shown: nothing is written, the missing keys read as missing.
        ButtonPropertiesSection shown(SectionContext{
            std::make_shared<InspectorComponentBinding>(manager, placed), manager, clock});
        const QString key = c.key;
        // Keys ending in "olor" go to a colour well; every other key goes to a numeric text.
        const QString text = key.endsWith("olor") ? colourText(shown, key) : numberText(shown, key);
        EXPECT_EQ(text, c.shown) << c.key << " " << (c.stored ? c.stored : "(missing)");
    }
    // Sections that were built but never shown did not write a single key.
    EXPECT_TRUE(posted.empty());
}

TEST_F(ButtonPropertiesSectionTest, StyleAndIconControlsWriteThroughTheThrottle)
{
    ButtonPropertiesSection &s = showSection(component(ComponentType::button));
    const struct
    {
        const char *name;
        std::function<void()> act;
        const char *key;
        const char *expected;
    } cases[] = {
        {"background with alpha",
         [&] { emit s.backgroundWell()->colourChosen(QColor(0x12, 0xAB, 0xEF, 80)); },
         "backgroundColor", "#12ABEF"},
        {"background unconvertible", [&] { emit s.backgroundWell()->colourChosen(QColor()); },
         "backgroundColor", "#D3D3D3"},
        {"text colour unconvertible", [&] { emit s.textColourWell()->colourChosen(QColor()); },
         "textColor", "#000000"},
        {"icon colour", [&] { emit s.iconColourWell()->colourChosen(QColor(1, 2, 3, 4)); },
         "iconColor", "#010203"},
        {"corner radius steps by two", [&] { s.cornerRadiusSlider()->chooseValue(7); },
         "cornerRadius", "8"},
        {"font size", [&] { s.fontSizeSlider()->chooseValue(30); }, "fontSize", "30"},
        {"icon size", [&] { s.iconSizeSlider()->chooseValue(200); }, "iconSize", "128"},
        {"position", [&] { s.positionPicker()->choose(2); }, "iconPosition", "right"},
    };
    // Each case runs 200ms after the one before, past the 150ms interval the caption test shows,
    // so every edit is stored at once.
    for (const auto &c : cases) {
        c.act();
        // Each edit after the last one's interval is stored at once.
        EXPECT_EQ(stored().value(c.key), c.expected) << c.name;
        clock->advance(200ms);
    }
    EXPECT_EQ(s.cornerRadiusText()->text(), "8");
    EXPECT_EQ(s.iconSizeText()->text(), "128");
    EXPECT_EQ(s.positionPicker()->currentValue(), "right");
    EXPECT_EQ(s.positionPicker()->width(), 100);
}

TEST_F(ButtonPropertiesSectionTest, IconSearchKeepsListOrderAndIgnoresCase)
{
    // Every case below is checked against this list of 48 names.
    EXPECT_EQ(ButtonPropertiesSection::availableIcons().size(), 48);
    // Search is a case-insensitive substring match that keeps list order. An empty search returns
    // the whole list, and a search that matches nothing returns an empty list.
    const struct
    {
        const char *search;
        QStringList expected;
    } cases[] = {
        {"", ButtonPropertiesSection::availableIcons()},
        {"ARROW", {"arrow.right", "arrow.left", "arrow.up", "arrow.down"}},
        {"slash", {"speaker.slash", "mic.slash"}},
        {"Mic", {"mic", "mic.slash"}},
        {"zzz", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ButtonPropertiesSection::iconsMatching(c.search), c.expected) << c.search;
}

TEST_F(ButtonPropertiesSectionTest, IconPickerMarksChoosesAndKeepsItsSearch)
{
    ButtonPropertiesSection &s =
        showSection(component(ComponentType::button, {{"iconName", "star"}}));
    // The popover does not exist until the icon button is first clicked.
    EXPECT_EQ(s.iconPopover(), nullptr);
    EXPECT_FALSE(s.iconButton()->icon().isNull());
    EXPECT_EQ(s.iconButton()->size(), QSize(32, 32));

    s.iconButton()->click();
    IconPickerPopover *popover = s.iconPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(s.isIconPickerShown());
    EXPECT_EQ(popover->filteredIcons().size(), 48);
    EXPECT_EQ(popover->iconList()->model()->rowCount(), 48);
    EXPECT_EQ(popover->markedIcon(), "star");
    EXPECT_EQ(popover->searchField()->placeholderText(), "Search icons...");

    // "ST" matches star and stop without regard to case.
    QTest::keyClicks(popover->searchField(), "ST");
    EXPECT_EQ(s.searchText(), "ST");
    const QStringList found = {"star", "stop"};
    EXPECT_EQ(popover->filteredIcons(), found);
    EXPECT_EQ(popover->iconList()->model()->rowCount(), 2);

    // Index 1 counts among the filtered rows, so this chooses "stop". Choosing closes the picker
    // and stores iconName.
    popover->choose(1);
    EXPECT_FALSE(s.isIconPickerShown());
    EXPECT_EQ(stored().value("iconName"), "stop");

    // Reopened: the search is still there and the new icon is marked.
    s.iconButton()->click();
    // The same popover comes back on reopening, with its search text and filter kept.
    EXPECT_EQ(popover->searchField()->text(), "ST");
    EXPECT_EQ(popover->filteredIcons(), found);
    EXPECT_EQ(popover->markedIcon(), "stop");

    // An icon the list does not show marks nothing; an unknown name draws nothing.
    QTest::keyClicks(popover->searchField(), "X");
    EXPECT_TRUE(popover->filteredIcons().isEmpty());
    EXPECT_EQ(popover->markedIcon(), "");
    popover->close();
    // Lets the interval from the icon choice end before the binding is changed by hand.
    clock->advance(200ms);
    PlacedComponent unknown = binding->value();
    unknown.properties["iconName"] = "no.such.symbol";
    binding->set(unknown);
    EXPECT_TRUE(s.iconButton()->icon().isNull());
}

// A label is the kind's display name, followed by ": " and the title or text when there is one.
TEST_F(ButtonPropertiesSectionTest, TargetLabelsNameTheKindAndTitleOrText)
{
    const struct
    {
        PlacedComponent component;
        QString label;
    } cases[] = {
        {component(ComponentType::label, {{"text", "Word"}}),
         displayName(ComponentType::label) + ": Word"},
        {component(ComponentType::button, {{"title", ""}, {"text", "Other"}}),
         displayName(ComponentType::button)},
        {component(ComponentType::button, {{"title", "Go"}}),
         displayName(ComponentType::button) + ": Go"},
        {component(ComponentType::video), displayName(ComponentType::video)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ButtonPropertiesSection::componentLabel(c.component), c.label);
}

TEST_F(ButtonPropertiesSectionTest, CaptionTypedFasterThanTheIntervalEndsWithTheLastText)
{
    ButtonPropertiesSection &s = showSection(component(ComponentType::button, {{"title", "Go"}}));
    // Selecting all first makes the typed keys replace "Go".
    s.captionField()->selectAll();
    QTest::keyClicks(s.captionField(), "Stop");
    // The first keystroke is stored at once, the rest wait for the interval's end.
    EXPECT_EQ(stored().value("title"), "S");
    EXPECT_EQ(s.captionField()->text(), "Stop");
    EXPECT_EQ(s.buttonTitle(), "Stop");
    clock->advance(150ms);
    EXPECT_EQ(stored().value("title"), "Stop");
    EXPECT_EQ(s.captionField()->text(), "Stop");

    // A stored title that changes takes the field's place; one that disappears leaves it.
    clock->advance(1s);
    posted.clear();
    PlacedComponent changed = binding->value();
    changed.properties["title"] = "Undone";
    binding->set(changed);
    EXPECT_EQ(s.captionField()->text(), "Undone");
    // When the title disappears from the store, the field keeps showing "Undone" and does not
    // write it back.
    changed.properties.remove("title");
    binding->set(changed);
    EXPECT_EQ(s.captionField()->text(), "Undone");
    EXPECT_FALSE(stored().contains("title"));

    // Emptied by typing, the title stays empty.
    s.captionField()->clear();
    QTest::keyClick(s.captionField(), Qt::Key_A);
    QTest::keyClick(s.captionField(), Qt::Key_Backspace);
    clock->advance(1s);
    EXPECT_EQ(stored().value("title"), "");
}

TEST_F(ButtonPropertiesSectionTest, AnotherButtonReloadsTheFieldsAndTakesOnlyItsMissingKeys)
{
    PlacedComponent second = component(ComponentType::button, {{"title", "Second"},
                                                               {"actionCategory", "alert"},
                                                               {"alertTitle", "Hey"},
                                                               {"alertMessage", "There"}});
    ButtonPropertiesSection &s =
        showSection(component(ComponentType::button, {{"title", "First"}}), {second});
    // "!" lands at once and "?" waits in the throttle, which the ASSERT below relies on.
    QTest::keyClicks(s.captionField(), "!?");
    ASSERT_EQ(stored().value("title"), "First!");
    // The picker and the colour dialog are left open to check that changing the selection closes
    // both.
    s.iconButton()->click();
    s.backgroundWell()->click();
    ASSERT_NE(s.backgroundWell()->dialog(), nullptr);
    posted.clear();

    const PlacedComponent firstAsLeft = binding->value();
    manager->setSelectedComponent(second);
    EXPECT_EQ(s.captionField()->text(), "Second");
    EXPECT_EQ(s.actionEditor()->alertTitleEdit()->text(), "Hey");
    EXPECT_EQ(s.actionEditor()->alertMessageEdit()->text(), "There");
    EXPECT_FALSE(s.isIconPickerShown());
    EXPECT_EQ(s.backgroundWell()->dialog(), nullptr);
    // The first button's waiting keystroke went into its own place in the document.
    EXPECT_FALSE(s.throttle()->hasPendingPatch());
    const QList<PlacedComponent> components =
        manager->currentDocument()->project.screens.first().components;
    // The patch found the first button by its id among the screen's components.
    EXPECT_EQ(components.first().id, firstAsLeft.id);
    EXPECT_EQ(components.first().properties.value("title"), "First!?");
    clock->advance(1s);
    // Nothing of the first button's edits reached the second: it keeps its own keys, and comes
    // on screen with its missing ones filled in as the first did.
    const StringMap secondAsShown = stored();
    for (auto it = second.properties.cbegin(); it != second.properties.cend(); ++it)
        EXPECT_EQ(secondAsShown.value(it.key()), it.value()) << it.key().toStdString();
    // The second button's own four keys are kept, and its 13 missing keys are added on show,
    // making 17.
    EXPECT_EQ(secondAsShown.size(), 17);
    EXPECT_EQ(secondAsShown.value("backgroundColor"), "#D3D3D3");
    EXPECT_EQ(s.captionField()->text(), "Second");

    // And back, with no edit waiting: the texts are shown, not written.
    posted.clear();
    PlacedComponent firstAgain = firstAsLeft;
    // The title is given as the document now holds it, so nothing differs from the store.
    firstAgain.properties.insert("title", "First!?");
    manager->setSelectedComponent(firstAgain);
    EXPECT_EQ(s.captionField()->text(), "First!?");
    // The first button's alert title is empty, so the editor shows that and nothing from the
    // second button's "Hey".
    EXPECT_EQ(s.actionEditor()->alertTitleEdit()->text(), "");
    clock->advance(1s);
    // Every key is already present and no edit is waiting, so coming back writes nothing.
    EXPECT_TRUE(posted.empty());
}
