#include "state/statetestsupport.h"

#include "inspector/inspectorcontextheader.h"
#include "inspector/sections/modernscreeninspectorcontent.h"
#include "state/undomanager.h"
#include "widgets/backgroundselectorview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const ScreenResolution customPortrait{1100, 2000, "Custom 1100×2000", ScreenMode::vertical, true};
const ScreenResolution customLandscape{2000, 1100, "Custom 2000×1100", ScreenMode::horizontal,
                                       true};

// A document of two screens, a landscape "Home" and a portrait "Tall", the second selected; the
// project offers a custom resolution of each orientation. The window's undo manager is handed
// over, so that an edit registering an undo action would show.
class ScreenInspectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StalloraDocument document = StalloraDocument::newDocument();
        document.project.screens.clear();
        document.project.settings.customResolutions = {customLandscape, customPortrait};
        document.project.screens.append(
            KioskScreen{.name = "Home", .resolution = ScreenResolution::xga()});
        document.project.screens.append(KioskScreen{
            .name = "Tall", .resolution = ScreenResolution::presets(ScreenMode::vertical).at(1)});
        manager->setCurrentDocument(document);
        manager->setIsDocumentOpen(true);
        manager->setSelectedScreen(document.project.screens.at(1));
        manager->undoManager()->setUndoManager(undo);
        tall = document.project.screens.at(1).id;
        view = std::make_unique<ModernScreenInspectorContent>(tall, manager);
        view->resize(300, 700);
        view->show();
        posts.clear();
    }

    KioskScreen stored() const { return manager->currentDocument()->project.screens.at(1); }
    qsizetype documentPosts() const { return posts.names().count("documentUpdated"); }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<UndoManager> undo = std::make_shared<UndoManager>();
    std::unique_ptr<ModernScreenInspectorContent> view;
    QUuid tall;
    NotificationRecorder posts;
};

} // namespace

TEST_F(ScreenInspectorTest, TypingRenamesOncePerKeystrokeWithoutUndoAndAnEmptyNameBecomesUntitled)
{
    EXPECT_EQ(view->header()->title(), "Tall");
    EXPECT_EQ(view->header()->detail(), "Screen");
    EXPECT_EQ(view->nameField()->text(), "Tall");
    EXPECT_EQ(view->nameField()->placeholderText(), "Screen Name");

    view->nameField()->selectAll();
    QTest::keyClicks(view->nameField(), "%1 <b");
    QTest::keyClick(view->nameField(), '>');
    EXPECT_EQ(documentPosts(), 6);
    for (const Notification &post : posts.posts())
        EXPECT_EQ(post.object, manager.get());
    EXPECT_EQ(stored().name, "%1 <b>");
    EXPECT_EQ(manager->selectedScreen()->name, "%1 <b>");
    // Shown verbatim, never as markup or a format.
    EXPECT_EQ(view->header()->title(), "%1 <b>");
    for (const QLabel *label : view->header()->findChildren<QLabel *>())
        if (label->text() == "%1 <b>") {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }

    // Nothing to undo: a name is not taken back one letter at a time.
    undo->closeEventGroup();
    EXPECT_FALSE(undo->canUndo());

    view->nameField()->selectAll();
    QTest::keyClick(view->nameField(), Qt::Key_Backspace);
    EXPECT_EQ(stored().name, "Untitled Screen");
    EXPECT_EQ(view->nameField()->text(), "Untitled Screen");
    // Emptied again while already untitled: the document is unchanged, the field still fills.
    view->nameField()->selectAll();
    QTest::keyClick(view->nameField(), Qt::Key_Backspace);
    EXPECT_EQ(view->nameField()->text(), "Untitled Screen");

    view->nameField()->selectAll();
    QTest::keyClicks(view->nameField(), "  ");
    EXPECT_EQ(stored().name, "  ");
    // Nothing else of the screen or the selection changed.
    EXPECT_EQ(stored().resolution, ScreenResolution::presets(ScreenMode::vertical).at(1));
    EXPECT_EQ(manager->currentDocument()->project.screens.at(0).name, "Home");
}

TEST_F(ScreenInspectorTest, ARefreshKeepsTheFieldAndItsCursorWhenTheTextIsTheSame)
{
    view->nameField()->setFocus();
    view->nameField()->setCursorPosition(2);
    KioskScreen changed = stored();
    changed.resolution = customPortrait;
    manager->updateScreen(changed);
    EXPECT_EQ(view->nameField()->cursorPosition(), 2);
    // Typing in the middle keeps the cursor after what was typed.
    QTest::keyClicks(view->nameField(), "x");
    EXPECT_EQ(stored().name, "Taxll");
    EXPECT_EQ(view->nameField()->cursorPosition(), 3);
}

