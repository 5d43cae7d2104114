#include "LXChartClass.h"

// Chart building; not built yet.

void LXChartClass::m_displayChart(QtCharts::QChartView* view, bool print)
{
    Q_UNUSED(view)
    Q_UNUSED(print)
}

void LXChartClass::m_setMinMaxAvg(QtCharts::QChart* chart, qint64 begin, qint64 end)
{
    Q_UNUSED(chart)
    Q_UNUSED(begin)
    Q_UNUSED(end)
}

void LXChartClass::s_formatChart()
{
}
