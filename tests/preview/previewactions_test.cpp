/*
 * Tests what KioskPreviewView does with component action strings: playing and hiding videos,
 * alerts, printing, volume, focus, screen navigation and opening a web address. Preview wraps a
 * shown view whose system volume goes through RecordingRunner and whose print hook only counts,
 * and act hands an action string to the view together with its current screen. Alerts and printing
 * are deferred to the event loop, while volume acts at once, and deferred work is dropped when the
 * window closes. Component ids in actions still match when written in upper case.
 */
#include "preview/kioskpreviewview.h"
#include "preview/kioskpreviewwindow.h"

#include "common/testsupport.h"
#include "components/componentrenderer.h"
#include "components/videoplayerview.h"
#include "deploy/deploysettings.h"
#include "platform/linkopener.h"
#include "platform/systemvolume.h"
#include "platform/userdefaults.h"
#include "previewtestsupport.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QMediaPlayer>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace PreviewTest;

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

// Tools that always answer: 40 % from wpctl, and every command recorded.
class RecordingRunner : public ProcessRunner
{
public:
    QString findExecutable(const QString &name) override
    {
        // Only wpctl is found; every other tool looks absent.
        return name == u"wpctl" ? QStringLiteral("/usr/bin/wpctl") : QString();
    }
    std::optional<QByteArray> run(const QString &, const QStringList &arguments) override
    {
        calls << arguments.join(' ');
        // Every command gets the same reply, so the volume always starts from 0.40.
        return QByteArray("Volume: 0.40\n");
    }
    QStringList calls;
};

// The video surface shown in the preview, if any.
VideoPlayerView *videoSurface(const KioskPreviewView &view)
{
    // Returns the first VideoPlayerView among the scene's items, or null if there is none.
    for (QGraphicsItem *item : view.scene()->items()) {
        if (auto *found = dynamic_cast<VideoPlayerView *>(item->toGraphicsObject()))
            return found;
    }
    return nullptr;
}

// A shown preview view without a window around it.
struct Preview
{
    // The volume and the print hook are set before the view is shown, so no action runs with the
    // defaults.
    explicit Preview(const KioskProject &project) : view(project, nullptr)
    {
        view.resize(1024, 768);
        view.setSystemVolume(std::make_shared<SystemVolume>(runner));
        view.setPrintHook([this] { ++prints; });
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // value() requires a current screen; every project built here has one.
    void act(const QString &action) { view.handleAction(action, view.currentScreen().value()); }

    // Declared before view, so the view is built last and destroyed first, and the runner and
    // counter its hooks use outlive it.
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    int prints = 0;
    KioskPreviewView view;
};

TEST(PreviewActions, AClickedButtonPlaysTheVideoOfItsScreen)
{
    const PlacedComponent video{.componentType = ComponentType::video,
                                .position = {400, 100},
                                .size = {320, 240},
                                .properties = {{"videoPath", "/nonexistent/clip.mp4"}}};
    // The target is the video's own id. The later click at scene (200, 140) falls inside the
    // button's x 100–300, y 100–180.
    const PlacedComponent button{.componentType = ComponentType::button,
                                 .position = {100, 100},
                                 .size = {200, 80},
                                 .properties = {{"title", "Play"},
                                                {"actionType", "component"},
                                                {"actionCategory", "component"},
                                                {"componentAction", "Play_Video"},
                                                {"targetComponentId", idText(video.id).toLower()}}};
    Preview preview(project({screen(1024, 768, {button, video})}));
    VideoPlayerView *player = videoSurface(preview.view);
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->isPlaying());

    QTest::mouseClick(preview.view.viewport(), Qt::LeftButton, {},
                      preview.view.mapFromScene(QPointF(200, 140)));
    // Only the request to play is checked: the clip path does not exist.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying(); }));
}

TEST(PreviewActions, AVideoHiddenWhenItsScreenIsLaidOutMakesNoPlayerUntilShown)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath("clip.mp4");
    // A real file, so the source URL built from it can be checked.
    ASSERT_TRUE(writeFile(clip, "frames"));
    const PlacedComponent video{.componentType = ComponentType::video,
                                .position = {400, 100},
                                .size = {320, 240},
                                .properties = {{"videoPath", clip}, {"isMuted", "true"}}};
    Preview preview(project({screen(1024, 768), screen(1024, 768, {video})}));
    // The video is hidden before its screen is shown, so its surface is laid out hidden.
    preview.view.setHiddenComponentIds({video.id});
    preview.view.setCurrentScreenIndex(1);
    VideoPlayerView *surface = videoSurface(preview.view);
    ASSERT_NE(surface, nullptr);
    // No player and no audio output exist while the video stays hidden.
    EXPECT_EQ(surface->player(), nullptr);
    EXPECT_EQ(surface->audioOutput(), nullptr);

    preview.view.setHiddenComponentIds({});
    // Unhiding creates the player, pointed at the local file.
    ASSERT_NE(surface->player(), nullptr);
    EXPECT_EQ(surface->player()->source(), QUrl::fromLocalFile(clip));
}

