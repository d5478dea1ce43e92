/*
 * Tests for the project settings sheet and for the row and toggle widgets its form is built from.
 * Each test builds a SheetFixture over a document from lobby() or a variant of it, drives the
 * sheet's fields, pickers and buttons with QTest, then reads the manager's project back to check
 * what was written and which notifications were posted. Edits stay in the sheet's draft until
 * update() or the Update button runs, while cancel, Escape and Return must leave the managed
 * document and the posts untouched. Each NotificationRecorder is created just before the action
 * under test, so it records only what that action posts.
 */
#include "state/statetestsupport.h"

#include "dialogs/customresolutionsheet.h"
#include "dialogs/localeintegerfield.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/settingsrow.h"
#include "dialogs/settingstoggle.h"
#include "state/undomanager.h"
#include "widgets/backgroundselectorview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// `teal` is the background lobby() gives its second screen; `red` is the one tests choose, so that
// it shows wherever it spreads.
const BackgroundStyle teal{.color = "#112233"};
const BackgroundStyle red{.color = "#FF0000"};

// Builds the document most tests start from: named "Lobby" with deploy password "exit", the second
// horizontal preset (HD 720p, as checked later) as default resolution, and one appended XGA screen
// with the `teal` background, giving two screens in all.
StalloraDocument lobby()
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.isLoadedFromDisk = true;
    document.project.metadata.name = "Lobby";
    document.project.settings.deployPassword = "exit";
    document.project.settings.defaultResolution =
        ScreenResolution::presets(ScreenMode::horizontal)[1];
    document.project.screens.append(KioskScreen{
        .name = "Second", .resolution = ScreenResolution::xga(), .background = teal, .order = 1});
    return document;
}

// The sheet on a window's editing state, which holds `document`.
struct SheetFixture : ManagerFixture
{
    // Owned by the fixture and created without a parent, so the destructor deletes it.
    ProjectSettingsSheet *sheet;

    // The base constructs the manager over `document` first, and the sheet is then built on that
    // manager.
    explicit SheetFixture(const StalloraDocument &document = lobby())
        : ManagerFixture(document), sheet(new ProjectSettingsSheet(manager))
    {}
    // The destructor body runs before ManagerFixture's, so the sheet is deleted while its manager
    // still exists.
    ~SheetFixture() { delete sheet; }

    // Types at the current cursor without selecting, so on a filled field the text is inserted
    // there, at the end for a fresh field such as "Lobby" becoming "Lobby2".
    void type(QWidget *field, const QString &text) { QTest::keyClicks(field, text); }
    // Clears the field with real keystrokes before typing, so the sheet sees the same edit signals
    // a user would cause; an empty `text` leaves the field blank.
    void replace(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // What was posted, by name and object.
    static QList<QPair<QString, const QObject *>> sent(const NotificationRecorder &posts)
    {
        // Flattened to name and object pairs so a whole sequence of posts can be compared with one
        // QList equality.
        QList<QPair<QString, const QObject *>> result;
        for (const Notification &post : posts.posts())
            result.append({post.name, post.object});
        return result;
    }
};

using Sent = QPair<QString, const QObject *>;

} // namespace

// Checks that update() merges the sheet's own edits into the latest project rather than
// overwriting what the manager changed while the sheet was open.
TEST(ProjectSettingsSheet, UpdateKeepsWhatThePaletteChangedMeanwhileInOneAnnouncedEdit)
{
    SheetFixture f;
    f.type(f.sheet->nameField(), "2");
    f.replace(f.sheet->versionField(), "2.0");
    // Show Grid starts on in lobby(), so this click turns it off, which the check below expects.
    f.sheet->showGridToggle()->checkBox()->click();

    // While the sheet is open the palette renames a screen and adds one.
    f.manager->renameScreen(f.project().screens[1], "Renamed");
    f.manager->addScreen();
    f.step();

    NotificationRecorder posts;
    // Lower bound for the modified timestamp that update() must stamp.
    const Instant before = Instant::now();
    f.sheet->update();
    EXPECT_EQ(f.sheet->result(), QDialog::Accepted);

    const KioskProject project = f.project();
    EXPECT_EQ(project.metadata.name, "Lobby2");
    EXPECT_EQ(project.metadata.version, "2.0");
    EXPECT_FALSE(project.settings.showGrid);
    EXPECT_GE(project.metadata.modified.secondsSinceReferenceDate,
              before.secondsSinceReferenceDate);
    ASSERT_EQ(project.screens.size(), 3);
    EXPECT_EQ(project.screens[1].name, "Renamed");
    EXPECT_EQ(project.screens[2].name, "Screen 3");
    EXPECT_EQ(project.screens[1].background, teal); // no background chosen: screens keep theirs

    // One edit, announced once; the sheet registers no undo action of its own.
    EXPECT_EQ(SheetFixture::sent(posts),
              (QList<Sent>{{NotificationNames::projectNameChanged, f.manager.get()},
                           {NotificationNames::documentUpdated, f.manager.get()}}));
    // The top undo action is still the palette's "Add Screen", which shows the sheet pushed none
    // of its own.
    EXPECT_EQ(f.undo->undoActionName(), "Add Screen");
}

