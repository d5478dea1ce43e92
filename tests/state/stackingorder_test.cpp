/*
 * Checks the four stacking actions of DocumentStateManager on the second screen of a two-screen
 * document: whether each is offered, the z values it writes, the notifications and undo step it
 * produces, and whether its kept answers stay right after other edits. Each test builds a
 * ManagerFixture through managerWith, which fills screen 1 from a Stack and selects one component,
 * and reads the z values back with zIndexes in list order. The cases expect equal z values to be
 * ordered by identifier text, so numbered identifiers make list order the tie order.
 */
#include "statetestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

using ZOrderAction = DocumentStateManager::ZOrderAction;

namespace {

// Extremes of qint64, used to check that stepping past the top or bottom is refused instead of
// wrapping around.
constexpr qint64 maxZ = std::numeric_limits<qint64>::max();
constexpr qint64 minZ = std::numeric_limits<qint64>::min();

// All four actions, so a test can ask every answer in one loop.
const ZOrderAction allActions[] = {ZOrderAction::bringForward, ZOrderAction::sendBackward,
                                   ZOrderAction::bringToFront, ZOrderAction::sendToBack};

// Identifiers whose text order is their number.
QUuid numbered(int n)
{
    // Pads n to the 12 digits of the last group, so n = 7 gives
    // 00000000-0000-4000-8000-000000000007; equal length is what lets text order follow the
    // number.
    return uuid(QStringLiteral("00000000-0000-4000-8000-%1")
                    .arg(n, 12, 10, QLatin1Char('0'))
                    .toLatin1()
                    .constData());
}

// One screen's components as z values in list order, plus the index of the selected one; when ids
// is given it must have one entry per z value, because managerWith reads it by the same index.
struct Stack
{
    QList<qint64> zIndexes;
    int selected;
    QList<QUuid> ids = {}; // default: numbered in list order
};

// Puts the stack on screen 1, leaving screen 0 empty, as 10×10 shapes at x equal to their index,
// then selects the chosen component through the fixture so the manager holds its current copy.
ManagerFixture managerWith(const Stack &stack)
{
    StalloraDocument document = documentWithScreens(2);
    for (int i = 0; i < stack.zIndexes.size(); ++i)
        document.project.screens[1].components.append(
            makeComponent(ComponentType::shape, {double(i), 0}, {10, 10}, stack.zIndexes.at(i),
                          stack.ids.isEmpty() ? numbered(i + 1) : stack.ids.at(i)));
    ManagerFixture f(document);
    f.selectComponent(1, stack.selected);
    return f;
}

// Reads from the manager's current document, so it shows the outcome of the last edit.
QList<qint64> zIndexes(const ManagerFixture &f)
{
    QList<qint64> result;
    for (const PlacedComponent &component : f.project().screens.at(1).components)
        result << component.zIndex;
    return result;
}

} // namespace

