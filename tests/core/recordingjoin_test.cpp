// Joining two recordings of one installation: cut apart and joined again they are the whole,
// the data sets must match, the base's values win, the state log and parameters follow the
// newer recording and the sample cap is asked about.

#include "DemoAirDomo.h"
#include "TestSupport.h"

#include "import/AirDomo.h"
#include "import/Recording.h"
#include "import/RecordingJoin.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using ImportFn = JobResult (*)(const QString&, JobHost&, const ModelRef&);

// One row per import path: the importer is a plain function pointer, so three differently parsed
// file kinds go through the same loop, and the label names the failing row in the test output.
struct KindCase {
    const char* label;
    const char* file;
    ImportFn import;
};

// Samples [from, to) of `whole`, with their states, the settings and the parameters.
void slice(ModelBuffers& whole, int from, int to, ModelBuffers& part)
{
    // The settings are copied unchanged, so the times and rangeCount in a part still describe the
    // whole recording, not the slice.
    part.settings = whole.settings;
    for (int set = 0; set < MAX_DATA_SETS; ++set) {
        const _chartDataType& d = *whole.data[set];
        // A set may end before `to` or even before `from`, so the length is clamped for each set.
        // With from 172 and to 432, a set of 432 samples gives 260, while a set of 100 gives -72,
        // which becomes 0.
        const int n = qBound(0, qMin(to, d.count) - from, MAX_SAMPLES);
        std::memcpy(part.data[set]->time, d.time + from, sizeof(qint64) * size_t(n));
        std::memcpy(part.data[set]->value, d.value + from, sizeof(double) * size_t(n));
        part.data[set]->count = n;
    }
    // State k belongs to sample k, so the log is cut at the same indices as the sets, with its own
    // count as the limit because it may be shorter than they are.
    const int states = qBound(0, qMin(to, whole.stateLog->count) - from, MAX_SAMPLES);
    std::memcpy(part.stateLog->state, whole.stateLog->state + from, size_t(states));
    part.stateLog->count = states;
    *part.parameters = *whole.parameters;
}

// An ASSERT in here leaves only this helper, not the test that called it. Samples are compared as
// raw bytes, so a NaN matches a NaN with the same bits, which == would reject.
void expectSameSamples(ModelBuffers& joined, ModelBuffers& whole, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(joined.settings.dataCount, whole.settings.dataCount);
    for (int set = 0; set < whole.settings.dataCount; ++set) {
        const _chartDataType& a = *joined.data[set];
        const _chartDataType& b = *whole.data[set];
        // The counts must agree before the comparisons below, which take their length from the
        // whole's count.
        ASSERT_EQ(a.count, b.count) << "set " << set;
        EXPECT_EQ(0, std::memcmp(a.time, b.time, sizeof(qint64) * size_t(b.count))) << "times of set " << set;
        EXPECT_EQ(0, std::memcmp(a.value, b.value, sizeof(double) * size_t(b.count))) << "values of set " << set;
    }
    EXPECT_EQ(joined.settings.hasStateLog, whole.settings.hasStateLog);
    ASSERT_EQ(joined.stateLog->count, whole.stateLog->count);
    EXPECT_EQ(0, std::memcmp(joined.stateLog->state, whole.stateLog->state, size_t(whole.stateLog->count)));
    EXPECT_EQ(0, std::memcmp(joined.parameters, whole.parameters, sizeof(_parameterType)));
    EXPECT_EQ(joined.settings.firstTime, whole.settings.firstTime);
    EXPECT_EQ(joined.settings.lastTime, whole.settings.lastTime);
    EXPECT_EQ(joined.settings.rangeCount, whole.settings.rangeCount);
}

