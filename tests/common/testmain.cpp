#include "testsupport.h"

#ifdef STALLORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char **argv)
{
    // Test discovery runs the binary without ctest's environment, so default to offscreen here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    // No test ever touches the user's own preferences.
    TemporaryDefaults defaults;
    return RUN_ALL_TESTS();
}
