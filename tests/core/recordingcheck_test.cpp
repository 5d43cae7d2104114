// The recording check on small recordings that each carry findings: clock steps against gaps,
// daylight-saving changes through the readers' local-time rule, repeated times, missing values,
// the state log's coverage, the bound on the rows, the view a finding asks for, and the texts.

#include "analysis/RecordingCheck.h"
#include "import/AirDomo.h"
#include "import/ImportCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 MIN = 60000;
constexpr qint64 STEP = 10 * MIN;

// A model of `sets` data sets whose sample times are given; the values are plain numbers.
struct Recording {
    std::unique_ptr<ModelBuffers> m = std::make_unique<ModelBuffers>();
    settingsT& s = m->settings;

    explicit Recording(const std::vector<qint64>& times, int sets = 1, int interval = 600)
    {
        initSettings(s, 0);
        s.dataCount = sets;
        s.sampleInterval = interval;
        for (int i = 0; i < sets; ++i) {
            _chartDataType& d = *m->data[i];
            d.count = int(times.size());
            for (size_t k = 0; k < times.size(); ++k) {
                d.time[k] = times[k];
                // Changing values: constant ones would be a frozen stretch.
                d.value[k] = 20.0 + double(i) + 0.1 * double(k % 10);
            }
            g_qString2Buffer(s.name[i], QStringLiteral("Set <%1>").arg(i), NAME_SIZE);
        }
        if (!times.empty()) {
            s.firstTime = s.beginTime = s.viewBegin = times.front();
            s.lastTime = s.endTime = s.viewEnd = times.back();
        }
    }
    RecordingCheckResult check(int perKind = FINDINGS_PER_KIND) const
    {
        return g_checkRecording(s, m->data, m->stateLog, perKind);
    }
};

// Times from T0 on, each step given in ms.
std::vector<qint64> stepsFrom(qint64 t0, const std::vector<qint64>& steps)
{
    std::vector<qint64> times{t0};
    for (qint64 d : steps)
        times.push_back(times.back() + d);
    return times;
}

std::vector<qint64> regular(int n, qint64 t0 = T0, qint64 step = STEP)
{
    std::vector<qint64> times;
    for (int k = 0; k < n; ++k)
        times.push_back(t0 + step * k);
    return times;
}

std::vector<FindingKind> kinds(const RecordingCheckResult& r)
{
    std::vector<FindingKind> out;
    for (const RecordingFinding& f : r.findings)
        out.push_back(f.kind);
    return out;
}

// Ten regular steps, the step under test, ten regular steps again.
std::vector<qint64> around(qint64 step)
{
    std::vector<qint64> steps(10, STEP);
    steps.push_back(step);
    steps.insert(steps.end(), 10, STEP);
    return steps;
}
} // namespace

TEST(RecordingCheck, RegularRecordingHasNoFindings)
{
    const Recording r(regular(500), 3);
    const RecordingCheckResult result = r.check();
    EXPECT_EQ(500, result.samples);
    EXPECT_EQ(STEP, result.stepMs);
    EXPECT_TRUE(result.findings.isEmpty());
    EXPECT_TRUE(g_recordingCheckText(result.findings).isEmpty());
    EXPECT_EQ(QStringLiteral("500 samples, sampling step 10 min: no findings."), g_recordingCheckSummary(result));
    // Nothing to check in an empty project.
    const Recording empty({}, 0);
    EXPECT_EQ(0, empty.check().samples);
    EXPECT_TRUE(empty.check().findings.isEmpty());
}

