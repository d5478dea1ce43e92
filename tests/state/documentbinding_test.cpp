#include "state/documentbinding.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

StalloraDocument named(const QString &name)
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.project.metadata.name = name;
    return document;
}

} // namespace

TEST(DocumentBinding, AnEqualWriteRunsNoObserver)
{
    const StalloraDocument document = named("Lobby");
    DocumentBinding binding(document);
    QSignalSpy changed(&binding, &DocumentBinding::changed);
    int runs = 0;
    binding.addObserver([&](const StalloraDocument &, const StalloraDocument &) { ++runs; });

    binding.set(document);
    binding.modify([](StalloraDocument &) {});

    EXPECT_EQ(runs, 0);
    EXPECT_EQ(changed.count(), 0);
}

// An observer that writes does not start a nested pass: every observer first sees the change it
// was called for, then all of them see the observer's write, and the signal comes once at the end.
TEST(DocumentBinding, AWriteByAnObserverRunsAfterThePassInOrder)
{
    DocumentBinding binding(named("A"));
    QSignalSpy changed(&binding, &DocumentBinding::changed);
    QStringList seen;
    binding.addObserver([&](const StalloraDocument &previous, const StalloraDocument &current) {
        seen << "first " + previous.project.metadata.name + ">" + current.project.metadata.name;
        if (current.project.metadata.name == "B")
            binding.set(named("C"));
    });
    binding.addObserver([&](const StalloraDocument &previous, const StalloraDocument &current) {
        seen << "second " + previous.project.metadata.name + ">" + current.project.metadata.name;
        EXPECT_EQ(changed.count(), 0);
    });

    binding.set(named("B"));

    EXPECT_EQ(seen, (QStringList{"first A>B", "second A>B", "first B>C", "second B>C"}));
    EXPECT_EQ(binding.project().metadata.name, "C");
    EXPECT_EQ(changed.count(), 1);
}

TEST(DocumentBinding, AnObserverRemovedDuringAPassIsNotRun)
{
    DocumentBinding binding(named("A"));
    int second = 0;
    int secondId = 0;
    binding.addObserver([&](const StalloraDocument &, const StalloraDocument &) {
        binding.removeObserver(secondId);
    });
    secondId =
        binding.addObserver([&](const StalloraDocument &, const StalloraDocument &) { ++second; });

    binding.set(named("B"));

    EXPECT_EQ(second, 0);
}

// The binding follows the editing state, which then edits its document in place: a binding that
// held the document too would make every later edit copy the document's lists.
TEST(DocumentBinding, FollowingAnOwnerReadsItsDocumentAndHoldsNoneOfIt)
{
    DocumentBinding binding(named("A"));
    QSignalSpy changed(&binding, &DocumentBinding::changed);
    std::optional<StalloraDocument> owned;
    QStringList seen;
    binding.addObserver([&](const StalloraDocument &previous, const StalloraDocument &current) {
        seen << previous.project.metadata.name + ">" + current.project.metadata.name;
        owned = current; // the owner takes what was written, and announces it
        binding.ownerChanged();
    });
    binding.followOwner([&] { return owned ? &*owned : nullptr; });
    EXPECT_EQ(binding.project().metadata.name, "A"); // the owner has nothing yet

    owned = named("B");
    owned->project.screens.append(KioskScreen{});
    binding.ownerChanged();
    EXPECT_EQ(&binding.value(), &*owned);
    EXPECT_TRUE(owned->project.screens.isDetached());
    EXPECT_TRUE(seen.isEmpty()) << "the owner announces its own changes";
    EXPECT_EQ(changed.count(), 1);

    binding.set(named("C"));
    EXPECT_EQ(seen, QStringList{"B>C"});
    EXPECT_EQ(binding.project().metadata.name, "C");
    EXPECT_TRUE(owned->project.screens.isDetached());
    EXPECT_EQ(changed.count(), 2);

    // Let go of, the owner's document stays the value as it was.
    binding.stopFollowing();
    owned = named("D");
    EXPECT_EQ(binding.project().metadata.name, "C");
}
