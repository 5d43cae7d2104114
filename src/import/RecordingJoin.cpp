/*
 * Joins two recordings by merging each data set's times into a list of index pairs and then
 * writing the picked samples over the base. Data set 0 leads: its merge gives the sample count for
 * the cap question, the number of oldest samples to drop and the time at which the other sets are
 * cut. The base is both source and target, so whatever depends on its old samples (cut time, newer
 * recording, states) is worked out before they are overwritten. Nothing in it is written until the
 * mismatch check and the cap question are past.
 */
#include "RecordingJoin.h"

#include "AirDomo.h"
#include "ImportCommon.h"

#include <QLocale>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The stored count serves as loop limit and array index, so it is clamped first: a negative one
// reads as an empty set, an oversized one stops at the end of the arrays.
int entries(qint32 count)
{
    return qBound(0, count, MAX_SAMPLES);
}

int setCount(const settingsT& s)
{
    return qBound(0, s.dataCount, MAX_DATA_SETS);
}

QString setLabel(const settingsT& s, int set)
{
    const QString name = g_buffer2QString(s.name[set], NAME_SIZE);
    const QString unit = g_buffer2QString(s.unit[set], UNIT_SIZE);
    return unit.isEmpty() ? QStringLiteral("\"%1\"").arg(name) : QStringLiteral("\"%1\" [%2]").arg(name, unit);
}

bool sameField(const char* a, const char* b, int size)
{
    // Up to the first zero byte, as the field is read.
    return g_buffer2QString(a, size) == g_buffer2QString(b, size);
}

// One sample of the joined set: its index in the base, in the other recording, or both.
struct Pick {
    // -1 means the recording has no sample at this time; at least one of the two indices is set in
    // every pick.
    qint32 base = -1;
    qint32 other = -1;
};

