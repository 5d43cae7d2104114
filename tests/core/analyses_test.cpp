// The climate analyses on small recordings: limit episodes at the edges of the window and of
// the data, frozen and stuck stretches, and the daily pattern's grid over both
// daylight-saving changes (the tests run in Europe/Berlin).

#include "TestSupport.h"
#include "analysis/DailyPattern.h"
#include "analysis/FrozenStretches.h"
#include "analysis/LimitEpisodes.h"
#include "analysis/StoredLimits.h"
#include "samplelog_builder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr qint64 MIN = 60000;
constexpr qint64 HOUR = 60 * MIN;
constexpr qint64 STEP = 10 * MIN;
constexpr double M = VALUE_MISSING;

qint64 localMs(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime).toMSecsSinceEpoch();
}
const qint64 T0 = localMs(2024, 6, 3);

struct Model {
    std::unique_ptr<ModelBuffers> m = std::make_unique<ModelBuffers>();
    settingsT& s = m->settings;

    // Data sets of equal length, sampled every `step` from t0.
    explicit Model(const std::vector<std::vector<double>>& sets, qint64 step = STEP, qint64 t0 = T0)
    {
        initSettings(s, 0);
        s.dataCount = int(sets.size());
        s.sampleInterval = int(step / 1000);
        for (size_t i = 0; i < sets.size(); ++i) {
            _chartDataType& d = *m->data[i];
            d.count = int(sets[i].size());
            for (size_t k = 0; k < sets[i].size(); ++k) {
                d.time[k] = t0 + step * qint64(k);
                d.value[k] = sets[i][k];
            }
            g_qString2Buffer(s.name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
        }
    }
    qint64 time(int k) const { return m->data[0]->time[k]; }
    qint64 last() const { return time(m->data[0]->count - 1); }
    LimitFigures episodes(const ClimateLimit& limit, qint64 from = 0, qint64 to = -1) const
    {
        if (to < from) {
            from = time(0);
            to = last();
        }
        return g_limitEpisodes(*m->data[0], *m->data[limit.dataSet], limit, from, to);
    }
    QVector<RecordingFinding> stretches() const
    {
        QVector<RecordingFinding> out;
        g_findFrozenStretches(s, m->data, m->data[0]->count, FINDINGS_PER_KIND, out);
        return out;
    }
};

ClimateLimit above(double value, qint64 minimum)
{
    ClimateLimit l;
    l.direction = LimitDirection::Above;
    l.value = value;
    l.minDurationMs = minimum;
    return l;
}
} // namespace

