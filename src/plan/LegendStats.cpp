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
    if (end < begin)
        return w;
    // t lies in [begin, end] when its distance above begin, taken modulo 2^64, is at most the
    // window's length: one comparison a sample.
    const quint64 from = quint64(begin);
    const quint64 length = quint64(end) - from;
    const qint64* t = times.time;
    const auto inside = [&](int j) { return quint64(t[j]) - from <= length; };
    // Up to the window, through it and past it; only times that do not rise bring samples
    // into the window after its first run.
    int j = 0;
    while (j < n && !inside(j))
        ++j;
    if (j == n)
        return w;
    w.first = j;
    while (j < n && inside(j))
        ++j;
    w.last = j - 1;
    for (; j < n; ++j) {
        if (inside(j)) {
            w.contiguous = false;
            w.last = j;
        }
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

namespace {
// g_addValues over the same count of values of Sets data sets at once: per set the same order
// of summation and the same block test, so the same figures to the last bit.
template <int Sets> void addValuesSideBySide(WindowStats* stats, const double* const* values, qint64 count)
{
    constexpr qint64 BLOCK = 64;
    double total[Sets];
    double low[Sets];
    double high[Sets];
    qint64 n[Sets];
    for (int s = 0; s < Sets; ++s) {
        total[s] = stats[s].sum;
        low[s] = stats[s].min;
        high[s] = stats[s].max;
        n[s] = 0;
    }
    for (qint64 from = 0; from < count; from += BLOCK) {
        const qint64 size = qMin(BLOCK, count - from);
        double before[Sets];
        double blockLow[Sets];
        double blockHigh[Sets];
        for (int s = 0; s < Sets; ++s) {
            before[s] = total[s];
            blockLow[s] = std::numeric_limits<double>::max();
            blockHigh[s] = -blockLow[s];
        }
        for (qint64 k = 0; k < size; ++k) {
            for (int s = 0; s < Sets; ++s) {
                const double v = values[s][from + k];
                total[s] += v;
                blockLow[s] = qMin(blockLow[s], v);
                blockHigh[s] = qMax(blockHigh[s], v);
            }
        }
        for (int s = 0; s < Sets; ++s) {
            if (blockLow[s] > SENSOR_RANGE_LOW && blockHigh[s] < SENSOR_RANGE_HIGH && !std::isnan(total[s])) {
                low[s] = qMin(low[s], blockLow[s]);
                high[s] = qMax(high[s], blockHigh[s]);
                n[s] += size;
                continue;
            }
            total[s] = before[s];
            const double* v = values[s] + from;
            for (qint64 k = 0; k < size; ++k) {
                if (g_isInvalidValue(v[k]))
                    continue;
                total[s] += v[k];
                low[s] = qMin(low[s], v[k]);
                high[s] = qMax(high[s], v[k]);
                ++n[s];
            }
        }
    }
    for (int s = 0; s < Sets; ++s) {
        stats[s].sum = total[s];
        stats[s].min = low[s];
        stats[s].max = high[s];
        stats[s].count += n[s];
    }
}
} // namespace

void g_windowStatsOfSets(const _chartDataType& times, const _chartDataType* const* sets, int setCount,
    const SampleWindow& window, WindowStats* out)
{
    // Four sums side by side keep the adder busy; more gain nothing.
    constexpr int GROUP = 4;
    const int timeCount = qBound(0, times.count, MAX_SAMPLES);
    int s = 0;
    while (window.contiguous && s + GROUP <= setCount) {
        // The run every set of the group holds; each set's own rest follows on its own.
        int last = qMin(window.last, timeCount - 1);
        for (int g = 0; g < GROUP; ++g)
            last = qMin(last, qBound(0, sets[s + g]->count, MAX_SAMPLES) - 1);
        const double* values[GROUP];
        for (int g = 0; g < GROUP; ++g) {
            out[s + g] = WindowStats();
            values[g] = sets[s + g]->value + window.first;
        }
        if (last >= window.first)
            addValuesSideBySide<GROUP>(out + s, values, qint64(last) - window.first + 1);
        for (int g = 0; g < GROUP; ++g) {
            WindowStats& st = out[s + g];
            const int own = qMin(qMin(window.last, timeCount - 1), qBound(0, sets[s + g]->count, MAX_SAMPLES) - 1);
            const int from = qMax(window.first, last + 1);
            if (own >= from)
                g_addValues(st, sets[s + g]->value + from, qint64(own) - from + 1);
            if (st.sumOverflowed())
                st = g_windowStats(times, *sets[s + g], window);
        }
        s += GROUP;
    }
    for (; s < setCount; ++s)
        out[s] = g_windowStats(times, *sets[s], window);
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
