#pragma once

#include <QMetaType>
#include <QString>

// The state of the running or the last job of a build or a deployment.
struct JobStatus
{
    enum class Kind
    {
        idle,
        running,
        success,
        failed,
        // What each job calls its running state.
        building = running,
        deploying = running,
    };

    Kind kind = Kind::idle;
    // After a failure: the error's description.
    QString message;

    static JobStatus failed(const QString &message) { return {Kind::failed, message}; }

    friend bool operator==(const JobStatus &, const JobStatus &) = default;
};

Q_DECLARE_METATYPE(JobStatus)
