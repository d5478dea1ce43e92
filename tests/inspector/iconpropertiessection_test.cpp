/*
 * Exercises the inspector section for Icon components and the pieces it uses: the icon catalogue,
 * the picker pop-up, its cell captions and its placement. The fixture builds the section over a
 * binding to the shared document state manager and drives time with a manual clock, so throttled
 * writes land only when the test advances it. Tests show the section, act through its widgets, and
 * compare what was posted and stored. Keys are filled in on each appearance, unreadable values
 * fall back on screen without being written, and edits pass through a 100 ms throttle.
 */
#include "inspector/buttontestsupport.h"

#include "components/platformstyle.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/sections/iconpropertiessection.h"
#include "inspector/widgets/iconcelldelegate.h"
#include "inspector/widgets/iconpickerpopover.h"
#include "widgets/colorwell.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <set>

using namespace std::chrono_literals;

namespace {

// An Icon selected on its own screen, and its section (shown, past its first interval, with the
// posts so far forgotten).
class IconSectionTest : public ButtonSectionFixture
{
protected:
    void TearDown() override
    {
        // The section goes first, so it never outlives the binding, manager and clock that the
        // base teardown releases.
        icon.reset();
        ButtonSectionFixture::TearDown();
    }

    // Builds a fresh section for `placed`, dropping any earlier one first. It then shows the
    // section and advances 200 ms, past the first throttle interval, so the test's first edit is
    // written at once. Finally it clears the posts, leaving only the test's own writes to be seen.
    IconPropertiesSection &showIcon(const PlacedComponent &placed,
                                    IconCatalog catalog = IconCatalog())
    {
        icon.reset();
        place(placed);
        binding = std::make_shared<InspectorComponentBinding>(manager, button);
        icon = std::make_unique<IconPropertiesSection>(SectionContext{binding, manager, clock},
                                                       std::move(catalog));
        icon->show();
        clock->advance(200ms);
        posted.clear();
        return *icon;
    }

    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }

    std::unique_ptr<IconPropertiesSection> icon;
};

IconCatalog withoutUnlock()
{
    // Every name is drawable except "unlock.fill". This lets the catalogue and picker tests check
    // that names the predicate refuses are dropped: 136 of the 137 remain.
    return IconCatalog([](const QString &name) { return name != "unlock.fill"; });
}

} // namespace

