/*
 * Tests the component operations of DocumentStateManager through a ManagerFixture: deletion,
 * duplication, copy and paste through the system clipboard, edits found by identifier, and the
 * record of what changed since a revision. Each operation is checked for its effect on the
 * project, the selection left afterwards, the notifications posted in order, and the undo action
 * it registers. f.step() is called between actions that are later undone one at a time. Undo is
 * expected to restore only the screen an action was recorded for, found by identity, so edits made
 * elsewhere without an undo action of their own survive.
 */
#include "statetestsupport.h"

#include "model/projectjson.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Screens A, B and C; A holds a title, a label and a button, B holds one image.
StalloraDocument documentWithComponents()
{
    // Screen C gets no components and serves as an empty paste target.
    StalloraDocument document = documentWithScreens(3);
    document.project.screens[0].components = {
        makeComponent(ComponentType::title, {10, 10}, {300, 50}, 1),
        makeComponent(ComponentType::label, {100, 200}, {300, 150}, 4),
        makeComponent(ComponentType::button, {400, 400}, {120, 40}, 2),
    };
    document.project.screens[1].components = {
        makeComponent(ComponentType::image, {0, 0}, {640, 480}, 0),
    };
    return document;
}

// Reduces a screen to its component kinds in order, so a test can see which component went and
// that the others kept their order.
QList<ComponentType> kinds(const KioskScreen &screen)
{
    QList<ComponentType> result;
    for (const PlacedComponent &component : screen.components)
        result << component.componentType;
    return result;
}

// Puts plain text on the application clipboard, so canPasteComponent and pasteComponent see
// exactly this text.
void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

TEST(ComponentDeletion, RemovesTheSelectedComponentAndUndoPutsItBack)
{
    ManagerFixture f(documentWithComponents());
    // Index 1 on screen A is the label, the middle of three, so undo must put it back between the
    // title and the button.
    f.selectComponent(0, 1);
    const PlacedComponent label = *f.manager->selectedComponent();

    NotificationRecorder posts;
    f.manager->deleteSelectedComponent();
    EXPECT_EQ(kinds(f.project().screens.at(0)),
              (QList{ComponentType::title, ComponentType::button}));
    EXPECT_FALSE(f.manager->selectedComponent().has_value());
    // The selected screen is replaced by the edited copy of A, so it equals the screen now stored
    // in the project.
    EXPECT_EQ(f.manager->selectedScreen(), f.project().screens.at(0));
    // The document update is posted before componentDeleted, and componentDeleted names the
    // manager itself as its object.
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "componentDeleted"}));
    EXPECT_EQ(posts.posts().at(1).object, f.manager.get());
    EXPECT_EQ(f.undo->undoActionName(), "Delete Component");

    posts.clear();
    // Undo posts the same two names again, restores the selection and leaves nothing to redo.
    f.undo->undo();
    EXPECT_EQ(f.project().screens.at(0).components.at(1), label); // at its old place
    EXPECT_EQ(f.manager->selectedComponent(), label);
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "componentDeleted"}));
    EXPECT_FALSE(f.undo->canRedo());
}

TEST(ComponentDeletion, RemovesEveryComponentWithTheIdAndNothingWhenNoneHasIt)
{
    StalloraDocument document = documentWithComponents();
    auto &components = document.project.screens[0].components;
    components[2].id = components[0].id; // two components share one identifier
    ManagerFixture f(document);
    f.selectComponent(0, 0);
    f.manager->deleteSelectedComponent();
    // Both components holding the title's identifier go, so only the label is left.
    EXPECT_EQ(kinds(f.project().screens.at(0)), QList{ComponentType::label});
    f.step();
    // Undo restores the screen exactly, with both removed components back at their old indices.
    f.undo->undo();
    EXPECT_EQ(f.project().screens.at(0), document.project.screens.at(0));

    // A selection that is not on the screen: nothing removed, but still an edit.
    f.selectScreen(2);
    f.manager->setSelectedComponent(makeComponent(ComponentType::map, {0, 0}, {1, 1}));
    NotificationRecorder posts;
    f.manager->deleteSelectedComponent();
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "componentDeleted"}));
    // The selection is cleared even though no component matched it.
    EXPECT_FALSE(f.manager->selectedComponent().has_value());
    EXPECT_EQ(f.undo->undoActionName(), "Delete Component");
}

