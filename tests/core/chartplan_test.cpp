/*
 * Fills recordings in memory, has g_chartPlan turn them into chart plans and compares these with
 * the expected series, axes, fonts, texts and state bands. A Model owns the settings, samples,
 * state log and work buffers, and the tests change its fields directly between builds. plan()
 * passes pointers to them through source(), so a plan reflects the fields as they stand at the
 * call, while a plan taken earlier keeps its content.
 */
#include "plan/ChartPlan.h"
#include "plan/PlainText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP_MS = 600000;

// A model of `sets` data sets of `samples` samples, the whole recording selected.
struct Model {
    ModelBuffers m;
    settingsT& s = m.settings;

    // Needs at least one sample, since the last one sets the end of the range. Settings not
    // assigned here, such as line widths, flags and colours, keep what ModelBuffers gives them.
    Model(int sets, int samples)
    {
        s.dataCount = sets;
        for (int i = 0; i < sets; ++i) {
            _chartDataType& d = *m.data[i];
            d.count = samples;
            for (int k = 0; k < samples; ++k) {
                d.time[k] = T0 + STEP_MS * k;
                // Set i runs from 20 + i to 29 + i and starts again, so over whole tens of samples
                // its mean is 24.5 + i. The expected legend texts rest on this.
                d.value[k] = 20.0 + i + (k % 10);
            }
            g_qString2Buffer(s.name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
            g_qString2Buffer(s.unit[i], QStringLiteral("%"), UNIT_SIZE);
            s.decimals[i] = 1;
            s.axisMin[i] = 0;
            s.axisMax[i] = 100;
        }
        g_qString2Buffer(s.title, QStringLiteral("Cellar"), TITLE_SIZE);
        s.beginTime = s.viewBegin = T0;
        s.endTime = s.viewEnd = T0 + STEP_MS * (samples - 1);
        // Counted last, because it works on the times and the range set above. The plan takes its
        // thinning step from this stored count.
        s.rangeCount = countRange(s, *m.data[0]);
    }

    void withStates(std::initializer_list<int> pattern)
    {
        const int n = m.data[0]->count;
        m.stateLog->count = n;
        // Repeats the pattern until each sample of data set 0 has a code. The inner check cuts the
        // last round short: 8 samples and 3 codes end after the second code of the third round. An
        // empty pattern would never advance k, so at least one code is required.
        for (int k = 0; k < n;) {
            for (int code : pattern) {
                if (k < n)
                    m.stateLog->state[k++] = qint8(code);
            }
        }
        s.hasStateLog = 1;
        s.flags |= SETTINGS_STATE_MODE;
    }

    ChartSource source() { return ChartSource{&s, m.data, m.stateLog, m.workData, m.workStates}; }

    ChartPlan plan(ChartTarget target = ChartTarget::Screen, int width = 1480)
    {
        return g_chartPlan(source(), width, target);
    }
};
} // namespace

