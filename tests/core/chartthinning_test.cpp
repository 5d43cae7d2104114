/*
 * Feeds small recordings to the thinning and formatting functions and compares the results with
 * figures worked out by hand or by a second route. g_thinSamples averages windows of samples into
 * an output buffer and can fill window states and statistics in the same pass; g_seriesPoints and
 * g_stateBandPoints turn such buffers into drawable points. The tests write counts and entries
 * straight into zeroed buffers, so entries not yet written are zero.
 */
#include "plan/ChartFormat.h"
#include "plan/ChartThinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
// Memory from allocZeroed has to go back through freeZeroed, hence the explicit deleter on each
// pointer. src and log serve as input; out and states receive the thinned result or are filled
// directly to test the later stages.
struct Buffers {
    std::unique_ptr<_chartDataType, void (*)(void*)> src{allocZeroed<_chartDataType>(), freeZeroed};
    std::unique_ptr<_chartDataType, void (*)(void*)> out{allocZeroed<_chartDataType>(), freeZeroed};
    std::unique_ptr<_stateLogType, void (*)(void*)> log{allocZeroed<_stateLogType>(), freeZeroed};
    std::unique_ptr<_stateLogType, void (*)(void*)> states{allocZeroed<_stateLogType>(), freeZeroed};
};

// Ten samples one second apart, value k at sample k.
void fillTen(_chartDataType& d)
{
    d.count = 10;
    for (int k = 0; k < 10; ++k) {
        d.time[k] = 1000 * k;
        d.value[k] = k;
    }
}

std::vector<QPointF> points(const _chartDataType& d)
{
    std::vector<QPointF> p;
    for (int k = 0; k < d.count; ++k)
        p.emplace_back(double(d.time[k]), d.value[k]);
    return p;
}

std::vector<QPointF> vec(const QVector<QPointF>& v)
{
    return std::vector<QPointF>(v.begin(), v.end());
}
} // namespace

