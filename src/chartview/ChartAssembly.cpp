#include "ChartAssembly.h"

#include "RowLegend.h"
#include "plan/ChartPlan.h"
#include "plan/TimeAxisTicks.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHash>
#include <QPainter>
#include <QSignalBlocker>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {
QFont withPointSize(QFont font, int pointSize)
{
    if (pointSize >= 1)
        font.setPointSize(pointSize);
    return font;
}

// A pen width of 0 in a plan keeps the toolkit's pen.
void setPenWidths(QAbstractAxis* axis, int gridWidth, int lineWidth)
{
    if (gridWidth > 0) {
        QPen pen = axis->gridLinePen();
        pen.setWidth(gridWidth);
        axis->setGridLinePen(pen);
    }
    if (lineWidth > 0) {
        QPen pen = axis->linePen();
        pen.setWidth(lineWidth);
        axis->setLinePen(pen);
    }
}

// The toolkit's antialiased fill keeps the coverage cells of each pixel row in a list sorted
// by x that it searches from the left for every new cell. An outline that crosses each row
// from left to right therefore costs the square of its crossings per row: a band area with
// some 650 full-height edges took a third of a second to fill, on every rebuild. Traced from
// right to left, each new cell goes to the head of its row's list. The polygon is the same, so
// is the picture (to a rounding step of the edge pixels); the band rule itself
// (g_stateBandPoints) runs in time order.
QVector<QPointF> rightToLeft(const QVector<QPointF>& points)
{
    return QVector<QPointF>(points.crbegin(), points.crend());
}

QAreaSeries* makeBandArea(QLineSeries* upper, const QVector<QPointF>& points, quint32 argb)
{
    upper->replace(rightToLeft(points));
    auto* area = new QAreaSeries(upper);
    const QColor colour = QColor::fromRgba(argb);
    area->setColor(colour);
    area->setBorderColor(colour);
    area->setBrush(QBrush(colour, Qt::SolidPattern));
    return area;
}

QLegendMarker* legendMarker(QChart* chart, QAbstractSeries* series)
{
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    return markers.isEmpty() ? nullptr : markers.first();
}

void hideLegendMarkers(QChart* chart, QAbstractSeries* series)
{
    const auto markers = chart->legend()->markers(series);
    for (QLegendMarker* marker : markers)
        marker->setVisible(false);
}

QChart* makeChart(const ChartPlan& plan)
{
    auto* chart = new QChart();
    chart->legend()->setFont(withPointSize(chart->legend()->font(), plan.fonts.legend));
    // Where the toolkit's legend still shortens an entry (a side legend in a very small chart),
    // the full text shows when the pointer rests on it. Above or below the plot a RowLegend
    // takes its place.
    chart->legend()->setShowToolTips(true);
    chart->setTitleFont(withPointSize(chart->titleFont(), plan.fonts.title));
    if (plan.legendVisible)
        chart->legend()->setAlignment(plan.legendAlignment);
    else
        chart->legend()->hide();
    if (!plan.title.isEmpty())
        chart->setTitle(plan.title);
    return chart;
}

QLineSeries* makeSeries(const SeriesPlan& plan)
{
    QLineSeries* series = plan.spline ? new QSplineSeries() : new QLineSeries();
    QPen pen = series->pen();
    pen.setWidth(plan.penWidth);
    pen.setColor(QColor::fromRgba(plan.penArgb));
    series->setPen(pen);
    series->setName(plan.name);
    // One hand-over of all points before the series joins the chart; appending them one
    // by one to an attached series costs several times the whole build.
    series->replace(plan.points);
    return series;
}

// Keeps the ticks of the time axis on round local times for its visible range and the plot's
// width. The toolkit's own date-time axis only divides the range evenly from its start; a
// category axis over the same milliseconds takes ticks and labels from us.
//
// A zoom or drag step changes the axis' minimum and maximum before the axis lays out its
// labels for the new range, so the new ticks are in place for that layout and the chart is not
// laid out again. A new plot width comes with a layout of the chart; only when it changes the
// ticks is the chart laid out once more.
class TimeAxisTicker : public QObject {
public:
    TimeAxisTicker(QCategoryAxis* axis, QChart* chart, double labelPitch, double width)
        : QObject(axis)
        , axis_(axis)
        , labelPitch_(labelPitch)
        , width_(width)
    {
        connect(axis, &QValueAxis::minChanged, this, [this] { refresh(false); });
        connect(axis, &QValueAxis::maxChanged, this, [this] { refresh(false); });
        connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
            if (plot.width() > 0.0 && plot.width() != width_) {
                width_ = plot.width();
                refresh(true);
            }
        });
    }

