#include "LegendStats.h"

#include "ChartThinning.h"

#include <QCoreApplication>

WindowStats g_windowStats(const _chartDataType& times, const _chartDataType& values, qint64 begin, qint64 end)
{
    WindowStats st;
    const int n = qMin(qBound(0, times.count, MAX_SAMPLES), qBound(0, values.count, MAX_SAMPLES));
    for (int j = 0; j < n; ++j) {
        const qint64 t = times.time[j];
        if (t < begin || t > end)
            continue;
        const double v = values.value[j];
        if (g_isInvalidValue(v))
            continue;
        st.min = qMin(st.min, v);
        st.max = qMax(st.max, v);
        st.sum += v;
        ++st.count;
    }
    return st;
}

QString g_legendName(const QString& name, const QString& unit, const WindowStats& stats, bool* first)
{
    if (!stats.hasValues())
        return name;
    const bool longForm = first && *first;
    if (first)
        *first = false;
    const QString format = longForm ? QCoreApplication::translate("LXChartClass", " (min %1 / ⌀ %2 / max %3 %4)")
                                    : QCoreApplication::translate("LXChartClass", " (%1 / %2 / %3 %4)");
    const auto fixed = [](double v) { return QString::number(v, 'f', 2); };
    return name + format.arg(fixed(stats.min), fixed(stats.mean()), fixed(stats.max), unit);
}
