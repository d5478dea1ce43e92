#pragma once

#include <QDateTime>

// A point in time as seconds since 2001-01-01 00:00:00 UTC, fractions kept. This is the
// document's stored form, so it is kept as that number rather than converted on every read.
struct Instant
{
    // Seconds between the Unix epoch and the reference moment.
    static constexpr double unixOffset = 978307200.0;

    double secondsSinceReferenceDate = 0;

    static Instant now();
    static Instant fromDateTime(const QDateTime &dateTime);
    QDateTime toDateTime() const;

    friend bool operator==(const Instant &a, const Instant &b)
    {
        return a.secondsSinceReferenceDate == b.secondsSinceReferenceDate;
    }
};
