#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class AppDelegate;

// Starts the launch animation from a window: when the window comes on screen, or when the
// application becomes ready, as long as the animation has not played in this process.
class LaunchAnimationPresenter : public QObject
{
    Q_OBJECT

public:
    // Watches `window` and lives as long as it does.
    LaunchAnimationPresenter(QWidget *window, const AppDelegate &delegate);

    // True from this presenter's start request until the animation it started has ended.
    bool isPlaying() const { return m_isPlaying; }

    void playLaunchAnimationIfNeeded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<const AppDelegate> m_delegate;
    bool m_isPlaying = false;
};
