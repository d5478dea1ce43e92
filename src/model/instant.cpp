/*
 * Converts between the stored count of seconds since 2001 and either the system clock or
 * QDateTime, by shifting with unixOffset.
 */
#include "model/instant.h"

#include <chrono>
#include <cmath>

Instant Instant::now()
{
    using namespace std::chrono;
    // The sub-second part of the clock is kept as a fraction.
    const auto sinceEpoch = duration<double>(system_clock::now().time_since_epoch()).count();
    return Instant{sinceEpoch - unixOffset};
}

Instant Instant::fromDateTime(const QDateTime &dateTime)
{
    // Milliseconds become fractional seconds: the Unix epoch itself gives -978307200.
    return Instant{double(dateTime.toMSecsSinceEpoch()) / 1000.0 - unixOffset};
}

QDateTime Instant::toDateTime() const
{
    // Rounded to whole milliseconds, the finest unit QDateTime holds: 0.0004 s past the reference
    // gives the reference moment itself.
    const double ms = std::round((secondsSinceReferenceDate + unixOffset) * 1000.0);
    // Converting a double outside qint64's range is undefined; such an instant has no date.
    constexpr double limit = 9.2e18;
    if (!std::isfinite(ms) || ms < -limit || ms > limit)
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}
