/*
 * Checks a recording for irregular times, a wrong stated interval, missing values, state log
 * problems and unchanged values, and words the results. The median step is computed first because
 * the time and interval checks measure against it. Each check then appends its findings to one
 * shared list, so the list is grouped by check and not sorted by time. Data set 0 supplies the
 * times and the sample count that the other sets and the state log are compared with. Further
 * functions turn a finding into a span to show, a chart view or text.
 */
#include "RecordingCheck.h"

#include "FrozenStretches.h"
#include "import/AirDomo.h"
#include "model/UtcOffset.h"
#include "plan/SampleValidity.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Counts come from the recording and serve as loop bounds and indices, so a negative or oversized
// one is held within 0..MAX_SAMPLES.
int boundedCount(qint32 count)
{
    return qBound(0, count, MAX_SAMPLES);
}

// b - a, held at the ends of the 64-bit range: the times of a damaged file may lie anywhere.
qint64 stepBetween(qint64 a, qint64 b)
{
    qint64 d = 0;
    if (__builtin_sub_overflow(b, a, &d))
        return b > a ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return d;
}

// Findings of one kind, the first `limit` of them as they come, the rest gathered into one
// summary row.
class KindList {
public:
    // A negative limit becomes 0, which sends each finding straight to the summary row.
    KindList(FindingKind kind, int limit)
        : kind_(kind)
        , limit_(qMax(0, limit))
    {
    }

    void add(const RecordingFinding& f)
    {
        if (rows_.size() < limit_) {
            rows_.append(f);
            return;
        }
        // The first finding left out sets the span. Starting from the initial zeros instead would
        // stretch the summary back to 1970 for any later time.
        if (more_ == 0) {
            moreBegin_ = f.begin;
            moreEnd_ = f.end;
        }
        ++more_;
        moreBegin_ = qMin(moreBegin_, f.begin);
        moreEnd_ = qMax(moreEnd_, f.end);
    }

    void appendTo(QVector<RecordingFinding>& out) const
    {
        out += rows_;
        if (more_ > 0) {
            RecordingFinding s;
            s.kind = kind_;
            s.summary = true;
            s.begin = moreBegin_;
            s.end = moreEnd_;
            s.count = more_;
            out.append(s);
        }
    }

private:
    FindingKind kind_;
    int limit_;
    QVector<RecordingFinding> rows_;
    qint64 more_ = 0;
    qint64 moreBegin_ = 0;
    qint64 moreEnd_ = 0;
};

// Fills the fields the kinds have in common; the callers set amount, step, run and the rest where
// their kind uses them.
RecordingFinding finding(FindingKind kind, qint64 begin, qint64 end, qint64 count)
{
    RecordingFinding f;
    f.kind = kind;
    f.begin = begin;
    f.end = end;
    f.count = count;
    return f;
}

// A twentieth of the step, but no less than one second: 30 s for a step of 10 min, and 1 s for a
// step of 10 s, where a twentieth would be 0.5 s.
qint64 gridTolerance(qint64 step)
{
    return qMax<qint64>(1000, step / 20);
}

// True when d lies within the tolerance of a whole multiple of the step.
bool onGrid(qint64 d, qint64 step, qint64 tolerance)
{
    // The distance is measured to the nearer multiple, below or above. With a step of 600000 and a
    // tolerance of 30000, d = 1790000 leaves 590000, only 10000 short of three steps, and is on
    // the grid; d = 900000 is 300000 from either side and is not. The step must be positive, or
    // the remainder divides by zero.
    const qint64 r = d % step;
    return qMin(r, step - r) <= tolerance;
}