// The two slices overlap by about a fifth. For n = 432 the early part is [0, 259) and the late
// part [172, 432), so 87 times are shared. Taking each part as the base once shows that the result
// does not depend on which one is joined into the other.
TEST(RecordingJoin, OverlappingPartsJoinToTheWholeInBothOrdersForEveryKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DemoOptions options;
    options.rows = 3 * 144;
    ASSERT_TRUE(writeAirDomoDemo(dir.path(), options));
    const KindCase kinds[] = {
        {"controller CSV with side files", "DEMO_TS01.CSV", importControllerCsvFile},
        {"binary log set", "KV_SA_01.LOG", importSampleLogFile},
        {"airDomo-VIS", "airDomo-VIS.csv", importAirDomoVisFile},
    };
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.label);
        auto whole = std::make_unique<ModelBuffers>();
        SilentJobHost yes(true);
        const JobResult read = kind.import(dir.filePath(QString::fromLatin1(kind.file)), yes, whole->ref());
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        const int n = whole->data[0]->count;
        // Guards against a vacuous pass: a nearly empty import or a single data set would leave
        // little overlap and no second set to compare.
        ASSERT_GT(n, 100);
        ASSERT_GT(whole->settings.dataCount, 1);

        for (bool laterFirst : {false, true}) {
            SCOPED_TRACE(laterFirst ? "later part first" : "earlier part first");
            // Both parts are cut afresh in each pass because the join writes its result into the
            // base.
            auto early = std::make_unique<ModelBuffers>();
            auto late = std::make_unique<ModelBuffers>();
            slice(*whole, 0, n * 3 / 5, *early);
            slice(*whole, n * 2 / 5, n, *late);
            ModelBuffers& base = laterFirst ? *late : *early;
            ModelBuffers& other = laterFirst ? *early : *late;
            ScriptedJobHost host;
            JoinCounts counts;
            const JobResult joined = g_joinRecordings(base.ref(), other.ref(), host, &counts);
            ASSERT_TRUE(joined.ok) << joined.message.toStdString();
            EXPECT_EQ(counts.samples, n);
            // Both parts carry the same values at the shared times, so nothing may differ and no
            // warning may appear. No question is due either, as the whole already fitted into one
            // model.
            EXPECT_EQ(counts.differing, 0);
            EXPECT_GT(counts.shared, 0);
            EXPECT_TRUE(host.questions.isEmpty());
            EXPECT_TRUE(host.warnings.isEmpty());
            expectSameSamples(base, *whole, kind.label);
        }
    }
}

// Fills each set with n samples one minute apart from t0, in milliseconds. Values depend on the
// index k, not on the time, so two models with shifted starts hold different values at the times
// they share.
void makeModel(ModelBuffers& m, int sets, int n, qint64 t0)
{
    initSettings(m.settings, 0);
    m.settings.dataCount = sets;
    for (int set = 0; set < sets; ++set) {
        g_qString2Buffer(m.settings.name[set], QStringLiteral("Set %1").arg(set), NAME_SIZE);
        g_qString2Buffer(m.settings.unit[set], QStringLiteral("%"), UNIT_SIZE);
        fillDataSet(*m.data[set], n, t0, 60000, [](int k) { return double(k % 97); });
    }
    m.settings.sampleInterval = 60;
}

// The messages count data sets from 1 while the arrays count from 0, so changing name[2] is
// reported as data set 3. In the "more" case the fourth set was never given a name, hence the
// empty quotes.
TEST(RecordingJoin, DataSetsMustMatchByNameAndUnitInOrder)
{
    struct Case {
        const char* label;
        void (*change)(settingsT&);
        const char* expected;
    };
    const Case cases[] = {
        {"name", [](settingsT& s) { g_qString2Buffer(s.name[2], QStringLiteral("Other"), NAME_SIZE); },
            "Data set 3 differs: \"Set 2\" [%] in the project, \"Other\" [%] in the recording."},
        {"unit", [](settingsT& s) { g_qString2Buffer(s.unit[1], QStringLiteral("g/kg"), UNIT_SIZE); },
            "Data set 2 differs: \"Set 1\" [%] in the project, \"Set 1\" [g/kg] in the recording."},
        {"fewer", [](settingsT& s) { s.dataCount = 2; }, "Data set 3 \"Set 2\" [%] is missing in the recording."},
        {"more", [](settingsT& s) { s.dataCount = 4; }, "Data set 4 \"\" of the recording is not in the project."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto base = std::make_unique<ModelBuffers>();
        auto other = std::make_unique<ModelBuffers>();
        makeModel(*base, 3, 50, 0);
        // Starts at minute 40 and so overlaps the base's minutes 0 to 49; apart from the change
        // made below, the two would fit together.
        makeModel(*other, 3, 50, 40 * 60000);
        c.change(other->settings);
        ScriptedJobHost host;
        const JobResult r = g_joinRecordings(base->ref(), other->ref(), host, nullptr);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.toStdString(), c.expected);
        // A refused join leaves the base as it was; a completed one would have held 90 samples.
        EXPECT_EQ(base->data[0]->count, 50);
        EXPECT_EQ(base->data[2]->count, 50);
    }
}

