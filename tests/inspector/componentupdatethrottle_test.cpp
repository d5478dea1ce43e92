#include "common/notificationrecorder.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "state/documentstatemanager.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

PlacedComponent title(const char *text)
{
    return PlacedComponent{.componentType = ComponentType::title,
                           .position = {10, 20},
                           .size = {200, 50},
                           .properties = {{"text", text}}};
}

// A window's editing state with one screen of two titles, A selected, and what is posted as
// "componentUpdated" (sender, text, bold flag, and when).
class ThrottleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KioskScreen screen;
        screen.components = {a, b};
        StalloraDocument document;
        document.project.screens = {screen};
        manager->loadDocument(document);
        manager->setSelectedComponent(a);
    }

    PlacedComponent selected() const { return *manager->selectedComponent(); }
    PlacedComponent edited(const QString &key, const QString &value) const
    {
        PlacedComponent c = binding->value();
        c.properties.insert(key, value);
        return c;
    }
    PlacedComponent stored(const QUuid &id) const
    {
        const StalloraDocument document = *manager->currentDocument();
        for (const PlacedComponent &c : document.project.screens[0].components)
            if (c.id == id)
                return c;
        return {};
    }

    struct Post
    {
        const QObject *sender;
        QString text;
        QString bold;
        std::chrono::nanoseconds at;
    };

    PlacedComponent a = title("A");
    PlacedComponent b = title("B");
    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::shared_ptr<InspectorComponentBinding> binding =
        std::make_shared<InspectorComponentBinding>(manager, a);
    std::vector<Post> posts;
    ComponentUpdateRecorder recorder{[this](const QObject *sender, const PlacedComponent &c) {
        posts.push_back(
            {sender, c.properties.value("text"), c.properties.value("isBold"), clock->now()});
    }};
};

} // namespace

TEST_F(ThrottleTest, AcceptedWritesAreAnnouncedTwiceAndEarlyOnesLandAtTheIntervalsEnd)
{
    const auto start = clock->now();
    ComponentUpdateThrottle throttle(binding, 150ms, clock);

    // Within the first interval after the section was built: it waits for the interval's end.
    throttle.update(edited("text", "first"));
    EXPECT_EQ(selected().properties.value("text"), "A");
    EXPECT_TRUE(posts.empty());
    clock->advance(149ms);
    EXPECT_EQ(selected().properties.value("text"), "A");
    clock->advance(1ms);
    EXPECT_EQ(selected().properties.value("text"), "first");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].at - start, 150ms);
    clock->advance(50ms);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].at - posts[0].at, 50ms);
    for (const Post &post : posts) {
        EXPECT_EQ(post.sender, manager.get());
        EXPECT_EQ(post.text, "first");
    }

    // Exactly one interval after the last accepted write: accepted at once.
    clock->advance(100ms);
    throttle.update(edited("text", "second"));
    EXPECT_EQ(selected().properties.value("text"), "second");
    EXPECT_EQ(posts.size(), 3u);
    clock->advance(1s);
    EXPECT_EQ(posts.size(), 4u);
}

TEST_F(ThrottleTest, QuickEditsMergeIntoOnePatchOverTheComponentAsItStands)
{
    ComponentUpdateThrottle throttle(binding, 150ms, clock);
    clock->advance(1s);
    throttle.update(edited("isBold", "true"));
    EXPECT_EQ(selected().properties.value("isBold"), "true");
    // A second toggle and a slider run come quickly: the newest value of each key lands.
    throttle.update(edited("isBold", "false"));
    throttle.update(edited("isItalic", "true"));
    throttle.update(edited("rotation", "5"));
    throttle.update(edited("rotation", "10"));
    // Meanwhile the text is typed (written at once, outside the throttle).
    throttle.updateImmediately(edited("text", "typed"));
    clock->advance(149ms);
    EXPECT_EQ(selected().properties.value("isBold"), "true");
    clock->advance(1ms);
    const StringMap expected{
        {"text", "typed"}, {"isBold", "false"}, {"isItalic", "true"}, {"rotation", "10"}};
    EXPECT_EQ(selected().properties, expected);
    EXPECT_EQ(posts.back().text, "typed");
    EXPECT_EQ(posts.back().bold, "false");
    clock->advance(50ms);
    const std::size_t before = posts.size();

    // An edit that changes nothing is an echo: nothing waits, nothing is posted.
    clock->advance(10ms);
    throttle.update(selected());
    EXPECT_FALSE(throttle.hasPendingPatch());
    clock->advance(1s);
    EXPECT_EQ(posts.size(), before);
}

TEST_F(ThrottleTest, ImmediateWritesAreAnnouncedAgainAtTheNextTurn)
{
    ComponentUpdateThrottle throttle(binding, 150ms, clock);
    throttle.updateImmediately(edited("text", "t"));
    EXPECT_EQ(selected().properties.value("text"), "t");
    ASSERT_EQ(posts.size(), 1u);
    clock->runDue();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].text, "t");
    // It neither waited for nor started the interval.
    clock->advance(150ms);
    throttle.update(edited("text", "u"));
    EXPECT_EQ(selected().properties.value("text"), "u");
}

TEST_F(ThrottleTest, APatchForAComponentNoLongerShownGoesIntoTheDocumentByIdentifier)
{
    ComponentUpdateThrottle throttle(binding, 100ms, clock);
    clock->advance(1s);
    throttle.update(edited("fontSize", "20"));
    clock->advance(60ms);
    throttle.update(edited("isBold", "true"));
    throttle.update(edited("fontSize", "30"));
    ASSERT_TRUE(throttle.hasPendingPatch());

    // The user selects B before the interval ends.
    manager->setSelectedComponent(b);
    const std::size_t before = posts.size();
    clock->advance(100ms);
    EXPECT_EQ(stored(a.id).properties.value("fontSize"), "30");
    EXPECT_EQ(stored(a.id).properties.value("isBold"), "true");
    // B stays selected and untouched, and no "componentUpdated" makes the editor reselect A.
    EXPECT_EQ(selected(), b);
    EXPECT_EQ(stored(b.id), b);
    EXPECT_EQ(posts.size(), before);
}

