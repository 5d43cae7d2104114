#include "analysis/StateShares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP = 600000;      // ten minutes, the recordings' interval

// Times and a state log side by side, as a project holds them.
struct Recording {
    std::unique_ptr<_chartDataType, void (*)(void*)> times{allocZeroed<_chartDataType>(), freeZeroed};
    std::unique_ptr<_stateLogType, void (*)(void*)> log{allocZeroed<_stateLogType>(), freeZeroed};

    // Sample k at T0 + steps[k] x STEP / 10 (tenths of an interval), with state codes[k]; the log
    // holds logCount entries (all codes when negative).
    Recording(const std::vector<qint64>& tenths, const std::vector<int>& codes, int logCount = -1)
    {
        times->count = int(tenths.size());
        for (size_t k = 0; k < tenths.size(); ++k)
            times->time[k] = T0 + tenths[k] * STEP / 10;
        log->count = logCount < 0 ? int(codes.size()) : logCount;
        for (size_t k = 0; k < codes.size(); ++k)
            log->state[k] = qint8(codes[k]);
    }

    StateShares over(qint64 begin, qint64 end, qint64 interval = STEP) const
    {
        return g_stateShares(*times, *log, g_sampleWindow(*times, begin, end), interval);
    }
    StateShares all(qint64 interval = STEP) const
    {
        return over(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), interval);
    }
};

// Per code: samples and duration in tenths of an interval.
using Expected = std::map<int, std::pair<qint64, qint64>>;

void expectShares(const Expected& expected, const StateShares& s, const char* name)
{
    qint64 samples = 0;
    qint64 ms = 0;
    for (int code = 0; code < STATE_CODE_COUNT; ++code) {
        const auto it = expected.find(code);
        const qint64 n = it == expected.end() ? 0 : it->second.first;
        const qint64 d = it == expected.end() ? 0 : it->second.second * STEP / 10;
        EXPECT_EQ(n, s.samples[code]) << name << ", code " << code;
        EXPECT_EQ(d, s.durationMs[code]) << name << ", code " << code;
        samples += n;
        ms += d;
    }
    EXPECT_EQ(samples, s.totalSamples) << name;
    EXPECT_EQ(ms, s.totalMs) << name;
}
} // namespace

TEST(StateShares, TimeOfEachSampleUpToTheNextOne)
{
    struct Case {
        const char* name;
        std::vector<qint64> tenths;
        std::vector<int> codes;
        int logCount;
        Expected expected;
    };
    const std::vector<Case> cases = {
        // The last sample of the recording stands for one interval.
        {"regular", {0, 10, 20, 30, 40}, {12, 12, 5, 5, 1}, -1, {{12, {2, 20}}, {5, {2, 20}}, {1, {1, 10}}}},
        // Up to twice the interval the step counts as it is; a longer one is a gap, of which
        // only one interval belongs to the state before it.
        {"late and gap", {0, 20, 35, 85, 95}, {12, 5, 1, 11, 11}, -1,
            {{12, {1, 20}}, {5, {1, 15}}, {1, {1, 10}}, {11, {2, 20}}}},
        {"just beyond twice", {0, 21, 31}, {3, 4, 4}, -1, {{3, {1, 10}}, {4, {2, 20}}}},
        // A repeated time stands for nothing, a step back in time (the clock set back) for one
        // interval.
        {"repeated and back", {0, 10, 10, 5, 15}, {12, 1, 2, 3, 3}, -1,
            {{12, {1, 10}}, {1, {1, 0}}, {2, {1, 10}}, {3, {2, 20}}}},
        // Codes the state label names "Manual Off" count there.
        {"codes outside", {0, 10, 20, 30, 40}, {-1, 13, 127, -128, 0}, -1, {{0, {5, 50}}}},
        // Beyond the log's end: "No Data", as the bands draw it.
        {"short log", {0, 10, 20, 30}, {12, 12, 12, 12}, 2, {{12, {2, 20}}, {10, {2, 20}}}},
        {"empty log", {0, 10}, {}, 0, {{10, {2, 20}}}},
        // A damaged count beyond the log's capacity reads no further than the log.
        {"log count too large", {0, 10}, {5, 5}, MAX_SAMPLES + 7, {{5, {2, 20}}}},
        {"no samples", {}, {}, -1, {}},
    };
    for (const Case& c : cases) {
        const Recording r(c.tenths, c.codes, c.logCount);
        expectShares(c.expected, r.all(), c.name);
    }
}

TEST(StateShares, OnlyTheWindowsSamplesCount)
{
    const Recording r({0, 10, 20, 30, 40, 50}, {1, 1, 12, 12, 5, 5});
    // The window's last sample still stands for the time to the next sample, which lies outside.
    expectShares({{1, {1, 10}}, {12, {2, 20}}}, r.over(T0 + STEP, T0 + 3 * STEP), "inner window");
    expectShares({}, r.over(T0 + 6 * STEP, T0 + 9 * STEP), "after the data");
    expectShares({}, r.over(T0 + 3 * STEP + 1, T0 + 4 * STEP - 1), "between two samples");
    EXPECT_TRUE(r.over(T0 + 6 * STEP, T0 + 9 * STEP).isEmpty());

    // A window given by index beyond the samples reads no further than them.
    SampleWindow beyond;
    beyond.first = 4;
    beyond.last = MAX_SAMPLES + 100;
    expectShares({{5, {2, 20}}}, g_stateShares(*r.times, *r.log, beyond, STEP), "indices beyond");
    SampleWindow none;
    EXPECT_TRUE(g_stateShares(*r.times, *r.log, none, STEP).isEmpty());

    // Times that run back (the clock set back) make the window more than one run; the samples
    // between that lie outside it do not count.
    const Recording back({0, 10, 20, 5, 15, 30}, {1, 2, 3, 4, 5, 6});
    const SampleWindow w = g_sampleWindow(*back.times, T0 + STEP, T0 + 3 * STEP);
    ASSERT_FALSE(w.contiguous);
    expectShares({{2, {1, 10}}, {3, {1, 10}}, {5, {1, 15}}, {6, {1, 10}}},
        g_stateShares(*back.times, *back.log, w, STEP), "times back");
}

