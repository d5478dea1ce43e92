/*
 * Tests the CrashReport helpers and the arguments CrashReporter passes to its helper. They cover
 * signal names, the byte-exact text report built from a header and details, and its wrapping as
 * one multipart part with a fresh boundary. They also cover parsing the helper's record into a
 * Record with demangled names, stripping folders from backtrace lines, and accepting only https or
 * loopback http endpoints. The last tests check the alert wording and one real upload through
 * QNetworkAccessManager to a loopback server.
 */
#include "loopbackserver.h"

#include "platform/crashreport.h"
#include "platform/crashreporter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace CrashReport;

// Only these six signals have names; any other number, zero included, reads as "Signal" followed
// by the number.
TEST(CrashReport, SignalsAreNamedByTheirConstants)
{
    const struct
    {
        int signal;
        const char *name;
    } cases[] = {
        {SIGILL, "SIGILL (Illegal Instruction)"},
        {SIGTRAP, "SIGTRAP (Trace Trap)"},
        {SIGABRT, "SIGABRT (Abort)"},
        {SIGFPE, "SIGFPE (Floating Point Exception)"},
        // 7 here, where the table it comes from had 10.
        {SIGBUS, "SIGBUS (Bus Error)"},
        {SIGSEGV, "SIGSEGV (Segmentation Violation)"},
        {10, "Signal 10"},
        {42, "Signal 42"},
        {0, "Signal 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(signalName(c.signal), QString::fromUtf8(c.name)) << c.signal;
}

// The report is a fixed title and underline, then four header lines and a blank line, then the
// details; the last stack line has no trailing newline, and an empty stack leaves the text ending
// in "Call Stack:" and one newline.
TEST(CrashReport, ReportsAreLaidOutByteForByte)
{
    // The 890 milliseconds are set so that the expected timestamp shows they are dropped, leaving
    // whole seconds with a Z suffix.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    const QStringList stack{QStringLiteral("0 first"), QStringLiteral("1 second")};
    const struct
    {
        Header header;
        QString details;
        const char *expected;
    } cases[] = {
        {{QStringLiteral("Stallora"), QStringLiteral("2.6.0"), QStringLiteral("Debian 12"), when},
         signalDetails(SIGSEGV, stack),
         "Crash Report\n============\nApp: Stallora\nVersion: 2.6.0\nmacOS Version: Debian 12\n"
         "Timestamp: 2026-03-04T05:06:07Z\n\nSignal Type: SIGSEGV (Segmentation Violation)\n\n"
         "Call Stack:\n0 first\n1 second"},
        // Missing names read "Unknown"; a local time is written in UTC.
        {{QString(), QString(), QStringLiteral("OS"), when.toOffsetFromUtc(3600)},
         exceptionDetails(QStringLiteral("std::runtime_error"), QStringLiteral("bad\nthing"),
                          stack),
         "Crash Report\n============\nApp: Unknown\nVersion: Unknown\nmacOS Version: OS\n"
         "Timestamp: 2026-03-04T05:06:07Z\n\nException Type: std::runtime_error\n"
         "Exception Reason: bad\nthing\n\nCall Stack:\n0 first\n1 second"},
        {{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("OS"), when},
         exceptionDetails(QStringLiteral("int"), std::nullopt, {}),
         "Crash Report\n============\nApp: A\nVersion: 1\nmacOS Version: OS\n"
         "Timestamp: 2026-03-04T05:06:07Z\n\nException Type: int\nException Reason: Unknown\n\n"
         "Call Stack:\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(report(c.header, c.details).toStdString(), std::string(c.expected));
}

// The body is an opening boundary line, one part named crashlog, a blank line, the report
// verbatim, then CRLF and the closing boundary with two trailing dashes.
TEST(CrashReport, TheBodyIsOneCrashlogPartBetweenTheBoundaries)
{
    EXPECT_EQ(multipartBody("Crash Report\nline", "B0UND-4RY"),
              QByteArray("--B0UND-4RY\r\nContent-Disposition: form-data; name=\"crashlog\"\r\n\r\n"
                         "Crash Report\nline\r\n--B0UND-4RY--\r\n"));
    // A boundary is 36 characters of upper-case hex in groups of 8, 4, 4, 4 and 12, and two calls
    // give different ones.
    const QByteArray first = newBoundary();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(QString::fromLatin1(first))
                    .hasMatch())
        << first.constData();
    EXPECT_NE(first, newBoundary());
}

TEST(CrashReport, RecordsParseAndNamesAreDemangled)
{
    // After the magic line, each line is a key and a value; the reason's value is a byte count
    // followed by that many bytes, so "bad\nthing" takes 9 and may hold newlines; every line after
    // "stack" is a frame.
    const QByteArray bytes = "STALLORA-CRASH 1\nkind exception\nsignal 6\nmain 0\napp 1\n"
                             "type St13runtime_error\nreason 9\nbad\nthing\nstack\n"
                             "/home/ann/build/stallora(_ZN7Kiosker5crashEi+0x1c) [0x55d0]\n"
                             "/lib/libc.so.6(abort+0x10) [0x7f00]\n"
                             "/home/ann/build/stallora(+0x1234) [0x55d1]\n";
    const auto record = parseRecord(bytes);
    ASSERT_TRUE(record);
    // "main 0" clears onMainThread; the mangled type becomes "std::runtime_error", frame symbols
    // are demangled, and module folders are stripped in the details.
    EXPECT_EQ(record->kind, Record::Kind::Exception);
    EXPECT_EQ(record->signal, SIGABRT);
    EXPECT_FALSE(record->onMainThread);
    EXPECT_TRUE(record->hasApplication);
    EXPECT_EQ(record->reason, QByteArray("bad\nthing"));
    EXPECT_EQ(details(*record).toStdString(),
              "Exception Type: std::runtime_error\nException Reason: bad\nthing\n\nCall Stack:\n"
              "stallora(Kiosker::crash(int)+0x1c) [0x55d0]\n"
              "libc.so.6(abort+0x10) [0x7f00]\nstallora(+0x1234) [0x55d1]");

    // A reason whose count overruns the record, a missing kind, another program's bytes.
    for (const char *bad :
         {"STALLORA-CRASH 1\nkind exception\nreason 99\nshort\nstack\n",
          "STALLORA-CRASH 1\nsignal 11\nstack\nframe\n", "hello\nkind signal\nstack\n", ""})
        EXPECT_FALSE(parseRecord(bad)) << bad;
    // A record cut off before its stack still reports the crash.
    const auto cut = parseRecord("STALLORA-CRASH 1\nkind signal\nsignal 11\nmain 1\n");
    ASSERT_TRUE(cut);
    EXPECT_EQ(details(*cut), QStringLiteral("Signal Type: SIGSEGV (Segmentation Violation)\n\n"
                                            "Call Stack:\n"));
}

// In every case here, everything up to and including the last slash is dropped, so parentheses or
// brackets in a folder do not matter, and parentheses in the module's own name, as in "kiosk(2)",
// are kept.
TEST(CrashReport, BacktraceLinesKeepTheModulesFileNameButNotItsFolder)
{
    const struct
    {
        const char *line;
        const char *expected;
    } cases[] = {
        {"/home/ann/build/stallora(_ZN7Kiosker5crashEi+0x1c) [0x55d0]",
         "stallora(_ZN7Kiosker5crashEi+0x1c) [0x55d0]"},
        {"/lib/x86_64-linux-gnu/libc.so.6(abort-0x10) [0x7f00]", "libc.so.6(abort-0x10) [0x7f00]"},
        // Brackets and blanks in the folder, in the file name, or in both.
        {"/home/ann/my (old) [0x1]/stallora(+0x1234) [0x55d1]", "stallora(+0x1234) [0x55d1]"},
        {"/home/ann/a(b)/stallora [0x55d1]", "stallora [0x55d1]"},
        {"/home/ann/kiosk(2)(main+0x8) [0x55d1]", "kiosk(2)(main+0x8) [0x55d1]"},
        // No module, no folder, or a line cut short.
        {"[0x7f00]", "[0x7f00]"},
        {"linux-vdso.so.1(__kernel_rt_sigreturn+0x0) [0x7ffd]",
         "linux-vdso.so.1(__kernel_rt_sigreturn+0x0) [0x7ffd]"},
        {"/home/ann/bui", "bui"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutModuleFolder(c.line), QByteArray(c.expected)) << c.line;
}

TEST(CrashReport, OnlyHttpsOrLoopbackEndpointsGetTheReportPath)
{
    const struct
    {
        const char *setting;
        const char *url;
    } cases[] = {
        {"https://crash.example.org", "https://crash.example.org/crash_reports/index.php"},
        {"https://user:pw@crash.example.org:8443/other?q=1#f",
         "https://crash.example.org:8443/crash_reports/index.php"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/crash_reports/index.php"},
        {"http://[::1]:9/x", "http://[::1]:9/crash_reports/index.php"},
        {"http://crash.example.org", ""},
        {"http://localhost:8080", ""},
        {"crash.example.org", ""},
        {"file:///tmp/x", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(uploadUrl(QString::fromUtf8(c.setting)).toString(), QString::fromUtf8(c.url))
            << c.setting;
    // The helper is never told about an endpoint that is refused.
    EXPECT_FALSE(CrashReporter::helperArguments({.endpoint = QStringLiteral("http://example.org")})
                     .contains(QStringLiteral("--endpoint")));
}

// The alert text is fixed; an address appends one paragraph after a blank line, and without one
// nothing follows the last sentence.
TEST(CrashReport, TheAlertNamesTheSupportAddressOnlyWhenThereIsOne)
{
    const QString without = alertText(QString());
    EXPECT_TRUE(without.startsWith(QStringLiteral("The application encountered an unexpected "
                                                  "error.\n\nThe developer team")));
    EXPECT_TRUE(
        without.endsWith(QStringLiteral("An update of the app will be available very soon.")));
    EXPECT_EQ(alertText(QStringLiteral("help@example.org")),
              without +
                  QStringLiteral("\n\nSend an email to help@example.org to be notified asap."));
}

// One POST reaches the server. Its User-Agent is the application name and version joined by a
// hyphen, the Content-Type boundary is 36 characters and matches the body's, and no MIME-Version
// header is sent.
TEST(CrashReport, TheUploadIsOnePostWithMatchingBoundaries)
{
    LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    QNetworkAccessManager manager;
    const QByteArray report = "Crash Report\n============\nApp: Stallora";
    QNetworkReply *reply = upload(manager, uploadUrl(server.url().toString()),
                                  QStringLiteral("Stallora"), QStringLiteral("2.6.0"), report);
    ASSERT_TRUE(reply);
    // The QTRY macro runs the event loop while waiting, which lets the loopback server answer the
    // request.
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests.constFirst();
    EXPECT_TRUE(request.startsWith("POST /crash_reports/index.php HTTP/1.1\r\n"));
    EXPECT_EQ(LoopbackServer::header(request, "User-Agent"), "Stallora-2.6.0");
    const QByteArray contentType = LoopbackServer::header(request, "Content-Type");
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary =
        contentType.mid(qsizetype(strlen("multipart/form-data; boundary=")));
    EXPECT_EQ(boundary.size(), 36);
    EXPECT_EQ(LoopbackServer::body(request), multipartBody(report, boundary));
    EXPECT_EQ(LoopbackServer::header(request, "MIME-Version"), QByteArray());

    // An endpoint we do not send to gets nothing.
    EXPECT_EQ(upload(manager, QUrl(QStringLiteral("http://example.org/crash_reports/index.php")),
                     {}, {}, report),
              nullptr);
}
