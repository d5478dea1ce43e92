#include "loopbackserver.h"

#include "common/loopbackhttpserver.h"

#include "platform/crashreport.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct ProbeRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray errorOutput;
};

// Runs the probe to its end; a hang fails after a generous minute.
ProbeRun runProbe(const char *failure, const QString &helper, const QString &endpoint,
                  const QString &supportEmail, int uploadDeadlineMs = -1)
{
    QStringList arguments{QString::fromLatin1(failure), helper, endpoint, supportEmail};
    if (uploadDeadlineMs >= 0)
        arguments << QString::number(uploadDeadlineMs);
    QProcess probe;
    probe.start(QStringLiteral(STALLORA_CRASH_PROBE), arguments);
    EXPECT_TRUE(probe.waitForStarted(30000));
    // Waiting with the event loop running, so that the loopback server answers meanwhile.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(probe.state() == QProcess::NotRunning, 60000); }();
    return {probe.exitStatus(), probe.exitCode(), probe.readAllStandardError()};
}

// Lets a second request arrive if one were coming.
void settle()
{
    QTest::qWait(500);
}

} // namespace

TEST(CrashProbe, EachFailureGivesOneReportAndEndsByItsSignal)
{
    const struct
    {
        const char *failure;
        int signal;
        const char *details;
        const char *frame = nullptr;
    } cases[] = {
        {"segv", SIGSEGV, "\n\nSignal Type: SIGSEGV (Segmentation Violation)\n\nCall Stack:\n"},
        {"abort", SIGABRT, "\n\nSignal Type: SIGABRT (Abort)\n\nCall Stack:\n"},
        {"throw", SIGABRT,
         "\n\nException Type: std::runtime_error\nException Reason: probe failure\nsecond line\n\n"
         "Call Stack:\n"},
        // The main thread sits in join() meanwhile; the alert comes all the same.
        {"thread-throw", SIGABRT,
         "\n\nException Type: std::logic_error\nException Reason: worker failure\n\nCall Stack:\n"},
        // The probe exports its recursing function, so the report names it, demangled.
        {"overflow", SIGSEGV, "\n\nSignal Type: SIGSEGV (Segmentation Violation)\n\nCall Stack:\n",
         "(probeRecurse(int)+0x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failure);
        LoopbackServer server;
        ASSERT_TRUE(server.isListening());
        const ProbeRun run = runProbe(c.failure, QStringLiteral(STALLORA_CRASH_HELPER),
                                      server.url().toString(), QStringLiteral("help@example.org"));
        EXPECT_EQ(run.status, QProcess::CrashExit);
        EXPECT_EQ(run.exitCode, c.signal);
        EXPECT_EQ(run.errorOutput.count("crash alert: "), 1) << run.errorOutput.constData();
        EXPECT_TRUE(run.errorOutput.contains("Send an email to help@example.org"));

        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 30000);
        settle();
        ASSERT_EQ(server.requests.size(), 1);
        const QByteArray request = server.requests.constFirst();
        EXPECT_TRUE(request.startsWith("POST /crash_reports/index.php HTTP/1.1\r\n"));
        EXPECT_EQ(LoopbackServer::header(request, "User-Agent"), "Stallora-2.6.0");
        const QByteArray boundary = LoopbackServer::header(request, "Content-Type")
                                        .mid(qsizetype(strlen("multipart/form-data; boundary=")));
        const QByteArray body = LoopbackServer::body(request);
        const QByteArray opening =
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"crashlog\"\r\n\r\n";
        const QByteArray closing = "\r\n--" + boundary + "--\r\n";
        ASSERT_TRUE(body.startsWith(opening)) << body.constData();
        ASSERT_TRUE(body.endsWith(closing)) << body.constData();
        EXPECT_EQ(body.count("--" + boundary), 2);
        const QByteArray report =
            body.mid(opening.size(), body.size() - opening.size() - closing.size());
        EXPECT_TRUE(report.startsWith("Crash Report\n============\nApp: Stallora\nVersion: 2.6.0\n"
                                      "macOS Version: Probe OS 1\nTimestamp: "))
            << report.constData();
        EXPECT_TRUE(report.contains(c.details)) << report.constData();
        if (c.frame) {
            EXPECT_TRUE(report.contains(c.frame)) << report.constData();
        }
        // Modules by their file names alone: no folder, the build's included, is sent.
        EXPECT_TRUE(report.contains("\ncrash_probe(")) << report.constData();
        EXPECT_FALSE(report.contains('/')) << report.constData();
        EXPECT_FALSE(report.contains('\r'));
        EXPECT_FALSE(report.endsWith('\n'));
    }
}

TEST(CrashProbe, WithoutAHelperOrAnAcceptedEndpointTheCrashStillEndsByItsSignal)
{
    LoopbackServer server;
    ASSERT_TRUE(server.isListening());

    // No helper: nothing is sent, no alert, the signal still ends the process.
    const ProbeRun missing = runProbe("segv", QStringLiteral("/nonexistent/stallora-crash-helper"),
                                      server.url().toString(), QString());
    EXPECT_EQ(missing.status, QProcess::CrashExit);
    EXPECT_EQ(missing.exitCode, SIGSEGV);
    EXPECT_FALSE(missing.errorOutput.contains("crash alert: "));
    EXPECT_TRUE(missing.errorOutput.contains("no crash helper")) << missing.errorOutput.constData();

    // Plain http off the machine is refused: no upload, but the alert, now without the support
    // paragraph since no address is set.
    const ProbeRun refused = runProbe("abort", QStringLiteral(STALLORA_CRASH_HELPER),
                                      QStringLiteral("http://example.org"), QString());
    EXPECT_EQ(refused.status, QProcess::CrashExit);
    EXPECT_EQ(refused.exitCode, SIGABRT);
    EXPECT_EQ(refused.errorOutput.count("crash alert: "), 1) << refused.errorOutput.constData();
    EXPECT_FALSE(refused.errorOutput.contains("Send an email"));
    EXPECT_TRUE(refused.errorOutput.contains("not https")) << refused.errorOutput.constData();

    settle();
    EXPECT_TRUE(server.requests.isEmpty());
}

// A server that keeps the upload alive a byte at a time holds the helper only until the upload's
// deadline: the helper ends the connection soon after the crash, long before the answer is out.
TEST(CrashProbe, TheHelperEndsAtTheUploadDeadlineWhateverTheServerSends)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.response = LoopbackHttpServer::reply("200 OK", QByteArray(100000, 'x'));
    server.trickleInterval = std::chrono::milliseconds(20);

    const ProbeRun run = runProbe("abort", QStringLiteral(STALLORA_CRASH_HELPER),
                                  server.url().toString(), QString(), 600);
    EXPECT_EQ(run.status, QProcess::CrashExit);
    EXPECT_EQ(run.exitCode, SIGABRT);
    EXPECT_EQ(run.errorOutput.count("crash alert: "), 1) << run.errorOutput.constData();

    // Waiting with the event loop running; the wait's own failure only ends the wait.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(server.closedByClient, 1, 10000); }();
    EXPECT_EQ(server.closedByClient, 1);
    EXPECT_GT(server.trickled, 0);
    EXPECT_LT(server.trickled, server.response.size());
}
