#include "plan/LegendGrid.h"

#include <gtest/gtest.h>

namespace {
// `count` entries alike: one line `line` wide, the name `name` and the figures `figures` wide.
QVector<LegendEntryWidths> alike(int count, double line, double name, double figures)
{
    return QVector<LegendEntryWidths>(count, LegendEntryWidths{line, name, figures});
}
} // namespace

TEST(LegendGrid, EntriesInRowsOfEqualCellsThatHoldTheWidest)
{
    struct Case {
        const char* what;
        QVector<LegendEntryWidths> entries;
        double width;
        int columns;
        int rows;
        bool stacked;
    };
    QVector<LegendEntryWidths> mixed = alike(5, 200.0, 90.0, 100.0);
    mixed.append({420.0, 150.0, 260.0}); // the first entry's long form
    const Case cases[] = {
        {"all in one row", alike(3, 300.0, 100.0, 190.0), 1400.0, 3, 1, false},
        {"six long entries in two rows", alike(6, 400.0, 150.0, 240.0), 1400.0, 3, 2, false},
        {"twelve in four rows", alike(12, 400.0, 150.0, 240.0), 1400.0, 3, 4, false},
        {"the widest sets the cell", mixed, 1400.0, 3, 2, false},
        // Three per row on one line against six per row stacked: 4 lines either way, one line
        // wins the tie; with names far shorter than the line, stacking saves lines.
        {"tie stays on one line", alike(12, 430.0, 100.0, 180.0), 1400.0, 3, 4, false},
        {"stacked saves lines", alike(12, 700.0, 100.0, 150.0), 1400.0, 7, 2, true},
        {"one column when nothing fits", alike(4, 900.0, 500.0, 500.0), 300.0, 1, 4, false},
        {"no entries", {}, 1400.0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LegendGrid g = g_legendGrid(c.entries, c.width, 20.0, 30.0);
        EXPECT_EQ(c.columns, g.columns);
        EXPECT_EQ(c.rows, g.rows);
        EXPECT_EQ(c.stacked, g.stacked);
        EXPECT_LE(g.columns * g.cellWidth, c.width + (g.columns == 1 ? g.cellWidth : 0.0));
        for (const LegendEntryWidths& e : c.entries)
            EXPECT_LE(g.stacked ? 20.0 + std::max(e.name, e.figures) : e.line, g.cellWidth);
    }
}
