/*
 * Exercises the Image section's action editor and its first-show appearance defaults, against a
 * real document held by the state manager. The stored actionCategory chooses the picker entry and
 * which rows show. Choosing a category empties the other categories' keys, and category and
 * target-screen choices pass through the section's throttle. Typing in alert texts and choosing
 * system or component actions writes directly, outside the throttle. A manual clock decides when
 * held patches land, and a recorder collects every "componentUpdated" post.
 */
#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorsection.h"
#include "inspector/sections/actionoptions.h"
#include "inspector/sections/imageactioneditor.h"
#include "inspector/sections/imagepropertiessection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

PlacedComponent placed(ComponentType kind, StringMap properties = {})
{
    // A component of `kind` at the origin, 100 by 100, with the given properties.
    return PlacedComponent{.componentType = kind,
                           .position = {0, 0},
                           .size = {100, 100},
                           .properties = std::move(properties)};
}

// The values the section writes for absent appearance keys. The order in which they are written is
// checked separately, by the list in the first-show test.
const StringMap appearance = {
    {"imagePath", ""},          {"fittingMode", "fit"}, {"cornerRadius", "0"}, {"borderWidth", "0"},
    {"borderColor", "#000000"}, {"opacity", "1.0"},     {"rotation", "0"}};

// Adds each absent appearance key with its default. Keys already present, even empty ones, keep
// their values.
StringMap withAppearance(StringMap properties)
{
    for (auto it = appearance.cbegin(); it != appearance.cend(); ++it)
        if (!properties.contains(it.key()))
            properties.insert(it.key(), it.value());
    return properties;
}

// A document of two screens; the first, selected, holds the image, two videos and a label. The
// image is the selected component; "componentUpdated" posts are recorded.
class ImageActionEditorTest : public ::testing::Test
{
protected:
    // The section for an image with `properties`, its throttle ready to accept an edit at once.
    std::unique_ptr<ImagePropertiesSection> make(StringMap properties)
    {
        image = placed(ComponentType::image, std::move(properties));
        // Both screens share the name "Home", so the target pickers can only tell them apart by
        // identifier.
        first.name = "Home";
        first.components = {placed(ComponentType::video), image, placed(ComponentType::video),
                            placed(ComponentType::label, {{"text", "Hello"}})};
        second.name = "Home";
        StalloraDocument document = StalloraDocument::newDocument();
        document.project.screens = {first, second};
        manager->setCurrentDocument(document);
        manager->setSelectedScreen(first);
        // The document, screen and component selection are all set before the binding is made, so
        // the section sees them when it is built.
        manager->setSelectedComponent(image);
        binding = std::make_shared<InspectorComponentBinding>(manager, image);
        auto section =
            std::make_unique<ImagePropertiesSection>(SectionContext{binding, manager, clock});
        // The section is built hidden, so nothing is posted yet. Advancing 200 ms lets its
        // throttle accept the test's first edit at once.
        clock->advance(200ms);
        posted.clear();
        return section;
    }

    // As written, without what the throttle still holds back.
    StringMap stored() const { return binding->stored().properties; }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::shared_ptr<InspectorComponentBinding> binding;
    KioskScreen first;
    KioskScreen second;
    PlacedComponent image;
    ComponentUpdateRecorder posted;
};

void choose(OptionPicker *picker, const QString &label)
{
    // The assertion fails the test when no entry carries `label`, instead of choosing index -1.
    const int index = picker->indexOfLabel(label);
    ASSERT_GE(index, 0) << label.toStdString();
    picker->choose(index);
}

// Which of the category's rows are shown, as "navigation", "alert", "system", "component" or "".
QString shownRows(const ImageActionEditor &editor)
{
    QStringList shown;
    if (!editor.targetScreenRow()->isHidden())
        shown << "navigation";
    if (!editor.alertFields()->isHidden())
        shown << "alert";
    if (!editor.systemActionRow()->isHidden())
        shown << "system";
    if (!editor.componentRows()->isHidden())
        shown << "component";
    return shown.join(',');
}

} // namespace