TEST(ComponentDeletion, UndoRestoresTheScreenItWasRecordedFor)
{
    ManagerFixture f(documentWithComponents());
    f.selectComponent(1, 0); // the image on B
    const PlacedComponent image = *f.manager->selectedComponent();
    f.manager->deleteSelectedComponent();
    f.step();
    // The user moves on to screen A and edits it without an undo action of its own.
    f.selectScreen(0);
    // updateDocument registers no undo action, so the next undo is still the deletion on B.
    StalloraDocument edited = *f.manager->currentDocument();
    edited.project.screens[0].components[0].position = {77, 77};
    f.manager->updateDocument(edited);

    // Undo puts the image back on B, found by identity, keeps the move on A, and selects B again
    // although A was selected.
    f.undo->undo();
    EXPECT_EQ(f.project().screens.at(1).components, QList{image});
    EXPECT_EQ(f.project().screens.at(0).components.size(), 3); // untouched
    EXPECT_EQ(f.project().screens.at(0).components.at(0).position, (Point{77, 77}));
    EXPECT_EQ(f.manager->selectedScreen()->name, "B");
    EXPECT_EQ(f.manager->selectedComponent(), image);

    // Once the recorded screen is gone, Undo does nothing.
    f.manager->setSelectedComponent(image);
    f.manager->setSelectedScreen(f.project().screens.at(1));
    f.manager->deleteSelectedComponent();
    f.step();
    StalloraDocument withoutB = *f.manager->currentDocument();
    // Removing B from the document means the screen the deletion was recorded for no longer
    // exists.
    withoutB.project.screens.removeAt(1);
    f.manager->updateDocument(withoutB);
    NotificationRecorder posts;
    f.undo->undo();
    // That undo posts nothing and leaves the document exactly as withoutB.
    EXPECT_TRUE(posts.names().isEmpty());
    EXPECT_EQ(f.manager->currentDocument(), withoutB);
}

TEST(ComponentDuplication, PlacesAnOffsetCopyAboveItsSource)
{
    ManagerFixture f(documentWithComponents());
    f.selectComponent(0, 1);
    const PlacedComponent source = *f.manager->selectedComponent();

    NotificationRecorder posts;
    f.manager->duplicateSelectedComponent();
    const auto components = f.project().screens.at(0).components;
    ASSERT_EQ(components.size(), 4);
    PlacedComponent copy = components.at(3);
    EXPECT_NE(copy.id, source.id);
    // The copy is offset by 50 in each direction: the label at (100, 200) lands at (150, 250).
    EXPECT_EQ(copy.position, (Point{150, 250}));
    copy.id = source.id;
    copy.position = source.position;
    EXPECT_EQ(copy, source); // kind, size, properties, constraints and zIndex
    // The copy is appended last and becomes the selection; the componentAdded post carries it
    // under the key component.
    EXPECT_EQ(f.manager->selectedComponent(), components.at(3));
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "componentAdded"}));
    EXPECT_EQ(posts.posts().at(1).userInfo.value("component").value<PlacedComponent>(),
              components.at(3));
    EXPECT_EQ(f.undo->undoActionName(), "Duplicate Component");

    f.step();
    f.manager->duplicateSelectedComponent(); // the copy of the copy
    // Duplicating the copy adds another 50: (150, 250) becomes (200, 300).
    EXPECT_EQ(f.project().screens.at(0).components.at(4).position, (Point{200, 300}));
    f.step();

    posts.clear();
    // Two undos take both copies away and bring back the original selection, each posting only
    // documentUpdated, never componentAdded or componentDeleted.
    f.undo->undo();
    f.undo->undo();
    EXPECT_EQ(f.project().screens.at(0).components.size(), 3);
    EXPECT_EQ(f.manager->selectedComponent(), source);
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "documentUpdated"}));
    EXPECT_FALSE(f.undo->canRedo());
}

TEST(ComponentDuplication, AStaleSelectionIsNotBroughtBack)
{
    ManagerFixture f(documentWithComponents());
    f.selectComponent(0, 0);
    const PlacedComponent title = *f.manager->selectedComponent();
    StalloraDocument without = *f.manager->currentDocument();
    without.project.screens[0].components.removeFirst();
    f.manager->updateDocument(without); // the selection is left as it was
    ASSERT_EQ(f.manager->selectedComponent(), title);
    NotificationRecorder posts;
    // The selected title is no longer on the screen, so duplicating adds no component and posts
    // nothing.
    f.manager->duplicateSelectedComponent();
    EXPECT_EQ(f.project().screens.at(0).components.size(), 2);
    EXPECT_TRUE(posts.names().isEmpty());
}

