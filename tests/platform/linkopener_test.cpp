/*
 * Tests the two address checks and the replaceable opener. `isAllowedEndpoint` accepts https with
 * a host, and http only to a loopback IP written as a literal ("localhost" is refused).
 * `isOpenableWebAddress` accepts http or https with a host and nothing else.
 */
#include "platform/linkopener.h"

#include <gtest/gtest.h>

TEST(LinkOpener, EndpointsAreHttpsOrLoopbackHttp)
{
    const struct
    {
        const char *url;
        bool endpoint;
        bool openable;
    } cases[] = {
        {"https://example.org/crash_reports/index.php", true, true},
        {"http://127.0.0.1:8080/x", true, true},
        {"http://[::1]:8080/x", true, true},
        {"http://localhost/x", false, true},
        {"http://example.org/x", false, true},
        {"https:///nohost", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"ftp://example.org/", false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        // StrictMode refuses malformed input instead of repairing it. The empty string gives an
        // empty address, which both checks refuse.
        const QUrl url(QString::fromUtf8(c.url), QUrl::StrictMode);
        EXPECT_EQ(isAllowedEndpoint(url), c.endpoint) << c.url;
        EXPECT_EQ(isOpenableWebAddress(url), c.openable) << c.url;
    }
}

TEST(LinkOpener, TheInjectedOpenerReceivesTheAddress)
{
    QUrl seen;
    LinkOpener::setOpener([&](const QUrl &url) {
        seen = url;
        return true;
    });
    EXPECT_TRUE(LinkOpener::open(QUrl(QStringLiteral("https://example.org/a"))));
    // The opener captures a local by reference, so it is cleared before the test ends.
    LinkOpener::setOpener({});
    EXPECT_EQ(seen, QUrl(QStringLiteral("https://example.org/a")));
}
