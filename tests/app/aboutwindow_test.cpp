/*
 * Tests the About window. Each test holds a TemporaryDefaults and a RecordingOpener, which routes
 * links given to LinkOpener into a list instead of a browser. Update checks go to a
 * LoopbackHttpServer with the proxy turned off, and waitForCheck runs the event loop until the
 * window reports the check is done. The cases cover how vendor links are built, the shared
 * window's lifetime and position, the enabled state of the buttons, the lines shown after a check,
 * hostile version files, and which download addresses get opened.
 */
#include "app/aboutwindow.h"
#include "app/updateview.h"
#include "app/vendorlinks.h"
#include "common/loopbackhttpserver.h"
#include "common/picturesupport.h"
#include "common/testsupport.h"
#include "deploy/deploysettings.h"
#include "platform/linkopener.h"
#include "platform/userdefaults.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Writes through UserDefaults::standard; only windows made afterwards read the new value.
void setSetting(QStringView key, const QString &value)
{
    UserDefaults::standard().setValue(key.toString(), value);
}

// Records what would have gone to the browser.
class RecordingOpener
{
public:
    QList<QUrl> opened;
    RecordingOpener()
    {
        LinkOpener::setOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    ~RecordingOpener() { LinkOpener::setOpener({}); }
};

class AboutWindowTest : public ::testing::Test
{
protected:
    TemporaryDefaults defaults;
    RecordingOpener opener;

    // A window of its own, reading the settings as they are now.
    std::unique_ptr<AboutWindow> makeWindow()
    {
        auto window = std::make_unique<AboutWindow>();
        window->network().setProxy(QNetworkProxy::NoProxy);
        window->show();
        return window;
    }

    // Polls for up to 15 seconds while running the event loop. It uses EXPECT rather than ASSERT,
    // so a check that times out fails the test but the following lines still run.
    static void waitForCheck(AboutWindow &window)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isCheckingUpdate(); }, 15000));
    }
};

TEST_F(AboutWindowTest, VendorPagesAreHttpsOnTheHelpHost)
{
    // Only the first row yields links. Each later row pairs a help host that is not a bare host
    // name with a website that is not an https address with a host, and expects every link to be
    // empty.
    const struct
    {
        const char *helpHost;
        const char *website;
        const char *faq;
        const char *bugReport;
        const char *home;
    } cases[] = {
        {"help.example.org", "https://www.example.org/", "https://help.example.org/tools/faq",
         "https://help.example.org/tools/ticket_create?category=Bug%20Report",
         "https://www.example.org/"},
        {"", "", "", "", ""},
        {"help.example.org/x?y", "http://www.example.org/", "", "", ""},
        {"help.example.org:8080", "javascript:alert(1)", "", "", ""},
        {"user@help.example.org", "https:///nohost", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.helpHost);
        DeploySettings settings;
        settings.helpHost = QString::fromUtf8(c.helpHost);
        settings.website = QString::fromUtf8(c.website);
        EXPECT_EQ(VendorLinks::faqPage(settings).toString(QUrl::FullyEncoded), c.faq);
        // FullyEncoded keeps the space in the category as %20, matching the expected strings.
        EXPECT_EQ(VendorLinks::bugReportPage(settings).toString(QUrl::FullyEncoded), c.bugReport);
        EXPECT_EQ(VendorLinks::website(settings).toString(QUrl::FullyEncoded), c.home);
    }
    // The feature-request page is checked on its own, with only a help host set.
    DeploySettings settings;
    settings.helpHost = "help.example.org";
    EXPECT_EQ(VendorLinks::featureRequestPage(settings).toString(QUrl::FullyEncoded),
              "https://help.example.org/tools/ticket_create?category=Feature%20Request");
}

TEST_F(AboutWindowTest, TheVersionFileIsOnTheVendorHostUnlessSetApart)
{
    // A blank version-file setting falls back to a fixed path on the help host. A set address is
    // trimmed and wins even without a help host. A help host with a port gives no address.
    const struct
    {
        const char *helpHost;
        const char *versionFile;
        const char *expected;
    } cases[] = {
        {"help.example.org", "", "https://help.example.org/check_stallora.txt"},
        {"help.example.org", " https://files.example.org/v.txt ",
         "https://files.example.org/v.txt"},
        {"", "https://files.example.org/v.txt", "https://files.example.org/v.txt"},
        {"", "", ""},
        {"help.example.org:8080", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.helpHost);
        DeploySettings settings;
        settings.helpHost = QString::fromUtf8(c.helpHost);
        settings.versionFileUrl = QString::fromUtf8(c.versionFile);
        EXPECT_EQ(VendorLinks::versionFile(settings).toString(QUrl::FullyEncoded), c.expected);
    }
}

