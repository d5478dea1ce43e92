/*
 * Tests the style preset feature: the sheet that lists, applies and deletes the presets of one
 * component kind; the row's date text; the command that merges a preset's properties into the
 * selected component; and the palette's save and browse commands, with their save dialog. Each
 * test runs against a preset store kept in a settings file in a temporary folder, and against one
 * document state manager. That manager holds two screens; the first has a title, a label and a
 * button, and the title starts selected. Closed windows are deleted with deferred deletes, so the
 * tests call settle() after every action that closes or rebuilds a view.
 */
#include "common/buttonlook.h"
#include "common/notificationrecorder.h"
#include "common/picturesupport.h"

#include "inspector/emptypresetsview.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorpalettecontent.h"
#include "inspector/presetrowview.h"
#include "inspector/stylepresetcommands.h"
#include "inspector/stylepresetsavedialog.h"
#include "inspector/stylepresetssheet.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "platform/userdefaults.h"
#include "state/documentstatemanager.h"
#include "state/stylepresetmanager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every preset gets a fresh id and the same creation time, so within one kind the order comes from
// the order of adding.
ComponentStylePreset preset(ComponentType kind, const QString &name, StringMap properties = {})
{
    // Midday UTC keeps the calendar day the same in every time zone the date test may run in.
    return ComponentStylePreset{
        .id = QUuid::createUuid(),
        .name = name,
        .componentType = kind,
        .properties = std::move(properties),
        .createdDate = Instant::fromDateTime(QDateTime(QDate(2025, 6, 3), QTime(12, 0), Qt::UTC))};
}

void settle()
{
    // Runs queued events, then performs deferred deletes, so rows and sheets closed with
    // deleteLater are really gone before the next check.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A store over a file of its own, and one window's editing state holding a title, a label and
// a button on its first screen, with the button selected.
class PresetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The title has a position, a size and a stacking order that are not the defaults, so the
        // apply test can show that a preset leaves them alone.
        title = PlacedComponent{.componentType = ComponentType::title,
                                .position = {10, 20},
                                .size = {300, 60},
                                .properties = {{"text", "Welcome"}, {"fontSize", "40"}},
                                .zIndex = 3};
        label =
            PlacedComponent{.componentType = ComponentType::label, .properties = {{"text", "Hi"}}};
        button = PlacedComponent{.componentType = ComponentType::button,
                                 .properties = {{"text", "Go"}, {"backgroundColor", "#FF0000"}}};
        KioskScreen first{.name = "Menu"};
        first.components = {title, label, button};
        KioskScreen second{.name = "Other"};
        StalloraDocument document;
        document.project.screens = {first, second};
        // The document is loaded before the undo manager is handed over, so loading cannot leave
        // an undo action behind.
        manager->loadDocument(document);
        manager->undoManager()->setUndoManager(undo);
        manager->setSelectedComponent(title);
        settle();
    }

    // Looks the component up on the first screen only, and returns a default component when it is
    // not there.
    PlacedComponent stored(const QUuid &id) const
    {
        const StalloraDocument document = *manager->currentDocument();
        for (const PlacedComponent &c : document.project.screens[0].components)
            if (c.id == id)
                return c;
        return {};
    }

    QTemporaryDir dir;
    // Declared after the folder, so the file it writes to lies in a directory that already exists.
    UserDefaults defaults{dir.filePath("defaults.ini")};
    StylePresetManager store{defaults};
    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<UndoManager> undo = std::make_shared<UndoManager>();
    PlacedComponent title, label, button;
};

} // namespace