// A forward step on the sampling grid is a gap once it is longer than two steps; one off the
// grid is the clock set forward; a backward step is the clock set back.
TEST(RecordingCheck, StepsAreGapsOrClockChanges)
{
    struct Case {
        const char* name;
        qint64 step;
        std::vector<FindingKind> expected;
        qint64 count;
        qint64 amount;
    };
    const std::vector<Case> cases = {
        {"jitter of a second", STEP + 1000, {}, 0, 0},
        {"one sample lost", 2 * STEP, {}, 0, 0},
        {"an hour on the grid", 6 * STEP, {FindingKind::Gap}, 5, 6 * STEP},
        {"a day on the grid, a few seconds late", 144 * STEP + 4000, {FindingKind::Gap}, 143, 144 * STEP + 4000},
        {"set forward seven minutes", STEP + 7 * MIN, {FindingKind::ClockForward}, 1, STEP + 7 * MIN},
        {"restart off the grid", 5 * STEP + 5 * MIN, {FindingKind::ClockForward}, 1, 5 * STEP + 5 * MIN},
        {"set back an hour", STEP - 60 * MIN, {FindingKind::ClockBack}, 1, 50 * MIN},
        {"set back one step", -STEP, {FindingKind::ClockBack}, 1, STEP},
    };
    for (const Case& c : cases) {
        const Recording r(stepsFrom(T0, around(c.step)));
        const RecordingCheckResult result = r.check();
        EXPECT_EQ(STEP, result.stepMs) << c.name;
        ASSERT_EQ(c.expected, kinds(result)) << c.name;
        if (c.expected.empty())
            continue;
        const RecordingFinding& f = result.findings[0];
        EXPECT_EQ(c.count, f.count) << c.name;
        EXPECT_EQ(c.amount, f.amount) << c.name;
        EXPECT_EQ(-1, f.dataSet) << c.name;
        const qint64 before = T0 + 10 * STEP;
        const qint64 after = before + c.step;
        EXPECT_EQ(qMin(before, after), f.begin) << c.name;
        EXPECT_EQ(qMax(before, after), f.end) << c.name;
    }
}

TEST(RecordingCheck, RepeatedTimesAreOneFindingPerRun)
{
    std::vector<qint64> times = regular(20);
    times[5] = times[6] = times[7] = times[4]; // four samples share a time ...
    for (size_t k = 8; k < times.size(); ++k)
        times[k] = times[4] + STEP * qint64(k - 7);
    times.push_back(times.back()); // ... and the last two
    const RecordingCheckResult result = Recording(times).check();
    ASSERT_EQ((std::vector<FindingKind>{FindingKind::RepeatedTime, FindingKind::RepeatedTime}), kinds(result));
    EXPECT_EQ(4, result.findings[0].count);
    EXPECT_EQ(times[4], result.findings[0].begin);
    EXPECT_EQ(times[4], result.findings[0].end);
    EXPECT_EQ(2, result.findings[1].count);
    EXPECT_EQ(times.back(), result.findings[1].begin);
}

// The nominal step is the median of the positive steps, whatever the settings state.
TEST(RecordingCheck, StepIsTheMedianOfThePositiveSteps)
{
    struct Case {
        std::vector<qint64> steps;
        qint64 median;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{0, 0, -5}, 0},
        {{60, 60, 600, 600, 600}, 600},
        // The middle step is not the median here, so the sort decides.
        {{600, 600, 600, 60, 60, 60, 60, 7}, 60},
        {{5, -3, 0, 9, 1, 7}, 5},
    };
    for (const Case& c : cases) {
        const Recording r(stepsFrom(0, c.steps));
        EXPECT_EQ(c.median, g_medianStep(*r.m->data[0]));
    }

    // A stated interval the samples do not keep is a finding of its own.
    Recording stated(regular(50), 1, 60);
    ASSERT_EQ(std::vector<FindingKind>{FindingKind::IntervalMismatch}, kinds(stated.check()));
    EXPECT_EQ(60000, stated.check().findings[0].amount);
    EXPECT_EQ(STEP, stated.check().findings[0].step);
    EXPECT_FALSE(stated.check().findings[0].hasSpan);
    stated.s.sampleInterval = 0;
    EXPECT_EQ(QStringLiteral("The recording states no interval, its samples are 10 min apart"),
        g_findingDetails(stated.check().findings[0]));
}

