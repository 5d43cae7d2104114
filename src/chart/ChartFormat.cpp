/*
 * Computes chart fonts, label formats and axis ranges from plain numbers, keeping no state.
 */
#include "ChartFormat.h"

#include <cmath>

ChartFontSizes g_chartFontSizes(int width)
{
    const auto size = [](int pt) { return pt >= 1 ? pt : 0; };
    ChartFontSizes s;
    s.legend = size(width / 148);
    s.title = size(width / 80);
    s.axis = size(width / 140);
    return s;
}

QString g_valueAxisLabelFormat(int decimals)
{
    return QStringLiteral(" %.%1f").arg(decimals);
}

AxisRange g_valueAxisRange(double min, double max)
{
    // This test comes first because every comparison with NaN is false, so NaN would otherwise
    // reach the last return.
    if (!std::isfinite(min) || !std::isfinite(max))
        return {0.0, 100.0};
    if (min > max)
        return {max, min};
    if (min == max)
        return {min - 1.0, max + 1.0};
    return {min, max};
}
