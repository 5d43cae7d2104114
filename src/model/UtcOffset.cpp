#include "UtcOffset.h"

#include <ctime>
#include <limits>

namespace lxtime {

qint32 utcOffsetAt(qint64 utcSeconds)
{
    const time_t t = static_cast<time_t>(utcSeconds);
    struct tm tm;
    if (localtime_r(&t, &tm) == nullptr)
        return 0;
    return static_cast<qint32>(tm.tm_gmtoff);
}

qint64 firstSecondOfOtherOffset(qint64 a, qint64 b, qint32 offsetA)
{
    while (b - a > 1) {
        const qint64 mid = a + (b - a) / 2;
        if (utcOffsetAt(mid) == offsetA)
            a = mid;
        else
            b = mid;
    }
    return b;
}

UtcOffsetCache::UtcOffsetCache()
{
    tzset();
}

qint32 UtcOffsetCache::atMSecs(qint64 ms)
{
    if (ms < loMs_ || ms >= hiMs_)
        load(floorDiv(ms, MS_PER_SECOND));
    return offset_;
}

void UtcOffsetCache::load(qint64 s)
{
    const qint64 a = floorDiv(s, SECONDS_PER_DAY) * SECONDS_PER_DAY;
    const qint64 b = a + SECONDS_PER_DAY;
    const qint32 oa = utcOffsetAt(a);
    const qint32 ob = utcOffsetAt(b);
    qint64 lo = a;
    qint64 hi = b;
    offset_ = oa;
    if (oa != ob) {
        const qint64 change = firstSecondOfOtherOffset(a, b, oa);
        if (s < change) {
            hi = change;
        } else {
            lo = change;
            hi = b + 1;
            offset_ = utcOffsetAt(change);
        }
    }
    // Seconds near the ends of the range have no millisecond of their own in 64 bits; the
    // cache covers what it can, and such a time is looked up again each time.
    const qint64 limit = std::numeric_limits<qint64>::max() / MS_PER_SECOND - 1;
    loMs_ = qBound(-limit, lo, limit) * MS_PER_SECOND;
    hiMs_ = qBound(-limit, hi, limit) * MS_PER_SECOND;
}

bool localMSecs(qint64 utcMs, qint32 offsetSeconds, qint64* localMs)
{
    qint64 local = 0;
    if (__builtin_add_overflow(utcMs, qint64(offsetSeconds) * MS_PER_SECOND, &local))
        return false;
    *localMs = local;
    return true;
}

LocalClock::LocalClock()
{
    tzset();
}

void LocalClock::loadDay(qint64 day)
{
    // Every instant that a local time of this day can stand for lies in [lo, hi]: zone
    // offsets stay within -12 h and +14 h, the margin covers historical ones.
    const qint64 localStart = day * SECONDS_PER_DAY;
    const qint64 lo = localStart - 16 * 3600;
    const qint64 hi = localStart + SECONDS_PER_DAY + 16 * 3600;
    Day d;
    d.day = day;
    d.valid = true;
    d.offsetBefore = utcOffsetAt(lo);
    d.offsetAfter = utcOffsetAt(hi);
    d.transition = hi;
    if (d.offsetBefore != d.offsetAfter) {
        d.transition = firstSecondOfOtherOffset(lo, hi, d.offsetBefore);
        d.offsetAfter = utcOffsetAt(d.transition);
    }
    cache_ = d;
}

qint64 LocalClock::localSecondsToMSecs(qint64 local, qint64 notBefore, bool hasNotBefore)
{
    // Two days inside the range: room for the margin of loadDay() and any offset.
    const qint64 limit = std::numeric_limits<qint64>::max() / MS_PER_SECOND - 2 * SECONDS_PER_DAY;
    local = qBound(-limit, local, limit);
    const qint64 day = floorDiv(local, SECONDS_PER_DAY);
    if (!cache_.valid || cache_.day != day)
        loadDay(day);
    if (cache_.offsetBefore == cache_.offsetAfter)
        return (local - cache_.offsetBefore) * MS_PER_SECOND;

    const qint64 early = local - cache_.offsetBefore;
    const qint64 late = local - cache_.offsetAfter;
    const bool earlyValid = early < cache_.transition;
    const bool lateValid = late >= cache_.transition;
    if (earlyValid && lateValid) {
        // Repeated hour: the instants differ by the change of offset.
        const qint64 first = qMin(early, late) * MS_PER_SECOND;
        const qint64 second = qMax(early, late) * MS_PER_SECOND;
        if (!hasNotBefore || first >= notBefore)
            return first;
        return second >= notBefore ? second : first;
    }
    if (lateValid)
        return late * MS_PER_SECOND;
    // Either valid before the change, or in the gap, which takes the offset before it.
    return early * MS_PER_SECOND;
}

} // namespace lxtime