TEST_F(ImageActionEditorTest, StoredCategorySelectsTheEntryAndTheRows)
{
    const struct
    {
        const char *name;
        StringMap properties;
        QString entry;
        QString rows;
    } cases[] = {
        {"missing", {}, "None", ""},
        {"empty", {{"actionCategory", ""}}, "None", ""},
        {"navigation", {{"actionCategory", "navigation"}}, "Navigation", "navigation"},
        {"alert", {{"actionCategory", "alert"}}, "Alert", "alert"},
        {"system", {{"actionCategory", "system"}}, "System", "system"},
        {"component", {{"actionCategory", "component"}}, "Component", "component"},
        {"capital letter", {{"actionCategory", "Navigation"}}, "", ""},
    };
    for (const auto &c : cases) {
        auto section = make(withAppearance(c.properties));
        const ImageActionEditor &editor = *section->actionEditor();
        section->show();
        EXPECT_EQ(editor.categoryPicker()->currentText(), c.entry) << c.name;
        EXPECT_EQ(shownRows(editor), c.rows) << c.name;
        // Showing writes nothing.
        EXPECT_EQ(stored(), withAppearance(c.properties)) << c.name;
        EXPECT_TRUE(posted.empty()) << c.name;
    }
}

TEST_F(ImageActionEditorTest, CategoryChoiceEmptiesOnlyTheOtherCategoriesKeys)
{
    const StringMap filled = {{"actionCategory", "alert"}, {"targetScreenId", "S"},
                              {"alertTitle", "T"},         {"alertMessage", "M"},
                              {"systemAction", "print"},   {"componentAction", "play_video"},
                              {"targetComponentId", "C"}};
    const struct
    {
        const char *name;
        StringMap properties;
        QString chosen;
        StringMap actionKeys;
    } cases[] = {
        {"navigation on a bare image",
         {},
         "Navigation",
         {{"actionCategory", "navigation"},
          {"alertTitle", ""},
          {"alertMessage", ""},
          {"systemAction", ""},
          {"componentAction", ""},
          {"targetComponentId", ""}}},
        {"none",
         filled,
         "None",
         {{"actionCategory", ""},
          {"targetScreenId", ""},
          {"alertTitle", ""},
          {"alertMessage", ""},
          {"systemAction", ""},
          {"componentAction", ""},
          {"targetComponentId", ""}}},
        {"alert again keeps its texts",
         filled,
         "Alert",
         {{"actionCategory", "alert"},
          {"targetScreenId", ""},
          {"alertTitle", "T"},
          {"alertMessage", "M"},
          {"systemAction", ""},
          {"componentAction", ""},
          {"targetComponentId", ""}}},
        {"component keeps its target",
         filled,
         "Component",
         {{"actionCategory", "component"},
          {"targetScreenId", ""},
          {"alertTitle", ""},
          {"alertMessage", ""},
          {"systemAction", ""},
          {"componentAction", "play_video"},
          {"targetComponentId", "C"}}},
    };
    for (const auto &c : cases) {
        auto section = make(withAppearance(c.properties));
        choose(section->actionEditor()->categoryPicker(), c.chosen);
        EXPECT_EQ(stored(), withAppearance(c.actionKeys)) << c.name;
        EXPECT_EQ(posted.size(), 1u) << c.name;
        EXPECT_FALSE(stored().contains("actionType")) << c.name;
    }
}

TEST_F(ImageActionEditorTest, AlertTextsAreEmptiedWhenAlertIsLeft)
{
    auto section = make(withAppearance({{"actionCategory", "alert"}}));
    ImageActionEditor &editor = *section->actionEditor();
    QTest::keyClicks(editor.alertTitleField(), "Hi");
    QTest::keyClicks(editor.alertMessageField(), "There");
    EXPECT_EQ(stored().value("alertTitle"), "Hi");

    choose(editor.categoryPicker(), "System");
    // The advance lets the next category choice land at once instead of being held.
    clock->advance(200ms);
    EXPECT_EQ(shownRows(editor), "system");
    choose(editor.categoryPicker(), "Alert");
    EXPECT_EQ(shownRows(editor), "alert");
    // The texts typed earlier were emptied when System was chosen, so the alert rows come back
    // blank.
    EXPECT_EQ(editor.alertTitleField()->text(), "");
    EXPECT_EQ(editor.alertMessageField()->text(), "");
}

