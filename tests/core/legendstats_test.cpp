/*
 * Takes a time range through the legend's calculation: g_sampleWindow turns begin and end into
 * sample indices using data set 0's times, g_windowStats folds a set's values over that window
 * into min, max, sum and count, and g_legendName writes them as text. The window carries first,
 * last and a contiguous flag, and the tests check that a window with gaps still yields the right
 * figures. Results are compared with hand-worked numbers, with a plain scan, and, for
 * g_windowStatsOfSets, with the one-set function run on each set.
 */
#include "plan/LegendStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <memory>

namespace {
using Buffer = std::unique_ptr<_chartDataType, void (*)(void*)>;
// The deleter is a plain function pointer passed at run time, so a buffer from allocZeroed goes
// back through freeZeroed and not through delete.
Buffer makeBuffer()
{
    return Buffer(allocZeroed<_chartDataType>(), freeZeroed);
}

// Sample k gets time 1000 * k. Entries past the new count keep what they held before.
void fill(_chartDataType& d, std::initializer_list<double> values)
{
    d.count = 0;
    for (double v : values) {
        d.time[d.count] = 1000 * d.count;
        d.value[d.count] = v;
        ++d.count;
    }
}
} // namespace

TEST(LegendStats, WindowOnTheFirstDataSetsTimes)
{
    auto times = makeBuffer();
    auto values = makeBuffer();
    fill(*times, {0, 0, 0, 0, 0});
    // The 99 sits at time 4000, outside the 0..3000 window, so a wrong end would show in max. The
    // marker at 1000 is skipped, leaving (18.2 + 21.0 + 24.9) / 3 = 21.3667.
    fill(*values, {18.2, VALUE_MISSING, 21.0, 24.9, 99});
    // The window is located on data set 0's times, not on the other set's own.
    for (int k = 0; k < 5; ++k)
        values->time[k] = -1;

    const auto stats
        = [&](qint64 begin, qint64 end) { return g_windowStats(*times, *values, g_sampleWindow(*times, begin, end)); };
    WindowStats all = stats(0, 3000); // both ends inclusive
    EXPECT_EQ(3, all.count);
    EXPECT_DOUBLE_EQ(18.2, all.min);
    EXPECT_DOUBLE_EQ(24.9, all.max);
    EXPECT_NEAR(21.3667, all.mean(), 1e-4);

    EXPECT_FALSE(stats(1000, 1000).hasValues()); // only a missing sample
    EXPECT_FALSE(stats(5000, 9000).hasValues()); // no sample at all
    EXPECT_FALSE(stats(3000, 0).hasValues());

    // A data set shorter than data set 0 is read only as far as it goes.
    values->count = 2;
    // The window spans indices 0 to 4, but only 18.2 and the missing marker lie within the count
    // of 2, so one value is left.
    EXPECT_EQ(1, stats(0, 4000).count);
}

TEST(LegendStats, WindowOfTimesThatDoNotRise)
{
    auto times = makeBuffer();
    auto values = makeBuffer();
    fill(*values, {1, 2, 3, 4, 5, 6});
    const qint64 t[] = {0, 5000, 1000, 2000, 9000, 3000};
    for (int k = 0; k < 6; ++k)
        times->time[k] = t[k];
    times->count = 6;

    // Only indices 2 and 3 hold times in 1000..2000. The later 5000 at index 1 does not end the
    // search early.
    const SampleWindow rising = g_sampleWindow(*times, 1000, 2000);
    EXPECT_TRUE(rising.contiguous);
    EXPECT_EQ(2, rising.first);
    EXPECT_EQ(3, rising.last);

    // Indices 1 and 4 (5000 and 9000) lie between first and last but outside the range. The
    // statistics must leave them out: 1 + 3 + 4 + 6 = 14, where a straight run over 0 to 5 would
    // give 21.
    const SampleWindow scattered = g_sampleWindow(*times, 0, 3000);
    EXPECT_FALSE(scattered.contiguous);
    const WindowStats st = g_windowStats(*times, *values, scattered);
    EXPECT_EQ(4, st.count); // indices 0, 2, 3, 5
    EXPECT_EQ(1, st.min);
    EXPECT_EQ(6, st.max);
    EXPECT_DOUBLE_EQ(14.0, st.sum);

    // Times past the six set above are still zero, so the window 0..0 matches them up to the end
    // of the buffer and the limit on last is really put to use.
    times->count = MAX_SAMPLES + 1; // a damaged count stays inside the buffer
    EXPECT_LE(g_sampleWindow(*times, 0, 0).last, MAX_SAMPLES - 1);
}