TEST(ChartPlan, ScreenAndPrintVariants)
{
    struct Case {
        ChartTarget target;
        int width;
        int points;    // 4000 samples: step 2 on the screen, 1 in print
        int penWidth;  // line width 3
        int gridWidth; // time axis grid and line, first value axis grid
        bool hover;
        int legendPt, titlePt, axisPt;
    };
    const Case cases[] = {
        {ChartTarget::Screen, 1480, 2000, 3, 0, true, 10, 18, 10},
        {ChartTarget::Print, 2000, 4000, 12, PRINT_AXIS_PEN_WIDTH, false, 13, 25, 14},
        // An off-screen view of any width: the fonts follow it, the target decides the rest.
        {ChartTarget::Screen, 640, 2000, 3, 0, true, 4, 8, 4},
    };
    // 4000 samples lie between the two point limits, 2048 on the screen and 4096 in print. The
    // screen therefore averages pairs into 2000 points, while print keeps every sample.
    Model model(2, 4000);
    model.s.lineWidth[0] = model.s.lineWidth[1] = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const ChartPlan plan = model.plan(c.target, c.width);
        ASSERT_EQ(ChartPlanKind::Chart, plan.kind);
        ASSERT_EQ(2, plan.series.size());
        EXPECT_EQ(c.points, plan.series[0].points.size());
        EXPECT_EQ(c.penWidth, plan.series[1].penWidth);
        EXPECT_EQ(c.gridWidth, plan.timeAxis.gridPenWidth);
        EXPECT_EQ(c.gridWidth, plan.timeAxis.linePenWidth);
        EXPECT_EQ(c.gridWidth, plan.series[0].axis.gridPenWidth);
        EXPECT_EQ(0, plan.series[1].axis.gridPenWidth);
        EXPECT_EQ(c.hover, plan.hover);
        EXPECT_EQ(c.legendPt, plan.fonts.legend);
        EXPECT_EQ(c.titlePt, plan.fonts.title);
        EXPECT_EQ(c.axisPt, plan.fonts.axis);
        // The rest is the same in every variant.
        EXPECT_EQ(QStringLiteral("Cellar"), plan.title);
        EXPECT_TRUE(plan.legendVisible);
        EXPECT_EQ(Qt::AlignBottom, plan.legendAlignment);
        EXPECT_EQ(QStringLiteral("dd.MM.yyyy "), plan.timeAxis.format);
        // The figures come from the samples, not from the drawn points: pairs averaged for the
        // screen would start at 20.50. They have two decimals although the set asks for one, which
        // shapes the axis labels only. The first entry names its figures; the second gives them
        // bare, in the same order.
        EXPECT_EQ(QStringLiteral("Set 0 (min 20.00 / \u2300 24.50 / max 29.00 %)"), plan.series[0].legendText);
        EXPECT_EQ(QStringLiteral("Set 1 (21.00 / 25.50 / 30.00 %)"), plan.series[1].legendText);
        EXPECT_EQ(QStringLiteral(" %.1f"), plan.series[0].axis.labelFormat);
        EXPECT_EQ(QStringLiteral("%"), plan.series[0].axis.title);
        EXPECT_TRUE(plan.series[0].axis.grid);
        EXPECT_FALSE(plan.series[1].axis.grid);
        EXPECT_FALSE(plan.zoomed);
    }
}

TEST(ChartPlan, WhatTheBuildShowsOfTheSettings)
{
    Model model(4, 100);
    settingsT& s = model.s;
    s.lineFlags[0] = LINE_ENABLED | LINE_AXIS;
    s.lineFlags[1] = 0;
    s.lineFlags[2] = LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT;
    s.lineFlags[3] = LINE_ENABLED;
    s.color[2] = 0x40123456u; // a see-through colour: the axis text is drawn opaque
    s.flags &= ~SETTINGS_SHOW_TITLE;
    ChartPlan plan = model.plan();
    ASSERT_EQ(3, plan.series.size());
    EXPECT_TRUE(plan.title.isEmpty());
    const int sets[] = {0, 2, 3};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(sets[k], plan.series[k].dataSet);
    EXPECT_TRUE(plan.series[0].axis.visible);
    EXPECT_FALSE(plan.series[0].axis.right);
    EXPECT_TRUE(plan.series[1].axis.right);
    EXPECT_FALSE(plan.series[2].axis.visible);
    // A hidden axis gives its range only: no texts, no ticks between its ends. Shown axes,
    // and a hidden first axis, which carries the grid, keep theirs.
    EXPECT_EQ(2, plan.series[2].axis.tickCount);
    EXPECT_FALSE(plan.series[2].axis.texts);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(VALUE_AXIS_TICKS, plan.series[k].axis.tickCount);
        EXPECT_TRUE(plan.series[k].axis.texts);
    }
    s.lineFlags[0] = LINE_ENABLED;
    // Built into its own variable, so plan still holds the result from before this change, and the
    // colour checks further down read that one.
    const ValueAxisPlan hiddenFirst = model.plan().series[0].axis;
    EXPECT_FALSE(hiddenFirst.visible);
    EXPECT_TRUE(hiddenFirst.grid);
    EXPECT_EQ(VALUE_AXIS_TICKS, hiddenFirst.tickCount);
    s.lineFlags[0] = LINE_ENABLED | LINE_AXIS;
    // The curve keeps its alpha of 0x40; the axis text has the same red, green and blue with alpha
    // 0xFF. Set 0's colour passes unchanged only as long as it is opaque already.
    EXPECT_EQ(0x40123456u, plan.series[1].penArgb);
    EXPECT_EQ(0xFF123456u, plan.series[1].axis.textArgb);
    EXPECT_EQ(s.color[0], plan.series[0].axis.textArgb);

    struct TypeCase {
        quint8 chartType;
        bool spline;
        int points;
    };
    // The step follows the stored count, not the 100 samples present: 3000 exceeds the screen
    // limit of 2048 and gives step 2, hence 50 points. Coarse splines multiply the step by 4, and
    // step 8 gives 12 full windows with the last 4 samples dropped. The types 0 and 7 draw splines
    // at the plain step.
    s.rangeCount = 3000; // step 2, 8 for coarse splines
    for (const TypeCase& c : {TypeCase{CHART_TYPE_LINE, false, 50}, TypeCase{CHART_TYPE_COARSE_SPLINE, true, 12},
             TypeCase{0, true, 50}, TypeCase{7, true, 50}}) {
        SCOPED_TRACE(int(c.chartType));
        s.chartType = c.chartType;
        plan = model.plan();
        EXPECT_EQ(c.spline, plan.series[0].spline);
        EXPECT_EQ(c.points, plan.series[0].points.size());
    }

    struct LegendCase {
        quint8 pos;
        bool visible;
        Qt::Alignment alignment;
    };
    const LegendCase legends[] = {{LEGEND_TOP, true, Qt::AlignTop}, {LEGEND_RIGHT, true, Qt::AlignRight},
        {LEGEND_BOTTOM, true, Qt::AlignBottom}, {LEGEND_LEFT, true, Qt::AlignLeft}, {0, false, {}}, {5, false, {}},
        {255, false, {}}};
    for (const LegendCase& c : legends) {
        SCOPED_TRACE(int(c.pos));
        s.legendPos = c.pos;
        plan = model.plan();
        EXPECT_EQ(c.visible, plan.legendVisible);
        EXPECT_EQ(c.alignment, plan.legendAlignment);
    }
}

