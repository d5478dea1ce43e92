#pragma once

#include "platform/updateinfo.h"

#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// What one check found out. Only a version file that was read and named a version can tell that
// this application is up to date; anything short of that is a failure.
struct UpdateCheckResult
{
    enum class Status
    {
        updateAvailable,
        upToDate,
        failed,
    };

    Status status = Status::failed;
    // The offered update; set exactly when `status` is `updateAvailable`.
    std::optional<UpdateInfo> update;

    static UpdateCheckResult available(UpdateInfo info)
    {
        return {Status::updateAvailable, std::move(info)};
    }
    static UpdateCheckResult upToDate() { return {Status::upToDate, std::nullopt}; }
    static UpdateCheckResult failed() { return {}; }

    bool operator==(const UpdateCheckResult &) const = default;
};

// Downloads the vendor's version file and tells whether it offers a version newer than this
// application's. Every failure (no address, a refused, stalled or endless connection, a bad
// status, a redirect somewhere we would not send data, a body that is too large or not UTF-8, a
// file that names no version) ends as `failed`; nothing is reported or retried.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    // The version this application compares against.
    static constexpr QStringView currentVersion = u"2.6.5";
    static constexpr qint64 maximumBodySize = 64 * 1024;
    static constexpr int defaultTransferTimeout = 60000;
    static constexpr int defaultDeadline = 30000;

    using Result = std::function<void(const UpdateCheckResult &)>;

    // `website` is the download address of the file's short forms.
    UpdateChecker(QNetworkAccessManager *network, QUrl versionFile, QUrl website,
                  QObject *parent = nullptr);
    ~UpdateChecker() override;

    // Milliseconds without any data before the download gives up.
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    // Milliseconds a check may take in all, however steadily data arrives.
    void setDeadline(int milliseconds) { m_deadline.setInterval(milliseconds); }

    // Starts one check; `result` is called once, later, from the event loop. A check started
    // while another runs abandons the earlier one, whose result never comes.
    void fetchLatestUpdate(Result result);

    // Reads a version file's body. A body that names no version (an empty one, one without a full
    // stop, the two- and three-field bar forms) is a failure.
    static UpdateCheckResult parseVersionFile(const QString &body, const QString &website,
                                              QStringView current = currentVersion);
    // Whether `candidate` is a later version than `current`. Where both are dot-separated whole
    // numbers they are compared number by number, a missing one counting as 0, so "2.10" follows
    // "2.9". Otherwise the texts are compared in plain text order, character by character, so
    // "2.7.0-rc1", "3.0 beta" and "v3.0" follow "2.6.5". A candidate that is empty or has no full
    // stop is never later.
    static bool isNewerVersion(QStringView candidate, QStringView current = currentVersion);
    // Whether "Download" may open `address`: a valid https address with a host.
    static bool isSafeDownloadAddress(const QString &address);

private:
    void finish(QNetworkReply *reply);
    void deliver(const UpdateCheckResult &result);

    QNetworkAccessManager *m_network;
    QUrl m_versionFile;
    QUrl m_website;
    int m_transferTimeout = defaultTransferTimeout;
    QTimer m_deadline;
    QPointer<QNetworkReply> m_reply;
    // Tells a queued answer of an abandoned check from the current one.
    quint64 m_generation = 0;
    Result m_result;
};
