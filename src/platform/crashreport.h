#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// What a crashed process hands to the crash helper, and what the helper makes of it: the report
// text, its upload and the alert's text. Everything here runs in the helper (or a test), never in
// the crashing process.
namespace CrashReport {

// The record the crashing process writes, as parsed by the helper.
struct Record
{
    enum class Kind
    {
        Signal,
        Exception
    };
    Kind kind = Kind::Signal;
    int signal = 0;
    bool onMainThread = false;
    bool hasApplication = false;
    // Exceptions only: the type's mangled name, and what() when it was a std::exception.
    QByteArray exceptionType;
    std::optional<QByteArray> reason;
    // One line per frame as backtrace_symbols_fd wrote it.
    QList<QByteArray> callStack;
};

// The first line of every record; the helper ignores anything else.
inline constexpr char recordMagic[] = "STALLORA-CRASH 1";

// Parses a record; nothing when it is not one.
std::optional<Record> parseRecord(const QByteArray &bytes);

// "SIGSEGV (Segmentation Violation)", or "Signal 42" for one outside the table.
QString signalName(int signal);

// A type name or a backtrace line ("/usr/bin/x(_ZN1a1bEv+0x1c) [0x55]") with its C++ names
// demangled; anything that is not a mangled name stays as it is.
QString demangledTypeName(const QByteArray &mangled);
QString demangledFrame(const QByteArray &line);
// A backtrace line with its module's folder left out ("stallora(main+0x1c) [0x55]"): the folder
// of a build or an installation may carry the user's name.
QByteArray withoutModuleFolder(const QByteArray &line);

QString signalDetails(int signal, const QStringList &callStack);
// A reason that is missing reads "Unknown".
QString exceptionDetails(const QString &type, const std::optional<QString> &reason,
                         const QStringList &callStack);
// The details text for a parsed record, names demangled and modules named by their files.
QString details(const Record &record);

struct Header
{
    QString appName;
    QString appVersion;
    QString osVersion;
    QDateTime timestamp;
};

// The whole report, lines joined by line feeds, no final line feed. Empty names read "Unknown".
QString report(const Header &header, const QString &details);

// The body of the upload: one form part named "crashlog" holding the report.
QByteArray multipartBody(const QByteArray &report, const QByteArray &boundary);
// A fresh boundary: an upper-case UUID without braces.
QByteArray newBoundary();

inline constexpr char uploadPath[] = "/crash_reports/index.php";
// The upload address for the configured endpoint: its scheme, host and port with the report path.
// Empty when nothing is configured or the endpoint is not one we send data to.
QUrl uploadUrl(const QString &endpointSetting);

QNetworkRequest uploadRequest(const QUrl &url, const QString &appName, const QString &appVersion,
                              const QByteArray &boundary);
// How long an upload may take in all, as long as a check for updates.
inline constexpr int uploadDeadlineMs = 30000;
// Starts the POST; the reply belongs to the manager. Loopback addresses bypass any proxy. The
// reply is aborted once `deadlineMs` have passed: the request's transfer timeout ends only an
// upload that goes silent, never one that a server keeps alive a byte at a time.
QNetworkReply *upload(QNetworkAccessManager &manager, const QUrl &url, const QString &appName,
                      const QString &appVersion, const QByteArray &report,
                      int deadlineMs = uploadDeadlineMs);

// The alert's informative text; its last paragraph only when there is a support address.
QString alertText(const QString &supportEmail);

} // namespace CrashReport
