#pragma once

// The recording check: what a service engineer would otherwise have to find by eye in a
// recording, worked out from the model alone. Gaps, clock steps, the local time's
// daylight-saving changes, repeated times, missing values per data set and the state log's
// coverage, each as a finding with its time span; and the texts that name them.
//
// Times are data set 0's, which every data set shares. The nominal sampling step is the
// median of the positive steps between consecutive samples (the stated interval in the
// settings is only compared with it: a recorder's header may be wrong, and the controller
// CSV reader takes it from one pair of samples in the middle, which may lie at a gap).
//
// A forward step d, with the nominal step I and a tolerance of max(1 s, I / 20):
//  - it stays on the sampling grid when d lies within the tolerance of a whole multiple of I:
//    the recorder kept its clock and schedule and only lost samples. Longer than 2 I, that is
//    a gap.
//  - otherwise it leaves the grid: every later sample is shifted against the earlier ones,
//    which is what setting the clock (or restarting the recorder) does. Longer than I plus
//    the tolerance, that is the clock set forward.
// A backward step is always the clock set back, an equal time a repeated time.
//
// Daylight saving: the UTC offset of the computer's local zone (the rules the readers convert
// local times with) at each sample; a change between two consecutive samples is a finding.

#include "model/ChartModel.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

enum class FindingKind {
    Gap,              // no samples for longer than two steps
    ClockBack,        // time runs backwards
    ClockForward,     // time jumps forward off the sampling grid
    DaylightSaving,   // the local UTC offset changes between two samples
    RepeatedTime,     // consecutive samples with the same time
    IntervalMismatch, // the stated sampling interval differs from the samples' step
    MissingValues,    // per data set: samples without a usable value
    StateLogCoverage, // the state log has fewer (or more) entries than the recording samples
    StateNoData,      // a run of the controller state "No Data"
    FrozenValues,     // every data set keeps its value: filled or stalled recording
    SensorStuck,      // per data set: one value for a day while others change
};
constexpr int FINDING_KIND_COUNT = 11;

struct RecordingFinding {
    FindingKind kind = FindingKind::Gap;
    int dataSet = -1; // -1 when the finding concerns the recording as a whole
    QString setName;  // the data set's name, plain text from the file
    bool hasSpan = true;
    qint64 begin = 0; // ms since the epoch
    qint64 end = 0;
    qint64 count = 0; // samples (or, for a summary row, further findings) it covers
    // What the details say, by kind:
    //  Gap, ClockForward: the step between the two samples (ms);
    //  ClockBack: how far the time runs back (ms);
    //  DaylightSaving: the UTC offsets before and after (s);
    //  IntervalMismatch: the stated interval (ms), and the samples' step in `step`;
    //  MissingValues: the samples in all, and the longest run's length in `run`;
    //  StateLogCoverage: the state log's entries and the samples in all;
    //  FrozenValues, SensorStuck: the stretch's length (ms).
    qint64 amount = 0;
    qint64 step = 0;
    qint64 run = 0;
    qint32 offsetBefore = 0;
    qint32 offsetAfter = 0;
    // The data set's values pass the airDomo plausibility filter, which marks implausible
    // readings as missing: its missing values include them.
    bool filtered = false;
    // A summary row: `count` further findings of this kind from begin to end, left out so
    // that the list stays readable.
    bool summary = false;
};

struct RecordingCheckResult {
    int samples = 0;
    qint64 stepMs = 0; // the nominal sampling step; 0 with fewer than two rising samples
    QVector<RecordingFinding> findings;
};

// At most this many findings of one kind; the rest become one summary row.
constexpr int FINDINGS_PER_KIND = 1000;

// The findings of a model in kind order, each kind in time order. The buffers stay the
// caller's; a null buffer is an empty data set, a null state log an empty one.
RecordingCheckResult g_checkRecording(const settingsT& settings, const _chartDataType* const* data,
    const _stateLogType* stateLog, int perKind = FINDINGS_PER_KIND);

// The median of the positive steps between consecutive times (ms); 0 when there are none.
qint64 g_medianStep(const _chartDataType& times);

// The time span to show for a finding: its own span with a margin of a tenth of its length,
// but at least ten sampling steps (a minute without a step) on either side.
struct TimeSpan {
    qint64 begin = 0;
    qint64 end = 0;
};
TimeSpan g_findingFocus(const RecordingFinding& finding, qint64 stepMs);

// The chart's range and view after showing `span`: the view is the span clamped to the
// charted range [beginTime, endTime]. A span that lies wholly outside it first widens the
// charted range to the whole recording [firstTime, lastTime]. `changed` is false when
// nothing would change (or the span is empty).
struct ChartView {
    bool changed = false;
    bool rangeChanged = false;
    qint64 beginTime = 0;
    qint64 endTime = 0;
    qint64 viewBegin = 0;
    qint64 viewEnd = 0;
};
ChartView g_viewForSpan(const settingsT& settings, TimeSpan span);

// Texts, translated in the context "RecordingCheck".
class RecordingCheckTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordingCheck)
};
QString g_findingKindText(FindingKind kind);
QString g_findingDetails(const RecordingFinding& finding);
// Local time "dd.MM.yyyy hh:mm:ss".
QString g_findingTimeText(qint64 ms);
// A length of time in at most two units: "2 d 3 h", "3 h 20 min", "45 s", "250 ms".
QString g_durationText(qint64 ms);
// "UTC+01:00"
QString g_utcOffsetText(qint32 seconds);
// The samples, the sampling step and the number of findings in a sentence or two.
QString g_recordingCheckSummary(const RecordingCheckResult& result);
// One line a finding: kind, data set, span and details; for a terminal or a report.
QString g_recordingCheckText(const QVector<RecordingFinding>& findings);