TEST(StackingOrder, ActionsFollowTheStackingOrderOfTheSelectedScreen)
{
    // One action on one stack; result is the whole list of z values expected afterwards, in list
    // order.
    struct Case
    {
        const char *name;
        Stack stack;
        ZOrderAction action;
        std::optional<QList<qint64>> result; // empty: not allowed
    };
    // Traces: bringing the first of {1, 5, 9} forward swaps it with the next above, giving {5, 1,
    // 9}; when that neighbour ties, as in {0, 0}, the selected one steps to 1 instead; to front
    // takes one past the highest, so {3, 7, 7} gives 8, and to back one below the lowest, so {-2,
    // 0, 4} gives -3; any step that would pass a qint64 limit is refused.
    const Case cases[] = {
        {"alone", {{3}, 0}, ZOrderAction::bringForward, std::nullopt},
        {"alone", {{3}, 0}, ZOrderAction::sendToBack, std::nullopt},
        {"exchange forward", {{1, 5, 9}, 0}, ZOrderAction::bringForward, QList<qint64>{5, 1, 9}},
        {"exchange backward", {{5, 1, 9}, 0}, ZOrderAction::sendBackward, QList<qint64>{1, 5, 9}},
        {"exchange across a gap",
         {{-50, 1, 90}, 2},
         ZOrderAction::sendBackward,
         QList<qint64>{-50, 90, 1}},
        {"tie, identifier first", {{0, 0}, 0}, ZOrderAction::bringForward, QList<qint64>{1, 0}},
        {"tie, identifier last", {{0, 0}, 1}, ZOrderAction::bringForward, std::nullopt},
        {"tie, identifier last", {{0, 0}, 1}, ZOrderAction::bringToFront, std::nullopt},
        {"tie, identifier last", {{0, 0}, 1}, ZOrderAction::sendBackward, QList<qint64>{0, -1}},
        {"front", {{3, 7, 7}, 1}, ZOrderAction::bringToFront, QList<qint64>{3, 8, 7}},
        {"back", {{-2, 0, 4}, 2}, ZOrderAction::sendToBack, QList<qint64>{-2, 0, -3}},
        {"tie step makes a new tie",
         {{0, 0, 1}, 0},
         ZOrderAction::bringForward,
         QList<qint64>{1, 0, 1}},
        // QUuid's own ordering would put the second first (it compares the variant first).
        {"identifier text, not QUuid order",
         {{0, 0},
          1,
          {uuid("10000000-0000-4000-8000-000000000000"),
           uuid("00000000-0000-4000-c000-000000000000")}},
         ZOrderAction::bringForward,
         QList<qint64>{0, 1}},
        {"front would overflow", {{0, maxZ}, 0}, ZOrderAction::bringToFront, std::nullopt},
        {"exchange at the limit",
         {{0, maxZ}, 0},
         ZOrderAction::bringForward,
         QList<qint64>{maxZ, 0}},
        {"tie step would overflow", {{maxZ, maxZ}, 0}, ZOrderAction::bringForward, std::nullopt},
        {"back would overflow", {{minZ, 5}, 1}, ZOrderAction::sendToBack, std::nullopt},
        {"tie step back would overflow",
         {{minZ, minZ}, 1},
         ZOrderAction::sendBackward,
         std::nullopt},
        {"back past a tie", {{minZ, minZ}, 1}, ZOrderAction::sendToBack, std::nullopt},
        {"front past a tie", {{4, 4}, 0}, ZOrderAction::bringToFront, QList<qint64>{5, 4}},
    };
    // Each case gets a new manager; the screen copy and the recorder are taken before asking, so
    // anything the query or the action changes or posts is caught.
    for (const Case &c : cases) {
        ManagerFixture f = managerWith(c.stack);
        const auto before = f.project().screens.at(1);
        NotificationRecorder posts;
        // The answer must agree with what applying does: true exactly where the case expects a
        // result.
        EXPECT_EQ(f.manager->canApplyZOrder(c.action), c.result.has_value()) << c.name;
        f.manager->applyZOrder(c.action);
        if (!c.result) {
            // A refused action must leave the screen equal to its earlier copy and post nothing.
            EXPECT_EQ(f.project().screens.at(1), before) << c.name;
            EXPECT_TRUE(posts.names().isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(zIndexes(f), *c.result) << c.name;
        // The list keeps its order; the same component stays selected with its new value.
        for (int i = 0; i < before.components.size(); ++i)
            EXPECT_EQ(f.project().screens.at(1).components.at(i).id, before.components.at(i).id);
        // Compared with the component now in the document, so the selection must carry the new z
        // value, not the old one.
        EXPECT_EQ(f.manager->selectedComponent(),
                  f.project().screens.at(1).components.at(c.stack.selected));
        // The undo step is named with the same text actionName gives, as the next test spells out.
        EXPECT_EQ(f.undo->undoActionName(), actionName(c.action)) << c.name;
    }
}

TEST(StackingOrder, ActionNames)
{
    EXPECT_EQ(actionName(ZOrderAction::bringForward), "Bring Forward");
    EXPECT_EQ(actionName(ZOrderAction::sendBackward), "Send Backward");
    EXPECT_EQ(actionName(ZOrderAction::bringToFront), "Bring to Front");
    EXPECT_EQ(actionName(ZOrderAction::sendToBack), "Send to Back");
}

TEST(StackingOrder, TellsTheInspectorAndUndoRestoresBothValues)
{
    // Bringing the first of {1, 5, 9} forward swaps it with 5, so the selected component ends with
    // z 5.
    ManagerFixture f = managerWith({{1, 5, 9}, 0});
    const PlacedComponent before = *f.manager->selectedComponent();
    NotificationRecorder posts;
    f.manager->applyZOrder(ZOrderAction::bringForward);
    // The document post comes first, then the inspector's; the index 1 below relies on this order.
    ASSERT_EQ(posts.names(), (QStringList{"documentUpdated", "inspectorSelectionChanged"}));
    const auto &info = posts.posts().at(1).userInfo;
    // Sent as its window's own, for the inspector that shows that window.
    EXPECT_EQ(posts.posts().at(1).object, f.manager.get());
    EXPECT_EQ(info.value("selectedComponent").value<PlacedComponent>().zIndex, 5);
    EXPECT_EQ(info.value("selectedScreen").value<KioskScreen>(), f.manager->selectedScreen());
    // Closes the stacking change's undo group before the next edit.
    f.step();

    // An unrelated later change on the same screen survives the undo.
    StalloraDocument moved = *f.manager->currentDocument();
    moved.project.screens[1].components[2].position = {500, 500};
    // Moves the third component, which the stacking change did not touch.
    f.manager->updateDocument(moved);

    posts.clear();
    // Undo must put back both swapped values while keeping the new position, so it cannot simply
    // restore the screen as it was before the swap.
    f.undo->undo();
    EXPECT_EQ(zIndexes(f), (QList<qint64>{1, 5, 9}));
    EXPECT_EQ(f.project().screens.at(1).components.at(2).position, (Point{500, 500}));
    EXPECT_EQ(f.manager->selectedComponent(), before);
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "inspectorSelectionChanged"}));
    EXPECT_EQ(posts.posts().at(1).userInfo.value("selectedComponent").value<PlacedComponent>(),
              before);
    EXPECT_FALSE(f.undo->canRedo());
}

