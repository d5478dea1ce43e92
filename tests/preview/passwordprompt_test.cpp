/*
 * Tests the password prompt used to leave a kiosk, and the runtime manager that owns it. Prompt
 * builds a PasswordModalController whose callback appends each PasswordAction to a list, shows it,
 * and drives it by setting the field and pressing Return or clicking its buttons. The checks cover
 * exact matching, the empty-password rule, what a failed attempt resets, and the message's text
 * and layout at a fixed 400-point width. Other checks cover the manager's change-only signals and
 * its ownership of the prompt window.
 */
#include "preview/kioskruntimemanager.h"
#include "preview/passwordmodalcontroller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Action = PasswordModalController::PasswordAction;

struct Prompt
{
    // Declared before controller, so the list is built before the controller that holds a callback
    // appending to it, and is destroyed after it.
    QList<Action> actions;
    PasswordModalController controller;

    Prompt(const QString &name, const QString &password)
        : controller(name, password, [this](Action action) { actions << action; })
    {
        controller.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&controller));
        // Lets events queued by showing the prompt run before anything is typed.
        QCoreApplication::processEvents();
    }

    void typeAndReturn(const QString &text)
    {
        controller.passwordField()->setText(text);
        // Return goes to the field, the way a user would submit.
        QTest::keyClick(controller.passwordField(), Qt::Key_Return);
    }
};

const QString wrongText = QStringLiteral("Incorrect password. Please try again.");

