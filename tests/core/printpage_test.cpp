/*
 * Checks the geometry of a printed page and the texts of its parameter block. One test feeds page
 * sizes to the layout function, and the block tests run one shared parameter set through
 * g_parameterTexts in landscape and in portrait. That function returns labels and values in turn,
 * so entry k has its label at 2k and its value at 2k + 1. The number formatting is also called
 * directly, with cases such as NaN and numbers wider than the field.
 */
#include "plan/PrintPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// A4 at 600 dpi as the toolkit gives it.
constexpr int A4_LONG = 7017;
constexpr int A4_SHORT = 4958;

// The values are chosen so that rounding shows: 65.4 prints as 65, 26.05 as 26.1, and 2.25, which
// a double holds exactly, as 2.3, so an exact half goes away from zero.
_parameterType sampleParameters()
{
    _parameterType p{};
    p.humidityInMin = 55.0;
    p.humidityInMax = 65.4;
    p.tempInMin = 10.0;
    p.tempInMax = 26.05;
    p.frostProtection = 3.0;
    p.hysteresisOn = 1.0;
    p.hysteresisOff = 0.3;
    p.offsetTempIn = 0.0;
    p.offsetTempOut = -0.5;
    p.offsetHumidityIn = 2.25;
    p.offsetHumidityOut = -12.0;
    p.controlTime = 15;
    p.interval = 600;
    p.auxParam1 = 77; // not printed
    return p;
}
} // namespace

TEST(PrintPage, LayoutOfTheChartOnThePage)
{
    struct Case {
        int w, h;
    } cases[] = {{A4_LONG, A4_SHORT}, {A4_SHORT, A4_LONG}, {7017, 4961}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const PrintPageLayout l = g_printPageLayout(c.w, c.h);
        // Integer halves: a width of 7017 gives 3508, dropping the odd pixel. For 7017 x 4958 the
        // source area is then 3476 x 2455 at (16, 12).
        EXPECT_EQ(QSize(c.w / 2, c.h / 2), l.view);
        EXPECT_EQ(QRect(16, 12, c.w / 2 - 32, c.h / 2 - 24), l.viewSource);
        // Margins of 192 left and right, 96 at the top, 288 at the bottom.
        EXPECT_EQ(QRect(192, 96, c.w - 384, c.h - 384), l.chart);
        EXPECT_TRUE(l.hasChart());
    }
    // The margins take 384 from each direction, so 300 leaves -84 and 384 leaves 0; a size of zero
    // is already no chart.
    EXPECT_FALSE(g_printPageLayout(300, 4000).hasChart());
    EXPECT_FALSE(g_printPageLayout(4000, 384).hasChart());
    EXPECT_FALSE(g_printPageLayout(0, 0).hasChart());
}

TEST(PrintPage, ParameterBlockOnALandscapePage)
{
    const QVector<PageText> texts = g_parameterTexts(sampleParameters(), A4_LONG, A4_SHORT);
    // Columns start at 592 and lie 1206 apart; rows lie 96 apart and are measured upwards from the
    // bottom edge. Rows of 5, 5 and 3 entries make 13, hence 26 texts.
    struct Want {
        const char* label;
        int x, above;
        const char* value;
    } want[] = {
        {"min. Humidity In:", 592, 240, "   55 %"},
        {"min. Temp In:", 1798, 240, " 10.0 °C"},
        {"Offset Temp In:", 3004, 240, "  0.0 °C"},
        {"Offset Humidity In:", 4210, 240, "  2.3 %"},
        {"Hysteresis On:", 5416, 240, " 1.00 g/kg"},
        {"max. Humidity In:", 592, 144, "   65 %"},
        {"max. Temp In:", 1798, 144, " 26.1 °C"},
        {"Offset Temp Out:", 3004, 144, " -0.5 °C"},
        {"Offset Humidity Out:", 4210, 144, "-12.0 %"},
        {"Hysteresis Off:", 5416, 144, " 0.30 g/kg"},
        {"Frost Protection:", 592, 48, "  3.0 °C"},
        {"Intervall:", 1798, 48, "  600 sec"},
        {"control Time:", 3004, 48, "   15 min"},
    };
    ASSERT_EQ(int(2 * std::size(want)), texts.size());
    for (int k = 0; k < int(std::size(want)); ++k) {
        const Want& w = want[k];
        SCOPED_TRACE(w.label);
        const PageText& label = texts[2 * k];
        const PageText& value = texts[2 * k + 1];
        EXPECT_EQ(QString::fromUtf8(w.label), label.text);
        EXPECT_EQ(QPoint(w.x, A4_SHORT - w.above), label.position);
        EXPECT_EQ(QString::fromUtf8(w.value), value.text);
        EXPECT_EQ(QPoint(w.x + 680, A4_SHORT - w.above), value.position);
    }
    EXPECT_DOUBLE_EQ(8.0, g_parameterFontPoints(A4_LONG));
    EXPECT_DOUBLE_EQ(8.0, g_parameterFontPoints(2 * A4_LONG)); // wider pages keep the size
}

