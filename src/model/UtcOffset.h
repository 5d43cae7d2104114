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

// The other way: local times (seconds counted as if they were UTC) to milliseconds since the
// epoch, as the readers convert the times of recordings.
//
// The zone is read when the clock is made. UTC offsets are looked up once per local day and
// kept, so consecutive rows of a recording cost no zone look-up at all.
//
// Times around a daylight-saving change:
// - A local time that occurs twice (autumn): the earliest of its instants that is not
//   before notBefore, so a recording that runs through the change keeps rising times. With
//   no previous row (hasNotBefore false), or when both instants lie before notBefore, the
//   earlier instant.
// - A local time that does not exist (spring gap): taken with the UTC offset in force just
//   before the gap.
// Local times beyond what 64-bit milliseconds hold (far outside any calendar year) are held
// at the ends of that range first.
class LocalClock {
public:
    LocalClock();

    qint64 localSecondsToMSecs(qint64 localSeconds, qint64 notBefore, bool hasNotBefore);

private:
    struct Day {
        qint64 day = 0;          // local day number (local seconds / 86400, floored)
        bool valid = false;      // the cache holds this day
        qint64 transition = 0;   // UTC seconds of the offset change near this day, if any
        qint32 offsetBefore = 0; // UTC offset in seconds before the change (or throughout)
        qint32 offsetAfter = 0;  // UTC offset after the change; equal when there is none
    };
    void loadDay(qint64 day);

    Day cache_;
};

} // namespace lxtime
