#include "FrozenStretches.h"

#include "plan/SampleValidity.h"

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

void g_findFrozenStretches(const settingsT& settings, const _chartDataType* const* data, int samples, int perKind,
    QVector<RecordingFinding>& out)
{
    const int sets = qBound(0, settings.dataCount, MAX_DATA_SETS);
    const int n = qBound(0, samples, MAX_SAMPLES);
    if (sets == 0 || n < 2 || data[0] == nullptr)
        return;
    const qint64* t = data[0]->time;
    int own[MAX_DATA_SETS] = {};
    for (int i = 0; i < sets; ++i)
        own[i] = data[i] ? qBound(0, data[i]->count, n) : 0;
    const auto valueAt = [&](int set, int k) { return k < own[set] ? data[set]->value[k] : VALUE_MISSING; };

    // changed[k]: the data sets whose value at k differs from the one at k - 1.
    std::vector<quint16> changed(size_t(n), 0);
    std::vector<bool> anyValue(size_t(n), false);
    for (int i = 0; i < sets; ++i) {
        const quint16 bit = quint16(1u << i);
        double previous = valueAt(i, 0);
        anyValue[0] = anyValue[0] || !g_isInvalidValue(previous);
        for (int k = 1; k < n; ++k) {
            const double v = valueAt(i, k);
            if (!sameValue(previous, v))
                changed[size_t(k)] |= bit;
            anyValue[size_t(k)] = anyValue[size_t(k)] || !g_isInvalidValue(v);
            previous = v;
        }
    }

    Bounded frozen(FindingKind::FrozenValues, perKind);
    std::vector<bool> inFrozen(size_t(n), false);
    int start = 0;
    for (int k = 1; k <= n; ++k) {
        if (k < n && changed[size_t(k)] == 0)
            continue;
        const int last = k - 1;
        const qint64 span = spanBetween(t[start], t[last]);
        if (anyValue[size_t(start)] && last - start + 1 >= FROZEN_MIN_SAMPLES && span >= FROZEN_MIN_MS) {
            for (int j = start; j <= last; ++j)
                inFrozen[size_t(j)] = true;
            RecordingFinding f;
            f.kind = FindingKind::FrozenValues;
            f.begin = t[start];
            f.end = t[last];
            f.count = last - start + 1;
            f.amount = span;
            frozen.add(f);
        }
        start = k;
    }
    frozen.appendTo(out);

    if (sets < 2)
        return;
    Bounded stuck(FindingKind::SensorStuck, perKind);
    for (int i = 0; i < sets; ++i) {
        const quint16 bit = quint16(1u << i);
        start = 0;
        for (int k = 1; k <= n; ++k) {
            if (k < n && (changed[size_t(k)] & bit) == 0)
                continue;
            const int last = k - 1;
            const qint64 span = spanBetween(t[start], t[last]);
            if (span >= STUCK_MIN_MS && !g_isInvalidValue(valueAt(i, start))) {
                // Only the time outside the frozen stretches counts: there every set is
                // unchanged, which that finding already names.
                bool othersChange = false;
                qint64 open = 0;
                for (int j = start + 1; j <= last; ++j) {
                    othersChange = othersChange || (changed[size_t(j)] & ~bit) != 0;
                    if (!(inFrozen[size_t(j - 1)] && inFrozen[size_t(j)]))
                        open = qBound<qint64>(0, open + qMax<qint64>(0, spanBetween(t[j - 1], t[j])), span);
                }
                if (othersChange && open >= STUCK_MIN_MS) {
                    RecordingFinding f;
                    f.kind = FindingKind::SensorStuck;
                    f.dataSet = i;
                    f.setName = g_buffer2QString(settings.name[i], NAME_SIZE);
                    f.begin = t[start];
                    f.end = t[last];
                    f.count = last - start + 1;
                    f.amount = span;
                    stuck.add(f);
                }
            }
            start = k;
        }
    }
    stuck.appendTo(out);
}
