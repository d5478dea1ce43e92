/*
 * Checks that ActiveDocumentBridge::shared always returns the same bridge and that it tracks the
 * active DocumentStateManager. Setting the manager that is already active changes nothing, and
 * clearing a manager that is not the active one is ignored. Clearing the active one leaves no
 * manager. Each real change both emits activeManagerChanged and posts activeDocumentChanged with
 * no object.
 */
#include "statetestsupport.h"

#include "state/activedocumentbridge.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ActiveDocumentBridge, FollowsTheWindowLastWorkedIn)
{
    ActiveDocumentBridge &bridge = ActiveDocumentBridge::shared();
    EXPECT_EQ(&bridge, &ActiveDocumentBridge::shared());
    QSignalSpy changed(&bridge, &ActiveDocumentBridge::activeManagerChanged);
    NotificationRecorder posts;
    auto first = std::make_shared<DocumentStateManager>();
    auto second = std::make_shared<DocumentStateManager>();

    bridge.setActive(first);
    bridge.setActive(first); // already active: nothing
    EXPECT_EQ(bridge.activeManager(), first);
    bridge.setActive(second);
    bridge.clearIfActive(first.get()); // closing a window that is not the active one
    EXPECT_EQ(bridge.activeManager(), second);
    bridge.clearIfActive(second.get());
    EXPECT_EQ(bridge.activeManager(), nullptr);
    bridge.clearIfActive(second.get());

    // Three changes: to first, to second, then to none; the repeated set and both stray clears add
    // nothing.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(posts.names(), (QStringList{"activeDocumentChanged", "activeDocumentChanged",
                                          "activeDocumentChanged"}));
    EXPECT_EQ(posts.posts().at(0).object, nullptr);
}
