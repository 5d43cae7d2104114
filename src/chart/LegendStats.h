#pragma once

// Minimum, mean and maximum of a data set over a window of time, and the legend text that
// shows them.

#include "model/ChartModel.h"

#include <QString>

#include <limits>

struct WindowStats {
    double min = std::numeric_limits<double>::max();
    double max = -std::numeric_limits<double>::max();
    double sum = 0.0;
    qint64 count = 0;

    bool hasValues() const { return count > 0; }
    double mean() const { return count > 0 ? sum / double(count) : 0.0; }
};

// Statistics of the valid values of `values` at every sample index whose time in `times`
// (data set 0: all data sets share its sample times) lies in [begin, end].
WindowStats g_windowStats(const _chartDataType& times, const _chartDataType& values, qint64 begin, qint64 end);

// The legend name of a data set: its name, followed by the statistics when there are any.
// The first data set with statistics gets the long form that names the figures (and clears
// *first); later ones the short form.
QString g_legendName(const QString& name, const QString& unit, const WindowStats& stats, bool* first);