// Steps, clock changes, daylight-saving changes and repeated times, in one pass over the times.
void checkTimes(const _chartDataType& d0, int n, qint64 step, int perKind, QVector<RecordingFinding>& out)
{
    // One list for each kind, so that many findings of one kind do not use up the rows of another.
    KindList gaps(FindingKind::Gap, perKind);
    KindList back(FindingKind::ClockBack, perKind);
    KindList forward(FindingKind::ClockForward, perKind);
    KindList dst(FindingKind::DaylightSaving, perKind);
    KindList repeated(FindingKind::RepeatedTime, perKind);
    // With a step of 0 the limit below stays at the maximum. No forward step can exceed it, and so
    // onGrid is not reached with a zero divisor.
    const qint64 tolerance = gridTolerance(step);
    // Below this a forward step is regular; above it, it is a gap or a clock step.
    qint64 regular = std::numeric_limits<qint64>::max();
    if (step > 0 && __builtin_add_overflow(step, tolerance, &regular))
        regular = std::numeric_limits<qint64>::max();
    // The local time rules the readers convert with.
    lxtime::UtcOffsetCache offsets;
    const qint64* t = d0.time;
    qint32 offset = n > 0 ? offsets.atMSecs(t[0]) : 0;
    int repeatStart = -1;
    for (int k = 0; k + 1 < n; ++k) {
        const qint64 d = stepBetween(t[k], t[k + 1]);
        const qint32 next = offsets.atMSecs(t[k + 1]);
        // This comes before the tests of the step itself, so one pair of samples can yield both an
        // offset change and a clock finding. The smaller time goes first because the clock may
        // have run back across the change.
        if (next != offset) {
            RecordingFinding f = finding(FindingKind::DaylightSaving, qMin(t[k], t[k + 1]), qMax(t[k], t[k + 1]), 1);
            f.offsetBefore = offset;
            f.offsetAfter = next;
            dst.add(f);
            offset = next;
        }
        // Equal times only open or extend a run; it is reported at the first pair whose time
        // moves.
        if (d == 0) {
            if (repeatStart < 0)
                repeatStart = k;
            continue;
        }
        if (repeatStart >= 0) {
            // k is the last sample of the run. If samples 4, 5 and 6 share a time, the run starts
            // at 4 and is closed at k = 6 with a count of 3.
            repeated.add(finding(FindingKind::RepeatedTime, t[k], t[k], k - repeatStart + 1));
            repeatStart = -1;
        }
        if (d < 0) {
            // The later sample has the earlier time, so it gives the begin and the span stays in
            // ascending order.
            RecordingFinding f = finding(FindingKind::ClockBack, t[k + 1], t[k], 1);
            // The most negative value has no positive counterpart in 64 bits, so it is replaced by
            // the maximum instead of being negated.
            f.amount = d == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -d;
            back.add(f);
        } else if (d > regular) {
            if (onGrid(d, step, tolerance)) {
                // Tests for more than two steps without doubling the step, which could overflow. A
                // step on the grid of at most two median steps yields no finding.
                if (d - step > step) {
                    // The samples that would have been taken in between: the steps it spans,
                    // rounded, less one.
                    const qint64 r = d % step;
                    // Rounds to the nearest number of steps. For d = 2990000 and a step of 600000
                    // the quotient is 4 and the rest 590000, so 5 steps were spanned and 4 samples
                    // are missing.
                    const qint64 steps = d / step + (r >= step - r ? 1 : 0);
                    RecordingFinding f = finding(FindingKind::Gap, t[k], t[k + 1], steps - 1);
                    f.amount = d;
                    gaps.add(f);
                }
            } else {
                RecordingFinding f = finding(FindingKind::ClockForward, t[k], t[k + 1], 1);
                f.amount = d;
                forward.add(f);
            }
        }
    }
    // A run that reaches the last sample has no later pair to close it. It covers repeatStart to n
    // - 1, hence n - repeatStart samples.
    if (repeatStart >= 0)
        repeated.add(finding(FindingKind::RepeatedTime, t[n - 1], t[n - 1], n - repeatStart));
    gaps.appendTo(out);
    back.appendTo(out);
    forward.appendTo(out);
    dst.appendTo(out);
    repeated.appendTo(out);
}

