// The crash helper. Started when the application installs its crash reporter, it blocks on the
// record pipe (fd 3) and answers on fd 4: "u" once the upload is done or has had half a second,
// "d" once the alert is closed, and ends once the upload is done or its deadline has passed. A
// pipe that closes without a record means the application ended normally. Nothing of Qt exists
// until a record has come, so an idle helper costs next to nothing.

#include "platform/crashreport.h"
#include "platform/l10n.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int recordFd = 3;
constexpr int answerFd = 4;
constexpr int uploadWaitMs = 500;

struct Options
{
    std::string name;
    std::string version;
    std::string os;
    std::string endpoint;
    std::string supportEmail;
    std::string benchStamp;
    int closeAlertAfterMs = -1;
    int uploadDeadlineMs = CrashReport::uploadDeadlineMs;
};

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--name")
            options.name = value;
        else if (name == "--version")
            options.version = value;
        else if (name == "--os")
            options.os = value;
        else if (name == "--endpoint")
            options.endpoint = value;
        else if (name == "--support-email")
            options.supportEmail = value;
        else if (name == "--bench-stamp")
            options.benchStamp = value;
        else if (name == "--close-alert-after")
            options.closeAlertAfterMs = std::atoi(value.c_str());
        else if (name == "--upload-deadline")
            options.uploadDeadlineMs = std::atoi(value.c_str());
    }
    return options;
}

std::string readRecord()
{
    std::string record;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(recordFd, buffer, sizeof buffer);
        if (got > 0)
            record.append(buffer, std::size_t(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            return record;
    }
}

void answer(char message)
{
    while (::write(answerFd, &message, 1) < 0 && errno == EINTR) {
    }
}

// Whether a window can be shown at all; creating a GUI application without one would abort.
bool displayAvailable()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const auto isSet = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    const std::string chosen = platform ? platform : "";
    if (chosen.starts_with("offscreen") || chosen.starts_with("minimal"))
        return true;
    if (chosen.starts_with("xcb"))
        return isSet("DISPLAY");
    if (chosen.starts_with("wayland"))
        return isSet("WAYLAND_DISPLAY");
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void waitFor(QNetworkReply *reply, int timeoutMs)
{
    if (!reply || reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0)
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void showAlert(const Options &options)
{
    QMessageBox box(QMessageBox::Warning, fromUtf8(options.name), L10n::tr("Application Error"),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(CrashReport::alertText(fromUtf8(options.supportEmail)));
    // The informative text carries a configured address; it must never be read as markup.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (options.closeAlertAfterMs >= 0) {
        QTimer::singleShot(options.closeAlertAfterMs, &box, &QMessageBox::accept);
        std::fprintf(stderr, "crash alert: %s\n", qPrintable(box.informativeText()));
    }
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

} // namespace

int main(int argc, char **argv)
{
    // The application may be gone by the time we answer.
    std::signal(SIGPIPE, SIG_IGN);
    const Options options = parseOptions(argc, argv);
    // The benchmark measures the hand-off to a helper that is waiting, as it is in a running
    // application; this tells it when that is.
    if (!options.benchStamp.empty())
        if (FILE *ready = std::fopen((options.benchStamp + ".ready").c_str(), "w"))
            std::fclose(ready);
    const std::string bytes = readRecord();
    if (bytes.empty())
        return 0;

    if (!options.benchStamp.empty()) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (FILE *stamp = std::fopen(options.benchStamp.c_str(), "w")) {
            std::fprintf(stamp, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            std::fclose(stamp);
        }
        answer('u');
        answer('d');
        return 0;
    }

    const auto record = CrashReport::parseRecord(QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (!record) {
        answer('d');
        return 1;
    }
    const bool withAlert = record->hasApplication && displayAvailable();
    // Qt reads options such as "-name" from its command line; ours are not for it.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    std::unique_ptr<QCoreApplication> application =
        withAlert ? std::make_unique<QApplication>(qtArgc, qtArgv)
                  : std::make_unique<QCoreApplication>(qtArgc, qtArgv);

    const QString name = fromUtf8(options.name);
    const QString version = fromUtf8(options.version);
    const QString report =
        CrashReport::report({name, version, fromUtf8(options.os), QDateTime::currentDateTimeUtc()},
                            CrashReport::details(*record));

    QNetworkAccessManager network;
    QNetworkReply *reply = nullptr;
    if (const QUrl url = CrashReport::uploadUrl(fromUtf8(options.endpoint)); !url.isEmpty())
        reply = CrashReport::upload(network, url, name, version, report.toUtf8(),
                                    options.uploadDeadlineMs);
    waitFor(reply, uploadWaitMs);
    answer('u');
    if (withAlert)
        showAlert(options);
    answer('d');
    ::close(answerFd);
    // The report may still be on its way; the upload's deadline ends the wait.
    waitFor(reply, -1);
    return 0;
}