// With a custom default, re-clicking the orientation that is already lit is not a choice of size,
// but switching away and back selects a preset that the screens then take.
TEST(ProjectSettingsSheet, OnlyAChosenSizeResizesTheScreensOfACustomDefault)
{
    const ScreenResolution wide = *ScreenResolution::custom(1600, 900, ScreenMode::horizontal);
    constexpr int horizontal = int(ScreenMode::horizontal);
    constexpr int vertical = int(ScreenMode::vertical);
    // Each case lists orientation button ids to click and the resolution every screen must have
    // after Update.
    const struct
    {
        const char *description;
        QList<int> clicks;
        ScreenResolution screens;
    } cases[] = {
        {"the lit orientation", {horizontal}, wide},
        {"the lit orientation twice", {horizontal, horizontal}, wide},
        {"the other orientation and back", {vertical, horizontal}, ScreenResolution::xga()},
    };
    for (const auto &c : cases) {
        // Rebuilt per case so no case sees another's writes; every screen starts at `wide` so any
        // resize is visible.
        StalloraDocument document = lobby();
        document.project.settings.defaultResolution = wide;
        document.project.settings.customResolutions = {wide};
        for (KioskScreen &screen : document.project.screens)
            screen.resolution = wide;
        SheetFixture f(document);
        for (int id : c.clicks)
            f.sheet->orientationPicker()->button(id)->click();
        NotificationRecorder posts;
        f.sheet->updateButton()->click();
        const KioskProject project = f.project();
        for (const KioskScreen &screen : project.screens)
            EXPECT_EQ(screen.resolution, c.screens) << c.description;
        // The custom list keeps `wide` in every case, even when the default moved to a preset.
        EXPECT_EQ(project.settings.customResolutions, QList<ScreenResolution>{wide});
        // Whatever the clicks, Update posts exactly one documentUpdated.
        EXPECT_EQ(posts.names().count(NotificationNames::documentUpdated), 1) << c.description;
    }
}

// A background chosen in the sheet becomes the project default and replaces the background of both
// screens, including the `teal` one.
TEST(ProjectSettingsSheet, ChosenBackgroundGoesToEveryScreen)
{
    SheetFixture f;
    f.sheet->setBackground(red);
    f.sheet->update();
    const KioskProject project = f.project();
    EXPECT_EQ(project.settings.defaultBackground, red);
    ASSERT_EQ(project.screens.size(), 2);
    for (const KioskScreen &screen : project.screens)
        EXPECT_EQ(screen.background, red);
}

TEST(ProjectSettingsSheet, CancelEscapeAndReturnWriteNothing)
{
    // The same edits are made, then the sheet is left by its Cancel button, by Escape in each
    // field, or by Return in each field.
    for (const char *exit : {"Cancel", "Escape", "Return"}) {
        SheetFixture f;
        // The document held before any edit; it must compare equal after each way out.
        const auto managed = f.manager->currentDocument();
        f.sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.sheet));
        // Shown, no button of the sheet (the background editor's included) is a default.
        for (QPushButton *button : f.sheet->findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault())
                << button->text().toStdString();

        // Edits in several fields plus a background, so any of them leaking into the document
        // would show.
        f.type(f.sheet->nameField(), "X");
        f.replace(f.sheet->gridSizeField(), "44");
        f.sheet->autoSaveToggle()->checkBox()->click();
        f.sheet->setBackground(red);
        NotificationRecorder posts;
        // Only the Cancel case clicks the button; the key loop below then runs over the already
        // hidden sheet.
        if (exit == std::string("Cancel"))
            f.sheet->cancelButton()->click();
        // Escape in the first field already rejects the sheet; Return is pressed in all three to
        // show none of them triggers a button.
        for (QWidget *field : {static_cast<QWidget *>(f.sheet->nameField()),
                               static_cast<QWidget *>(f.sheet->passwordField()),
                               static_cast<QWidget *>(f.sheet->gridSizeField())}) {
            field->setFocus();
            QTest::keyClick(field, exit == std::string("Escape") ? Qt::Key_Escape : Qt::Key_Return);
        }
        if (exit == std::string("Return")) {
            EXPECT_TRUE(f.sheet->isVisible());
            EXPECT_EQ(f.sheet->gridSize(), 44); // Return commits the field, nothing more
        } else {
            EXPECT_FALSE(f.sheet->isVisible()) << exit;
            EXPECT_EQ(f.sheet->result(), QDialog::Rejected);
        }
        EXPECT_EQ(f.manager->currentDocument(), managed) << exit;
        EXPECT_TRUE(posts.posts().isEmpty()) << exit;
    }
}

