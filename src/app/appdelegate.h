#pragma once

#include <QObject>

#include <array>
#include <functional>

class DocumentController;

// Runs the launch set-up once the event loop has started, and decides when the application
// counts as ready: as soon as a window other than the palettes is on screen, and 0.8 seconds
// after the set-up at the latest. Readiness comes once and stays.
class AppDelegate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAppReady READ isAppReady NOTIFY isAppReadyChanged)

public:
    // Milliseconds after the set-up.
    static constexpr std::array<int, 6> readinessCheckDelays{100, 350, 750, 1500, 2500, 4000};
    static constexpr int readinessFallbackDelay = 800;

    explicit AppDelegate(DocumentController &documents, QObject *parent = nullptr);

    bool isAppReady() const { return m_isAppReady; }

    void setUpApplication();
    // Sets the autosave delay from the stored "autoSaveInterval".
    void applyAutosaveDelay();
    void activateApplication();
    void scheduleReadinessChecks();
    void checkAppReadiness();

    // The autosave delay, in seconds, for a stored interval: 300 for none (0), never below 5.
    static double autosaveDelay(double storedInterval);

    // Replaces the crash reporter that the set-up installs; tests of the application install one
    // that does nothing, since a crash alert nobody closes would hold them forever. An empty
    // function restores the real one.
    static void setCrashReporterInstaller(std::function<void()> installer);

signals:
    void isAppReadyChanged(bool ready);

private:
    void installCrashReporter();
    void setAppReady();

    DocumentController &m_documents;
    bool m_isAppReady = false;
};