// Compares the interval stated in the settings, in seconds, with the measured median step. For a
// median of 600000 ms the tolerance is 30000 ms: a stated 590 s passes and 300 s is reported.
// Without a positive median there is nothing to compare with.
void checkInterval(const settingsT& s, const _chartDataType& d0, int n, qint64 step, QVector<RecordingFinding>& out)
{
    if (step <= 0)
        return;
    const qint64 stated = qint64(s.sampleInterval) * 1000;
    const qint64 tolerance = gridTolerance(step);
    const qint64 difference = stepBetween(step, stated);
    if (difference >= -tolerance && difference <= tolerance)
        return;
    RecordingFinding f = finding(FindingKind::IntervalMismatch, d0.time[0], d0.time[n - 1], n);
    // The mismatch concerns the recording as a whole, so the text leaves out its time span.
    f.hasSpan = false;
    f.amount = stated;
    f.step = step;
    out.append(f);
}

// Per data set: the samples without a usable value (the marker, or a number the chart cannot
// draw) and their longest run. Indices beyond a set's own count have no value.
void checkValues(const settingsT& s, const _chartDataType* const* data, int n, QVector<RecordingFinding>& out)
{
    const _chartDataType& d0 = *data[0];
    const int sets = qBound(0, s.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < sets; ++i) {
        const _chartDataType* set = data[i];
        const int own = set ? qMin(n, boundedCount(set->count)) : 0;
        // The indices past the set's own count are counted at once, and they are the longest run
        // to beat. A set that is absent has own = 0 and is missing throughout.
        qint64 missing = n - own;
        int bestStart = own;
        int bestLength = n - own;
        int runStart = -1;
        for (int k = 0; k < own; ++k) {
            const double v = set->value[k];
            if (!g_isInvalidValue(v)) {
                if (runStart >= 0) {
                    if (k - runStart > bestLength) {
                        bestLength = k - runStart;
                        bestStart = runStart;
                    }
                    runStart = -1;
                }
                continue;
            }
            ++missing;
            if (runStart < 0)
                runStart = k;
        }
        if (runStart >= 0) {
            // The run reaches the set's end, and with it any indices beyond its count.
            const int length = n - runStart;
            // With n = 100, 90 own values and samples 85 to 89 invalid, the run joins the tail:
            // its length is 15, from index 85, where either part alone would give 5 or 10.
            if (length >= bestLength) {
                bestLength = length;
                bestStart = runStart;
            }
        }
        // Past this point at least one value is missing, so bestLength is at least 1 and both
        // indices into the times below are valid.
        if (missing == 0)
            continue;
        RecordingFinding f
            = finding(FindingKind::MissingValues, d0.time[bestStart], d0.time[bestStart + bestLength - 1], missing);
        f.dataSet = i;
        f.setName = g_buffer2QString(s.name[i], NAME_SIZE);
        f.amount = n;
        f.run = bestLength;
        // The airDomo layouts (the first twelve sets, or the six of an airDomo-VIS export) are
        // the ones the filter ran over; the state log marks such a recording.
        f.filtered = s.hasStateLog != 0 && i < 12;
        out.append(f);
    }
}

void checkStates(const settingsT& s, const _chartDataType& d0, const _stateLogType* log, int n, int perKind,
    QVector<RecordingFinding>& out)
{
    if (!s.hasStateLog || n == 0)
        return;
    const int entries = log ? boundedCount(log->count) : 0;
    // A log that is too short is reported from its first sample without an entry to the end.
    // Surplus entries belong to no sample and have no times, so that finding is shown without a
    // span. Here amount holds the number of entries and step the number of samples, which
    // g_findingDetails compares to choose its wording.
    if (entries != n) {
        const bool shorter = entries < n;
        RecordingFinding f = finding(FindingKind::StateLogCoverage, shorter ? d0.time[entries] : d0.time[n - 1],
            d0.time[n - 1], qAbs(n - entries));
        f.hasSpan = shorter;
        f.amount = entries;
        f.step = n;
        out.append(f);
    }
    KindList noData(FindingKind::StateNoData, perKind);
    const int covered = qMin(entries, n);
    int runStart = -1;
    // The loop runs one index past the last entry so that a run still open there is closed. The
    // test k < covered comes first and keeps that extra index, and an absent log, from being read.
    for (int k = 0; k <= covered; ++k) {
        const bool none = k < covered && log->state[k] == STATE_NO_DATA;
        if (none && runStart < 0)
            runStart = k;
        if (!none && runStart >= 0) {
            noData.add(finding(FindingKind::StateNoData, d0.time[runStart], d0.time[k - 1], k - runStart));
            runStart = -1;
        }
    }
    noData.appendTo(out);
}

} // namespace