TEST_F(PresetsTest, SheetListsTheKindsPresetsAndFollowsTheStore)
{
    store.addPreset(preset(ComponentType::button, "Red"));
    const auto first = preset(ComponentType::label, "  <b>Caption</b>");
    const auto second = preset(ComponentType::label, "Caption");
    store.addPreset(first);
    store.addPreset(second);

    // An empty callback, so applying from this sheet hands nothing back; it starts on a kind that
    // has no presets.
    StylePresetsSheet sheet(store, ComponentType::title, {});
    EXPECT_EQ(sheet.size(), QSize(400, 500));
    EXPECT_TRUE(sheet.rows().isEmpty());
    ASSERT_NE(sheet.emptyView(), nullptr);
    EXPECT_TRUE(sheet.emptyView()->findChild<QLabel *>()); // the brush and the hint

    // Switching kinds rebuilds the rows, and the empty view is dropped as soon as there are rows.
    sheet.setComponentType(ComponentType::label);
    auto rows = sheet.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(sheet.emptyView(), nullptr);
    EXPECT_EQ(rows[0]->preset().id, first.id); // oldest first
    EXPECT_EQ(rows[0]->nameLabel()->text(), "  <b>Caption</b>");
    // The name is shown as plain text, leading spaces and tags included.
    EXPECT_EQ(rows[0]->nameLabel()->textFormat(), Qt::PlainText);

    // Delete: the row goes at once, the sheet stays open, other kinds stay stored.
    sheet.show();
    QTest::mouseClick(rows[0]->deleteButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(sheet.rows().size(), 1);
    EXPECT_EQ(sheet.rows()[0]->preset().id, second.id);
    QTest::mouseClick(sheet.rows()[0]->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_NE(sheet.emptyView(), nullptr);
    // A fresh UserDefaults on the same path reads the file itself, which shows the delete was
    // saved and not only held in memory.
    const auto left = StylePresetManager::decode(
        UserDefaults(defaults.filePath()).data(StylePresetManager::presetsKey));
    ASSERT_TRUE(left);
    ASSERT_EQ(left->size(), 1);
    EXPECT_EQ(left->at(0).componentType, ComponentType::button);

    // A store change made elsewhere shows too.
    store.addPreset(preset(ComponentType::label, "Back"));
    // The sheet's kind is still label, so only the new "Back" preset shows; it replaces the empty
    // view.
    EXPECT_EQ(sheet.rows().size(), 1);
    QTest::mouseClick(sheet.doneButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(PresetsTest, ApplyHandsBackThatPresetOnceAndCloses)
{
    const auto chosen = preset(ComponentType::button, "Blue", {{"backgroundColor", "#0000FF"}});
    store.addPreset(preset(ComponentType::button, "Red"));
    store.addPreset(chosen);
    QList<ComponentStylePreset> handed;
    // The callback deletes the preset while its row is being clicked, to check that the sheet does
    // not call it twice or read a row the store has already dropped.
    StylePresetsSheet sheet(store, ComponentType::button, [&](const ComponentStylePreset &p) {
        handed.append(p);
        store.deletePreset(p); // a caller that changes the store while the row is clicked
    });
    sheet.show();
    // Row 1 is the second button preset added, "Blue".
    QTest::mouseClick(sheet.rows()[1]->applyButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].id, chosen.id);
    EXPECT_EQ(handed[0].name, "Blue");
    EXPECT_EQ(handed[0].componentType, ComponentType::button);
    EXPECT_EQ(handed[0].properties, chosen.properties);
    EXPECT_EQ(handed[0].createdDate, chosen.createdDate);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(PresetsTest, RowsShowTheLongDateWithoutTheWeekday)
{
    // The long date pattern of the locale, with the weekday taken out.
    EXPECT_EQ(PresetRowView::dateFormat(QLocale(QLocale::English, QLocale::UnitedStates)),
              "MMMM d, yyyy");
    EXPECT_EQ(PresetRowView::dateFormat(QLocale(QLocale::German, QLocale::Germany)),
              "d. MMMM yyyy");
    for (const QLocale &locale : {QLocale(QLocale::French), QLocale(QLocale::Chinese),
                                  QLocale(QLocale::Arabic), QLocale(QLocale::Japanese)})
        EXPECT_FALSE(PresetRowView::dateFormat(locale).contains("dddd")) << locale.name().data();

    // Midday UTC: the same day in every time zone a user can be in.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(PresetRowView::createdText(preset(ComponentType::title, "x").createdDate, us),
              "Created June 3, 2025");
    // A date no calendar reaches shows no day rather than a wrong one.
    EXPECT_EQ(PresetRowView::createdText(Instant{1e300}, us), "Created ");
}

TEST_F(PresetsTest, ApplyingMergesIntoTheSelectedComponentWithoutUndo)
{
    const auto bold =
        preset(ComponentType::title, "Bold", {{"fontSize", "64"}, {"fontWeight", "bold"}});
    NotificationRecorder posts;
    // Applying returns true when it reaches the selected component.
    ASSERT_TRUE(StylePresetCommands::applyPreset(*manager, bold));

    // Preset values replace those of the same key; keys the preset lacks, like text, stay as they
    // are.
    const StringMap merged{{"text", "Welcome"}, {"fontSize", "64"}, {"fontWeight", "bold"}};
    PlacedComponent expected = title;
    expected.properties = merged;
    EXPECT_EQ(stored(title.id), expected); // position, size and stacking stay
    EXPECT_EQ(manager->selectedComponent(), expected);
    // Exactly two posts, in this order: the document change first, then the selection that now
    // holds the merged component.
    EXPECT_EQ(posts.names(), (QStringList{NotificationNames::documentUpdated,
                                          NotificationNames::inspectorSelectionChanged}));
    const Notification &selection = posts.posts().back();
    EXPECT_EQ(selection.object, manager.get());
    EXPECT_EQ(
        selection.userInfo.value(NotificationKeys::selectedComponent).value<PlacedComponent>(),
        expected);
    EXPECT_EQ(selection.userInfo.value(NotificationKeys::selectedScreen).value<KioskScreen>().id,
              manager->currentDocument()->project.screens[0].id);

    // Closing the event group commits anything pending, so canUndo would show an action that
    // applying had registered.
    undo->closeEventGroup();
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(PresetsTest, ApplyingToAStaleSelectionChangesAndPostsNothing)
{
    const auto bold = preset(ComponentType::title, "Bold", {{"fontSize", "64"}});
    const StalloraDocument before = *manager->currentDocument();
    auto attempt = [&] {
        // A recorder made inside each attempt sees only what that attempt posts.
        NotificationRecorder posts;
        EXPECT_FALSE(StylePresetCommands::applyPreset(*manager, bold));
        EXPECT_TRUE(posts.posts().empty());
        EXPECT_EQ(manager->currentDocument()->project.screens, before.project.screens);
        EXPECT_FALSE(undo->canUndo());
    };
    // The screen selection moved on; the component is gone; nothing is selected.
    manager->setSelectedScreen(manager->currentDocument()->project.screens[1]);
    attempt();
    manager->setSelectedScreen(manager->currentDocument()->project.screens[0]);
    // A new title that is on no screen, so the selected component has no match in the document.
    manager->setSelectedComponent(PlacedComponent{.componentType = ComponentType::title});
    attempt();
    manager->setSelectedComponent(std::nullopt);
    attempt();
}

TEST_F(PresetsTest, PaletteCommandsSaveKeepTheTypedNameAndApply)
{
    // The manual clock keeps any throttled writes of the sections under the test's control.
    InspectorServices services{.clock = std::make_shared<ManualInspectorClock>()};
    StylePresetCommands::install(services, &store);
    InspectorPaletteContent palette(manager, services);
    palette.resize(320, 600);
    palette.show();
    manager->setSelectedComponent(button);
    // Selecting the button shows its section, which fills in its missing keys before anything is
    // saved.
    settle();
    ASSERT_TRUE(palette.saveStyleButton()->isEnabled());
    auto &commands = StylePresetCommands::of(&palette, store);

    // Cancel keeps the typed name for next time.
    palette.saveStyleButton()->click();
    StylePresetSaveDialog *dialog = commands.saveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Window-modal: the dialog blocks only the palette's window.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->nameField()->placeholderText(), "Preset Name");
    QTest::keyClicks(dialog->nameField(), " Alert red");
    dialog->cancelButton()->click();
    settle();
    EXPECT_TRUE(store.presets().isEmpty());
    palette.saveStyleButton()->click();
    ASSERT_NE(commands.saveDialog(), nullptr);
    EXPECT_EQ(commands.saveDialog()->nameField()->text(), " Alert red");

    // Save takes every property, untrimmed name; the name is cleared. Twice: two presets.
    commands.saveDialog()->saveButton()->click();
    settle();
    palette.saveStyleButton()->click();
    EXPECT_EQ(commands.saveDialog()->nameField()->text(), "");
    // The name was cleared by the save before, so this click adds nothing and the count stays at
    // one.
    commands.saveDialog()->saveButton()->click(); // an empty name saves nothing
    settle();
    ASSERT_EQ(store.presets().size(), 1);
    commands.setPresetName(" Alert red");
    EXPECT_TRUE(commands.saveCurrentStyle(*manager));
    ASSERT_EQ(store.presets().size(), 2);
    // Presets come back in the order they were added, so index 0 is the one saved through the
    // dialog.
    const ComponentStylePreset saved = store.presets()[0];
    EXPECT_EQ(saved.name, " Alert red");
    EXPECT_EQ(saved.componentType, ComponentType::button);
    // Every property of the selection, those the button section filled in included.
    EXPECT_EQ(saved.properties, manager->selectedComponent()->properties);
    // The saved copy is larger than the button's starting properties because of the keys its
    // section filled in.
    EXPECT_GT(saved.properties.size(), button.properties.size());
    EXPECT_EQ(saved.properties.value("text"), "Go");
    EXPECT_NE(store.presets()[1].id, saved.id);
    manager->setSelectedComponent(std::nullopt);
    commands.setPresetName("kept");
    // Without a selection nothing is saved, and the typed name is kept.
    EXPECT_FALSE(commands.saveCurrentStyle(*manager));
    EXPECT_EQ(commands.presetName(), "kept");

    // The sheet lists the selection's kind and follows it; Apply changes the selected button.
    store.addPreset(preset(ComponentType::title, "Big title", {{"fontSize", "80"}}));
    manager->setSelectedComponent(button);
    settle();
    palette.stylePresetsButton()->click();
    StylePresetsSheet *sheet = commands.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->componentType(), ComponentType::button);
    // The open sheet follows the selected kind.
    manager->setSelectedComponent(title);
    EXPECT_EQ(sheet->componentType(), ComponentType::title);
    manager->setSelectedComponent(std::nullopt);
    // A cleared selection leaves the sheet on the last kind it showed.
    EXPECT_EQ(sheet->componentType(), ComponentType::title);
    manager->setSelectedComponent(button);
    // Two button presets: the two saved above; the title preset is left out.
    ASSERT_EQ(sheet->rows().size(), 2);
    store.addPreset(preset(ComponentType::button, "Green", {{"backgroundColor", "#00FF00"}}));
    sheet->rows()[2]->applyButton()->click();
    settle();
    // Apply closes the sheet, and settle() deletes it, so the commands hold no sheet any more.
    EXPECT_EQ(commands.sheet(), nullptr); // closed and gone
    EXPECT_EQ(stored(button.id).properties.value("backgroundColor"), "#00FF00");
    EXPECT_EQ(stored(button.id).properties.value("text"), "Go");
    ASSERT_NE(palette.componentBinding(), nullptr);
    // The palette's binding shows the merged value as well, not only the document.
    EXPECT_EQ(palette.componentBinding()->value().properties.value("backgroundColor"), "#00FF00");
}

TEST_F(PresetsTest, DoneAndApplyWearTheAccentAndTheSheetsAreDialogs)
{
    store.addPreset(preset(ComponentType::button, "Primary"));
    StylePresetsSheet sheet(store, ComponentType::button, {});
    sheet.show();
    settle();
    ASSERT_EQ(sheet.rows().size(), 1);
    // looksProminent marks the accent look; only the sheet's Done and a row's Apply wear it, and
    // Delete does not.
    EXPECT_TRUE(looksProminent(sheet.doneButton()));
    EXPECT_TRUE(looksProminent(sheet.rows()[0]->applyButton()));
    EXPECT_FALSE(looksProminent(sheet.rows()[0]->deleteButton()));

    // A save dialog started with an empty name.
    StylePresetSaveDialog dialog{QString()};
    for (const QDialog *window : {static_cast<QDialog *>(&sheet), static_cast<QDialog *>(&dialog)})
        EXPECT_TRUE(isPlainDialog(window));
}

TEST_F(PresetsTest, SheetAndSaveDialogPictures)
{
    store.addPreset(
        preset(ComponentType::button, "Primary call to action", {{"backgroundColor", "#007AFF"}}));
    store.addPreset(preset(ComponentType::button, "  Danger / red"));
    store.addPreset(preset(ComponentType::button, "Quiet grey"));
    QTemporaryDir folder;
    // Saves a picture of `window` and reads it back, as a look by eye would see it.
    const auto picture = [&](QWidget &window, const QString &name) {
        const QString file = folder.filePath(name);
        EXPECT_TRUE(window.grab().save(file));
        return QImage(file);
    };
    StylePresetsSheet sheet(store, ComponentType::button, {});
    sheet.show();
    settle();
    const QImage presets = picture(sheet, "presets-sheet.png");
    // inkOverLabel is checked to be over 50 where each label is, so the text really is drawn and
    // not blank.
    EXPECT_GT(PictureSupport::inkOverLabel(presets, &sheet, "Primary call to action"), 50);
    EXPECT_GT(PictureSupport::inkOverLabel(presets, &sheet, "Quiet grey"), 50);
    sheet.setComponentType(ComponentType::map);
    settle();
    EXPECT_GT(PictureSupport::inkOverLabel(picture(sheet, "presets-empty.png"), &sheet,
                                           "No Style Presets"),
              50);

    // Many rows scroll inside the fixed sheet.
    for (int i = 0; i < 30; ++i)
        store.addPreset(preset(ComponentType::map, QString::number(i)));
    settle();
    EXPECT_GT(sheet.scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(sheet.size(), QSize(400, 500));

    StylePresetSaveDialog dialog{QString()};
    dialog.show();
    settle();
    EXPECT_GT(PictureSupport::inkOverLabel(picture(dialog, "save-preset.png"), &dialog,
                                           "Save Style Preset"),
              50);
}