TEST_F(ImageActionEditorTest, ThrottledChoicesLandAtTheIntervalsEnd)
{
    auto section = make(withAppearance({}));
    ImageActionEditor &editor = *section->actionEditor();
    choose(editor.categoryPicker(), "Navigation");
    // Navigation was written at once; Alert follows only 40 ms later, inside the 100 ms interval.
    clock->advance(40ms);

    // Too soon: stored when the interval is over, but shown with its rows at once.
    choose(editor.categoryPicker(), "Alert");
    EXPECT_EQ(stored().value("actionCategory"), "navigation");
    EXPECT_EQ(shownRows(editor), "alert");
    EXPECT_EQ(editor.categoryPicker()->currentText(), "Alert");
    EXPECT_TRUE(section->throttle()->hasPendingPatch());
    // At 40 + 59 = 99 ms the patch is still held, and at 100 ms it lands.
    clock->advance(59ms);
    EXPECT_EQ(stored().value("actionCategory"), "navigation");
    clock->advance(1ms);
    EXPECT_EQ(stored().value("actionCategory"), "alert");
    EXPECT_EQ(shownRows(editor), "alert");

    // A target screen chosen too soon lands too, and so does one still held back when the
    // section goes.
    choose(editor.categoryPicker(), "Navigation");
    clock->advance(200ms);
    const QString home = ActionOptions::idText(first.id);
    const QString other = ActionOptions::idText(second.id);
    // Re-choosing the stored Navigation is accepted at once and starts a new interval, so the
    // screen choice right after it is held.
    choose(editor.categoryPicker(), "Navigation");
    // Index 1 is the first screen, since index 0 is "No Action".
    editor.targetScreenPicker()->choose(1);
    EXPECT_EQ(stored().value("targetScreenId"), "");
    clock->advance(100ms);
    EXPECT_EQ(stored().value("targetScreenId"), home);
    clock->advance(10ms);
    // This comes 10 ms after the last write, so it is held back again.
    editor.targetScreenPicker()->choose(2);
    EXPECT_EQ(stored().value("targetScreenId"), home);
    // Destroying the section flushes the held patch, so the second screen's identifier is still
    // stored.
    section.reset();
    EXPECT_EQ(stored().value("targetScreenId"), other);
}

TEST_F(ImageActionEditorTest, DirectWritesAreNeverHeldBack)
{
    auto section = make(withAppearance({{"actionCategory", "alert"}}));
    ImageActionEditor &editor = *section->actionEditor();
    // A throttled write has just been accepted.
    choose(editor.categoryPicker(), "Alert");
    posted.clear();

    QTest::keyClicks(editor.alertTitleField(), "Go");
    // Each keystroke is posted on its own, with no merging.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].properties.value("alertTitle"), "G");
    EXPECT_EQ(posted[1].properties.value("alertTitle"), "Go");
    // Typing in the middle keeps the cursor where it is.
    editor.alertTitleField()->setCursorPosition(1);
    QTest::keyClicks(editor.alertTitleField(), "o");
    EXPECT_EQ(stored().value("alertTitle"), "Goo");
    // The cursor stays just after the inserted letter, so writing the field back does not move it.
    EXPECT_EQ(editor.alertTitleField()->cursorPosition(), 2);
    QTest::keyClicks(editor.alertMessageField(), "!");
    EXPECT_EQ(stored().value("alertMessage"), "!");
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_FALSE(section->throttle()->hasPendingPatch());

    // Pickers write on every choice, the shown one re-chosen included; no actionType.
    choose(editor.categoryPicker(), "System");
    // The advance lets the System choice land before the posts are counted.
    clock->advance(100ms);
    posted.clear();
    choose(editor.systemActionPicker(), "Print");
    // Choosing the entry already shown still writes, for two posts in all.
    choose(editor.systemActionPicker(), "Print");
    EXPECT_EQ(stored().value("systemAction"), "print");
    EXPECT_EQ(posted.size(), 2u);

    choose(editor.categoryPicker(), "Component");
    // This advance, too, lets the Component category land before the direct choices.
    clock->advance(160ms);
    posted.clear();
    choose(editor.componentActionPicker(), "Play Video");
    // Index 3 is the label, after "Select..." and the two videos.
    editor.targetComponentPicker()->choose(3);
    EXPECT_EQ(stored().value("componentAction"), "play_video");
    EXPECT_EQ(stored().value("targetComponentId"), ActionOptions::idText(first.components[3].id));
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_FALSE(stored().contains("actionType"));

    // Direct writes do not hold back the next category change.
    clock->advance(40ms);
    choose(editor.categoryPicker(), "None");
    EXPECT_EQ(stored().value("actionCategory"), "");
}

