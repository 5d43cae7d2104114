#pragma once

// The chart a build shows, worked out from the model without any widget: which data sets
// become series and with which points, pens, names and value axes, the time axis, legend,
// title, font sizes, state bands and the stored zoom. The chart object turns a plan into the
// toolkit's chart objects; the screen, the print page and any off-screen view of another
// width all build from the same plan. Texts in a plan are in the form the chart's text items
// show literally (g_literalMarkupText).

#include "ChartFormat.h"
#include "ChartThinning.h"
#include "LegendStats.h"
#include "ShadedSpan.h"
#include "model/ChartModel.h"

#include <QPointF>
#include <QString>
#include <QVector>

// settingsT::legendPos; every other value hides the legend.
constexpr quint8 LEGEND_TOP = 1;
constexpr quint8 LEGEND_RIGHT = 2;
constexpr quint8 LEGEND_BOTTOM = 3;
constexpr quint8 LEGEND_LEFT = 4;

// Every data set of the project needs this many samples, or the build keeps the old chart.
constexpr int MIN_SAMPLES_TO_BUILD = 8;

// With the state mode the red and the green band area come first among the chart's series,
// so the series of the k-th shown data set is series k + STATE_BAND_SERIES.
constexpr int STATE_BAND_SERIES = 2;
// The hidden state axis ends near the band tops (code + STATE_BAND_OFFSET), so the bands
// fill the plot's height.
constexpr double STATE_AXIS_MAX = 8200.0;
constexpr quint32 GREEN_BAND_ARGB = 0xFFC0FFC0u;
constexpr quint32 RED_BAND_ARGB = 0xFFFFC0C0u;

constexpr int VALUE_AXIS_TICKS = 21;
constexpr int TIME_AXIS_LABEL_ANGLE = 270;
// Room of one time axis label along the axis, in lines of the axis font (its labels stand
// upright): about as dense as the labels can be read, and never so dense that they crowd.
constexpr double TIME_AXIS_LABEL_PITCH = 3.0;
// Grid and axis lines of the print variant; 0 in a plan keeps the toolkit's pen width.
constexpr int PRINT_AXIS_PEN_WIDTH = 2;

enum class ChartTarget { Screen, Print };

// What a build does: keep the view's chart (a project without data sets, or one with a data
// set of fewer than MIN_SAMPLES_TO_BUILD samples), drop the band series but keep the chart
// (no data set shown), or show the planned chart.
enum class ChartPlanKind { KeepChart, NothingShown, Chart };

struct ValueAxisPlan {
    QString labelFormat;
    QString title; // the unit
    AxisRange range;
    bool visible = false;
    bool right = false;
    bool grid = false;
    int tickCount = VALUE_AXIS_TICKS;
    bool texts = true; // labels and title
    int gridPenWidth = 0;
    // Labels and title in the data set's colour (made opaque), so that each axis shows which
    // curve it belongs to.
    quint32 textArgb = 0;
};

struct SeriesPlan {
    int dataSet = 0;
    bool spline = false;
    int penWidth = LINE_WIDTH_MIN;
    quint32 penArgb = 0;
    QString name;       // the data set's name
    QString legendText; // its legend entry, with the statistics of the stats window
    QVector<QPointF> points;
    ValueAxisPlan axis;
};

// The time axis' ticks follow its visible range and the plot's width (g_timeAxisTicks); format
// is the label form of ticks at least a day apart.
struct TimeAxisPlan {
    QString format;
    int labelsAngle = TIME_AXIS_LABEL_ANGLE;
    double labelPitch = TIME_AXIS_LABEL_PITCH;
    int gridPenWidth = 0;
    int linePenWidth = 0;
};

struct ChartPlan {
    ChartPlanKind kind = ChartPlanKind::KeepChart;
    int width = 0; // of the chart the plan is made for
    ChartFontSizes fonts;
    bool legendVisible = false;
    Qt::Alignment legendAlignment;
    QString title; // empty when not shown
    TimeAxisPlan timeAxis;
    QVector<SeriesPlan> series; // the shown data sets in index order
    // The state bands and the hidden state axis; the band lines follow the first series' points.
    bool stateMode = false;
    StateBandPoints bands;
    // Screen builds report the pointer over a curve to the callout.
    bool hover = false;
    // The stored time zoom, re-applied to the built chart when it differs from the data range.
    bool zoomed = false;
    qint64 zoomBegin = 0;
    qint64 zoomEnd = 0;
};

// The model a plan is made from, and the scratch buffers its thinning passes use.
struct ChartSource {
    const settingsT* settings = nullptr;
    const _chartDataType* const* data = nullptr; // MAX_DATA_SETS buffers
    const _stateLogType* stateLog = nullptr;
    _chartDataType* workData = nullptr;
    _stateLogType* workStates = nullptr;
    // Spans shaded behind the curves (limit episodes); none when null.
    const QVector<ShadedSpan>* shadedSpans = nullptr;
};

// The plan of a chart `width` pixels wide (the fonts follow the width).
ChartPlan g_chartPlan(const ChartSource& source, int width, ChartTarget target);

// The kind of the plan g_chartPlan makes of source, without thinning a sample: for a caller
// that only needs to know whether there is a chart.
ChartPlanKind g_chartPlanKind(const ChartSource& source);

// Whether a chart planned `width` pixels wide has the same plan at `newWidth` (everything the
// plan takes from the width is the same), so that a resize needs only the toolkit's layout
// of the chart that is shown.
bool g_planKeepsWidth(int width, int newWidth);

// Legend placement of a legendPos; false (and no alignment) for a hidden legend.
bool g_legendAlignment(quint8 legendPos, Qt::Alignment* alignment);

// The legend entry of data set `set` with the given statistics (see g_legendName), as the
// chart shows it; the build and every later statistics pass give the series' legend marker it.
QString g_chartLegendText(const settingsT& settings, int set, const WindowStats& stats, bool* first);

// The series name of data set `set`: its name alone, in the form the chart shows literally.
QString g_chartSeriesName(const settingsT& settings, int set);
