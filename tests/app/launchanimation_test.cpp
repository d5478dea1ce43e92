/*
 * Checks the launch animation at three levels: the sizing and timeline functions, the painted
 * overlay, and the shared controller driven by presenters and the application delegate. The
 * controller is a process-wide singleton, and its played flag and compositor override persist
 * between tests. For that reason the fixture resets both and closes any panel around every test.
 * Presenters and the delegate only ask for the animation; whether it plays depends on readiness
 * and on whether it has already played.
 */
#include "app/appdelegate.h"
#include "app/documentcontroller.h"
#include "app/launchanimation.h"
#include "app/launchanimationcontroller.h"
#include "app/launchanimationpresenter.h"
#include "common/testsupport.h"
#include "editor/editorservices.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LaunchAnimation::Frame;
using LaunchAnimation::Metrics;

// Expected values are 0.24 and 0.0045 of the smaller side, with floors of 140 and 3. A side of
// 1080 gives 259.2 and 4.86, while 583 gives 139.92 and 2.62, and both are raised to the floors.
// Empty and negative sizes also fall to the floors.
TEST(LaunchAnimation, MetricsFollowTheSmallerSide)
{
    const struct
    {
        QSizeF size;
        double ringDiameter;
        double strokeWidth;
    } cases[] = {
        {{1920, 1080}, 259.2, 4.86},
        {{1024, 768}, 184.32, 3.456},
        {{583, 2000}, 140, 3},
        {{666, 666}, 159.84, 3},
        {{0, 0}, 140, 3},
        {{-5, 10}, 140, 3},
    };
    for (const auto &c : cases) {
        const Metrics metrics = Metrics::forSize(c.size);
        EXPECT_NEAR(metrics.ringDiameter, c.ringDiameter, 1e-9) << c.size.width();
        EXPECT_NEAR(metrics.strokeWidth, c.strokeWidth, 1e-9) << c.size.width();
        EXPECT_EQ(metrics.expansionScale, 3.6);
    }
}

TEST(LaunchAnimation, FramesFollowTheTimeline)
{
    const auto ease = [](double t) { return LaunchAnimation::easeOut().valueForProgress(t); };
    // Times before zero clamp to the first frame, and from 1.1 s on the frame holds still. At 0.55
    // s the ring has used half of its 1.1 s growth, so its scale is 0.1 + 3.5 × 0.6843 ≈ 2.495 and
    // its opacity is 0.85 × 0.3157 ≈ 0.268.
    const struct
    {
        double seconds;
        Frame expected;
    } cases[] = {
        {0, {0.1, 0.85, 0.001, 0}},
        {-1, {0.1, 0.85, 0.001, 0}},
        // The logo is full size at 0.55 s but began fading at 0.5 s.
        {0.55, {0.1 + 3.5 * ease(0.5), 0.85 * (1 - ease(0.5)), 1, 1 - ease(0.05 / 0.55)}},
        {1.1, {3.6, 0, 1, 0}},
        {1.3, {3.6, 0, 1, 0}},
        {5, {3.6, 0, 1, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seconds);
        const Frame frame = LaunchAnimation::frameAt(c.seconds);
        EXPECT_NEAR(frame.ringScale, c.expected.ringScale, 1e-6);
        EXPECT_NEAR(frame.ringOpacity, c.expected.ringOpacity, 1e-6);
        EXPECT_NEAR(frame.logoScale, c.expected.logoScale, 1e-6);
        EXPECT_NEAR(frame.logoOpacity, c.expected.logoOpacity, 1e-6);
    }
    // The curve itself: the cubic Bézier (0,0)–(0.58,1)–(1,1) at half time.
    EXPECT_NEAR(ease(0.5), 0.6843, 0.001);
}

TEST(LaunchAnimation, TwoFramesAsPictures)
{
    const QSize size(1024, 768);
    const QColor desktop(236, 236, 236); // to see the translucent layers against
    QTemporaryDir folder;
    // Each frame is painted over an opaque grey, saved as a PNG and read back, so the checks see
    // the stored pixels.
    for (const double seconds : {0.3, 0.7}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(desktop);
        QPainter painter(&image);
        const Metrics metrics = Metrics::forSize(size);
        const Frame frame = LaunchAnimation::frameAt(seconds);
        LaunchAnimation::paint(painter, QRectF(QPointF(0, 0), size), metrics, frame);
        painter.end();
        const QString file =
            folder.filePath(QStringLiteral("overlay-%1ms.png").arg(seconds * 1000));
        ASSERT_TRUE(image.save(file));
        const QImage shown(file);
        // The overlay leaves its corners alone and draws in its centre.
        EXPECT_EQ(shown.pixelColor(0, 0), desktop);
        EXPECT_NE(shown.pixelColor(512, 384), desktop);
        // The ring, in the brand's blue, where the frame says it has grown to.
        const int ringRight = 512 + int(std::lround(metrics.ringDiameter / 2 * frame.ringScale));
        const QColor ring = shown.pixelColor(ringRight, 384);
        // Requiring blue to exceed red by more than 10 keeps the grey background from passing; 20
        // pixels further out nothing may be drawn.
        EXPECT_GT(ring.blue(), ring.red() + 10) << ringRight;
        EXPECT_EQ(shown.pixelColor(ringRight + 20, 384), desktop);
    }
}

class LaunchAnimationControllerTest : public ::testing::Test
{
protected:
    LaunchAnimationController &controller = LaunchAnimationController::shared();

    void SetUp() override { LaunchAnimationController::resetHasPlayedForTesting(); }
    // The deferred-delete flush destroys the closed panel now rather than inside a later test's
    // event loop.
    void TearDown() override
    {
        LaunchAnimationController::setCompositorRunsForTesting(std::nullopt);
        controller.close();
        LaunchAnimationController::resetHasPlayedForTesting();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LaunchAnimationControllerTest, ShowsForOnePointThreeSecondsThenCompletesOnce)
{
    // The panel is created in both cases but is shown only when a compositor runs.
    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited ? "composited" : "no compositor");
        LaunchAnimationController::setCompositorRunsForTesting(composited);
        int completions = 0;
        int secondCompletions = 0;
        QElapsedTimer clock;
        clock.start();
        controller.show([&] { ++completions; });
        QPointer<LaunchAnimationOverlay> panel = controller.panel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->isVisible(), composited);
        // A second show while the first runs keeps the same panel and never calls its callback.
        controller.show([&] { ++secondCompletions; }); // while showing: nothing
        EXPECT_EQ(controller.panel(), panel);

        EXPECT_TRUE(QTest::qWaitFor([&] { return completions > 0; }, 5000));
        EXPECT_GE(clock.elapsed(), LaunchAnimation::durationMs - 50);
        EXPECT_EQ(controller.panel(), nullptr);
        // The panel is deleted only when deferred deletes are sent, so the guarded pointer turns
        // null here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(panel);
        QTest::qWait(50);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(secondCompletions, 0);
    }
}

