/*
 * Reduces a recording to about as many points as a chart can show and turns them into polylines.
 * Groups of consecutive samples are averaged into one thinned sample each, with one controller
 * state per group; the curve and the state bands are then built from those thinned arrays. Stored
 * counts are clamped to 0..MAX_SAMPLES before they bound a loop.
 */
#include "ChartThinning.h"

#include <QtGlobal>

namespace {
constexpr qint8 STATE_NO_DATA = 10;

int boundedCount(qint32 count)
{
    return qBound(0, count, MAX_SAMPLES);
}
} // namespace

int g_thinningStep(qint32 rangeCount, bool print, int chartType)
{
    // With a limit of 1000, 2002 samples give 2002 / 1001 + 1 = 3, as a step of 2 would still
    // leave 1001 points.
    const qint64 limit = print ? PRINT_POINT_LIMIT : SCREEN_POINT_LIMIT;
    // rangeCount / s <= limit holds exactly when s > rangeCount / (limit + 1).
    qint64 step = rangeCount > 0 ? qint64(rangeCount) / (limit + 1) + 1 : 1;
    if (chartType == 2)
        step *= 4;
    return int(step);
}

int g_thinSamples(const _chartDataType& src, qint64 begin, qint64 end, int step, const _stateLogType* stateLog,
    _chartDataType& out, _stateLogType* outStates)
{
    const qint64 n = boundedCount(src.count);
    // A step of 0 would never move j forward in the loop.
    const qint64 s = qMax(1, step);
    const int stateCount = stateLog ? boundedCount(stateLog->count) : 0;
    int m = 0;
    qint64 j = 0;
    // Only whole groups count: 10 samples in range at step 4 give two points and the last two are
    // dropped. Only a group's first sample is tested against the range, so its later ones may lie
    // past the end.
    while (j + s <= n) {
        const qint64 t = src.time[j];
        if (t < begin || t > end) {
            ++j;
            continue;
        }
        // 128-bit sum: times from a damaged file must not overflow.
        __int128 timeSum = 0;
        double valueSum = 0.0;
        bool missing = false;
        for (qint64 k = j; k < j + s; ++k) {
            timeSum += src.time[k];
            const double v = src.value[k];
            if (g_isInvalidValue(v))
                missing = true;
            valueSum += v;
        }
        out.time[m] = qint64(timeSum / s);
        // One missing sample makes the whole group missing, as its sum is then meaningless.
        out.value[m] = missing ? VALUE_MISSING : valueSum / double(s);
        if (stateLog && outStates) {
            // Entries past the log's end carry no meaning; they count as "no data".
            const qint64 idx = j + s / 2;
            outStates->state[m] = idx < stateCount ? stateLog->state[idx] : STATE_NO_DATA;
        }
        ++m;
        j += s;
    }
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
        // Missing points are left out, so the line joins their neighbours; at either end a zero
        // keeps the curve's time extent.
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
    // Matches neither 0 nor 1, so the first sample always sets an edge.
    int prev = -1;
    for (int k = 0; k < m; ++k) {
        const double t = double(thinned.time[k]);
        const int c = states.state[k];
        const int high = c > 10 ? 1 : 0;
        const bool last = k == m - 1;
        if (high == prev && !last)
            continue;
        // The last sample flips the previous level to close the open band: states 5, 11, 11 give
        // edges down, up, down.
        const int e = last ? 1 - prev : high;
        const double low = c;
        const double top = c + 8192;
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