// The name field keeps exactly what is typed while it has focus and trims only when editing ends
// by leaving it or pressing Return; a name of blanks falls back to "Untitled Project", and an
// unedited name keeps its blanks.
TEST(ProjectSettingsSheet, NameIsKeptAsTypedAndTrimmedWhenTheFieldIsLeft)
{
    enum class Finish
    {
        update,
        leave,
        returnKey
    };
    const struct
    {
        const char *description;
        QString arrived;
        int cursor; // where `typed` goes; -1 replaces the whole name, -2 types nothing
        QString typed;
        Finish finish;
        QString stored;
    } cases[] = {
        {"two words, key by key", "Lobby", -1, "Harbour Cafe Two", Finish::update,
         "Harbour Cafe Two"},
        {"blanks only", "Lobby", -1, "  ", Finish::leave, "Untitled Project"},
        {"a leading blank", "Lobby", 0, " ", Finish::leave, "Lobby"},
        {"a trailing blank", "Lobby", -1, "Cafe ", Finish::returnKey, "Cafe"},
        {"a blank between words", "Lobby", 1, " ", Finish::update, "L obby"},
        {"arrived with blanks, not edited", " Lobby ", -2, "", Finish::leave, " Lobby "},
    };
    for (const auto &c : cases) {
        StalloraDocument document = lobby();
        document.project.metadata.name = c.arrived;
        SheetFixture f(document);
        f.sheet->show();
        QLineEdit *name = f.sheet->nameField();
        name->setFocus();
        // Focus moves, and so the leave case, depend on the sheet being the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.sheet)) << c.description;
        // `shown` mirrors what the field should hold: the typed text for a replace, the insertion
        // at `cursor` otherwise, or the unchanged name for -2.
        QString shown = c.arrived;
        if (c.cursor == -1) {
            f.replace(name, c.typed);
            shown = c.typed;
        } else if (c.cursor >= 0) {
            name->setCursorPosition(c.cursor);
            f.type(name, c.typed);
            shown.insert(c.cursor, c.typed);
        }
        // While the field has focus it shows, and the working copy holds, what was typed.
        EXPECT_EQ(name->text(), shown) << c.description;
        EXPECT_EQ(f.sheet->draftProject().metadata.name, shown) << c.description;

        switch (c.finish) {
        case Finish::update:
            f.sheet->updateButton()->click();
            EXPECT_EQ(f.project().metadata.name, c.stored) << c.description;
            // Update closes the sheet, so the leave and Return checks below are skipped for these
            // cases.
            continue;
        case Finish::leave:
            f.sheet->versionField()->setFocus();
            break;
        case Finish::returnKey:
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_TRUE(f.sheet->isVisible()) << c.description; // Return clicks no button
            break;
        }
        EXPECT_EQ(name->text(), c.stored) << c.description;
        EXPECT_EQ(f.sheet->draftProject().metadata.name, c.stored) << c.description;
        // After trimming, update() writes the trimmed draft name.
        f.sheet->update();
        EXPECT_EQ(f.project().metadata.name, c.stored) << c.description;
    }
}

// The password is never filled from the name and is stored exactly as typed, and Update stays
// disabled while it is empty or only blanks.
TEST(ProjectSettingsSheet, NameNeverBecomesThePassword)
{
    StalloraDocument document = lobby();
    document.project.settings.deployPassword.clear();
    SheetFixture f(document);
    QLineEdit *name = f.sheet->nameField();
    f.replace(name, "Harbour");

    // The password is the user's own: empty, it stays empty, and "Update" is unavailable.
    EXPECT_TRUE(f.sheet->passwordField()->text().isEmpty());
    EXPECT_FALSE(f.sheet->updateButton()->isEnabled());
    f.type(f.sheet->passwordField(), "   ");
    EXPECT_FALSE(f.sheet->updateButton()->isEnabled());
    // Calling update() directly is refused too, so the name stays "Lobby" despite the edit.
    f.sheet->update();
    EXPECT_EQ(f.project().metadata.name, "Lobby"); // refused
    f.replace(f.sheet->passwordField(), " open sesame ");
    EXPECT_TRUE(f.sheet->updateButton()->isEnabled());
    f.type(name, "2");
    // Typing into the name field after the password was set leaves the password untouched,
    // surrounding blanks included.
    EXPECT_EQ(f.sheet->passwordField()->text(), " open sesame ");
    f.sheet->updateButton()->click();
    EXPECT_EQ(f.project().settings.deployPassword, " open sesame ");
    EXPECT_EQ(f.project().metadata.name, "Harbour2");
}