TEST(StateShares, IntervalAndShares)
{
    const Recording r({0, 10, 20, 30}, {12, 12, 12, 1});
    settingsT s{};
    s.sampleInterval = int(STEP / 1000);
    EXPECT_EQ(STEP, g_nominalIntervalMs(*r.times, s.sampleInterval));
    // Without an interval in the settings, the recording's mean step.
    EXPECT_EQ(STEP, g_nominalIntervalMs(*r.times, 0));
    EXPECT_EQ(STEP, g_nominalIntervalMs(*r.times, -5));
    const StateShares all = g_stateSharesOf(s, *r.times, *r.log, T0, T0 + 3 * STEP);
    EXPECT_DOUBLE_EQ(0.75, all.share(12));
    EXPECT_DOUBLE_EQ(0.25, all.share(1));
    EXPECT_EQ(0.0, all.share(5));
    EXPECT_EQ(0.0, all.share(-1));
    EXPECT_EQ(0.0, all.share(STATE_CODE_COUNT));

    // All samples at one time: no time counted, the samples are shared instead.
    const Recording still({0, 0, 0, 0}, {12, 1, 1, 1});
    EXPECT_EQ(0, g_nominalIntervalMs(*still.times, 0));
    const StateShares bySamples = still.all(0);
    EXPECT_EQ(0, bySamples.totalMs);
    EXPECT_DOUBLE_EQ(0.25, bySamples.share(12));
    EXPECT_DOUBLE_EQ(0.75, bySamples.share(1));
    EXPECT_EQ(0.0, StateShares().share(12));

    // Damaged times at both ends of the range: no overflow, every span bounded.
    const Recording wild({0, 10}, {12, 1});
    wild.times->time[0] = std::numeric_limits<qint64>::min();
    wild.times->time[1] = std::numeric_limits<qint64>::max();
    EXPECT_EQ(qint64(INT_MAX) * 1000, g_nominalIntervalMs(*wild.times, 0));
    const StateShares w = wild.all(std::numeric_limits<qint64>::max());
    EXPECT_EQ(2, w.totalSamples);
    EXPECT_EQ(2 * qint64(INT_MAX) * 1000, w.totalMs);
}

TEST(StateShares, OrderRunningStatesFirstThenByShare)
{
    // Codes 1, 4 and 6 share equally and come by code; the running states lead whatever their
    // share.
    const Recording r({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, {6, 6, 1, 1, 11, 3, 12, 12, 4, 4});
    const StateShares s = r.all();
    EXPECT_EQ(QVector<int>({12, 11, 1, 4, 6, 3}), s.order());
    EXPECT_TRUE(StateShares().order().isEmpty());
    EXPECT_TRUE(g_isRunningState(STATE_MANUAL_ON));
    EXPECT_TRUE(g_isRunningState(STATE_SYSTEM_RUNNING));
    EXPECT_FALSE(g_isRunningState(STATE_CONDITIONS_OK));
    EXPECT_FALSE(g_isRunningState(STATE_NO_DATA));
}

TEST(StateShares, Texts)
{
    const struct {
        double share;
        const char* text;
    } shares[] = {
        {0.0, "0.0 %"},
        {0.0004, "< 0.1 %"},
        {0.00051, "0.1 %"},
        {0.05, "5.0 %"},
        {0.6234, "62.3 %"},
        {0.99949, "99.9 %"},
        {0.99951, "> 99.9 %"},
        {1.0, "100.0 %"},
        {1.5, "100.0 %"},
        {-0.2, "0.0 %"},
        {std::nan(""), "0.0 %"},
    };
    for (const auto& c : shares)
        EXPECT_EQ(QString::fromLatin1(c.text), g_stateShareText(c.share)) << c.share;

    constexpr qint64 MIN = 60000;
    const struct {
        qint64 ms;
        const char* text;
    } durations[] = {
        {0, "00:00 h"},
        {29999, "00:00 h"},
        {30000, "00:01 h"},
        {(4 * 60 + 10) * MIN, "04:10 h"},
        {(23 * 60 + 59) * MIN + 30000, "1 d 00:00 h"},
        {((3 * 24 + 4) * 60 + 10) * MIN, "3 d 04:10 h"},
        {4000LL * 24 * 60 * MIN, "4000 d 00:00 h"},
        {-5 * MIN, "00:00 h"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(QString::fromLatin1(c.text), g_stateDurationText(c.ms)) << c.ms;

    const Recording r({0, 10, 20, 30, 40, 50, 60, 70}, {1, 1, 1, 1, 1, 12, 12, 12});
    EXPECT_EQ(QStringLiteral("System running: 37.5 %, 00:30 h\nScheduler Off: 62.5 %, 00:50 h\n"),
        g_stateSharesText(r.all()));
    EXPECT_EQ(QString(), g_stateSharesText(StateShares()));
}
