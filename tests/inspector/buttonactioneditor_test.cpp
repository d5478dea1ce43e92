/*
 * Tests the button's action editor through the button section fixture. Each test shows a button
 * component, with other components on the same screen when needed. It then works the category
 * picker, a per-category picker or the alert text fields, and checks the stored keys, the posted
 * writes, which group of rows is visible and which hint or warning labels are in view. The helpers
 * judge visibility relative to the section and collect the visible notes in a fixed order, so
 * expectations compare as ordered lists. Together the cases cover how changing category clears the
 * action keys, how choosing the category already shown writes nothing, how alert typing is written
 * per keystroke as an alert, and how target pickers list only the other components on the screen.
 */
#include "inspector/buttontestsupport.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/sections/actionoptions.h"
#include "inspector/sections/buttonactioneditor.h"
#include "widgets/optionpicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class ButtonActionEditorTest : public ButtonSectionFixture
{
protected:
    ButtonActionEditor &editor() const { return *section->actionEditor(); }
    // isVisibleTo the section judges a widget against the section alone, so the test does not
    // depend on the top-level window being shown.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(section.get()); }

    // The hints and warnings in view, top to bottom.
    QStringList notes() const
    {
        QStringList texts;
        // The order of this list sets the order of the result, and notes() is compared against
        // ordered lists.
        for (const QLabel *note :
             {editor().navigationHint(), editor().alertHint(), editor().systemHint(),
              editor().videoWarning(), editor().targetWarning(), editor().selectTargetWarning(),
              editor().componentHint()})
            if (shown(note))
                texts << note->text();
        return texts;
    }
    // Which category's rows are in view: "navigation", "alert", "system", "component" or "".
    QString rowsShown() const
    {
        QStringList rows;
        if (shown(editor().navigationRows()))
            rows << "navigation";
        if (shown(editor().alertRows()))
            rows << "alert";
        if (shown(editor().systemRows()))
            rows << "system";
        if (shown(editor().componentRows()))
            rows << "component";
        // Joined with commas, so two visible groups would read "navigation,alert" and none gives
        // "".
        return rows.join(",");
    }
    static QStringList labels(const OptionPicker *picker)
    {
        QStringList result;
        // Only the labels are kept; option values are checked separately where needed.
        for (const PickerOption &option : picker->options())
            result << option.label;
        return result;
    }
};

} // namespace

TEST_F(ButtonActionEditorTest, EachControlWritesItsKeysAndActionType)
{
    // Every action key is filled in, so each case shows exactly which keys its control rewrites.
    const StringMap action = {{"actionCategory", "navigation"},  {"actionType", "navigate"},
                              {"targetScreenId", "SCREEN"},      {"alertTitle", "Hi"},
                              {"alertMessage", "There"},         {"systemAction", "print"},
                              {"componentAction", "stop_video"}, {"targetComponentId", "TARGET"}};
    const struct
    {
        const char *name;
        const char *category;
        std::function<void(ButtonActionEditor &)> act;
        StringMap written;
    } cases[] = {
        {"category",
         "navigation",
         [](ButtonActionEditor &e) { e.categoryPicker()->choose(1); },
         {{"actionCategory", "alert"},
          {"actionType", ""},
          {"targetScreenId", ""},
          {"alertTitle", ""},
          {"alertMessage", ""},
          {"systemAction", ""},
          {"componentAction", ""}}},
        {"navigation no action",
         "navigation",
         [](ButtonActionEditor &e) { e.navigationTargetPicker()->choose(0); },
         {{"targetScreenId", ""}, {"actionType", "navigate"}}},
        {"system no action",
         "system",
         [](ButtonActionEditor &e) { e.systemActionPicker()->choose(0); },
         {{"systemAction", ""}, {"actionType", "system"}}},
        {"system quit",
         "system",
         [](ButtonActionEditor &e) { e.systemActionPicker()->choose(2); },
         {{"systemAction", "quit"}, {"actionType", "system"}}},
        {"component no action clears the target",
         "component",
         [](ButtonActionEditor &e) { e.componentActionPicker()->choose(0); },
         {{"componentAction", ""}, {"actionType", "component"}, {"targetComponentId", ""}}},
        {"component play keeps the target",
         "component",
         [](ButtonActionEditor &e) { e.componentActionPicker()->choose(1); },
         {{"componentAction", "play_video"}, {"actionType", "component"}}},
        {"video target's first option",
         "component",
         [](ButtonActionEditor &e) { e.videoTargetPicker()->choose(0); },
         {{"targetComponentId", ""}}},
    };
    for (const auto &c : cases) {
        StringMap properties = action;
        // insert replaces the navigation category taken from action, so each case starts in its
        // own category.
        properties.insert("actionCategory", c.category);
        showSection(component(ComponentType::button, properties),
                    {component(ComponentType::video)});
        StringMap expected = stored();
        // Expected is the shown state with only this case's keys laid over it, so a change to any
        // other key fails the comparison.
        for (auto it = c.written.cbegin(); it != c.written.cend(); ++it)
            expected.insert(it.key(), it.value());
        c.act(editor());
        // One write, at once, of these keys only.
        EXPECT_EQ(stored(), expected) << c.name;
        EXPECT_EQ(posted.size(), 1u) << c.name;
    }
}

