/*
 * Translates pointer actions on the plot into time windows, and times into callout and state
 * texts. A wheel notch becomes a pair of pixel columns, which g_fitWindow shifts until their times
 * lie within the data range; g_wheelStep then decides between zoom, reset and nothing.
 * g_wheelBurst chains several notches by computing the time domain after each one, without a chart
 * having to be redrawn in between. Conversions from double to integer go through the clamping
 * helpers, since an out-of-range cast is undefined in C++.
 */
#include "ChartPointer.h"

#include "ChartFormat.h"
#include "import/AirDomo.h"
#include "model/JobHost.h"

#include <QDateTime>
#include <QLatin1String>

#include <climits>
#include <cmath>
#include <limits>

namespace {
// The largest qint64 is 2^63 - 1, which a double cannot hold exactly. The limit is therefore 2^63
// itself, compared with >= in g_chartTime.
constexpr double TWO_TO_63 = 9223372036854775808.0;

// The shifted column, held inside the int range.
int shifted(int column, qint64 by)
{
    // The sum is formed in 64 bits, so a column already clamped to INT_MAX can be shifted without
    // overflow.
    return int(qBound(qint64(INT_MIN), qint64(column) + by, qint64(INT_MAX)));
}

QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

FittedWindow window(WindowFit fit, ColumnSpan columns, qint64 begin, qint64 end)
{
    return FittedWindow{fit, columns, begin, end};
}
} // namespace

qint64 g_chartTime(double x)
{
    // NaN has no place in time and is sent to the lowest value, where a window check against the
    // start of the data rejects it.
    if (std::isnan(x) || x <= -TWO_TO_63)
        return std::numeric_limits<qint64>::min();
    if (x >= TWO_TO_63)
        return std::numeric_limits<qint64>::max();
    return qint64(x);
}

int g_truncatedPixel(double x)
{
    if (std::isnan(x))
        return 0;
    if (x <= double(INT_MIN))
        return INT_MIN;
    if (x >= double(INT_MAX))
        return INT_MAX;
    return int(x);
}

int g_roundedPixel(double x)
{
    return g_truncatedPixel(std::round(x));
}

ColumnSpan g_wheelColumns(const QRectF& plotArea, int pointerX, bool zoomIn)
{
    const double x = plotArea.x();
    const double w = plotArea.width();
    const double d = double(pointerX) - (x + w / 2);
    // The window moves by a twentieth of the pointer's distance from the plot centre, which
    // keeps the time under the pointer in place; the span changes by the zoom factor.
    const double left = zoomIn ? x + 0.05 * d + 0.025 * w : x - 0.05 * d - 0.025 * w;
    const double width = zoomIn ? WHEEL_ZOOM_FACTOR * w : w / WHEEL_ZOOM_FACTOR;
    // Both columns are taken one pixel inwards, so the 115 above becomes column 116.
    return ColumnSpan{shifted(g_truncatedPixel(left), 1), shifted(g_truncatedPixel(left + width), -1)};
}

// Shifts the window by whole columns, away from the end it overhangs, until both times fit.
// Outside means that it passes both ends, at once or after shifting; NotFound means that the tries
// ran out.
FittedWindow g_fitWindow(ColumnSpan columns, qint64 begin, qint64 end, const ColumnTime& timeAt)
{
    const qint64 tL = timeAt(columns.left);
    const qint64 tR = timeAt(columns.right);
    if (tR > end) {
        if (tL < begin)
            return window(WindowFit::Outside, columns, tL, tR);
        for (int c = 0; c < ZOOM_SHIFT_LEFT_TRIES; ++c) {
            // The first try only pulls in the right column, later ones move both: 10..50 is tried
            // as 10..49, 9..48, 8..47. The window thus ends up one column narrower, unlike in the
            // shift to the right below.
            const ColumnSpan s{shifted(columns.left, -c), shifted(columns.right, -1 - qint64(c))};
            const qint64 l = timeAt(s.left);
            const qint64 r = timeAt(s.right);
            if (l < begin)
                return window(WindowFit::Outside, s, l, r);
            if (r <= end)
                return window(WindowFit::Inside, s, l, r);
        }
        return window(WindowFit::NotFound, columns, tL, tR);
    }
    if (tL < begin) {
        for (int k = 1; k <= ZOOM_SHIFT_RIGHT_TRIES; ++k) {
            const ColumnSpan s{shifted(columns.left, k), shifted(columns.right, k)};
            const qint64 l = timeAt(s.left);
            const qint64 r = timeAt(s.right);
            if (r > end)
                return window(WindowFit::Outside, s, l, r);
            if (l >= begin)
                return window(WindowFit::Inside, s, l, r);
        }
        return window(WindowFit::NotFound, columns, tL, tR);
    }
    return window(WindowFit::Inside, columns, tL, tR);
}

WheelStep g_wheelStep(
    const QRectF& plotArea, int pointerX, int angleDelta, qint64 begin, qint64 end, const ColumnTime& timeAt)
{
    WheelStep step;
    if (angleDelta == 0)
        return step;
    const bool zoomIn = angleDelta > 0;
    const FittedWindow w = g_fitWindow(g_wheelColumns(plotArea, pointerX, zoomIn), begin, end, timeAt);
    switch (w.fit) {
    case WindowFit::Inside:
        // A plot too narrow for a window, or a window below one millisecond, is not zoomed
        // into: the stored view range would be empty.
        if (w.columns.left < w.columns.right && w.begin < w.end)
            step = WheelStep{WheelAction::Zoom, w.columns, w.begin, w.end};
        break;
    case WindowFit::Outside:
        // Zooming in never passes both ends of a window that fitted; zooming out back to the
        // whole data range does.
        if (!zoomIn)
            step = WheelStep{WheelAction::Reset, w.columns, begin, end};
        break;
    case WindowFit::NotFound:
        break;
    }
    return step;
}