TEST(ComponentClipboard, CopyThenPasteAddsACentredCopyWithANewIdentity)
{
    ManagerFixture f(documentWithComponents());
    f.selectComponent(0, 1);
    const PlacedComponent label = *f.manager->selectedComponent();
    f.manager->copySelectedComponent();

    // The copy is written as text/plain on a single line and decodes as a component whose
    // identifier already differs from the label's.
    const QByteArray text = QGuiApplication::clipboard()->mimeData()->data("text/plain");
    const PlacedComponent onClipboard = ProjectJson::decode<PlacedComponent>(text);
    EXPECT_NE(onClipboard.id, label.id);
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), text);
    EXPECT_TRUE(DocumentStateManager::canPasteComponent());

    f.selectScreen(2);
    NotificationRecorder posts;
    // Each paste gets its own new identifier, unlike the clipboard's and the other paste's; the
    // second paste is appended after the first and becomes the selection.
    f.manager->pasteComponent();
    f.step();
    f.manager->pasteComponent();
    const auto components = f.project().screens.at(2).components;
    ASSERT_EQ(components.size(), 2);
    const PlacedComponent &pasted = components.at(0);
    EXPECT_NE(pasted.id, onClipboard.id);
    EXPECT_NE(components.at(1).id, pasted.id);
    EXPECT_EQ(pasted.position, (Point{362, 309})); // (1024-300)/2, (768-150)/2
    EXPECT_EQ(pasted.componentType, label.componentType);
    EXPECT_EQ(pasted.size, label.size);
    EXPECT_EQ(pasted.properties, label.properties);
    EXPECT_EQ(pasted.zIndex, label.zIndex);
    EXPECT_EQ(f.manager->selectedComponent(), components.at(1));
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "componentAdded", "documentUpdated",
                                          "componentAdded"}));
    EXPECT_EQ(f.undo->undoActionName(), "Paste Component");

    posts.clear();
    // Undo steps back through the selections as well: after the first undo the earlier paste is
    // selected again.
    f.undo->undo();
    EXPECT_EQ(f.project().screens.at(2).components, QList{pasted});
    EXPECT_EQ(f.manager->selectedComponent(), pasted);
    f.undo->undo();
    EXPECT_TRUE(f.project().screens.at(2).components.isEmpty());
    EXPECT_EQ(f.manager->selectedComponent(), label); // what was selected before the paste
    EXPECT_EQ(posts.names(), (QStringList{"documentUpdated", "documentUpdated"}));
}

TEST(ComponentClipboard, PasteCentresWithoutRoundingOrClamping)
{
    // Position is (screen size minus component size) divided by 2 on a 1024 by 768 screen: 301
    // wide gives (1024-301)/2 = 361.5, and 2000 wide gives (1024-2000)/2 = -488, off the left
    // edge, kept as it is.
    const std::pair<Size, Point> cases[] = {
        {{300, 200}, {362, 284}},
        {{301, 200}, {361.5, 284}},
        {{2000, 100}, {-488, 334}},
    };
    for (const auto &[size, expected] : cases) {
        StalloraDocument document = documentWithScreens(1);
        document.project.screens[0].components = {
            makeComponent(ComponentType::shape, {5, 5}, size)};
        ManagerFixture f(document);
        f.selectComponent(0, 0);
        f.manager->copySelectedComponent();
        f.manager->pasteComponent();
        EXPECT_EQ(f.project().screens.at(0).components.at(1).position, expected)
            << size.width << "x" << size.height;
    }
}