// Two controllers through the spring and the autumn change, their local times converted as the
// readers do (TZ=Europe/Berlin): one that follows daylight saving gives rising times and only
// the change of offset; one that keeps standard time all year runs back at the spring change
// and leaves an hour without samples at the autumn change.
TEST(RecordingCheck, DaylightSavingThroughTheReadersRule)
{
    // Local wall-clock times from `start`, ten minutes apart, as the controller writes them.
    const auto record = [](qint64 startLocal, int rows, bool followsDst) {
        lximport::LocalTimeConverter clock;
        std::vector<qint64> times;
        qint64 previous = 0;
        for (int k = 0; k < rows; ++k) {
            qint64 local = startLocal + 600 * k;
            if (followsDst) {
                // The controller's own clock: standard time plus an hour in summer, which is what
                // the zone says of the instant.
                const qint64 utc = (startLocal - 3600) + 600 * k;
                const time_t t = time_t(utc);
                struct tm tm;
                localtime_r(&t, &tm);
                local = utc + tm.tm_gmtoff;
            }
            const qint64 ms = clock.localSecondsToMSecs(local, previous, k > 0);
            times.push_back(ms);
            previous = ms;
        }
        return times;
    };
    lximport::CivilTime spring{2024, 3, 30, 23, 0, 0};
    lximport::CivilTime autumn{2024, 10, 26, 23, 0, 0};
    const qint64 springLocal = lximport::civilToSeconds(spring);
    const qint64 autumnLocal = lximport::civilToSeconds(autumn) + 3600; // 27 Oct 00:00 CEST on the wall

    // Follows daylight saving: one finding each, the times rise evenly.
    {
        const RecordingCheckResult r = Recording(record(springLocal, 60, true)).check();
        ASSERT_EQ(std::vector<FindingKind>{FindingKind::DaylightSaving}, kinds(r));
        EXPECT_EQ(3600, r.findings[0].offsetBefore);
        EXPECT_EQ(7200, r.findings[0].offsetAfter);
        // 31 March 2024, 01:00 UTC: the last sample before and the first after.
        EXPECT_EQ(1711846800000 - STEP, r.findings[0].begin);
        EXPECT_EQ(1711846800000, r.findings[0].end);
        EXPECT_EQ(QStringLiteral("Local time changes from UTC+01:00 to UTC+02:00"), g_findingDetails(r.findings[0]));
    }
    {
        const RecordingCheckResult r = Recording(record(autumnLocal, 60, true)).check();
        ASSERT_EQ(std::vector<FindingKind>{FindingKind::DaylightSaving}, kinds(r));
        EXPECT_EQ(7200, r.findings[0].offsetBefore);
        EXPECT_EQ(3600, r.findings[0].offsetAfter);
        EXPECT_EQ(1729990800000, r.findings[0].end); // 27 October 2024, 01:00 UTC
    }
    // Keeps standard time: in spring the wall hour 02:00-03:00 does not exist and is taken with
    // the winter offset; 03:00 then reads as summer time, an hour back.
    {
        const RecordingCheckResult r = Recording(record(springLocal, 60, false)).check();
        ASSERT_EQ((std::vector<FindingKind>{FindingKind::ClockBack, FindingKind::DaylightSaving}), kinds(r));
        EXPECT_EQ(50 * MIN, r.findings[0].amount);
    }
    // In autumn its hour 02:00-03:00 is read once, as the earlier (summer) instants: an hour and
    // ten minutes pass from 02:50 to 03:00 on its clock.
    {
        const RecordingCheckResult r = Recording(record(autumnLocal, 60, false)).check();
        ASSERT_EQ((std::vector<FindingKind>{FindingKind::Gap, FindingKind::DaylightSaving}), kinds(r));
        EXPECT_EQ(70 * MIN, r.findings[0].amount);
        EXPECT_EQ(6, r.findings[0].count);
    }
}