TEST_F(AboutWindowTest, OneWindowNamedAboutKeptWhenClosed)
{
    // Uses the static shared window, not makeWindow, and closes it at the end.
    AboutWindow *window = AboutWindow::showShared();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AboutWindow::shared(), window);
    EXPECT_EQ(window->objectName(), "about");
    EXPECT_EQ(window->windowTitle(), "About Stallora");
    EXPECT_EQ(window->size(), AboutWindow::contentSize);
    // A fixed size shows as equal minimum and maximum sizes; the streamed text is only printed
    // when this fails.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "resizable";
    EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->isVisible());
    const QRect screen = window->screen()->availableGeometry();
    // Within the frame's margins, which the window manager tells only once the window is shown.
    EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(window->frameGeometry().center().y(), screen.center().y(), 2);

    // Moved and closed, it comes back where the user left it.
    window->move(screen.topLeft() + QPoint(10, 20));
    window->close();
    // Flushes any pending deleteLater, so a window deleted on close would be gone before the next
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AboutWindow::shared(), window);
    EXPECT_EQ(AboutWindow::showShared(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), screen.topLeft() + QPoint(10, 20));
    window->close();
}

TEST_F(AboutWindowTest, UnsetVendorSettingsHideTheFooterAndDisableTheWebsiteAndHelpButtons)
{
    // With no vendor settings, the footer label is absent, and the website button stays visible
    // with its default text but is disabled.
    std::unique_ptr<AboutWindow> window = makeWindow();
    EXPECT_EQ(window->findChild<QLabel *>("footer"), nullptr);
    QPushButton *website = window->findChild<QPushButton *>("website");
    ASSERT_NE(website, nullptr);
    EXPECT_EQ(website->text(), "Visit Website");
    EXPECT_FALSE(website->isHidden());
    for (const char *name : {"website", "faq", "featureRequest", "bugReport"}) {
        QPushButton *button = window->findChild<QPushButton *>(name);
        EXPECT_FALSE(button->isEnabled()) << name;
        // click does nothing on a disabled button, so the opener must stay empty.
        button->click();
    }
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(AboutWindowTest, LinksOpenTheVendorPagesAndTheFooterIsPlainText)
{
    setSetting(DeploySettings::websiteKey, "https://www.example.org/");
    setSetting(DeploySettings::helpHostKey, "help.example.org");
    // The footer holds markup, and the test expects it shown literally, tags included.
    setSetting(DeploySettings::footerKey, "<b>© Example</b>");
    std::unique_ptr<AboutWindow> window = makeWindow();

    QLabel *footer = window->findChild<QLabel *>("footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->textFormat(), Qt::PlainText);
    EXPECT_EQ(footer->text(), "<b>© Example</b>");
    QPushButton *website = window->findChild<QPushButton *>("website");
    ASSERT_NE(website, nullptr);
    EXPECT_TRUE(website->text().contains("www.example.org"));

    for (const char *name : {"website", "faq", "featureRequest", "bugReport"}) {
        EXPECT_TRUE(window->findChild<QPushButton *>(name)->isEnabled()) << name;
        window->findChild<QPushButton *>(name)->click();
    }
    // The four clicks must record the four pages in click order: website, FAQ, feature request,
    // bug report.
    EXPECT_EQ(opener.opened,
              (QList<QUrl>{
                  QUrl("https://www.example.org/"), QUrl("https://help.example.org/tools/faq"),
                  QUrl("https://help.example.org/tools/ticket_create?category=Feature%20Request"),
                  QUrl("https://help.example.org/tools/ticket_create?category=Bug%20Report")}));

    // The web-site button is drawn in the accent colour, beside its label.
    QTemporaryDir folder;
    const QString file = folder.filePath("about.png");
    // The grab is saved as PNG and read back, and the checks then read pixels of the whole window.
    ASSERT_TRUE(window->grab().save(file));
    const QImage shown(file);
    const QRect button = PictureSupport::areaOf(website, window.get());
    // A pixel 4 pixels inside the button's left edge at its vertical centre must be the Highlight
    // colour, and the inset button area must contain more than 20 pixels of that colour.
    EXPECT_EQ(shown.pixelColor(button.left() + 4, button.center().y()),
              website->palette().color(QPalette::Highlight));
    EXPECT_GT(PictureSupport::inkCount(shown, button.adjusted(8, 4, -8, -4),
                                       website->palette().color(QPalette::Highlight)),
              20);
}

// Only a version file naming a version that is not later says so; a check that learnt nothing
// says that instead, in the secondary colour. Either line stays three seconds.
TEST_F(AboutWindowTest, ACheckWithoutAnUpdateTellsWhetherItCouldCheck)
{
    // One server answers 404 and the other answers with version 2.6.5. Only the row whose file
    // names a version counts as a check that could tell something.
    LoopbackHttpServer notFound;
    notFound.response = LoopbackHttpServer::reply("404 Not Found", "");
    LoopbackHttpServer latest;
    latest.response = LoopbackHttpServer::reply("200 OK", "2.6.5\n");
    const struct
    {
        const char *name;
        QString versionFile;
        bool couldCheck;
    } cases[] = {
        {"no address", QString(), false},
        {"not found", notFound.url("/check_stallora.txt").toString(), false},
        {"this version", latest.url("/check_stallora.txt").toString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setSetting(DeploySettings::versionFileUrlKey, c.versionFile);
        std::unique_ptr<AboutWindow> window = makeWindow();
        QPushButton *check = window->findChild<QPushButton *>("checkForUpdates");
        check->click();
        // Right after the click, the check is running and the button is disabled, before any event
        // loop turn.
        EXPECT_TRUE(window->isCheckingUpdate());
        EXPECT_FALSE(check->isEnabled());
        waitForCheck(*window);
        EXPECT_TRUE(check->isEnabled());
        EXPECT_EQ(window->isShowingNoUpdateMessage(), c.couldCheck);
        EXPECT_EQ(window->isShowingCheckFailedMessage(), !c.couldCheck);
        // No row offers an update, so no sheet appears.
        EXPECT_EQ(window->updateView(), nullptr);

        // The line as drawn: green for the latest version, the secondary grey for a failure.
        QLabel *line =
            window->findChild<QLabel *>(c.couldCheck ? "noUpdateMessage" : "checkFailedMessage");
        const QImage shown = window->grab().toImage();
        const QColor ink =
            PictureSupport::meanInk(shown, PictureSupport::areaOf(line, window.get()),
                                    window->palette().color(QPalette::Window), 16);
        ASSERT_TRUE(ink.isValid());
        // For a successful check, green must exceed red by more than 40. For a failure, the summed
        // channel differences must stay under 12, which means a grey.
        if (c.couldCheck) {
            EXPECT_GT(ink.green(), ink.red() + 40);
        } else {
            EXPECT_LT(std::abs(ink.red() - ink.green()) + std::abs(ink.green() - ink.blue()), 12);
        }

        // A second check hides the line at once; its own line gets the full three seconds.
        QTest::qWait(100);
        check->click();
        EXPECT_FALSE(window->isShowingNoUpdateMessage() || window->isShowingCheckFailedMessage());
        waitForCheck(*window);
        const auto shows = [&] {
            return c.couldCheck ? window->isShowingNoUpdateMessage()
                                : window->isShowingCheckFailedMessage();
        };
        EXPECT_TRUE(shows());
        QTest::qWait(AboutWindow::noUpdateMessageMs - 300);
        EXPECT_TRUE(shows());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shows(); }, 2000));
    }
}