TEST_F(ButtonActionEditorTest, ChoosingTheShownCategoryAgainWritesNothing)
{
    // A stored "alert" shows as index 1, and a missing category shows as index 0. Re-choosing
    // either one posts nothing even after a full second, so no write is held in the throttle
    // either.
    for (const char *category : std::initializer_list<const char *>{"alert", nullptr}) {
        StringMap properties = {{"alertTitle", "Kept"}, {"targetScreenId", "SCREEN"}};
        if (category)
            properties.insert("actionCategory", category);
        showSection(component(ComponentType::button, properties));
        editor().categoryPicker()->choose(category ? 1 : 0);
        clock->advance(1s);
        EXPECT_TRUE(posted.empty()) << (category ? category : "(missing)");
        EXPECT_EQ(stored().value("alertTitle"), "Kept");
    }
    // Every other picker writes each choice, the shown one included.
    editor().navigationTargetPicker()->choose(0);
    EXPECT_EQ(stored().value("targetScreenId"), "");
    EXPECT_FALSE(posted.empty());
}

TEST_F(ButtonActionEditorTest, CategoryPickerShowsTheStoredCategoryRows)
{
    const struct
    {
        const char *stored; // nullptr: missing
        int picked;
        const char *rows;
    } cases[] = {
        {nullptr, 0, "navigation"},
        {"navigation", 0, "navigation"},
        {"alert", 1, "alert"},
        {"system", 2, "system"},
        {"component", 3, "component"},
        {"", -1, ""},
        {"Alert", -1, ""},
        {"teleport", -1, ""},
    };
    for (const auto &c : cases) {
        StringMap properties;
        if (c.stored)
            properties.insert("actionCategory", c.stored);
        showSection(component(ComponentType::button, properties));
        const char *name = c.stored ? c.stored : "(missing)";
        EXPECT_EQ(editor().categoryPicker()->currentIndex(), c.picked) << name;
        EXPECT_EQ(rowsShown(), c.rows) << name;
        EXPECT_TRUE(posted.empty()) << name;
    }
}

TEST_F(ButtonActionEditorTest, TypingAnAlertTitleWritesEachKeystrokeAsAnAlert)
{
    showSection(component(ComponentType::button, {{"actionCategory", "alert"}}));
    QStringList stored;
    // Each keyClick types a lowercase letter. Advancing 200ms between keys puts each one outside
    // the previous interval, so every keystroke is stored straight away with actionType alert.
    for (const auto key : {Qt::Key_H, Qt::Key_I}) {
        QTest::keyClick(editor().alertTitleEdit(), key);
        EXPECT_EQ(this->stored().value("actionType"), "alert");
        stored << this->stored().value("alertTitle");
        clock->advance(200ms);
    }
    EXPECT_EQ(stored, QStringList({"h", "hi"}));
    EXPECT_EQ(notes(),
              QStringList{"Will show alert with title and message in preview/deploy mode"});

    // The message is typed in one go; after the interval it is stored, and the title stays "hi".
    QTest::keyClicks(editor().alertMessageEdit(), "ok");
    clock->advance(200ms);
    EXPECT_EQ(this->stored().value("alertMessage"), "ok");
    EXPECT_EQ(this->stored().value("alertTitle"), "hi");
}

TEST_F(ButtonActionEditorTest, AlertFieldsFollowTheStoredTexts)
{
    showSection(
        component(ComponentType::button, {{"actionCategory", "alert"}, {"alertTitle", "Stored"}}));
    // Coming into view, the empty field takes the stored text: that change is written back as an
    // alert (at the first interval's end), the text itself unchanged.
    EXPECT_EQ(editor().alertTitleEdit()->text(), "Stored");
    EXPECT_EQ(section->alertTitleField(), "Stored");
    clock->advance(200ms);
    EXPECT_EQ(stored().value("alertTitle"), "Stored");
    EXPECT_EQ(stored().value("actionType"), "alert");

    PlacedComponent changed = binding->value();
    changed.properties["alertTitle"] = "Changed";
    binding->set(changed);
    // A change made elsewhere reaches the field at once.
    EXPECT_EQ(editor().alertTitleEdit()->text(), "Changed");
    // Following the stored text is a change of the field: it is written back as an alert.
    EXPECT_EQ(stored().value("actionType"), "alert");
    changed = binding->value();
    changed.properties.remove("alertTitle");
    // A removed key does not clear the field; it keeps showing the last stored text.
    binding->set(changed);
    EXPECT_EQ(editor().alertTitleEdit()->text(), "Changed");
    clock->advance(200ms);

    // Back in view after another category, a field text that differs from the stored one
    // takes the stored one and writes it back as an alert.
    editor().categoryPicker()->choose(2);
    ASSERT_EQ(stored().value("alertTitle"), "");
    EXPECT_EQ(editor().alertTitleEdit()->text(), "Changed");
    clock->advance(200ms);
    // Alert again: the field now takes the stored empty title and writes it back as an alert.
    editor().categoryPicker()->choose(1);
    clock->advance(200ms);
    EXPECT_EQ(editor().alertTitleEdit()->text(), "");
    EXPECT_EQ(stored().value("actionCategory"), "alert");
    EXPECT_EQ(stored().value("actionType"), "alert");
}

