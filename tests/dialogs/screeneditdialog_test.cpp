/*
 * Tests the screen edit dialog through a fixture that opens it over a screen the fixture holds,
 * reading that screen and appending every written screen to a list. Each test drives the name
 * field and buttons with QTest, then checks what the dialog shows, whether it is still open, and
 * what reached the write callback.
 */
#include "dialogs/screeneditdialog.h"
#include "state/statetestsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog on a screen held here, recording what it writes.
struct DialogFixture
{
    KioskScreen screen = makeScreen("Welcome");
    // Every screen the dialog wrote, in order; staying empty means nothing was saved.
    QList<KioskScreen> written;
    std::unique_ptr<ScreenEditDialog> dialog;

    // Adds `components` label components so the count badge can be checked. The lambdas capture
    // `this`, so the dialog must not outlive the fixture; declaring it last makes it the first
    // member destroyed.
    explicit DialogFixture(int components = 2)
    {
        screen.resolution = *ScreenResolution::custom(1366, 1024, ScreenMode::horizontal);
        for (int i = 0; i < components; ++i)
            screen.components.append(makeComponent(ComponentType::label, {0, 0}, {1, 1}));
        dialog = std::make_unique<ScreenEditDialog>(ScreenEditDialog::Binding{
            .read = [this] { return screen; },
            .write = [this](const KioskScreen &s) { written.append(s); }});
        dialog->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Replaces the whole name by selecting it and typing key by key, so the text arrives through
    // the field's typing path rather than setText.
    void type(const QString &text)
    {
        dialog->nameField()->selectAll();
        QTest::keyClicks(dialog->nameField(), text);
    }
};

} // namespace

TEST(ScreenEditDialog, OpensWithTheScreensCurrentNameAndFacts)
{
    DialogFixture f;
    EXPECT_EQ(f.dialog->nameField()->text(), "Welcome");
    EXPECT_TRUE(f.dialog->saveButton()->isEnabled());
    EXPECT_EQ(f.dialog->sizeLabel()->text(), "1366 × 1024 pixels");
    EXPECT_EQ(f.dialog->countBadge()->text(), "2 components");
    // The dialog keeps one fixed size.
    EXPECT_EQ(f.dialog->size(), QSize(400, 300));
    // Zero and one still read "components": the badge has no singular form.
    for (int count : {0, 1}) {
        DialogFixture g(count);
        EXPECT_EQ(g.dialog->countBadge()->text(), QString::number(count) + " components");
    }
}

TEST(ScreenEditDialog, ShownAgainItKeepsWhatWasTyped)
{
    DialogFixture f;
    f.type("Lobby");
    // A later change to the held screen must not reach the open dialog; hiding, minimising and
    // showing again keep the typed text instead of reading the screen anew.
    f.screen.name = "Renamed elsewhere";
    f.dialog->showMinimized();
    f.dialog->showNormal();
    f.dialog->hide();
    f.dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.dialog.get()));
    EXPECT_EQ(f.dialog->nameField()->text(), "Lobby");
}

TEST(ScreenEditDialog, BlankNamesCannotBeSavedOthersAreStoredAsTyped)
{
    DialogFixture f;
    // Empty and whitespace-only names disable Save.
    for (const QString blank : {"", "   ", "\t", " \t  "}) {
        f.dialog->nameField()->setText(blank);
        EXPECT_FALSE(f.dialog->saveButton()->isEnabled()) << '"' << blank.toStdString() << '"';
    }
    // A newline counts as blank as well.
    f.dialog->nameField()->setText(" \n ");
    EXPECT_FALSE(f.dialog->saveButton()->isEnabled());
    // A very long name must not resize the dialog.
    f.dialog->nameField()->setText(QString(500, u'W'));
    EXPECT_EQ(f.dialog->size(), QSize(400, 300));
    // Surrounding blanks and markup-like text make a valid name and are written exactly as typed,
    // neither trimmed nor escaped.
    f.type("  Menu <b>2</b> ");
    EXPECT_TRUE(f.dialog->saveButton()->isEnabled());

    QTest::mouseClick(f.dialog->saveButton(), Qt::LeftButton);
    ASSERT_EQ(f.written.size(), 1);
    // Only the name may differ from the held screen; everything else is written back unchanged.
    KioskScreen expected = f.screen;
    expected.name = "  Menu <b>2</b> ";
    EXPECT_EQ(f.written.at(0), expected);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
}

TEST(ScreenEditDialog, ReturnDoesNothingAndCancelOrEscapeWriteNothing)
{
    DialogFixture f;
    f.type("Other");
    f.dialog->nameField()->setFocus();
    // Neither Return nor Enter acts as a default button: the dialog stays open and writes nothing.
    QTest::keyClick(f.dialog->nameField(), Qt::Key_Return);
    QTest::keyClick(f.dialog->nameField(), Qt::Key_Enter);
    EXPECT_TRUE(f.dialog->isVisible());
    EXPECT_TRUE(f.written.isEmpty());

    QTest::mouseClick(f.dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_TRUE(f.written.isEmpty());

    DialogFixture g;
    g.type("Other");
    QTest::keyClick(g.dialog->nameField(), Qt::Key_Escape);
    EXPECT_FALSE(g.dialog->isVisible());
    EXPECT_TRUE(g.written.isEmpty());

    // Detached (its palette has moved on), even Save writes nothing.
    DialogFixture h;
    h.dialog->detach();
    QTest::mouseClick(h.dialog->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(h.written.isEmpty());
}