TEST(PreviewActions, AlertsAndPrintWaitForTheEventLoopTheVolumeActsAtOnce)
{
    Preview preview(project({screen(1024, 768)}));
    KioskPreviewView &view = preview.view;

    // The message keeps its own colons: only the first two split the action from the title and the
    // title from the message, giving "Opening hours" and "9:00 to 17:00".
    preview.act("alert:Opening hours:9:00 to 17:00");
    preview.act("system:print");
    preview.act("system:volume_up");
    EXPECT_FALSE(view.isShowingAlert());
    EXPECT_EQ(preview.prints, 0);
    // Volume up read 0.40, set 0.50, one step higher, and unmuted, all before act returned.
    EXPECT_EQ(preview.runner->calls, (QStringList{"get-volume @DEFAULT_AUDIO_SINK@",
                                                  "set-volume @DEFAULT_AUDIO_SINK@ 0.50",
                                                  "set-mute @DEFAULT_AUDIO_SINK@ 0"}));
    // One pass of the event loop runs both queued actions.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.isShowingAlert());
    EXPECT_EQ(view.alertTitle(), "Opening hours");
    EXPECT_EQ(view.alertMessage(), "9:00 to 17:00");
    EXPECT_EQ(preview.prints, 1);

    view.dismissAlert();
    // Quit does not close the preview; it shows an alert instead.
    preview.act("system:quit");
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.isShowingAlert());
    EXPECT_EQ(view.alertTitle(), "Preview Mode");
    EXPECT_EQ(view.alertMessage(), "This function only works in deploy mode");
    EXPECT_TRUE(view.isVisible());
}

TEST(PreviewActions, AClosedPreviewRunsNoneOfItsDeferredWork)
{
    int prints = 0;
    // No manager here; the window deletes itself on close.
    QPointer<KioskPreviewWindow> window = new KioskPreviewWindow(project({screen(800, 600)}));
    KioskPreviewView *view = window->previewView();
    view->setPrintHook([&] { ++prints; });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const KioskScreen shown = view->currentScreen().value();
    view->handleAction("system:print", shown);
    view->handleAction("alert:Late:never", shown);
    // Closing before the event loop runs leaves both actions queued, and the print hook never runs
    // once the window is gone.
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(prints, 0);
}

TEST(PreviewActions, AnEarlierFocusResetLeavesALaterFocusAlone)
{
    const PlacedComponent a = box({0, 0}, {50, 50}, "#FF0000");
    const PlacedComponent b = box({100, 0}, {50, 50}, "#00FF00");
    Preview preview(project({screen(1024, 768, {a, b})}));
    KioskPreviewView &view = preview.view;
    constexpr int delay = 300;
    view.setFocusResetDelay(delay);
    // a is hidden, yet focusing it shows it while it holds focus.
    view.setHiddenComponentIds({a.id});

    preview.act("component:focus:" + idText(a.id));
    EXPECT_EQ(view.focusedComponentId(), a.id);
    EXPECT_TRUE(view.componentItem(a.id)->isVisible());
    EXPECT_TRUE(view.componentItem(a.id)->inputs().isSelected);
    QTest::qWait(delay / 2);
    // B is focused about 150 ms into A's 300 ms delay, so A's reset falls due first.
    preview.act("component:focus:" + idText(b.id));
    QElapsedTimer sinceB;
    sinceB.start();

    // A's reset runs first and finds B; only B's own reset clears it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.focusedComponentId(); }, 5 * delay));
    // Allows 20 ms of slack for timers. Clearing only about 300 ms after B shows that A's earlier
    // reset left B's focus alone.
    EXPECT_GE(sinceB.elapsed(), delay - 20);
    EXPECT_FALSE(view.componentItem(b.id)->inputs().isSelected);
}

