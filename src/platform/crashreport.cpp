/*
 * Turns the record a crashed process wrote into report text, uploads it and words the alert.
 * parseRecord reads the magic line, then "name value" lines up to "stack", after which every
 * non-empty line is a frame. details() strips each frame's module folder, then demangles it, and
 * builds signal or exception text; report() puts the header above that. uploadUrl pins the report
 * path onto a configured endpoint, and upload() posts a multipart body under a fresh boundary,
 * aborting it at a deadline.
 */
#include "platform/crashreport.h"

#include "platform/l10n.h"
#include "platform/linkopener.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>

#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace CrashReport {

namespace {

const QString unknown = QStringLiteral("Unknown");

QString orUnknown(const QString &text)
{
    return text.isEmpty() ? unknown : text;
}

// Takes "name value" from the front of `bytes` at `pos`; false at the end or on a bad line.
bool takeLine(const QByteArray &bytes, qsizetype &pos, QByteArray &line)
{
    const qsizetype end = bytes.indexOf('\n', pos);
    // A last line with no line feed after it is never returned, so a record must end each line it
    // wants read with '\n'.
    if (end < 0)
        return false;
    line = bytes.mid(pos, end - pos);
    pos = end + 1;
    return true;
}

bool parseNumber(const QByteArray &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

} // namespace

std::optional<Record> parseRecord(const QByteArray &bytes)
{
    qsizetype pos = 0;
    QByteArray line;
    // The first line must equal the magic exactly; any other input yields nothing.
    if (!takeLine(bytes, pos, line) || line != recordMagic)
        return std::nullopt;
    Record record;
    bool sawKind = false;
    while (takeLine(bytes, pos, line)) {
        if (line == "stack") {
            if (!sawKind)
                return std::nullopt;
            // Everything after "stack" is frames; empty pieces, such as the one after the final
            // line feed, are dropped.
            for (const QByteArray &frame : bytes.mid(pos).split('\n'))
                if (!frame.isEmpty())
                    record.callStack.append(frame);
            return record;
        }
        // A line without a blank yields the whole line as its name and an empty value; names not
        // handled below are skipped.
        const qsizetype space = line.indexOf(' ');
        const QByteArray name = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (name == "kind") {
            if (value == "signal")
                record.kind = Record::Kind::Signal;
            else if (value == "exception")
                record.kind = Record::Kind::Exception;
            else
                return std::nullopt;
            sawKind = true;
        } else if (name == "signal") {
            if (!parseNumber(value, record.signal))
                return std::nullopt;
        } else if (name == "main") {
            // Any value other than "1" reads as false, and so does a missing value.
            record.onMainThread = value == "1";
        } else if (name == "app") {
            record.hasApplication = value == "1";
        } else if (name == "type") {
            record.exceptionType = value;
        } else if (name == "reason") {
            // The reason is counted, since it may hold line feeds of its own.
            int length = 0;
            // The writer sends "reason 3\nabc\nstack\n": pos then points at 'a', the byte at pos +
            // 3 must be the line feed, the reason becomes "abc" and pos moves past that feed. The
            // size check keeps at() in range.
            if (!parseNumber(value, length) || length < 0 || pos + length >= bytes.size() ||
                bytes.at(pos + length) != '\n')
                return std::nullopt;
            record.reason = bytes.mid(pos, length);
            pos += length + 1;
        }
    }
    // A record cut short still carries its kind; the call stack is then empty.
    if (!sawKind)
        return std::nullopt;
    return record;
}

QString signalName(int signal)
{
    switch (signal) {
    case SIGILL:
        return QStringLiteral("SIGILL (Illegal Instruction)");
    case SIGTRAP:
        return QStringLiteral("SIGTRAP (Trace Trap)");
    case SIGABRT:
        return QStringLiteral("SIGABRT (Abort)");
    case SIGFPE:
        return QStringLiteral("SIGFPE (Floating Point Exception)");
    case SIGBUS:
        return QStringLiteral("SIGBUS (Bus Error)");
    case SIGSEGV:
        return QStringLiteral("SIGSEGV (Segmentation Violation)");
    default:
        return QStringLiteral("Signal ") + QString::number(signal);
    }
}

QString demangledTypeName(const QByteArray &mangled)
{
    if (mangled.isEmpty())
        return unknown;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    // __cxa_demangle returns a malloc'd buffer, released through std::free; on any failure status
    // the raw name is shown instead.
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(mangled);
}

QString demangledFrame(const QByteArray &line)
{
    // backtrace_symbols_fd writes "file(symbol+offset) [address]"; the symbol may be missing.
    const qsizetype open = line.indexOf('(');
    const qsizetype plus = open < 0 ? -1 : line.indexOf('+', open);
    const qsizetype close = open < 0 ? -1 : line.indexOf(')', open);
    // The first '+' after '(' must lie inside the parentheses and not right after '(': "x(+0x10)"
    // has no symbol and stays as it is.
    if (open < 0 || close < 0 || plus < 0 || plus > close || plus == open + 1)
        return QString::fromUtf8(line);
    const QByteArray symbol = line.mid(open + 1, plus - open - 1);
    // Only "_Z" names are mangled C++ names; a C name such as "main" is left alone.
    if (!symbol.startsWith("_Z"))
        return QString::fromUtf8(line);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol.constData(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !name)
        return QString::fromUtf8(line);
    return QString::fromUtf8(line.left(open + 1)) + QString::fromUtf8(name.get()) +
           QString::fromUtf8(line.mid(plus));
}

QByteArray withoutModuleFolder(const QByteArray &line)
{
    // backtrace_symbols_fd writes the module, then "(symbol+offset)" where it knows one, then
    // " [address]"; a folder may hold '(', ')' or blanks of its own. The shortest module after
    // which only those two parts follow is the module's path.
    static const QRegularExpression frame(
        QStringLiteral(R"(^(.*?)(\([^()]*[+-]0x[0-9a-f]+\))?( \[0x[0-9a-f]+\])?$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromUtf8(line);
    // The lazy first group with optional, end-anchored groups always matches. "/home/u/b
    // (1)/stallora(main+0x1c) [0x55]" gives module "/home/u/b (1)/stallora", since "(1)" lacks an
    // offset and cannot be the symbol part.
    const QRegularExpressionMatch match = frame.match(text);
    const QString module = match.captured(1);
    // Without a '/', lastIndexOf gives -1 and mid(0) keeps the whole module.
    return (module.mid(module.lastIndexOf(u'/') + 1) + match.captured(2) + match.captured(3))
        .toUtf8();
}

QString signalDetails(int signal, const QStringList &callStack)
{
    return QStringLiteral("Signal Type: ") + signalName(signal) +
           QStringLiteral("\n\nCall Stack:\n") + callStack.join(QLatin1Char('\n'));
}

QString exceptionDetails(const QString &type, const std::optional<QString> &reason,
                         const QStringList &callStack)
{
    return QStringLiteral("Exception Type: ") + type + QStringLiteral("\nException Reason: ") +
           (reason ? *reason : unknown) + QStringLiteral("\n\nCall Stack:\n") +
           callStack.join(QLatin1Char('\n'));
}

QString details(const Record &record)
{
    QStringList stack;
    stack.reserve(record.callStack.size());
    for (const QByteArray &frame : record.callStack)
        stack.append(demangledFrame(withoutModuleFolder(frame)));
    if (record.kind == Record::Kind::Signal)
        return signalDetails(record.signal, stack);
    std::optional<QString> reason;
    // A missing reason stays empty, and exceptionDetails then writes "Unknown".
    if (record.reason)
        reason = QString::fromUtf8(*record.reason);
    return exceptionDetails(demangledTypeName(record.exceptionType), reason, stack);
}

QString report(const Header &header, const QString &details)
{
    // Only the app name and version fall back to "Unknown"; an empty OS version leaves its label
    // bare.
    return QStringLiteral("Crash Report\n============\nApp: ") + orUnknown(header.appName) +
           QStringLiteral("\nVersion: ") + orUnknown(header.appVersion) +
           QStringLiteral("\nmacOS Version: ") + header.osVersion +
           QStringLiteral("\nTimestamp: ") + header.timestamp.toUTC().toString(Qt::ISODate) +
           QStringLiteral("\n\n") + details;
}

QByteArray multipartBody(const QByteArray &report, const QByteArray &boundary)
{
    // The boundary must be the one named in the Content-Type header that uploadRequest sets.
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"crashlog\"\r\n\r\n" +
           report + "\r\n--" + boundary + "--\r\n";
}

QByteArray newBoundary()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper();
}

QUrl uploadUrl(const QString &endpointSetting)
{
    // A blank or whitespace-only setting means no upload.
    if (endpointSetting.trimmed().isEmpty())
        return {};
    QUrl url(endpointSetting.trimmed(), QUrl::StrictMode);
    if (!isAllowedEndpoint(url))
        return {};
    // Only where to send is configurable; the report's path is fixed.
    url.setUserInfo({});
    url.setPath(QString::fromLatin1(uploadPath));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QNetworkRequest uploadRequest(const QUrl &url, const QString &appName, const QString &appVersion,
                              const QByteArray &boundary)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString(orUnknown(appName) + QLatin1Char('-') + orUnknown(appVersion)));
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    return request;
}

QNetworkReply *upload(QNetworkAccessManager &manager, const QUrl &url, const QString &appName,
                      const QString &appVersion, const QByteArray &report, int deadlineMs)
{
    // Checked again, so a URL that did not come from uploadUrl is refused with a null reply.
    if (!isAllowedEndpoint(url))
        return nullptr;
    // Only a literal loopback address parses here; a host name such as "localhost" keeps the
    // proxy. The change applies to the manager, so it also covers its later requests.
    if (const QHostAddress address(url.host()); !address.isNull() && address.isLoopback())
        manager.setProxy(QNetworkProxy::NoProxy);
    const QByteArray boundary = newBoundary();
    QNetworkReply *reply = manager.post(uploadRequest(url, appName, appVersion, boundary),
                                        multipartBody(report, boundary));
    // The reply is the timer's context: if the reply is deleted first, the abort never fires.
    QTimer::singleShot(deadlineMs, reply, &QNetworkReply::abort);
    return reply;
}

QString alertText(const QString &supportEmail)
{
    QString text = L10n::tr(
        "The application encountered an unexpected error.\n\nThe developer team at Quintrel has "
        "been automatically notified of this crash and will work on a fix as soon as possible.\n\n"
        "An update of the app will be available very soon.");
    // The address is trimmed both for this test and for the text, so a blank one leaves only the
    // first paragraph.
    if (!supportEmail.trimmed().isEmpty())
        text += QStringLiteral("\n\n") +
                L10n::tr("Send an email to %1 to be notified asap.").arg(supportEmail.trimmed());
    return text;
}

} // namespace CrashReport
