#pragma once

// The toolkit's chart objects of a chart plan. The chart object builds its screen chart with
// them and adds the pointer hooks; the print page builds into an off-screen view of its own,
// with no chart object needed.

#include "plan/ChartPlan.h"

#include <QVector>

namespace QtCharts {
class QAbstractSeries;
class QAreaSeries;
class QChart;
class QChartView;
class QLegendMarker;
class QLineSeries;
} // namespace QtCharts

// The series (the band areas before the first one) and the axes of a plan that shows a chart.
// The band lines are children of the chart, which keeps using them.
struct AssembledChart {
    QtCharts::QChart* chart = nullptr;
    QVector<QtCharts::QLineSeries*> series;
    QtCharts::QLineSeries* greenLine = nullptr;
    QtCharts::QLineSeries* redLine = nullptr;
    QtCharts::QAreaSeries* greenArea = nullptr;
    QtCharts::QAreaSeries* redArea = nullptr;
};

// For a plan of kind ChartPlanKind::Chart only.
AssembledChart g_assembleChart(const ChartPlan& plan);

// Installs chart in view (the view's previous chart is deleted later, never during the build),
// switches on antialiasing and re-applies the plan's stored time zoom.
void g_installChart(QtCharts::QChartView* view, QtCharts::QChart* chart, const ChartPlan& plan);

// Lays out the chart and its legend now, as their pending layout requests would before the
// next paint, so that a chart about to be painted has its final geometry.
void g_layOutChart(QtCharts::QChart* chart);

// The legend entry of a series, or null when the legend has none.
QtCharts::QLegendMarker* g_legendMarker(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series);
