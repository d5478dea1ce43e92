#include "app/appdelegate.h"
#include "app/documentcontroller.h"
#include "common/testsupport.h"
#include "editor/editorservices.h"

#include <gtest/gtest.h>

// The launch set-up installs the crash reporter before anything else; the test main replaces it
// with one that does nothing, which this test swaps for a counting one.
TEST(AppDelegateCrashReporter, TheSetUpInstallsItOnceBeforeTheAutosaveDelay)
{
    TemporaryDefaults defaults;
    EditorServices services;
    DocumentController documents{services};
    documents.setAutosaveDelay(1);
    AppDelegate delegate{documents};
    int installs = 0;
    double delayWhenInstalled = 0;
    AppDelegate::setCrashReporterInstaller([&] {
        ++installs;
        delayWhenInstalled = documents.autosaveDelay();
    });
    delegate.setUpApplication();
    AppDelegate::setCrashReporterInstaller([] {});
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(delayWhenInstalled, 1);
    EXPECT_EQ(documents.autosaveDelay(), DocumentController::defaultAutosaveDelay);
}
