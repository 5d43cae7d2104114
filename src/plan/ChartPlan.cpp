/*
 * Builds a chart plan from the settings and sample buffers in one pass over the data sets.
 * g_chartPlan first asks g_chartPlanKind whether there is anything to build, fills in what
 * concerns the whole chart, and then lets planSeries add the shown sets. The thinning passes share
 * one pair of scratch buffers, so the results of a set are taken out before the next set is
 * thinned. The name and legend helpers can also be called on their own, and give the same texts as
 * a build.
 */
#include "ChartPlan.h"

#include "PlainText.h"
#include "TimeAxisTicks.h"

#include <algorithm>

namespace {
// Looks at hidden data sets too, so one short set is enough to keep the old chart even when it
// would not be drawn.
bool hasTooFewSamples(const ChartSource& source, int setCount)
{
    return std::any_of(
        source.data, source.data + setCount, [](const _chartDataType* d) { return d->count < MIN_SAMPLES_TO_BUILD; });
}

TimeAxisPlan timeAxisPlan(bool print)
{
    TimeAxisPlan axis;
    axis.format = QLatin1String(TIME_AXIS_DATE_FORMAT);
    if (print) {
        axis.gridPenWidth = PRINT_AXIS_PEN_WIDTH;
        axis.linePenWidth = PRINT_AXIS_PEN_WIDTH;
    }
    return axis;
}

ValueAxisPlan valueAxisPlan(const settingsT& s, int i, bool first, bool print)
{
    ValueAxisPlan axis;
    // The range is corrected before the label format is chosen, because the format depends on the
    // magnitude of the range really shown.
    axis.range = g_valueAxisRange(s.axisMin[i], s.axisMax[i]);
    axis.labelFormat = g_valueAxisLabelFormat(s.decimals[i], axis.range);
    axis.title = g_literalMarkupText(g_buffer2QString(s.unit[i], UNIT_SIZE));
    axis.visible = (s.lineFlags[i] & LINE_AXIS) != 0;
    axis.right = (s.lineFlags[i] & LINE_AXIS_RIGHT) != 0;
    axis.grid = first;
    axis.gridPenWidth = first && print ? PRINT_AXIS_PEN_WIDTH : 0;
    // A hidden axis only gives its series the value range. Without labels, title and the ticks
    // between its ends the toolkit has no texts to lay out for it on every build; the first
    // axis keeps its ticks, which carry the grid.
    if (!axis.visible && !axis.grid) {
        axis.tickCount = 2;
        axis.texts = false;
    }
    // Sets the alpha byte to FF and leaves the colour alone: 0x00123456 becomes 0xFF123456.
    axis.textArgb = s.color[i] | 0xFF000000u;
    return axis;
}

// The series of every shown data set: one thinning pass each, which also gathers the legend
// statistics of the stats window when that window is one run of samples.
void planSeries(ChartPlan& plan, const ChartSource& src, int setCount, bool print)
{
    const settingsT& s = *src.settings;
    const int step = g_thinningStep(s.rangeCount, print, s.chartType);
    // The statistics follow the visible time window, while the points below are thinned over the
    // whole data range. The window is located in data set 0 and its result serves all sets.
    const SampleWindow statsWindow = plan.zoomed ? g_sampleWindow(*src.data[0], s.viewBegin, s.viewEnd)
                                                 : g_sampleWindow(*src.data[0], s.beginTime, s.endTime);
    bool firstStats = true;
    for (int i = 0; i < setCount; ++i) {
        // A skipped set leaves no gap in the plan: with set 0 hidden, set 1 becomes the first
        // series. This is why a series records its dataSet index.
        if (!(s.lineFlags[i] & LINE_ENABLED))
            continue;
        WindowStats stats;
        g_thinSamples(*src.data[i], s.beginTime, s.endTime, step, plan.stateMode ? src.stateLog : nullptr,
            *src.workData, src.workStates, &statsWindow, &stats);
        // The statistics gathered while thinning serve only for a contiguous window and a sum that
        // did not overflow; otherwise they are computed again in a separate pass.
        if (!statsWindow.contiguous || stats.sumOverflowed())
            stats = g_windowStats(*src.data[0], *src.data[i], statsWindow);
        // The bands must be read here, while the scratch buffers still hold the first shown set;
        // the next pass reuses them.
        if (plan.stateMode && plan.series.isEmpty())
            plan.bands = g_stateBandPoints(*src.workData, *src.workStates);

        SeriesPlan series;
        series.dataSet = i;
        series.spline = s.chartType != CHART_TYPE_LINE;
        series.penWidth = g_seriesPenWidth(s.lineWidth[i], print);
        series.penArgb = s.color[i];
        series.name = g_chartSeriesName(s, i);
        // firstStats lives outside the loop and is handed on by pointer, so the legend texts of
        // one build share it across the sets.
        series.legendText = g_chartLegendText(s, i, stats, &firstStats);
        series.points = g_seriesPoints(*src.workData);
        // The series list is still empty for the first shown set, whatever its index, so that
        // set's axis gets the grid. Appending the series earlier would leave the chart without
        // one.
        series.axis = valueAxisPlan(s, i, plan.series.isEmpty(), print);
        plan.series.append(series);
    }
}
} // namespace

