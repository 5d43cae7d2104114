/*
 * Computes the geometry and texts of a printed chart page without painting anything. One function
 * places the chart between fixed margins; another walks a constant table of parameter fields and
 * yields a positioned label and value for each. Text positions and font size take the same
 * width-dependent scale, so they must be used for the same page width to fit together.
 */
#include "PrintPage.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// Margins of the chart on the page, and the border of the off-screen view that is cut off.
constexpr int MARGIN_SIDE = 192;
constexpr int MARGIN_TOP = 96;
// Must stay larger than the highest entry of ROW_ABOVE_BOTTOM (240), or the chart would cover the
// top text row.
constexpr int MARGIN_BOTTOM = 288;
// Counted in pixels of the half-size view, not of the page, and cut off on both sides.
constexpr int VIEW_CUT_X = 16;
constexpr int VIEW_CUT_Y = 12;

// Parameter block: five columns, each a label and its value, three rows above the bottom edge.
constexpr int COLUMN_FIRST_X = 592;
// The last column's values start at 592 + 4 x 1206 + 680 = 6096, inside the 7017 pixels the block
// is laid out for.
constexpr int COLUMN_STEP_X = 1206;
constexpr int VALUE_OFFSET_X = 680;
constexpr int ROW_ABOVE_BOTTOM[] = {240, 144, 48};
constexpr int VALUE_FIELD_WIDTH = 5;

// One table row of the block. Exactly one of real and whole is set, and decimals counts only with
// real. Label and format hold untranslated source texts, looked up each time the block is built.
struct ParameterField {
    int row;
    int column;
    const char* label;
    const char* format;
    int decimals;
    double _parameterType::*real; // null for the two whole-number fields
    qint64 (*whole)(const _parameterType&);
};

qint64 controlTimeOf(const _parameterType& p)
{
    return p.controlTime;
}

qint64 intervalOf(const _parameterType& p)
{
    return p.interval;
}

// clang-format off
const ParameterField FIELDS[] = {
    {0, 0, QT_TRANSLATE_NOOP("LXChartClass", "min. Humidity In:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 %"), 0, &_parameterType::humidityInMin, nullptr},
    {0, 1, QT_TRANSLATE_NOOP("LXChartClass", "min. Temp In:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 °C"), 1, &_parameterType::tempInMin, nullptr},
    {0, 2, QT_TRANSLATE_NOOP("LXChartClass", "Offset Temp In:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 °C"), 1, &_parameterType::offsetTempIn, nullptr},
    {0, 3, QT_TRANSLATE_NOOP("LXChartClass", "Offset Humidity In:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 %"), 1, &_parameterType::offsetHumidityIn, nullptr},
    {0, 4, QT_TRANSLATE_NOOP("LXChartClass", "Hysteresis On:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 g/kg"), 2, &_parameterType::hysteresisOn, nullptr},
    {1, 0, QT_TRANSLATE_NOOP("LXChartClass", "max. Humidity In:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 %"), 0, &_parameterType::humidityInMax, nullptr},
    {1, 1, QT_TRANSLATE_NOOP("LXChartClass", "max. Temp In:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 °C"), 1, &_parameterType::tempInMax, nullptr},
    {1, 2, QT_TRANSLATE_NOOP("LXChartClass", "Offset Temp Out:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 °C"), 1, &_parameterType::offsetTempOut, nullptr},
    {1, 3, QT_TRANSLATE_NOOP("LXChartClass", "Offset Humidity Out:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 %"), 1, &_parameterType::offsetHumidityOut, nullptr},
    {1, 4, QT_TRANSLATE_NOOP("LXChartClass", "Hysteresis Off:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 g/kg"), 2, &_parameterType::hysteresisOff, nullptr},
    {2, 0, QT_TRANSLATE_NOOP("LXChartClass", "Frost Protection:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 °C"), 1, &_parameterType::frostProtection, nullptr},
    {2, 1, QT_TRANSLATE_NOOP("LXChartClass", "Intervall:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 sec"), 0, nullptr, intervalOf},
    {2, 2, QT_TRANSLATE_NOOP("LXChartClass", "control Time:"), QT_TRANSLATE_NOOP("LXChartClass", "%1 min"), 0, nullptr, controlTimeOf},
};
// clang-format on

// Narrower pages draw the block closer together; wider ones keep its size.
double blockScale(int pageWidth)
{
    // A4 portrait, 4960 pixels wide, gives about 0.71. A width of 0 or less gives 0, which puts
    // every text at x = 0 and makes the font size 0.
    return std::clamp(double(pageWidth) / PARAMETER_BLOCK_PAGE_WIDTH, 0.0, 1.0);
}

// The context must match the one in the FIELDS entries; otherwise the lookup finds nothing and the
// source text is shown.
QString translated(const char* text)
{
    return QCoreApplication::translate("LXChartClass", text);
}
} // namespace

PrintPageLayout g_printPageLayout(int width, int height)
{
    PrintPageLayout layout;
    // Halves round down, and a negative page size counts as 0. The rectangles below may still come
    // out empty or negative on a small page, so hasChart() has to be asked before drawing; it
    // holds from 385 x 385 pixels on.
    layout.view = QSize(qMax(0, width / 2), qMax(0, height / 2));
    layout.viewSource
        = QRect(VIEW_CUT_X, VIEW_CUT_Y, layout.view.width() - 2 * VIEW_CUT_X, layout.view.height() - 2 * VIEW_CUT_Y);
    layout.chart = QRect(MARGIN_SIDE, MARGIN_TOP, width - 2 * MARGIN_SIDE, height - MARGIN_TOP - MARGIN_BOTTOM);
    return layout;
}

QVector<PageText> g_parameterTexts(const _parameterType& parameters, int pageWidth, int pageHeight)
{
    const double scale = blockScale(pageWidth);
    QVector<PageText> texts;
    texts.reserve(2 * int(std::size(FIELDS)));
    for (const ParameterField& f : FIELDS) {
        // Positions are computed at full size and scaled once at the end, x only. Column 1 has its
        // label at 1798 and its value at 2478; at scale 0.5 these become 899 and 1239.
        const int x = COLUMN_FIRST_X + f.column * COLUMN_STEP_X;
        const int y = pageHeight - ROW_ABOVE_BOTTOM[f.row];
        const QString format = translated(f.format);
        // A null real selects the getter, whose qint64 result picks the whole-number overload.
        const QString value = f.real ? g_parameterValueText(parameters.*f.real, f.decimals, format)
                                     : g_parameterValueText(f.whole(parameters), format);
        texts.append({QPoint(qRound(x * scale), y), translated(f.label)});
        texts.append({QPoint(qRound((x + VALUE_OFFSET_X) * scale), y), value});
    }
    return texts;
}

double g_parameterFontPoints(int pageWidth)
{
    return PARAMETER_FONT_POINTS * blockScale(pageWidth);
}

QString g_parameterValueText(double value, int decimals, const QString& format)
{
    // The number is padded before it goes into the format, so the unit follows it directly: 21.5
    // with one decimal gives " 21.5 °C". The field width is a minimum; longer numbers are not cut.
    return format.arg(QStringLiteral("%1").arg(value, VALUE_FIELD_WIDTH, 'f', decimals));
}

QString g_parameterValueText(qint64 value, const QString& format)
{
    return format.arg(QStringLiteral("%1").arg(value, VALUE_FIELD_WIDTH));
}
