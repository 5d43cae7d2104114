#pragma once

// How a legend above or below the plot places its entries so that every name and its figures
// show whole: in rows of equal cells, each entry on one line, or its name above its figures
// where that takes fewer lines. The toolkit's own legend there is a single row that shortens
// the entries once they do not fit, and with six or more data sets they seldom do.

#include <QVector>

// Widths in pixels of one entry: its marker and text on one line, and the name and the
// figures alone (for the entry with its name above its figures).
struct LegendEntryWidths {
    double line = 0.0;
    double name = 0.0;
    double figures = 0.0;
};

struct LegendGrid {
    int columns = 1;
    int rows = 0;
    bool stacked = false; // the name above the figures
    double cellWidth = 0.0;
    int lines() const { return rows * (stacked ? 2 : 1); } // lines of text in all
};

// The grid for `entries` in a legend `width` pixels wide; `marker` is the room of the marker
// before each text and `slack` what each cell keeps free for figures that grow on a zoom.
LegendGrid g_legendGrid(const QVector<LegendEntryWidths>& entries, double width, double marker, double slack);