TEST(PreviewActions, NavigationAndVisibilityChangeTheShownScreen)
{
    const PlacedComponent a = box({0, 0}, {50, 50}, "#FF0000");
    const KioskScreen first = screen(1024, 768, {a});
    const KioskScreen second = screen(1024, 768);
    Preview preview(project({first, second}));
    KioskPreviewView &view = preview.view;

    // An upper-case action name and an upper-case id still match.
    preview.act("component:TOGGLE_visibility:" + idText(a.id).toUpper());
    EXPECT_FALSE(view.componentItem(a.id)->isVisible());
    preview.act("next");
    EXPECT_EQ(view.currentScreenIndex(), 1);
    // The action names the screen it was drawn on: a component of another screen is no target.
    preview.act("component:show:" + idText(a.id));
    EXPECT_TRUE(view.hiddenComponentIds().contains(a.id));
    // A bare screen id navigates to that screen, and a is still hidden on return.
    preview.act(idText(first.id));
    EXPECT_EQ(view.currentScreenIndex(), 0);
    EXPECT_FALSE(view.componentItem(a.id)->isVisible());
}

TEST(PreviewActions, OnlyAStrictHttpAddressWithAHostOpens)
{
    QList<QUrl> opened;
    // Every open request is recorded and reported as a success, so no browser starts.
    LinkOpener::setOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    Preview preview(project({screen(800, 600)}));
    // The address is read from user defaults under this key, which is set or removed before each
    // try.
    const QString key = DeploySettings::kioskWebPageUrlKey.toString();
    const auto openWith = [&](const std::optional<QString> &address) {
        if (address)
            UserDefaults::standard().setValue(key, *address);
        else
            UserDefaults::standard().remove(key);
        opened.clear();
        preview.act("system:open_url");
        // Opening is deferred, so events are processed before reading what was opened.
        QCoreApplication::processEvents();
        return opened;
    };

    EXPECT_EQ(openWith("https://example.com/kiosk?a=1"),
              QList<QUrl>{QUrl("https://example.com/kiosk?a=1")});
    EXPECT_EQ(openWith("http://example.com").size(), 1);
    // Refused: unset, empty, other schemes, no host, a space in the host, a bad percent escape,
    // and a host without a scheme.
    for (const std::optional<QString> &refused :
         {std::optional<QString>(), std::optional<QString>(""),
          std::optional<QString>("file:///etc/passwd"),
          std::optional<QString>("javascript:alert(1)"),
          std::optional<QString>("data:text/html,<b>x</b>"), std::optional<QString>("https://"),
          std::optional<QString>("http:///path"), std::optional<QString>("https://exa mple.com/"),
          std::optional<QString>("https://example.com/%zz"), std::optional<QString>("example.com"),
          std::optional<QString>("ftp://example.com/")})
        EXPECT_TRUE(openWith(refused).isEmpty()) << refused.value_or("(unset)").toStdString();

    // Restores the key and the opener so later tests see the defaults.
    UserDefaults::standard().remove(key);
    LinkOpener::setOpener({});
}

TEST(PreviewPrint, ThePictureFillsThePrintableWidthOrHeightWithItsAspectKept)
{
    // 400 × 200 in 1000 × 1000 scales by 2.5 to 1000 × 500 at the top. 200 × 400 scales to 500 ×
    // 1000, centred at x = (1000 − 500) / 2 = 250. An empty picture gives an empty rectangle.
    EXPECT_EQ(KioskPreviewView::pictureRect({400, 200}, {1000, 1000}), QRect(0, 0, 1000, 500));
    EXPECT_EQ(KioskPreviewView::pictureRect({200, 400}, {1000, 1000}), QRect(250, 0, 500, 1000));
    EXPECT_EQ(KioskPreviewView::pictureRect({0, 0}, {1000, 1000}), QRect());

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("preview.pdf"));
    QPixmap picture(400, 200);
    picture.fill(QColor("#336699"));
    // Painting into a PDF printer lets the output be checked without a physical printer.
    KioskPreviewView::paintPicture(printer, picture);

    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    // The image is embedded at its own 400 × 200 pixels.
    EXPECT_TRUE(bytes.contains("/Width 400"));
    EXPECT_TRUE(bytes.contains("/Height 200"));
}

TEST(PreviewPrint, EscapeWithTheDialogUpClosesThePreviewAndPrintsNothing)
{
    QPointer<KioskPreviewWindow> window = new KioskPreviewWindow(project({screen(800, 600)}));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    KioskPreviewView *view = window->previewView();
    view->handleAction("system:print", view->currentScreen().value());
    QPointer<QPrintDialog> dialog;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = window->findChild<QPrintDialog *>();
        return dialog && dialog->isVisible();
    }));
    // The dialog is modal and a child of the window, which is how findChild located it.
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), window.data());

    // Escape closes the preview along with the dialog, and both end up deleted.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() && dialog.isNull(); }));
}

} // namespace