TEST(ComponentClipboard, OnlyExactlyOneComponentPastes)
{
    const PlacedComponent sample = makeComponent(ComponentType::title, {1, 2}, {3, 4}, 7);
    const QJsonObject valid = ProjectJson::toJson(sample).toObject();
    // Compact JSON has no line breaks, like the text a copy writes.
    const auto text = [](const QJsonObject &o) {
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    };
    auto braced = valid;
    braced["id"] = sample.id.toString(); // with braces
    auto fractional = valid;
    fractional["zIndex"] = 7.5;
    auto missing = valid;
    missing.remove("zIndex");
    auto numberProperty = valid;
    numberProperty["properties"] = QJsonObject{{"fontSize", 12}};
    auto unknownKind = valid;
    unknownKind["componentType"] = "Slider";
    auto unknownConstraint = valid;
    unknownConstraint["constraints"] = QJsonObject{{"top", "Loose"}};
    auto extra = valid;
    // A key the component does not have is accepted, as the cases below show.
    extra["madeBy"] = "another program";

    // Each case changes one thing in valid JSON, and only the untouched text and the one with an
    // extra key and leading spaces paste. QJsonObject writes keys in sorted order, so zIndex comes
    // last and "7}" is its value; 9223372036854775808 is one past the largest qint64 and must be
    // rejected.
    const std::pair<QString, bool> cases[] = {
        {"Just some prose", false},
        {"", false},
        {text(missing), false},
        {text(braced), false},
        {text(fractional), false},
        {text(numberProperty), false},
        {text(unknownKind), false},
        {text(unknownConstraint), false},
        {text(valid).replace("7}", "9223372036854775808}"), false},
        {"  " + text(extra), true},
        {text(valid), true},
    };
    for (const auto &[clipboardText, pastes] : cases) {
        ManagerFixture f(documentWithScreens(1));
        setClipboardText(clipboardText);
        // canPasteComponent and pasteComponent must agree on every case.
        EXPECT_EQ(DocumentStateManager::canPasteComponent(), pastes) << clipboardText.toStdString();
        NotificationRecorder posts;
        f.manager->pasteComponent();
        EXPECT_EQ(f.project().screens.at(0).components.size(), pastes ? 1 : 0);
        // Rejected text posts nothing at all.
        EXPECT_EQ(posts.names().isEmpty(), !pastes);
    }

    // An empty clipboard cannot paste either.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(DocumentStateManager::canPasteComponent());
}

TEST(ComponentClipboard, FailedOrEmptyCopiesLeaveTheClipboardAlone)
{
    ManagerFixture f(documentWithComponents());
    setClipboardText("kept");
    f.manager->copySelectedComponent(); // nothing selected
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

    PlacedComponent broken = makeComponent(ComponentType::image, {0, 0}, {10, 10});
    // A component with an infinite x is not copied either, so the text stays kept.
    broken.position.x = std::numeric_limits<double>::infinity();
    f.manager->setSelectedComponent(broken);
    f.manager->copySelectedComponent();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

    // A decodable component but no selected screen: no paste, although it could paste.
    f.selectComponent(0, 0);
    f.manager->copySelectedComponent();
    f.manager->setSelectedScreen(std::nullopt);
    NotificationRecorder posts;
    f.manager->pasteComponent();
    EXPECT_TRUE(DocumentStateManager::canPasteComponent());
    EXPECT_TRUE(posts.names().isEmpty());
}

TEST(ComponentClipboard, UndoOfAPasteTouchesOnlyItsOwnScreen)
{
    ManagerFixture f(documentWithComponents());
    f.selectComponent(0, 0);
    f.manager->copySelectedComponent();
    f.selectScreen(1);
    f.manager->pasteComponent();
    f.step();
    f.selectScreen(0); // another screen is selected when Undo comes
    const KioskScreen screenA = f.project().screens.at(0);
    // Undo of the paste on B must find B by identity while A is selected, leaving A equal to its
    // snapshot and B with only its image.
    f.undo->undo();
    EXPECT_EQ(f.project().screens.at(0), screenA);
    EXPECT_EQ(f.project().screens.at(1).components.size(), 1);
    EXPECT_EQ(f.manager->selectedScreen()->name, "B");
}

// Moves of many components, interleaved with edits that register no undo action: each undo
// takes back its own move and nothing else, and the edits without undo survive.
TEST(ComponentEdits, EachUndoRestoresOnlyItsOwnComponent)
{
    constexpr int count = 1000;
    StalloraDocument document = documentWithScreens(2);
    for (int i = 0; i < count; ++i)
        document.project.screens[1].components.append(
            makeComponent(ComponentType::label, {double(i), 0}, {10, 10}));
    ManagerFixture f(document);
    const KioskScreen screen = f.project().screens.at(1);
    for (int i = 0; i < count; ++i) {
        const PlacedComponent before = screen.components.at(i);
        // Each move is made through editComponent with the screen identifier and then registered
        // with the component as it was before, so its undo restores that one component's position.
        ASSERT_TRUE(f.manager->editComponent(screen.id, before.id,
                                             [](PlacedComponent &c) { c.position.y = 500; }));
        f.manager->registerGeometryUndo(screen.id, before, true);
        f.step();
        // This edit by identifier alone registers no undo action, so the text Later must survive
        // every undo.
        f.manager->editComponent(before.id,
                                 [](PlacedComponent &c) { c.properties["text"] = "Later"; });
    }
    EXPECT_EQ(f.undo->undoActionName(), "Move Component");
    NotificationRecorder posts;
    for (int undone = 1; undone <= count; ++undone) {
        f.undo->undo();
        const QList<PlacedComponent> now = f.project().screens.at(1).components;
        // Undos run from the last move back: the first undo is for index 999, the last for index
        // 0.
        const int last = count - undone; // the one this undo is for
        ASSERT_EQ(now.at(last).position, screen.components.at(last).position) << undone;
        if (last > 0) {
            // The component just before is still moved, so this undo reached no further back than
            // its own move.
            ASSERT_EQ(now.at(last - 1).position.y, 500) << undone;
        }
        ASSERT_EQ(now.at(last).properties.value("text"), "Later");
    }
    // Each undo posts documentUpdated exactly once.
    EXPECT_EQ(posts.names().count("documentUpdated"), count);
}

