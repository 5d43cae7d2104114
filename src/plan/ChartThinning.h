#pragma once

// Reduction of a data set to a bounded number of chart points and the point sequences the
// chart's series are made of. Plain functions over the model's flat buffers, so every rule
// can be checked without a window.

#include "LegendStats.h"
#include "SampleValidity.h"
#include "model/ChartModel.h"

#include <QPointF>
#include <QVector>

constexpr int SCREEN_POINT_LIMIT = 2048;
constexpr int PRINT_POINT_LIMIT = 4096;

// settingsT::chartType: CHART_TYPE_LINE draws straight lines, every other value splines;
// CHART_TYPE_COARSE_SPLINE also thins four times as hard, as splines cost much more per point.
constexpr quint8 CHART_TYPE_LINE = 1;
constexpr quint8 CHART_TYPE_COARSE_SPLINE = 2;
constexpr int COARSE_SPLINE_STEP_FACTOR = 4;

// The band lines run from a point's state code up to the code plus this, far above every
// code, so that an area under them fills the plot's height on the hidden state axis.
constexpr int STATE_BAND_OFFSET = 8192;

// Samples per thinning window: the smallest s >= 1 with rangeCount / s <= the point limit
// (2048 on the screen, 4096 when printing), four times that for CHART_TYPE_COARSE_SPLINE.
int g_thinningStep(qint32 rangeCount, bool print, int chartType);

// Thins src into out: windows of `step` samples whose first sample lies in [begin, end];
// samples before such a window are passed over one at a time. A window's time is the
// truncated mean of its times, its value the mean of its values or VALUE_MISSING when one of
// them is invalid. With a state log, outStates receives the code of the window's middle
// sample. Returns the number of points (also stored as the counts of out and outStates).
// With a contiguous statsWindow, the legend statistics of src over that window are gathered
// into *stats in the same pass (exactly the figures of g_windowStats), so a build reads each
// sample once.
int g_thinSamples(const _chartDataType& src, qint64 begin, qint64 end, int step, const _stateLogType* stateLog,
    _chartDataType& out, _stateLogType* outStates, const SampleWindow* statsWindow = nullptr,
    WindowStats* stats = nullptr);

// The points of a line series from thinned samples: valid points as they are; an invalid
// value only at the first or last point, drawn at 0; invalid inner points are left out so
// the line joins their neighbours.
QVector<QPointF> g_seriesPoints(const _chartDataType& thinned);

// Upper lines of the two state band areas. The green area is filled while the controller
// runs (state code above 10), the red one otherwise; each band change adds a vertical edge
// (two points, from the code to the code plus STATE_BAND_OFFSET) to both lines, and the last
// point closes the open band.
struct StateBandPoints {
    QVector<QPointF> green;
    QVector<QPointF> red;
};
StateBandPoints g_stateBandPoints(const _chartDataType& thinned, const _stateLogType& states);
