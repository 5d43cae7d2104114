#include "LXChartClass.h"

#include "ChartFormat.h"
#include "ChartThinning.h"
#include "LegendStats.h"
#include "ToolTipClass.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {
constexpr quint32 GREEN_BAND_COLOR = 0xFFC0FFC0u;
constexpr quint32 RED_BAND_COLOR = 0xFFFFC0C0u;
constexpr double STATE_AXIS_MAX = 8200.0;

QFont withPointSize(QFont font, int pointSize)
{
    if (pointSize >= 1)
        font.setPointSize(pointSize);
    return font;
}

QAreaSeries* makeBandArea(QLineSeries* upper, quint32 argb)
{
    auto* area = new QAreaSeries(upper);
    const QColor colour = QColor::fromRgba(argb);
    area->setColor(colour);
    area->setBorderColor(colour);
    area->setBrush(QBrush(colour, Qt::SolidPattern));
    return area;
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

void hideLegendMarkers(QChart* chart, QAbstractSeries* series)
{
    const auto markers = chart->legend()->markers(series);
    for (QLegendMarker* marker : markers)
        marker->setVisible(false);
}

void widenPen(QAbstractAxis* axis, bool grid, bool line)
{
    if (grid) {
        QPen pen = axis->gridLinePen();
        pen.setWidth(2);
        axis->setGridLinePen(pen);
    }
    if (line) {
        QPen pen = axis->linePen();
        pen.setWidth(2);
        axis->setLinePen(pen);
    }
}
} // namespace