// By bit pattern, so that NaN equals itself and 0 differs from -0: a value counts as the same
// only when the recordings hold exactly the same one.
bool sameBits(double a, double b)
{
    // Copying the bytes reads the bit pattern without breaking the aliasing rules.
    quint64 x = 0;
    quint64 y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Walks both sets with one index each, which needs times in ascending order on both sides. Base
// times 10, 20, 20 and other times 20, 30 give the picks (0,-1), (1,0), (2,-1), (-1,1) with one
// shared sample. The picks are replaced, but the counts are added to, so the caller resets them.
void mergeSet(const _chartDataType& a, const _chartDataType& b, std::vector<Pick>& picks, JoinCounts& counts)
{
    const qint32 na = entries(a.count);
    const qint32 nb = entries(b.count);
    picks.clear();
    picks.reserve(size_t(na) + size_t(nb));
    qint32 i = 0;
    qint32 j = 0;
    while (i < na && j < nb) {
        if (a.time[i] < b.time[j]) {
            picks.push_back({i++, -1});
        } else if (b.time[j] < a.time[i]) {
            picks.push_back({-1, j++});
        } else {
            ++counts.shared;
            if (!sameBits(a.value[i], b.value[j]))
                ++counts.differing;
            picks.push_back({i++, j++});
        }
    }
    while (i < na)
        picks.push_back({i++, -1});
    while (j < nb)
        picks.push_back({-1, j++});
}

qint64 timeOf(const Pick& p, const _chartDataType& a, const _chartDataType& b)
{
    // On a shared sample the base index is tested first; valueOf() relies on the same test to keep
    // the base's value.
    return p.base >= 0 ? a.time[p.base] : b.time[p.other];
}

double valueOf(const Pick& p, const _chartDataType& a, const _chartDataType& b)
{
    return p.base >= 0 ? a.value[p.base] : b.value[p.other];
}

// The joined samples of picks[from..] into `out`, then over `target` (whose used slots beyond
// the new count are zeroed, as an emptied set's are).
void writeSet(const std::vector<Pick>& picks, size_t from, const _chartDataType& a, const _chartDataType& b,
    _chartDataType& out, _chartDataType& target)
{
    // The caller chooses `from` so that at most MAX_SAMPLES picks remain; both buffers are filled
    // without a further check.
    const qint32 n = qint32(picks.size() - from);
    for (qint32 k = 0; k < n; ++k) {
        const Pick& p = picks[from + size_t(k)];
        out.time[k] = timeOf(p, a, b);
        out.value[k] = valueOf(p, a, b);
    }
    // The caller passes the same set as `a` and `target`, hence the detour through `out`: with
    // base times 10, 30 and other time 5, writing 5 straight into slot 0 would destroy the 10
    // before it is read.
    const qint32 old = entries(target.count);
    std::memcpy(target.time, out.time, sizeof(qint64) * size_t(n));
    std::memcpy(target.value, out.value, sizeof(double) * size_t(n));
    if (old > n) {
        std::memset(target.time + n, 0, sizeof(qint64) * size_t(old - n));
        std::memset(target.value + n, 0, sizeof(double) * size_t(old - n));
    }
    target.count = n;
}

qint64 lastTimeOf(const ModelRef& m)
{
    const _chartDataType& d = *m.data[0];
    const int n = entries(d.count);
    // An empty recording gets the smallest time, so it does not pass for newer than one with
    // samples.
    return n > 0 ? d.time[n - 1] : std::numeric_limits<qint64>::min();
}

bool hasState(const ModelRef& m, qint32 index)
{
    // The state log may be shorter than data set 0, so a valid sample index can still lie beyond
    // its end.
    return index >= 0 && m.settings->hasStateLog && m.stateLog != nullptr && index < entries(m.stateLog->count);
}

bool hasParameters(const _parameterType* p)
{
    if (p == nullptr)
        return false;
    // A block of nothing but zero bytes counts as no parameters, so it never replaces the base's.
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    for (size_t k = 0; k < sizeof(_parameterType); ++k) {
        if (bytes[k] != 0)
            return true;
    }
    return false;
}

struct FreeZeroed {
    void operator()(void* p) const { freeZeroed(p); }
};

// The joined state log of data set 0's picks: each sample's state from the newer recording
// where it has one, else from the older; a sample without any is "No Data".
void writeStates(const std::vector<Pick>& picks, size_t from, const ModelRef& base, const ModelRef& other,
    bool otherNewer, _stateLogType& out)
{
    qint32 last = -1;
    const qint32 n = qint32(picks.size() - from);
    for (qint32 k = 0; k < n; ++k) {
        const Pick& p = picks[from + size_t(k)];
        const ModelRef& newer = otherNewer ? other : base;
        const ModelRef& older = otherNewer ? base : other;
        const qint32 newerIndex = otherNewer ? p.other : p.base;
        const qint32 olderIndex = otherNewer ? p.base : p.other;
        if (hasState(newer, newerIndex)) {
            out.state[k] = newer.stateLog->state[newerIndex];
            last = k;
        } else if (hasState(older, olderIndex)) {
            out.state[k] = older.stateLog->state[olderIndex];
            last = k;
        } else {
            out.state[k] = STATE_NO_DATA;
        }
    }
    // The log ends at the last sample that has a state. With five samples and states at 0 and 3
    // the count is 4: slots 1 and 2 stay "No Data", slot 4 is cleared to zero.
    const qint32 count = last + 1;
    std::memset(out.state + count, 0, size_t(MAX_SAMPLES - count));
    out.count = count;
}

} // namespace

QString g_joinMismatch(const settingsT& base, const settingsT& other)
{
    const int n = setCount(base);
    const int m = setCount(other);
    // Running to the larger count lets a surplus set at the end of either recording be reported;
    // the two bounds checks come before the fields are compared.
    for (int set = 0; set < qMax(n, m); ++set) {
        if (set >= m)
            return RecordingJoinTexts::tr("Data set %1 %2 is missing in the recording.")
                .arg(set + 1)
                .arg(setLabel(base, set));
        if (set >= n)
            return RecordingJoinTexts::tr("Data set %1 %2 of the recording is not in the project.")
                .arg(set + 1)
                .arg(setLabel(other, set));
        if (!sameField(base.name[set], other.name[set], NAME_SIZE)
            || !sameField(base.unit[set], other.unit[set], UNIT_SIZE))
            return RecordingJoinTexts::tr("Data set %1 differs: %2 in the project, %3 in the recording.")
                .arg(set + 1)
                .arg(setLabel(base, set), setLabel(other, set));
    }
    return QString();
}

QString g_joinCapQuestion(qint64 samples)
{
    const QLocale locale;
    return RecordingJoinTexts::tr("Together the recordings hold %1 samples a data set, but a project holds at most "
                                  "%2.\nKeep the newest %2 samples (the oldest %3 are left out)?")
        .arg(locale.toString(samples), locale.toString(MAX_SAMPLES), locale.toString(samples - MAX_SAMPLES));
}