// In portrait the rows keep their distance from the bottom edge; the columns and the font
// shrink so that the last value still starts well inside the page.
TEST(PrintPage, ParameterBlockOnAPortraitPage)
{
    const QVector<PageText> landscape = g_parameterTexts(sampleParameters(), A4_LONG, A4_SHORT);
    const QVector<PageText> portrait = g_parameterTexts(sampleParameters(), A4_SHORT, A4_LONG);
    ASSERT_EQ(landscape.size(), portrait.size());
    // About 0.7066. The last column's value at 5416 + 680 = 6096 moves to about 4307, inside the
    // limit of 4958 - 500 = 4458 checked below. The tolerance of 1.0 leaves room for rounding to
    // whole pixels.
    const double scale = double(A4_SHORT) / A4_LONG;
    for (int k = 0; k < portrait.size(); ++k) {
        SCOPED_TRACE(qPrintable(portrait[k].text));
        EXPECT_EQ(landscape[k].text, portrait[k].text);
        EXPECT_EQ(landscape[k].position.y() - A4_SHORT + A4_LONG, portrait[k].position.y());
        EXPECT_NEAR(landscape[k].position.x() * scale, portrait[k].position.x(), 1.0);
        EXPECT_LT(portrait[k].position.x(), A4_SHORT - 500);
    }
    EXPECT_NEAR(8.0 * scale, g_parameterFontPoints(A4_SHORT), 1e-9);
}

TEST(PrintPage, ValueTexts)
{
    // The number is right-aligned in five characters and the unit follows from the format. -3.25
    // is an exact half and becomes -3.3, away from zero for negative numbers too.
    struct Case {
        double value;
        int decimals;
        const char* format;
        const char* want;
    } cases[] = {
        {55.0, 0, "%1 %", "   55 %"}, // three blanks, 55, a blank and the percent sign
        {55.5, 0, "%1 %", "   56 %"},
        {-3.25, 1, "%1 °C", " -3.3 °C"},
        {0.3, 2, "%1 g/kg", " 0.30 g/kg"},
        {123456.75, 1, "%1 °C", "123456.8 °C"}, // wider than the field: not cut
        {std::numeric_limits<double>::quiet_NaN(), 1, "%1 %", "  nan %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(QString::fromUtf8(c.want), g_parameterValueText(c.value, c.decimals, QString::fromUtf8(c.format)));
    }
    EXPECT_EQ(QStringLiteral("   15 min"), g_parameterValueText(qint64(15), QStringLiteral("%1 min")));
    EXPECT_EQ(QStringLiteral("4294967295 min"), g_parameterValueText(qint64(4294967295u), QStringLiteral("%1 min")));
    EXPECT_EQ(QStringLiteral("  -60 sec"), g_parameterValueText(qint64(-60), QStringLiteral("%1 sec")));

    // The whole-number fields as the block reads them: the control time unsigned, the
    // interval signed.
    _parameterType p{};
    p.controlTime = 0xFFFFFFFFu;
    p.interval = -1;
    // Interval and control time are entries 11 and 12, so their values stand at 2 * 11 + 1 = 23
    // and 2 * 12 + 1 = 25.
    const QVector<PageText> texts = g_parameterTexts(p, A4_LONG, A4_SHORT);
    EXPECT_EQ(QStringLiteral("   -1 sec"), texts[23].text);
    EXPECT_EQ(QStringLiteral("4294967295 min"), texts[25].text);
}