// Hostile version files: each ends in the right line or the sheet, and the window keeps
// answering while the check runs.
TEST_F(AboutWindowTest, BadVersionFilesShowTheRightLineWithoutFreezingTheWindow)
{
    const struct
    {
        // Bodies that are empty, padded to 10 MB, invalid UTF-8 or Latin-1 must all fail. Only the
        // plain "3.0 beta" offers an update.
        const char *name;
        QByteArray body;
        bool offers;
    } cases[] = {
        {"empty", "", false},
        {"10 MB", "2.7.0" + QByteArray(10 * 1024 * 1024, ' '), false},
        {"not UTF-8", "2.7.0 \xff\xfe", false},
        {"Latin-1", "3.0 b\xeata", false},
        {"3.0 beta", "3.0 beta", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.response = LoopbackHttpServer::reply("200 OK", c.body);
        setSetting(DeploySettings::versionFileUrlKey, server.url("/check_stallora.txt").toString());
        std::unique_ptr<AboutWindow> window = makeWindow();

        // The longest the event loop stayed away while the check ran.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        ticks.start(5);
        sinceTick.start();
        window->checkForUpdates();
        waitForCheck(*window);
        ticks.stop();
        EXPECT_LT(longestGap, 250);

        EXPECT_EQ(window->updateView() != nullptr, c.offers);
        // No row shows the no-update line. The failure line appears for every row that offers
        // nothing.
        EXPECT_FALSE(window->isShowingNoUpdateMessage());
        EXPECT_EQ(window->isShowingCheckFailedMessage(), !c.offers);
        if (c.offers) {
            ASSERT_TRUE(window->updateInfo());
            EXPECT_EQ(window->updateInfo()->version, "3.0 beta");
        }
    }
}

TEST_F(AboutWindowTest, AnOfferedUpdateOpensTheSheetAndDownloadOpensOnlySafeAddresses)
{
    setSetting(DeploySettings::websiteKey, "https://www.example.org/");
    // The body's fields are separated by "|"; the fourth is the download address. Only the https
    // download opens. Plain http, file, javascript, a custom scheme and an empty address open
    // nothing. A bare version falls back to the website, which is set to https here.
    const struct
    {
        const char *body;
        bool opens;
    } cases[] = {
        {"2.7.0|Major|<i>Faster</i> saving.|https://dl.example.org/s.deb", true},
        {"2.7.0|Major||http://dl.example.org/s.deb", false},
        {"2.7.0|Major||file:///etc/passwd", false},
        {"2.7.0|Major||javascript:alert(1)", false},
        {"2.7.0|Major||stallora-update://now", false},
        {"2.7.0|Major||", false},
        {"2.7.0", true}, // the web site
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        LoopbackHttpServer server;
        server.response = LoopbackHttpServer::reply("200 OK", c.body);
        setSetting(DeploySettings::versionFileUrlKey, server.url("/check_stallora.txt").toString());
        std::unique_ptr<AboutWindow> window = makeWindow();
        opener.opened.clear();
        window->checkForUpdates();
        waitForCheck(*window);
        QPointer<UpdateView> sheet = window->updateView();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_FALSE(window->isShowingNoUpdateMessage());
        EXPECT_EQ(sheet->findChild<QLabel *>("version")->text(), "Version 2.7.0");
        // Only rows with notes have this label, and the notes must show literally, tags included.
        if (QLabel *notes = sheet->findChild<QLabel *>("releaseNotes")) {
            EXPECT_EQ(notes->textFormat(), Qt::PlainText);
            EXPECT_EQ(notes->text(), "<i>Faster</i> saving.");
        }

        sheet->findChild<QPushButton *>("download")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clicking download closes the sheet. After the flush, the QPointer is null.
        EXPECT_FALSE(sheet);
        EXPECT_EQ(opener.opened.size(), c.opens ? 1 : 0);
        ASSERT_TRUE(window->updateInfo());
        // The offer is kept after the sheet closes, whether or not anything opened.
        EXPECT_EQ(window->updateInfo()->version, "2.7.0");
    }
}

TEST_F(AboutWindowTest, ALaterCheckWithoutAnUpdateKeepsTheLastOffer)
{
    LoopbackHttpServer server;
    server.response = LoopbackHttpServer::reply("200 OK", "2.8|Patch|Notes|https://x.example.org");
    setSetting(DeploySettings::versionFileUrlKey, server.url("/check_stallora.txt").toString());
    std::unique_ptr<AboutWindow> window = makeWindow();
    window->checkForUpdates();
    waitForCheck(*window);
    // The first check offers 2.8. The sheet is then rejected and deleted before the second check.
    ASSERT_NE(window->updateView(), nullptr);
    window->updateView()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->updateView(), nullptr);

    // The same server now answers with 2.6.5. The second check shows the no-update line and no
    // sheet, yet the earlier 2.8 offer is still kept.
    server.response = LoopbackHttpServer::reply("200 OK", "2.6.5");
    window->checkForUpdates();
    waitForCheck(*window);
    EXPECT_EQ(window->updateView(), nullptr);
    EXPECT_TRUE(window->isShowingNoUpdateMessage());
    ASSERT_TRUE(window->updateInfo());
    EXPECT_EQ(window->updateInfo()->version, "2.8");
}

} // namespace