TEST(PasswordPrompt, EntriesAreComparedExactlyOncePerAttempt)
{
    const struct
    {
        const char *name;
        QString password;
        QString entry;
        bool quits;
    } cases[] = {
        {"right", "k7 Secret", "k7 Secret", true},
        {"trailing space", "k7", "k7 ", false},
        {"other case", "k7", "K7", false},
        {"empty entry", "k7", "", false},
        // A kiosk deployed without a password cannot be left through the prompt.
        {"empty password, empty entry", "", "", false},
        {"empty password, any entry", "", "x", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Prompt prompt(QStringLiteral("Lobby"), c.password);
        prompt.typeAndReturn(c.entry);
        if (c.quits) {
            EXPECT_EQ(prompt.actions, QList<Action>{Action::quit});
            continue;
        }
        // Each rejected entry leaves no action, shows the fixed message and clears the field. Once
        // queued events have run, focus is back in the field.
        EXPECT_TRUE(prompt.actions.isEmpty());
        EXPECT_EQ(prompt.controller.messageLabel()->text(), wrongText);
        EXPECT_TRUE(prompt.controller.passwordField()->text().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompt.controller.passwordField()->hasFocus());
    }
}

TEST(PasswordPrompt, ReturnAndQuitCheckOnceAndCancelAlwaysCancels)
{
    Prompt prompt(QStringLiteral("Lobby"), QStringLiteral("k7"));
    // Return reaches the prompt once, through the field: one quit, not two.
    prompt.typeAndReturn(QStringLiteral("k7"));
    EXPECT_EQ(prompt.actions, QList<Action>{Action::quit});

    prompt.actions.clear();
    // The Quit button checks the field just as Return does, so the right entry quits.
    prompt.controller.passwordField()->setText(QStringLiteral("k7"));
    prompt.controller.quitButton()->click();
    EXPECT_EQ(prompt.actions, QList<Action>{Action::quit});

    prompt.actions.clear();
    prompt.controller.passwordField()->setText(QStringLiteral("whatever"));
    // Cancel reports cancel whatever the field holds.
    prompt.controller.cancelButton()->click();
    EXPECT_EQ(prompt.actions, QList<Action>{Action::cancel});
    // Escape does not dismiss it: only its owner closes it.
    QTest::keyClick(prompt.controller.passwordField(), Qt::Key_Escape);
    EXPECT_TRUE(prompt.controller.isVisible());
}

TEST(PasswordPrompt, TheMessageNamesTheProjectAsPlainTextAndWrapsInsideTheMargins)
{
    // Markup-like text plus forty extra words tests both plain-text display and wrapping.
    const QString name =
        QStringLiteral("<b>Lobby</b> ") + QString(QStringLiteral("word ")).repeated(40);
    Prompt prompt(name, QStringLiteral("k7"));
    const QLabel *message = prompt.controller.messageLabel();
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    // The tags appear literally inside the quotes, so the name is not rendered as rich text.
    EXPECT_TRUE(message->text().contains(QStringLiteral("'<b>Lobby</b> word")));
    EXPECT_EQ(prompt.controller.width(), 400);
    // The message keeps a 20-point margin on each side inside the 400-wide prompt.
    EXPECT_LE(message->geometry().right(), 400 - 20);
    EXPECT_GE(message->geometry().left(), 20);
    EXPECT_EQ(prompt.controller.passwordField()->echoMode(), QLineEdit::Password);
}

TEST(PasswordPrompt, EveryLineOfTheMessageIsShownWholeAndOnlyALongOneGrowsThePrompt)
{
    // Words added to the name until the message needs that many lines at the label's width.
    const QFontMetrics metrics =
        PasswordModalController(QString(), QString(), [](Action) {}).messageLabel()->fontMetrics();
    const auto lines = [&](const QString &name) {
        const QString message =
            QStringLiteral("Enter the password for '%1' to quit the kiosk application.").arg(name);
        // The message is wrapped at 400 − 2 × 20 = 360 points, and its height divided by the line
        // spacing gives its line count.
        return metrics.boundingRect(QRect(0, 0, 400 - 2 * 20, 10000), Qt::TextWordWrap, message)
                   .height() /
               metrics.lineSpacing();
    };
    for (const int wanted : {1, 3, 4, 7}) {
        SCOPED_TRACE(wanted);
        QString name = QStringLiteral("Lobby");
        // Adds one word at a time and stops at the first name that reaches the wanted count. The
        // ASSERT catches a word that jumps past it.
        while (lines(name) < wanted)
            name += QStringLiteral(" Visitor");
        ASSERT_EQ(lines(name), wanted);

        Prompt prompt(name, QStringLiteral("k7"));
        const PasswordModalController &controller = prompt.controller;
        const QLabel *label = controller.messageLabel();
        // Up to three lines the prompt keeps the size it was drawn at; beyond, only its height
        // grows.
        if (wanted <= 3)
            EXPECT_EQ(controller.size(), QSize(400, 200));
        else
            EXPECT_GT(controller.height(), 200);
        EXPECT_EQ(controller.width(), 400);
        // Every line at its full height, within the margins and above the field.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_GE(label->height(), wanted * metrics.lineSpacing());
        EXPECT_EQ(label->geometry().left(), 20);
        // right() is left + width − 1, so a label 360 wide that starts at 20 ends at 379.
        EXPECT_EQ(label->geometry().right(), 400 - 20 - 1);
        EXPECT_LE(label->geometry().bottom(), controller.passwordField()->geometry().top());
        // The field and the Quit button keep at least their preferred heights and stay inside the
        // grown prompt.
        for (const QWidget *widget : {static_cast<const QWidget *>(controller.passwordField()),
                                      static_cast<const QWidget *>(controller.quitButton())}) {
            EXPECT_GE(widget->height(), widget->sizeHint().height());
            EXPECT_LE(widget->geometry().bottom(), controller.height() - 1);
        }
    }
}

TEST(KioskRuntimeManager, NotifiesOnlyOnChangeAndOwnsThePrompt)
{
    QPointer<QWidget> window;
    QPointer<PasswordModalController> controller;
    {
        KioskRuntimeManager manager;
        QSignalSpy project(&manager, &KioskRuntimeManager::deployedProjectChanged);
        QSignalSpy index(&manager, &KioskRuntimeManager::currentScreenIndexChanged);
        QSignalSpy mode(&manager, &KioskRuntimeManager::kioskModeChanged);

        const KioskProject lobby = KioskProject::init();
        // nullopt emits nothing, so the manager starts without a project. The first lobby emits,
        // the same lobby again does not, and the renamed copy does: two signals in all.
        manager.setDeployedProject(std::nullopt);
        manager.setDeployedProject(lobby);
        manager.setDeployedProject(lobby);
        KioskProject renamed = lobby;
        renamed.metadata.name = QStringLiteral("Hall");
        manager.setDeployedProject(renamed);
        EXPECT_EQ(project.count(), 2);

        // Index 0 and kiosk mode false match the starting values, so only the changes to 2 and to
        // true emit.
        manager.setCurrentScreenIndex(0);
        manager.setCurrentScreenIndex(2);
        manager.setKioskMode(false);
        manager.setKioskMode(true);
        EXPECT_EQ(index.count(), 1);
        EXPECT_EQ(mode.count(), 1);

        window = new QWidget;
        // The controller is a child of the window, and both are handed to the manager.
        controller = new PasswordModalController(
            QStringLiteral("Hall"), QStringLiteral("k7"), [](Action) {}, window);
        manager.setPasswordWindow(window);
        manager.setPasswordController(controller);
        EXPECT_EQ(manager.passwordController(), controller.data());
    }
    // Destroying the manager at the end of the block deleted both the window and the controller,
    // so neither outlives it.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(controller.isNull());
}

} // namespace
