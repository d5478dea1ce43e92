#include "platform/updatechecker.h"

#include "platform/linkopener.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace {

// A version part with its leading zeros dropped, or nothing when it is not a decimal number.
// Comparing digit strings rather than converting them means no part is ever too large.
std::optional<QStringView> numericPart(QStringView part)
{
    if (part.isEmpty() ||
        !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    while (part.size() > 1 && part.front() == u'0')
        part = part.mid(1);
    return part;
}

} // namespace

UpdateChecker::UpdateChecker(QNetworkAccessManager *network, QUrl versionFile, QUrl website,
                             QObject *parent)
    : QObject(parent), m_network(network), m_versionFile(std::move(versionFile)),
      m_website(std::move(website))
{}

UpdateChecker::~UpdateChecker()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void UpdateChecker::fetchLatestUpdate(Result result)
{
    if (m_reply) {
        QNetworkReply *earlier = m_reply;
        m_reply = nullptr;
        earlier->disconnect(this);
        earlier->abort();
        earlier->deleteLater();
    }
    m_result = std::move(result);
    const quint64 generation = ++m_generation;
    if (!m_network || !isAllowedEndpoint(m_versionFile)) {
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                deliver(std::nullopt);
        });
        return;
    }

    QNetworkRequest request(m_versionFile);
    request.setTransferTimeout(m_transferTimeout);
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    // The default policy already refuses https to http; this also keeps a redirect from taking
    // the request anywhere we would not send it in the first place.
    connect(reply, &QNetworkReply::redirected, this, [reply](const QUrl &target) {
        if (!isAllowedEndpoint(target))
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > maximumBodySize || total > maximumBodySize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void UpdateChecker::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;

    if (reply->error() != QNetworkReply::NoError) {
        deliver(std::nullopt);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        deliver(std::nullopt);
        return;
    }
    if (!isAllowedEndpoint(reply->url())) {
        deliver(std::nullopt);
        return;
    }
    const QByteArray body = reply->read(maximumBodySize + 1);
    if (body.size() > maximumBodySize) {
        deliver(std::nullopt);
        return;
    }
    // Stateless: a sequence cut off at the end is an error, not something to wait for.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        deliver(std::nullopt);
        return;
    }
    deliver(parseVersionFile(text, m_website.toString()));
}

void UpdateChecker::deliver(const std::optional<UpdateInfo> &info)
{
    // The callback may start the next check.
    const Result result = std::exchange(m_result, nullptr);
    if (result)
        result(info);
}

std::optional<UpdateInfo>
UpdateChecker::parseVersionFile(const QString &body, const QString &website, QStringView current)
{
    const QString text = body.trimmed();
    UpdateInfo info;
    const qsizetype bars = text.count(u'|');
    // The full form comes first: its download address usually holds a colon of its own.
    if (bars >= 3) {
        const QStringList fields = text.split(u'|');
        info.version = fields[0].trimmed();
        info.type = updateTypeFromRawValue(fields[1].trimmed()).value_or(UpdateType::minor);
        const QString notes = fields[2].trimmed();
        if (!notes.isEmpty())
            info.releaseNotes = notes;
        info.downloadURL = fields[3].trimmed();
    } else if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        info.version = text.left(colon).trimmed();
        info.downloadURL = website;
    } else if (bars > 0) {
        return std::nullopt;
    } else {
        info.version = text;
        info.downloadURL = website;
    }
    if (!isNewerVersion(info.version, current))
        return std::nullopt;
    return info;
}

bool UpdateChecker::isNewerVersion(QStringView candidate, QStringView current)
{
    if (!candidate.contains(u'.'))
        return false;
    const QList<QStringView> offered = candidate.split(u'.');
    const QList<QStringView> ours = current.split(u'.');
    // "3.x" is no version at all, although its first part alone would already be later.
    if (!std::all_of(offered.begin(), offered.end(),
                     [](QStringView part) { return numericPart(part).has_value(); }))
        return false;
    for (qsizetype i = 0; i < std::max(offered.size(), ours.size()); ++i) {
        const std::optional<QStringView> a = numericPart(i < offered.size() ? offered[i] : u"0");
        const std::optional<QStringView> b = numericPart(i < ours.size() ? ours[i] : u"0");
        if (!a || !b)
            return false;
        if (a->size() != b->size())
            return a->size() > b->size();
        if (const int order = a->compare(*b); order != 0)
            return order > 0;
    }
    return false;
}

bool UpdateChecker::isSafeDownloadAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}