TEST(ChartPlan, KindsOfBuild)
{
    struct Case {
        const char* what;
        void (*change)(Model&);
        ChartPlanKind kind;
    };
    const Case cases[] = {
        {"no data sets", [](Model& m) { m.s.dataCount = 0; }, ChartPlanKind::KeepChart},
        {"a data set count beyond the buffers", [](Model& m) { m.s.dataCount = -3; }, ChartPlanKind::KeepChart},
        {"a hidden data set with 7 samples",
            [](Model& m) {
                // Hiding the set does not exempt it: one set below the minimum of 8 samples gives
                // KeepChart, even though set 0 is shown and has 50.
                m.s.lineFlags[1] = 0;
                m.m.data[1]->count = MIN_SAMPLES_TO_BUILD - 1;
            },
            ChartPlanKind::KeepChart},
        {"nothing shown",
            [](Model& m) {
                for (quint32& f : m.s.lineFlags)
                    f = 0;
            },
            ChartPlanKind::NothingShown},
        {"8 samples", [](Model& m) { m.m.data[1]->count = MIN_SAMPLES_TO_BUILD; }, ChartPlanKind::Chart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model(2, 50);
        c.change(model);
        const ChartPlan plan = model.plan();
        EXPECT_EQ(c.kind, plan.kind);
        // The kind alone must agree with the plan's for the same source, so that it can be asked
        // for without building the series.
        EXPECT_EQ(c.kind, g_chartPlanKind(model.source())) << "the kind without the plan";
        if (c.kind != ChartPlanKind::Chart) {
            EXPECT_TRUE(plan.series.isEmpty());
        }
    }
}

TEST(ChartPlan, StateBandsAndTheSeriesPositionsAfterThem)
{
    Model model(2, 8);
    model.withStates({12, 12, 3, 3, 12, 3, 12, 12});
    model.s.lineFlags[0] = 0;
    ChartPlan plan = model.plan();
    ASSERT_TRUE(plan.stateMode);
    ASSERT_EQ(1, plan.series.size());
    // The band lines of data set 1's points, in time order, from code to code + offset.
    const StateBandPoints bands = plan.bands;
    // Pairs arise at samples 0, 2, 4, 5, 6 and 7. A running code such as 12 goes from the code up
    // to code + offset; a stopped one such as 3 goes down, which is why green[2] is an upper end.
    // The last point adds the opposite of the pair before it and so closes the band opened at
    // sample 6.
    ASSERT_EQ(12, bands.green.size()); // six band changes, the last one closing at the end
    EXPECT_EQ(QPointF(double(T0), 12), bands.green[0]);
    EXPECT_EQ(QPointF(double(T0), 12 + STATE_BAND_OFFSET), bands.green[1]);
    EXPECT_EQ(QPointF(double(T0 + 2 * STEP_MS), 3 + STATE_BAND_OFFSET), bands.green[2]);
    EXPECT_EQ(bands.green.size(), bands.red.size());

    model.s.flags &= ~SETTINGS_STATE_MODE;
    plan = model.plan();
    EXPECT_FALSE(plan.stateMode);
    EXPECT_TRUE(plan.bands.green.isEmpty());
}

TEST(ChartPlan, StoredZoomAndTheStatisticsOfItsWindow)
{
    Model model(1, 100);
    // Both ends count, so the window holds samples 10, 11 and 12 with the values 20, 21 and 22 and
    // a mean of 21.
    model.s.viewBegin = T0 + 10 * STEP_MS;
    model.s.viewEnd = T0 + 12 * STEP_MS;
    ChartPlan plan = model.plan();
    EXPECT_TRUE(plan.zoomed);
    EXPECT_EQ(model.s.viewBegin, plan.zoomBegin);
    EXPECT_EQ(model.s.viewEnd, plan.zoomEnd);
    EXPECT_EQ(100, plan.series[0].points.size()); // all points; the zoom cuts the view only
    EXPECT_EQ(QStringLiteral("Set 0 (min 20.00 / \u2300 21.00 / max 22.00 %)"), plan.series[0].legendText);

    // Times that do not rise make the window several runs; the figures are the same rule.
    std::swap(model.m.data[0]->time[50], model.m.data[0]->time[11]);
    // Sample 50 with value 20 now has the time of sample 11, whose 21 has moved out of the window.
    // What remains is 20, 22 and 20, hence 62 / 3 = 20.67.
    plan = model.plan();
    EXPECT_EQ(QStringLiteral("Set 0 (min 20.00 / \u2300 20.67 / max 22.00 %)"), plan.series[0].legendText);
    bool first = true;
    const WindowStats direct = g_windowStats(
        *model.m.data[0], *model.m.data[0], g_sampleWindow(*model.m.data[0], model.s.viewBegin, model.s.viewEnd));
    EXPECT_EQ(g_chartLegendText(model.s, 0, direct, &first), plan.series[0].legendText);
}

// Values that no reader refuses but that drew garbage: axis labels "inf" and "nan" with flat
// curves, 309-digit legend figures, a pen that fills the plot, hundreds of label decimals.
TEST(ChartPlan, ValuesThatWouldDrawGarbage)
{
    const double big = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double axisMin, axisMax;
        quint8 decimals, lineWidth;
        double value; // every sample
        double wantMin, wantMax;
        const char* wantFormat;
        int wantPen, wantPrintPen;
        const char* wantFigure; // minimum and maximum
        const char* wantMean;
    };
    // A range whose ends or span are not finite becomes 0 to 100: 1e308 - (-1e308) overflows
    // although both ends are finite. Equal ends of 1e300 move apart by 1e294, a millionth of the
    // value, since adding 1 would be lost in rounding. Decimals are cut to 15 and pens kept within
    // 1 to 16. A legend figure of 1e15 takes the exponent form, one just below it stays fixed.
    const Case cases[] = {
        {"ordinary", -15, 35, 2, 3, 21.376, -15, 35, " %.2f", 3, 12, "21.38", "21.38"},
        {"the largest span", -big, big, 1, 1, 1, 0, 100, " %.1f", 1, 4, "1.00", "1.00"},
        {"infinite ends", -inf, inf, 1, 1, 1, 0, 100, " %.1f", 1, 4, "1.00", "1.00"},
        // Ten times 1e308 overflows the sum; the mean is still the value.
        {"a span that overflows", -1e308, 1e308, 255, 255, 1e308, 0, 100, " %.15f", 16, 64, "1.00e+308", "1.00e+308"},
        {"a huge but finite range", 0, 1e300, 2, 0, -1e308, 0, 1e300, " %.2e", 1, 4, "-1.00e+308", "-1.00e+308"},
        {"huge and equal ends", 1e300, 1e300, 0, 16, 1e15, 1e300 - 1e294, 1e300 + 1e294, " %.2e", 16, 64, "1.00e+15",
            "1.00e+15"},
        {"just below the exponent form", 0, 1e15 - 1, 6, 17, 999999999999999.875, 0, 1e15 - 1, " %.6f", 16, 64,
            "999999999999999.88", nullptr},
        {"decimals at the limit", 0, 10, 15, 1, -0.004, 0, 10, " %.15f", 1, 4, "-0.00", "-0.00"},
        {"decimals one above", 0, 10, 16, 1, -0.004, 0, 10, " %.15f", 1, 4, "-0.00", "-0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model(1, 10);
        settingsT& s = model.s;
        s.axisMin[0] = c.axisMin;
        s.axisMax[0] = c.axisMax;
        s.decimals[0] = c.decimals;
        s.lineWidth[0] = c.lineWidth;
        for (int k = 0; k < 10; ++k)
            model.m.data[0]->value[k] = c.value;
        const ChartPlan screen = model.plan();
        ASSERT_EQ(1, screen.series.size());
        const SeriesPlan& series = screen.series[0];
        EXPECT_EQ(c.wantMin, series.axis.range.min);
        EXPECT_EQ(c.wantMax, series.axis.range.max);
        EXPECT_TRUE(std::isfinite(series.axis.range.max - series.axis.range.min));
        EXPECT_EQ(QString::fromLatin1(c.wantFormat), series.axis.labelFormat);
        EXPECT_EQ(c.wantPen, series.penWidth);
        // Print multiplies the limited width by 4, so a stored 255 becomes 16 and then 64, not
        // 1020.
        EXPECT_EQ(c.wantPrintPen, model.plan(ChartTarget::Print, 2000).series[0].penWidth);
        const QString figure = QString::fromLatin1(c.wantFigure);
        EXPECT_TRUE(series.legendText.startsWith(QStringLiteral("Set 0 (min %1 / \u2300 ").arg(figure)))
            << qPrintable(series.legendText);
        EXPECT_TRUE(series.legendText.endsWith(QStringLiteral(" / max %1 %)").arg(figure)))
            << qPrintable(series.legendText);
        if (c.wantMean) {
            EXPECT_TRUE(series.legendText.contains(QStringLiteral("\u2300 %1 /").arg(QString::fromLatin1(c.wantMean))));
        }
    }
}

TEST(ChartPlan, TextsFromTheFileAreKeptLiteral)
{
    Model model(1, 10);
    g_qString2Buffer(model.s.name[0], QStringLiteral("R&H <b>"), NAME_SIZE);
    g_qString2Buffer(model.s.unit[0], QStringLiteral("<i>"), UNIT_SIZE);
    g_qString2Buffer(model.s.title, QStringLiteral("<img src=/dev/zero>"), TITLE_SIZE);
    const ChartPlan plan = model.plan();
    EXPECT_EQ(QStringLiteral("<qt>&lt;img src=/dev/zero&gt;"), plan.title);
    EXPECT_EQ(QStringLiteral("<qt>&lt;i&gt;"), plan.series[0].axis.title);
    EXPECT_EQ(QStringLiteral("<qt>R&amp;H &lt;b&gt; (min 20.00 / \u2300 24.50 / max 29.00 &lt;i&gt;)"),
        plan.series[0].legendText);
    EXPECT_EQ(QStringLiteral("<qt>R&amp;H &lt;b&gt;"), plan.series[0].name);

    struct Case {
        const char* text;
        const char* markup;
        const char* mnemonic;
    };
    // Markup text changes only if it holds a special character; it then gets the qt tag, by which
    // Qt recognises rich text and shows the entities as characters. Mnemonic text only doubles the
    // ampersand, since Qt takes a single one as a shortcut mark. Input that already looks escaped
    // is escaped again, so it is displayed as written. Empty text stays empty, without the tag.
    const Case cases[] = {
        {"Temp Innen", "Temp Innen", "Temp Innen"},
        {"R&H", "<qt>R&amp;H", "R&&H"},
        {"&amp;", "<qt>&amp;amp;", "&&amp;"},
        {"a > b \"c\"", "<qt>a &gt; b &quot;c&quot;", "a > b \"c\""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QString::fromUtf8(c.markup), g_literalMarkupText(QString::fromUtf8(c.text)));
        EXPECT_EQ(QString::fromUtf8(c.mnemonic), g_literalMnemonicText(QString::fromUtf8(c.text)));
    }
}