TEST(RecordingJoin, SameTimesKeepTheBaseValueAndCountDifferencesGapsStayGaps)
{
    auto base = std::make_unique<ModelBuffers>();
    auto other = std::make_unique<ModelBuffers>();
    makeModel(*base, 2, 10, 0);
    // Five shared times (5..9), then a gap of an hour, then five more.
    makeModel(*other, 2, 5, 5 * 60000);
    // Index k here is minute k + 5, so k + 5 repeats the base's value there. Only k = 1, minute 6,
    // is made to differ, and only in this set.
    fillDataSet(*other->data[0], 5, 5 * 60000, 60000, [](int k) { return k == 1 ? -1.0 : double(k + 5); });
    fillDataSet(*other->data[1], 5, 5 * 60000, 60000, [](int k) { return double(k + 5); });
    // Written behind the current count of 5; these samples become part of the sets once the counts
    // are raised to 10 below.
    for (int k = 0; k < 5; ++k) {
        other->data[0]->time[5 + k] = 70 * 60000 + k * 60000;
        other->data[0]->value[5 + k] = 50.0 + k;
        other->data[1]->time[5 + k] = 70 * 60000 + k * 60000;
        other->data[1]->value[5 + k] = 60.0 + k;
    }
    other->data[0]->count = 10;
    other->data[1]->count = 10;
    ScriptedJobHost host;
    JoinCounts counts;
    ASSERT_TRUE(g_joinRecordings(base->ref(), other->ref(), host, &counts).ok);
    // Samples are distinct times, ten from the base plus five after the gap. Shared times are
    // added up over the sets instead: five in each of two sets make 10.
    EXPECT_EQ(counts.samples, 15);
    EXPECT_EQ(counts.shared, 10);
    EXPECT_EQ(counts.differing, 1);
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings[0].startsWith(QStringLiteral("1 samples of the same time differ")));
    const _chartDataType& d = *base->data[0];
    ASSERT_EQ(d.count, 15);
    EXPECT_EQ(d.value[6], 6.0); // the base's, not -1
    EXPECT_EQ(d.time[9], 9 * 60000);
    EXPECT_EQ(d.time[10], 70 * 60000); // no sample made up inside the gap
    EXPECT_EQ(d.value[14], 54.0);
    // makeModel derives no time range from the samples, so these limits have to come from the
    // join.
    EXPECT_EQ(base->settings.lastTime, 74 * 60000);
    EXPECT_EQ(base->settings.beginTime, 0);
    EXPECT_EQ(base->settings.endTime, 74 * 60000);
}