// A component edit finds its component by identifier: one that has gone (deleted, or its screen
// gone) takes nothing and nothing is announced; an edit that changes nothing announces nothing.
TEST(ComponentEdits, AGoneOrUnchangedComponentTakesNothing)
{
    ManagerFixture f(documentWithComponents());
    const KioskProject before = f.project();
    const QUuid screenA = before.screens.at(0).id;
    const PlacedComponent label = before.screens.at(0).components.at(1);
    NotificationRecorder posts;
    const auto move = [](PlacedComponent &c) { c.position = {1, 2}; };
    // A random identifier matches no component, and the label's identifier paired with screen B's
    // identifier matches nothing either.
    EXPECT_FALSE(f.manager->editComponent(QUuid::createUuid(), move));
    EXPECT_FALSE(f.manager->editComponent(before.screens.at(1).id, label.id, move));
    // The label is found, but an edit that leaves it unchanged returns false.
    EXPECT_FALSE(f.manager->editComponent(screenA, label.id, [](PlacedComponent &) {}));
    EXPECT_EQ(f.project(), before);
    EXPECT_TRUE(posts.names().isEmpty());

    // The form without a screen identifier finds the label without being told its screen.
    EXPECT_TRUE(f.manager->editComponent(label.id, move));
    EXPECT_EQ(f.project().screens.at(0).components.at(1).position, (Point{1, 2}));
    EXPECT_EQ(posts.names(), QStringList{"documentUpdated"});
    EXPECT_FALSE(f.undo->canUndo()); // an edit without an undo action of its own
}

// On a crowded screen, copying the component list is what an edit costs: a drag step must
// change the one component in place when nobody but the editing state holds the list, and the
// selected screen still shows the change.
TEST(ComponentEdits, ChangeTheListInPlaceWhenOnlyTheEditingStateHoldsIt)
{
    ManagerFixture f(documentWithComponents());
    f.selectComponent(0, 1);
    const QUuid screenId = f.manager->selectedScreen()->id;
    const QUuid id = f.manager->selectedComponent()->id;
    const PlacedComponent *stored =
        f.manager->currentDocument()->project.screens.at(0).components.constData();
    QSignalSpy screenChanged(f.manager.get(), &DocumentStateManager::selectedScreenChanged);
    QSignalSpy documentChanged(f.manager.get(), &DocumentStateManager::currentDocumentChanged);

    // With Selection::screen the edit also refreshes the selected screen, which emits
    // selectedScreenChanged once beside currentDocumentChanged.
    ASSERT_TRUE(f.manager->editComponent(
        screenId, id, [](PlacedComponent &c) { c.position.x = 7; },
        DocumentStateManager::Selection::screen));

    const QList<PlacedComponent> &components =
        f.manager->currentDocument()->project.screens.at(0).components;
    // The same data address: the list was changed in place rather than detached and copied.
    EXPECT_EQ(components.constData(), stored);
    EXPECT_EQ(components.at(1).position.x, 7);
    EXPECT_EQ(f.manager->selectedScreen(), f.manager->currentDocument()->project.screens.at(0));
    // The selected component follows the edit as well.
    EXPECT_EQ(f.manager->selectedComponent()->position.x, 7);
    EXPECT_EQ(screenChanged.count(), 1);
    EXPECT_EQ(documentChanged.count(), 1);
}