ChartPlanKind g_chartPlanKind(const ChartSource& source)
{
    const settingsT& s = *source.settings;
    // A stored count may be negative or too large; the clamp keeps the loops within the arrays of
    // MAX_DATA_SETS entries.
    const int setCount = qBound(0, s.dataCount, MAX_DATA_SETS);
    if (setCount == 0 || hasTooFewSamples(source, setCount))
        return ChartPlanKind::KeepChart;
    const bool shown
        = std::any_of(s.lineFlags, s.lineFlags + setCount, [](quint32 f) { return (f & LINE_ENABLED) != 0; });
    return shown ? ChartPlanKind::Chart : ChartPlanKind::NothingShown;
}

ChartPlan g_chartPlan(const ChartSource& source, int width, ChartTarget target)
{
    ChartPlan plan;
    const settingsT& s = *source.settings;
    const int setCount = qBound(0, s.dataCount, MAX_DATA_SETS);
    // The plan returned here still has its default kind, KeepChart, and no series.
    if (g_chartPlanKind(source) == ChartPlanKind::KeepChart)
        return plan;
    const bool print = target == ChartTarget::Print;
    plan.width = width;
    plan.fonts = g_chartFontSizes(width);
    plan.legendVisible = g_legendAlignment(s.legendPos, &plan.legendAlignment);
    if (s.flags & SETTINGS_SHOW_TITLE)
        plan.title = g_literalMarkupText(g_buffer2QString(s.title, TITLE_SIZE));
    plan.timeAxis = timeAxisPlan(print);
    plan.stateMode = (s.flags & SETTINGS_STATE_MODE) != 0;
    plan.hover = !print;
    plan.zoomed = s.viewBegin != s.beginTime || s.viewEnd != s.endTime;
    plan.zoomBegin = s.viewBegin;
    plan.zoomEnd = s.viewEnd;
    planSeries(plan, source, setCount, print);
    plan.kind = plan.series.isEmpty() ? ChartPlanKind::NothingShown : ChartPlanKind::Chart;
    return plan;
}

bool g_legendAlignment(quint8 legendPos, Qt::Alignment* alignment)
{
    switch (legendPos) {
    case LEGEND_TOP:
        *alignment = Qt::AlignTop;
        return true;
    case LEGEND_RIGHT:
        *alignment = Qt::AlignRight;
        return true;
    case LEGEND_BOTTOM:
        *alignment = Qt::AlignBottom;
        return true;
    case LEGEND_LEFT:
        *alignment = Qt::AlignLeft;
        return true;
    default:
        *alignment = {};
        return false;
    }
}

QString g_chartLegendText(const settingsT& settings, int set, const WindowStats& stats, bool* first)
{
    // Name, unit and statistics are joined first and made literal once as a whole, so no part is
    // converted twice.
    return g_literalMarkupText(g_legendName(g_buffer2QString(settings.name[set], NAME_SIZE),
        g_buffer2QString(settings.unit[set], UNIT_SIZE), stats, first));
}

QString g_chartSeriesName(const settingsT& settings, int set)
{
    return g_literalMarkupText(g_buffer2QString(settings.name[set], NAME_SIZE));
}

bool g_planKeepsWidth(int width, int newWidth)
{
    const ChartFontSizes a = g_chartFontSizes(width);
    const ChartFontSizes b = g_chartFontSizes(newWidth);
    // Widths 1480 and 1519 both give 10, 18 and 10 points, so the plan stays; at 1520 the title
    // grows to 19 and a new plan is needed.
    return a.legend == b.legend && a.title == b.title && a.axis == b.axis;
}
