#pragma once

// The UTC offset of the computer's local zone at an instant, the one rule by which the
// readers turn local times of recordings into sample times and the checks and exports turn
// sample times back into local times: the C library's rules for TZ as the process has it.
// Sample times may lie anywhere in the 64-bit range (a damaged or hand-made project), so the
// arithmetic here is bounded at its ends and never overflows.

#include <QtGlobal>

namespace lxtime {

constexpr qint64 MS_PER_SECOND = 1000;
constexpr qint64 SECONDS_PER_DAY = 86400;

// a / b rounded towards minus infinity; b > 0.
inline qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The offset in seconds (east of UTC positive) at an instant in seconds since the epoch; 0
// where the C library cannot convert it.
qint32 utcOffsetAt(qint64 utcSeconds);

// Of two instants a < b whose offsets differ (the first one's is `offsetA`): the first second
// after a with another offset. One change between them is assumed; with more, some change.
qint64 firstSecondOfOtherOffset(qint64 a, qint64 b, qint32 offsetA);

// The offsets of instants in milliseconds, as utcOffsetAt() gives them for the instant's
// second. Zones change their offset at most once a day, so two look-ups and, on the day of a
// change, a search give the offset of a whole UTC day: times that rise (or stay near each
// other) cost one look-up pair a day.
class UtcOffsetCache {
public:
    // Follows TZ as it is now, as the readers' converter does.
    UtcOffsetCache();
    qint32 atMSecs(qint64 ms);

private:
    void load(qint64 seconds);

    qint64 loMs_ = 1; // the cache holds [loMs_, hiMs_); empty at first
    qint64 hiMs_ = 0;
    qint32 offset_ = 0;
};

// The local time of an instant as milliseconds counted as if it were UTC: utcMs plus the
// offset. False where that lies beyond the 64-bit range (then *localMs is unchanged).
bool localMSecs(qint64 utcMs, qint32 offsetSeconds, qint64* localMs);

} // namespace lxtime