TEST(RecordingCheck, MissingValuesPerDataSet)
{
    Recording r(regular(40), 4);
    _chartDataType* const* d = r.m->data;
    for (int k : {3, 4, 5, 20})
        d[1]->value[k] = VALUE_MISSING;
    d[1]->value[30] = std::nan("");
    d[2]->count = 35; // a damaged file: the last five samples have no value
    d[2]->value[0] = VALUE_MISSING;
    d[3]->value[39] = std::numeric_limits<double>::infinity();
    const RecordingCheckResult result = r.check();
    ASSERT_EQ(3, result.findings.size());
    const RecordingFinding& a = result.findings[0];
    EXPECT_EQ(FindingKind::MissingValues, a.kind);
    EXPECT_EQ(1, a.dataSet);
    EXPECT_EQ(QStringLiteral("Set <1>"), a.setName);
    EXPECT_EQ(5, a.count);
    EXPECT_EQ(3, a.run);
    EXPECT_EQ(40, a.amount);
    EXPECT_EQ(T0 + 3 * STEP, a.begin);
    EXPECT_EQ(T0 + 5 * STEP, a.end);
    EXPECT_FALSE(a.filtered);
    EXPECT_EQ(QStringLiteral("5 of 40 values (12.5 %) missing, at most 3 in a row"), g_findingDetails(a));
    const RecordingFinding& b = result.findings[1];
    EXPECT_EQ(2, b.dataSet);
    EXPECT_EQ(6, b.count);
    EXPECT_EQ(5, b.run);
    EXPECT_EQ(T0 + 35 * STEP, b.begin);
    EXPECT_EQ(T0 + 39 * STEP, b.end);
    const RecordingFinding& c = result.findings[2];
    EXPECT_EQ(3, c.dataSet);
    EXPECT_EQ(1, c.run);
    EXPECT_EQ(T0 + 39 * STEP, c.begin);

    // In an airDomo recording the filter's marks are among them, which the text says.
    r.s.hasStateLog = 1;
    r.m->stateLog->count = 40;
    const RecordingFinding filtered = r.check().findings[0];
    EXPECT_TRUE(filtered.filtered);
    EXPECT_TRUE(g_recordingCheckSummary(r.check()).endsWith(QStringLiteral("counted with the missing values.")));
    EXPECT_TRUE(g_findingDetails(filtered).contains(QStringLiteral("missing or implausible (airDomo filter)")));
}

TEST(RecordingCheck, StateLogCoverage)
{
    Recording r(regular(30));
    r.s.hasStateLog = 1;
    _stateLogType& log = *r.m->stateLog;
    log.count = 26;
    for (int k = 0; k < 26; ++k)
        log.state[k] = STATE_CONDITIONS_OK;
    log.state[2] = log.state[3] = log.state[4] = STATE_NO_DATA;
    log.state[25] = STATE_NO_DATA;
    RecordingCheckResult result = r.check();
    ASSERT_EQ(
        (std::vector<FindingKind>{FindingKind::StateLogCoverage, FindingKind::StateNoData, FindingKind::StateNoData}),
        kinds(result));
    EXPECT_EQ(4, result.findings[0].count);
    EXPECT_EQ(T0 + 26 * STEP, result.findings[0].begin);
    EXPECT_EQ(T0 + 29 * STEP, result.findings[0].end);
    EXPECT_EQ(QStringLiteral("No controller state for the last 4 samples: the state log has 26 entries for 30 samples"),
        g_findingDetails(result.findings[0]));
    EXPECT_EQ(3, result.findings[1].count);
    EXPECT_EQ(T0 + 2 * STEP, result.findings[1].begin);
    EXPECT_EQ(T0 + 4 * STEP, result.findings[1].end);
    EXPECT_EQ(
        QStringLiteral("Controller state \u201cNo Data\u201d for 3 samples"), g_findingDetails(result.findings[1]));
    EXPECT_EQ(1, result.findings[2].count);

    // A log longer than the recording: its extra entries have no time to show.
    log.count = 33;
    result = r.check();
    ASSERT_EQ(FindingKind::StateLogCoverage, result.findings[0].kind);
    EXPECT_FALSE(result.findings[0].hasSpan);
    EXPECT_EQ(3, result.findings[0].count);
    // A damaged count is held at the capacity; a project without a state log has no such rows.
    log.count = -7;
    EXPECT_EQ(30, r.check().findings[0].count);
    r.s.hasStateLog = 0;
    EXPECT_TRUE(r.check().findings.isEmpty());
}

