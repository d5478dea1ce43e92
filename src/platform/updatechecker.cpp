/*
 * Fetches a version file over the network and compares the version it names with this
 * application's. fetchLatestUpdate drops any earlier request and starts a GET that redirect, size
 * and deadline checks guard. finish vets the finished reply and decodes its body, parseVersionFile
 * reads the text, isNewerVersion decides, and deliver hands the result to the callback once.
 * m_reply, m_generation and m_result together keep an abandoned request from answering the current
 * one.
 */
#include "platform/updatechecker.h"

#include "platform/linkopener.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace {

bool isDigits(QStringView part)
{
    return !part.isEmpty() &&
           std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Dot-separated whole numbers, such as "2.10.0"; "3..0", "+3.0" and "2.7.0-rc1" are not.
bool isNumericVersion(QStringView version)
{
    // An empty text splits into one empty part, so it is not numeric; nor is "3..0", whose middle
    // part is empty.
    const QList<QStringView> parts = version.split(u'.');
    return std::all_of(parts.begin(), parts.end(), isDigits);
}

// A whole number's digits without their leading zeros.
QStringView withoutLeadingZeros(QStringView digits)
{
    // Keeps at least one digit, so "007" becomes "7" and "000" becomes "0".
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.mid(1);
    return digits;
}

// Compares digit strings rather than converting them, so no part is ever too large.
bool isNumericallyLater(QStringView candidate, QStringView current)
{
    const QList<QStringView> offered = candidate.split(u'.');
    const QList<QStringView> ours = current.split(u'.');
    for (qsizetype i = 0; i < std::max(offered.size(), ours.size()); ++i) {
        const QStringView a = withoutLeadingZeros(i < offered.size() ? offered[i] : u"0");
        const QStringView b = withoutLeadingZeros(i < ours.size() ? ours[i] : u"0");
        if (a.size() != b.size())
            return a.size() > b.size();
        if (const int order = a.compare(b); order != 0)
            return order > 0;
    }
    return false;
}

// Character by character by code point, after canonical composition; a proper prefix comes first.
bool isLaterInTextOrder(QStringView candidate, QStringView current)
{
    const QList<uint> a = candidate.toString().normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> b = current.toString().normalized(QString::NormalizationForm_C).toUcs4();
    // True when current sorts before candidate. Normalizing first makes the composed and
    // decomposed forms of one character compare equal.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

} // namespace

UpdateChecker::UpdateChecker(QNetworkAccessManager *network, QUrl versionFile, QUrl website,
                             QObject *parent)
    : QObject(parent), m_network(network), m_versionFile(std::move(versionFile)),
      m_website(std::move(website))
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(defaultDeadline);
    // The idle timeout alone never ends a server that keeps sending a byte now and then.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        // Aborting makes the reply finish with an error, so finish delivers a failure.
        if (m_reply)
            m_reply->abort();
    });
}

UpdateChecker::~UpdateChecker()
{
    if (m_reply) {
        // Disconnected first, so the finished signal that abort can emit does not reach finish on
        // an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void UpdateChecker::fetchLatestUpdate(Result result)
{
    m_deadline.stop();
    if (m_reply) {
        QNetworkReply *earlier = m_reply;
        m_reply = nullptr;
        // Cut off before the abort, so the earlier reply never reaches finish or the new callback.
        earlier->disconnect(this);
        earlier->abort();
        earlier->deleteLater();
    }
    m_result = std::move(result);
    // The queued failure below compares this number with m_generation to see whether another check
    // has started since.
    const quint64 generation = ++m_generation;
    if (!m_network || !isAllowedEndpoint(m_versionFile)) {
        // Delivered from the event loop even here, so the callback never runs inside this call.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                deliver(UpdateCheckResult::failed());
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
        // total is -1 when the size is unknown, so received alone catches an unsized body.
        // Example: a declared total of 70000 bytes exceeds 65536 and aborts at once.
        if (received > maximumBodySize || total > maximumBodySize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    m_deadline.start();
}

void UpdateChecker::finish(QNetworkReply *reply)
{
    // Every reply that finishes is freed, including one this check no longer waits for.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_deadline.stop();

    if (reply->error() != QNetworkReply::NoError) {
        deliver(UpdateCheckResult::failed());
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without an HTTP status passes this check; any status outside 200 to 299 fails.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        deliver(UpdateCheckResult::failed());
        return;
    }
    // The final address, after any redirects, is checked again.
    if (!isAllowedEndpoint(reply->url())) {
        deliver(UpdateCheckResult::failed());
        return;
    }
    // Reading one byte more than allowed reveals an oversized body: 65537 bytes fail and 65536
    // pass.
    const QByteArray body = reply->read(maximumBodySize + 1);
    if (body.size() > maximumBodySize) {
        deliver(UpdateCheckResult::failed());
        return;
    }
    // Stateless: a sequence cut off at the end is an error, not something to wait for.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        deliver(UpdateCheckResult::failed());
        return;
    }
    deliver(parseVersionFile(text, m_website.toString()));
}

void UpdateChecker::deliver(const UpdateCheckResult &result)
{
    // The callback may start the next check.
    const Result callback = std::exchange(m_result, nullptr);
    // The callback is taken out before it is called, so it runs at most once, and a callback
    // stored by a new check started inside it is kept.
    if (callback)
        callback(result);
}

UpdateCheckResult UpdateChecker::parseVersionFile(const QString &body, const QString &website,
                                                  QStringView current)
{
    const QString text = body.trimmed();
    UpdateInfo info;
    const qsizetype bars = text.count(u'|');
    // The full form comes first: its download address usually holds a colon of its own.
    if (bars >= 3) {
        const QStringList fields = text.split(u'|');
        // Example: "2.7.0|Patch||address" gives version 2.7.0, type patch and no release notes. An
        // unknown type counts as minor, and fields after the fourth are ignored.
        info.version = fields[0].trimmed();
        info.type = updateTypeFromRawValue(fields[1].trimmed()).value_or(UpdateType::minor);
        const QString notes = fields[2].trimmed();
        if (!notes.isEmpty())
            info.releaseNotes = notes;
        info.downloadURL = fields[3].trimmed();
    } else if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        // Only the text before the first colon is the version; the download address is the
        // website.
        info.version = text.left(colon).trimmed();
        info.downloadURL = website;
    } else if (bars > 0) {
        // One or two bars with no colon are refused.
        return UpdateCheckResult::failed();
    } else {
        info.version = text;
        info.downloadURL = website;
    }
    // A version with no full stop, an empty body included, is a failure rather than up to date.
    if (!info.version.contains(u'.'))
        return UpdateCheckResult::failed();
    if (!isNewerVersion(info.version, current))
        return UpdateCheckResult::upToDate();
    return UpdateCheckResult::available(std::move(info));
}

bool UpdateChecker::isNewerVersion(QStringView candidate, QStringView current)
{
    // Example: "3" is never later, even against "2.6.5".
    if (!candidate.contains(u'.'))
        return false;
    if (isNumericVersion(candidate) && isNumericVersion(current))
        return isNumericallyLater(candidate, current);
    // Mixed forms compare as text: "v3.0" follows "2.6.5" because "v" sorts after "2".
    return isLaterInTextOrder(candidate, current);
}

bool UpdateChecker::isSafeDownloadAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Strict parsing refuses loosely formed addresses; only the scheme "https" with a non-empty
    // host passes.
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}
