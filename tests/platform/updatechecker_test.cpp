/*
 * Tests UpdateChecker: reading a version file's text into an UpdateCheckResult, ordering versions,
 * vetting download addresses, and fetching the file over HTTP. The network fixture points a
 * checker at a LoopbackHttpServer or at an address that must never be fetched. It runs one check,
 * and waits in the event loop for the callback. Every failure, whether network, HTTP status,
 * encoding, size, redirect, timeout or deadline, must end as failed(), never as an update. A later
 * check on the same checker replaces the earlier one, whose callback must never run.
 */
#include "platform/updatechecker.h"

#include "common/loopbackhttpserver.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// Readable failures.
void PrintTo(const UpdateCheckResult &result, std::ostream *out)
{
    // Indexed by the status's integer value, so the order must follow the order of
    // UpdateCheckResult::Status.
    static const char *const names[] = {"updateAvailable", "upToDate", "failed"};
    *out << names[int(result.status)];
    // The version and address are printed only when the result carries an update.
    if (result.update)
        *out << " " << result.update->version.toStdString() << " "
             << result.update->downloadURL.toStdString();
}

namespace {

// The download address offered when the version file names none of its own.
const QString website = QStringLiteral("https://vendor.example.org/");

using Status = UpdateCheckResult::Status;

// Builds the result expected for an offered update: version, type, address and optional notes.
UpdateCheckResult offer(const char *version, UpdateType type, const QString &address,
                        std::optional<QString> notes = {})
{
    return UpdateCheckResult::available({version, type, address, std::move(notes)});
}

TEST(UpdateChecker, ReadsTheVersionFileForms)
{
    // Each body is parsed with website as the fallback address, and the whole result is compared,
    // notes included.
    const struct
    {
        const char *body;
        UpdateCheckResult result;
    } cases[] = {
        {"2.7.0", offer("2.7.0", UpdateType::minor, website)},
        {"  \n2.7.0 \r\n", offer("2.7.0", UpdateType::minor, website)},
        {"2.7.0: all the news", offer("2.7.0", UpdateType::minor, website)},
        {"3.0 beta", offer("3.0 beta", UpdateType::minor, website)},
        // Three bars are read before the colon of the download address.
        {"2.7.0|Major|Faster saving.|https://dl.example.org/s.deb",
         offer("2.7.0", UpdateType::major, "https://dl.example.org/s.deb", "Faster saving.")},
        {" 3.0 | Patch |  \n | https://x.example.org | extra | more ",
         offer("3.0", UpdateType::patch, "https://x.example.org")},
        {"2.7|major|n|", offer("2.7", UpdateType::minor, "", "n")},
        // A version that is not later: the only answer that says this one is the latest.
        {"2.6.5", UpdateCheckResult::upToDate()},
        {"2.6: old news", UpdateCheckResult::upToDate()},
        {"2.6.5|Major|n|https://x.example.org", UpdateCheckResult::upToDate()},
        // No version named: nothing was learnt.
        {"", UpdateCheckResult::failed()},
        {" \n ", UpdateCheckResult::failed()},
        {": 2.7.0", UpdateCheckResult::failed()},
        {"2.7.0|Major", UpdateCheckResult::failed()},
        {"2.7.0|Major|Notes", UpdateCheckResult::failed()},
        {"3", UpdateCheckResult::failed()},
        {"|Major|n|https://x.example.org", UpdateCheckResult::failed()},
    };
    // SCOPED_TRACE puts the body into the message of any failed expectation.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(UpdateChecker::parseVersionFile(QString::fromUtf8(c.body), website), c.result);
    }
}

TEST(UpdateChecker, ComparesNumbersAsNumbersAndOtherVersionsAsText)
{
    const struct
    {
        const char *version;
        bool newer;
        // Most cases compare against 2.6.5; a case names its own current version to test the other
        // direction.
        const char *current = "2.6.5";
    } cases[] = {
        // Both dot-separated whole numbers: number by number.
        {"2.6.6", true},
        {"2.7", true},
        {"2.7.0", true},
        {"3.0", true},
        {"2.6.5.1", true},
        {"2.10.0", true},
        {"10.0", true},
        {"2.6.06", true},
        {"123456789012345678901234567890.0", true},
        {"2.6.5", false},
        {"2.6.5.0", false},
        {"02.06.005", false},
        {"2.6.4", false},
        {"2.5.99", false},
        {"2.10.0", true, "2.9"},
        {"2.9", false, "2.10.0"},
        // Anything else: plain text order, character by character.
        {"2.7.0-rc1", true},
        {"3.0 beta", true},
        {"v3.0", true},
        {"3.x", true},
        {"2.6.5-rc1", true}, // the current version is a proper prefix
        {"2.10.0-rc1", false},
        {"2.6.4-hotfix", false},
        {"+3.0", false},
        {"\u0663.0", true},                 // an Arabic-Indic digit is text, and orders after "2"
        {"2.\U0001F600", true, "2.\uFFFD"}, // by code point, not by UTF-16 unit
        {"2.\u00e9", false, "2.e\u0301"},   // the same text once composed
        // No full stop: never later.
        {"3", false},
        {"v3", false},
        {"", false},
    };
    // isNewerVersion takes the offered version first and the current one second.
    for (const auto &c : cases)
        EXPECT_EQ(UpdateChecker::isNewerVersion(QString::fromUtf8(c.version),
                                                QString::fromUtf8(c.current)),
                  c.newer)
            << c.version << " after " << c.current;
}

