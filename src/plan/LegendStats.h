#pragma once

// Minimum, mean and maximum of a data set over a window of time, and the legend text that
// shows them.

#include "model/ChartModel.h"

#include <QString>

#include <cmath>
#include <limits>

struct WindowStats {
    double min = std::numeric_limits<double>::max();
    double max = -std::numeric_limits<double>::max();
    double sum = 0.0;
    qint64 count = 0;
    // The values' sum is sum x sumScale. The scale stays 1 unless the plain sum of huge values
    // (only a damaged file holds them) overflowed and g_windowStats took it again scaled down.
    double sumScale = 1.0;

    bool hasValues() const { return count > 0; }
    bool sumOverflowed() const { return count > 0 && !std::isfinite(sum); }
    double mean() const { return count > 0 ? sum / double(count) * sumScale : 0.0; }
};

// Adds the valid values among count values to stats.
void g_addValues(WindowStats& stats, const double* values, qint64 count);

// The sample indices whose time in data set 0 lies in [begin, end]; all data sets share data
// set 0's sample times. With rising times (every recording) they form one run
// first..last, which lets the statistics skip the time test per sample and lets them be
// gathered during the thinning pass.
struct SampleWindow {
    qint64 begin = 0;
    qint64 end = -1;
    int first = 0;
    int last = -1;
    bool contiguous = true;
};
SampleWindow g_sampleWindow(const _chartDataType& times, qint64 begin, qint64 end);

// Statistics of the valid values of `values` at the window's indices (read no further than
// values.count). A sum that overflows is taken again scaled down, so the mean stays finite.
WindowStats g_windowStats(const _chartDataType& times, const _chartDataType& values, const SampleWindow& window);

// The statistics of several data sets over one window, exactly the figures g_windowStats gives
// each of them (out receives one entry per set). Contiguous windows are read for several sets
// at once, whose sums then run side by side instead of waiting on each other; the legend
// figures of every wheel and drag step come from here.
void g_windowStatsOfSets(const _chartDataType& times, const _chartDataType* const* sets, int setCount,
    const SampleWindow& window, WindowStats* out);

// The legend name of a data set: its name, followed by the statistics when there are any.
// The first data set with statistics gets the long form that names the figures (and clears
// *first); later ones the short form. The figures have LEGEND_DECIMALS decimals, whatever
// the data set's own decimals; beyond FIXED_FORMAT_LIMIT (ChartFormat.h) with an exponent.
constexpr int LEGEND_DECIMALS = 2;
QString g_legendName(const QString& name, const QString& unit, const WindowStats& stats, bool* first);
