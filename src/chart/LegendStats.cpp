#include "LegendStats.h"

#include "ChartFormat.h"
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
    // The sum is taken value by value in index order, the way the legend figures are
    // defined: another order can round the mean to a different last digit, and the build,
    // which gathers the figures while thinning, must show the same text as a later
    // m_setMinMaxAvg over the same window. A block is first taken whole; when its extremes
    // leave the sensor range or a NaN made the sum NaN, it is summed again value by value
    // with the exact test. Locals, as the caller's object might alias the samples.
    constexpr qint64 BLOCK = 64;
    double total = stats.sum;
    double low = stats.min;
    double high = stats.max;
    qint64 n = 0;
    for (qint64 from = 0; from < count; from += BLOCK) {
        const qint64 size = qMin(BLOCK, count - from);
        const double* v = values + from;
        const double before = total;
        double blockLow = std::numeric_limits<double>::max();
        double blockHigh = -blockLow;
        for (qint64 k = 0; k < size; ++k) {
            total += v[k];
            blockLow = qMin(blockLow, v[k]);
            blockHigh = qMax(blockHigh, v[k]);
        }
        if (blockLow > SENSOR_RANGE_LOW && blockHigh < SENSOR_RANGE_HIGH && !std::isnan(total)) {
            low = qMin(low, blockLow);
            high = qMax(high, blockHigh);
            n += size;
            continue;
        }
        total = before;
        for (qint64 k = 0; k < size; ++k) {
            if (g_isInvalidValue(v[k]))
                continue;
            total += v[k];
            low = qMin(low, v[k]);
            high = qMax(high, v[k]);
            ++n;
        }
    }
    stats.sum = total;
    stats.min = low;
    stats.max = high;
    stats.count += n;
}

namespace {
// Calls add(values, n) for the runs of the window's samples in index order.
template <typename Add>
void forWindow(const _chartDataType& times, const _chartDataType& values, const SampleWindow& window, Add add)
{
    const int n = qMin(qBound(0, times.count, MAX_SAMPLES), qBound(0, values.count, MAX_SAMPLES));
    const int last = qMin(window.last, n - 1);
    if (window.contiguous) {
        if (last >= window.first)
            add(values.value + window.first, qint64(last) - window.first + 1);
        return;
    }
    for (int j = window.first; j <= last; ++j) {
        const qint64 t = times.time[j];
        if (t >= window.begin && t <= window.end)
            add(values.value + j, qint64(1));
    }
}
} // namespace

WindowStats g_windowStats(const _chartDataType& times, const _chartDataType& values, const SampleWindow& window)
{
    WindowStats st;
    forWindow(times, values, window, [&](const double* v, qint64 n) { g_addValues(st, v, n); });
    if (st.sumOverflowed()) {
        // Each valid value is at most the largest double; scaled by 2^-512 (exactly), a sum of
        // up to MAX_SAMPLES of them stays far inside the range, and so does the mean scaled back.
        constexpr double SCALE = 0x1p512;
        double scaled = 0.0;
        forWindow(times, values, window, [&](const double* v, qint64 n) {
            for (qint64 k = 0; k < n; ++k) {
                if (!g_isInvalidValue(v[k]))
                    scaled += v[k] / SCALE;
            }
        });
        st.sum = scaled;
        st.sumScale = SCALE;
    }
    return st;
}

QString g_legendName(const QString& name, const QString& unit, const WindowStats& stats, bool* first)
{
    // Without a valid value the extremes keep their start values; an extreme at the largest
    // double itself counts the same, as its figure would be a 309-digit number.
    const double largest = std::numeric_limits<double>::max();
    if (!stats.hasValues() || std::abs(stats.min - largest) < 1e-7 || std::abs(stats.max + largest) < 1e-7)
        return name;
    const bool longForm = first && *first;
    if (first)
        *first = false;
    const QString format = longForm ? QCoreApplication::translate("LXChartClass", " (min %1 / ⌀ %2 / max %3 %4)")
                                    : QCoreApplication::translate("LXChartClass", " (%1 / %2 / %3 %4)");
    const auto figure = [](double v) { return g_figureText(v, LEGEND_DECIMALS); };
    return name + format.arg(figure(stats.min), figure(stats.mean()), figure(stats.max), unit);
}
