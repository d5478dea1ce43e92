/*
 * Checks WebEngineAvailability::canStart for a user who is or is not root. Each case gives the
 * environment flags, the sandbox switch and the command-line arguments, and names the expected
 * result.
 */
#include "components/webengineavailability.h"

#include <gtest/gtest.h>

TEST(WebEngineAvailability, RootNeedsTheSandboxTurnedOffByWhoeverStartedUs)
{
    struct Case
    {
        bool isRoot;
        QByteArray flags;
        QByteArray disableSandbox;
        QStringList arguments;
        bool canStart;
    };
    // A root user passes only with an exact "--no-sandbox", either among the flags or in the
    // arguments, or with the switch set to "1". "--no-sandboxing" does not pass, and neither does
    // "0".
    const Case cases[] = {
        {false, "", "", {}, true},
        {true, "", "", {"stallora"}, false},
        {true, "--disable-gpu", "0", {"stallora", "--no-sandboxing"}, false},
        {true, "--no-sandboxing", "", {}, false},
        {true, "--disable-gpu --no-sandbox", "", {}, true},
        {true, "", "1", {}, true},
        {true, "", "", {"stallora", "--no-sandbox"}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WebEngineAvailability::canStart(c.isRoot, c.flags, c.disableSandbox, c.arguments),
                  c.canStart)
            << c.isRoot << " " << c.flags.constData() << " " << c.disableSandbox.constData();
}
