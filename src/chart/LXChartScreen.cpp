#include "LXChartClass.h"

#include "ToolTipClass.h"
#include "chartview/ChartAssembly.h"
#include "chartview/RowLegend.h"
#include "model/HelperThreads.h"
#include "plan/ChartPlan.h"

#include <QGraphicsLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {
QFont withPointSize(QFont font, int pointSize)
{
    if (pointSize >= 1)
        font.setPointSize(pointSize);
    return font;
}

// A font size of 0 (a chart too narrow for the smallest) leaves the toolkit's default, which
// a chart that had another size can no longer be given back in place.
bool hasEveryFontSize(const ChartFontSizes& fonts)
{
    return fonts.legend >= 1 && fonts.title >= 1 && fonts.axis >= 1;
}

// The plan's font sizes on a chart built with `before`, where the build put them: the legend,
// the title, and every axis's labels and (the value axes') titles. Only the sizes that
// change are set: each one lays the chart out again.
void applyFontSizes(QChart* chart, const ChartFontSizes& before, const ChartFontSizes& fonts)
{
    if (fonts.legend != before.legend)
        chart->legend()->setFont(withPointSize(chart->legend()->font(), fonts.legend));
    if (fonts.title != before.title)
        chart->setTitleFont(withPointSize(chart->titleFont(), fonts.title));
    if (fonts.axis == before.axis)
        return;
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(withPointSize(axis->labelsFont(), fonts.axis));
        if (qobject_cast<QValueAxis*>(axis))
            axis->setTitleFont(withPointSize(axis->titleFont(), fonts.axis));
    }
}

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
// toolkit's full layout. A RowLegend (above or below the plot, with the toolkit's legend
// hidden) only takes the new texts, and a new grid when a text outgrows its cell.
void setLegendTexts(QChart* chart, const QVector<LegendEntry>& entries)
{
    if (RowLegend* rows = RowLegend::of(chart)) {
        for (const LegendEntry& e : entries)
            rows->setText(e.series, e.text);
    }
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
    if (view == this)
        builtWidth = 0; // until a chart is built for this width
    m_refreshStateShares(model.settings.viewBegin, model.settings.viewEnd);
    const ChartSource source = m_chartSource();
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
    if (view == this) {
        builtWidth = view->width();
        shownChart = chart;
        shownCurves.clear();
        for (int k = 0; k < plan.series.size() && k < built.series.size(); ++k)
            shownCurves.append({built.series[k], plan.series[k].dataSet});
    }
}

int LXChartClass::m_dataSetOf(const QtCharts::QAbstractSeries* series) const
{
    for (const ShownCurve& curve : shownCurves) {
        if (curve.series == series)
            return curve.dataSet;
    }
    return -1;
}

void LXChartClass::m_resizeChart(const QSize& size)
{
    resize(size);
    QChart* shown = chart();
    if (builtWidth <= 0 || shown == nullptr) {
        m_displayChart(this, false);
        return;
    }
    // The fonts follow the width in steps; a width that changes them gets them on the shown
    // chart, which the toolkit then lays out again as at any resize.
    if (!g_planKeepsWidth(builtWidth, size.width())) {
        const ChartFontSizes before = g_chartFontSizes(builtWidth);
        const ChartFontSizes fonts = g_chartFontSizes(size.width());
        // The time axis' ticks are spaced for its font and rows of legend entries are laid
        // out for theirs: a new one of either takes a new build.
        if (!hasEveryFontSize(fonts) || !hasEveryFontSize(before) || fonts.axis != before.axis
            || (fonts.legend != before.legend && RowLegend::of(shown) != nullptr)) {
            m_displayChart(this, false);
            return;
        }
        applyFontSizes(shown, before, fonts);
        builtWidth = size.width();
    }
    // The callout's anchor moves with the curves; the next hover places it again.
    toolTip->hide();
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
    // The figures of the data sets the chart was built with, as their settings are now.
    const int setCount = qBound(0, model.settings.dataCount, MAX_DATA_SETS);
    const _chartDataType* shown[MAX_DATA_SETS];
    QVector<ShownCurve> curves;
    if (chart == shownChart) {
        for (const ShownCurve& curve : shownCurves) {
            if (curve.dataSet >= 0 && curve.dataSet < setCount && curves.size() < MAX_DATA_SETS) {
                shown[curves.size()] = model.data[curve.dataSet];
                curves.append(curve);
            }
        }
    }
    const int shownCount = curves.size();
    // The shown sets' figures in one pass; each wheel and drag step needs them.
    WindowStats stats[MAX_DATA_SETS];
    const std::function<void(int)> gather = [&](int) {
        g_windowStatsOfSets(*model.data[0], shown, shownCount, g_sampleWindow(*model.data[0], begin, end), stats);
    };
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
    bool first = true;
    for (int k = 0; k < shownCount; ++k)
        entries.append({curves[k].series, g_chartLegendText(model.settings, curves[k].dataSet, stats[k], &first)});
    setLegendTexts(chart, entries);
    m_refreshLimitFigures(begin, end);
}
