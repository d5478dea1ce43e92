/*
 * Checks AppDelegate's launch behaviour against a real DocumentController: how the stored autosave
 * interval becomes the controller's delay, which visible windows make the app ready, and when
 * readiness arrives after the checks are scheduled or after the full set-up. Fixture members are
 * built in declaration order, so the temporary defaults exist before the controller and delegate
 * read them.
 */
#include "app/appdelegate.h"
#include "app/documentcontroller.h"
#include "common/testsupport.h"
#include "editor/editorservices.h"
#include "platform/userdefaults.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

class AppDelegateTest : public ::testing::Test
{
protected:
    TemporaryDefaults defaults;
    EditorServices services;
    DocumentController documents{services};
    AppDelegate delegate{documents};
};

TEST_F(AppDelegateTest, AutosaveDelayComesFromTheStoredInterval)
{
    // Each stored value and the delay it must give: a missing or zero value gives 300, values like
    // 2, -1 or "nan" give 5, and numeric text such as "90" is read as the number 90.
    const struct
    {
        const char *name;
        std::optional<QVariant> stored;
        double delay;
    } cases[] = {
        {"missing", std::nullopt, 300},
        {"zero", 0, 300},
        {"two", 2, 5},
        {"ten minutes", 600, 600},
        {"negative", -1, 5},
        {"not a number", "nan", 5},
        {"text", "90", 90},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            UserDefaults::standard().setValue("autoSaveInterval", *c.stored);
        else
            UserDefaults::standard().remove("autoSaveInterval");
        // The delay is reset to 1, a value no case expects, so an apply that leaves the delay
        // untouched fails instead of passing on the previous case's result.
        documents.setAutosaveDelay(1);
        delegate.applyAutosaveDelay();
        EXPECT_EQ(documents.autosaveDelay(), c.delay);
    }
}

TEST_F(AppDelegateTest, OnlyAVisibleWindowOtherThanAPaletteMakesTheAppReady)
{
    // Hidden windows never count, and the palette names must match exactly: "Inspector", with a
    // different case, still makes the app ready.
    const struct
    {
        const char *objectName;
        bool shown;
        bool ready;
    } cases[] = {
        {"document", false, false},
        {"componentLibrary", true, false},
        {"floatinginspector2", true, false},
        {"screens", true, false},
        {"", true, true},
        {"Inspector", true, true}, // case counts
        {"welcome", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.objectName);
        // Each case gets a new delegate because readiness, once reached, never goes back to false.
        AppDelegate fresh(documents);
        QWidget window;
        window.setObjectName(c.objectName);
        window.setVisible(c.shown);
        fresh.checkAppReadiness();
        EXPECT_EQ(fresh.isAppReady(), c.ready);
    }
}

TEST_F(AppDelegateTest, ReadinessComesAtTheFirstCheckThatSeesAWindow)
{
    QWidget window;
    window.show();
    QElapsedTimer clock;
    QList<qint64> readyAt;
    QObject::connect(&delegate, &AppDelegate::isAppReadyChanged,
                     [&] { readyAt << clock.elapsed(); });
    clock.start();
    delegate.scheduleReadinessChecks();
    EXPECT_FALSE(delegate.isAppReady()); // nothing is checked before the first delay

    QTRY_VERIFY_WITH_TIMEOUT(delegate.isAppReady(), 3000);
    // The signal must fire exactly once, even though more checks follow.
    ASSERT_EQ(readyAt.size(), 1);
    EXPECT_LT(readyAt[0], 800); // before the fallback
    QTest::qWait(800);          // the fallback and the next checks change nothing
    EXPECT_EQ(readyAt.size(), 1);
}

// With no window shown, only the fallback makes the app ready. The upper bound leaves room for
// timer lateness. A value of -2 would record a signal that reported false.
TEST_F(AppDelegateTest, ReadinessComesAfterEightTenthsOfASecondWhenNoWindowShows)
{
    QElapsedTimer clock;
    qint64 readyAt = -1;
    QObject::connect(&delegate, &AppDelegate::isAppReadyChanged,
                     [&](bool ready) { readyAt = ready ? clock.elapsed() : -2; });
    clock.start();
    delegate.setUpApplication();
    // With no stored interval, the set-up applies the default delay of 300 synchronously.
    EXPECT_EQ(documents.autosaveDelay(), 300);

    QTRY_VERIFY_WITH_TIMEOUT(delegate.isAppReady(), 3000);
    EXPECT_GE(readyAt, 790);
    EXPECT_LT(readyAt, 1400);

    // Ready stays ready: a later window changes nothing.
    QWidget window;
    window.show();
    delegate.checkAppReadiness();
    EXPECT_TRUE(delegate.isAppReady());
}

} // namespace