// Each row: the values (one sample every 10 min), the limit's minimum duration, and the
// episodes expected as {first index, last index}.
TEST(LimitEpisodes, EpisodesAtTheEdges)
{
    struct Row {
        const char* name;
        std::vector<double> values;
        qint64 minimum;
        std::vector<std::pair<int, int>> episodes;
    };
    const std::vector<Row> rows = {
        {"none beyond; exactly the value is not beyond", {60, 70, 65, 70}, 0, {}},
        {"starting at the first sample", {75, 72, 60, 60}, 0, {{0, 2}}},
        {"ending at the last sample", {60, 60, 75, 72}, 0, {{2, 3}}},
        {"the whole recording", {75, 75, 75, 75}, 0, {{0, 3}}},
        {"broken by a missing value", {60, 75, 75, M, 75, 75, 60}, 0, {{1, 3}, {4, 6}}},
        {"exactly the minimum duration counts", {60, 75, 75, 75, 60}, 3 * STEP, {{1, 4}}},
        {"one step short of it does not", {60, 75, 75, 60}, 3 * STEP, {}},
        {"a single sample at the end lasts nothing", {60, 60, 75}, STEP, {}},
        {"two of three long enough", {75, 60, 75, 75, 75, 60, 75, 75, 60}, 2 * STEP, {{2, 5}, {6, 8}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Model model({row.values});
        const LimitFigures f = model.episodes(above(70, row.minimum));
        ASSERT_EQ(row.episodes.size(), size_t(f.episodes.size()));
        qint64 total = 0;
        for (size_t e = 0; e < row.episodes.size(); ++e) {
            EXPECT_EQ(row.episodes[e].first, f.episodes[int(e)].first);
            EXPECT_EQ(row.episodes[e].second, f.episodes[int(e)].last);
            EXPECT_EQ(model.time(row.episodes[e].first), f.episodes[int(e)].begin);
            total += f.episodes[int(e)].duration();
        }
        EXPECT_EQ(total, f.totalMs);
        EXPECT_EQ(model.last() - model.time(0), f.rangeMs);
        EXPECT_EQ(row.episodes.empty(), f.longest < 0);
    }
}

TEST(LimitEpisodes, FiguresOfTheLongestAndTheWindow)
{
    // Below 5: two episodes, the longer (40 min, lowest 1.5) second.
    const Model model({{8, 4, 3, 8, 8, 2, 1.5, 4, 4.9, 6, 7}});
    ClimateLimit frost;
    frost.direction = LimitDirection::Below;
    frost.value = 5;
    const LimitFigures f = model.episodes(frost);
    ASSERT_EQ(2, f.episodes.size());
    ASSERT_EQ(1, f.longest);
    const LimitEpisode& longest = f.episodes[1];
    EXPECT_EQ(model.time(5), longest.begin);
    EXPECT_EQ(model.time(9), longest.end);
    EXPECT_EQ(40 * MIN, longest.duration());
    EXPECT_DOUBLE_EQ(1.5, longest.extreme);
    EXPECT_EQ(60 * MIN, f.totalMs);
    EXPECT_DOUBLE_EQ(0.6, f.share()); // 60 of 100 min
    EXPECT_EQ(QStringLiteral("2 episodes, 1 h in all (60.0 % of the range), the longest 40 min from 03.06.2024 "
                             "00:50:00 to 03.06.2024 01:30:00 (extreme 1.5 \u00b0C)"),
        g_limitFiguresText(f, QStringLiteral("\u00b0C"), 1));

    // A zoomed window cuts the episodes at its edges, as the legend figures follow zoom.
    const LimitFigures zoomed = model.episodes(frost, model.time(6), model.time(8));
    ASSERT_EQ(1, zoomed.episodes.size());
    EXPECT_EQ(model.time(6), zoomed.episodes[0].begin);
    EXPECT_EQ(model.time(8), zoomed.episodes[0].end);
    EXPECT_DOUBLE_EQ(1.0, zoomed.share());
    EXPECT_EQ(
        QStringLiteral("no episodes"), g_limitFiguresText(model.episodes(frost, model.time(9), model.time(10)), {}, 1));
}

TEST(LimitEpisodes, ShortDataSetsAndTimesThatDoNotRise)
{
    // A data set shorter than data set 0: its end is a sample without a value.
    Model model({{60, 60, 60, 60, 60, 60}, {60, 75, 75, 75}});
    ClimateLimit l = above(70, 0);
    l.dataSet = 1;
    LimitFigures f = model.episodes(l);
    ASSERT_EQ(1, f.episodes.size());
    EXPECT_EQ(1, f.episodes[0].first);
    EXPECT_EQ(4, f.episodes[0].last);

    // A clock set forward and back takes a sample out of the window: it ends the episode at
    // the last sample inside.
    const qint64 to = model.time(5);
    model.m->data[0]->time[3] = to + 10 * STEP;
    f = model.episodes(l, model.time(0), to);
    ASSERT_EQ(1, f.episodes.size());
    EXPECT_EQ(1, f.episodes[0].first);
    EXPECT_EQ(2, f.episodes[0].last);
    EXPECT_EQ(STEP, f.episodes[0].duration());
}

TEST(LimitEpisodes, TimesAtTheEndsOfTheRange)
{
    // A damaged file's times: the durations and the range are held, never overflow.
    Model model({{75, 75, 60, 75, 75}});
    qint64* t = model.m->data[0]->time;
    t[0] = std::numeric_limits<qint64>::min() + 1;
    t[1] = -1;
    t[2] = 0;
    t[3] = 1;
    t[4] = std::numeric_limits<qint64>::max();
    const LimitFigures f = model.episodes(above(70, 0), t[0], t[4]);
    ASSERT_EQ(2, f.episodes.size());
    EXPECT_EQ(std::numeric_limits<qint64>::max(), f.episodes[0].duration());
    EXPECT_EQ(std::numeric_limits<qint64>::max(), f.totalMs);
    EXPECT_EQ(std::numeric_limits<qint64>::max(), f.rangeMs);
}

TEST(LimitEpisodes, Durations)
{
    const std::vector<std::pair<const char*, qint64>> good
        = {{"30min", 30 * MIN}, {"2h", 2 * HOUR}, {"1d", 24 * HOUR}, {"45s", 45000}, {"90min", 90 * MIN}};
    for (const auto& [text, ms] : good) {
        qint64 parsed = 0;
        EXPECT_TRUE(g_parseLimitDuration(QString::fromLatin1(text), &parsed)) << text;
        EXPECT_EQ(ms, parsed) << text;
        EXPECT_EQ(QString::fromLatin1(text), g_limitDurationText(ms));
    }
    qint64 unused = 0;
    for (const char* bad : {"", "0h", "2", "h", "1.5h", "-1h", "2 weeks", "367d", "2H", "99999999999d"})
        EXPECT_FALSE(g_parseLimitDuration(QString::fromLatin1(bad), &unused)) << bad;
    EXPECT_EQ(QStringLiteral("RH > 70 % for at least 6 h"),
        g_limitText(QStringLiteral("RH"), QStringLiteral("%"), above(70, 6 * HOUR)));
}

TEST(FrozenStretches, FilledAndStalledRecordings)
{
    // Two sets that change every sample, then freeze together for `frozen` samples.
    const auto recording = [](int frozen) {
        std::vector<double> a;
        std::vector<double> b;
        for (int k = 0; k < 30; ++k) {
            a.push_back(20 + 0.1 * k);
            b.push_back(50 - 0.2 * k);
        }
        for (int k = 0; k < frozen; ++k) {
            a.push_back(0);
            b.push_back(0);
        }
        for (int k = 0; k < 30; ++k) {
            a.push_back(21 + 0.1 * k);
            b.push_back(40 + 0.1 * k);
        }
        return Model({a, b});
    };
    // Seven samples at 10 min span an hour: the shortest that counts; six span 50 min.
    const Model seven = recording(7);
    const QVector<RecordingFinding> found = seven.stretches();
    ASSERT_EQ(1, found.size());
    EXPECT_EQ(FindingKind::FrozenValues, found[0].kind);
    EXPECT_EQ(seven.time(30), found[0].begin);
    EXPECT_EQ(seven.time(36), found[0].end);
    EXPECT_EQ(7, found[0].count);
    EXPECT_EQ(QStringLiteral("values frozen in every data set: filled or stalled recording (7 samples, 1 h)"),
        g_findingDetails(found[0]));
    EXPECT_TRUE(recording(6).stretches().isEmpty());

    // With a minute's step six samples are too few for an hour, and an hour needs 61.
    std::vector<double> flat(61, 20.0);
    flat.insert(flat.begin(), 19.0);
    EXPECT_EQ(1, Model({flat, flat}, MIN).stretches().size());
    flat.pop_back();
    EXPECT_TRUE(Model({flat, flat}, MIN).stretches().isEmpty());

    // Missing values everywhere are the missing-values finding's business.
    EXPECT_TRUE(Model({std::vector<double>(20, M), std::vector<double>(20, M)}).stretches().isEmpty());
}

TEST(FrozenStretches, OneSensorStuckWhileOthersChange)
{
    const int day = int(24 * HOUR / STEP); // 144 samples
    std::vector<double> stuck(day + 11, 21.5);
    std::vector<double> moving;
    std::vector<double> alsoStuck(day + 11, 3.0);
    for (int k = 0; k < day + 11; ++k)
        moving.push_back(50 + (k % 7));
    stuck[0] = 20; // unchanged from sample 1 on: exactly a day to sample 145
    stuck[day + 2] = 22;
    const Model model({stuck, moving, alsoStuck});
    const QVector<RecordingFinding> found = model.stretches();
    ASSERT_EQ(2, found.size());
    EXPECT_EQ(FindingKind::SensorStuck, found[0].kind);
    EXPECT_EQ(0, found[0].dataSet);
    EXPECT_EQ(model.time(1), found[0].begin);
    EXPECT_EQ(model.time(day + 1), found[0].end);
    EXPECT_EQ(QStringLiteral("Set 0"), found[0].setName);
    EXPECT_EQ(2, found[1].dataSet);
    EXPECT_EQ(QStringLiteral("sensor stuck? (155 samples, 1 d 1 h)"), g_findingDetails(found[1]));

    // Stuck across a frozen stretch: only the time outside it counts, which leaves set 0 an
    // hour short of a day and set 2 above it.
    std::vector<double> partly = moving;
    for (int k = 100; k <= 106; ++k)
        partly[size_t(k)] = 57;
    const QVector<RecordingFinding> across = Model({stuck, partly, alsoStuck}).stretches();
    ASSERT_EQ(2, across.size());
    EXPECT_EQ(FindingKind::FrozenValues, across[0].kind);
    EXPECT_EQ(FindingKind::SensorStuck, across[1].kind);
    EXPECT_EQ(2, across[1].dataSet);

    // While nothing else changes it is no stuck sensor (and the whole is frozen instead).
    const Model alone({alsoStuck, alsoStuck});
    ASSERT_EQ(1, alone.stretches().size());
    EXPECT_EQ(FindingKind::FrozenValues, alone.stretches()[0].kind);
}

TEST(FrozenStretches, RecordingCheckReportsThem)
{
    Model model({std::vector<double>(20, 0.0), std::vector<double>(20, 0.0)});
    const RecordingCheckResult r = g_checkRecording(model.s, model.m->data, nullptr);
    ASSERT_EQ(1, r.findings.size());
    EXPECT_EQ(FindingKind::FrozenValues, r.findings[0].kind);
    EXPECT_EQ(QStringLiteral("Frozen values"), g_findingKindText(r.findings[0].kind));
    EXPECT_NE(-1, g_recordingCheckSummary(r).indexOf(QStringLiteral("one finding")));
}

TEST(FrozenStretches, RepairedShortSampleLog)
{
    // Two channels, 100 records ten minutes apart, cut after 40: the repair reads the other 60
    // as zero words, which the check must not pass as a clean recording.
    TestLog log;
    log.channels = 2;
    log.lastIndex = 99;
    log.interval = 600;
    log.recordCount = 100;
    log.channel[0].type = 7;
    log.channel[1].type = 7;
    for (int r = 0; r < 100; ++r) {
        log.set(r, 0, quint32(200 + r));
        log.set(r, 1, quint32(500 - r));
    }
    log.cutAt = 64 + SAMPLE_LOG_HEADER_SIZE + 40 * 2 * 4;
    QByteArray bytes = log.bytes();
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    auto model = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    host.answers = {true};
    SampleWorkBuffer work;
    SampleLogImport info;
    const JobResult read = importSampleLog(device, work, host, model->ref(), &info);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    ASSERT_EQ(QStringList{QStringLiteral("Try to fix missing data?")}, host.questions);
    ASSERT_EQ(100, model->data[0]->count);

    const RecordingCheckResult r = g_checkRecording(model->settings, model->data, nullptr);
    ASSERT_EQ(1, r.findings.size()) << g_recordingCheckText(r.findings).toStdString();
    EXPECT_EQ(FindingKind::FrozenValues, r.findings[0].kind);
    EXPECT_EQ(model->data[0]->time[40], r.findings[0].begin);
    EXPECT_EQ(60, r.findings[0].count);
    EXPECT_EQ(-1, g_recordingCheckSummary(r).indexOf(QStringLiteral("no findings")));
}

TEST(DailyPattern, GridOfDaysAndTimesOfDay)
{
    // Three days at 10 min from 3 June 00:00 local time, the value the hour of the day; the
    // second day's noon missing.
    std::vector<double> values;
    for (int k = 0; k < 3 * 144; ++k)
        values.push_back(k % 144 / 6);
    values[144 + 72] = M;
    const Model model({values});
    const DailyPattern p = g_dailyPattern(*model.m->data[0], *model.m->data[0], model.time(0), model.last());
    EXPECT_EQ(STEP, p.stepMs);
    ASSERT_EQ(144, p.columns);
    ASSERT_EQ(3, p.days.size());
    EXPECT_EQ(QDate(2024, 6, 3), p.days[0]);
    EXPECT_EQ(QDate(2024, 6, 5), p.days[2]);
    EXPECT_DOUBLE_EQ(0, p.cell(0, 0));
    EXPECT_DOUBLE_EQ(13, p.cell(2, 78));
    EXPECT_TRUE(std::isnan(p.cell(1, 72)));
    EXPECT_DOUBLE_EQ(0, p.min);
    EXPECT_DOUBLE_EQ(23, p.max);
    EXPECT_DOUBLE_EQ(1.0, g_patternLevel(p, 30));

    // Zoomed to the afternoon of the second day: one row, cells before 12:00 empty.
    const DailyPattern zoom
        = g_dailyPattern(*model.m->data[0], *model.m->data[0], localMs(2024, 6, 4, 12), localMs(2024, 6, 4, 18));
    ASSERT_EQ(1, zoom.days.size());
    EXPECT_TRUE(std::isnan(zoom.cell(0, 71)));
    EXPECT_DOUBLE_EQ(12, zoom.cell(0, 73));
}

TEST(DailyPattern, DaylightSavingChanges)
{
    // Hourly samples through the spring change (31 March 2024): its day has no 02:00.
    const qint64 spring = localMs(2024, 3, 31);
    std::vector<double> hours;
    for (int k = 0; k < 48; ++k)
        hours.push_back(k);
    const Model a({hours}, HOUR, spring);
    const DailyPattern p = g_dailyPattern(*a.m->data[0], *a.m->data[0], a.time(0), a.last());
    ASSERT_EQ(24, p.columns);
    ASSERT_EQ(3, p.days.size()); // 31 March to 2 April 00:00, as the day had 23 hours
    EXPECT_DOUBLE_EQ(1, p.cell(0, 1));
    EXPECT_TRUE(std::isnan(p.cell(0, 2)));
    EXPECT_DOUBLE_EQ(2, p.cell(0, 3));
    EXPECT_DOUBLE_EQ(47, p.cell(2, 0));

    // Through the autumn change (27 October 2024) both passes of 02:00 share one cell.
    const qint64 autumn = localMs(2024, 10, 27);
    const Model b({{0, 10, 20, 30, 40, 50}}, HOUR, autumn);
    const DailyPattern q = g_dailyPattern(*b.m->data[0], *b.m->data[0], b.time(0), b.last());
    ASSERT_EQ(1, q.days.size());
    EXPECT_DOUBLE_EQ(25, q.cell(0, 2)); // 20 and 30
    EXPECT_DOUBLE_EQ(40, q.cell(0, 3));
}

TEST(DailyPattern, StepsAndDamagedTimes)
{
    for (const auto& [sampling, column] : std::vector<std::pair<qint64, qint64>>{
             {1000, MIN}, {90000, 2 * MIN}, {5 * MIN, 5 * MIN}, {7 * MIN, 10 * MIN}, {2 * HOUR, HOUR}, {0, MIN}})
        EXPECT_EQ(column, g_patternStep(sampling)) << sampling;

    // Samples decades apart get rows for their own days only, and the grid stays bounded.
    Model model({{1, 2, 3, 4}}, 365LL * 24 * HOUR * 20, T0);
    const DailyPattern p = g_dailyPattern(*model.m->data[0], *model.m->data[0], model.time(0), model.last());
    EXPECT_EQ(4, p.days.size());
    EXPECT_EQ(p.days.size() * p.columns, p.cells.size());
    EXPECT_DOUBLE_EQ(4, p.max);
}

TEST(StoredLimits, KeptByNameAndUnit)
{
    StoredLimit damp;
    damp.setName = QStringLiteral("rel. Feuchte; Innen%");
    damp.unit = QStringLiteral("%");
    damp.value = 70;
    damp.minDurationMs = 6 * HOUR;
    const QString text = g_storedLimitText(damp);
    EXPECT_EQ(QStringLiteral("rel.%20Feuchte%3B%20Innen%25;%25;>;70;6h"), text);
    StoredLimit back;
    ASSERT_TRUE(g_parseStoredLimit(text, &back));
    EXPECT_EQ(damp.setName, back.setName);
    EXPECT_EQ(damp.unit, back.unit);
    EXPECT_EQ(LimitDirection::Above, back.direction);
    EXPECT_EQ(6 * HOUR, back.minDurationMs);
    for (const char* bad : {"", "a;b;>;70", "a;b;=;70;6h", "a;b;>;x;6h", "a;b;>;70;6", "a;b;>;inf;1h", "a;b;>;1;1h;x"})
        EXPECT_FALSE(g_parseStoredLimit(QString::fromLatin1(bad), &back)) << bad;

    // Applied to every set of that name and unit; another project's limits are kept.
    Model model(std::vector<std::vector<double>>{{1.0}, {2.0}, {3.0}});
    g_qString2Buffer(model.s.name[0], damp.setName, NAME_SIZE);
    g_qString2Buffer(model.s.unit[0], QStringLiteral("%"), UNIT_SIZE);
    g_qString2Buffer(model.s.name[2], damp.setName, NAME_SIZE);
    g_qString2Buffer(model.s.unit[2], QStringLiteral("%"), UNIT_SIZE);
    StoredLimit other = damp;
    other.unit = QStringLiteral("g/m3");
    const QVector<ClimateLimit> applied = g_limitsForModel(model.s, {damp, other});
    ASSERT_EQ(2, applied.size());
    EXPECT_EQ(0, applied[0].dataSet);
    EXPECT_EQ(2, applied[1].dataSet);

    ClimateLimit dry = applied[0];
    dry.direction = LimitDirection::Below;
    dry.value = 30;
    const QVector<StoredLimit> replaced = g_replaceModelLimits(model.s, {damp, other}, {dry, applied[1]});
    ASSERT_EQ(3, replaced.size());
    EXPECT_EQ(QStringLiteral("g/m3"), replaced[0].unit);
    EXPECT_EQ(LimitDirection::Below, replaced[1].direction);
    EXPECT_EQ(LimitDirection::Above, replaced[2].direction);
    EXPECT_EQ(replaced.size(), g_parseStoredLimits(g_storedLimitTexts(replaced)).size());
}

TEST(StoredLimits, PresetsFindTheirDataSet)
{
    Model model(std::vector<std::vector<double>>{{1.0}, {2.0}, {3.0}, {4.0}});
    const char* names[] = {"Temp Aussen", "rel. Feuchte Aussen", "Temp Innen", "rel. Feuchte Innen"};
    const char* units[] = {"\xb0"
                           "C",
        "%",
        "\xb0"
        "C",
        "%"};
    for (int i = 0; i < 4; ++i) {
        g_qString2Buffer(model.s.name[i], QString::fromLatin1(names[i]), NAME_SIZE);
        g_qString2Buffer(model.s.unit[i], QString::fromLatin1(units[i]), UNIT_SIZE);
    }
    const QVector<LimitPreset> presets = g_limitPresets();
    ASSERT_EQ(3, presets.size());
    EXPECT_EQ(3, g_presetDataSet(model.s, presets[0])); // humidity inside
    EXPECT_EQ(2, g_presetDataSet(model.s, presets[1])); // temperature inside
    EXPECT_DOUBLE_EQ(26, presets[2].value);
    g_qString2Buffer(model.s.unit[2], QStringLiteral("K"), UNIT_SIZE);
    EXPECT_EQ(0, g_presetDataSet(model.s, presets[1]));
    const Model none(std::vector<std::vector<double>>{{1.0}});
    EXPECT_EQ(-1, g_presetDataSet(none.s, presets[0]));
}
