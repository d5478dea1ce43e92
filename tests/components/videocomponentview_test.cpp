/*
 * Tests for the video component view and the player surface it owns, driven through a real
 * QGraphicsScene and real Qt Multimedia playback. The fixture builds a VideoComponentView from a
 * placed component, adds it to a scene sized to the component, and renders that scene to an image.
 * `setProperty` sends a changed copy of the component back in as new inputs, so tests can see
 * whether the view keeps its surface and player or makes new ones. Playback commands are posted on
 * the default NotificationCenter with the component's id text and an action name. Tests that need
 * media share one clip made by ffmpeg, and they poll the player with `waitFor` instead of blocking
 * on it.
 */
#include "componenttestsupport.h"

#include "components/componentrendererregistry.h"
#include "components/platformstyle.h"
#include "components/videocomponentview.h"
#include "components/videoplayerview.h"
#include "model/notificationnames.h"
#include "platform/applogger.h"
#include "platform/notificationcenter.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsVideoItem>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A one-second clip with picture and sound, made once for the run; empty when ffmpeg failed.
QString testClip()
{
    // Function-local statics: the folder lives until the program exits, so the clip stays on disk
    // for every test. The lambda below runs only on the first call, so a failed ffmpeg run makes
    // every later call return an empty string without trying again.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("clip.mp4");
        QProcess ffmpeg;
        // Two generated lavfi inputs, a 320 × 240 test pattern at 25 fps and a sine tone, are
        // encoded as H.264 in yuv420p with AAC audio and cut to one second. `-nostdin` keeps
        // ffmpeg from reading the terminal, and `-y` overwrites any existing file.
        ffmpeg.start("ffmpeg", {"-nostdin",  "-loglevel", "error", "-y",
                                "-f",        "lavfi",     "-i",    "testsrc=size=320x240:rate=25",
                                "-f",        "lavfi",     "-i",    "sine",
                                "-t",        "1",         "-c:v",  "libx264",
                                "-pix_fmt",  "yuv420p",   "-c:a",  "aac",
                                "-shortest", file});
        // The clip counts as made only if the process ends within 60 s, exits normally and returns
        // code 0. If ffmpeg cannot start, waitForFinished returns false and the result is empty.
        const bool made = ffmpeg.waitForFinished(60000) &&
                          ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
        return made ? file : QString();
    }();
    return path;
}

