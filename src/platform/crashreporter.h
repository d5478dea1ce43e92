#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Catches fatal signals and uncaught C++ exceptions and hands each crash to the crash helper, a
// separate process started at install time that builds the report, uploads it and shows the
// "Application Error" alert. The crashing process only writes a record into a pipe and waits for
// the helper's answers, which it can do without allocating or taking locks. The first crash of a
// process is reported; the process then ends by the signal it would have ended by anyway.
class CrashReporter
{
public:
    struct Settings
    {
        // The helper executable; see helperPath().
        QString helperPath;
        QString appName;
        QString appVersion;
        QString osVersion;
        // The configured endpoint setting; see CrashReport::uploadUrl(). Empty skips the upload.
        QString endpoint;
        QString supportEmail;
        // For tests: the helper closes its alert after this many milliseconds.
        int closeAlertAfterMs = -1;
        // For tests: the helper ends its upload after this many milliseconds instead of
        // CrashReport::uploadDeadlineMs.
        int uploadDeadlineMs = -1;
        // For the benchmark: the helper writes the monotonic time at which the record was
        // complete (nanoseconds, decimal) to this file and answers at once.
        QString benchStampPath;
    };

    CrashReporter() = delete;

    // Installs the handlers and starts the helper; main thread, once: later calls do nothing and
    // return false. Without a helper the handlers still run, pause and end the process.
    static bool install(const Settings &settings);
    static bool isInstalled();
    // Gives the calling thread an alternate signal stack, so that a stack overflow in it is
    // reported too. The main thread gets one from install().
    static void prepareThread();

    // The helper's file name, and where it is looked for: beside the running executable.
    static QString helperFileName();
    static QString helperPath();
    // The helper's command line for the given settings (the helper reads the record from fd 3
    // and answers on fd 4).
    static QStringList helperArguments(const Settings &settings);
};