TEST(RecordingCheck, RowsPerKindAreBounded)
{
    // 7 gaps and 7 clock steps back; 3 rows of each, then one summary row each.
    std::vector<qint64> steps;
    for (int g = 0; g < 7; ++g)
        steps.insert(steps.end(), {STEP, STEP, STEP, 4 * STEP, STEP, STEP, -STEP});
    const Recording r(stepsFrom(T0, steps));
    const RecordingCheckResult result = r.check(3);
    ASSERT_EQ((std::vector<FindingKind>{FindingKind::Gap, FindingKind::Gap, FindingKind::Gap, FindingKind::Gap,
                  FindingKind::ClockBack, FindingKind::ClockBack, FindingKind::ClockBack, FindingKind::ClockBack}),
        kinds(result));
    const RecordingFinding& more = result.findings[3];
    EXPECT_TRUE(more.summary);
    EXPECT_EQ(4, more.count);
    EXPECT_EQ(result.findings[2].begin + 8 * STEP, more.begin); // the fourth gap's start
    EXPECT_EQ(stepsFrom(T0, steps)[7 * 7 - 3], more.end);       // the last gap's end
    EXPECT_EQ(QStringLiteral("and 4 more of this kind"), g_findingDetails(more));
    EXPECT_EQ(14, r.check().findings.size());
}

// A damaged file's times and counts make no row point outside the buffers, and the pass ends.
TEST(RecordingCheck, DamagedTimesAndCounts)
{
    std::vector<qint64> times;
    for (int k = 0; k < 400; ++k)
        times.push_back(k % 3 == 0 ? std::numeric_limits<qint64>::max() - k : std::numeric_limits<qint64>::min() + k);
    Recording r(times, 2);
    const RecordingCheckResult result = r.check();
    EXPECT_EQ(400, result.samples);
    EXPECT_FALSE(result.findings.isEmpty());
    EXPECT_FALSE(g_recordingCheckText(result.findings).isEmpty());
    r.m->data[0]->count = MAX_SAMPLES + 5;
    r.m->data[1]->count = -3;
    r.s.dataCount = 99;
    const RecordingCheckResult big = r.check(10);
    EXPECT_EQ(MAX_SAMPLES, big.samples);
    ASSERT_FALSE(big.findings.isEmpty());
    for (const RecordingFinding& f : big.findings) {
        if (f.kind == FindingKind::MissingValues && f.dataSet == 1) {
            EXPECT_EQ(MAX_SAMPLES, f.count);
        }
    }
}