TEST(LegendStats, WindowAgreesWithASampleBySampleScan)
{
    // Every sample tested on its own: the window's first and last sample in it, and whether
    // those between are all in it. Times at the ends of the range, windows that are empty,
    // reversed or the whole range.
    const auto scan = [](const _chartDataType& d, qint64 begin, qint64 end) {
        // Relies on a default SampleWindow having a negative last and contiguous set. For times 0,
        // 1000, 2000, 9000, 1500, 3000 and window 1000..2000 the hits are 1, 2 and 4, giving first
        // 1, last 4 and contiguous false.
        SampleWindow w;
        for (int j = 0; j < d.count; ++j) {
            if (d.time[j] < begin || d.time[j] > end)
                continue;
            if (w.last < 0)
                w.first = j;
            else if (w.last != j - 1)
                w.contiguous = false;
            w.last = j;
        }
        return w;
    };
    // With the type's limits as window ends, a search that computed end - begin or end + 1 would
    // overflow.
    constexpr qint64 LOW = std::numeric_limits<qint64>::min();
    constexpr qint64 HIGH = std::numeric_limits<qint64>::max();
    const std::vector<std::vector<qint64>> patterns = {
        {0, 1000, 2000, 3000, 4000},
        {4000, 3000, 2000, 1000, 0},
        {0, 1000, 2000, 9000, 1500, 3000},
        {LOW, -5, 0, 5, HIGH},
        {HIGH, LOW, HIGH, LOW},
        {},
    };
    const std::pair<qint64, qint64> windows[] = {{1000, 2000}, {0, 0}, {-5, 5}, {2500, 2600}, {3000, 1000}, {LOW, HIGH},
        {LOW, LOW}, {HIGH, HIGH}, {LOW, -1}, {1, HIGH}};
    auto times = makeBuffer();
    for (const auto& pattern : patterns) {
        // The buffer is reused, so times of a longer earlier pattern stay behind past count, and
        // reading beyond count would pick them up.
        times->count = int(pattern.size());
        for (size_t k = 0; k < pattern.size(); ++k)
            times->time[k] = pattern[k];
        for (const auto& [begin, end] : windows) {
            SCOPED_TRACE(testing::Message() << pattern.size() << " samples, window " << begin << ".." << end);
            const SampleWindow want = scan(*times, begin, end);
            const SampleWindow got = g_sampleWindow(*times, begin, end);
            EXPECT_EQ(want.last, got.last);
            // A negative last alone marks an empty window; first and contiguous are compared only
            // when some sample was found.
            if (want.last >= 0) {
                EXPECT_EQ(want.first, got.first);
                EXPECT_EQ(want.contiguous, got.contiguous);
            }
        }
    }
}

TEST(LegendStats, LongFormGoesToTheFirstDataSetWithValues)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and C is one.
    const QString unit = QString::fromLatin1("\xb0"
                                             "C");
    WindowStats none;
    WindowStats temps;
    temps.min = 18.2;
    temps.max = 24.9;
    temps.sum = 21.3666 * 3;
    temps.count = 3;
    WindowStats single;
    single.min = single.max = single.sum = 3.14159;
    single.count = 1;

    bool first = true;
    // A set without values returns its bare name and leaves the flag set, so the long form with
    // min and max spelled out passes on to the next set.
    EXPECT_EQ(QStringLiteral("Empty"), g_legendName(QStringLiteral("Empty"), unit, none, &first));
    EXPECT_TRUE(first);
    EXPECT_EQ(QStringLiteral("Temp (min 18.20 / \u2300 21.37 / max 24.90 \u00b0C)"),
        g_legendName(QStringLiteral("Temp"), unit, temps, &first));
    EXPECT_FALSE(first);
    EXPECT_EQ(QStringLiteral("Pi (3.14 / 3.14 / 3.14 %)"),
        g_legendName(QStringLiteral("Pi"), QStringLiteral("%"), single, &first));

    WindowStats negative;
    // An empty unit still leaves the space before the closing bracket, and large figures are
    // written without exponent or grouping.
    negative.min = -12.5;
    negative.max = 1234567.891;
    negative.sum = 1e6;
    negative.count = 1;
    EXPECT_EQ(QStringLiteral("N (-12.50 / 1000000.00 / 1234567.89 )"),
        g_legendName(QStringLiteral("N"), QString(), negative, &first));

    // Extremes at the largest double read as "no value": the name alone.
    WindowStats huge;
    huge.min = huge.max = huge.sum = std::numeric_limits<double>::max();
    huge.count = 1;
    EXPECT_EQ(QStringLiteral("H"), g_legendName(QStringLiteral("H"), QString(), huge, &first));
    huge.min = huge.max = huge.sum = -std::numeric_limits<double>::max();
    EXPECT_EQ(QStringLiteral("H"), g_legendName(QStringLiteral("H"), QString(), huge, &first));
}

