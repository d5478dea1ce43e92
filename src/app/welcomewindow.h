#pragma once

#include <QWidget>

// Greets a first-time user: the application icon, a title, what the application does and a
// "Get Started" button, which records that the welcome has been seen and closes the window. It
// opens centred on the screen.
class WelcomeWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize fixedSize{480, 500};

    explicit WelcomeWindow(QWidget *parent = nullptr);

    // The action of "Get Started".
    void getStarted();

signals:
    // "Get Started" was pressed; the window closes right after.
    void gettingStarted();
    // The window has closed, by "Get Started" or by the user.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};