// Only https with a host and a well-formed address is accepted; other schemes, a missing host, a
// space in the host or an empty address are refused.
TEST(UpdateChecker, OnlyHttpsAddressesWithAHostMayBeDownloaded)
{
    const struct
    {
        const char *address;
        bool safe;
    } cases[] = {
        {"https://dl.example.org/stallora.deb", true},
        {"http://dl.example.org/stallora.deb", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"stallora-update://now", false},
        {"https:///no-host", false},
        {"https://exa mple.org/", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateChecker::isSafeDownloadAddress(QString::fromUtf8(c.address)), c.safe)
            << c.address;
}

QByteArray httpResponse(const QByteArray &status, const QByteArray &body,
                        const QByteArray &headers = {})
{
    // Builds the raw HTTP reply text that the loopback server sends back.
    return LoopbackHttpServer::reply(status, body, headers);
}

class UpdateCheckerNetwork : public ::testing::Test
{
protected:
    QNetworkAccessManager network;

    // Without a proxy, requests to the loopback address go straight to the test server.
    UpdateCheckerNetwork() { network.setProxy(QNetworkProxy::NoProxy); }

    // Runs one check; fails the test when no answer comes.
    UpdateCheckResult check(const QUrl &versionFile, int transferTimeout = 10000,
                            int deadline = UpdateChecker::defaultDeadline)
    {
        // The website address is the fallback download address used when the file names none.
        UpdateChecker checker(&network, versionFile, QUrl(website));
        checker.setTransferTimeout(transferTimeout);
        checker.setDeadline(deadline);
        std::optional<UpdateCheckResult> answer;
        checker.fetchLatestUpdate([&](const UpdateCheckResult &result) { answer = result; });
        // The callback must not run inside fetchLatestUpdate itself, only later from the event
        // loop.
        EXPECT_FALSE(answer.has_value()) << "answered before the event loop ran";
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 15000));
        // When no answer came, an updateAvailable result with no update is returned; it equals
        // none of the expected results, so the comparison fails too.
        return answer.value_or(UpdateCheckResult{Status::updateAvailable, {}});
    }
};

TEST_F(UpdateCheckerNetwork, OffersTheUpdateOfASuccessfulDownload)
{
    // Any 2xx status counts as success, not only 200.
    for (const QByteArray status : {"200 OK", "299 Whatever"}) {
        SCOPED_TRACE(status.constData());
        LoopbackHttpServer server;
        server.response = httpResponse(status, "2.7.0|Patch|Fixes.|https://dl.example.org/s\n");
        EXPECT_EQ(check(server.url("/check_stallora.txt")),
                  offer("2.7.0", UpdateType::patch, "https://dl.example.org/s", "Fixes."));
        // The check sends a plain GET for the version file's path.
        EXPECT_TRUE(server.received.startsWith("GET /check_stallora.txt HTTP/1.1\r\n"))
            << server.received.constData();
    }
    LoopbackHttpServer server;
    server.response = httpResponse("200 OK", "2.6.5\n");
    // A version that is not later ends as upToDate, not failed.
    EXPECT_EQ(check(server.url("/check_stallora.txt")), UpdateCheckResult::upToDate());
}