TEST_F(ThrottleTest, WhatCannotLandIsDroppedQuietly)
{
    {
        // The component was deleted meanwhile.
        ComponentUpdateThrottle throttle(binding, 100ms, clock);
        clock->advance(1s);
        throttle.update(edited("text", "x"));
        throttle.update(edited("text", "y"));
        manager->deleteSelectedComponent();
        manager->setSelectedComponent(b);
        const auto document = manager->currentDocument();
        clock->advance(1s);
        EXPECT_EQ(manager->currentDocument(), document);
    }
    {
        // The window went away with an edit waiting: neither the write nor its posts happen.
        auto closing = std::make_shared<DocumentStateManager>();
        auto orphan = std::make_shared<InspectorComponentBinding>(closing, a);
        ComponentUpdateThrottle throttle(orphan, 100ms, clock);
        clock->advance(1s);
        throttle.update(a);
        const std::size_t before = posts.size();
        closing.reset();
        clock->advance(1s);
        EXPECT_EQ(posts.size(), before);
    }
}

TEST_F(ThrottleTest, AWaitingPatchIsWrittenWhenTheSectionGoes)
{
    auto throttle = std::make_unique<ComponentUpdateThrottle>(binding, 150ms, clock);
    throttle->update(edited("text", "last"));
    throttle.reset();
    EXPECT_EQ(selected().properties.value("text"), "last");
    // The cancelled interval's end finds nothing to do.
    const std::size_t before = posts.size();
    clock->advance(1s);
    EXPECT_EQ(posts.size(), before + 1);
}

// Edits within one interval, each built (as every control builds it) on what the binding shows:
// the value stored at the interval's end is the last one edited, also where that is the value
// that was stored before. Two controls edited in turn keep each other's changes.
TEST_F(ThrottleTest, TheLastEditOfAQuickRunLandsWhereverItGoes)
{
    // A key and its new text; none takes the key away.
    using Edit = std::pair<QString, std::optional<QString>>;
    const struct
    {
        const char *name;
        StringMap stored;
        QList<Edit> edits;
        StringMap landed;
    } cases[] = {
        {"there and back",
         {{"rotation", "15"}},
         {{"rotation", "30"}, {"rotation", "15"}},
         {{"rotation", "15"}}},
        {"there and back and there again",
         {{"rotation", "15"}},
         {{"rotation", "30"}, {"rotation", "15"}, {"rotation", "30"}},
         {{"rotation", "30"}}},
        {"type and delete",
         {{"points", "7"}},
         {{"points", "75"}, {"points", "7"}},
         {{"points", "7"}}},
        {"delete and type again",
         {{"points", "7"}},
         {{"points", ""}, {"points", "7"}},
         {{"points", "7"}}},
        {"a toggle on and off",
         {{"isBold", "false"}},
         {{"isBold", "true"}, {"isBold", "false"}},
         {{"isBold", "false"}}},
        {"a colour taken away and chosen again",
         {{"fillColor", "#FF0000"}},
         {{"fillColor", std::nullopt}, {"fillColor", "#FF0000"}},
         {{"fillColor", "#FF0000"}}},
        {"a colour chosen and taken away again",
         {},
         {{"fillColor", "#FF0000"}, {"fillColor", std::nullopt}},
         {}},
        {"two controls in turn, one back where it was",
         {{"rotation", "15"}, {"points", "7"}},
         {{"rotation", "30"}, {"points", "8"}, {"rotation", "15"}},
         {{"rotation", "15"}, {"points", "8"}}},
    };
    for (const auto &c : cases) {
        PlacedComponent start = a;
        start.properties = c.stored;
        manager->setSelectedComponent(start);
        ComponentUpdateThrottle throttle(binding, 100ms, clock);
        // Within the first interval after the section was built, so every edit waits.
        for (const auto &[key, value] : c.edits) {
            PlacedComponent edit = binding->value();
            if (value)
                edit.properties.insert(key, *value);
            else
                edit.properties.remove(key);
            throttle.update(edit);
            EXPECT_EQ(binding->value(), edit) << c.name << ": the controls show the edit";
            clock->advance(5ms);
        }
        EXPECT_EQ(selected().properties, c.stored) << c.name << ": nothing written yet";
        clock->advance(100ms);
        EXPECT_EQ(selected().properties, c.landed) << c.name;
        EXPECT_EQ(binding->value(), selected()) << c.name << ": nothing is held back any more";
    }
}

// A held-back edit whose component was deselected meanwhile (a click on an empty spot) goes
// into the document without selecting it again.
TEST_F(ThrottleTest, APatchLandingAfterTheSelectionWasClearedLeavesItClear)
{
    ComponentUpdateThrottle throttle(binding, 100ms, clock);
    clock->advance(1s);
    throttle.update(edited("text", "x"));
    clock->advance(60ms);
    throttle.update(edited("text", "y"));
    manager->setSelectedComponent(std::nullopt);
    const std::size_t before = posts.size();
    clock->advance(100ms);
    EXPECT_EQ(stored(a.id).properties.value("text"), "y");
    EXPECT_FALSE(manager->selectedComponent().has_value());
    EXPECT_EQ(posts.size(), before);
}
