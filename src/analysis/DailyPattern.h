#pragma once

// The daily pattern of one data set: a grid with one row per local calendar day and one
// column per time of day at the sampling step, each cell the value sampled then. It shows
// when in the day a controller runs or humidity rises, and which days differ.
//
// Days and times of day are the computer's local ones, as the recording's times are: on the
// spring change the skipped hour stays empty, on the autumn change both passes of the
// repeated hour fall into the same cells, which then hold their mean. A cell without a
// sample, or with missing values only, is empty (NaN).

#include "model/ChartModel.h"

#include <QDate>
#include <QVector>

#include <cmath>

// The columns are never narrower than a minute nor wider than an hour.
constexpr qint64 PATTERN_MIN_STEP_MS = 60 * 1000;
constexpr qint64 PATTERN_MAX_STEP_MS = 3600 * 1000;
// Rows for every day from the first to the last; a recording whose times spread wider (a
// damaged clock) gets rows only for the days that hold samples.
constexpr int PATTERN_MAX_DAYS = 3660;

struct DailyPattern {
    qint64 stepMs = 0; // the length of a column
    int columns = 0;
    QVector<QDate> days;   // one per row, rising
    QVector<double> cells; // days.size() x columns, row by row; NaN where there is no value
    bool hasValues = false;
    double min = 0.0;
    double max = 0.0;

    double cell(int row, int column) const { return cells[row * columns + column]; }
    bool isEmpty() const { return days.isEmpty() || columns == 0; }
};

// The pattern of `values` over the samples whose time in data set 0 lies in [begin, end].
DailyPattern g_dailyPattern(const _chartDataType& times, const _chartDataType& values, qint64 begin, qint64 end);

// The column length for a sampling step: the step held between a minute and an hour and
// rounded to a length that divides a day.
qint64 g_patternStep(qint64 samplingStepMs);

// The position of a value between min and max, 0..1 (0.5 when they are equal).
inline double g_patternLevel(const DailyPattern& p, double value)
{
    if (!(p.max > p.min))
        return 0.5;
    const double level = (value - p.min) / (p.max - p.min);
    return level < 0.0 ? 0.0 : (level > 1.0 ? 1.0 : level);
}