// Returns the lower median of the positive steps, or 0 when time never advances. Steps of zero or
// less are left out, so repeated times and clocks set back do not pull it down.
qint64 g_medianStep(const _chartDataType& times)
{
    const int n = boundedCount(times.count);
    const qint64* t = times.time;
    // Nearly every recording keeps one step, so the step in the middle is tried first: it is
    // the median when fewer than half of the positive steps are shorter and at least half are
    // not longer. Only an irregular recording needs the sort.
    qint64 candidate = 0;
    // Takes the first positive step from the middle onwards; the loop after it searches from the
    // start when the second half has none.
    for (int k = n / 2; k + 1 < n && candidate <= 0; ++k)
        candidate = stepBetween(t[k], t[k + 1]);
    if (candidate <= 0) {
        for (int k = 0; k + 1 < n && candidate <= 0; ++k)
            candidate = stepBetween(t[k], t[k + 1]);
    }
    if (candidate <= 0)
        return 0;
    qint64 positive = 0;
    qint64 shorter = 0;
    qint64 equal = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const qint64 d = stepBetween(t[k], t[k + 1]);
        positive += d > 0;
        shorter += d > 0 && d < candidate;
        equal += d == candidate;
    }
    // The lower median: the step at index (positive - 1) / 2 of the sorted steps.
    const qint64 m = (positive - 1) / 2;
    // For the steps 60, 60, 60, 600, 60 the middle one tried is 600: m is 2 but 4 steps are
    // shorter, so it is refused and the partial sort finds 60. Had 60 been tried, with none
    // shorter and 4 equal, index 2 would lie among the equal ones and it would be returned.
    if (shorter <= m && m < shorter + equal)
        return candidate;
    std::vector<qint64> steps;
    steps.reserve(size_t(positive));
    for (int k = 0; k + 1 < n; ++k) {
        const qint64 d = stepBetween(t[k], t[k + 1]);
        if (d > 0)
            steps.push_back(d);
    }
    // Puts just the element at index m in its sorted place, which costs less than a full sort. A
    // positive candidate was found above, so the vector is not empty.
    std::nth_element(steps.begin(), steps.begin() + m, steps.end());
    return steps[size_t(m)];
}

// The order of the calls is the order of the findings in the result. perKind limits the rows of
// the kinds that can occur many times; the interval, missing-value and log coverage checks add at
// most one row, or one for each data set.
RecordingCheckResult g_checkRecording(
    const settingsT& settings, const _chartDataType* const* data, const _stateLogType* stateLog, int perKind)
{
    RecordingCheckResult result;
    const _chartDataType* d0 = data ? data[0] : nullptr;
    if (d0 == nullptr || settings.dataCount <= 0)
        return result;
    const int n = boundedCount(d0->count);
    result.samples = n;
    // The checks below read the first and last time, so an empty recording must end here.
    if (n == 0)
        return result;
    result.stepMs = g_medianStep(*d0);
    checkTimes(*d0, n, result.stepMs, perKind, result.findings);
    checkInterval(settings, *d0, n, result.stepMs, result.findings);
    checkValues(settings, data, n, result.findings);
    checkStates(settings, *d0, stateLog, n, perKind, result.findings);
    g_findFrozenStretches(settings, data, n, perKind, result.findings);
    return result;
}

