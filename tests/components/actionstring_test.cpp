/*
 * Checks ActionString's mapping from component properties to action strings, and the separate
 * rules buttons and images follow for whether they act at all.
 */
#include "components/actionstring.h"

#include <gtest/gtest.h>

TEST(ActionString, BuildsTheStringOfEachCategory)
{
    // Each pair is a property map and what build should give: a missing category acts as
    // navigation, an empty target gives no action, the alert title defaults to "Alert", a colon
    // inside the message is kept as it is, and category names match case by case, so "Alert" is
    // unknown.
    const std::pair<StringMap, std::optional<QString>> cases[] = {
        {{}, std::nullopt}, // navigation without a target
        {{{"targetScreenId", "6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B"}},
         "6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B"},
        {{{"actionCategory", "navigation"}, {"targetScreenId", ""}}, std::nullopt},
        {{{"actionCategory", "alert"}, {"alertTitle", "Hello"}}, "alert:Hello:"},
        {{{"actionCategory", "alert"}}, "alert:Alert:"},
        {{{"actionCategory", "alert"}, {"alertTitle", ""}, {"alertMessage", "a:b"}}, "alert::a:b"},
        {{{"actionCategory", "system"}}, "system:"},
        {{{"actionCategory", "system"}, {"systemAction", "volume_up"}}, "system:volume_up"},
        {{{"actionCategory", "component"}, {"componentAction", "play_video"}},
         "component:play_video:"},
        {{{"actionCategory", "component"},
          {"componentAction", "stop_video"},
          {"targetComponentId", "X"}},
         "component:stop_video:X"},
        {{{"actionCategory", "Alert"}, {"alertTitle", "Hi"}}, std::nullopt},
        {{{"actionCategory", ""}, {"targetScreenId", "S"}}, std::nullopt},
    };
    for (const auto &[properties, expected] : cases)
        EXPECT_EQ(ActionString::build(properties), expected)
            << properties.value("actionCategory").toStdString();
}

TEST(ActionString, ButtonsAndImagesDecideDifferentlyWhetherTheyAct)
{
    // A button acts through actionType or a target screen, not through an alert category alone; an
    // image acts through a non-empty actionCategory, and actionType does not count for it.
    EXPECT_FALSE(ActionString::buttonHasAction({{"actionCategory", "alert"}}));
    EXPECT_TRUE(ActionString::buttonHasAction({{"actionType", "navigate"}}));
    EXPECT_TRUE(ActionString::buttonHasAction({{"targetScreenId", "S"}}));
    EXPECT_FALSE(ActionString::buttonHasAction({{"actionType", ""}, {"targetScreenId", ""}}));
    EXPECT_TRUE(ActionString::imageHasAction({{"actionCategory", "navigation"}}));
    EXPECT_FALSE(ActionString::imageHasAction({{"actionCategory", ""}, {"actionType", "x"}}));
}
