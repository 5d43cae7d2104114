#pragma once

// Small rules of the chart's look that depend only on numbers: font sizes that follow the
// widget's width, value axis label formats and ranges.

#include <QString>

// Point sizes for legend, title and axes at a widget width; 0 means "keep the default size".
struct ChartFontSizes {
    int legend = 0;
    int title = 0;
    int axis = 0;
};
ChartFontSizes g_chartFontSizes(int width);

// printf-style label format of a value axis with the given number of decimals.
QString g_valueAxisLabelFormat(int decimals);

// The range a value axis can show. A range from a damaged file or an import of constant
// values (empty, reversed, not finite) would leave the axis without a scale and its curve
// undrawn, so it is widened, turned round or replaced.
struct AxisRange {
    double min = 0.0;
    double max = 0.0;
};
AxisRange g_valueAxisRange(double min, double max);