TEST_F(ButtonActionEditorTest, TargetRowsListOtherComponentsAndWarn)
{
    const PlacedComponent label = component(ComponentType::label, {{"text", "Caption"}});
    const PlacedComponent video = component(ComponentType::video);
    const QString labelId = ActionOptions::idText(label.id);
    const QString videoId = ActionOptions::idText(video.id);
    const QString noOthers = "⚠️ No other components available on this screen";
    const QString noVideos = "⚠️ No video components available on this screen";
    const QString selectTarget = "Please select a target component";
    const struct
    {
        const char *name;
        const char *action;
        const char *target;
        QList<PlacedComponent> others;
        QStringList notes;
        QStringList options; // of the picker in view; empty when none is
    } cases[] = {
        {"lone button", "toggle_visibility", "", {}, {noOthers, selectTarget}, {}},
        {"others, no target",
         "toggle_visibility",
         "",
         {label, video},
         {selectTarget},
         {"Select a component...", ActionOptions::componentLabel(label),
          ActionOptions::componentLabel(video)}},
        {"other target",
         "toggle_visibility",
         "LABEL",
         {label, video},
         {"Will toggle visibility the selected component"},
         {}},
        {"stale non-video target of a video action",
         "play_video",
         "LABEL",
         {label},
         {noVideos, "Will play video the selected component"},
         {}},
        {"video target",
         "stop_video",
         "VIDEO",
         {label, video},
         {"Will stop video the selected component"},
         {"Select a video component...", ActionOptions::componentLabel(video)}},
        {"target gone", "pause_video", "0000", {label, video}, {}, {}},
        {"no action", "", "LABEL", {label}, {}, {}},
    };
    for (const auto &c : cases) {
        QString target = c.target;
        // The ids are only known once the components exist, so the placeholder tokens are swapped
        // for them here.
        target.replace("LABEL", labelId).replace("VIDEO", videoId);
        showSection(component(ComponentType::button, {{"actionCategory", "component"},
                                                      {"componentAction", c.action},
                                                      {"targetComponentId", target}}),
                    c.others);
        EXPECT_EQ(notes(), c.notes) << c.name;
        // Prefers the video target picker, then the general one; null when neither is in view.
        const OptionPicker *picker = shown(editor().videoTargetPicker())
                                         ? editor().videoTargetPicker()
                                     : shown(editor().targetPicker()) ? editor().targetPicker()
                                                                      : nullptr;
        if (!c.options.isEmpty()) {
            ASSERT_NE(picker, nullptr) << c.name;
            EXPECT_EQ(labels(picker), c.options) << c.name;
        }
        if (picker) {
            // The button itself is never a target; a target not listed selects nothing.
            for (const PickerOption &option : picker->options())
                EXPECT_NE(option.value, ActionOptions::idText(button.id)) << c.name;
            // The stored target is expected to be selected only when the picker lists more than
            // its placeholder and the target is a listed id; otherwise nothing is selected.
            EXPECT_EQ(picker->currentValue().value_or("(none)"),
                      picker->options().size() > 1 && target != "0000" ? target : "(none)")
                << c.name;
        }
        EXPECT_TRUE(posted.empty()) << c.name;
    }
}

TEST_F(ButtonActionEditorTest, NavigationTargetsComeFromTheDocument)
{
    // The stored id names no screen in the document, so the picker selects nothing but the
    // navigation hint stays in view.
    showSection(component(ComponentType::button, {{"targetScreenId", "DELETED-SCREEN"}}));
    // Options are "No Action" followed by each screen of the current document, so choosing index 1
    // writes the first screen's id.
    const QString home = ActionOptions::idText(manager->currentDocument()->project.screens[0].id);
    EXPECT_EQ(labels(editor().navigationTargetPicker()), QStringList({"No Action", "Home"}));
    // A screen gone from the document selects nothing and keeps its hint.
    EXPECT_EQ(editor().navigationTargetPicker()->currentIndex(), -1);
    EXPECT_EQ(notes(), QStringList{"Will navigate to selected screen in preview/deploy mode"});

    editor().navigationTargetPicker()->choose(1);
    EXPECT_EQ(stored().value("targetScreenId"), home);
    EXPECT_EQ(editor().navigationTargetPicker()->currentValue(), home);

    // Without a document only "No Action" remains, and the stored id still selects nothing.
    manager->setCurrentDocument(std::nullopt);
    EXPECT_EQ(labels(editor().navigationTargetPicker()), QStringList{"No Action"});
    EXPECT_EQ(editor().navigationTargetPicker()->currentIndex(), -1);
    EXPECT_EQ(notes(), QStringList{"Will navigate to selected screen in preview/deploy mode"});
}
