/*
 * Tests for the new-project setup sheet, opened with open() over a shown host on a new document,
 * and for its cancel path inside the full application. Tests type into fields with key events,
 * click pickers and buttons, then check the sheet's choices(), the manager's document, posted
 * notifications and log records. Creating writes the project in a single change with no undo
 * entry, Return never presses a button, and giving up always goes through a confirmation alert.
 * CancelSetupTest runs a StalloraApp with a temporary home and defaults and fake dialogs, to check
 * that giving up closes only its own window and asks nothing about saving.
 */
#include "app/apptestsupport.h"
#include "app/stalloraapp.h"
#include "common/testsupport.h"
#include "state/statetestsupport.h"

#include "dialogs/customresolutionsheet.h"
#include "dialogs/localeintegerfield.h"
#include "dialogs/projectsetupsheet.h"
#include "editor/contentview.h"
#include "platform/applogger.h"
#include "widgets/backgroundselectorview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The sign between width and height in the resolution summaries.
const QString times = QString(QChar(0x00D7));

// A new document's editing state, and an editor stand-in with the sheet open over it.
struct OpenSheet : ManagerFixture
{
    // The sheet's parent, so the sheet is deleted with it; ManagerFixture is destroyed later, so
    // the manager outlives the sheet.
    QWidget host;
    ProjectSetupSheet *sheet = nullptr;

    OpenSheet() : ManagerFixture(StalloraDocument::newDocument())
    {
        host.resize(900, 800);
        // Shown before the sheet is created so the sheet opens over a visible window.
        host.show();
        sheet = new ProjectSetupSheet(manager, &host);
        sheet->open();
    }

    // A copy, so a test can keep a before value and compare it with a later one.
    StalloraDocument document() const { return *manager->currentDocument(); }

    // Focuses, clears with real keystrokes, then types, so the field sees a user's edit; static so
    // it also serves the custom-size sheet's fields.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    void fillIn(const QString &name = "Lobby", const QString &password = "pw")
    {
        type(sheet->nameField(), name);
        type(sheet->passwordField(), password);
    }

    // Segments 0 to 2 are presets; segment 3 is the custom size, hidden until one is chosen.
    QAbstractButton *resolutionSegment(int id) const
    {
        return sheet->resolutionPicker()->button(id);
    }
};

// Create stays disabled while the name or the password is empty or only blanks; a password with
// blanks around letters is enough and is stored as typed.
TEST(ProjectSetupSheet, CreatesTheProjectInOneWriteThenLogsPostsAndCloses)
{
    OpenSheet setup;
    EXPECT_EQ(setup.sheet->parentWidget(), &setup.host);
    EXPECT_FALSE(setup.sheet->createButton()->isEnabled());
    setup.fillIn("  ", "pw");
    EXPECT_FALSE(setup.sheet->createButton()->isEnabled());
    setup.fillIn("Lobby", " ");
    EXPECT_FALSE(setup.sheet->createButton()->isEnabled());
    setup.fillIn("Lobby", " pw ");
    ASSERT_TRUE(setup.sheet->createButton()->isEnabled());
    // Typed but not yet committed: creating takes it.
    OpenSheet::type(setup.sheet->screenCountField(), "3");

    // Taken before creating, to show that creating replaces the first screen with a new one.
    const QUuid firstScreen = setup.project().screens[0].id;
    QList<KioskProject> seen;
    // Every change of the current document is recorded, so exactly one entry proves the project
    // was made in a single write.
    QObject::connect(setup.manager.get(), &DocumentStateManager::currentDocumentChanged,
                     [&] { seen << setup.project(); });
    NotificationRecorder posts;
    LogCapture log;
    QTest::mouseClick(setup.sheet->createButton(), Qt::LeftButton);

    ASSERT_EQ(seen.size(), 1);
    const KioskProject project = setup.project();
    EXPECT_EQ(seen[0], project);
    EXPECT_EQ(project.metadata.name, "Lobby");
    EXPECT_EQ(project.settings.deployPassword, " pw ");
    ASSERT_EQ(project.screens.size(), 3);
    EXPECT_EQ(project.screens[2].name, "Screen 3");
    EXPECT_NE(project.screens[0].id, firstScreen);
    ASSERT_EQ(posts.names(), QStringList{NotificationNames::documentUpdated});
    // Unlike the settings sheet's posts, this one carries no object.
    EXPECT_EQ(posts.posts()[0].object, nullptr);
    EXPECT_FALSE(setup.undo->canUndo());
    QStringList messages;
    for (const AppLogger::Record &record : log.records())
        messages << record.message;
    EXPECT_EQ(messages, QStringList{"Created new project: Lobby with 3 screens"});
    EXPECT_FALSE(setup.sheet->isVisible());
    EXPECT_EQ(setup.sheet->result(), QDialog::Accepted);
}

