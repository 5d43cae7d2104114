#include "FrozenStretches.h"

#include "plan/SampleValidity.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

bool sameValue(double a, double b)
{
    // NaN equals nothing, so the marker and NaN are compared as what they are: no value.
    return a == b || (g_isInvalidValue(a) && g_isInvalidValue(b));
}

// b - a, held at the ends of the range: the times of a damaged file may lie anywhere.
qint64 spanBetween(qint64 a, qint64 b)
{
    qint64 d = 0;
    if (__builtin_sub_overflow(b, a, &d))
        return b > a ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return d;
}

// The first `limit` findings as they come, the rest as one summary row.
class Bounded {
public:
    Bounded(FindingKind kind, int limit)
        : limit_(qMax(0, limit))
    {
        summary_.kind = kind;
        summary_.summary = true;
    }
    void add(const RecordingFinding& f)
    {
        if (rows_.size() < limit_) {
            rows_.append(f);
            return;
        }
        summary_.begin = summary_.count == 0 ? f.begin : qMin(summary_.begin, f.begin);
        summary_.end = summary_.count == 0 ? f.end : qMax(summary_.end, f.end);
        ++summary_.count;
    }
    void appendTo(QVector<RecordingFinding>& out) const
    {
        out += rows_;
        if (summary_.count > 0)
            out.append(summary_);
    }

private:
    int limit_;
    QVector<RecordingFinding> rows_;
    RecordingFinding summary_;
};

} // namespace

namespace {

// Runs of one unchanged value (sample indices, both inclusive).
struct Run {
    int first;
    int last;
};

// The runs of data set `v` (own values up to `count`, no value beyond it up to n) that last
// at least `least` ms: the only ones either kind of finding can be made of. One comparison a
// sample on the way, as nearly every sample of a real recording changes.
std::vector<Run> longRuns(const double* v, int count, int n, const qint64* t, qint64 least)
{
    std::vector<Run> runs;
    int start = 0;
    const auto close = [&](int last) {
        if (last > start && spanBetween(t[start], t[last]) >= least)
            runs.push_back({start, last});
    };
    for (int k = 1; k < count; ++k) {
        if (v[k] == v[k - 1] || sameValue(v[k - 1], v[k]))
            continue;
        close(k - 1);
        start = k;
    }
    if (count < n) {
        // Past its own count a set has no value: a run of its own, or the end of a run of no
        // value.
        if (count > 0 && !g_isInvalidValue(v[count - 1])) {
            close(count - 1);
            start = count;
        }
        close(n - 1);
    } else {
        close(n - 1);
    }
    return runs;
}

std::vector<Run> intersect(const std::vector<Run>& a, const std::vector<Run>& b)
{
    std::vector<Run> out;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const int first = qMax(a[i].first, b[j].first);
        const int last = qMin(a[i].last, b[j].last);
        if (first < last)
            out.push_back({first, last});
        if (a[i].last < b[j].last)
            ++i;
        else
            ++j;
    }
    return out;
}

// True when one of `runs` holds the whole of [first, last].
bool covered(const std::vector<Run>& runs, int first, int last)
{
    const auto after
        = std::upper_bound(runs.begin(), runs.end(), first, [](int value, const Run& r) { return value < r.first; });
    return after != runs.begin() && std::prev(after)->last >= last;
}

} // namespace

void g_findFrozenStretches(const settingsT& settings, const _chartDataType* const* data, int samples, int perKind,
    QVector<RecordingFinding>& out)
{
    const int sets = qBound(0, settings.dataCount, MAX_DATA_SETS);
    const int n = qBound(0, samples, MAX_SAMPLES);
    if (sets == 0 || n < 2 || data[0] == nullptr)
        return;
    const qint64* t = data[0]->time;
    static const double none = VALUE_MISSING;
    std::vector<Run> runs[MAX_DATA_SETS];
    for (int i = 0; i < sets; ++i) {
        const int own = data[i] ? qBound(0, data[i]->count, n) : 0;
        runs[i] = longRuns(own > 0 ? data[i]->value : &none, own, n, t, FROZEN_MIN_MS);
    }
    const auto valueAt = [&](int set, int k) {
        return data[set] && k < qBound(0, data[set]->count, n) ? data[set]->value[k] : VALUE_MISSING;
    };
    const auto anyValueAt = [&](int k) {
        for (int i = 0; i < sets; ++i) {
            if (!g_isInvalidValue(valueAt(i, k)))
                return true;
        }
        return false;
    };

    // Every set unchanged: where the runs of all sets overlap.
    std::vector<Run> all = runs[0];
    for (int i = 1; i < sets && !all.empty(); ++i)
        all = intersect(all, runs[i]);
    Bounded frozen(FindingKind::FrozenValues, perKind);
    std::vector<Run> frozenRuns;
    for (const Run& r : all) {
        const qint64 span = spanBetween(t[r.first], t[r.last]);
        if (r.last - r.first + 1 < FROZEN_MIN_SAMPLES || span < FROZEN_MIN_MS || !anyValueAt(r.first))
            continue;
        frozenRuns.push_back(r);
        RecordingFinding f;
        f.kind = FindingKind::FrozenValues;
        f.begin = t[r.first];
        f.end = t[r.last];
        f.count = r.last - r.first + 1;
        f.amount = span;
        frozen.add(f);
    }
    frozen.appendTo(out);

    if (sets < 2)
        return;
    Bounded stuck(FindingKind::SensorStuck, perKind);
    for (int i = 0; i < sets; ++i) {
        for (const Run& r : runs[i]) {
            const qint64 span = spanBetween(t[r.first], t[r.last]);
            if (span < STUCK_MIN_MS || g_isInvalidValue(valueAt(i, r.first)))
                continue;
            // Another set changes within it unless each of them holds one value throughout.
            bool othersChange = false;
            for (int j = 0; j < sets && !othersChange; ++j)
                othersChange = j != i && !covered(runs[j], r.first, r.last);
            if (!othersChange)
                continue;
            // Only the time outside the frozen stretches counts: there every set is unchanged,
            // which that finding already names.
            qint64 open = span;
            for (const Run& f : frozenRuns) {
                const int a = qMax(r.first, f.first);
                const int b = qMin(r.last, f.last);
                if (a < b)
                    open -= qMax<qint64>(0, spanBetween(t[a], t[b]));
            }
            if (open < STUCK_MIN_MS)
                continue;
            RecordingFinding f;
            f.kind = FindingKind::SensorStuck;
            f.dataSet = i;
            f.setName = g_buffer2QString(settings.name[i], NAME_SIZE);
            f.begin = t[r.first];
            f.end = t[r.last];
            f.count = r.last - r.first + 1;
            f.amount = span;
            stuck.add(f);
        }
    }
    stuck.appendTo(out);
}