// A view that follows the document asks what changed since it last looked: the components
// changed, added or removed when that is all that changed, anything otherwise.
TEST(ComponentEdits, NameWhatChangedSinceARevision)
{
    using Z = DocumentStateManager::ZOrderAction;
    using Ids = QList<QUuid>;
    struct Case
    {
        const char *name;
        // Makes the edits and returns the identifiers expected, or nothing for "anything".
        std::function<std::optional<Ids>(ManagerFixture &, const Ids &ids)> edits;
    };
    const auto move = [](ManagerFixture &f, const QUuid &id) {
        f.manager->editComponent(f.project().screens.at(0).id, id,
                                 [](PlacedComponent &c) { c.position.x += 5; });
    };
    // Every case runs on a fresh fixture with the three components of screen A as ids[0], ids[1]
    // and ids[2].
    const std::vector<Case> cases = {
        {"nothing", [](ManagerFixture &, const Ids &) { return std::optional(Ids{}); }},
        {"one edit",
         [&](ManagerFixture &f, const Ids &ids) {
             move(f, ids[1]);
             return std::optional(Ids{ids[1]});
         }},
        {"edits of two, one twice",
         [&](ManagerFixture &f, const Ids &ids) {
             move(f, ids[2]);
             move(f, ids[0]);
             move(f, ids[2]);
             // Each identifier is listed once, in the order it first changed: ids[2] before
             // ids[0], although ids[2] was moved twice.
             return std::optional(Ids{ids[2], ids[0]});
         }},
        {"an edit that changes nothing",
         [](ManagerFixture &f, const Ids &ids) {
             f.manager->editComponent(f.project().screens.at(0).id, ids[0], [](auto &) {});
             // An edit that changes nothing leaves the list empty, not whole.
             return std::optional(Ids{});
         }},
        {"send to back and its undo",
         [](ManagerFixture &f, const Ids &ids) {
             f.selectComponent(0, 2);
             f.manager->applyZOrder(Z::sendToBack);
             f.step();
             f.undo->undo();
             // Send to back and its undo still name the component, although it ends where it
             // began.
             return std::optional(Ids{ids[2]});
         }},
        {"a duplicate",
         [](ManagerFixture &f, const Ids &) {
             f.selectComponent(0, 1);
             f.manager->duplicateSelectedComponent();
             // A duplicate names only the new copy, not its source.
             return std::optional(Ids{f.manager->selectedComponent()->id});
         }},
        {"a deletion and its undo",
         [](ManagerFixture &f, const Ids &ids) {
             f.selectComponent(0, 0);
             f.manager->deleteSelectedComponent();
             f.step();
             f.undo->undo();
             // Deletion and its undo name the deleted component again.
             return std::optional(Ids{ids[0]});
         }},
        {"an edit on another screen",
         [&](ManagerFixture &f, const Ids &ids) {
             move(f, ids[0]);
             f.manager->editComponent(f.project().screens.at(1).id,
                                      f.project().screens.at(1).components.at(0).id,
                                      [](PlacedComponent &c) { c.zIndex = 9; });
             // Edits on two screens make the answer whole, since a single screenId cannot cover
             // both.
             return std::optional<Ids>();
         }},
        {"a screen added",
         [](ManagerFixture &f, const Ids &) {
             f.manager->addScreen();
             // Adding a screen is no component edit, so the answer is whole.
             return std::optional<Ids>();
         }},
        {"more edits than are kept",
         [&](ManagerFixture &f, const Ids &ids) {
             // A hundred moves of one component still make the answer whole, so what is kept is
             // bounded by the number of edits, not of distinct identifiers.
             for (int i = 0; i < 100; ++i)
                 move(f, ids[0]);
             return std::optional<Ids>();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture fixture(documentWithComponents());
        Ids ids;
        for (const PlacedComponent &component : fixture.project().screens.at(0).components)
            ids << component.id;
        // The revision is read before the edits; changesSince reports everything after it.
        const quint64 revision = fixture.manager->documentRevision();
        const std::optional<Ids> expected = c.edits(fixture, ids);
        const auto changes = fixture.manager->changesSince(revision);
        // whole is set exactly when the case expects no identifier list.
        EXPECT_EQ(changes.whole, !expected.has_value());
        if (!expected)
            continue;
        EXPECT_EQ(changes.ids, *expected);
        // screenId is only checked when something changed, since an empty list need not name a
        // screen.
        if (!expected->isEmpty()) {
            EXPECT_EQ(changes.screenId, fixture.project().screens.at(0).id);
        }
    }
}