void LXChartClass::m_displayChart(QtCharts::QChartView* view, bool print)
{
    if (view == nullptr)
        return;
    const int setCount = qBound(0, settings.dataCount, MAX_DATA_SETS);
    if (setCount == 0)
        return;
    for (int i = 0; i < setCount; ++i) {
        if (data[i]->count < 8)
            return;
    }
    const bool stateMode = (settings.flags & SETTINGS_STATE_MODE) != 0;

    // The previous pair stays with the chart that uses it; the new pair lives with the new chart.
    stateSeries1 = nullptr;
    stateSeries2 = nullptr;
    auto* chart = new QChart();
    if (stateMode) {
        stateSeries1 = new QLineSeries(chart);
        stateSeries2 = new QLineSeries(chart);
    }

    const ChartFontSizes fontSizes = g_chartFontSizes(view->width());
    chart->legend()->setFont(withPointSize(chart->legend()->font(), fontSizes.legend));
    // A legend above or below the plot is one row, where the toolkit shortens long statistics
    // texts; the full text then shows when the pointer rests on an entry.
    chart->legend()->setShowToolTips(true);
    chart->setTitleFont(withPointSize(chart->titleFont(), fontSizes.title));
    auto* timeAxis = new QDateTimeAxis();
    const QFont axisFont = withPointSize(timeAxis->labelsFont(), fontSizes.axis);

    switch (settings.legendPos) {
    case 1:
        chart->legend()->setAlignment(Qt::AlignTop);
        break;
    case 2:
        chart->legend()->setAlignment(Qt::AlignRight);
        break;
    case 3:
        chart->legend()->setAlignment(Qt::AlignBottom);
        break;
    case 4:
        chart->legend()->setAlignment(Qt::AlignLeft);
        break;
    default:
        chart->legend()->hide();
        break;
    }
    if (settings.flags & SETTINGS_SHOW_TITLE)
        chart->setTitle(g_buffer2QString(settings.title, TITLE_SIZE));

    const int step = g_thinningStep(settings.rangeCount, print, settings.chartType);
    // The legend statistics cover the stored view range (the data range when not zoomed).
    // They are gathered in the thinning pass and given to each series as its name, which is
    // what m_setMinMaxAvg would write after the build, without a second pass over the samples.
    const bool zoomed = settings.viewBegin != settings.beginTime || settings.viewEnd != settings.endTime;
    const SampleWindow statsWindow = zoomed ? g_sampleWindow(*data[0], settings.viewBegin, settings.viewEnd)
                                            : g_sampleWindow(*data[0], settings.beginTime, settings.endTime);
    bool firstStats = true;
    QLineSeries* shownSeries[MAX_DATA_SETS] = {};
    int shownSet[MAX_DATA_SETS] = {};
    int shownCount = 0;
    QAreaSeries* redArea = nullptr;
    QAreaSeries* greenArea = nullptr;
    for (int i = 0; i < setCount; ++i) {
        if (!(settings.lineFlags[i] & LINE_ENABLED))
            continue;
        QLineSeries* series = settings.chartType == 1 ? new QLineSeries() : new QSplineSeries();
        QPen pen = series->pen();
        pen.setWidth(settings.lineWidth[i] * (print ? 4 : 1));
        pen.setColor(QColor::fromRgba(settings.color[i]));
        series->setPen(pen);

        WindowStats stats;
        g_thinSamples(*data[i], settings.beginTime, settings.endTime, step, stateMode ? stateLog : nullptr, *workData,
            workStates, &statsWindow, &stats);
        if (!statsWindow.contiguous)
            stats = g_windowStats(*data[0], *data[i], statsWindow);
        series->setName(g_legendName(g_buffer2QString(settings.name[i], NAME_SIZE),
            g_buffer2QString(settings.unit[i], UNIT_SIZE), stats, &firstStats));
        // One hand-over of all points before the series joins the chart; appending them one
        // by one to an attached series costs several times the whole build.
        series->replace(g_seriesPoints(*workData));

        if (shownCount == 0 && stateMode) {
            const StateBandPoints bands = g_stateBandPoints(*workData, *workStates);
            stateSeries1->replace(rightToLeft(bands.green));
            stateSeries2->replace(rightToLeft(bands.red));
            redArea = makeBandArea(stateSeries2, RED_BAND_COLOR);
            greenArea = makeBandArea(stateSeries1, GREEN_BAND_COLOR);
            chart->addSeries(redArea);
            chart->addSeries(greenArea);
            hideLegendMarkers(chart, redArea);
            hideLegendMarkers(chart, greenArea);
        }
        chart->addSeries(series);
        shownSeries[shownCount] = series;
        shownSet[shownCount] = i;
        ++shownCount;
    }
    if (shownCount == 0) {
        delete timeAxis;
        chart->deleteLater();
        stateSeries1 = nullptr;
        stateSeries2 = nullptr;
        return;
    }

    timeAxis->setFormat(QStringLiteral("dd.MM.yyyy "));
    timeAxis->setLabelsAngle(270);
    timeAxis->setTickCount(31);
    timeAxis->setLabelsFont(axisFont);
    chart->addAxis(timeAxis, Qt::AlignBottom);
    if (print)
        widenPen(timeAxis, true, true);
    shownSeries[0]->attachAxis(timeAxis);
    if (stateMode) {
        redArea->attachAxis(timeAxis);
        greenArea->attachAxis(timeAxis);
    }

    for (int k = 0; k < shownCount; ++k) {
        const int i = shownSet[k];
        auto* axis = new QValueAxis();
        axis->setLabelFormat(g_valueAxisLabelFormat(settings.decimals[i]));
        axis->setTitleText(g_buffer2QString(settings.unit[i], UNIT_SIZE));
        const AxisRange range = g_valueAxisRange(settings.axisMin[i], settings.axisMax[i]);
        axis->setRange(range.min, range.max);
        axis->setTickCount(21);
        axis->setLineVisible(false);
        axis->setLabelsFont(axisFont);
        axis->setTitleFont(axisFont);
        axis->setGridLineVisible(k == 0);
        axis->setVisible((settings.lineFlags[i] & LINE_AXIS) != 0);
        chart->addAxis(axis, (settings.lineFlags[i] & LINE_AXIS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        if (print && k == 0)
            widenPen(axis, true, false);
        shownSeries[k]->attachAxis(axis);
        if (!print)
            connect(shownSeries[k], &QXYSeries::hovered, this, &LXChartClass::s_tooltip);
    }

    if (stateMode) {
        auto* stateAxis = new QValueAxis();
        stateAxis->setLabelFormat(QStringLiteral(" %i"));
        stateAxis->setRange(0.0, STATE_AXIS_MAX);
        stateAxis->setTickCount(21);
        stateAxis->setGridLineVisible(false);
        stateAxis->setLineVisible(false);
        stateAxis->setLabelsFont(axisFont);
        stateAxis->setTitleFont(axisFont);
        stateAxis->setVisible(false);
        chart->addAxis(stateAxis, Qt::AlignRight);
        redArea->attachAxis(stateAxis);
        greenArea->attachAxis(stateAxis);
    }

    if (!print) {
        chart->setAcceptHoverEvents(true);
        toolTip->m_setChart(chart);
        toolTip->setParentItem(chart);
        // Its anchor belonged to the previous chart; the next hover places it again.
        toolTip->hide();
    }

    QChart* previous = view->chart();
    view->setChart(chart);
    if (previous && previous != chart)
        previous->deleteLater();
    view->setRenderHint(QPainter::Antialiasing);

    if (zoomed) {
        QAbstractSeries* first = chart->series().first();
        QRectF area = chart->plotArea();
        area.setLeft(chart->mapToPosition(QPointF(double(settings.viewBegin), 128.0), first).x());
        area.setRight(chart->mapToPosition(QPointF(double(settings.viewEnd), 128.0), first).x());
        if (area.isValid())
            chart->zoomIn(area);
    }
}

void LXChartClass::m_setMinMaxAvg(QtCharts::QChart* chart, qint64 begin, qint64 end)
{
    if (chart == nullptr)
        return;
    const QList<QAbstractSeries*> series = chart->series();
    const int setCount = qBound(0, settings.dataCount, MAX_DATA_SETS);
    int position = (settings.flags & SETTINGS_STATE_MODE) ? 2 : 0;
    bool first = true;
    const SampleWindow window = g_sampleWindow(*data[0], begin, end);
    for (int i = 0; i < setCount; ++i) {
        if (!(settings.lineFlags[i] & LINE_ENABLED))
            continue;
        const WindowStats stats = g_windowStats(*data[0], *data[i], window);
        const QString name = g_legendName(g_buffer2QString(settings.name[i], NAME_SIZE),
            g_buffer2QString(settings.unit[i], UNIT_SIZE), stats, &first);
        if (position < series.size())
            series.at(position)->setName(name);
        ++position;
    }
}