TEST(StackingOrder, NeedsTheSelectedComponentOnBothCopiesOfTheScreen)
{
    // Selected component not on the selected screen: nothing is allowed.
    ManagerFixture f = managerWith({{1, 5}, 0});
    // This component gets a new random identifier, so no screen of the document holds it.
    f.manager->setSelectedComponent(makeComponent(ComponentType::icon, {0, 0}, {1, 1}));
    for (ZOrderAction action : allActions)
        EXPECT_FALSE(f.manager->canApplyZOrder(action));

    // The manager's copy of the screen still has a neighbour, the document no longer does.
    ManagerFixture g = managerWith({{1, 5}, 0});
    StalloraDocument alone = *g.manager->currentDocument();
    alone.project.screens[1].components.removeAt(1);
    g.manager->setCurrentDocument(alone); // the selected copy is not refreshed
    // The answer comes from the manager's copy of the screen, which still shows a neighbour, so
    // the action is offered.
    ASSERT_TRUE(g.manager->canApplyZOrder(ZOrderAction::bringForward));
    NotificationRecorder posts;
    // Applying looks at the document itself, finds no neighbour and does nothing: no post, and the
    // document stays as set.
    g.manager->applyZOrder(ZOrderAction::bringForward);
    EXPECT_TRUE(posts.names().isEmpty());
    EXPECT_EQ(g.manager->currentDocument(), alone);
}