TimeSpan g_findingFocus(const RecordingFinding& finding, qint64 stepMs)
{
    const qint64 begin = qMin(finding.begin, finding.end);
    const qint64 end = qMax(finding.begin, finding.end);
    const qint64 length = stepBetween(begin, end);
    qint64 least = 60000;
    // The margin is a tenth of the finding's length but at least ten steps, or one minute when the
    // step is unknown. A gap of 5 h at a step of 10 min gets 100 min on each side, as a tenth
    // would be only 30 min. The bound on stepMs keeps the product from overflowing.
    if (stepMs > 0 && stepMs <= std::numeric_limits<qint64>::max() / 10)
        least = stepMs * 10;
    const qint64 margin = qMax(length / 10, least);
    qint64 lo = 0;
    qint64 hi = 0;
    // A margin that would pass the end of the 64-bit range stops there; a wrapped result would
    // turn the span around.
    if (__builtin_sub_overflow(begin, margin, &lo))
        lo = std::numeric_limits<qint64>::min();
    if (__builtin_add_overflow(end, margin, &hi))
        hi = std::numeric_limits<qint64>::max();
    return {lo, hi};
}

ChartView g_viewForSpan(const settingsT& s, TimeSpan span)
{
    const ChartView unchanged{false, false, s.beginTime, s.endTime, s.viewBegin, s.viewEnd};
    if (span.end < span.begin)
        return unchanged;
    ChartView v = unchanged;
    // Only a span wholly outside the selected range widens that range, to the whole recording.
    // With range 100..200 in a recording of 0..300, span 250..260 selects 0..300 and shows
    // 250..260, while span 180..250 keeps the range and shows 180..200.
    if (span.end < s.beginTime || span.begin > s.endTime) {
        v.beginTime = s.firstTime;
        v.endTime = s.lastTime;
    }
    v.viewBegin = qMax(span.begin, v.beginTime);
    v.viewEnd = qMin(span.end, v.endTime);
    // The span may lie outside the whole recording too. Nothing is left after clipping then, and
    // the old view stays, widened range included.
    if (v.viewEnd < v.viewBegin)
        return unchanged;
    v.rangeChanged = v.beginTime != s.beginTime || v.endTime != s.endTime;
    v.changed = v.rangeChanged || v.viewBegin != s.viewBegin || v.viewEnd != s.viewEnd;
    return v;
}

QString g_findingKindText(FindingKind kind)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind added without a text.
    switch (kind) {
    case FindingKind::Gap:
        return RecordingCheckTexts::tr("Gap");
    case FindingKind::ClockBack:
        return RecordingCheckTexts::tr("Clock set back");
    case FindingKind::ClockForward:
        return RecordingCheckTexts::tr("Clock set forward");
    case FindingKind::DaylightSaving:
        return RecordingCheckTexts::tr("Daylight saving");
    case FindingKind::RepeatedTime:
        return RecordingCheckTexts::tr("Repeated time");
    case FindingKind::IntervalMismatch:
        return RecordingCheckTexts::tr("Sampling interval");
    case FindingKind::MissingValues:
        return RecordingCheckTexts::tr("Missing values");
    case FindingKind::StateLogCoverage:
        return RecordingCheckTexts::tr("State log");
    case FindingKind::StateNoData:
        return RecordingCheckTexts::tr("No state data");
    case FindingKind::FrozenValues:
        return RecordingCheckTexts::tr("Frozen values");
    case FindingKind::SensorStuck:
        return RecordingCheckTexts::tr("Unchanged values");
    }
    return QString();
}