TEST_F(ScreenInspectorTest, ResolutionsOfTheScreensOrientationOnlyMatchedWhole)
{
    QComboBox *picker = view->resolutionPicker();
    const QList<ScreenResolution> expected = {ScreenResolution::presets(ScreenMode::vertical).at(0),
                                              ScreenResolution::presets(ScreenMode::vertical).at(1),
                                              ScreenResolution::presets(ScreenMode::vertical).at(2),
                                              customPortrait};
    ASSERT_EQ(picker->count(), 4);
    for (int i = 0; i < picker->count(); ++i) {
        EXPECT_EQ(picker->itemData(i).value<ScreenResolution>(), expected.at(i));
        EXPECT_EQ(picker->itemText(i),
                  ModernScreenInspectorContent::resolutionLabel(expected.at(i)));
    }
    EXPECT_EQ(picker->itemText(0), "XGA Portrait (768×1024)");
    EXPECT_EQ(picker->currentIndex(), 1);
    // A name holding a format marker is substituted once.
    EXPECT_EQ(ModernScreenInspectorContent::resolutionLabel({5, 6, "A%2%1", ScreenMode::vertical}),
              "A%2%1 (5×6)");

    // Choosing writes the whole value, registering no undo action.
    picker->activated(3);
    EXPECT_EQ(stored().resolution, customPortrait);
    EXPECT_EQ(documentPosts(), 1);
    undo->closeEventGroup();
    EXPECT_FALSE(undo->canUndo());
    EXPECT_EQ(picker->currentIndex(), 3);

    // The custom resolution removed from the project: still the screen's, but not offered.
    StalloraDocument document = *manager->currentDocument();
    document.project.settings.customResolutions = {customLandscape};
    manager->setCurrentDocument(document);
    EXPECT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->currentIndex(), -1);
    // A resolution equal in size but not in name is no match.
    KioskScreen renamed = stored();
    renamed.resolution = expected.at(0);
    renamed.resolution.name = "Other";
    manager->updateScreen(renamed);
    EXPECT_EQ(picker->currentIndex(), -1);
    picker->activated(0);
    EXPECT_EQ(stored().resolution, expected.at(0));
    EXPECT_EQ(picker->currentIndex(), 0);
}

TEST_F(ScreenInspectorTest, BackgroundEditsGoThroughTheScreenWithoutUndo)
{
    BackgroundStyle red;
    red.color = "#FF0000";
    view->setBackground(red);
    EXPECT_EQ(stored().background, red);
    EXPECT_EQ(manager->selectedScreen()->background, red);
    undo->closeEventGroup();
    EXPECT_FALSE(undo->canUndo());
    EXPECT_NE(view->backgroundSelector(), nullptr);
}

TEST_F(ScreenInspectorTest, EditsOfAGoneScreenOrDocumentChangeAndPostNothing)
{
    // While a document loads, the edit lands but the selection stays.
    manager->setSelectedScreen(manager->currentDocument()->project.screens.at(0));
    manager->setIsLoadingDocument(true);
    view->setName("Loaded");
    EXPECT_EQ(stored().name, "Loaded");
    EXPECT_EQ(manager->selectedScreen()->name, "Home");
    manager->setIsLoadingDocument(false);

    StalloraDocument document = *manager->currentDocument();
    document.project.screens.removeAt(1);
    manager->setCurrentDocument(document);
    EXPECT_FALSE(view->showsScreen());
    posts.clear();
    const std::optional<StalloraDocument> before = manager->currentDocument();
    const bool couldUndo = undo->canUndo();
    QTest::qWait(0);
    const QString undoName = undo->undoActionName();
    view->setName("Ghost");
    view->setResolution(customPortrait);
    view->setBackground(BackgroundStyle{.color = "#00FF00"});
    EXPECT_EQ(manager->currentDocument(), before);
    EXPECT_TRUE(posts.posts().isEmpty());
    EXPECT_EQ(undo->canUndo(), couldUndo);
    EXPECT_EQ(undo->undoActionName(), undoName);

    manager->setCurrentDocument(std::nullopt);
    view->setName("Nowhere");
    EXPECT_FALSE(manager->currentDocument());
    EXPECT_TRUE(posts.posts().isEmpty());
}
