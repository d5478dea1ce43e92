/*
 * Tests a publish and subscribe hub. Observers register for a name (empty meaning every name) and
 * a sender (null meaning any), and `post` calls the matching observers in the order they were
 * added. The tests also fix what happens when observers are removed, added or post again during a
 * post, and that an observer tied to a context object leaves with it.
 */
#include "platform/notificationcenter.h"

#include <QObject>

#include <gtest/gtest.h>

TEST(NotificationCenter, DeliversByNameAndSender)
{
    NotificationCenter center;
    QObject senderA, senderB;
    QStringList seen;
    // Worked through: the post from senderB skips A's observer; the post from senderA reaches A,
    // "any" and "all"; "documentCleared" reaches only "all".
    center.addObserver(QStringLiteral("documentUpdated"), &senderA,
                       [&](const Notification &n) { seen << QStringLiteral("A:") + n.name; });
    center.addObserver(QStringLiteral("documentUpdated"), nullptr,
                       [&](const Notification &n) { seen << QStringLiteral("any:") + n.name; });
    center.addObserver(QString(), nullptr,
                       [&](const Notification &n) { seen << QStringLiteral("all:") + n.name; });

    center.post(QStringLiteral("documentUpdated"), &senderB);
    center.post(QStringLiteral("documentUpdated"), &senderA);
    center.post(QStringLiteral("documentCleared"), &senderA);

    EXPECT_EQ(seen,
              (QStringList{"any:documentUpdated", "all:documentUpdated", "A:documentUpdated",
                           "any:documentUpdated", "all:documentUpdated", "all:documentCleared"}));
}

TEST(NotificationCenter, UserInfoTravelsAsVariants)
{
    NotificationCenter center;
    QVariantMap received;
    center.addObserver(QStringLiteral("componentUpdated"), nullptr,
                       [&](const Notification &n) { received = n.userInfo; });
    center.post(QStringLiteral("componentUpdated"), nullptr,
                {{QStringLiteral("component"), QVariant::fromValue(42)}});
    EXPECT_EQ(received.value(QStringLiteral("component")).toInt(), 42);
}

TEST(NotificationCenter, SurvivesRemovalAndNestedPostsDuringAPost)
{
    NotificationCenter center;
    QStringList seen;
    // The lambda reads `second` by reference when it runs, after addObserver has filled it in.
    NotificationCenter::Token second = 0;
    center.addObserver(QStringLiteral("a"), nullptr, [&](const Notification &) {
        seen << QStringLiteral("first");
        center.removeObserver(second);    // a later observer goes away mid-post
        center.post(QStringLiteral("b")); // a nested post
        center.addObserver(QStringLiteral("a"), nullptr,
                           [&](const Notification &) { seen << QStringLiteral("added"); });
    });
    second = center.addObserver(QStringLiteral("a"), nullptr,
                                [&](const Notification &) { seen << QStringLiteral("second"); });
    center.addObserver(QStringLiteral("b"), nullptr,
                       [&](const Notification &) { seen << QStringLiteral("nested"); });

    // The first observer removes the second before its turn, so "second" never appears. The nested
    // post delivers "nested" at once. The observer added mid-post is not called for this post but
    // stays registered, which leaves three: the first, the one for "b", and the added one.
    center.post(QStringLiteral("a"));
    EXPECT_EQ(seen, (QStringList{"first", "nested"}));
    EXPECT_EQ(center.observerCount(), 3);
}

TEST(NotificationCenter, ObserverLeavesWithItsContext)
{
    NotificationCenter center;
    int calls = 0;
    {
        QObject context;
        // The last argument ties the observer to `context`. Once `context` is destroyed, the
        // second post calls nothing and no observer is left.
        center.addObserver(
            QStringLiteral("a"), nullptr, [&](const Notification &) { ++calls; }, &context);
        center.post(QStringLiteral("a"));
    }
    center.post(QStringLiteral("a"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0);
}

TEST(NotificationCenter, ObserverCanRemoveItself)
{
    NotificationCenter center;
    int calls = 0;
    NotificationCenter::Token token = 0;
    // `token` is read only when the callback runs, by which time it holds the returned value, so
    // the observer removes itself on its first call.
    token = center.addObserver(QStringLiteral("a"), nullptr, [&](const Notification &) {
        ++calls;
        center.removeObserver(token);
    });
    center.post(QStringLiteral("a"));
    center.post(QStringLiteral("a"));
    EXPECT_EQ(calls, 1);
}
