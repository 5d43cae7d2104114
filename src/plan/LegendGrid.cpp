/*
 * Measures the widest entry in both layouts, builds a grid of equal cells for each and picks the
 * one with fewer text lines.
 */
#include "LegendGrid.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {
LegendGrid grid(int count, double cell, double width, bool stacked)
{
    LegendGrid g;
    g.stacked = stacked;
    g.cellWidth = cell;
    // A cell without width puts all entries in one row; a quotient that is not finite falls back
    // to one column.
    const double fit = cell > 0.0 ? std::floor(width / cell) : double(count);
    g.columns = int(qBound(1.0, std::isfinite(fit) ? fit : 1.0, double(qMax(1, count))));
    // Rounds up: 7 entries in 3 columns take 3 rows, no entries take 0.
    g.rows = (count + g.columns - 1) / g.columns;
    return g;
}
} // namespace

LegendGrid g_legendGrid(const QVector<LegendEntryWidths>& entries, double width, double marker, double slack)
{
    double line = 0.0;
    double stackedWidth = 0.0;
    for (const LegendEntryWidths& e : entries) {
        line = std::max(line, e.line);
        stackedWidth = std::max({stackedWidth, e.name, e.figures});
    }
    const int count = int(entries.size());
    const LegendGrid oneLine = grid(count, line + slack, width, false);
    const LegendGrid stacked = grid(count, marker + stackedWidth + slack, width, true);
    // Fewer lines win; at a tie the entries stay on one line, as they read best.
    return stacked.lines() < oneLine.lines() ? stacked : oneLine;
}
