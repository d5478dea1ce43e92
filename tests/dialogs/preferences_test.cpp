/*
 * Tests the preferences sheet against the user defaults store. PreferencesTest gives each test a
 * temporary defaults file, and restart points the standard store at that file again, so values
 * read back as a later run would see them. Tests show the sheet, drive its fields, pickers and
 * toggles with simulated input, then check both the widgets and the keys the store holds. Together
 * they fix when the sheet writes: the name on every keystroke, pickers when an option is
 * activated, the interval on Return or Close, and nothing on showing or closing alone.
 */
#include "common/modeltestsupport.h"
#include "common/testsupport.h"

#include "dialogs/fixedcheckbox.h"
#include "dialogs/preferences.h"
#include "dialogs/preferencessheet.h"
#include "platform/userdefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// storedKeys reports which of these keys the store holds, in this order, so a test can assert that
// a write touched only the expected keys.
const QStringList allKeys{"defaultProjectName",
                          "defaultResolution",
                          "autoSaveInterval",
                          "showWelcomeScreen",
                          "theme",
                          "componentLibraryLocation"};

class PreferencesTest : public ::testing::Test
{
protected:
    // defaults.filePath() names the file that writeIni overwrites and restart reopens.
    TemporaryDefaults defaults;
    // Each show replaces it, destroying the previous sheet.
    std::unique_ptr<PreferencesSheet> sheet;

    UserDefaults &stored() { return UserDefaults::standard(); }

    // The store as a later run of the program reads it: from the file, as text.
    void restart() { UserDefaults::setStandardFilePath(defaults.filePath()); }
    // Syncs first so nothing still pending is flushed over the file later. It then writes raw text
    // under the General group and reopens, so values arrive as strings, the way another run would
    // leave them.
    void writeIni(const QByteArray &general)
    {
        UserDefaults::standard().sync();
        ASSERT_TRUE(writeFile(defaults.filePath(), "[General]\n" + general));
        restart();
    }
    // A fresh sheet reads the store as it is now; the window must be exposed before keys are
    // simulated on it.
    PreferencesSheet *show()
    {
        sheet = std::make_unique<PreferencesSheet>();
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return sheet.get();
    }
    QStringList storedKeys()
    {
        QStringList keys;
        for (const QString &key : allKeys)
            if (stored().contains(key))
                keys << key;
        return keys;
    }
    // Commits an interval as a user would: focus, select all, type, then Return. For an empty text
    // nothing is typed, so Backspace removes the selection and Return commits an empty field.
    void commitInterval(const QString &text)
    {
        QLineEdit *field = sheet->intervalField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text.isEmpty() ? QString() : text);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

} // namespace

// The fields show built-in defaults while the store stays empty. Moving focus between fields and
// clicking Close must not write either, which the empty storedKeys after sync confirms.
TEST_F(PreferencesTest, ShowsTheDefaultsWithoutWritingThem)
{
    PreferencesSheet *s = show();
    EXPECT_EQ(s->projectNameField()->text(), "Untitled Kiosk Project");
    EXPECT_EQ(s->resolutionPicker()->currentText(), "Full HD 1080p");
    EXPECT_EQ(s->intervalField()->text(), "300");
    EXPECT_TRUE(s->welcomeScreenToggle()->isChecked());
    EXPECT_EQ(s->themePicker()->currentText(), "System");
    EXPECT_EQ(s->libraryLocationPicker()->currentText(), "Sidebar");
    // Tabbing through and closing writes nothing either.
    s->intervalField()->setFocus();
    s->projectNameField()->setFocus();
    s->closeButton()->click();
    EXPECT_FALSE(s->isVisible());
    stored().sync();
    EXPECT_EQ(storedKeys(), QStringList());
    // The tab widget's geometry is expected to equal PreferencesSheet::tabSize.
    EXPECT_EQ(s->tabs()->size(), PreferencesSheet::tabSize);
}