// Polls `condition` for up to ten seconds. Not in a tight loop: asking the player for its
// position every few milliseconds holds up its loading.
bool waitFor(const std::function<bool()> &condition)
{
    // The condition is checked before each wait, so a condition that already holds returns at
    // once. qWait runs the event loop, which lets player signals arrive. Tracing the counter:
    // checks happen at 0, 50, … 10000 ms, so there are 201 checks and 200 waits before false is
    // returned.
    for (int waited = 0; !condition(); waited += 50) {
        if (waited >= 10000)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The only id form the view answers to is upper-case with no braces. The commands test checks that
// lower-case and braced forms are ignored.
QString idText(const PlacedComponent &component)
{
    return component.id.toString(QUuid::WithoutBraces).toUpper();
}

void postCommand(const QVariantMap &userInfo)
{
    // The sender is null, so only the payload says which component is meant.
    NotificationCenter::defaultCenter().post(NotificationNames::playerComponentPlaybackAction,
                                             nullptr, userInfo);
}

void command(const PlacedComponent &component, const QString &action)
{
    postCommand({{"componentId", idText(component)}, {"action", action}});
}

void click(QGraphicsScene &scene, QPointF at)
{
    // A press followed by a release at the same scene point, sent synchronously to the scene. As
    // with a real mouse, the press holds LeftButton in `buttons` and the release holds none.
    QGraphicsSceneMouseEvent down(QEvent::GraphicsSceneMousePress);
    down.setScenePos(at);
    down.setButton(Qt::LeftButton);
    down.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &down);
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    up.setScenePos(at);
    up.setButton(Qt::LeftButton);
    up.setButtons(Qt::NoButton);
    QCoreApplication::sendEvent(&scene, &up);
}

bool isRunning(const QMediaPlayer *player)
{
    // This reads the player's own state, not the surface's `isPlaying`. The two differ, for
    // example on a failed surface, which reports playing while it has no player at all.
    return player->playbackState() == QMediaPlayer::PlayingState;
}

// A Video component of 320 × 240 and its view, shown in a scene of that size.
class VideoViewTest : public ::testing::Test
{
protected:
    // This replaces both the component and the view. Destroying the old view through the
    // unique_ptr removes it from the scene. The scene rect matches the component size, so
    // `picture` shows exactly the component.
    void show(StringMap properties, Size size = {320, 240})
    {
        component = componentOf(ComponentType::video, size, std::move(properties));
        view = std::make_unique<VideoComponentView>(ComponentViewInputs{.component = component});
        scene.setSceneRect(0, 0, size.width, size.height);
        scene.addItem(view.get());
    }

    // Shows the test clip with `properties` added.
    void showClip(StringMap properties = {})
    {
        ASSERT_FALSE(testClip().isEmpty()) << "ffmpeg could not make the test clip";
        // The path is inserted after the caller's properties, so it overrides any videoPath they
        // passed.
        properties.insert("videoPath", testClip());
        show(std::move(properties));
        // A non-null player means the surface exists and opened the file.
        ASSERT_NE(player(), nullptr);
    }

    void setProperty(const QString &key, const QString &value)
    {
        // The fixture's copy is updated and the whole component is sent again. The view alone
        // decides whether the change keeps or remakes the surface.
        component.properties.insert(key, value);
        view->setInputs({.component = component});
    }

    VideoPlayerView *surface() const { return view->playerView(); }
    // Null when there is no surface, and also when the surface shows a failure and so never made a
    // player.
    QMediaPlayer *player() const { return surface() ? surface()->player() : nullptr; }

    QImage picture()
    {
        const QRectF area = scene.sceneRect();
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        // A white fill makes cut corners and letterbox bands read as white in the checks.
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), area.size()), area);
        return image;
    }

    // Waits until the player runs and has moved on from where it stood.
    bool waitUntilAdvancing()
    {
        // `from` is captured before polling starts. Passing needs both a running player and a
        // position strictly past it, so a player that is running but has not moved yet does not
        // count.
        const qint64 from = player()->position();
        return waitFor([&] { return isRunning(player()) && player()->position() > from; });
    }

    // This copy is edited by `setProperty`, and commands are addressed by its id.
    PlacedComponent component;
    QGraphicsScene scene;
    std::unique_ptr<VideoComponentView> view;
};

} // namespace

TEST(VideoComponentView, IsTheRegisteredViewOfTheVideoKind)
{
    // The registry maps the video kind to a factory. The test checks only that the factory's
    // product is a VideoComponentView.
    const auto &factory = ComponentRendererRegistry::shared().factories.at(ComponentType::video);
    const auto view =
        factory(componentOf(ComponentType::video, {100, 100}), false, true, {}, false, {}, {});
    EXPECT_NE(dynamic_cast<VideoComponentView *>(view.get()), nullptr);
}

TEST(VideoPlayerView, FittingModesChooseTheAspectRatioMode)
{
    // Only the exact lower-case names are recognised: fit and center keep the aspect ratio,
    // stretch ignores it, and fill and tile expand to cover. Any other string, including a
    // capitalised one, one with a leading space, or an empty one, falls back to expanding.
    const struct
    {
        const char *mode;
        Qt::AspectRatioMode expected;
    } cases[] = {
        {"fit", Qt::KeepAspectRatio},
        {"center", Qt::KeepAspectRatio},
        {"stretch", Qt::IgnoreAspectRatio},
        {"fill", Qt::KeepAspectRatioByExpanding},
        {"tile", Qt::KeepAspectRatioByExpanding},
        {"Fit", Qt::KeepAspectRatioByExpanding},
        {" fit", Qt::KeepAspectRatioByExpanding},
        {"", Qt::KeepAspectRatioByExpanding},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VideoPlayerView::aspectRatioMode(c.mode), c.expected) << c.mode;
}

