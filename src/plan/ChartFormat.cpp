/*
 * Turns plain numbers into font sizes, pen widths, axis ranges and number texts, keeping no state
 * between calls.
 */
#include "ChartFormat.h"

#include <QtGlobal>

#include <cmath>

ChartFontSizes g_chartFontSizes(int width)
{
    const auto size = [](int pt) { return pt >= 1 ? pt : 0; };
    ChartFontSizes s;
    // Integer division rounds down, so 1480 pixels give 10 points; below 148 pixels the result is
    // 0.
    s.legend = size(width / 148);
    s.title = size(width / 80);
    s.axis = size(width / 140);
    return s;
}

int g_seriesPenWidth(int lineWidth, bool print)
{
    return qBound(LINE_WIDTH_MIN, lineWidth, LINE_WIDTH_MAX) * (print ? PRINT_PEN_FACTOR : 1);
}

QString g_figureText(double value, int decimals)
{
    // NaN fails the magnitude comparison, so it needs its own test to stay out of the exponent
    // form.
    const bool fixed = std::abs(value) < FIXED_FORMAT_LIMIT || std::isnan(value);
    return QString::number(value, fixed ? 'f' : 'e', decimals);
}

AxisRange g_valueAxisRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(max - min))
        return {0.0, 100.0};
    if (min > max)
        return {max, min};
    if (min == max) {
        // One on either side; far out, where 1 is below the number's precision, a millionth
        // of the value.
        const double half = qMax(1.0, std::abs(min) * 1e-6);
        // A constant 5 becomes 4 to 6, and 1e17 gets 1e11 on either side; near the largest double
        // the widened range can overflow, hence the second check.
        const AxisRange r{min - half, max + half};
        return std::isfinite(r.max - r.min) ? r : AxisRange{0.0, 100.0};
    }
    return {min, max};
}

QString g_valueAxisLabelFormat(int decimals, const AxisRange& range)
{
    const int shown = qBound(0, decimals, AXIS_DECIMALS_MAX);
    if (qMax(std::abs(range.min), std::abs(range.max)) >= FIXED_FORMAT_LIMIT)
        return QStringLiteral(" %.%1e").arg(qMax(2, shown));
    return QStringLiteral(" %.%1f").arg(shown);
}
