/*
 * Launch set-up for the application. setUpApplication installs the crash reporter, applies the
 * stored autosave delay, queues activateApplication for the event loop and starts the readiness
 * timers. Readiness comes from checkAppReadiness, which scans the top-level widgets at each delay
 * in readinessCheckDelays, or from a fallback timer that calls setAppReady directly. setAppReady
 * checks m_isAppReady first, so isAppReadyChanged is emitted at most once. A process-wide
 * installer function, kept in a function-local static, can replace the real crash reporter
 * installation.
 */
#include "app/appdelegate.h"

#include "app/documentcontroller.h"
#include "app/documentwindow.h"
#include "app/launchanimationcontroller.h"
#include "deploy/deploysettings.h"
#include "platform/crashreporter.h"
#include "platform/userdefaults.h"

#include <QApplication>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Windows whose object name contains one of these are palettes, which never make the
// application ready.
const QString paletteWindowIdentifiers[] = {QStringLiteral("componentLibrary"),
                                            QStringLiteral("inspector"), QStringLiteral("screens")};

// Seconds; autosaveDelay lifts every stored interval, negative ones included, to at least this.
constexpr double minimumAutosaveDelay = 5;

// Function-local static, so it is shared by every delegate and exists before its first use; an
// empty function means the real reporter is installed.
std::function<void()> &crashReporterInstaller()
{
    static std::function<void()> installer;
    return installer;
}

// Matches by substring, so a name such as "inspectorPanel" also counts as a palette.
bool isPalette(const QWidget *window)
{
    const QString name = window->objectName();
    return std::any_of(std::begin(paletteWindowIdentifiers), std::end(paletteWindowIdentifiers),
                       [&](const QString &id) { return name.contains(id); });
}

} // namespace

AppDelegate::AppDelegate(DocumentController &documents, QObject *parent)
    : QObject(parent), m_documents(documents)
{}

void AppDelegate::setUpApplication()
{
    installCrashReporter();
    applyAutosaveDelay();
    // A zero-delay single shot runs activateApplication only after control returns to the event
    // loop, not inside this call.
    QTimer::singleShot(0, this, &AppDelegate::activateApplication);
    scheduleReadinessChecks();
}

void AppDelegate::installCrashReporter()
{
    // A non-empty replacement takes over completely; the real reporter is then not installed at
    // all.
    if (const auto &installer = crashReporterInstaller()) {
        installer();
        return;
    }
    const DeploySettings vendor = DeploySettings::fromUserDefaults();
    CrashReporter::install({
        .helperPath = CrashReporter::helperPath(),
        .appName = QCoreApplication::applicationName(),
        .appVersion = QStringLiteral(STALLORA_VERSION),
        .osVersion = QSysInfo::prettyProductName(),
        .endpoint = vendor.crashEndpoint,
        .supportEmail = vendor.supportEmail,
    });
}

void AppDelegate::setCrashReporterInstaller(std::function<void()> installer)
{
    crashReporterInstaller() = std::move(installer);
}

double AppDelegate::autosaveDelay(double storedInterval)
{
    // std::max with a NaN first would keep the NaN.
    if (std::isnan(storedInterval))
        return minimumAutosaveDelay;
    // Worked values: 0 gives 300 (the controller's default), 2 gives 5, -10 gives 5, and 600 stays
    // 600.
    const double interval =
        storedInterval == 0 ? DocumentController::defaultAutosaveDelay : storedInterval;
    return std::max(interval, minimumAutosaveDelay);
}

void AppDelegate::applyAutosaveDelay()
{
    m_documents.setAutosaveDelay(
        autosaveDelay(UserDefaults::standard().number(QStringLiteral("autoSaveInterval"), 0)));
}

void AppDelegate::activateApplication()
{
    if (!m_documents.windows().isEmpty()) {
        DocumentWindow *window = m_documents.windows().constFirst();
        window->raise();
        window->activateWindow();
    }
    // The flag is set before the animation shows, so a later call to activateApplication does not
    // show it again.
    if (!LaunchAnimationController::hasPlayedLaunchAnimation()) {
        LaunchAnimationController::setHasPlayedLaunchAnimation();
        LaunchAnimationController::shared().show({});
    }
}

void AppDelegate::scheduleReadinessChecks()
{
    // Every delay counts from now; the timers die with the delegate.
    for (const int delay : readinessCheckDelays)
        QTimer::singleShot(delay, this, &AppDelegate::checkAppReadiness);
    // At 800 ms the application becomes ready even if no non-palette window has appeared; the
    // checks from 1500 ms on then return at once.
    QTimer::singleShot(readinessFallbackDelay, this, &AppDelegate::setAppReady);
}

void AppDelegate::checkAppReadiness()
{
    if (m_isAppReady)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hidden windows and palettes are skipped: only a visible top-level widget that is not a
    // palette makes the application ready.
    if (std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
            return window->isVisible() && !isPalette(window);
        }))
        setAppReady();
}

void AppDelegate::setAppReady()
{
    if (m_isAppReady)
        return;
    m_isAppReady = true;
    emit isAppReadyChanged(true);
}