TEST_F(LaunchAnimationControllerTest, ThePanelCoversTheScreenAndIgnoresInput)
{
    LaunchAnimationController::setCompositorRunsForTesting(true);
    controller.show({});
    LaunchAnimationOverlay *panel = controller.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QGuiApplication::primaryScreen()->geometry());
    // A frameless, always-on-top tool window that takes neither focus nor input, so the window
    // beneath keeps the keyboard and the pointer.
    for (const Qt::WindowType flag :
         {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus,
          Qt::WindowTransparentForInput, Qt::X11BypassWindowManagerHint})
        EXPECT_TRUE(panel->windowFlags().testFlag(flag)) << flag;
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_NE(QGuiApplication::focusWindow(), panel->windowHandle());
}

TEST_F(LaunchAnimationControllerTest, OffscreenIsNotComposited)
{
    // With no override set, the real check reports no compositor on the offscreen platform.
    EXPECT_FALSE(LaunchAnimationController::compositorRuns());
}

TEST_F(LaunchAnimationControllerTest, PlaysOncePerProcessWhoeverAsks)
{
    TemporaryDefaults defaults;
    EditorServices services;
    DocumentController documents(services);
    AppDelegate delegate(documents);
    QWidget first;
    QWidget second;
    LaunchAnimationPresenter firstPresenter(&first, delegate);
    LaunchAnimationPresenter secondPresenter(&second, delegate);

    // Not ready: coming on screen does nothing.
    first.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(firstPresenter.isPlaying());
    EXPECT_FALSE(LaunchAnimationController::hasPlayedLaunchAnimation());

    // Readiness starts it from the first presenter; the second one's task finds it played.
    second.show();
    // Readiness marks both presenters as playing at once; after one event-loop turn, the second
    // presenter's queued task finds the flag set and stops.
    delegate.checkAppReadiness();
    ASSERT_TRUE(delegate.isAppReady());
    EXPECT_TRUE(firstPresenter.isPlaying());
    EXPECT_TRUE(secondPresenter.isPlaying());
    QCoreApplication::processEvents();
    EXPECT_TRUE(LaunchAnimationController::hasPlayedLaunchAnimation());
    EXPECT_TRUE(firstPresenter.isPlaying());
    EXPECT_FALSE(secondPresenter.isPlaying());
    QPointer<LaunchAnimationOverlay> panel = controller.panel();
    ASSERT_TRUE(panel);

    // The delegate's own start, and a window shown later, find it played.
    delegate.activateApplication();
    QWidget later;
    LaunchAnimationPresenter laterPresenter(&later, delegate);
    later.show();
    QCoreApplication::processEvents();
    // A presenter whose window appears after the animation has played does not start it again.
    EXPECT_FALSE(laterPresenter.isPlaying());
    EXPECT_EQ(controller.panel(), panel);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !firstPresenter.isPlaying(); }, 5000));
    EXPECT_EQ(controller.panel(), nullptr);
}

TEST_F(LaunchAnimationControllerTest, TheDelegateStartsItOnlyTheFirstTime)
{
    TemporaryDefaults defaults;
    EditorServices services;
    DocumentController documents(services);
    AppDelegate delegate(documents);

    // The first activation shows the panel. A second one while it runs keeps the same panel, and
    // one after it ends shows nothing, because the played flag stays set.
    delegate.activateApplication();
    QPointer<LaunchAnimationOverlay> panel = controller.panel();
    ASSERT_TRUE(panel);
    delegate.activateApplication();
    EXPECT_EQ(controller.panel(), panel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.panel() == nullptr; }, 5000));

    // Over, and still never again.
    delegate.activateApplication();
    EXPECT_EQ(controller.panel(), nullptr);
}

} // namespace