TEST(RecordingJoin, StateLogAndParametersFollowTheNewerRecordingSettingsStay)
{
    auto base = std::make_unique<ModelBuffers>();
    auto other = std::make_unique<ModelBuffers>();
    makeModel(*base, 1, 10, 60 * 60000); // the later one, appended to a project of earlier weeks
    // Covers minutes 55 to 64 against the base's 60 to 69: together 15 samples, with the base's
    // first one moving to index 5. The five shared values differ, but this test does not look at
    // warnings.
    makeModel(*other, 1, 10, 55 * 60000);
    base->settings.color[0] = 0xFF112233u;
    other->settings.color[0] = 0xFF445566u;
    base->settings.hasStateLog = 1;
    base->stateLog->count = 10;
    std::memset(base->stateLog->state, STATE_CONDITIONS_OK, 10);
    other->settings.hasStateLog = 1;
    // These states reach minute 62 only. Minutes 55 to 59 are taken from here, and from minute 60
    // on the base's own states apply.
    other->stateLog->count = 8; // shorter than its samples
    std::memset(other->stateLog->state, STATE_TOO_COLD, 8);
    base->parameters->tempInMin = 17.0;
    other->parameters->tempInMin = 12.0;
    ScriptedJobHost host;
    ASSERT_TRUE(g_joinRecordings(base->ref(), other->ref(), host, nullptr).ok);
    ASSERT_EQ(base->data[0]->count, 15);
    ASSERT_EQ(base->stateLog->count, 15);
    EXPECT_EQ(base->stateLog->state[0], STATE_TOO_COLD);      // only the older has it
    EXPECT_EQ(base->stateLog->state[5], STATE_CONDITIONS_OK); // shared: the newer's
    EXPECT_EQ(base->stateLog->state[14], STATE_CONDITIONS_OK);
    EXPECT_EQ(base->parameters->tempInMin, 17.0); // the base is the newer one
    EXPECT_EQ(base->settings.color[0], 0xFF112233u);

    // Appending the newer recording to the older: its states and parameters come along.
    auto older = std::make_unique<ModelBuffers>();
    auto newer = std::make_unique<ModelBuffers>();
    makeModel(*older, 1, 10, 0);
    makeModel(*newer, 1, 10, 20 * 60000);
    newer->settings.hasStateLog = 1;
    newer->stateLog->count = 10;
    std::memset(newer->stateLog->state, STATE_MANUAL_ON, 10);
    newer->parameters->frostProtection = 3.0;
    ASSERT_TRUE(g_joinRecordings(older->ref(), newer->ref(), host, nullptr).ok);
    EXPECT_EQ(older->settings.hasStateLog, 1);
    ASSERT_EQ(older->stateLog->count, 20);
    // The older recording brought no states, so its ten samples are filled with STATE_NO_DATA.
    // Without the filling, the newer states would slide to index 0 and no longer line up with
    // their samples.
    EXPECT_EQ(older->stateLog->state[0], STATE_NO_DATA);
    EXPECT_EQ(older->stateLog->state[19], STATE_MANUAL_ON);
    EXPECT_EQ(older->parameters->frostProtection, 3.0);
}

// Minutes 0 to 199,999 and 200,000 to 299,999 make 300,000 samples. With a cap of 262,144 the
// oldest 37,856 have to go, and the question names both the total and that number.
TEST(RecordingJoin, BeyondTheCapAsksAndKeepsTheNewest)
{
    auto base = std::make_unique<ModelBuffers>();
    auto other = std::make_unique<ModelBuffers>();
    makeModel(*base, 2, 200000, 0);
    // The LL matters: 200000 * 60000 is 12,000,000,000, too large for a 32-bit int.
    makeModel(*other, 2, 100000, 200000LL * 60000);
    // A second set a little shorter: it keeps the same stretch of time.
    base->data[1]->count = 199000;
    // The refusal must come first: it leaves the base unchanged, so the same two models can be
    // joined in the second pass.
    for (bool answer : {false, true}) {
        ScriptedJobHost host;
        host.answers = {answer};
        JoinCounts counts;
        const JobResult r = g_joinRecordings(base->ref(), other->ref(), host, &counts);
        ASSERT_EQ(host.questions.size(), 1);
        EXPECT_TRUE(host.questions[0].contains(QStringLiteral("300,000")));
        EXPECT_TRUE(host.questions[0].contains(QStringLiteral("37,856")));
        EXPECT_EQ(r.ok, answer);
        if (!answer) {
            EXPECT_EQ(r.message.toStdString(),
                "Together the recordings hold more than 262,144 samples a data set; nothing was joined.");
            // The counts are filled in even when the join is declined.
            EXPECT_EQ(counts.samples, 300000);
            EXPECT_EQ(base->data[0]->count, 200000);
            continue;
        }
        EXPECT_EQ(counts.dropped, 300000 - MAX_SAMPLES);
        ASSERT_EQ(base->data[0]->count, MAX_SAMPLES);
        EXPECT_EQ(base->data[0]->time[0], (300000LL - MAX_SAMPLES) * 60000);
        EXPECT_EQ(base->data[0]->time[MAX_SAMPLES - 1], 299999LL * 60000);
        // The cut is made by time, not by each set's own count. This set holds 299,000 samples
        // together and would lose only 36,856 by count, starting at minute 36,856; instead it
        // starts at minute 37,856 like the first set and ends up 1,000 samples shorter.
        EXPECT_EQ(base->data[1]->time[0], (300000LL - MAX_SAMPLES) * 60000);
        EXPECT_EQ(base->data[1]->count, MAX_SAMPLES - 1000);
        EXPECT_EQ(base->settings.firstTime, (300000LL - MAX_SAMPLES) * 60000);
    }
}

} // namespace