// Values are written as text, the way another run leaves them. The sheet maps stored codes to
// display names, such as uhd4k to 4K UHD and bottom to Bottom Panel, and shows 45.5 as the
// interval.
TEST_F(PreferencesTest, ReadsValuesThatAnEarlierRunWroteAsText)
{
    writeIni("defaultProjectName=Lobby\n"
             "defaultResolution=uhd4k\n"
             "autoSaveInterval=45.5\n"
             "showWelcomeScreen=false\n"
             "theme=dark\n"
             "componentLibraryLocation=bottom\n");
    PreferencesSheet *s = show();
    EXPECT_EQ(s->projectNameField()->text(), "Lobby");
    EXPECT_EQ(s->resolutionPicker()->currentText(), "4K UHD");
    EXPECT_EQ(s->intervalField()->text(), "45.5");
    EXPECT_FALSE(s->welcomeScreenToggle()->isChecked());
    EXPECT_EQ(s->themePicker()->currentText(), "Dark");
    EXPECT_EQ(s->libraryLocationPicker()->currentText(), "Bottom Panel");

    // What this window writes reads back the same after a restart.
    s->welcomeScreenToggle()->click();
    // The toggle goes from false to true and 12.25 is committed. After sync and restart the typed
    // readers return them as a bool and a double.
    commitInterval("12.25");
    stored().sync();
    restart();
    EXPECT_TRUE(Preferences::showWelcomeScreen(stored()));
    EXPECT_EQ(Preferences::autoSaveInterval(stored()), 12.25);
}

// Unusable values show defaults in the field and the toggle, 300 and checked, but a picker whose
// text matches no option selects nothing. Closing must leave the stored text in place; only an
// explicit choice replaces it.
TEST_F(PreferencesTest, UnusableStoredValuesShowDefaultsAndStayUntilChanged)
{
    writeIni("autoSaveInterval=soon\n"
             "showWelcomeScreen=maybe\n"
             "theme=sepia\n"
             "defaultResolution=8k\n");
    PreferencesSheet *s = show();
    EXPECT_EQ(s->intervalField()->text(), "300");
    EXPECT_TRUE(s->welcomeScreenToggle()->isChecked());
    EXPECT_EQ(s->themePicker()->currentIndex(), -1); // a text no option matches selects none
    EXPECT_EQ(s->resolutionPicker()->currentIndex(), -1);
    s->closeButton()->click();
    EXPECT_EQ(stored().value("autoSaveInterval").toString(), "soon");
    EXPECT_EQ(stored().value("showWelcomeScreen").toString(), "maybe");
    EXPECT_EQ(stored().value("theme").toString(), "sepia");

    s = show();
    // Activating index 2 stores dark in place of sepia.
    s->themePicker()->activated(2);
    EXPECT_EQ(stored().value("theme").toString(), "dark");
}

// The locale is pinned to US English so 1,234.5 reads with a group separator. Each rejected text,
// from abc to 90s, infinities and NaN included, leaves the stored 120 and shows it again. Every
// finite number is stored, even 0 and -5, and surrounding spaces are ignored.
TEST_F(PreferencesTest, IntervalStoresEveryFiniteNumberAndKeepsTheValueOtherwise)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    stored().setValue("autoSaveInterval", 120.0);
    show();
    const struct
    {
        const char *typed;
        double stored;
        const char *shown;
    } cases[] = {
        {"abc", 120, "120"}, {"", 120, "120"},      {"inf", 120, "120"},
        {"nan", 120, "120"}, {"1e999", 120, "120"}, {"90s", 120, "120"},
        {"0", 0, "0"},       {"-5", -5, "-5"},      {"1,234.5", 1234.5, "1,234.5"},
        {" 60 ", 60, "60"},  {"0.1", 0.1, "0.1"},
    };
    // Carries the expected stored value from case to case, since a rejected entry must leave the
    // previous one.
    double last = 120;
    for (const auto &c : cases) {
        stored().setValue("autoSaveInterval", last);
        commitInterval(c.typed);
        EXPECT_EQ(stored().number("autoSaveInterval"), c.stored) << c.typed;
        EXPECT_EQ(sheet->intervalField()->text(), c.shown) << c.typed;
        last = c.stored;
    }

    // The field follows a change of the locale.
    stored().setValue("autoSaveInterval", 1234.5);
    // Hiding and showing rereads the store. A LocaleChange event then reformats the field in
    // German, 1234.5 becoming 1.234,5, and German input 2,5 reads as 2.5.
    sheet->hide();
    sheet->show();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(sheet.get(), &change);
    EXPECT_EQ(sheet->intervalField()->text(), "1.234,5");
    commitInterval("2,5");
    EXPECT_EQ(stored().number("autoSaveInterval"), 2.5);
    // Restores the earlier default locale so later tests parse in it.
    QLocale::setDefault(previous);
}

