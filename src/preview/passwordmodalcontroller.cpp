#include "preview/passwordmodalcontroller.h"

#include "components/platformstyle.h"
#include "platform/l10n.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

PasswordModalController::PasswordModalController(QString projectName, QString correctPassword,
                                                 std::function<void(PasswordAction)> onAction,
                                                 QWidget *parent)
    : QWidget(parent), m_projectName(std::move(projectName)),
      m_correctPassword(std::move(correctPassword)), m_onAction(std::move(onAction))
{
    setupUi();
}

void PasswordModalController::setupUi()
{
    constexpr int drawnWidth = 400;
    constexpr int drawnHeight = 200;
    // Text is sized in the units of the window's own 400 by 200: three lines of message
    // fit between the title and the field, as the layout was drawn for. A longer message grows
    // the prompt downwards (below).
    auto *title = new QLabel(L10n::tr("Enter Password to Quit"), this);
    title->setFont(PlatformStyle::systemFont(16, QFont::Bold));

    // The project name comes from the deployed file: plain text, and wrapped so that a long name
    // grows the label downwards instead of widening the prompt.
    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setText(
        L10n::tr("Enter the password for '%1' to quit the kiosk application.").arg(m_projectName));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_messageLabel->setFont(PlatformStyle::systemFont(12));
    m_messageLabel->setForegroundRole(QPalette::PlaceholderText);

    m_passwordField = new QLineEdit(this);
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setPlaceholderText(L10n::tr("Enter password"));
    m_passwordField->setFixedHeight(24);

    m_cancelButton = new QPushButton(L10n::tr("Cancel"), this);
    m_quitButton = new QPushButton(L10n::tr("Quit"), this);
    m_quitButton->setDefault(true);
    connect(m_cancelButton, &QPushButton::clicked, this,
            [this] { m_onAction(PasswordAction::cancel); });
    connect(m_quitButton, &QPushButton::clicked, this, &PasswordModalController::checkPassword);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_cancelButton, 1);
    buttons->addWidget(m_quitButton, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(10);
    layout->addWidget(m_messageLabel, 1);
    layout->addSpacing(20);
    layout->addWidget(m_passwordField);
    layout->addSpacing(20);
    layout->addLayout(buttons);

    // A long project name makes the message four lines or more, which the drawn 200 would cut
    // in half: the prompt grows to hold every line whole, and never shrinks below its size.
    setFixedWidth(drawnWidth);
    setFixedHeight(std::max(drawnHeight, layout->totalHeightForWidth(drawnWidth)));
}

void PasswordModalController::checkPassword()
{
    const QString entry = m_passwordField->text();
    if (!m_correctPassword.isEmpty() && entry == m_correctPassword) {
        m_onAction(PasswordAction::quit);
        return;
    }
    m_messageLabel->setText(L10n::tr("Incorrect password. Please try again."));
    m_passwordField->clear();
    focusFieldSoon();
}

void PasswordModalController::keyPressEvent(QKeyEvent *event)
{
    // The field passes Return on to us after emitting returnPressed, which stays unconnected:
    // this is the one place that checks, so one key press is one attempt.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        checkPassword();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PasswordModalController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    focusFieldSoon();
}

void PasswordModalController::focusFieldSoon()
{
    QTimer::singleShot(0, this, [this] { m_passwordField->setFocus(Qt::OtherFocusReason); });
}
