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

} // namespace lxtime