ColumnTime g_domainColumnTime(const QRectF& plotArea, TimeDomain domain)
{
    const double left = plotArea.left();
    const double width = plotArea.width();
    // The toolkit's own order of operations, so that the milliseconds come out as its mapping
    // of the same position gives them.
    return [left, width, domain](double x) {
        // The domain is captured by value, so the mapping stays valid when the caller's domain
        // moves on. With the plot at 100, 400 wide, and a domain of 0 to 4000, position 300 gives
        // 2000.
        const double perTime = width / (domain.max - domain.min);
        return g_chartTime((x - left) / perTime + domain.min);
    };
}

TimeDomain g_zoomedDomain(const QRectF& plotArea, TimeDomain domain, ColumnSpan columns)
{
    const double left = double(columns.left) - plotArea.left();
    const double right = left + (double(columns.right) - double(columns.left));
    const double span = domain.max - domain.min;
    const double perColumn = span / plotArea.width();
    // With that same plot and domain, columns 116 to 494 give 160 to 3940.
    TimeDomain zoomed{domain.min + perColumn * left, domain.min + perColumn * right};
    // An unchanged span counts as no zoom, and the old domain is returned with its exact ends.
    if (zoomed.max - zoomed.min == span)
        zoomed = domain;
    return zoomed;
}

// Runs the mapping of g_zoomedDomain backwards: the domain 160 to 3940 within 0 to 4000 gives the
// pixels 116 to 494 again.
QRectF g_zoomRect(const QRectF& plotArea, TimeDomain from, TimeDomain to)
{
    const double perTime = plotArea.width() / (from.max - from.min);
    const double left = plotArea.left() + (to.min - from.min) * perTime;
    const double right = plotArea.left() + (to.max - from.min) * perTime;
    return QRectF(QPointF(left, plotArea.top()), QPointF(right, plotArea.bottom()));
}

WheelBurst g_wheelBurst(
    const QRectF& plotArea, const QVector<WheelNotch>& notches, qint64 begin, qint64 end, TimeDomain domain)
{
    WheelBurst burst;
    burst.domain = domain;
    while (burst.consumed < notches.size() && !burst.reset) {
        // A notch counts as consumed even when it has no effect, which also guarantees that the
        // loop ends. After a reset the remaining notches stay unconsumed for the caller.
        const WheelNotch& notch = notches.at(burst.consumed++);
        const WheelStep step = g_wheelStep(
            plotArea, notch.pointerX, notch.angleDelta, begin, end, g_domainColumnTime(plotArea, burst.domain));
        if (step.action == WheelAction::None)
            continue;
        ++burst.steps;
        burst.begin = step.begin;
        burst.end = step.end;
        if (step.action == WheelAction::Reset)
            burst.reset = true;
        else
            burst.domain = g_zoomedDomain(plotArea, burst.domain, step.columns);
    }
    return burst;
}

DragStep g_dragStep(const QRectF& plotArea, int dx, qint64 begin, qint64 end, const ColumnTime& timeAt)
{
    // The times are read one pixel inside either edge: with the plot at 100, 400 wide, and dx = 5,
    // at 106 and 504. A drag past the data is refused as a whole, not shortened.
    const qint64 tL = timeAt(plotArea.x() + 1 + dx);
    const qint64 tR = timeAt(plotArea.x() + plotArea.width() - 1 + dx);
    if (tR > end || tL < begin)
        return DragStep{};
    return DragStep{true, tL, tR};
}

int g_stateIndexAt(double v, qint64 firstTime, qint32 sampleInterval)
{
    double q = (v - double(firstTime)) / 1000.0;
    // An interval of 0 would divide by zero; it is treated as one second. With 60 seconds, a time
    // 125 seconds after the first sample gives 2.08 and so index 2.
    if (sampleInterval != 0)
        q /= double(sampleInterval);
    // Taking q - 1.5 rounded instead would name the previous sample's state over the whole
    // interval after each band edge (and nothing over the first two samples).
    const double index = std::floor(q);
    if (std::isnan(index))
        return -1;
    return g_truncatedPixel(index);
}

bool g_stateCodeAt(const _stateLogType& log, int index, qint8* code)
{
    // The stored count is clamped to the array's size before the index is checked against it; on
    // false, code is left untouched.
    const int count = qBound(0, log.count, MAX_SAMPLES);
    if (index < 0 || index >= count)
        return false;
    *code = log.state[index];
    return true;
}

QString g_stateLabelText(int code, qint64 time)
{
    return LXChartTexts::tr("State: ") + airDomoStateText(code) + QLatin1Char('\n') + timeText(time);
}

QString g_calloutText(double time, double value, const QString& unit)
{
    // The missing-value test comes first, so that the marker for a gap is not printed as a figure.
    const QString valueText = isValueMissing(value) ? LXChartTexts::tr("No Data") : g_figureText(value, 2);
    return QStringLiteral("%1\n%2 %3").arg(timeText(g_chartTime(time)), valueText, unit);
}
