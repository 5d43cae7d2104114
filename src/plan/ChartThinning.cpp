#include "ChartThinning.h"

#include "import/AirDomo.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {
int boundedCount(qint32 count)
{
    return qBound(0, count, MAX_SAMPLES);
}
} // namespace

int g_thinningStep(qint32 rangeCount, bool print, int chartType)
{
    const qint64 limit = print ? PRINT_POINT_LIMIT : SCREEN_POINT_LIMIT;
    // rangeCount / s <= limit holds exactly when s > rangeCount / (limit + 1).
    qint64 step = rangeCount > 0 ? qint64(rangeCount) / (limit + 1) + 1 : 1;
    if (chartType == CHART_TYPE_COARSE_SPLINE)
        step *= COARSE_SPLINE_STEP_FACTOR;
    return int(step);
}

int g_thinSamples(const _chartDataType& src, qint64 begin, qint64 end, int step, const _stateLogType* stateLog,
    _chartDataType& out, _stateLogType* outStates, const SampleWindow* statsWindow, WindowStats* stats)
{
    const qint64 n = boundedCount(src.count);
    const qint64 s = qMax(1, step);
    const int stateCount = stateLog ? boundedCount(stateLog->count) : 0;
    // Indices first..last of src take part in the statistics; an empty run when not asked.
    const bool withStats = stats && statsWindow && statsWindow->contiguous;
    const qint64 first = withStats ? qMax(0, statsWindow->first) : 0;
    const qint64 last = withStats ? qMin(n - 1, qint64(statsWindow->last)) : -1;
    WindowStats acc;
    const auto gather = [&](qint64 from, qint64 to) {
        from = qMax(from, first);
        to = qMin(to, last);
        if (to >= from)
            g_addValues(acc, src.value + from, to - from + 1);
    };
    const qint64* const time = src.time;
    const double* const value = src.value;
    int m = 0;
    qint64 j = 0;
    while (j + s <= n) {
        if (time[j] < begin || time[j] > end) {
            gather(j, j);
            ++j;
            continue;
        }
        // Two running sums and extremes per window keep the additions independent. The
        // 128-bit time sum cannot overflow, whatever a damaged file holds.
        __int128 timeSum = 0;
        double sum0 = 0.0, sum1 = 0.0;
        double low = std::numeric_limits<double>::max(), high = -low;
        qint64 k = j;
        for (; k + 2 <= j + s; k += 2) {
            // The loop does too much per sample for the hardware to fetch ahead on its own;
            // asking for the samples a few cache lines on halves the pass.
            const qint64 ahead = qMin(k + 96, n - 1);
            __builtin_prefetch(time + ahead);
            __builtin_prefetch(value + ahead);
            const double a = value[k], b = value[k + 1];
            timeSum += time[k];
            timeSum += time[k + 1];
            sum0 += a;
            sum1 += b;
            low = qMin(low, qMin(a, b));
            high = qMax(high, qMax(a, b));
        }
        if (k < j + s) {
            const double a = value[k];
            timeSum += time[k];
            sum0 += a;
            low = qMin(low, a);
            high = qMax(high, a);
        }
        const double windowSum = sum0 + sum1;
        // All values lie in the sensor range exactly when the extremes do and no NaN made the
        // sum NaN; only other windows need the exact test of each value.
        const bool usual = low > SENSOR_RANGE_LOW && high < SENSOR_RANGE_HIGH && !std::isnan(windowSum);
        bool missing = false;
        if (!usual) {
            for (k = j; k < j + s; ++k)
                missing = missing || g_isInvalidValue(value[k]);
        }
        if (usual && j >= first && j + s - 1 <= last) {
            // The whole window counts for the statistics. Its values are added one by one in
            // index order, as g_addValues does, so that the sum is the same to the last bit.
            acc.min = qMin(acc.min, low);
            acc.max = qMax(acc.max, high);
            for (k = j; k < j + s; ++k)
                acc.sum += value[k];
            acc.count += s;
        } else {
            gather(j, j + s - 1);
        }
        out.time[m] = qint64(timeSum / s);
        out.value[m] = missing ? VALUE_MISSING : windowSum / double(s);
        if (stateLog && outStates) {
            // Entries past the log's end carry no meaning; they count as "no data".
            const qint64 idx = j + s / 2;
            outStates->state[m] = idx < stateCount ? stateLog->state[idx] : STATE_NO_DATA;
        }
        ++m;
        j += s;
    }
    gather(j, n - 1);
    if (stats)
        *stats = acc;
    out.count = m;
    if (outStates)
        outStates->count = stateLog ? m : 0;
    return m;
}

QVector<QPointF> g_seriesPoints(const _chartDataType& thinned)
{
    const int m = boundedCount(thinned.count);
    QVector<QPointF> points;
    points.reserve(m);
    for (int k = 0; k < m; ++k) {
        const double t = double(thinned.time[k]);
        const double v = thinned.value[k];
        if (!g_isInvalidValue(v))
            points.append(QPointF(t, v));
        else if (k == 0 || k == m - 1)
            points.append(QPointF(t, 0.0));
    }
    return points;
}

StateBandPoints g_stateBandPoints(const _chartDataType& thinned, const _stateLogType& states)
{
    StateBandPoints bands;
    const int m = qMin(boundedCount(thinned.count), boundedCount(states.count));
    int prev = -1;
    for (int k = 0; k < m; ++k) {
        const double t = double(thinned.time[k]);
        const int c = states.state[k];
        const int high = c >= STATE_MANUAL_ON ? 1 : 0; // the two running states
        const bool last = k == m - 1;
        if (high == prev && !last)
            continue;
        const int e = last ? 1 - prev : high;
        const double low = c;
        const double top = c + STATE_BAND_OFFSET;
        if (e != 0) {
            bands.green << QPointF(t, low) << QPointF(t, top);
            bands.red << QPointF(t, top) << QPointF(t, low);
            prev = 1;
        } else {
            bands.green << QPointF(t, top) << QPointF(t, low);
            bands.red << QPointF(t, low) << QPointF(t, top);
            prev = 0;
        }
    }
    return bands;
}
