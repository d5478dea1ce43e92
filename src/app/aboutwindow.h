#pragma once

#include "platform/updateinfo.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdateChecker;
class UpdateView;

// The About window: icon, name, version and tagline, the update check, and buttons to the
// vendor's web site and help pages. There is one, made on first use centred on the screen and kept
// when closed.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    // The whole view's size, which the window keeps: a window 530 high would squeeze the view
    // below the size it asks for at 10-point fonts and below its minimum at 12 points.
    static constexpr QSize contentSize{400, 590};
    // How long "You're using the latest version" or "Couldn't check for updates" stays.
    static constexpr int noUpdateMessageMs = 3000;

    // The "About Stallora..." command: makes the window on first call, then shows, raises and
    // activates it.
    static AboutWindow *showShared();
    // The window if it has been made, else null.
    static AboutWindow *shared();

    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    void checkForUpdates();

    bool isCheckingUpdate() const { return m_isCheckingUpdate; }
    // "You're using the latest version": a version file was read and names no later version.
    bool isShowingNoUpdateMessage() const;
    // "Couldn't check for updates": the check got no usable answer.
    bool isShowingCheckFailedMessage() const;
    // The last update a check found; kept after its sheet closes.
    const std::optional<UpdateInfo> &updateInfo() const { return m_updateInfo; }
    // The "Update Available" sheet while it is open.
    UpdateView *updateView() const { return m_updateView; }
    // The connection the checks use (tests keep it off any proxy).
    QNetworkAccessManager &network() { return m_network; }

private:
    void handleUpdateFound(const UpdateInfo &info);
    // Shows `message` for three seconds.
    void handleNoUpdate(QLabel *message);
    void hideCheckMessages();
    void setCheckingUpdate(bool checking);

    QNetworkAccessManager m_network;
    std::unique_ptr<UpdateChecker> m_checker;
    bool m_isCheckingUpdate = false;
    std::optional<UpdateInfo> m_updateInfo;
    QPointer<UpdateView> m_updateView;
    QTimer m_checkMessageTimer;

    QPushButton *m_checkButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_noUpdateMessage = nullptr;
    QLabel *m_checkFailedMessage = nullptr;
};