TEST_F(IconSectionTest, EachAppearanceWritesTheMissingKeysOneByOne)
{
    const PlacedComponent bare = component(ComponentType::icon);
    place(bare);
    binding = std::make_shared<InspectorComponentBinding>(manager, bare);
    icon = std::make_unique<IconPropertiesSection>(SectionContext{binding, manager, clock});
    // A section built but still hidden writes nothing; filling starts only when it is shown.
    EXPECT_TRUE(posted.empty());
    icon->show();
    ASSERT_EQ(posted.size(), 4u);
    const QStringList keys = {"iconName", "iconColor", "iconSize", "iconWeight"};
    // Each post adds one key to what the previous one wrote, so post i holds exactly i + 1 keys,
    // in the order name, colour, size, weight.
    for (qsizetype i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(posted[i].properties.size(), qsizetype(i + 1));
        EXPECT_TRUE(posted[i].properties.contains(keys[int(i)]));
    }
    const StringMap expected = {{"iconName", "face.smiling"},
                                {"iconColor", "#007AFF"},
                                {"iconSize", "24"},
                                {"iconWeight", "regular"}};
    EXPECT_EQ(stored(), expected);
    EXPECT_FALSE(icon->iconButton()->icon().isNull());
    EXPECT_EQ(icon->iconButton()->size(), QSize(40, 40));
    EXPECT_EQ(icon->sizeText()->text(), "24");
    EXPECT_EQ(icon->weightPicker()->currentText(), "Regular");
    EXPECT_EQ(icon->colourWell()->colour(), PlatformStyle::blue);

    // A key removed meanwhile comes back the next time the section appears; present keys, even
    // unreadable ones, stay as they are.
    clock->advance(1s);
    PlacedComponent edited = binding->value();
    edited.properties.remove("iconColor");
    edited.properties["iconSize"] = "abc";
    // An empty name counts as present and is not replaced.
    edited.properties["iconName"] = "";
    binding->set(edited);
    posted.clear();
    icon->hide();
    icon->show();
    // Only the removed colour is written back; the unreadable size and the empty name stay.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(stored().value("iconColor"), "#007AFF");
    EXPECT_EQ(stored().value("iconSize"), "abc");
    EXPECT_EQ(stored().value("iconName"), "");
    // Nothing is left pending in the throttle to land later.
    clock->advance(1s);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(IconSectionTest, UnreadableValuesShowTheirFallbacksAndWriteNothing)
{
    // Each row gives a stored size, the slider position and the label it should produce. Values
    // that read as no number show the default 24. Numbers outside 8–256 pin the slider to that end
    // while the label keeps the number: "300" gives 256 and "300", "-5" gives 8 and "-5". "1e300"
    // gives 256, with the label saturated at the largest 64-bit signed value.
    const struct
    {
        const char *size;
        double position;
        const char *label;
    } sizes[] = {
        {"abc", 24, "24"},  {"nan", 24, "24"},
        {"inf", 24, "24"},  {"", 24, "24"},
        {" 12", 24, "24"},  {"1,5", 24, "24"},
        {"24.9", 24, "24"}, {"300", 256, "300"},
        {"-5", 8, "-5"},    {"1e300", 256, "9223372036854775807"},
    };
    for (const auto &c : sizes) {
        IconPropertiesSection &s =
            showIcon(component(ComponentType::icon, {{"iconName", "gear"},
                                                     {"iconColor", "blue"},
                                                     {"iconSize", c.size},
                                                     {"iconWeight", "extraBold"}}));
        EXPECT_EQ(s.sizeSlider()->currentValue(), c.position) << c.size;
        EXPECT_EQ(s.sizeText()->text(), c.label) << c.size;
        // "blue" is no hex form, so the well shows the default blue, and "extraBold" matches no
        // entry, so the picker shows none.
        EXPECT_EQ(s.colourWell()->colour(), PlatformStyle::blue);
        EXPECT_EQ(s.weightPicker()->currentIndex(), -1);
        clock->advance(1s);
        // Even after the throttle interval, fallbacks shown on screen are never written back; the
        // stored text stays as it was.
        EXPECT_TRUE(posted.empty()) << c.size;
        EXPECT_EQ(stored().value("iconSize"), c.size);
    }
    // Choosing from a picker that shows nothing replaces the unknown weight.
    icon->weightPicker()->choose(icon->weightPicker()->indexOfLabel("Bold"));
    // The stored weight is the lower-camel form of the label, "bold" for "Bold".
    EXPECT_EQ(stored().value("iconWeight"), "bold");
    EXPECT_EQ(icon->weightPicker()->currentText(), "Bold");

    // An unknown symbol name stays stored and draws nothing.
    IconPropertiesSection &unknown =
        showIcon(component(ComponentType::icon, {{"iconName", "no.such.symbol"}}));
    EXPECT_TRUE(unknown.iconButton()->icon().isNull());
    EXPECT_EQ(stored().value("iconName"), "no.such.symbol");
}

TEST_F(IconSectionTest, EditsWriteTheirFormsThroughTheThrottle)
{
    IconPropertiesSection &s = showIcon(component(ComponentType::icon));
    // The throttle lets one write through per 100 ms, and the slider spans 8 to 256.
    EXPECT_EQ(s.throttle()->interval(), 100ms);
    EXPECT_EQ(s.sizeSlider()->minimumValue(), 8);
    EXPECT_EQ(s.sizeSlider()->maximumValue(), 256);

    // The last write happened before the 200 ms advance in showIcon, so this edit is written
    // immediately.
    s.sizeSlider()->chooseValue(28);
    EXPECT_EQ(stored().value("iconSize"), "28");
    EXPECT_EQ(s.sizeText()->text(), "28");
    ASSERT_EQ(posted.size(), 1u);
    // Announced again 50 ms later.
    clock->advance(50ms);
    EXPECT_EQ(posted.size(), 2u);

    // Sooner than the interval: held back, then the latest lands at the interval's end.
    s.colourWell()->colourChosen(QColor(0x12, 0xab, 0xcd, 100));
    s.sizeSlider()->chooseValue(256);
    EXPECT_EQ(stored().value("iconColor"), "#007AFF");
    clock->advance(50ms);
    // At 100 ms after the first write, the held patch lands with both the colour and the size.
    EXPECT_EQ(stored().value("iconColor"), "#12ABCD");
    EXPECT_EQ(stored().value("iconSize"), "256");

    // A colour without a hex form removes the key; the well falls back to the default.
    clock->advance(1s);
    s.colourWell()->colourChosen(QColor());
    EXPECT_FALSE(stored().contains("iconColor"));
    EXPECT_EQ(s.colourWell()->colour(), PlatformStyle::blue);

    clock->advance(1s);
    // "Ultra Light" is stored as "ultraLight".
    s.weightPicker()->choose(s.weightPicker()->indexOfLabel("Ultra Light"));
    EXPECT_EQ(stored().value("iconWeight"), "ultraLight");
}

TEST_F(IconSectionTest, CatalogueKeepsListedOrderAndWhatCanBeDrawn)
{
    const QStringList &listed = IconCatalog::listedNames();
    // The catalogue lists 137 names in a fixed order; the set check below proves none repeats.
    ASSERT_EQ(listed.size(), 137);
    EXPECT_EQ(listed.first(), "face.smiling");
    EXPECT_EQ(listed.at(117), "person.fill.exclamationmark");
    EXPECT_EQ(listed.at(118), "sparkles.rectangle.stack.fill");
    EXPECT_EQ(listed.last(), "key.horizontal.fill");
    EXPECT_EQ(std::set<QString>(listed.begin(), listed.end()).size(), 137u);
    // The bundled font draws every listed symbol.
    EXPECT_EQ(IconCatalog().allIcons(), listed);
    EXPECT_FALSE(IconCatalog::isDrawable("no.such.symbol"));

    const struct
    {
        const char *search;
        QStringList found;
        QStringList foundWithoutUnlock;
    } cases[] = {
        {"KEY", {"key.fill", "key.horizontal.fill"}, {"key.fill", "key.horizontal.fill"}},
        {"LoCk", {"clock.fill", "lock.fill", "unlock.fill"}, {"clock.fill", "lock.fill"}},
        {"zzz", {}, {}},
        {"figure.ROLL", {"figure.roll"}, {"figure.roll"}},
    };
    const IconCatalog all;
    const IconCatalog fake = withoutUnlock();
    for (const auto &c : cases) {
        EXPECT_EQ(all.matching(c.search), c.found) << c.search;
        EXPECT_EQ(fake.matching(c.search), c.foundWithoutUnlock) << c.search;
    }
    // An empty search returns the whole drawable list.
    EXPECT_EQ(all.matching(""), listed);
    EXPECT_EQ(fake.matching("").size(), 136);
    EXPECT_FALSE(fake.allIcons().contains("unlock.fill"));
}

TEST_F(IconSectionTest, PickerMarksTheStoredCellAndAClickWritesAndCloses)
{
    IconPropertiesSection &s = showIcon(component(ComponentType::icon), withoutUnlock());
    // The pop-up is created only on the first click of the icon button.
    EXPECT_EQ(s.iconPopover(), nullptr);
    s.iconButton()->click();
    IconPickerPopover *popover = s.iconPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(s.isIconPickerShown());
    // The pop-up is 280 wide, and its list is capped at 300 high, with fixed 68 by 58 cells laid
    // out as a static icon grid.
    EXPECT_EQ(popover->width(), 280);
    EXPECT_LE(popover->iconList()->height(), 300);
    EXPECT_EQ(popover->iconList()->gridSize(), QSize(68, 58));
    EXPECT_EQ(popover->iconList()->viewMode(), QListView::IconMode);
    EXPECT_EQ(popover->iconList()->movement(), QListView::Static);
    EXPECT_EQ(popover->filteredIcons().size(), 136);
    EXPECT_FALSE(popover->filteredIcons().contains("unlock.fill"));
    // A new icon's stored name is the default "face.smiling", the first listed, so cell 0 is
    // marked.
    EXPECT_EQ(popover->markedIcon(), "face.smiling");

    // The marked cell is drawn on the highlight colour; its neighbour is not.
    QListView *list = popover->iconList();
    const QImage drawn = list->viewport()->grab().toImage();
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const QRect marked = list->visualRect(list->model()->index(0, 0));
    const QRect other = list->visualRect(list->model()->index(1, 0));
    // The offset from each cell's centre samples the same point in both cells, inside the cell but
    // away from its middle.
    const QPoint corner(-22, 18);
    EXPECT_EQ(drawn.pixelColor(marked.center() + corner).rgb(), highlight.rgb());
    EXPECT_NE(drawn.pixelColor(other.center() + corner).rgb(), highlight.rgb());

    // A click on "star.fill" writes it once and closes the pop-up.
    const QRect star = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, star.center());
    EXPECT_FALSE(s.isIconPickerShown());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(stored().value("iconName"), "star.fill");

    // Reopened, the new name is marked; Return chooses the current cell, here after a step.
    clock->advance(1s);
    s.iconButton()->click();
    EXPECT_EQ(popover->markedIcon(), "star.fill");
    list->setFocus();
    // Right moves the current cell from "star.fill" to the next one, "heart.fill", and Return
    // writes it and closes the pop-up.
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(s.isIconPickerShown());
    EXPECT_EQ(stored().value("iconName"), "heart.fill");

    // Escape closes it with nothing written.
    clock->advance(1s);
    posted.clear();
    s.iconButton()->click();
    ASSERT_TRUE(s.isIconPickerShown());
    QTest::keyClick(popover->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(s.isIconPickerShown());
    // A further Escape, after the pop-up has closed, must not write either. The clock advance then
    // proves nothing was left pending.
    QTest::keyClick(list, Qt::Key_Escape);
    clock->advance(1s);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(stored().value("iconName"), "heart.fill");
}

TEST_F(IconSectionTest, SearchOutlivesThePickerAndAnUnlistedNameMarksNothing)
{
    IconPropertiesSection &s = showIcon(component(ComponentType::icon, {{"iconName", "gear"}}));
    s.iconButton()->click();
    IconPickerPopover *popover = s.iconPopover();
    ASSERT_NE(popover, nullptr);
    // The pop-up's height is measured with every row shown, to compare against the filtered list.
    const int fullHeight = popover->height();
    QTest::keyClicks(popover->searchField(), "KEY");
    EXPECT_EQ(s.searchText(), "KEY");
    const QStringList keys = {"key.fill", "key.horizontal.fill"};
    EXPECT_EQ(popover->filteredIcons(), keys);
    EXPECT_EQ(popover->iconList()->model()->rowCount(), 2);
    EXPECT_LT(popover->height(), fullHeight);
    // "gear" is not among the filtered names, so no cell is marked while the search hides it.
    EXPECT_EQ(popover->markedIcon(), "");
    popover->close();

    // Reopening reuses the same pop-up, and the section restores the search it kept.
    s.iconButton()->click();
    EXPECT_EQ(popover->searchField()->text(), "KEY");
    EXPECT_EQ(popover->filteredIcons(), keys);

    // The typed text is appended to "KEY", giving "KEYzzz", which matches nothing.
    QTest::keyClicks(popover->searchField(), "zzz");
    EXPECT_EQ(popover->iconList()->model()->rowCount(), 0);
    popover->searchField()->selectAll();
    QTest::keyClick(popover->searchField(), Qt::Key_Backspace);
    EXPECT_EQ(s.searchText(), "");
    EXPECT_EQ(popover->filteredIcons(), IconCatalog::listedNames());
    // With the search cleared, "gear" is listed again and marked once more; searching never
    // writes.
    EXPECT_EQ(popover->markedIcon(), "gear");
    EXPECT_TRUE(posted.empty());

    // Another icon bound: the pop-up belongs to the one left and closes, and the new icon's
    // missing keys are filled in as when the section first appeared.
    PlacedComponent other = component(ComponentType::icon, {{"iconName", "plus"}});
    // The new icon already has a name, so three posts fill its colour, size and weight, and it
    // ends with four keys.
    manager->setSelectedComponent(other);
    EXPECT_FALSE(s.isIconPickerShown());
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(stored().value("iconName"), "plus");
    EXPECT_EQ(stored().value("iconWeight"), "regular");
    EXPECT_EQ(stored().size(), 4);
}

TEST_F(IconSectionTest, LongNamesWrapOntoTwoLinesAndAreCutAfterTheSecond)
{
    QFont font;
    font.setPixelSize(11);
    // Captions are fitted to 56 px at an 11 px font. A short name stays on one line, while a long
    // one wraps to two, and the second line is cut with an ellipsis so every line still fits.
    const QStringList shortName = IconCellDelegate::captionLines("gear", font, 56);
    EXPECT_EQ(shortName, QStringList{"gear"});
    const QStringList longName =
        IconCellDelegate::captionLines("figure.2.and.child.holdinghands", font, 56);
    ASSERT_EQ(longName.size(), 2);
    EXPECT_TRUE(longName.at(1).endsWith(QChar(0x2026)));
    const QFontMetrics metrics(font);
    for (const QString &line : longName)
        EXPECT_LE(metrics.horizontalAdvance(line), 56);
}

TEST(IconPickerPlacement, StaysOnTheScreenBesideAnAnchorAtItsEdges)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize picker(280, 400);
    const struct
    {
        const char *name;
        QRect anchor;
        QPoint expected;
    } cases[] = {
        {"room below and to the right", {100, 100, 40, 40}, {100, 140}},
        {"at the right edge", {1540, 250, 40, 40}, {1320, 290}},
        {"at the bottom edge", {100, 900, 40, 40}, {100, 500}},
        {"in the bottom right corner", {1560, 950, 40, 40}, {1320, 550}},
    };
    for (const auto &c : cases) {
        const QPoint at = IconPickerPopover::placement(c.anchor, picker, screen);
        EXPECT_EQ(at, c.expected) << c.name;
        EXPECT_TRUE(screen.contains(QRect(at, picker))) << c.name;
    }
}

// Another kind selected while the section is still on screen (it is replaced a moment later),
// or the selection cleared: nothing is written.
TEST_F(IconSectionTest, OnlyASelectedIconTakesTheIconKeys)
{
    showIcon(component(ComponentType::icon));
    const PlacedComponent title = component(ComponentType::title, {{"text", "Hi"}});
    // Selecting a title leaves its properties exactly as they were, with no icon keys added and
    // nothing posted.
    manager->setSelectedComponent(title);
    EXPECT_EQ(stored(), title.properties);
    EXPECT_TRUE(posted.empty());

    // Clearing the selection also writes nothing, and it stays clear.
    manager->setSelectedComponent(std::nullopt);
    EXPECT_FALSE(manager->selectedComponent().has_value());
    EXPECT_TRUE(posted.empty());
}
