#pragma once

#include "model/kioskproject.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class PasswordModalController;

// The state a kiosk runtime mode would keep beside the editor: whether it is on, the deployed
// project, the shown screen and the exit-password prompt. Nothing in the editor creates it yet.
// Each setter notifies only when the value changes.
class KioskRuntimeManager : public QObject
{
    Q_OBJECT

public:
    explicit KioskRuntimeManager(QObject *parent = nullptr);
    // Deletes the prompt's window and controller.
    ~KioskRuntimeManager() override;

    bool isKioskMode() const { return m_isKioskMode; }
    void setKioskMode(bool on);

    const std::optional<KioskProject> &deployedProject() const { return m_deployedProject; }
    void setDeployedProject(std::optional<KioskProject> project);

    int currentScreenIndex() const { return m_currentScreenIndex; }
    void setCurrentScreenIndex(int index);

    bool showingPasswordModal() const { return m_showingPasswordModal; }
    void setShowingPasswordModal(bool showing);

    // Owned: given up to the manager, deleted when replaced or when the manager goes.
    QWidget *passwordWindow() const { return m_passwordWindow; }
    void setPasswordWindow(QWidget *window);
    PasswordModalController *passwordController() const;
    void setPasswordController(PasswordModalController *controller);

signals:
    void kioskModeChanged();
    void deployedProjectChanged();
    void currentScreenIndexChanged();
    void showingPasswordModalChanged();
    void passwordWindowChanged();
    void passwordControllerChanged();

private:
    bool m_isKioskMode = false;
    std::optional<KioskProject> m_deployedProject;
    int m_currentScreenIndex = 0;
    bool m_showingPasswordModal = false;
    QPointer<QWidget> m_passwordWindow;
    QPointer<QWidget> m_passwordController;
};
