#include "common/testsupport.h"

#include "platform/userdefaults.h"

#include <gtest/gtest.h>

TEST(UserDefaults, StoresFlatKeysInItsFileAndReadsThemBackTyped)
{
    TemporaryDefaults temporary;
    UserDefaults &defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.filePath(), temporary.filePath());

    defaults.setValue("autoSaveInterval", 30);
    defaults.setValue("hasSeenWelcome", true);
    defaults.setValue("defaultProjectName", "Lobby = main; #1");
    defaults.setValue("bookmark_a b.png_1234", QByteArray("\0\1binary", 8));
    defaults.setValue("typedByHand", " 12");
    defaults.sync();

    // A second store on the same file sees what the first wrote, typed as it was.
    UserDefaults reopened(temporary.filePath());
    EXPECT_EQ(reopened.number("autoSaveInterval", -1), 30);
    EXPECT_TRUE(reopened.boolean("hasSeenWelcome"));
    EXPECT_EQ(reopened.string("defaultProjectName"), "Lobby = main; #1");
    EXPECT_EQ(reopened.data("bookmark_a b.png_1234"), QByteArray("\0\1binary", 8));
    // Text that is not wholly a number falls back to the default; so do missing keys.
    EXPECT_EQ(reopened.number("typedByHand", 7), 7);
    EXPECT_EQ(reopened.number("missing", 5), 5);
    EXPECT_TRUE(reopened.boolean("missing", true));
    EXPECT_TRUE(reopened.data("defaultProjectName").isEmpty());

    defaults.remove("hasSeenWelcome");
    EXPECT_FALSE(defaults.contains("hasSeenWelcome"));
}