private:
    void refresh(bool relayout)
    {
        // A range beyond the 64-bit milliseconds (not a number, or from a damaged file) gets
        // no ticks; g_timeAxisTicks itself keeps to the calendar's years.
        constexpr double MS_LIMIT = 9.0e18;
        const double lo = axis_->min();
        const double hi = axis_->max();
        const TimeAxisTicks next = lo > -MS_LIMIT && hi < MS_LIMIT
            ? g_timeAxisTicks(qint64(std::ceil(lo)), qint64(std::floor(hi)), width_, labelPitch_)
            : TimeAxisTicks();
        if (sameTicks(next.ticks))
            return;
        ticks_ = next.ticks;
        // Without a new layout the axis takes the ticks with the range change under way.
        const QSignalBlocker quiet(relayout ? nullptr : axis_);
        const QStringList old = axis_->categoriesLabels();
        for (const QString& label : old)
            axis_->remove(label);
        axis_->setStartValue(axis_->min());
        // The axis keys its categories by label; a time of day that recurs on another day is
        // told apart by invisible zero-width spaces.
        QHash<QString, int> seen;
        for (const TimeTick& tick : ticks_) {
            int& repeats = seen[tick.label];
            axis_->append(tick.label + QString(repeats++, QChar(0x200B)), double(tick.time));
        }
    }

    bool sameTicks(const QVector<TimeTick>& next) const
    {
        return std::equal(ticks_.cbegin(), ticks_.cend(), next.cbegin(), next.cend(),
            [](const TimeTick& a, const TimeTick& b) { return a.time == b.time && a.label == b.label; });
    }

    QCategoryAxis* axis_;
    double labelPitch_;
    double width_;
    QVector<TimeTick> ticks_;
};

// The plot's width before the chart is laid out: the chart less the room of the visible value
// axes and of a legend at the side, so that the first layout mostly has the right ticks.
double estimatedPlotWidth(const ChartPlan& plan, const QFont& axisFont)
{
    const QFontMetricsF metrics(axisFont);
    double width = plan.width - 2.0 * metrics.height(); // the chart's margins
    for (const SeriesPlan& s : plan.series) {
        if (s.axis.visible)
            width -= metrics.horizontalAdvance(QStringLiteral(" -000.0")) + 2.0 * metrics.height();
    }
    if (plan.legendVisible && (plan.legendAlignment & (Qt::AlignLeft | Qt::AlignRight)))
        width -= plan.width / 5.0;
    return qMax(width, 1.0);
}

// The time axis; its default label font, at the plan's size, is the font of every axis.
QCategoryAxis* makeTimeAxis(const ChartPlan& plan, QFont* axisFont)
{
    auto* axis = new QCategoryAxis();
    *axisFont = withPointSize(axis->labelsFont(), plan.fonts.axis);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsAngle(plan.timeAxis.labelsAngle);
    axis->setLabelsFont(*axisFont);
    return axis;
}

// Colours and fonts are set before the axis joins the chart, whose theme then leaves them.
QValueAxis* makeValueAxis(const ValueAxisPlan& plan, const QFont& font)
{
    auto* axis = new QValueAxis();
    axis->setLabelFormat(plan.labelFormat);
    axis->setTitleText(plan.title);
    axis->setRange(plan.range.min, plan.range.max);
    axis->setTickCount(plan.tickCount);
    axis->setLabelsVisible(plan.texts);
    axis->setTitleVisible(plan.texts);
    axis->setLineVisible(false);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    const QBrush text(QColor::fromRgba(plan.textArgb));
    axis->setLabelsBrush(text);
    axis->setTitleBrush(text);
    axis->setGridLineVisible(plan.grid);
    axis->setVisible(plan.visible);
    return axis;
}

QValueAxis* makeStateAxis(const QFont& font)
{
    auto* axis = new QValueAxis();
    axis->setLabelFormat(QStringLiteral(" %i"));
    axis->setRange(0.0, STATE_AXIS_MAX);
    axis->setTickCount(VALUE_AXIS_TICKS);
    axis->setGridLineVisible(false);
    axis->setLineVisible(false);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    axis->setVisible(false);
    return axis;
}

