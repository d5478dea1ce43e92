#include "testsupport.h"

#ifdef QT_WIDGETS_LIB
#include "app/appdelegate.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary without ctest's environment, so default to offscreen here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QT_WIDGETS_LIB
    // Web views need a GL context shared with the window system before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Tests (and CI) run as root, where Chromium refuses its sandbox; the product never does this.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
#endif
    TestApplication app(argc, argv);
#ifdef QT_WIDGETS_LIB
    // A crash alert nobody closes would hold the test run forever.
    AppDelegate::setCrashReporterInstaller([] {});
#endif
    // No test ever touches the user's own preferences.
    TemporaryDefaults defaults;
    const int result = RUN_ALL_TESTS();
    // Objects left to deferred deletion go before the process exits: a media player among them
    // would otherwise still be loading plugins on its own threads while the process ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