TEST_F(VideoViewTest, WithoutAPathShowsThePlaceholderOnItsBackground)
{
    // Without a usable path no surface is made and the placeholder is shown. Only a readable hex
    // colour replaces the black default. A radius of "0" gives square corners, while the
    // unreadable "0 " keeps the rounded default, so pixel (1, 1) shows the white page. None of
    // these cases may log anything.
    const struct
    {
        const char *name;
        StringMap properties;
        QColor background;
        bool cornerCut;
    } cases[] = {
        {"no keys", {}, Qt::black, true},
        {"empty path", {{"videoPath", ""}, {"backgroundColor", "#00FF00"}}, Qt::green, true},
        {"unreadable colour", {{"backgroundColor", "green"}}, Qt::black, true},
        {"square corners",
         {{"backgroundColor", "#0000FF"}, {"cornerRadius", "0"}},
         Qt::blue,
         false},
        {"unreadable radius",
         {{"backgroundColor", "#0000FF"}, {"cornerRadius", "0 "}},
         Qt::blue,
         true},
    };
    for (const auto &c : cases) {
        LogCapture log;
        show(c.properties);
        EXPECT_EQ(surface(), nullptr) << c.name;
        EXPECT_EQ(view->placeholderTexts(), QStringList({"Video", "Add a video file"})) << c.name;
        const QImage image = picture();
        EXPECT_TRUE(near(pixel(image, 20, 120), c.background)) << c.name;
        EXPECT_EQ(near(pixel(image, 1, 1), Qt::white), c.cornerCut) << c.name;
        EXPECT_TRUE(log.records().isEmpty()) << c.name;
    }
}

// The placeholder's texts and symbol stand out on its background whatever the application's
// appearance: light on the default black, dark on white.
TEST_F(VideoViewTest, ThePlaceholderInkContrastsWithItsBackground)
{
    QPalette dark = QGuiApplication::palette();
    // A dark appearance is simulated by white window text only. The ink must still follow the
    // background's colour, not the palette.
    dark.setColor(QPalette::WindowText, Qt::white);
    const struct
    {
        const char *name;
        StringMap properties;
        QPalette palette;
        bool lightInk;
    } cases[] = {
        {"default black", {}, QGuiApplication::palette(), true},
        {"white", {{"backgroundColor", "#FFFFFF"}}, QGuiApplication::palette(), false},
        {"black in a dark appearance", {}, dark, true},
        {"white in a dark appearance", {{"backgroundColor", "#FFFFFF"}}, dark, false},
        {"light yellow", {{"backgroundColor", "#FFEE99"}}, QGuiApplication::palette(), false},
        {"dark blue", {{"backgroundColor", "#102060"}}, QGuiApplication::palette(), true},
    };
    // The palette is restored right after each render, so later cases and tests start from the
    // original palette.
    const QPalette original = QGuiApplication::palette();
    for (const auto &c : cases) {
        QGuiApplication::setPalette(c.palette);
        show(c.properties);
        const QImage image = picture();
        QGuiApplication::setPalette(original);
        // The background is sampled at (20, 120), left of the centred items.
        const int background = qGray(image.pixel(20, 120));
        // Ink: pixels well away from the background, inside the rounded outline.
        QList<int> inkRows;
        QRect ink;
        int lighter = 0;
        int darker = 0;
        // The scan is inset by 10 px so the rounded corners, where the white page shows, are not
        // counted as ink.
        for (int y = 10; y < 230; ++y) {
            for (int x = 10; x < 310; ++x) {
                const int grey = qGray(image.pixel(x, y));
                // Pixels within 48 grey levels of the background are skipped, so faint antialiased
                // edges count toward neither side.
                if (std::abs(grey - background) < 48)
                    continue;
                (grey > background ? lighter : darker) += 1;
                ink |= QRect(x, y, 1, 1);
                if (inkRows.isEmpty() || inkRows.last() != y)
                    inkRows.append(y);
            }
        }
        EXPECT_GT(c.lightInk ? lighter : darker, 300) << c.name;
        EXPECT_EQ(c.lightInk ? darker : lighter, 0) << c.name;
        // Three items stacked in the middle: the symbol, "Video" and "Add a video file".
        int bands = 0;
        // Rows are appended in ascending order, at most once each, so a new band starts at every
        // gap. For example, rows 50–70, 90–100 and 110–115 give three bands.
        for (int i = 0; i < inkRows.size(); ++i)
            bands += i == 0 || inkRows.at(i) != inkRows.at(i - 1) + 1;
        EXPECT_EQ(bands, 3) << c.name;
        EXPECT_NEAR(ink.center().x(), 160, 4) << c.name;
        EXPECT_NEAR(ink.center().y(), 120, 6) << c.name;
        EXPECT_GT(ink.height(), 60) << c.name;
    }
}

