#pragma once

// The layout of the print page, without widgets: where the off-screen chart is cut and where
// it goes on a page of W x H device pixels at 600 dpi, and the texts of the controller
// parameter block in the bottom margin. The page renderer paints what this lays out.

#include "model/ChartModel.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

constexpr int PRINT_RESOLUTION = 600;

// The parameter columns are laid out for an A4 landscape page at 600 dpi (842 points wide).
constexpr int PARAMETER_BLOCK_PAGE_WIDTH = 7017;
constexpr double PARAMETER_FONT_POINTS = 8.0;

struct PrintPageLayout {
    QSize view;       // the off-screen chart view: half the page
    QRect viewSource; // the part of the view drawn: its border cut off
    QRect chart;      // where that part goes on the page, stretched
    // False when the page is too small for a chart between its margins.
    bool hasChart() const { return !viewSource.isEmpty() && !chart.isEmpty(); }
};

// Layout of a page `width` x `height` device pixels.
PrintPageLayout g_printPageLayout(int width, int height);

// One text of the parameter block: the left end of its baseline and the text, plain.
struct PageText {
    QPoint position;
    QString text;
};

// Label and value texts of the parameter block on a page of the given size, row by row. The
// rows keep their distance from the bottom edge; a page narrower than the one the columns
// are laid out for (portrait) gets the columns, like the font, drawn closer together, so that
// no value falls off the page.
QVector<PageText> g_parameterTexts(const _parameterType& parameters, int pageWidth, int pageHeight);

// Point size of the parameter block's font on a page `pageWidth` pixels wide.
double g_parameterFontPoints(int pageWidth);

// The value of a parameter: the number in fixed point with `decimals` decimals, right-aligned
// in a field of 5 characters, put into `format` for %1 ("%1 %", "%1 °C", ...).
QString g_parameterValueText(double value, int decimals, const QString& format);
QString g_parameterValueText(qint64 value, const QString& format);