void addSeries(AssembledChart& built, const ChartPlan& plan)
{
    QChart* chart = built.chart;
    for (const SeriesPlan& s : plan.series) {
        QLineSeries* series = makeSeries(s);
        if (built.series.isEmpty() && plan.stateMode) {
            // The band lines live with the chart that uses them.
            built.greenLine = new QLineSeries(chart);
            built.redLine = new QLineSeries(chart);
            built.redArea = makeBandArea(built.redLine, plan.bands.red, RED_BAND_ARGB);
            built.greenArea = makeBandArea(built.greenLine, plan.bands.green, GREEN_BAND_ARGB);
            chart->addSeries(built.redArea);
            chart->addSeries(built.greenArea);
            hideLegendMarkers(chart, built.redArea);
            hideLegendMarkers(chart, built.greenArea);
        }
        chart->addSeries(series);
        // The series keeps the data set's name; its legend entry carries the statistics, which
        // every wheel and drag step renews (see m_setMinMaxAvg). An empty text leaves the
        // entry to the series' name, which is then empty too.
        QLegendMarker* marker = legendMarker(chart, series);
        if (marker && !s.legendText.isEmpty())
            marker->setLabel(s.legendText);
        built.series.append(series);
    }
    // Above or below the plot the entries go into rows of their own, uncut.
    if (plan.legendVisible && (plan.legendAlignment & (Qt::AlignTop | Qt::AlignBottom))) {
        QVector<RowLegend::Entry> entries;
        for (int k = 0; k < plan.series.size(); ++k)
            entries.append({built.series[k], plan.series[k].penArgb, plan.series[k].legendText});
        RowLegend::install(chart, plan.legendAlignment, chart->legend()->font(), entries, plan.width);
    }
}

// The time axis belongs to the first series and the band areas; the other series span the
// same times on their own points.
void addAxes(const AssembledChart& built, const ChartPlan& plan)
{
    QChart* chart = built.chart;
    if (built.series.isEmpty()) // a plan that builds always shows a series
        return;
    QFont axisFont;
    QCategoryAxis* timeAxis = makeTimeAxis(plan, &axisFont);
    new TimeAxisTicker(timeAxis, chart, QFontMetricsF(axisFont).height() * plan.timeAxis.labelPitch,
        estimatedPlotWidth(plan, axisFont));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    setPenWidths(timeAxis, plan.timeAxis.gridPenWidth, plan.timeAxis.linePenWidth);
    built.series.first()->attachAxis(timeAxis);
    const bool bands = plan.stateMode && built.redArea && built.greenArea;
    if (bands) {
        built.redArea->attachAxis(timeAxis);
        built.greenArea->attachAxis(timeAxis);
    }
    for (int k = 0; k < plan.series.size(); ++k) {
        const ValueAxisPlan& a = plan.series[k].axis;
        QValueAxis* axis = makeValueAxis(a, axisFont);
        chart->addAxis(axis, a.right ? Qt::AlignRight : Qt::AlignLeft);
        setPenWidths(axis, a.gridPenWidth, 0);
        built.series[k]->attachAxis(axis);
    }
    if (bands) {
        QValueAxis* stateAxis = makeStateAxis(axisFont);
        chart->addAxis(stateAxis, Qt::AlignRight);
        built.redArea->attachAxis(stateAxis);
        built.greenArea->attachAxis(stateAxis);
    }
}

// The stored zoom: the plot area cut to the view window's times, mapped through the first
// series; the vertical extent stays the plot area's.
void applyZoom(QChart* chart, const ChartPlan& plan)
{
    constexpr double ANY_VALUE = 128.0; // only the horizontal position is used
    QAbstractSeries* first = chart->series().first();
    QRectF area = chart->plotArea();
    area.setLeft(chart->mapToPosition(QPointF(double(plan.zoomBegin), ANY_VALUE), first).x());
    area.setRight(chart->mapToPosition(QPointF(double(plan.zoomEnd), ANY_VALUE), first).x());
    if (area.isValid())
        chart->zoomIn(area);
}

} // namespace

// The order the toolkit lays out best: the series (the band areas before the first one), then
// the axes.
AssembledChart g_assembleChart(const ChartPlan& plan)
{
    AssembledChart built;
    built.chart = makeChart(plan);
    addSeries(built, plan);
    addAxes(built, plan);
    return built;
}

void g_installChart(QtCharts::QChartView* view, QtCharts::QChart* chart, const ChartPlan& plan)
{
    QChart* previous = view->chart();
    view->setChart(chart);
    if (previous && previous != chart)
        previous->deleteLater();
    view->setRenderHint(QPainter::Antialiasing);
    if (plan.zoomed)
        applyZoom(chart, plan);
}

void g_layOutChart(QChart* chart)
{
    if (chart == nullptr)
        return;
    // The legend first: the chart's layout places it at the size its entries then ask for.
    for (QGraphicsWidget* item :
        {static_cast<QGraphicsWidget*>(chart->legend()), static_cast<QGraphicsWidget*>(chart)}) {
        if (item && item->layout())
            item->layout()->activate();
    }
}

QLegendMarker* g_legendMarker(QChart* chart, QAbstractSeries* series)
{
    return legendMarker(chart, series);
}
