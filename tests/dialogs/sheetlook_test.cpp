/*
 * Opens each project sheet in turn over a shown host window and checks how it looks. Each entry's
 * factory builds a new, unopened dialog parented to the host. The loop then marks it for deletion
 * on close, opens it and waits until it is exposed. It counts the buttons whose text matches the
 * entry's main action and compares the prominence of those and of "Cancel". Every factory reads
 * the same loaded state manager, and each sheet is closed before the next one is built.
 */
#include "common/buttonlook.h"
#include "common/testsupport.h"

#include "dialogs/customresolutionsheet.h"
#include "dialogs/preferencessheet.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/projectsetupsheet.h"
#include "dialogs/screeneditdialog.h"
#include "state/documentstatemanager.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Each sheet's main action is filled with the accent colour and titled in white, its "Cancel"
// is not; every sheet is a dialog to the window manager, without minimise or maximise.
TEST(ProjectSheets, MainActionWearsTheAccentAndSheetsAreDialogs)
{
    TemporaryDefaults defaults;
    StalloraDocument document = StalloraDocument::newDocument();
    // Gives the loaded project a deploy password, the same word the setup factory types into its
    // password field, before any sheet reads the manager.
    document.project.settings.deployPassword = "exit";
    auto manager = std::make_shared<DocumentStateManager>();
    manager->loadDocument(document);
    QWidget host;
    // The host is sized and shown first so that sheets parented to it can become exposed windows.
    host.resize(900, 800);
    host.show();

    // The name only labels failures through SCOPED_TRACE, and the factory must not open the dialog
    // itself. A null main means the sheet has no main action, so exactly zero matching buttons are
    // expected.
    struct Sheet
    {
        const char *name;
        std::function<QDialog *()> open;
        const char *main;
    };
    const QList<Sheet> sheets = {
        {"setup",
         [&] {
             // The main button is asserted enabled below, so the setup sheet gets a name and a
             // password typed in before it is returned.
             auto *sheet = new ProjectSetupSheet(manager, &host);
             QTest::keyClicks(sheet->nameField(), "Lobby");
             QTest::keyClicks(sheet->passwordField(), "exit");
             return sheet;
         },
         "Create Project"},
        {"settings", [&] { return new ProjectSettingsSheet(manager, &host); }, "Update"},
        {"custom size",
         [&] {
             return new CustomResolutionSheet([] { return ScreenMode::horizontal; },
                                              [](const ScreenResolution &) {}, &host);
         },
         "Use Custom Resolution"},
        {"rename",
         [&] {
             // Copies the first screen of the new document, so at(0) needs that document to hold
             // at least one screen. The read lambda returns this copy and write is left empty.
             const KioskScreen screen = document.project.screens.at(0);
             return new ScreenEditDialog({.read = [screen] { return screen; }, .write = {}}, &host);
         },
         "Save Changes"},
        {"preferences", [&] { return new PreferencesSheet(&host); }, nullptr},
    };
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.name);
        QDialog *sheet = s.open();
        // Sheets are made with new and never deleted by the test; closing at the end of each pass
        // frees them.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        // QDialog::open shows the sheet window-modal and returns at once, so the loop can inspect
        // it while it is open.
        sheet->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        EXPECT_TRUE(isPlainDialog(sheet));
        int mains = 0;
        for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
            if (button->text() == s.main) {
                ++mains;
                ASSERT_TRUE(button->isEnabled());
                EXPECT_TRUE(looksProminent(button));
            } else if (button->text() == "Cancel") {
                EXPECT_FALSE(looksProminent(button));
            }
        }
        // Exactly one button must carry the main text, so a sheet with two would fail here as well
        // as one with none.
        EXPECT_EQ(mains, s.main ? 1 : 0);
        sheet->close();
    }
}