// The screen count is kept between 1 and 50: below goes to 1, above to 50, and unreadable or
// fractional input keeps the previous count.
TEST(ProjectSetupSheet, ScreenCountFieldKeepsOrBoundsWhatIsTyped)
{
    OpenSheet setup;
    LocaleIntegerField *field = setup.sheet->screenCountField();
    EXPECT_EQ(field->text(), "1");
    struct Case
    {
        const char *typed;
        qint64 count;
    };
    // Each case starts from the count the previous one left.
    const Case cases[] = {{"4", 4},    {"0", 1}, {"12", 12}, {"-3", 1},  {"51", 50},
                          {"abc", 50}, {"", 50}, {"2", 2},   {"1.5", 2}, {"500", 50}};
    for (const Case &c : cases) {
        OpenSheet::type(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(setup.sheet->choices().numberOfScreens, c.count) << c.typed;
        // The field shows the kept count formatted in the current locale.
        EXPECT_EQ(field->text(), QLocale().toString(c.count)) << c.typed;
    }
    EXPECT_TRUE(setup.sheet->isVisible());
}

// Return in any field does nothing; Escape, close() or Cancel raise one confirmation alert whose
// default and escape button continues the setup, and only its destructive button dismisses the
// sheet.
TEST(ProjectSetupSheet, ReturnClicksNothingAndEscapeAsksBeforeGivingUp)
{
    OpenSheet setup;
    setup.fillIn();
    const StalloraDocument before = setup.document();
    for (QWidget *field : {static_cast<QWidget *>(setup.sheet->nameField()),
                           static_cast<QWidget *>(setup.sheet->passwordField()),
                           static_cast<QWidget *>(setup.sheet->screenCountField())})
        QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(setup.sheet->isVisible());
    EXPECT_FALSE(setup.sheet->cancelAlert());
    EXPECT_EQ(setup.document(), before);
    for (QPushButton *button : setup.sheet->findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();

    QTest::keyClick(setup.sheet->nameField(), Qt::Key_Escape);
    QMessageBox *alert = setup.sheet->cancelAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(setup.sheet->isVisible());
    EXPECT_EQ(alert->text(), "Cancel Project Setup");
    ASSERT_TRUE(alert->defaultButton());
    EXPECT_EQ(alert->defaultButton()->text(), "Continue Setup");
    // The default button has the reject role, so Escape and Return on the alert both continue.
    EXPECT_EQ(alert->buttonRole(alert->defaultButton()), QMessageBox::RejectRole);
    EXPECT_EQ(alert->escapeButton(), alert->defaultButton());
    QPushButton *cancelSetup = nullptr;
    for (QAbstractButton *button : alert->buttons())
        if (alert->buttonRole(button) == QMessageBox::DestructiveRole)
            cancelSetup = qobject_cast<QPushButton *>(button);
    ASSERT_TRUE(cancelSetup);
    EXPECT_EQ(cancelSetup->text(), "Cancel Setup");

    // Asking again while it is open raises the same confirmation.
    setup.sheet->close();
    EXPECT_EQ(setup.sheet->cancelAlert(), alert);
    EXPECT_TRUE(setup.sheet->isVisible());

    // Continuing leaves the sheet as it was.
    QTest::keyClick(alert, Qt::Key_Escape);
    // The alert is deleted later; once that deferred deletion runs, cancelAlert() reports none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(setup.sheet->cancelAlert());
    EXPECT_TRUE(setup.sheet->isVisible());
    EXPECT_EQ(setup.sheet->nameField()->text(), "Lobby");
    EXPECT_EQ(setup.document(), before);

    // Giving up with no document window around only dismisses the sheet.
    QTest::mouseClick(setup.sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(setup.sheet->cancelAlert());
    for (QAbstractButton *button : setup.sheet->cancelAlert()->buttons())
        if (setup.sheet->cancelAlert()->buttonRole(button) == QMessageBox::DestructiveRole)
            button->click();
    EXPECT_FALSE(setup.sheet->isVisible());
    EXPECT_EQ(setup.sheet->result(), QDialog::Rejected);
    EXPECT_EQ(setup.document(), before);
}

// Orientation and resolution are separate pickers: a portrait preset checks no resolution segment,
// and a landscape preset picked under portrait stays landscape while portrait stays lit.
TEST(ProjectSetupSheet, ResolutionPickerCanShowNoSegment)
{
    OpenSheet setup;
    QButtonGroup *orientation = setup.sheet->orientationPicker();
    QButtonGroup *resolution = setup.sheet->resolutionPicker();
    EXPECT_EQ(orientation->checkedId(), 0);
    EXPECT_EQ(resolution->checkedId(), 0);
    EXPECT_EQ(setup.sheet->resolutionSummary()->text(), "XGA (1024" + times + "768)");
    EXPECT_EQ(setup.sheet->customResolutionButton()->text(), "Other...");
    EXPECT_TRUE(setup.resolutionSegment(3)->isHidden());

    // The portrait XGA preset takes the place of XGA, and it has no segment.
    QTest::mouseClick(orientation->button(1), Qt::LeftButton);
    EXPECT_EQ(orientation->checkedId(), 1);
    EXPECT_EQ(resolution->checkedId(), -1);
    for (QAbstractButton *button : resolution->buttons())
        EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(setup.sheet->resolutionSummary()->text(), "XGA Portrait (768" + times + "1024)");
    EXPECT_EQ(setup.sheet->customResolutionButton()->text(), "Other...");

    // A landscape preset under a portrait orientation stays landscape.
    QTest::mouseClick(setup.resolutionSegment(1), Qt::LeftButton);
    EXPECT_EQ(resolution->checkedId(), 1);
    // Unlike the settings sheet, where such a pick re-lights horizontal, here the orientation
    // stays portrait.
    EXPECT_EQ(orientation->checkedId(), 1);
    EXPECT_EQ(setup.sheet->choices().selectedResolution.mode, ScreenMode::horizontal);
    EXPECT_EQ(setup.sheet->resolutionSummary()->text(), "HD 720p (1280" + times + "720)");

    // Returning to landscape brings back XGA and its segment 0.
    QTest::mouseClick(orientation->button(0), Qt::LeftButton);
    EXPECT_EQ(resolution->checkedId(), 0);
    QTest::mouseClick(setup.resolutionSegment(2), Qt::LeftButton);
    EXPECT_EQ(setup.sheet->resolutionSummary()->text(), "Full HD 1080p (1920" + times + "1080)");
}

// A custom size from the custom sheet gets segment 3 and an "Edit..." button until a preset is
// chosen, and stays in the sheet's choices rather than the document.
TEST(ProjectSetupSheet, CustomSizeGetsASegmentUntilAPresetIsChosen)
{
    OpenSheet setup;
    QTest::mouseClick(setup.sheet->customResolutionButton(), Qt::LeftButton);
    auto *custom = setup.sheet->findChild<CustomResolutionSheet *>();
    ASSERT_TRUE(custom);
    EXPECT_TRUE(custom->isVisible());
    OpenSheet::type(custom->widthField(), "1600");
    OpenSheet::type(custom->heightField(), "900");
    QTest::mouseClick(custom->acceptButton(), Qt::LeftButton);

    const ScreenResolution chosen = *ScreenResolution::custom(1600, 900, ScreenMode::horizontal);
    EXPECT_EQ(setup.sheet->choices().selectedResolution, chosen);
    EXPECT_FALSE(setup.resolutionSegment(3)->isHidden());
    EXPECT_EQ(setup.sheet->resolutionPicker()->checkedId(), 3);
    EXPECT_EQ(setup.sheet->customResolutionButton()->text(), "Edit...");
    // Nothing reaches the document before the project is made.
    EXPECT_TRUE(setup.project().settings.customResolutions.isEmpty());

    QTest::mouseClick(setup.resolutionSegment(0), Qt::LeftButton);
    EXPECT_TRUE(setup.resolutionSegment(3)->isHidden());
    EXPECT_EQ(setup.sheet->resolutionPicker()->checkedId(), 0);
    EXPECT_EQ(setup.sheet->customResolutionButton()->text(), "Other...");
}

// Tab 2 holds the grid and background settings; the grid size picker hides while Show Grid is off
// and keeps its value when shown again.
TEST(ProjectSetupSheet, GridAndBackgroundOnTheAdvancedTab)
{
    OpenSheet setup;
    setup.sheet->tabs()->setCurrentIndex(2);
    QComboBox *gridSize = setup.sheet->gridSizePicker();
    EXPECT_EQ(gridSize->currentText(), "20px");
    gridSize->setCurrentIndex(3);
    // setCurrentIndex() does not emit `activated`, so it is emitted here as a user's choice would.
    emit gridSize->activated(3);
    setup.sheet->showGridToggle()->click();
    EXPECT_TRUE(gridSize->isHidden());
    setup.sheet->showGridToggle()->click();
    EXPECT_FALSE(gridSize->isHidden());
    EXPECT_EQ(gridSize->currentText(), "50px");
    EXPECT_EQ(setup.sheet->choices().gridSize, 50);

    // Showing the selector writes nothing; a change reaches the document at once, screens aside.
    const QList<KioskScreen> screens = setup.project().screens;
    EXPECT_EQ(setup.project().settings.defaultBackground, BackgroundStyle{});
    // Found by its object name within the background selector.
    auto *gradient = setup.sheet->backgroundSelector()->findChild<QAbstractButton *>(
        QStringLiteral("type Gradient"));
    ASSERT_TRUE(gradient);
    QTest::mouseClick(gradient, Qt::LeftButton);
    EXPECT_EQ(setup.project().settings.defaultBackground.type, BackgroundType::gradient);
    EXPECT_EQ(setup.project().screens, screens);
    EXPECT_EQ(setup.sheet->choices().defaultBackground, setup.project().settings.defaultBackground);
}

// The password never reaches the clipboard, any text a widget or the cancel alert shows or
// describes, or the log written on creation.
TEST(ProjectSetupSheet, PasswordIsNeverShownDescribedOrCopied)
{
    const QString password = QStringLiteral("Zq7-secret");
    OpenSheet setup;
    setup.fillIn("Lobby", password);
    QApplication::clipboard()->setText("before");
    setup.sheet->passwordField()->selectAll();
    QTest::keyClick(setup.sheet->passwordField(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(setup.sheet->passwordField(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(setup.sheet->passwordField()->text(), password);

    // Opens the cancel alert so its texts are searched too.
    setup.sheet->reject();
    ASSERT_TRUE(setup.sheet->cancelAlert());
    QList<QWidget *> widgets = setup.sheet->findChildren<QWidget *>();
    widgets << setup.sheet;
    // Tooltips, accessible texts, titles, status and what's-this texts of every widget, plus label
    // and message box texts, are searched for the password.
    for (QWidget *widget : std::as_const(widgets)) {
        QStringList texts{
            widget->toolTip(),     widget->accessibleName(), widget->accessibleDescription(),
            widget->windowTitle(), widget->statusTip(),      widget->whatsThis()};
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            texts << box->text() << box->informativeText() << box->detailedText();
        for (const QString &text : std::as_const(texts))
            EXPECT_FALSE(text.contains(password)) << widget->metaObject()->className();
    }
    QTest::keyClick(setup.sheet->cancelAlert(), Qt::Key_Escape);

    LogCapture log;
    // Called directly once the alert is dismissed, to capture the creation log.
    setup.sheet->createProject();
    ASSERT_EQ(setup.project().settings.deployPassword, password);
    for (const AppLogger::Record &record : log.records())
        EXPECT_FALSE(record.message.contains(password));
}

// Two new documents of the application, each opening with its sheet, the second window active.
class CancelSetupTest : public ::testing::Test
{
protected:
    // Declared before `app`, so the application starts with the temporary home and defaults in
    // place.
    TemporaryHome home;
    TemporaryDefaults defaults;
    StalloraApp app;
    DocumentController &controller = app.documents();
    // Installed on the controller so save prompts are recorded instead of shown.
    FakeDialogs &dialogs = FakeDialogs::install(controller);

    void TearDown() override { deleteClosedWindows(); }

    // The sheet is a child of the window's content view; null until it has opened.
    static ProjectSetupSheet *sheetOf(DocumentWindow *window)
    {
        return window->contentView()->findChild<ProjectSetupSheet *>();
    }
};

// Giving up the setup of an edited document closes only its window, without a save prompt, and
// leaves the other window and its sheet open.
TEST_F(CancelSetupTest, ClosesOnlyItsOwnWindowWithoutAskingToSave)
{
    DocumentWindow *first = controller.newDocument();
    DocumentWindow *second = controller.newDocument();
    // Each sheet opens later than its window, so the check waits for both.
    QTRY_VERIFY(sheetOf(first) && sheetOf(second));
    EXPECT_EQ(sheetOf(first)->parentWidget(), first->contentView());
    second->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), second);

    // An edit makes the first document one that would ask to be saved.
    sheetOf(first)->tabs()->setCurrentIndex(2);
    auto *gradient = sheetOf(first)->backgroundSelector()->findChild<QAbstractButton *>(
        QStringLiteral("type Gradient"));
    ASSERT_TRUE(gradient);
    QTest::mouseClick(gradient, Qt::LeftButton);
    ASSERT_TRUE(first->isEdited());

    sheetOf(first)->reject();
    QMessageBox *alert = sheetOf(first)->cancelAlert();
    ASSERT_TRUE(alert);
    for (QAbstractButton *button : alert->buttons())
        if (alert->buttonRole(button) == QMessageBox::DestructiveRole)
            button->click();

    EXPECT_TRUE(dialogs.savePrompts.isEmpty());
    EXPECT_EQ(controller.windows(), QList<DocumentWindow *>{second});
    EXPECT_TRUE(second->isVisible());
    ASSERT_TRUE(sheetOf(second));
    EXPECT_TRUE(sheetOf(second)->isVisible());
    // After closed windows are deleted, the controller still lists only the second window.
    deleteClosedWindows();
    EXPECT_EQ(controller.windows(), QList<DocumentWindow *>{second});
}

} // namespace
