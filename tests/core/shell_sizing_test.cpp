/*
 * Checks how the zoom commands move from one zoom mode to the next and how a mode becomes a chart
 * size in pixels. A mode is one qint32: either a percentage or one of three negative constants for
 * the fit modes. computeChartSize also takes and returns a base size, which a fit sets and a later
 * percentage scales, so the caller has to carry it from call to call.
 */
#include "shell/rules/ChartSizing.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ZoomCommands, FitModesJumpToFixedPercentages)
{
    for (qint32 fit : {ZOOM_FIT_WIDTH, ZOOM_FIT_HEIGHT, ZOOM_WHOLE_CHART}) {
        EXPECT_EQ(150, zoomInMode(fit));
        EXPECT_EQ(90, zoomOutMode(fit));
    }
    // The exact numbers are part of the contract; being negative, they cannot clash with a
    // percentage.
    EXPECT_EQ(-2147483647, ZOOM_FIT_WIDTH);
    EXPECT_EQ(-2147483646, ZOOM_FIT_HEIGHT);
    EXPECT_EQ(-2147483645, ZOOM_WHOLE_CHART);
}

TEST(ZoomCommands, StepTable)
{
    struct Row {
        qint32 p, in, out;
    };
    // Zooming in adds 10 below 100 and 50 from there on; zooming out takes 50 above 100 and 10 up
    // to it. The upper limit is tested before the step, so 999 still goes to 1049, while 1000
    // stays.
    const std::vector<Row> rows = {
        {0, 10, 0},
        {10, 20, 0},
        {90, 100, 80},
        {99, 109, 89},
        {100, 150, 90},
        {101, 151, 51},
        {150, 200, 100},
        {999, 1049, 949},
        {1000, 1000, 950},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.in, zoomInMode(r.p)) << "in from " << r.p;
        EXPECT_EQ(r.out, zoomOutMode(r.p)) << "out from " << r.p;
    }
}

TEST(ZoomCommands, RepeatedStepsStopAtTheEnds)
{
    std::vector<qint32> in;
    // The loop counts results instead of watching for the limit, so the repeated end values are
    // recorded too.
    for (qint32 p = 100; in.size() < 20;) {
        p = zoomInMode(p);
        in.push_back(p);
    }
    const std::vector<qint32> expectedIn
        = {150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1000, 1000};
    EXPECT_EQ(expectedIn, in);

    std::vector<qint32> out;
    for (qint32 p = 150; out.size() < 13;) {
        p = zoomOutMode(p);
        out.push_back(p);
    }
    const std::vector<qint32> expectedOut = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0, 0};
    EXPECT_EQ(expectedOut, out);
}

TEST(ChartSizing, WorkedExamples)
{
    struct Row {
        const char* what;
        qint32 mode, W, H;
        ChartSize base, size, newBase;
    };
    const ChartSize none{-1, -1};
    // The width is about 1.4142 times the height, with fractions dropped. A scroll bar takes 20
    // pixels: width 1000 needs height 707, which does not fit into 600, so the chart is fitted to
    // 980 and gets height 692. In a percentage the height follows from the scaled width: 50
    // percent of 848 is 424, which gives 299 and not 300.
    const std::vector<Row> rows = {
        {"whole, wide window", ZOOM_WHOLE_CHART, 1000, 600, none, {848, 600}, {848, 600}},
        {"whole, square window", ZOOM_WHOLE_CHART, 800, 800, none, {800, 565}, {800, 565}},
        {"fit width needs a scroll bar", ZOOM_FIT_WIDTH, 1000, 600, none, {980, 692}, {980, 692}},
        {"fit width fits", ZOOM_FIT_WIDTH, 1000, 800, none, {1000, 707}, {1000, 707}},
        {"fit height needs a scroll bar", ZOOM_FIT_HEIGHT, 700, 600, none, {820, 580}, {820, 580}},
        {"fit height fits", ZOOM_FIT_HEIGHT, 900, 600, none, {848, 600}, {848, 600}},
        {"percentage of the last fit", 50, 2000, 2000, {848, 600}, {424, 299}, {848, 600}},
        {"150 percent", 150, 10, 10, {848, 600}, {1272, 899}, {848, 600}},
        {"0 percent", 0, 1000, 600, {848, 600}, {0, 0}, {848, 600}},
        {"no room at all", ZOOM_WHOLE_CHART, 0, 0, none, {0, 0}, {0, 0}},
        {"negative room counts as none", ZOOM_FIT_WIDTH, -30, -8, none, {0, 0}, {0, 0}},
        {"percentage before any fit uses the whole chart", 100, 1000, 600, none, {848, 599}, {848, 600}},
    };
    for (const Row& r : rows) {
        // Without a base (-1, -1), a percentage first works out the whole-chart fit and returns it
        // as the new base: 848 x 600 here, with the chart itself 848 x 599.
        const ChartSizing got = computeChartSize(r.mode, r.W, r.H, r.base);
        EXPECT_EQ(r.size.width, got.size.width) << r.what;
        EXPECT_EQ(r.size.height, got.size.height) << r.what;
        EXPECT_EQ(r.newBase.width, got.base.width) << r.what;
        EXPECT_EQ(r.newBase.height, got.base.height) << r.what;
    }
}