QString g_joinDifferingWarning(qint64 differing)
{
    return RecordingJoinTexts::tr("%1 samples of the same time differ between the recordings; the project's values "
                                  "are kept.")
        .arg(QLocale().toString(differing));
}

JobResult g_joinRecordings(const ModelRef& base, const ModelRef& other, JobHost& host, JoinCounts* countsOut)
{
    JoinCounts counts;
    // A mismatch returns without filling `countsOut`; the later returns all fill it.
    const QString mismatch = g_joinMismatch(*base.settings, *other.settings);
    if (!mismatch.isEmpty())
        return JobResult::failure(mismatch);

    const int sets = setCount(*base.settings);
    std::vector<Pick> picks0;
    mergeSet(*base.data[0], *other.data[0], picks0, counts);
    counts.samples = qint64(picks0.size());
    size_t drop = 0;
    if (sets > 0 && counts.samples > MAX_SAMPLES) {
        if (!host.ask(g_joinCapQuestion(counts.samples))) {
            if (countsOut != nullptr)
                *countsOut = counts;
            return JobResult::failure(RecordingJoinTexts::tr(
                "Together the recordings hold more than %1 samples a data set; nothing was joined.")
                                          .arg(QLocale().toString(MAX_SAMPLES)));
        }
        // 100 samples over the cap give a drop of 100, and picks0[100] is the first sample kept.
        drop = size_t(counts.samples - MAX_SAMPLES);
    }
    counts.dropped = qint64(drop);
    if (sets == 0) {
        if (countsOut != nullptr)
            *countsOut = counts;
        return JobResult::success();
    }
    // Even without a drop this is data set 0's first time, so earlier samples of the other sets
    // are left out. An empty data set 0 cuts nothing.
    const qint64 cutTime
        = picks0.empty() ? std::numeric_limits<qint64>::min() : timeOf(picks0[drop], *base.data[0], *other.data[0]);
    const bool otherNewer = lastTimeOf(other) >= lastTimeOf(base);

    std::unique_ptr<_chartDataType, FreeZeroed> work(allocZeroed<_chartDataType>());
    // The states first: they read the base's indices, which the data sets' writes change.
    if (base.settings->hasStateLog || other.settings->hasStateLog) {
        // Built in a separate log because writeStates() still reads the base's own. The flag is
        // set only afterwards, since hasState() tests it.
        std::unique_ptr<_stateLogType, FreeZeroed> states(allocZeroed<_stateLogType>());
        writeStates(picks0, drop, base, other, otherNewer, *states);
        std::memcpy(base.stateLog, states.get(), sizeof(_stateLogType));
        base.settings->hasStateLog = 1;
    }
    std::vector<Pick> picks;
    // Data set 0 was already counted by the merge above and is merged again in the loop; without
    // the reset its shared samples would count twice.
    counts.shared = 0;
    counts.differing = 0;
    for (int set = 0; set < sets; ++set) {
        const _chartDataType& a = *base.data[set];
        const _chartDataType& b = *other.data[set];
        mergeSet(a, b, picks, counts);
        size_t from = 0;
        if (set == 0) {
            from = drop;
        } else {
            // The same stretch of time as data set 0, and never more than a set holds.
            while (from < picks.size() && timeOf(picks[from], a, b) < cutTime)
                ++from;
            // Another set can hold more samples since the cut time than data set 0 does.
            if (picks.size() - from > size_t(MAX_SAMPLES))
                from = picks.size() - size_t(MAX_SAMPLES);
        }
        writeSet(picks, from, a, b, *work, *base.data[set]);
    }
    if (otherNewer && hasParameters(other.parameters) && base.parameters != nullptr)
        std::memcpy(base.parameters, other.parameters, sizeof(_parameterType));
    if (base.settings->sampleInterval <= 0)
        base.settings->sampleInterval = other.settings->sampleInterval;
    // Reads the joined data set 0, so it has to follow the writes.
    lximport::setFullTimeRange(*base.settings, *base.data[0]);
    // The count covers the full merges, including samples that were then dropped.
    if (counts.differing > 0)
        host.warn(g_joinDifferingWarning(counts.differing));
    if (countsOut != nullptr)
        *countsOut = counts;
    return JobResult::success();
}