// The password field masks its text, copy and cut by key or by call leave the clipboard as it was,
// and its accessible name is not the password "exit" from lobby().
TEST(ProjectSettingsSheet, PasswordIsMaskedAndCannotBeCopied)
{
    SheetFixture f;
    QLineEdit *password = f.sheet->passwordField();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QApplication::clipboard()->setText("before");
    password->selectAll();
    QTest::keySequence(password, QKeySequence::Copy);
    password->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    password->cut();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_NE(password->accessibleName(), "exit");
}

// The grid size reverts to its last accepted value on zero, negative, unreadable or empty input,
// commits a pending edit on Update, and reformats its number when the locale changes.
TEST(ProjectSettingsSheet, GridSizeRefusesUnreadableAndSmallValuesAndFollowsTheLocale)
{
    SheetFixture f;
    QLineEdit *grid = f.sheet->gridSizeField();
    EXPECT_EQ(grid->text(), "20");
    for (const char *refused : {"0", "-3", "abc", ""}) {
        f.replace(grid, refused);
        // editingFinished stands for leaving the field, which is when the value is committed or
        // refused.
        emit grid->editingFinished();
        EXPECT_EQ(f.sheet->gridSize(), 20) << refused;
        EXPECT_EQ(grid->text(), "20") << refused;
    }
    // A pending edit is committed by "Update".
    f.replace(grid, "1500");
    f.sheet->update();
    EXPECT_EQ(f.project().settings.gridSize, 1500);

    SheetFixture g;
    g.replace(g.sheet->gridSizeField(), "1500");
    emit g.sheet->gridSizeField()->editingFinished();
    // Saved so the default locale is restored for the tests that follow; EXPECT failures do not
    // skip the restore.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt tells every widget of a change of locale.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(g.sheet->gridSizeField(), &change);
    // Under the German locale 1500 is shown with a dot as group separator.
    EXPECT_EQ(g.sheet->gridSizeField()->text(), "1.500");
    QLocale::setDefault(previous);
}

TEST(ProjectSettingsSheet, OrientationAndResolutionPickers)
{
    // The fixture's default is the second horizontal preset, segment id 1; id 3 is the custom
    // segment, hidden with no custom size chosen.
    SheetFixture f; // HD 720p
    QButtonGroup *orientation = f.sheet->orientationPicker();
    QButtonGroup *resolution = f.sheet->resolutionPicker();
    EXPECT_EQ(orientation->checkedId(), int(ScreenMode::horizontal));
    EXPECT_EQ(resolution->checkedId(), 1);
    EXPECT_FALSE(resolution->button(3)->isVisibleTo(f.sheet));
    EXPECT_EQ(f.sheet->customResolutionButton()->text(), "Other...");

    // Switching to vertical moves the default to the portrait XGA preset, which has no segment, so
    // none is checked.
    orientation->button(int(ScreenMode::vertical))->click();
    EXPECT_EQ(f.sheet->draftProject().settings.defaultResolution.name, "XGA Portrait");
    EXPECT_EQ(resolution->checkedId(), -1); // a vertical preset has no segment
    EXPECT_EQ(f.sheet->resolutionLabel()->text(),
              QString::fromUtf8("XGA Portrait (768\u00D71024)"));
    // Plain text, so the label never interprets the resolution name as markup.
    EXPECT_EQ(f.sheet->resolutionLabel()->textFormat(), Qt::PlainText);

    // Picking a horizontal preset while vertical is lit re-lights the horizontal orientation.
    resolution->button(2)->click(); // "Full HD" is horizontal whatever the orientation
    EXPECT_EQ(f.sheet->draftProject().settings.defaultResolution.name, "Full HD 1080p");
    EXPECT_EQ(orientation->checkedId(), int(ScreenMode::horizontal));
    EXPECT_EQ(f.project().settings.defaultResolution.name, "HD 720p"); // not yet written
}