QString g_findingTimeText(qint64 ms)
{
    // The time is shown in local time, in a fixed format that does not follow the language.
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString g_durationText(qint64 ms)
{
    // Only the length is shown, without its sign. The most negative value cannot be negated and
    // becomes the maximum.
    if (ms < 0)
        ms = ms == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -ms;
    if (ms < 1000)
        return RecordingCheckTexts::tr("%1 ms").arg(ms);
    const qint64 s = ms / 1000;
    // The value of each unit: days, hours, minutes, seconds.
    const qint64 values[4] = {s / 86400, s / 3600 % 24, s / 60 % 60, s % 60};
    const auto unit = [&values](int i) {
        switch (i) {
        case 0:
            return RecordingCheckTexts::tr("%1 d").arg(values[0]);
        case 1:
            return RecordingCheckTexts::tr("%1 h").arg(values[1]);
        case 2:
            return RecordingCheckTexts::tr("%1 min").arg(values[2]);
        default:
            return RecordingCheckTexts::tr("%1 s").arg(values[3]);
        }
    };
    // The largest unit that is not zero and, when not zero, the next one.
    int first = 0;
    // Stops at the seconds at the latest; they are not zero there, as durations below one second
    // have already returned.
    while (first < 3 && values[first] == 0)
        ++first;
    // The second unit must directly follow the first: 90061 s is 1 d 1 h 1 min 1 s and reads "1 d
    // 1 h", while 86460 s is 1 d 0 h 1 min and reads "1 d".
    if (first < 3 && values[first + 1] != 0)
        return QStringLiteral("%1 %2").arg(unit(first), unit(first + 1));
    return unit(first);
}

QString g_utcOffsetText(qint32 seconds)
{
    // The sign is written apart from the digits, because the hours alone would lose it: -1800 s
    // has 0 hours and must read "UTC-00:30".
    const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // Widened first, since the most negative 32-bit number has no positive counterpart in 32 bits.
    const qint64 a = qAbs(qint64(seconds));
    return QStringLiteral("UTC%1%2:%3")
        .arg(sign)
        .arg(a / 3600, 2, 10, QLatin1Char('0'))
        .arg(a / 60 % 60, 2, 10, QLatin1Char('0'));
}

QString g_findingDetails(const RecordingFinding& f)
{
    // This must come before the switch: a summary row carries a kind too, but its count is the
    // number of findings left out, and its amount and step are not filled in.
    if (f.summary)
        return RecordingCheckTexts::tr("and %1 more of this kind").arg(f.count);
    switch (f.kind) {
    case FindingKind::Gap:
        return RecordingCheckTexts::tr("No samples for %1, about %2 missing")
            .arg(g_durationText(f.amount))
            .arg(f.count);
    case FindingKind::ClockBack:
        return RecordingCheckTexts::tr("Time runs back by %1").arg(g_durationText(f.amount));
    case FindingKind::ClockForward:
        return RecordingCheckTexts::tr("%1 between two samples, off the sampling grid (clock set, or a restart)")
            .arg(g_durationText(f.amount));
    case FindingKind::DaylightSaving:
        return RecordingCheckTexts::tr("Local time changes from %1 to %2")
            .arg(g_utcOffsetText(f.offsetBefore), g_utcOffsetText(f.offsetAfter));
    case FindingKind::RepeatedTime:
        return RecordingCheckTexts::tr("%1 samples with the same time").arg(f.count);
    case FindingKind::IntervalMismatch:
        // An amount of 0 means the settings state no interval, which needs its own sentence
        // instead of "an interval of 0 ms".
        if (f.amount == 0)
            return RecordingCheckTexts::tr("The recording states no interval, its samples are %1 apart")
                .arg(g_durationText(f.step));
        return RecordingCheckTexts::tr("The recording states an interval of %1, its samples are %2 apart")
            .arg(g_durationText(f.amount), g_durationText(f.step));
    case FindingKind::MissingValues: {
        // Two significant digits below a tenth of a percent, so that a few values are no "0.0".
        const double percent = f.amount > 0 ? 100.0 * double(f.count) / double(f.amount) : 0.0;
        QString share = QString::number(percent, percent < 0.1 ? 'g' : 'f', percent < 0.1 ? 2 : 1);
        // With the decimal mark of the language, like the time in each state beside it.
        const int point = share.indexOf(QLatin1Char('.'));
        if (point >= 0)
            share = RecordingCheckTexts::tr("%1.%2").arg(share.left(point), share.mid(point + 1));
        const QString text = f.filtered
            ? RecordingCheckTexts::tr("%1 of %2 values (%3 %) missing or implausible (airDomo filter), at most %4 in a "
                                      "row")
            : RecordingCheckTexts::tr("%1 of %2 values (%3 %) missing, at most %4 in a row");
        return text.arg(f.count).arg(f.amount).arg(share).arg(f.run);
    }
    case FindingKind::StateLogCoverage:
        // amount is the number of log entries and step the number of samples, so this is the log
        // that ends too early.
        if (f.amount < f.step)
            return RecordingCheckTexts::tr("No controller state for the last %1 samples: the state log has %2 "
                                           "entries for %3 samples")
                .arg(f.count)
                .arg(f.amount)
                .arg(f.step);
        return RecordingCheckTexts::tr("The state log has %1 entries more than the recording has samples (%2 for %3)")
            .arg(f.count)
            .arg(f.amount)
            .arg(f.step);
    case FindingKind::StateNoData:
        return RecordingCheckTexts::tr("Controller state \u201c%1\u201d for %2 samples")
            .arg(airDomoStateText(STATE_NO_DATA))
            .arg(f.count);
    case FindingKind::FrozenValues:
        return RecordingCheckTexts::tr("%1 (%2 samples, %3)")
            .arg(RecordingCheckTexts::tr("values frozen in every data set: filled or stalled recording"))
            .arg(f.count)
            .arg(g_durationText(f.amount));
    case FindingKind::SensorStuck:
        return RecordingCheckTexts::tr("%1 (%2 samples, %3)")
            .arg(RecordingCheckTexts::tr("sensor stuck?"))
            .arg(f.count)
            .arg(g_durationText(f.amount));
    }
    return QString();
}

QString g_recordingCheckSummary(const RecordingCheckResult& result)
{
    if (result.samples == 0)
        return RecordingCheckTexts::tr("The project holds no samples.");
    // A summary row stands for the findings it leaves out.
    qint64 findings = 0;
    bool filtered = false;
    for (const RecordingFinding& f : result.findings) {
        // With 35 gaps and a limit of 20 the list has 20 rows and a summary with a count of 15,
        // which add up to 35 again.
        findings += f.summary ? f.count : 1;
        filtered = filtered || (f.kind == FindingKind::MissingValues && f.filtered);
    }
    // The median step is 0 when no sample is later than the one before it.
    const QString step = result.stepMs > 0 ? g_durationText(result.stepMs) : RecordingCheckTexts::tr("none");
    QString text;
    if (result.findings.isEmpty())
        text = RecordingCheckTexts::tr("%1 samples, sampling step %2: no findings.").arg(result.samples).arg(step);
    else if (findings == 1)
        text = RecordingCheckTexts::tr("%1 samples, sampling step %2 (the median step between samples): one finding.")
                   .arg(result.samples)
                   .arg(step);
    else
        text = RecordingCheckTexts::tr("%1 samples, sampling step %2 (the median step between samples): %3 findings.")
                   .arg(result.samples)
                   .arg(step)
                   .arg(findings);
    if (filtered)
        text += QLatin1Char(' ')
            + RecordingCheckTexts::tr("The airDomo plausibility filter marked implausible readings as missing when "
                                      "the recording was imported; they are counted with the missing values.");
    return text;
}

// Writes one line for each finding, with a line break between lines but none after the last.
QString g_recordingCheckText(const QVector<RecordingFinding>& findings)
{
    QStringList lines;
    lines.reserve(findings.size());
    for (const RecordingFinding& f : findings) {
        QString kind = g_findingKindText(f.kind);
        if (f.dataSet >= 0)
            kind = RecordingCheckTexts::tr("%1 (%2)").arg(kind, f.setName);
        const QString span = f.hasSpan
            ? RecordingCheckTexts::tr("%1 to %2").arg(g_findingTimeText(f.begin), g_findingTimeText(f.end))
            : QString();
        // The strings are inserted in a single pass, so a percent sign in a set name or in the
        // details is not taken for a marker.
        lines << (span.isEmpty() ? QStringLiteral("%1: %2").arg(kind, g_findingDetails(f))
                                 : QStringLiteral("%1: %2: %3").arg(kind, span, g_findingDetails(f)));
    }
    return lines.join(QLatin1Char('\n'));
}
