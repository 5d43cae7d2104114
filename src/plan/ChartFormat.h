#pragma once

// Small rules of the chart's look that depend only on numbers: font sizes that follow the
// widget's width, pen widths, value axis label formats and ranges, and how a figure is
// written.

#include <QString>

// Point sizes for legend, title and axes at a widget width; 0 means "keep the default size".
struct ChartFontSizes {
    int legend = 0;
    int title = 0;
    int axis = 0;
};
ChartFontSizes g_chartFontSizes(int width);

// The line widths the settings dialogs offer; a stored width outside them (a damaged file can
// hold 255, which fills the plot) is drawn at the nearest one.
constexpr int LINE_WIDTH_MIN = 1;
constexpr int LINE_WIDTH_MAX = 16;
// Print pens are this many times as wide as the screen's.
constexpr int PRINT_PEN_FACTOR = 4;
int g_seriesPenWidth(int lineWidth, bool print);

// At this magnitude a double has no digit left for decimals, and a fixed-point figure grows
// to hundreds of digits (309 at 1e308); figures from here on are written with an exponent.
constexpr double FIXED_FORMAT_LIMIT = 1e15;
// More decimals than a double holds only show noise; a stored count above this is drawn
// with this many.
constexpr int AXIS_DECIMALS_MAX = 15;

// value with `decimals` decimals and a decimal point, not localised; below FIXED_FORMAT_LIMIT
// in magnitude as a fixed-point number, from there on (and for infinity) with an exponent.
QString g_figureText(double value, int decimals);

// The range a value axis can show. A range from a damaged file or an import of constant
// values (empty, reversed, not finite, or so wide that its span is not finite) would leave
// the axis without a scale and its curve undrawn, so it is widened, turned round or replaced.
struct AxisRange {
    double min = 0.0;
    double max = 0.0;
};
AxisRange g_valueAxisRange(double min, double max);

// printf-style label format of a value axis: " %.Nf" with N the decimals (at most
// AXIS_DECIMALS_MAX); " %.Ne" (at least two decimals) when the range reaches
// FIXED_FORMAT_LIMIT in magnitude, where fixed-point labels would crowd the plot out.
QString g_valueAxisLabelFormat(int decimals, const AxisRange& range = AxisRange());
