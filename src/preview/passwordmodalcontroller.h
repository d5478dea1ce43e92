#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the exit password before a kiosk may quit. It reports the outcome and never closes
// itself: whoever shows it decides what follows. A plain widget rather than a dialog, so that
// Escape does not dismiss it behind the owner's back.
class PasswordModalController : public QWidget
{
    Q_OBJECT

public:
    enum class PasswordAction
    {
        quit,
        cancel
    };

    PasswordModalController(QString projectName, QString correctPassword,
                            std::function<void(PasswordAction)> onAction,
                            QWidget *parent = nullptr);

    QLineEdit *passwordField() const { return m_passwordField; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QPushButton *quitButton() const { return m_quitButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Compares the entry, unchanged, with the password. An empty password never matches: a kiosk
    // deployed without one cannot be left through this prompt.
    void checkPassword();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void focusFieldSoon();

    const QString m_projectName;
    const QString m_correctPassword;
    const std::function<void(PasswordAction)> m_onAction;
    QLineEdit *m_passwordField = nullptr;
    QLabel *m_messageLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_quitButton = nullptr;
};
