/*
 * Holds the kiosk runtime state with setters that emit their signal only on a real change, and
 * owns the password prompt's window and controller, which may be one widget or parent and child.
 * Guarded pointers let each side see when the other has gone.
 */
#include "preview/kioskruntimemanager.h"

#include "preview/passwordmodalcontroller.h"

KioskRuntimeManager::KioskRuntimeManager(QObject *parent) : QObject(parent) {}

KioskRuntimeManager::~KioskRuntimeManager()
{
    // The controller may be a child of the window: deleting the window deletes it too, and its
    // guarded pointer then reads null.
    delete m_passwordWindow.data();
    delete m_passwordController.data();
}

void KioskRuntimeManager::setKioskMode(bool on)
{
    if (m_isKioskMode == on)
        return;
    m_isKioskMode = on;
    emit kioskModeChanged();
}

void KioskRuntimeManager::setDeployedProject(std::optional<KioskProject> project)
{
    // std::optional compares engaged state first and then the projects themselves, so assigning an
    // equal copy emits nothing.
    if (m_deployedProject == project)
        return;
    m_deployedProject = std::move(project);
    emit deployedProjectChanged();
}

void KioskRuntimeManager::setCurrentScreenIndex(int index)
{
    if (m_currentScreenIndex == index)
        return;
    m_currentScreenIndex = index;
    emit currentScreenIndexChanged();
}

void KioskRuntimeManager::setShowingPasswordModal(bool showing)
{
    if (m_showingPasswordModal == showing)
        return;
    m_showingPasswordModal = showing;
    emit showingPasswordModalChanged();
}

void KioskRuntimeManager::setPasswordWindow(QWidget *window)
{
    if (m_passwordWindow == window)
        return;
    QWidget *old = m_passwordWindow;
    m_passwordWindow = window;
    // A window still held as the controller is kept; deleteLater lets a widget that is inside one
    // of its own events, such as a button click that triggered this change, finish first.
    if (old && old != m_passwordController)
        old->deleteLater();
    emit passwordWindowChanged();
}

PasswordModalController *KioskRuntimeManager::passwordController() const
{
    // The guard is typed QWidget, so this cast holds only because the setter accepts nothing but a
    // PasswordModalController.
    return static_cast<PasswordModalController *>(m_passwordController.data());
}

void KioskRuntimeManager::setPasswordController(PasswordModalController *controller)
{
    if (m_passwordController == controller)
        return;
    QWidget *old = m_passwordController;
    m_passwordController = controller;
    if (old && old != m_passwordWindow)
        old->deleteLater();
    emit passwordControllerChanged();
}
