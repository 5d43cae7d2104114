#pragma once

// The arithmetic of the mouse on the screen chart, without widgets: the wheel's zoom window
// and the search that keeps it inside the data range, the drag step, the state log entry
// under the pointer, and the texts of the callout and of the state label. The chart object
// passes in how a pixel column maps to a time (through its first series) and carries out
// what these functions decide.

#include "model/ChartModel.h"

#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

// The time (ms since the epoch) at a horizontal chart position, mapped through the chart's
// first series and taken as a whole millisecond (g_chartTime).
using ColumnTime = std::function<qint64(double x)>;

// A horizontal value of the chart (ms as a double) as a time: truncated toward zero. The
// toolkit's mapping of a damaged range can give values beyond the 64-bit range; they
// saturate at its ends, and NaN reads as the earliest time.
qint64 g_chartTime(double x);

// A pixel position truncated toward zero or rounded to the nearest integer (halves away from
// zero), saturating at the ends of the int range; NaN gives 0.
int g_truncatedPixel(double x);
int g_roundedPixel(double x);

// Each wheel step narrows the visible time span to this share around the pointer, or widens
// it by its inverse.
constexpr double WHEEL_ZOOM_FACTOR = 0.95;
// The searches that move a window back inside the data range try at most this many shifts
// by one column, to the left and to the right.
constexpr int ZOOM_SHIFT_LEFT_TRIES = 4096;
constexpr int ZOOM_SHIFT_RIGHT_TRIES = 4097;

// Left and right pixel columns of a time window on the plot.
struct ColumnSpan {
    int left = 0;
    int right = 0;
};

// The columns a wheel step zooms to: the plot narrowed (zoomIn) or widened by the zoom factor
// around the pointer's column, one column inside the window at either end.
ColumnSpan g_wheelColumns(const QRectF& plotArea, int pointerX, bool zoomIn);

// Where a window of columns lies against the data range [begin, end]: inside (as it is, or
// after a shift found by the searches), passing both ends (no shift can help), or not brought
// inside within the tries.
enum class WindowFit { Inside, Outside, NotFound };
struct FittedWindow {
    WindowFit fit = WindowFit::NotFound;
    ColumnSpan columns;
    qint64 begin = 0; // times of the columns
    qint64 end = 0;
};
// A window whose right end lies after the data end is shifted left (the right column one
// further in), one whose left end lies before the data begin is shifted right, until it fits.
FittedWindow g_fitWindow(ColumnSpan columns, qint64 begin, qint64 end, const ColumnTime& timeAt);

// What one wheel event does to the chart: nothing, zoom into the window's columns, or reset
// the zoom to the data range (a zoom-out that cannot stay inside it).
enum class WheelAction { None, Zoom, Reset };
struct WheelStep {
    WheelAction action = WheelAction::None;
    ColumnSpan columns;
    qint64 begin = 0; // the new visible time range (Zoom and Reset)
    qint64 end = 0;
};
// Only the sign of the vertical angle delta counts; 0 does nothing. A window that fits but is
// empty (no column or no millisecond wide) is not zoomed into.
WheelStep g_wheelStep(
    const QRectF& plotArea, int pointerX, int angleDelta, qint64 begin, qint64 end, const ColumnTime& timeAt);

// The time span a chart's plot shows, as the toolkit keeps it: the times (ms as doubles) at the
// plot's left and right edges.
struct TimeDomain {
    double min = 0;
    double max = 0;
};

// The time at a horizontal chart position over a plot that shows domain, computed as the
// toolkit maps a position to a value, taken as a whole millisecond.
ColumnTime g_domainColumnTime(const QRectF& plotArea, TimeDomain domain);

// The domain after the chart was zoomed into the columns with the plot's vertical extent,
// computed as the toolkit computes it.
TimeDomain g_zoomedDomain(const QRectF& plotArea, TimeDomain domain, ColumnSpan columns);

// The columns of the plot showing `from` that the toolkit zooms into to show `to`: one zoom
// that lands where several did.
QRectF g_zoomRect(const QRectF& plotArea, TimeDomain from, TimeDomain to);

// One notch of a burst of wheel events: the pointer's column and the vertical angle delta.
struct WheelNotch {
    int pointerX = 0;
    int angleDelta = 0;
};

// What a burst of notches does, taken one after the other as single wheel steps would be:
// `steps` of them changed the view, to `domain` and the visible times [begin, end]. A notch
// that resets the zoom ends the burst there (`reset`; `consumed` counts the notches taken,
// that one included): the chart is reset, and the rest starts from the unzoomed domain.
struct WheelBurst {
    int consumed = 0;
    int steps = 0;
    bool reset = false;
    TimeDomain domain;
    qint64 begin = 0;
    qint64 end = 0;
};
WheelBurst g_wheelBurst(
    const QRectF& plotArea, const QVector<WheelNotch>& notches, qint64 begin, qint64 end, TimeDomain domain);

// One drag step by dx pixels (the last position minus the current one, so dragging to the left
// moves towards later times): the visible times after scrolling, or no move when they would
// leave the data range [begin, end].
struct DragStep {
    bool move = false;
    qint64 begin = 0;
    qint64 end = 0;
};
DragStep g_dragStep(const QRectF& plotArea, int dx, qint64 begin, qint64 end, const ColumnTime& timeAt);

// The state log index the state label names for a pointer at time v (ms): the sample whose
// interval holds v, i.e. v in sampling intervals after the first sample (in seconds when the
// interval is 0), rounded down. So the label names the state the band shows from that sample
// on. Beyond the int range it saturates; NaN gives -1.
int g_stateIndexAt(double v, qint64 firstTime, qint32 sampleInterval);

// The state code at index, or false when the log holds no entry there (the log's count is
// bounded by its capacity).
bool g_stateCodeAt(const _stateLogType& log, int index, qint8* code);

// "State: " and the state's name, a line break, then the time "dd.MM.yyyy hh:mm" (local).
QString g_stateLabelText(int code, qint64 time);

// The callout's two lines: the time "dd.MM.yyyy hh:mm" (local), then the value with two
// decimals (or "No Data" for the missing-value marker), a blank and the unit.
QString g_calloutText(double time, double value, const QString& unit);
