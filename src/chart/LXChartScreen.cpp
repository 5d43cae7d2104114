#include "LXChartClass.h"

#include "ToolTipClass.h"
#include "chartview/ChartAssembly.h"
#include "model/HelperThreads.h"
#include "plan/ChartPlan.h"

#include <QGraphicsLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

using namespace QtCharts;

namespace {
struct LegendEntry {
    QAbstractSeries* series;
    QString text;
};

// Gives the legend entries their new texts, and the legend the layout that shows them before
// the next paint. Any change of a series' name, and any legend change the toolkit itself
// lays out, lays out the whole chart again, where every axis re-lays its labels: about as
// long as a wheel or drag step's own work at the largest size. A legend above or below the
// plot keeps its place and height while only the figures change (the same entries carry
// figures, so the long form stays where it is): there its own layout is run again on its
// geometry, which shortens the entries and sets their tool tips as the toolkit's layout does.
// Any other change, and a legend at the side, whose width follows its texts, takes the
// toolkit's full layout.
void setLegendTexts(QChart* chart, const QVector<LegendEntry>& entries)
{
    QLegend* legend = chart->legend();
    bool changed = false;
    bool sameForm = true;
    for (const LegendEntry& e : entries) {
        QLegendMarker* marker = g_legendMarker(chart, e.series);
        if (marker == nullptr || marker->label() == e.text)
            continue;
        changed = true;
        // An entry without figures shows the series' name alone.
        const QString name = e.series->name();
        sameForm = sameForm && ((marker->label() == name) == (e.text == name));
        if (!e.text.isEmpty()) {
            marker->setLabel(e.text);
            continue;
        }
        // An empty text gives the entry back to the series' (empty) name, which the marker
        // only takes on a change of that name.
        marker->setLabel(QString());
        e.series->setName(QStringLiteral(" "));
        e.series->setName(name);
        sameForm = false;
    }
    if (!changed || !legend->isVisible() || legend->layout() == nullptr)
        return;
    const bool row = legend->isAttachedToChart() && (legend->alignment() & (Qt::AlignTop | Qt::AlignBottom));
    if (row && sameForm)
        legend->layout()->setGeometry(legend->layout()->geometry());
    else
        legend->layout()->invalidate();
}

} // namespace

void LXChartClass::m_displayChart(QtCharts::QChartView* view, bool print)
{
    if (view == nullptr)
        return;
    m_refreshStateShares(settings.viewBegin, settings.viewEnd);
    const ChartSource source{&settings, data, stateLog, workData, workStates};
    const ChartPlan plan = g_chartPlan(source, view->width(), print ? ChartTarget::Print : ChartTarget::Screen);
    if (plan.kind == ChartPlanKind::KeepChart)
        return;
    // The previous pair stays with the chart that uses it.
    stateSeries1 = nullptr;
    stateSeries2 = nullptr;
    if (plan.kind == ChartPlanKind::NothingShown)
        return;

    const AssembledChart built = g_assembleChart(plan);
    QChart* chart = built.chart;
    stateSeries1 = built.greenLine;
    stateSeries2 = built.redLine;
    if (plan.hover) {
        for (QLineSeries* series : built.series)
            connect(series, &QXYSeries::hovered, this, &LXChartClass::s_tooltip);
        chart->setAcceptHoverEvents(true);
        toolTip->m_setChart(chart);
        toolTip->setParentItem(chart);
        // Its anchor belonged to the previous chart; the next hover places it again.
        toolTip->hide();
    }
    g_installChart(view, chart, plan);
    m_shadeLimits(chart, plan.stateMode);
}

void LXChartClass::m_setMinMaxAvg(QtCharts::QChart* chart, qint64 begin, qint64 end)
{
    m_setMinMaxAvg(chart, begin, end, {});
}

void LXChartClass::m_setMinMaxAvg(
    QtCharts::QChart* chart, qint64 begin, qint64 end, const std::function<void()>& beside)
{
    if (chart == nullptr) {
        if (beside)
            beside();
        return;
    }
    const QList<QAbstractSeries*> series = chart->series();
    const int setCount = qBound(0, settings.dataCount, MAX_DATA_SETS);
    // The shown sets' figures in one pass; each wheel and drag step needs them.
    const _chartDataType* shown[MAX_DATA_SETS];
    int shownIndex[MAX_DATA_SETS];
    int shownCount = 0;
    for (int i = 0; i < setCount; ++i) {
        if (settings.lineFlags[i] & LINE_ENABLED) {
            shown[shownCount] = data[i];
            shownIndex[shownCount++] = i;
        }
    }
    WindowStats stats[MAX_DATA_SETS];
    const std::function<void(int)> gather
        = [&](int) { g_windowStatsOfSets(*data[0], shown, shownCount, g_sampleWindow(*data[0], begin, end), stats); };
    if (beside) {
        // The samples are only read, the chart only touched here: the figures of the largest
        // recordings take a few milliseconds that the zoom or scroll of the curves now covers.
        HelperThreads helper;
        helper.start(1, 1, gather);
        beside();
        helper.help(); // when no helper thread could be started
        if (!helper.join())
            gather(0);
    } else {
        gather(0);
    }
    QVector<LegendEntry> entries;
    int position = g_firstDataSeriesPosition(settings);
    bool first = true;
    for (int k = 0; k < shownCount; ++k) {
        const QString text = g_chartLegendText(settings, shownIndex[k], stats[k], &first);
        if (position < series.size())
            entries.append({series.at(position), text});
        ++position;
    }
    setLegendTexts(chart, entries);
    m_refreshLimitFigures(begin, end);
}
