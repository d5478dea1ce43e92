#pragma once

#include "platform/updateinfo.h"

#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads the vendor's version file and tells whether it offers a version newer than this
// application's. Every failure (no address, a refused or slow connection, a bad status, a redirect
// somewhere we would not send data, a body that is too large or not UTF-8, a file we cannot read)
// ends as "no update"; nothing is reported or retried.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    // The version this application compares against.
    static constexpr QStringView currentVersion = u"2.6.5";
    static constexpr qint64 maximumBodySize = 64 * 1024;
    static constexpr int defaultTransferTimeout = 60000;

    using Result = std::function<void(const std::optional<UpdateInfo> &)>;

    // `website` is the download address of the file's short forms.
    UpdateChecker(QNetworkAccessManager *network, QUrl versionFile, QUrl website,
                  QObject *parent = nullptr);
    ~UpdateChecker() override;

    // Milliseconds without any data before the download gives up.
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }

    // Starts one check; `result` is called once, later, from the event loop. A check started
    // while another runs abandons the earlier one, whose result never comes.
    void fetchLatestUpdate(Result result);

    // Reads a version file's body; nothing when it offers no update newer than `current`.
    static std::optional<UpdateInfo> parseVersionFile(const QString &body, const QString &website,
                                                      QStringView current = currentVersion);
    // Whether `candidate` is a later version than `current`: dot-separated whole numbers compared
    // one by one, a missing one counting as 0. A candidate that is empty, has no full stop or has
    // any part that is not a decimal number is never later.
    static bool isNewerVersion(QStringView candidate, QStringView current = currentVersion);
    // Whether "Download" may open `address`: a valid https address with a host.
    static bool isSafeDownloadAddress(const QString &address);

private:
    void finish(QNetworkReply *reply);
    void deliver(const std::optional<UpdateInfo> &info);

    QNetworkAccessManager *m_network;
    QUrl m_versionFile;
    QUrl m_website;
    int m_transferTimeout = defaultTransferTimeout;
    QPointer<QNetworkReply> m_reply;
    // Tells a queued answer of an abandoned check from the current one.
    quint64 m_generation = 0;
    Result m_result;
};