// With a file the box is clear, with the grey play button in its middle.
TEST_F(VideoViewTest, AChosenFileShowsAClearBoxWithAGreyPlayButton)
{
    // With a clip and a white background the box stays clear and only the play button is drawn.
    showClip({{"backgroundColor", "#FFFFFF"}});
    const QImage image = picture();
    EXPECT_TRUE(near(pixel(image, 20, 120), Qt::white));
    EXPECT_TRUE(near(pixel(image, 300, 200), Qt::white));
    // The disc: black at half opacity on the white page, around the white symbol.
    EXPECT_TRUE(near(pixel(image, 160 - 37, 120), QColor(128, 128, 128)));
    EXPECT_TRUE(near(pixel(image, 160, 120 + 37), QColor(128, 128, 128)));
}

TEST_F(VideoViewTest, APathThatIsNoRegularFileLogsOnceAndShowsRed)
{
    // Four paths that are not regular files: a missing file, a directory, a named pipe and a
    // character device. Each one still gets a surface, but that surface shows a failure, has no
    // player, and paints red at (10, 10), where square corners leave no page showing.
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    // mkfifo returns 0 on success; mode 0600 lets only the owner read and write.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString paths[] = {folder.filePath("missing.mp4"), folder.path(), fifo, "/dev/zero"};
    for (const QString &path : paths) {
        LogCapture log;
        show({{"videoPath", path}, {"cornerRadius", "0"}});
        ASSERT_NE(surface(), nullptr) << path.toStdString();
        EXPECT_TRUE(surface()->showsFailure()) << path.toStdString();
        EXPECT_EQ(player(), nullptr) << path.toStdString();
        EXPECT_TRUE(near(pixel(picture(), 10, 10), PlatformStyle::red)) << path.toStdString();
        // An unrelated update after the failure must not log again. Only one error message may
        // appear for each path.
        setProperty("fittingMode", "fit");
        EXPECT_EQ(log.errorMessages(), QStringList{"Failed to resolve video URL for: " + path});
    }
}

TEST_F(VideoViewTest, ASurfaceOpensItsFileOnlyOnceShown)
{
    ASSERT_FALSE(testClip().isEmpty());
    const struct
    {
        const char *name;
        QString path;
        bool fails;
    } cases[] = {
        {"a clip", testClip(), false},
        {"a missing file", "/nonexistent/clip.mp4", true},
    };
    for (const auto &c : cases) {
        LogCapture log;
        // Autoplay is on, so opening the file would start playback at once. That makes any early
        // opening visible.
        component =
            componentOf(ComponentType::video, {320, 240},
                        {{"videoPath", c.path}, {"isAutoplay", "true"}, {"isMuted", "true"}});
        view = std::make_unique<VideoComponentView>(ComponentViewInputs{.component = component});
        ASSERT_NE(surface(), nullptr) << c.name;
        // The surface exists as soon as the view does, but it makes no audio output outside a
        // scene, and none while hidden inside one.
        EXPECT_EQ(surface()->audioOutput(), nullptr) << c.name << ": outside a scene";
        view->setVisible(false);
        scene.addItem(view.get());
        EXPECT_EQ(surface()->audioOutput(), nullptr) << c.name << ": hidden";
        EXPECT_FALSE(surface()->showsFailure()) << c.name;
        EXPECT_TRUE(log.records().isEmpty()) << c.name;

        // Showing the view opens the file. A missing file then shows failure with no player and
        // logs exactly one error.
        view->setVisible(true);
        EXPECT_EQ(surface()->showsFailure(), c.fails) << c.name;
        EXPECT_EQ(player() == nullptr, c.fails) << c.name;
        EXPECT_EQ(log.errorMessages().size(), c.fails ? 1 : 0) << c.name;
        if (!c.fails) {
            EXPECT_TRUE(waitUntilAdvancing()) << c.name << ": autoplay starts once it is made";
        }
    }
}

