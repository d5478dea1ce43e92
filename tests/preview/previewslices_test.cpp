#include "preview/kioskpreviewview.h"

#include "components/buildslice.h"
#include "components/componentrenderer.h"
#include "previewtestsupport.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace PreviewTest;

namespace {

// Enough boxes that a first slice cannot make them all, drawn in the reverse of the list.
KioskProject crowdedProject(int count = 8000)
{
    QList<PlacedComponent> components;
    for (int i = 0; i < count; ++i)
        components.append(
            box({double(i % 100) * 10, double(i / 100) * 8}, {12, 10}, "#3070B0", count - i));
    return project({screen(1000, 800, components)});
}

} // namespace

TEST(PreviewSlices, AScreenOfThousandsIsBuiltOverSeveralTurnsWithWhatWasAskedMeanwhile)
{
    const KioskProject crowded = crowdedProject();
    const QList<PlacedComponent> &components = crowded.screens.at(0).components;
    KioskPreviewView view(crowded, nullptr);
    ASSERT_FALSE(view.isBuilt()) << "one slice built every item";
    // In the page's last corner, so still unbuilt: hidden and focused before their items exist.
    const QUuid hidden = components.last().id;
    const QUuid focused = components.at(components.size() - 2).id;
    EXPECT_EQ(view.componentItem(hidden), nullptr);
    view.setHiddenComponentIds({hidden});
    view.setFocusedComponentId(focused);
    for (int turn = 0; turn < 100000 && !view.isBuilt(); ++turn)
        QApplication::processEvents();

    ASSERT_TRUE(view.isBuilt());
    for (qsizetype i = 0; i < components.size(); ++i) {
        const ComponentRenderer *item = view.componentItem(components.at(i).id);
        ASSERT_NE(item, nullptr) << i;
        ASSERT_EQ(item->zValue(), double(components.size() - 1 - i)) << i;
        ASSERT_EQ(item->isVisible(), components.at(i).id != hidden) << i;
        ASSERT_EQ(item->inputs().isSelected, components.at(i).id == focused) << i;
    }
}

TEST(PreviewSlices, ClosingOrLeavingTheScreenWhileItIsBuiltLeavesNothingRunning)
{
    KioskProject crowded = crowdedProject();
    crowded.screens.append(screen(640, 480, {box({10, 10}, {20, 20}, "#FF0000")}));
    auto view = std::make_unique<KioskPreviewView>(crowded, nullptr);
    ASSERT_FALSE(view->isBuilt());
    view->setCurrentScreenIndex(1);
    EXPECT_TRUE(view->isBuilt());
    QApplication::processEvents();
    EXPECT_EQ(view->componentItem(crowded.screens.at(0).components.at(0).id), nullptr);

    view->setCurrentScreenIndex(0);
    ASSERT_FALSE(view->isBuilt());
    view.reset();
    // No slice is left to run into what is gone (the sanitizers would see it).
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}