TEST_F(UpdateCheckerNetwork, EveryFailureEndsAsAFailedCheck)
{
    // A valid version followed by 70 KiB of spaces, over the 64 KiB limit that a body may have.
    const QByteArray tooLarge = "2.7.0" + QByteArray(70 * 1024, ' ');
    // Offers an update to whoever gets there; "localhost" is a name, which we never send to.
    LoopbackHttpServer elsewhere;
    elsewhere.response = httpResponse("200 OK", "2.7.0");
    const QByteArray toLocalhost =
        "Location: http://localhost:" + QByteArray::number(elsewhere.url().port()) + "/c.txt\r\n";
    const struct
    {
        const char *name;
        QByteArray response; // empty: the server never answers
        // When set, the server is closed before the check, so the connection is refused.
        bool refuse = false;
    } cases[] = {
        {"refused connection", {}, true},
        {"timeout", {}},
        {"not found", httpResponse("404 Not Found", "2.7.0")},
        {"status 300", httpResponse("300 Multiple Choices", "2.7.0")},
        {"status 199", httpResponse("199 Odd", "2.7.0")},
        {"redirect to a name", httpResponse("302 Found", "", toLocalhost)},
        {"invalid UTF-8", httpResponse("200 OK", "2.7.0: \xff news")},
        {"UTF-8 cut off at the end", httpResponse("200 OK", "2.7.0: caf\xe9")},
        {"body over 64 KiB", httpResponse("200 OK", tooLarge)},
        {"empty body", httpResponse("200 OK", "")},
        {"two-bar form", httpResponse("200 OK", "2.7.0|Major|Notes")},
        {"no full stop", httpResponse("200 OK", "3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.response = c.response;
        const QUrl url = server.url("/check_stallora.txt");
        if (c.refuse)
            server.close();
        // A 300 ms transfer timeout makes the silent server fail quickly.
        EXPECT_EQ(check(url, 300), UpdateCheckResult::failed());
    }
    // Not one of the cases reached the server behind the localhost redirect.
    EXPECT_TRUE(elsewhere.received.isEmpty());
}

TEST_F(UpdateCheckerNetwork, AddressesWeWouldNotSendToAreNeverFetched)
{
    LoopbackHttpServer server;
    server.response = httpResponse("200 OK", "2.7.0");
    // An empty address, a loopback address given by the name localhost, and a file address must
    // each fail without sending a request.
    for (const QString &versionFile :
         {QString(), QStringLiteral("http://localhost:%1/check_stallora.txt"),
          QStringLiteral("file:///tmp/check_stallora.txt")}) {
        SCOPED_TRACE(versionFile.toStdString());
        // %1 is filled with the real server's port, so only the host name keeps the request from
        // being sent.
        EXPECT_EQ(check(QUrl(versionFile.contains(u"%1")
                                 ? versionFile.arg(server.url("/check_stallora.txt").port())
                                 : versionFile)),
                  UpdateCheckResult::failed());
    }
    EXPECT_TRUE(server.received.isEmpty());
}

// A server that sends a byte every 2 s (here a hundred times faster) never lets the idle timeout
// fire; the check still ends, as a failure, once its time in all is up.
TEST_F(UpdateCheckerNetwork, ATrickleEndsAtTheDeadlineAsAFailure)
{
    LoopbackHttpServer server;
    server.response = httpResponse("200 OK", "2.7.0" + QByteArray(1000, ' '));
    // One byte every 20 ms stays well inside the idle transfer timeout, so only the 800 ms
    // deadline can end the check.
    server.trickleInterval = std::chrono::milliseconds(20);
    constexpr int deadline = 800;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(
        check(server.url("/check_stallora.txt"), UpdateChecker::defaultTransferTimeout, deadline),
        UpdateCheckResult::failed());
    // A coarse timer fires up to 5 % early, and the clock counts whole milliseconds.
    EXPECT_GE(clock.elapsed(), deadline * 95 / 100 - 1);
    EXPECT_LT(clock.elapsed(), deadline + 3000);
    // Data was still arriving when the check gave up.
    EXPECT_GT(server.trickled, 10);
    EXPECT_LT(server.trickled, server.response.size());
}

TEST_F(UpdateCheckerNetwork, ANewCheckAbandonsTheEarlierOne)
{
    LoopbackHttpServer server;
    server.response = httpResponse("200 OK", "2.8");
    // Both an address that fails at once and one that needs the network must drop the earlier
    // check.
    for (const QUrl &versionFile : {QUrl(), server.url("/check_stallora.txt")}) {
        SCOPED_TRACE(versionFile.toString().toStdString());
        UpdateChecker checker(&network, versionFile, QUrl(website));
        int earlierAnswers = 0;
        int laterAnswers = 0;
        checker.fetchLatestUpdate([&](const UpdateCheckResult &) { ++earlierAnswers; });
        checker.fetchLatestUpdate([&](const UpdateCheckResult &) { ++laterAnswers; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return laterAnswers > 0; }, 15000));
        // A short extra wait gives a late answer to the earlier check the chance to show up.
        QTest::qWait(50);
        EXPECT_EQ(earlierAnswers, 0);
        EXPECT_EQ(laterAnswers, 1);
    }
}

} // namespace
