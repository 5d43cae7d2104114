#pragma once

// The picture of a daily pattern: the days down the left, the times of day along the top,
// each cell coloured by its value on a scale from the minimum (dark blue) to the maximum
// (yellow) whose legend stands on the right with the unit; cells without a value grey. The
// window, its Save as PNG and the batch exporter paint the same picture.

#include "analysis/DailyPattern.h"

#include <QCoreApplication>
#include <QRectF>
#include <QRgb>
#include <QSize>
#include <QString>

class QPainter;

struct DailyPatternLabels {
    QString title; // the data set's name
    QString unit;
    int decimals = 1;
};

// Where the grid lies in a picture of `size`, for the painting and the pointer.
struct DailyPatternLayout {
    QRectF grid;
    QRectF legend; // the colour bar
    int rows = 0;
    int columns = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
};

class DailyPatternTexts {
    Q_DECLARE_TR_FUNCTIONS(DailyPattern)
};

constexpr QRgb PATTERN_EMPTY_RGB = 0xFFC8C8C8u;

// The colour of a level 0..1 on the scale.
QRgb g_patternColour(double level);

DailyPatternLayout g_dailyPatternLayout(const DailyPattern& pattern, QSize size);

// Paints the picture over the whole of size (white background).
void g_paintDailyPattern(QPainter& painter, QSize size, const DailyPattern& pattern, const DailyPatternLabels& labels);

// The cell under a point of the picture; false outside the grid.
bool g_patternCellAt(const DailyPatternLayout& layout, QPointF point, int* row, int* column);

// "Mo 07.10.2024 14:30: 61.2 %" for the cell's tooltip; "no value" for an empty one.
QString g_patternCellText(const DailyPattern& pattern, const DailyPatternLabels& labels, int row, int column);
