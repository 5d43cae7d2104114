#include "ChartSizing.h"

qint32 zoomInMode(qint32 mode)
{
    if (!zoomIsPercentage(mode))
        return 150;
    if (mode <= 99)
        return mode + 10;
    if (mode <= 999)
        return mode + 50;
    return mode;
}

qint32 zoomOutMode(qint32 mode)
{
    if (!zoomIsPercentage(mode))
        return 90;
    if (mode >= 101)
        return mode - 50;
    if (mode >= 1)
        return mode - 10;
    return mode;
}

namespace {
qint32 widthFor(qint32 height)
{
    return qint32(height * CHART_ASPECT);
}

qint32 heightFor(qint32 width)
{
    return qint32(width / CHART_ASPECT);
}

ChartSize wholeChart(qint32 w, qint32 h)
{
    // Compared as w / h > k without dividing, so a zero height needs no special case.
    if (double(w) > double(h) * CHART_ASPECT)
        return {widthFor(h), h};
    return {w, heightFor(w)};
}
} // namespace

ChartSizing computeChartSize(qint32 mode, qint32 availableWidth, qint32 availableHeight, ChartSize base)
{
    // A window squeezed below its frame and side panel leaves no room, not a negative one.
    const qint32 w = qMax(0, availableWidth);
    const qint32 h = qMax(0, availableHeight);
    switch (mode) {
    case ZOOM_FIT_WIDTH: {
        ChartSize s{w, heightFor(w)};
        if (s.height > h) // a vertical scroll bar will be needed
            s = {qMax(0, w - 20), heightFor(qMax(0, w - 20))};
        return {s, s};
    }
    case ZOOM_FIT_HEIGHT: {
        ChartSize s{widthFor(h), h};
        if (s.width > w)
            s = {widthFor(qMax(0, h - 20)), qMax(0, h - 20)};
        return {s, s};
    }
    case ZOOM_WHOLE_CHART: {
        const ChartSize s = wholeChart(w, h);
        return {s, s};
    }
    default:
        break;
    }
    if (mode < 0) // not a mode the commands produce; show the whole chart
        return computeChartSize(ZOOM_WHOLE_CHART, w, h, base);
    if (base.width < 0)
        base = wholeChart(w, h);
    const qint32 pw = qint32(qint64(mode) * base.width / 100);
    return {{pw, heightFor(pw)}, base};
}
