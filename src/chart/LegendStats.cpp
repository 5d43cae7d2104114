#include "LegendStats.h"

#include "SampleValidity.h"

#include <QCoreApplication>

#include <cmath>

SampleWindow g_sampleWindow(const _chartDataType& times, qint64 begin, qint64 end)
{
    SampleWindow w;
    w.begin = begin;
    w.end = end;
    const int n = qBound(0, times.count, MAX_SAMPLES);
    for (int j = 0; j < n; ++j) {
        const qint64 t = times.time[j];
        if (t < begin || t > end)
            continue;
        if (w.last < 0)
            w.first = j;
        else if (w.last != j - 1)
            w.contiguous = false;
        w.last = j;
    }
    return w;
}

void g_addValues(WindowStats& stats, const double* values, qint64 count)
{
    // Blocks of values are summed in four independent lanes into locals (the caller's
    // object might alias the samples); a block is taken as it is when its extremes lie in the
    // sensor range and no NaN made its sum NaN, else value by value.
    constexpr qint64 BLOCK = 64;
    double total = 0.0;
    double low = stats.min;
    double high = stats.max;
    qint64 n = 0;
    for (qint64 from = 0; from < count; from += BLOCK) {
        const qint64 size = qMin(BLOCK, count - from);
        const double* v = values + from;
        __builtin_prefetch(v + qMin(count - from - 1, 2 * BLOCK));
        double sum[4] = {0.0, 0.0, 0.0, 0.0};
        double blockLow = std::numeric_limits<double>::max();
        double blockHigh = -blockLow;
        qint64 k = 0;
        for (; k + 4 <= size; k += 4) {
            for (int l = 0; l < 4; ++l)
                sum[l] += v[k + l];
            blockLow = qMin(blockLow, qMin(qMin(v[k], v[k + 1]), qMin(v[k + 2], v[k + 3])));
            blockHigh = qMax(blockHigh, qMax(qMax(v[k], v[k + 1]), qMax(v[k + 2], v[k + 3])));
        }
        for (; k < size; ++k) {
            sum[0] += v[k];
            blockLow = qMin(blockLow, v[k]);
            blockHigh = qMax(blockHigh, v[k]);
        }
        const double blockSum = (sum[0] + sum[1]) + (sum[2] + sum[3]);
        if (blockLow > SENSOR_RANGE_LOW && blockHigh < SENSOR_RANGE_HIGH && !std::isnan(blockSum)) {
            total += blockSum;
            low = qMin(low, blockLow);
            high = qMax(high, blockHigh);
            n += size;
            continue;
        }
        for (k = 0; k < size; ++k) {
            if (!g_isInvalidValue(v[k])) {
                total += v[k];
                low = qMin(low, v[k]);
                high = qMax(high, v[k]);
                ++n;
            }
        }
    }
    stats.sum += total;
    stats.min = low;
    stats.max = high;
    stats.count += n;
}

WindowStats g_windowStats(const _chartDataType& times, const _chartDataType& values, const SampleWindow& window)
{
    WindowStats st;
    const int n = qMin(qBound(0, times.count, MAX_SAMPLES), qBound(0, values.count, MAX_SAMPLES));
    if (window.contiguous) {
        const int last = qMin(window.last, n - 1);
        if (last >= window.first)
            g_addValues(st, values.value + window.first, last - window.first + 1);
        return st;
    }
    for (int j = window.first; j <= qMin(window.last, n - 1); ++j) {
        const qint64 t = times.time[j];
        if (t < window.begin || t > window.end)
            continue;
        g_addValues(st, values.value + j, 1);
    }
    return st;
}

QString g_legendName(const QString& name, const QString& unit, const WindowStats& stats, bool* first)
{
    if (!stats.hasValues())
        return name;
    const bool longForm = first && *first;
    if (first)
        *first = false;
    const QString format = longForm ? QCoreApplication::translate("LXChartClass", " (min %1 / ⌀ %2 / max %3 %4)")
                                    : QCoreApplication::translate("LXChartClass", " (%1 / %2 / %3 %4)");
    const auto fixed = [](double v) { return QString::number(v, 'f', 2); };
    return name + format.arg(fixed(stats.min), fixed(stats.mean()), fixed(stats.max), unit);
}