TEST_F(VideoViewTest, AFailedSurfaceStillTakesTheButtonAndCommands)
{
    // A failed surface keeps its play button and its command handling even with no player. A click
    // on the button sets it playing and hides the button, and "stop" brings the button back.
    show({{"videoPath", "/nonexistent/clip.mp4"}});
    EXPECT_TRUE(surface()->isPlayButtonVisible());
    click(scene, {160, 120});
    EXPECT_TRUE(surface()->isPlaying());
    EXPECT_FALSE(surface()->isPlayButtonVisible());
    command(component, "stop");
    EXPECT_FALSE(surface()->isPlaying());
    EXPECT_TRUE(surface()->isPlayButtonVisible());
}

TEST_F(VideoViewTest, PlayButtonShowsOnlyWhileWaitingWithoutAutoplay)
{
    ASSERT_FALSE(testClip().isEmpty());
    const struct
    {
        const char *name;
        StringMap properties;
        bool visible;
    } cases[] = {
        {"defaults", {}, true},
        {"controls off", {{"showsControls", "false"}}, true},
        {"autoplay", {{"isAutoplay", "true"}}, false},
        {"autoplay capitalised", {{"isAutoplay", "True"}}, true},
    };
    for (const auto &c : cases) {
        StringMap properties = c.properties;
        properties.insert("videoPath", testClip());
        show(properties);
        EXPECT_EQ(surface()->isPlayButtonVisible(), c.visible) << c.name;
    }
}

TEST_F(VideoViewTest, ThePlayButtonStartsTheVideoAndAnEndedVideoKeepsItHidden)
{
    showClip({{"isMuted", "true"}});
    EXPECT_FALSE(isRunning(player()));
    // A click in the corner, off the button, is ignored.
    click(scene, {20, 20});
    EXPECT_FALSE(surface()->isPlaying()) << "only the button starts it";
    click(scene, {160, 120});
    EXPECT_TRUE(surface()->isPlaying());
    EXPECT_FALSE(surface()->isPlayButtonVisible());
    EXPECT_TRUE(waitUntilAdvancing());

    ASSERT_TRUE(waitFor([&] { return player()->mediaStatus() == QMediaPlayer::EndOfMedia; }));
    // After the end the surface still counts as playing and the button stays hidden.
    EXPECT_TRUE(surface()->isPlaying());
    EXPECT_FALSE(surface()->isPlayButtonVisible());
    // Neither an update nor another "play" starts an ended video over.
    setProperty("fittingMode", "fit");
    command(component, "play");
    // 300 ms gives a wrongful restart time to show up in the player's state.
    QTest::qWait(300);
    EXPECT_EQ(player()->mediaStatus(), QMediaPlayer::EndOfMedia);
    EXPECT_FALSE(isRunning(player()));
    // Rewound, it plays again.
    command(component, "stop");
    EXPECT_TRUE(surface()->isPlayButtonVisible());
    command(component, "play");
    EXPECT_TRUE(waitUntilAdvancing());
}