TEST(LegendStats, SetsSideBySideGiveEachSetsOwnFigures)
{
    // Eleven sets of differing lengths (a damaged file can hold shorter sets) with missing
    // samples, NaN, infinities, sums on rounding edges and one sum that overflows.
    constexpr int SETS = 11;
    auto times = makeBuffer();
    std::vector<Buffer> sets;
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same samples on each
    // run. Results lie in 0..999.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 1000;
    };
    const int n = 1000;
    times->count = n;
    for (int k = 0; k < n; ++k)
        times->time[k] = 1000 * k;
    for (int s = 0; s < SETS; ++s) {
        sets.push_back(makeBuffer());
        _chartDataType& d = *sets.back();
        // Sets 5 and 6 are shorter, yet their value arrays are filled to n below, so reading past
        // a set's count changes the figures instead of finding zeros.
        d.count = s == 5 ? 300 : s == 6 ? 0 : n;
        for (int k = 0; k < n; ++k) {
            const unsigned r = next();
            // The limits build on each other: 0 to 19 give the missing marker, 20 to 24 NaN, 25 to
            // 27 minus infinity.
            d.value[k] = r < 20 ? VALUE_MISSING
                : r < 25        ? std::nan("")
                : r < 28        ? -HUGE_VAL
                                : (r * 37 % 400 - 100) / 10.0;
        }
    }
    // Three samples of half the largest double already push the sum to infinity, while the window
    // with a single sample stays finite.
    for (int k = 0; k < n; ++k)
        sets[7]->value[k] = std::numeric_limits<double>::max() / 2;

    const _chartDataType* pointers[SETS];
    for (int s = 0; s < SETS; ++s)
        pointers[s] = sets[s].get();
    // Compares bits, since NaN == NaN is false and 0.0 == -0.0 is true. The two functions must
    // therefore agree to the last rounding, not just nearly.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The windows cover all samples, indices 130 to 870 (870500 falls between two samples), the
    // last sample alone, and none because the range is reversed. Set 5 ends at index 299, inside
    // the second window and before the third.
    for (const SampleWindow& window : {g_sampleWindow(*times, 0, 999000), g_sampleWindow(*times, 130000, 870500),
             g_sampleWindow(*times, 999000, 999000), g_sampleWindow(*times, 5000, 1000)}) {
        for (int count : {0, 3, 4, 5, 8, SETS}) {
            SCOPED_TRACE(testing::Message() << window.first << ".." << window.last << ", " << count << " sets");
            // Declared afresh for each count, so figures from a previous call cannot hide a set
            // that was not written.
            WindowStats together[SETS];
            g_windowStatsOfSets(*times, pointers, count, window, together);
            for (int s = 0; s < count; ++s) {
                SCOPED_TRACE(s);
                const WindowStats alone = g_windowStats(*times, *pointers[s], window);
                EXPECT_EQ(alone.count, together[s].count);
                EXPECT_TRUE(same(alone.min, together[s].min));
                EXPECT_TRUE(same(alone.max, together[s].max));
                EXPECT_TRUE(same(alone.mean(), together[s].mean()));
            }
        }
    }
}