TEST_F(ImageActionEditorTest, TargetsOfferEveryScreenAndTheOtherComponents)
{
    auto section = make(withAppearance({{"actionCategory", "component"},
                                        {"targetComponentId", "gone"},
                                        {"targetScreenId", "gone"}}));
    const ImageActionEditor &editor = *section->actionEditor();

    // The screen target lists "No Action" and then every screen in document order, each labelled
    // by name and carrying its identifier as the value.
    const QList<PickerOption> screens = editor.targetScreenPicker()->options();
    ASSERT_EQ(screens.size(), 3);
    EXPECT_EQ(screens[0], (PickerOption{"No Action", ""}));
    EXPECT_EQ(screens[1], (PickerOption{"Home", ActionOptions::idText(first.id)}));
    EXPECT_EQ(screens[2], (PickerOption{"Home", ActionOptions::idText(second.id)}));

    const QList<PickerOption> targets = editor.targetComponentPicker()->options();
    // Component targets are the selected screen's components in order, with the image itself left
    // out, each labelled by its kind.
    const QList<PickerOption> expected = {
        {"Select...", ""},
        {"Video", ActionOptions::idText(first.components[0].id)},
        {"Video", ActionOptions::idText(first.components[2].id)},
        {"Label", ActionOptions::idText(first.components[3].id)},
    };
    EXPECT_EQ(targets, expected);
    // Stored identifiers that name nothing select nothing.
    EXPECT_EQ(editor.targetComponentPicker()->currentIndex(), -1);
    EXPECT_EQ(editor.targetScreenPicker()->currentIndex(), -1);

    // A screen renamed in the document and a screen without components follow at once.
    manager->modifyCurrentDocument(
        [](StalloraDocument &document) { document.project.screens[1].name = "Away"; });
    EXPECT_EQ(editor.targetScreenPicker()->options()[2].label, "Away");
    // Selecting the second screen, which has no components, leaves only the "Select..." entry.
    manager->setSelectedScreen(second);
    EXPECT_EQ(editor.targetComponentPicker()->options(), (QList<PickerOption>{{"Select...", ""}}));
}

TEST_F(ImageActionEditorTest, FirstShowAddsTheMissingAppearanceKeysOnePerWrite)
{
    const QStringList order = {"imagePath",   "fittingMode", "cornerRadius", "borderWidth",
                               "borderColor", "opacity",     "rotation"};
    const struct
    {
        const char *name;
        StringMap properties;
        QStringList written;
    } cases[] = {
        {"none present", {{"actionCategory", "alert"}}, order},
        {"all present", appearance, {}},
        {"empty and unreadable kept",
         {{"opacity", ""}, {"rotation", "abc"}, {"imagePath", "x.png"}},
         {"fittingMode", "cornerRadius", "borderWidth", "borderColor"}},
    };
    for (const auto &c : cases) {
        auto section = make(c.properties);
        // The Properties card sits above the Action card.
        EXPECT_EQ(
            qobject_cast<QVBoxLayout *>(section->layout())->indexOf(section->propertiesCard()), 0)
            << c.name;
        // Nothing is written while hidden.
        EXPECT_TRUE(posted.empty()) << c.name;

        // Writing waits until the section is first shown.
        section->show();
        ASSERT_EQ(posted.size(), std::size_t(c.written.size())) << c.name;
        StringMap expected = c.properties;
        for (qsizetype i = 0; i < c.written.size(); ++i) {
            expected.insert(c.written[i], appearance.value(c.written[i]));
            EXPECT_EQ(posted[i].properties, expected) << c.name << " write " << i;
        }
        EXPECT_EQ(stored(), expected) << c.name;

        // Once per image.
        section->hide();
        // Removing a key and showing again writes nothing, because the defaults are filled only
        // once per image.
        binding->set([&] {
            PlacedComponent bare = binding->value();
            bare.properties.remove("rotation");
            return bare;
        }());
        posted.clear();
        section->show();
        EXPECT_TRUE(posted.empty()) << c.name;
    }
}

// Images read from a file without their appearance keys, selected one after the other while the
// card is on screen: each gets them. A selection cleared meanwhile stays clear.
TEST_F(ImageActionEditorTest, EveryImageComingOnScreenGetsItsMissingAppearanceKeys)
{
    // A bare image, shown once, receives all seven defaults.
    auto section = make({});
    section->show();
    ASSERT_EQ(stored(), appearance);

    const PlacedComponent other = placed(ComponentType::image, {{"rotation", "45"}});
    posted.clear();
    // While the card is on screen, selecting another image fills its six missing keys and leaves
    // its rotation of 45.
    manager->setSelectedComponent(other);
    EXPECT_EQ(posted.size(), appearance.size() - 1);
    EXPECT_EQ(stored(), withAppearance({{"rotation", "45"}}));

    // Nothing selected: the card shows the image it was built for again, and writes nothing.
    posted.clear();
    manager->setSelectedComponent(std::nullopt);
    // With the selection cleared, the binding falls back to the image the section was built for.
    EXPECT_EQ(binding->value().id, image.id);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(manager->selectedComponent().has_value());
}