TEST(RecordingCheck, FocusAndView)
{
    RecordingFinding point;
    point.begin = point.end = T0 + 100 * STEP;
    TimeSpan focus = g_findingFocus(point, STEP);
    EXPECT_EQ(T0 + 90 * STEP, focus.begin);
    EXPECT_EQ(T0 + 110 * STEP, focus.end);
    RecordingFinding day;
    day.begin = T0;
    day.end = T0 + 1000 * STEP;
    focus = g_findingFocus(day, STEP);
    EXPECT_EQ(T0 - 100 * STEP, focus.begin);
    EXPECT_EQ(T0 + 1100 * STEP, focus.end);
    EXPECT_EQ(T0 + 100 * STEP - 60000, g_findingFocus(point, 0).begin);

    // Charted range 200..800 of a recording 0..1000 (steps), viewing 300..700.
    settingsT s;
    initSettings(s, 0);
    s.firstTime = T0;
    s.lastTime = T0 + 1000 * STEP;
    s.beginTime = T0 + 200 * STEP;
    s.endTime = T0 + 800 * STEP;
    s.viewBegin = T0 + 300 * STEP;
    s.viewEnd = T0 + 700 * STEP;
    struct Case {
        const char* name;
        qint64 begin, end; // steps
        bool changed, range;
        qint64 viewBegin, viewEnd;
    };
    const std::vector<Case> cases = {
        {"inside", 400, 500, true, false, 400, 500},
        {"the view as it is", 300, 700, false, false, 300, 700},
        {"over the range's start", 150, 250, true, false, 200, 250},
        {"over both ends", 100, 900, true, false, 200, 800},
        {"wholly before it", 50, 100, true, true, 50, 100},
        {"beyond the recording as well", -90, 1100, true, false, 200, 800},
        {"empty", 500, 400, false, false, 300, 700},
    };
    for (const Case& c : cases) {
        const ChartView v = g_viewForSpan(s, TimeSpan{T0 + c.begin * STEP, T0 + c.end * STEP});
        EXPECT_EQ(c.changed, v.changed) << c.name;
        EXPECT_EQ(c.range, v.rangeChanged) << c.name;
        EXPECT_EQ(T0 + c.viewBegin * STEP, v.viewBegin) << c.name;
        EXPECT_EQ(T0 + c.viewEnd * STEP, v.viewEnd) << c.name;
        EXPECT_EQ(c.range ? s.firstTime : s.beginTime, v.beginTime) << c.name;
        EXPECT_EQ(c.range ? s.lastTime : s.endTime, v.endTime) << c.name;
    }
}

TEST(RecordingCheck, Texts)
{
    struct Duration {
        qint64 ms;
        const char* text;
    };
    for (const Duration& d : std::vector<Duration>{{250, "250 ms"}, {45000, "45 s"}, {90000, "1 min 30 s"},
             {20 * MIN, "20 min"}, {200 * MIN, "3 h 20 min"}, {3 * 86400000LL + 3600000, "3 d 1 h"}, {-STEP, "10 min"},
             {std::numeric_limits<qint64>::min(), "106751991167 d 7 h"}})
        EXPECT_EQ(QString::fromLatin1(d.text), g_durationText(d.ms)) << d.ms;
    EXPECT_EQ(QStringLiteral("UTC+02:00"), g_utcOffsetText(7200));
    EXPECT_EQ(QStringLiteral("UTC-09:30"), g_utcOffsetText(-34200));
    EXPECT_EQ(QStringLiteral("UTC+00:00"), g_utcOffsetText(0));

    RecordingFinding few;
    few.kind = FindingKind::MissingValues;
    few.count = few.run = 1;
    few.amount = 2845;
    EXPECT_EQ(QStringLiteral("1 of 2845 values (0.035 %) missing, at most 1 in a row"), g_findingDetails(few));

    // One line a finding, with the data set's name as the file gives it.
    std::vector<qint64> steps = around(6 * STEP);
    Recording r(stepsFrom(T0, steps), 2);
    r.m->data[1]->value[0] = VALUE_MISSING;
    const QStringList lines = g_recordingCheckText(r.check().findings).split(QLatin1Char('\n'));
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ(QStringLiteral("Gap: 01.06.2024 03:40:00 to 01.06.2024 04:40:00: No samples for 1 h, about 5 missing"),
        lines[0]);
    EXPECT_EQ(QStringLiteral("Missing values (Set <1>): 01.06.2024 02:00:00 to 01.06.2024 02:00:00: 1 of 22 values "
                             "(4.5 %) missing, at most 1 in a row"),
        lines[1]);
}