TEST_F(VideoViewTest, CommandsActOnlyWhenAddressedToTheComponent)
{
    showClip({{"isMuted", "true"}});
    const PlacedComponent other = componentOf(ComponentType::video, {100, 100});
    const struct
    {
        const char *name;
        QVariantMap userInfo;
    } ignored[] = {
        {"lower-case id", {{"componentId", idText(component).toLower()}, {"action", "play"}}},
        {"braced id", {{"componentId", component.id.toString().toUpper()}, {"action", "play"}}},
        {"another component", {{"componentId", idText(other)}, {"action", "play"}}},
        {"id not text", {{"componentId", QVariant::fromValue(component.id)}, {"action", "play"}}},
        {"no id", {{"action", "play"}}},
        {"no action", {{"componentId", idText(component)}}},
        {"action not text", {{"componentId", idText(component)}, {"action", 1}}},
        {"unknown action", {{"componentId", idText(component)}, {"action", "Play"}}},
        {"no user info", {}},
    };
    // Each ignored post is checked straight away. The 200 ms wait afterwards catches a player that
    // started late.
    for (const auto &c : ignored) {
        postCommand(c.userInfo);
        EXPECT_FALSE(surface()->isPlaying()) << c.name;
        EXPECT_TRUE(surface()->isPlayButtonVisible()) << c.name;
    }
    QTest::qWait(200);
    EXPECT_FALSE(isRunning(player()));

    command(component, "play");
    EXPECT_TRUE(surface()->isPlaying());
    EXPECT_FALSE(surface()->isPlayButtonVisible());
    EXPECT_TRUE(waitUntilAdvancing());

    command(component, "pause");
    EXPECT_FALSE(surface()->isPlaying());
    EXPECT_TRUE(surface()->isPlayButtonVisible());
    EXPECT_EQ(player()->playbackState(), QMediaPlayer::PausedState);
    const qint64 pausedAt = player()->position();
    // Positive because playback was seen to advance before the pause.
    EXPECT_GT(pausedAt, 0);

    command(component, "play");
    EXPECT_TRUE(waitUntilAdvancing());
    // Without autoplay, both "stop" and "reset" leave the player paused at position 0 with the
    // button shown, and "play" resumes from there.
    for (const char *action : {"stop", "reset"}) {
        command(component, action);
        EXPECT_FALSE(surface()->isPlaying()) << action;
        EXPECT_TRUE(surface()->isPlayButtonVisible()) << action;
        EXPECT_EQ(player()->playbackState(), QMediaPlayer::PausedState) << action;
        EXPECT_TRUE(waitFor([&] { return player()->position() == 0; })) << action;
        command(component, "play");
        EXPECT_TRUE(waitUntilAdvancing()) << action;
    }
}

TEST_F(VideoViewTest, AutoplayStartsByItselfAndResetStartsItAgain)
{
    showClip({{"isAutoplay", "true"}, {"isMuted", "true"}});
    EXPECT_FALSE(surface()->isPlaying()) << "autoplay waits for the view to be in place";
    EXPECT_TRUE(waitUntilAdvancing());
    EXPECT_TRUE(surface()->isPlaying());
    EXPECT_FALSE(surface()->isPlayButtonVisible());

    // Waiting for at least 400 ms makes the rewind below measurable. "reset" under autoplay keeps
    // playing from the start instead of pausing.
    ASSERT_TRUE(waitFor([&] { return player()->position() >= 400; }));
    command(component, "reset");
    EXPECT_TRUE(surface()->isPlaying());
    EXPECT_TRUE(waitFor([&] { return player()->position() < 400; }));
    EXPECT_TRUE(waitUntilAdvancing());

    command(component, "stop");
    EXPECT_FALSE(surface()->isPlaying());
    // With autoplay, "stop" pauses the player but never shows the button.
    EXPECT_FALSE(surface()->isPlayButtonVisible()) << "autoplay never shows the button";
    EXPECT_EQ(player()->playbackState(), QMediaPlayer::PausedState);
}

TEST_F(VideoViewTest, ALoopingVideoStartsAgainAtItsEnd)
{
    showClip({{"isAutoplay", "true"}, {"isLooping", "true"}, {"isMuted", "true"}});
    bool ended = false;
    // `ended` latches the first EndOfMedia, which could otherwise be missed between polls. After
    // it, looping must be running again with a position under 500 ms.
    QObject::connect(player(), &QMediaPlayer::mediaStatusChanged,
                     [&](QMediaPlayer::MediaStatus status) {
                         ended = ended || status == QMediaPlayer::EndOfMedia;
                     });
    ASSERT_TRUE(waitFor([&] { return ended; }));
    EXPECT_TRUE(waitFor([&] { return isRunning(player()) && player()->position() < 500; }));
    EXPECT_TRUE(waitUntilAdvancing());
}