TEST(ChartThinning, StepKeepsEverySeriesWithinItsPointLimit)
{
    struct Case {
        qint32 rangeCount;
        bool print;
        int chartType;
        int step;
    };
    // The expected steps follow rangeCount / (limit + 1) + 1 in whole numbers, so they change at
    // multiples of limit + 1: 6146 / 2049 + 1 is 3, but 6147 / 2049 + 1 is 4. Zero and negative
    // counts give 1. Type 2 multiplies the result by 4.
    const Case cases[] = {
        {0, false, 1, 1},
        {-7, false, 1, 1},
        {2048, false, 1, 1},
        {2049, false, 1, 2},
        {4096, true, 1, 1},
        {4097, true, 1, 2},
        {6146, false, 1, 3},
        {6147, false, 1, 4},
        {262144, false, 1, 128},
        {262144, true, 1, 64},
        {1000, false, 2, 4},
        {2049, false, 2, 8},
        {1000, false, 0, 1}, // any type other than 2 keeps the plain step
        {std::numeric_limits<qint32>::max(), false, 2, 4 * (std::numeric_limits<qint32>::max() / 2049 + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rangeCount << " print " << c.print << " type " << c.chartType);
        EXPECT_EQ(c.step, g_thinningStep(c.rangeCount, c.print, c.chartType));
        const int limit = c.print ? PRINT_POINT_LIMIT : SCREEN_POINT_LIMIT;
        const int plain = c.chartType == 2 ? c.step / 4 : c.step;
        if (c.rangeCount > 0) {
            EXPECT_LE(c.rangeCount / plain, limit);
            if (plain > 1) {
                // The plain step is also the smallest that fits: 6147 samples at step 3 would make
                // 2049 points, one over the limit. The check on plain keeps the divisor above
                // zero.
                EXPECT_GT(c.rangeCount / (plain - 1), limit);
            }
        }
    }
}

TEST(ChartThinning, WindowsStartOnlyAtSamplesInsideTheRange)
{
    Buffers b;
    fillTen(*b.src);
    struct Case {
        const char* what;
        qint64 begin, end;
        int step;
        std::vector<QPointF> expected;
    };
    // With range 1500 to 9000 and step 3, samples 0 and 1 are skipped, the windows cover 2 to 4
    // and 5 to 7, and samples 8 and 9 are too few for another. With range 0 to 4500 and step 2,
    // the last window starts at 4000 and takes in the sample at 5000, so its mean time is 4500.
    const Case cases[] = {
        {"step 1 draws every sample up to the last", 0, 9000, 1,
            {{0, 0}, {1000, 1}, {2000, 2}, {3000, 3}, {4000, 4}, {5000, 5}, {6000, 6}, {7000, 7}, {8000, 8},
                {9000, 9}}},
        {"an incomplete last window is dropped", 0, 9000, 3, {{1000, 1}, {4000, 4}, {7000, 7}}},
        {"samples before the range are passed one by one", 1500, 9000, 3, {{3000, 3}, {6000, 6}}},
        {"only a window's first sample is tested", 0, 4500, 2, {{500, 0.5}, {2500, 2.5}, {4500, 4.5}}},
        {"an inclusive range", 2000, 3000, 1, {{2000, 2}, {3000, 3}}},
        {"nothing in range", 20000, 30000, 1, {}},
        {"a window longer than the data set", 0, 9000, 11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int m = g_thinSamples(*b.src, c.begin, c.end, c.step, nullptr, *b.out, b.states.get());
        EXPECT_EQ(int(c.expected.size()), m);
        EXPECT_EQ(m, b.out->count);
        EXPECT_EQ(0, b.states->count);
        EXPECT_EQ(c.expected, points(*b.out));
    }
}

TEST(ChartThinning, WindowMeansTruncateTimesAndSpreadMissingValues)
{
    Buffers b;
    b.src->count = 6;
    // Step 2 makes three windows: times -1 and -2, 0 and 1, 1 and 5. One missing or NaN value
    // makes the mean of its whole window missing, while the time is averaged as usual.
    const qint64 times[] = {-1, -2, 0, 1, 1, 5};
    const double values[] = {1, 2, 3, VALUE_MISSING, 4, std::nan("")};
    for (int k = 0; k < 6; ++k) {
        b.src->time[k] = times[k];
        b.src->value[k] = values[k];
    }
    ASSERT_EQ(3, g_thinSamples(*b.src, -10, 10, 2, nullptr, *b.out, nullptr));
    EXPECT_EQ(-1, b.out->time[0]); // -3 / 2 truncates toward zero
    EXPECT_DOUBLE_EQ(1.5, b.out->value[0]);
    EXPECT_EQ(0, b.out->time[1]);
    EXPECT_EQ(VALUE_MISSING, b.out->value[1]);
    EXPECT_EQ(3, b.out->time[2]);
    EXPECT_EQ(VALUE_MISSING, b.out->value[2]); // NaN from a damaged file counts as invalid

    // Times near the end of the 64-bit range must not overflow the window's sum.
    const qint64 big = std::numeric_limits<qint64>::max() - 10;
    // Two such times add up to almost twice the 64-bit maximum, so a plain sum would overflow; the
    // expected mean is the time itself.
    b.src->time[0] = big;
    b.src->time[1] = big;
    b.src->count = 2;
    ASSERT_EQ(1, g_thinSamples(*b.src, 0, std::numeric_limits<qint64>::max(), 2, nullptr, *b.out, nullptr));
    EXPECT_EQ(big, b.out->time[0]);
}

TEST(ChartThinning, StateOfAWindowIsItsMiddleSample)
{
    Buffers b;
    fillTen(*b.src);
    b.log->count = 8;
    for (int k = 0; k < 8; ++k)
        b.log->state[k] = qint8(k + 1);
    ASSERT_EQ(3, g_thinSamples(*b.src, 0, 9000, 3, b.log.get(), *b.out, b.states.get()));
    EXPECT_EQ(3, b.states->count);
    // A window's state is read at its start + step / 2. Here 3 / 2 is 1, so the windows starting
    // at 0, 3 and 6 read entries 1, 4 and 7.
    EXPECT_EQ(2, b.states->state[0]); // index 1
    EXPECT_EQ(5, b.states->state[1]); // index 4
    EXPECT_EQ(8, b.states->state[2]); // index 7
    // A log shorter than the data set: entries past its end are "no data".
    b.log->count = 4;
    g_thinSamples(*b.src, 0, 9000, 3, b.log.get(), *b.out, b.states.get());
    // Entry 4 still holds 5 in the buffer but lies past the log's count, so the code 10 is used in
    // its place.
    EXPECT_EQ(10, b.states->state[1]);
    EXPECT_EQ(10, b.states->state[2]);
    // Damaged counts stay within the buffers.
    b.src->count = MAX_SAMPLES + 5;
    b.log->count = -3;
    EXPECT_EQ(MAX_SAMPLES / 4096, g_thinSamples(*b.src, -1, 1 << 30, 4096, b.log.get(), *b.out, b.states.get()));
}

TEST(ChartThinning, StatisticsGatheredWhileThinningEqualTheSeparatePass)
{
    Buffers b;
    std::unique_ptr<_chartDataType, void (*)(void*)> times{allocZeroed<_chartDataType>(), freeZeroed};
    const int n = 1000;
    times->count = n;
    b.src->count = n;
    for (int k = 0; k < n; ++k) {
        times->time[k] = 10 * k;
        // The statistics window is chosen by the shared times, the thinning range by the set's
        // own. The offset of 3 ms makes the two differ, so a pass that mixed them up could count
        // other samples than the separate one.
        b.src->time[k] = 10 * k + (k % 7 == 0 ? 3 : 0); // the set's own times differ a little
        b.src->value[k] = (k % 13 == 0) ? VALUE_MISSING : std::sin(k * 0.1) * 50.0;
        if (k % 101 == 0)
            b.src->value[k] = 5e9; // valid, outside the sensor range
        if (k % 211 == 0)
            b.src->value[k] = std::nan("");
    }
    struct Case {
        qint64 rangeBegin, rangeEnd, statsBegin, statsEnd;
        int step;
        int count;
    };
    const Case cases[] = {
        {0, 9990, 0, 9990, 1, n},       // the whole recording
        {0, 9990, 0, 9990, 7, n},       // the incomplete last window counts too
        {2000, 7000, 3000, 4000, 3, n}, // a zoomed view inside the range
        {2000, 7000, 0, 9990, 4, n},    // samples skipped before and after the range
        {0, 9990, 5000, 6000, 5, 400},  // a set shorter than data set 0
        {0, 9990, 20000, 30000, 2, n},  // an empty window
        {0, 9990, 0, 9990, n + 1, n},   // no thinning window at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.statsBegin << ".." << c.statsEnd << " step " << c.step);
        b.src->count = c.count;
        const SampleWindow window = g_sampleWindow(*times, c.statsBegin, c.statsEnd);
        ASSERT_TRUE(window.contiguous);
        WindowStats fused;
        fused.count = 99; // reset by the pass
        g_thinSamples(*b.src, c.rangeBegin, c.rangeEnd, c.step, nullptr, *b.out, nullptr, &window, &fused);
        const WindowStats separate = g_windowStats(*times, *b.src, window);
        EXPECT_EQ(separate.count, fused.count);
        EXPECT_EQ(separate.min, fused.min);
        EXPECT_EQ(separate.max, fused.max);
        // Compared exactly, so both passes have to add the same values in the same order; another
        // order could round differently.
        EXPECT_EQ(separate.sum, fused.sum);
    }
    // A window of times that do not rise is left to the separate pass.
    times->time[5] = 99999;
    const SampleWindow scattered = g_sampleWindow(*times, 0, 100);
    ASSERT_FALSE(scattered.contiguous);
    WindowStats none;
    g_thinSamples(*b.src, 0, 9990, 1, nullptr, *b.out, nullptr, &scattered, &none);
    EXPECT_EQ(0, none.count);
}

TEST(ChartThinning, InvalidPointsOnlyAtTheEndsAreDrawnAtZero)
{
    Buffers b;
    _chartDataType& d = *b.out;
    const double values[] = {VALUE_MISSING, 1, VALUE_MISSING, 2, VALUE_MISSING};
    d.count = 5;
    for (int k = 0; k < 5; ++k) {
        d.time[k] = 100 * k;
        d.value[k] = values[k];
    }
    // Sample 2 is missing inside the curve and is left out, so the line runs straight from 100 to
    // 300. The first and last points are kept at 0, and the series still spans the time from 0 to
    // 400. A single missing point is first and last at once and appears just once.
    EXPECT_EQ((std::vector<QPointF>{{0, 0}, {100, 1}, {300, 2}, {400, 0}}), vec(g_seriesPoints(d)));
    d.count = 1;
    EXPECT_EQ((std::vector<QPointF>{{0, 0}}), vec(g_seriesPoints(d)));
    d.count = 0;
    EXPECT_TRUE(g_seriesPoints(d).isEmpty());
}

TEST(ChartThinning, StateBandsChangeAtTheRunningStates)
{
    Buffers b;
    struct Case {
        const char* what;
        std::vector<int> codes;
        std::vector<QPointF> green;
        std::vector<QPointF> red;
    };
    // The offset is 8192, so code 12 spans 12 to 8204. The running codes 11 and 12 give green
    // pairs going up, the others here pairs going down. Before the last point, pairs arise at the
    // first point and wherever running changes; the last point adds the opposite of the pair
    // before it, or an upward one if there is none. Red holds the same pairs reversed.
    const Case cases[] = {
        {"running, stopped, running at the last point", {12, 12, 3, 3, 12},
            {{0, 12}, {0, 8204}, {2, 8195}, {2, 3}, {4, 12}, {4, 8204}},
            {{0, 8204}, {0, 12}, {2, 3}, {2, 8195}, {4, 8204}, {4, 12}}},
        {"the open green band is closed at the last point", {11, 12, 12}, {{0, 11}, {0, 8203}, {2, 8204}, {2, 12}},
            {{0, 8203}, {0, 11}, {2, 12}, {2, 8204}}},
        {"10 and negative codes are not running", {10, -5}, {{0, 8202}, {0, 10}, {1, -5}, {1, 8187}},
            {{0, 10}, {0, 8202}, {1, 8187}, {1, -5}}},
        {"a single point opens a green band", {3}, {{0, 3}, {0, 8195}}, {{0, 8195}, {0, 3}}},
        {"no points", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.out->count = int(c.codes.size());
        b.states->count = int(c.codes.size());
        for (size_t k = 0; k < c.codes.size(); ++k) {
            b.out->time[k] = qint64(k);
            b.states->state[k] = qint8(c.codes[k]);
        }
        const StateBandPoints bands = g_stateBandPoints(*b.out, *b.states);
        EXPECT_EQ(c.green, vec(bands.green));
        EXPECT_EQ(c.red, vec(bands.red));
    }
}

TEST(ChartThinning, FastInvalidTestAgreesWithTheModel)
{
    // The values half a unit from VALUE_MISSING probe the tolerance of the comparison; the one
    // 2^32 away would look equal if the test cut values to 32 bits.
    const double values[] = {0.0, 21.5, -40.0, 1e9, -1e9, VALUE_MISSING, VALUE_MISSING + 0.5, VALUE_MISSING - 0.5,
        -1163005939.0, -1163005939.5, -1163005938.9, VALUE_MISSING + 4294967296.0, 1e300, -1e300};
    for (double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(isValueMissing(v), g_isInvalidValue(v));
    }
    EXPECT_TRUE(g_isInvalidValue(std::nan("")));
    EXPECT_TRUE(g_isInvalidValue(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(g_isInvalidValue(-std::numeric_limits<double>::infinity()));
}

TEST(ChartFormat, FontsAxisFormatsAndRanges)
{
    const ChartFontSizes wide = g_chartFontSizes(1480);
    EXPECT_EQ(10, wide.legend);
    EXPECT_EQ(18, wide.title);
    EXPECT_EQ(10, wide.axis);
    const ChartFontSizes narrow = g_chartFontSizes(100);
    EXPECT_EQ(0, narrow.legend); // below 1 keeps the default size
    EXPECT_EQ(1, narrow.title);
    EXPECT_EQ(0, narrow.axis);

    EXPECT_EQ(QStringLiteral(" %.2f"), g_valueAxisLabelFormat(2));
    EXPECT_EQ(QStringLiteral(" %.0f"), g_valueAxisLabelFormat(0));

    struct Case {
        double min, max, wantMin, wantMax;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Equal ends are moved apart by 1 on either side, reversed ends are swapped, and a NaN or
    // infinite end replaces the whole range by 0 to 100, even if the other end is finite.
    const Case cases[] = {
        {-15, 35, -15, 35},
        {20, 20, 19, 21},
        {100, 0, 0, 100},
        {std::nan(""), 10, 0, 100},
        {0, inf, 0, 100},
    };
    for (const Case& c : cases) {
        const AxisRange r = g_valueAxisRange(c.min, c.max);
        EXPECT_EQ(c.wantMin, r.min);
        EXPECT_EQ(c.wantMax, r.max);
    }
}
