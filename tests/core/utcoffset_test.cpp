// The one UTC offset rule of the readers, the recording check and the CSV export
// (TZ=Europe/Berlin): the toolkit's answers where its own rule holds, both changes of a year
// through the cache and back through the readers' clock, and the ends of the 64-bit range
// without overflow.

#include "model/UtcOffset.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

namespace {

using lxtime::UtcOffsetCache;

constexpr qint64 HOUR_MS = 3600 * 1000;

qint64 utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

TEST(UtcOffset, FloorDivision)
{
    const struct {
        qint64 a, b, q;
    } cases[] = {{7, 2, 3}, {-7, 2, -4}, {-8, 2, -4}, {0, 5, 0}, {-1, 1000, -1},
        {std::numeric_limits<qint64>::min(), 1000, -9223372036854776},
        {std::numeric_limits<qint64>::max(), 86400, 106751991167300}};
    for (const auto& c : cases)
        EXPECT_EQ(c.q, lxtime::floorDiv(c.a, c.b)) << c.a << " / " << c.b;
}

// From 1970 to 2037 the toolkit converts with the same C library rules: every hour, and every
// minute of the hours around each change, give the same offset (the CSV export asked the
// toolkit before).
TEST(UtcOffset, AgreesWithTheToolkitFrom1970To2037)
{
    UtcOffsetCache cache;
    const qint64 end = utc("2037-12-31T00:00:00Z");
    qint32 previous = cache.atMSecs(0);
    int changes = 0;
    for (qint64 t = 0; t < end; t += HOUR_MS) {
        const qint32 offset = cache.atMSecs(t);
        ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(t, Qt::LocalTime).offsetFromUtc(), offset) << t;
        if (offset == previous)
            continue;
        ++changes;
        previous = offset;
        UtcOffsetCache near;
        for (qint64 m = t - 2 * HOUR_MS; m < t + HOUR_MS; m += 60 * 1000)
            ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(m, Qt::LocalTime).offsetFromUtc(), near.atMSecs(m)) << m;
    }
    EXPECT_EQ(2 * (2037 - 1980 + 1), changes); // two a year from 1980 on, none in the 1970s
}

TEST(UtcOffset, BothChangesOfAYearThroughTheCache)
{
    const struct {
        qint64 ms;
        qint32 offset;
    } cases[] = {
        {utc("2024-03-31T00:59:59.999Z"), 3600},
        {utc("2024-03-31T01:00:00Z"), 7200},
        {utc("2024-10-27T00:59:59.999Z"), 7200},
        {utc("2024-10-27T01:00:00Z"), 3600},
        {utc("2024-10-27T23:30:00Z"), 3600},
        {utc("2024-03-30T23:59:59Z"), 3600},
    };
    // One cache in the order above (back and forth across each change) and a fresh one each.
    UtcOffsetCache cache;
    for (const auto& c : cases) {
        EXPECT_EQ(c.offset, cache.atMSecs(c.ms)) << c.ms;
        EXPECT_EQ(c.offset, UtcOffsetCache().atMSecs(c.ms)) << c.ms;
        EXPECT_EQ(c.offset, lxtime::utcOffsetAt(lxtime::floorDiv(c.ms, 1000))) << c.ms;
    }
}

// Run under UBSan: nothing here may overflow. The answers near the ends are what the C library
// says of those seconds, looked up again each time.
TEST(UtcOffset, TheEndsOfThe64BitRange)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    UtcOffsetCache cache;
    for (qint64 t : {max, max - 1, max - 999, min, min + 1, max, min}) {
        const qint32 offset = cache.atMSecs(t);
        EXPECT_EQ(lxtime::utcOffsetAt(lxtime::floorDiv(t, 1000)), offset) << t;
        EXPECT_LE(qAbs(offset), 24 * 3600) << t;
    }

    qint64 local = 42;
    EXPECT_FALSE(lxtime::localMSecs(max, 3600, &local));
    EXPECT_FALSE(lxtime::localMSecs(min, -3600, &local));
    EXPECT_EQ(42, local);
    EXPECT_TRUE(lxtime::localMSecs(max, -3600, &local));
    EXPECT_EQ(max - HOUR_MS, local);
    EXPECT_TRUE(lxtime::localMSecs(min, 0, &local));
    EXPECT_EQ(min, local);

    // Local seconds that no millisecond count holds are held at its ends first.
    lxtime::LocalClock clock;
    for (qint64 seconds : {max, min, max / 1000, min / 1000}) {
        const qint64 ms = clock.localSecondsToMSecs(seconds, 0, false);
        EXPECT_EQ(seconds > 0, ms > max / 2) << seconds;
        EXPECT_EQ(seconds < 0, ms < min / 2) << seconds;
    }
}

// The readers' rule through the clock, from a local time back to its instant: the repeated
// autumn hour rises with the rows, the spring gap takes the winter offset.
TEST(UtcOffset, LocalTimesOfAYearBackToTheirInstants)
{
    lxtime::LocalClock clock;
    const qint64 autumn = utc("2024-10-27T02:30:00Z") / 1000; // 02:30 on the wall, twice
    EXPECT_EQ(utc("2024-10-27T00:30:00Z"), clock.localSecondsToMSecs(autumn, 0, false));
    EXPECT_EQ(utc("2024-10-27T01:30:00Z"), clock.localSecondsToMSecs(autumn, utc("2024-10-27T01:00:00Z"), true));
    const qint64 gap = utc("2024-03-31T02:30:00Z") / 1000; // does not exist on the wall
    EXPECT_EQ(utc("2024-03-31T01:30:00Z"), clock.localSecondsToMSecs(gap, 0, false));
    const qint64 summer = utc("2024-07-01T12:00:00Z") / 1000;
    EXPECT_EQ(utc("2024-07-01T10:00:00Z"), clock.localSecondsToMSecs(summer, 0, false));
}

} // namespace