TEST_F(VideoViewTest, MutingIsTakenWhenTheSurfaceIsMadeAndRemakesItWhenChanged)
{
    ASSERT_FALSE(testClip().isEmpty());
    const struct
    {
        const char *name;
        StringMap properties;
        bool muted;
    } cases[] = {
        {"missing", {}, false},
        {"true", {{"isMuted", "true"}}, true},
        {"capitalised", {{"isMuted", "True"}}, false},
        {"yes", {{"isMuted", "yes"}}, false},
    };
    for (const auto &c : cases) {
        StringMap properties = c.properties;
        properties.insert("videoPath", testClip());
        show(properties);
        ASSERT_NE(player(), nullptr) << c.name;
        EXPECT_EQ(surface()->audioOutput()->isMuted(), c.muted) << c.name;
    }

    // A later change makes a new surface with the new setting.
    show({{"videoPath", testClip()}, {"isMuted", "true"}});
    // A QPointer becomes null when its object is destroyed. A changed mute setting must destroy
    // the old player and make a new surface.
    QPointer<QMediaPlayer> made = player();
    setProperty("isMuted", "false");
    EXPECT_TRUE(made.isNull());
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(surface()->audioOutput()->isMuted());
}

TEST_F(VideoViewTest, TheSurfaceFollowsTheFittingModeAndIsRemadeForAnotherFile)
{
    // Changes to fitting mode and corner radius are applied to the existing surface, so the player
    // stays the same object.
    showClip({{"fittingMode", "fit"}});
    QMediaPlayer *const made = player();
    EXPECT_EQ(surface()->videoItem()->aspectRatioMode(), Qt::KeepAspectRatio);
    setProperty("fittingMode", "stretch");
    EXPECT_EQ(surface()->videoItem()->aspectRatioMode(), Qt::IgnoreAspectRatio);
    setProperty("cornerRadius", "20");
    EXPECT_EQ(player(), made);

    // Another file is another surface: here one that shows red, as the file is missing.
    setProperty("videoPath", "/another/clip.mp4");
    ASSERT_NE(surface(), nullptr);
    EXPECT_EQ(player(), nullptr);
    setProperty("videoPath", testClip());
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->source(), QUrl::fromLocalFile(testClip()));
    EXPECT_EQ(surface()->videoItem()->aspectRatioMode(), Qt::IgnoreAspectRatio);
}

TEST_F(VideoViewTest, FitLetterboxesWhereFillCoversTheRoundedFrame)
{
    ASSERT_FALSE(testClip().isEmpty());
    // The frame is 640 wide, twice the width of a clip scaled to 240 high. Fit leaves white bands
    // at the sides, while fill covers the whole frame. In both modes the 40 px radius leaves the
    // corner at (2, 2) white.
    for (const char *mode : {"fit", "fill"}) {
        // Twice as wide as the clip: fit leaves a white band at each side.
        show({{"videoPath", testClip()},
              {"fittingMode", mode},
              {"isAutoplay", "true"},
              {"isMuted", "true"},
              {"cornerRadius", "40"}},
             {640, 240});
        ASSERT_TRUE(waitUntilAdvancing()) << mode;
        QImage image;
        // A non-white pixel in the centre means a video frame has been drawn, so the checks run on
        // a real frame.
        ASSERT_TRUE(waitFor([&] {
            image = picture();
            return !near(pixel(image, 320, 120), Qt::white);
        })) << mode;
        const bool letterboxed = std::string(mode) == "fit";
        EXPECT_EQ(near(pixel(image, 20, 120), Qt::white), letterboxed) << mode;
        EXPECT_TRUE(near(pixel(image, 2, 2), Qt::white)) << mode << ": the corner is cut";
    }
}

TEST_F(VideoViewTest, LosingThePathTearsTheSurfaceDown)
{
    // A surface registers one observer on the default center for commands. An empty path must
    // remove that observer, destroy the player and bring back the placeholder texts.
    const int observers = NotificationCenter::defaultCenter().observerCount();
    showClip();
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observers + 1);
    QPointer<QMediaPlayer> made = player();
    setProperty("videoPath", "");
    EXPECT_EQ(surface(), nullptr);
    EXPECT_TRUE(made.isNull());
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observers);
    EXPECT_EQ(view->placeholderTexts(), QStringList({"Video", "Add a video file"}));
    setProperty("videoPath", testClip());
    EXPECT_NE(player(), nullptr);
}
