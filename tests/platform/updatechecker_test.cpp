#include "platform/updatechecker.h"

#include "common/loopbackhttpserver.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString website = QStringLiteral("https://vendor.example.org/");

TEST(UpdateChecker, ReadsTheVersionFileForms)
{
    const struct
    {
        const char *body;
        std::optional<UpdateInfo> offered;
    } cases[] = {
        {"2.7.0", UpdateInfo{"2.7.0", UpdateType::minor, website, {}}},
        {"  \n2.7.0 \r\n", UpdateInfo{"2.7.0", UpdateType::minor, website, {}}},
        {"2.7.0: all the news", UpdateInfo{"2.7.0", UpdateType::minor, website, {}}},
        {": 2.7.0", std::nullopt},
        {"2.7.0|Major", std::nullopt},
        {"2.7.0|Major|Notes", std::nullopt},
        // Three bars are read before the colon of the download address.
        {"2.7.0|Major|Faster saving.|https://dl.example.org/s.deb",
         UpdateInfo{"2.7.0", UpdateType::major, "https://dl.example.org/s.deb", "Faster saving."}},
        {" 3.0 | Patch |  \n | https://x.example.org | extra | more ",
         UpdateInfo{"3.0", UpdateType::patch, "https://x.example.org", {}}},
        {"2.7|major|n|", UpdateInfo{"2.7", UpdateType::minor, "", "n"}},
        {"2.6.5|Major|n|https://x.example.org", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(UpdateChecker::parseVersionFile(QString::fromUtf8(c.body), website), c.offered);
    }
}

TEST(UpdateChecker, ComparesVersionsNumberByNumber)
{
    const struct
    {
        const char *version;
        bool newer;
    } cases[] = {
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
        {"3", false},
        {"", false},
        {"3.x", false},
        {"3..0", false},
        {"3.0-beta", false},
        {"+3.0", false},
        {"\u0663.0", false}, // an Arabic-Indic digit is not a decimal digit here
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateChecker::isNewerVersion(QString::fromUtf8(c.version)), c.newer)
            << c.version;
}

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
    return LoopbackHttpServer::reply(status, body, headers);
}

class UpdateCheckerNetwork : public ::testing::Test
{
protected:
    QNetworkAccessManager network;

    UpdateCheckerNetwork() { network.setProxy(QNetworkProxy::NoProxy); }

    // Runs one check; fails the test when no answer comes.
    std::optional<UpdateInfo> check(const QUrl &versionFile, int transferTimeout = 10000)
    {
        UpdateChecker checker(&network, versionFile, QUrl(website));
        checker.setTransferTimeout(transferTimeout);
        std::optional<std::optional<UpdateInfo>> answer;
        checker.fetchLatestUpdate([&](const std::optional<UpdateInfo> &info) { answer = info; });
        EXPECT_FALSE(answer.has_value()) << "answered before the event loop ran";
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 15000));
        return answer.value_or(std::nullopt);
    }
};

TEST_F(UpdateCheckerNetwork, OffersTheUpdateOfASuccessfulDownload)
{
    for (const QByteArray status : {"200 OK", "299 Whatever"}) {
        SCOPED_TRACE(status.constData());
        LoopbackHttpServer server;
        server.response = httpResponse(status, "2.7.0|Patch|Fixes.|https://dl.example.org/s\n");
        EXPECT_EQ(check(server.url("/check_stallora.txt")),
                  (UpdateInfo{"2.7.0", UpdateType::patch, "https://dl.example.org/s", "Fixes."}));
        EXPECT_TRUE(server.received.startsWith("GET /check_stallora.txt HTTP/1.1\r\n"))
            << server.received.constData();
    }
}

TEST_F(UpdateCheckerNetwork, EveryFailureEndsAsNoUpdate)
{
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
        EXPECT_EQ(check(url, 300), std::nullopt);
    }
    EXPECT_TRUE(elsewhere.received.isEmpty());
}

TEST_F(UpdateCheckerNetwork, AddressesWeWouldNotSendToAreNeverFetched)
{
    LoopbackHttpServer server;
    server.response = httpResponse("200 OK", "2.7.0");
    for (const QString &versionFile :
         {QString(), QStringLiteral("http://localhost:%1/check_stallora.txt"),
          QStringLiteral("file:///tmp/check_stallora.txt")}) {
        SCOPED_TRACE(versionFile.toStdString());
        EXPECT_EQ(check(QUrl(versionFile.contains(u"%1")
                                 ? versionFile.arg(server.url("/check_stallora.txt").port())
                                 : versionFile)),
                  std::nullopt);
    }
    EXPECT_TRUE(server.received.isEmpty());
}

TEST_F(UpdateCheckerNetwork, ANewCheckAbandonsTheEarlierOne)
{
    LoopbackHttpServer server;
    server.response = httpResponse("200 OK", "2.8");
    for (const QUrl &versionFile : {QUrl(), server.url("/check_stallora.txt")}) {
        SCOPED_TRACE(versionFile.toString().toStdString());
        UpdateChecker checker(&network, versionFile, QUrl(website));
        int earlierAnswers = 0;
        int laterAnswers = 0;
        checker.fetchLatestUpdate([&](const std::optional<UpdateInfo> &) { ++earlierAnswers; });
        checker.fetchLatestUpdate([&](const std::optional<UpdateInfo> &) { ++laterAnswers; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return laterAnswers > 0; }, 15000));
        QTest::qWait(50);
        EXPECT_EQ(earlierAnswers, 0);
        EXPECT_EQ(laterAnswers, 1);
    }
}

} // namespace
