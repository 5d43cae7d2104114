#pragma once

// Zoom commands and chart sizing of the main window, as plain arithmetic so they can be
// checked without a window.

#include <QtGlobal>

// Zoom modes: 0 or more is a percentage of the base chart size; the three fit modes are the
// negative values below (0x80000001 to 0x80000003 read as signed 32-bit numbers).
constexpr qint32 ZOOM_FIT_WIDTH = -2147483647;
constexpr qint32 ZOOM_FIT_HEIGHT = -2147483646;
constexpr qint32 ZOOM_WHOLE_CHART = -2147483645;

// The chart keeps the proportions of a landscape A-series sheet.
constexpr double CHART_ASPECT = 1.4142135623730951;

inline bool zoomIsPercentage(qint32 mode)
{
    return mode >= 0;
}

qint32 zoomInMode(qint32 mode);
qint32 zoomOutMode(qint32 mode);

struct ChartSize {
    qint32 width;
    qint32 height;
};

inline bool operator==(ChartSize a, ChartSize b)
{
    return a.width == b.width && a.height == b.height;
}

// Size of the chart for a zoom mode, given the available width and height. In a fit mode the
// result becomes the new base; a percentage applies to base, and when no fit has been
// computed yet (base width below 0) the whole-chart size stands in for it. Real to integer
// conversions truncate.
struct ChartSizing {
    ChartSize size;
    ChartSize base;
};
ChartSizing computeChartSize(qint32 mode, qint32 availableWidth, qint32 availableHeight, ChartSize base);