TEST(ProjectSettingsSheet, CustomSizeOpensOverTheSheetAndBecomesTheDefault)
{
    // Shown first so the custom-size sheet can open visibly over it.
    SheetFixture f;
    f.sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.sheet));
    // Vertical first so the custom sheet is prefilled from the portrait default, whose width of
    // 768 is below the minimum and shows an error.
    f.sheet->orientationPicker()->button(int(ScreenMode::vertical))->click();
    f.sheet->customResolutionButton()->click();
    auto *custom = f.sheet->findChild<CustomResolutionSheet *>();
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(custom->widthField()->text(), "768"); // portrait prefill, below the minimum
    EXPECT_FALSE(custom->errorText().isEmpty());
    custom->widthField()->setText("1080");
    custom->heightField()->setText("1920");
    custom->acceptButton()->click();

    const ScreenResolution tall = *ScreenResolution::custom(1080, 1920, ScreenMode::vertical);
    // Accepting makes the custom size the draft default and adds it to the custom list, showing
    // and checking segment 3 and relabelling the button "Edit...".
    EXPECT_EQ(f.sheet->draftProject().settings.defaultResolution, tall);
    EXPECT_EQ(f.sheet->draftProject().settings.customResolutions, QList<ScreenResolution>{tall});
    QButtonGroup *resolution = f.sheet->resolutionPicker();
    EXPECT_TRUE(resolution->button(3)->isVisible());
    EXPECT_EQ(resolution->checkedId(), 3);
    EXPECT_EQ(f.sheet->customResolutionButton()->text(), "Edit...");

    // A preset hides "Custom" but the size stays listed.
    resolution->button(0)->click();
    EXPECT_FALSE(resolution->button(3)->isVisible());
    EXPECT_EQ(f.sheet->draftProject().settings.customResolutions, QList<ScreenResolution>{tall});
    // update() writes the custom list even though a preset is the default.
    f.sheet->update();
    EXPECT_EQ(f.project().settings.customResolutions, QList<ScreenResolution>{tall});
}

// A form built outside any sheet: a row's title label has a fixed width and wraps, the control
// sits top-aligned in a shared column whether the title is long, empty or a toggle's, and the
// control takes the remaining width unless its own is fixed.
TEST(SettingsFormBlocks, TitlesKeepTheirColumnAndToggleReportsOnlyClicks)
{
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    auto *field = new QLineEdit;
    auto *narrow = new QLineEdit;
    narrow->setFixedWidth(80);
    auto *row = new SettingsRow("A title far too long for the label column", field);
    auto *empty = new SettingsRow("", narrow);
    // The title text is markup on purpose; the check below shows it stays plain text.
    auto *toggle = new SettingsToggle("<b>Show Grid</b>");
    for (QWidget *w : {static_cast<QWidget *>(row), static_cast<QWidget *>(empty),
                       static_cast<QWidget *>(toggle)})
        column->addWidget(w);
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    EXPECT_EQ(row->titleLabel()->width(), SettingsRow::titleWidth);
    EXPECT_GT(row->titleLabel()->height(), field->height()); // wrapped
    EXPECT_EQ(field->y(), row->titleLabel()->y());           // the control stays at the top
    EXPECT_EQ(field->x(), narrow->x());                      // an empty title keeps the column
    EXPECT_EQ(field->x(), toggle->checkBox()->x());
    EXPECT_GT(field->width(), 200); // the control takes the rest
    EXPECT_EQ(narrow->width(), 80);
    EXPECT_EQ(toggle->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(toggle->checkBox()->text().isEmpty());
    const QRect label = toggle->titleLabel()->geometry();
    const QRect box = toggle->checkBox()->geometry();
    // Label and check box are vertically centred on each other to within one pixel.
    EXPECT_NEAR(label.center().y(), box.center().y(), 1);

    QList<bool> reported;
    QObject::connect(toggle, &SettingsToggle::toggled, [&](bool on) { reported << on; });
    // setOn() changes the state without emitting `toggled`; only the click reports, with false.
    toggle->setOn(true);
    toggle->checkBox()->click();
    EXPECT_EQ(reported, QList<bool>{false});
    EXPECT_FALSE(toggle->isOn());
}

// The sheet opens at its fixed size and, once scrolled to the end, stays there after pending
// events run.
TEST(ProjectSettingsSheet, ShowsAtItsFixedSizeAndScrollsToTheEnd)
{
    StalloraDocument document = lobby();
    document.project.metadata.description = "Visitor check-in for the main entrance.";
    SheetFixture f(document);
    f.sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.sheet));
    EXPECT_EQ(f.sheet->size(), ProjectSettingsSheet::sheetSize);
    auto *scroll = f.sheet->findChild<QScrollArea *>();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
}