// The name is written on every keystroke: clearing stores an empty string rather than removing the
// key, then typing Ab stores Ab, and no other key is touched. Pickers store their code when
// activated: resolution index 3 is uhd4k, library location index 1 is floating.
TEST_F(PreferencesTest, NameEveryKeystrokeAndPickersWhenChosen)
{
    PreferencesSheet *s = show();
    QLineEdit *name = s->projectNameField();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(stored().value("defaultProjectName"), QVariant(QString())); // cleared: ""
    QTest::keyClicks(name, "Ab");
    EXPECT_EQ(stored().string("defaultProjectName"), "Ab");
    EXPECT_EQ(storedKeys(), QStringList{"defaultProjectName"});

    s->resolutionPicker()->activated(3);
    s->libraryLocationPicker()->activated(1);
    EXPECT_EQ(stored().string("defaultResolution"), "uhd4k");
    EXPECT_EQ(stored().string("componentLibraryLocation"), "floating");
    // Showing again reads what is stored now.
    stored().setValue("defaultProjectName", "Elsewhere");
    s->hide();
    s->show();
    EXPECT_EQ(name->text(), "Elsewhere");
}

// The sheet holds 16 FixedCheckBox toggles, 10 of them checked. Neither a click nor Space changes
// any of them, and the defaults file stays empty after sync.
TEST_F(PreferencesTest, FixedTogglesKeepTheirStateAndStoreNothing)
{
    PreferencesSheet *s = show();
    const auto toggles = s->findChildren<FixedCheckBox *>();
    ASSERT_EQ(toggles.size(), 16);
    int on = 0;
    for (FixedCheckBox *toggle : toggles) {
        const bool before = toggle->isChecked();
        // A bool adds as 0 or 1, counting the checked toggles.
        on += before;
        toggle->click();
        QTest::keyClick(toggle, Qt::Key_Space);
        EXPECT_EQ(toggle->isChecked(), before) << toggle->text().toStdString();
    }
    EXPECT_EQ(on, 10);
    stored().sync();
    EXPECT_EQ(storedKeys(), QStringList());
    EXPECT_EQ(readFile(defaults.filePath()).trimmed(), QByteArray());
}

// No push button is default or autoDefault, so Return in a field or picker presses nothing and the
// sheet stays open. Escape rejects the dialog and drops a typed interval, leaving 120, while Close
// commits it and stores 5.
TEST_F(PreferencesTest, ReturnClosesNothingEscapeClosesWithoutCommitting)
{
    stored().setValue("autoSaveInterval", 120.0);
    PreferencesSheet *s = show();
    for (QPushButton *button : s->findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
    QTest::keyClick(s->projectNameField(), Qt::Key_Return);
    QTest::keyClick(s->themePicker(), Qt::Key_Return);
    EXPECT_TRUE(s->isVisible());

    QLineEdit *interval = s->intervalField();
    interval->setFocus();
    interval->selectAll();
    QTest::keyClicks(interval, "5");
    QTest::keyClick(interval, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->result(), QDialog::Rejected);
    EXPECT_EQ(stored().number("autoSaveInterval"), 120);

    // "Close" keeps a typed interval.
    s = show();
    s->intervalField()->setFocus();
    s->intervalField()->selectAll();
    QTest::keyClicks(s->intervalField(), "5");
    s->closeButton()->click();
    EXPECT_EQ(stored().number("autoSaveInterval"), 5);
}

TEST_F(PreferencesTest, EachTabHasOneFormPerSection)
{
    PreferencesSheet *s = show();
    for (int i = 0; i < s->tabs()->count(); ++i) {
        s->tabs()->setCurrentIndex(i);
        // Events are processed after switching so each tab is current before its group boxes are
        // inspected.
        QCoreApplication::processEvents();
        // One form per section.
        for (QGroupBox *section : s->tabs()->widget(i)->findChildren<QGroupBox *>())
            EXPECT_NE(qobject_cast<QFormLayout *>(section->layout()), nullptr);
    }
}