// The menus ask at every change of selection and every drag step, so the top and the bottom of the
// stacking are kept, and carried over an edit of a few components. After every kind of edit the
// answers must equal what an editing state asked for the first time answers.
TEST(StackingOrder, AnswersFollowEveryEditThatChangesTheStacking)
{
    // Starts with the middle of {1, 5, 9} selected, so all four actions are offered.
    ManagerFixture f = managerWith({{1, 5, 9}, 1});
    const QUuid screenId = f.project().screens.at(1).id;
    const auto idAt = [&](int index) { return f.project().screens.at(1).components.at(index).id; };
    // Builds an edit closure that sets a component's z value; z(20) sets it to 20.
    const auto z = [](qint64 value) { return [value](PlacedComponent &c) { c.zIndex = value; }; };
    // Run in order, each on the state the ones before left; each undo entry reverts the edit just
    // before it.
    const std::pair<const char *, std::function<void()>> edits[] = {
        {"move the selected one",
         [&] {
             f.manager->editComponent(
                 screenId, idAt(1), [](PlacedComponent &c) { c.position.x = 3; },
                 DocumentStateManager::Selection::screen);
         }},
        {"raise another above it", [&] { f.manager->editComponent(screenId, idAt(0), z(20)); }},
        {"raise the selected one to the top",
         [&] {
             f.manager->editComponent(screenId, idAt(1), z(30),
                                      DocumentStateManager::Selection::screenAndComponent);
         }},
        {"send the selected one to the back",
         [&] { f.manager->applyZOrder(ZOrderAction::sendToBack); }},
        {"undo", [&] { f.undo->undo(); }},
        {"select another", [&] { f.selectComponent(1, 2); }},
        // The ends carried over an edit of a few: one added at either end or in between, and
        // an end taken away, moved, or put back.
        {"duplicate the top one",
         [&] {
             // Closes the open undo group so the following undo reverts only the duplicate.
             f.step();
             f.selectComponent(1, 1);
             f.manager->duplicateSelectedComponent();
         }},
        {"undo the duplicate", [&] { f.undo->undo(); }},
        {"duplicate one in the middle",
         [&] {
             f.step();
             f.selectComponent(1, 0);
             f.manager->duplicateSelectedComponent();
         }},
        {"bring the copy to the front",
         [&] { f.manager->applyZOrder(ZOrderAction::bringToFront); }},
        {"delete the copy, now on top",
         [&] {
             f.step();
             f.manager->deleteSelectedComponent();
             f.selectComponent(1, 1);
         }},
        {"undo the delete", [&] { f.undo->undo(); }},
        {"send the copy to the back",
         [&] {
             f.step();
             f.manager->applyZOrder(ZOrderAction::sendToBack);
         }},
        {"add one at the back",
         [&] {
             f.step();
             f.manager->addComponent(screenId,
                                     makeComponent(ComponentType::shape, {0, 0}, {10, 10}, -1000));
         }},
        {"delete one in the middle",
         [&] {
             f.step();
             f.selectComponent(1, 1);
             f.manager->deleteSelectedComponent();
             f.selectComponent(1, 0);
         }},
        {"undo the delete, which puts it back in the middle", [&] { f.undo->undo(); }},
        // A file may repeat an identifier: then its place in the list tells an end.
        {"the top one twice",
         [&] {
             // Appends a second copy of the highest component, identifier included, and selects
             // that copy by its list index.
             StalloraDocument document = *f.manager->currentDocument();
             auto &components = document.project.screens[1].components;
             const auto top =
                 std::max_element(components.begin(), components.end(),
                                  [](const auto &a, const auto &b) { return a.zIndex < b.zIndex; });
             const PlacedComponent repeated = *top;
             components.append(repeated);
             f.manager->updateDocument(document);
             f.selectComponent(1, int(components.size()) - 1);
         }},
        {"duplicate the repeated one", [&] { f.manager->duplicateSelectedComponent(); }},
        {"undo that duplicate", [&] { f.undo->undo(); }},
        {"delete it",
         [&] {
             f.step();
             f.manager->deleteSelectedComponent();
             // Selects the first component so there is a selection for the next edit.
             f.manager->setSelectedComponent(f.project().screens.at(1).components.at(0));
         }},
        {"a whole new document",
         [&] {
             StalloraDocument document = *f.manager->currentDocument();
             // Changes a z value by replacing the whole document rather than by editing one
             // component.
             document.project.screens[1].components[0].zIndex = -100;
             f.manager->updateDocument(document);
         }},
    };
    // For every edit: fill the manager's kept answers, apply the edit, then compare with a new
    // manager given the same document, screen and component, which has nothing kept.
    for (const auto &[name, edit] : edits) {
        for (ZOrderAction action : allActions)
            f.manager->canApplyZOrder(action); // the answers are kept from here
        edit();
        ManagerFixture fresh(*f.manager->currentDocument());
        fresh.manager->setSelectedScreen(f.manager->selectedScreen());
        fresh.manager->setSelectedComponent(f.manager->selectedComponent());
        for (ZOrderAction action : allActions)
            EXPECT_EQ(f.manager->canApplyZOrder(action), fresh.manager->canApplyZOrder(action))
                << name << " " << int(action);
    }
}
