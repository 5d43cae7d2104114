/*
 * Pins down the rules for chart settings: correcting entered axis limits, fitting stored numbers
 * into edit widgets, applying a date range, judging which curves and axes are shown, and deciding
 * whether two settings differ for a save. The tests drive free functions on plain values or on a
 * settingsT built on the spot, mostly from tables in which one row is one case. They share no
 * state. The two table tests that work on a settingsT build a new one per row, because the setup
 * or the call changes it.
 */
#include "plan/SettingsRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// Builds settings whose three spans nest strictly: view 3000 to 7000 inside range 2000 to 8000
// inside recording 1000 to 9000. As the six times differ, a wrong result shows which limit was
// taken by mistake.
settingsT recording()
{
    settingsT s;
    // Must come first: the assignments below replace some of the values it sets.
    initSettings(s, 1000);
    s.dataCount = 3;
    s.firstTime = 1000;
    s.lastTime = 9000;
    s.beginTime = 2000;
    s.endTime = 8000;
    s.viewBegin = 3000;
    s.viewEnd = 7000;
    return s;
}
} // namespace

TEST(SettingsRules, EnteredAxisRangeIsCorrected)
{
    struct Row {
        double min, max, storedMin, storedMax;
    };
    const std::vector<Row> rows = {
        {5, 3, 4.5, 5.5},    // max raised to min, then widened
        {0, 0.5, -0.5, 1.0}, // span below 1
        {0, 1, 0, 1},        // a span of exactly 1 stays
        {10, 10, 9.5, 10.5}, // equal ends
        {-20, 40, -20, 40},  // an ordinary range
        {-3.25, -3, -3.75, -2.5},
    };
    for (const Row& r : rows) {
        // A span below 1 moves both ends out by 0.5 instead of stretching to exactly 1. So 0 to
        // 0.5 becomes -0.5 to 1.0, and 5 to 3 first becomes 5 to 5, then 4.5 to 5.5.
        const AxisLimits a = g_correctedAxisRange(r.min, r.max);
        EXPECT_DOUBLE_EQ(r.storedMin, a.min) << r.min << " " << r.max;
        EXPECT_DOUBLE_EQ(r.storedMax, a.max) << r.min << " " << r.max;
    }
}

TEST(SettingsRules, StoredValuesAreClampedIntoTheWidgets)
{
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with every bound, so a plain clamp would not catch it; it has to come out
    // as 0. The infinities land on the same ends, -1e6 and 1e6, as finite values that are too
    // large.
    EXPECT_EQ(0.0, g_axisLimitForEdit(std::nan("")));
    EXPECT_EQ(1e6, g_axisLimitForEdit(inf));
    EXPECT_EQ(-1e6, g_axisLimitForEdit(-inf));
    EXPECT_EQ(-1e6, g_axisLimitForEdit(-1e300));
    EXPECT_EQ(21.5, g_axisLimitForEdit(21.5));
    // Line widths are held to 1 to 16 and decimals to 0 to 6, so a stored 255 ends at the upper
    // bound.
    EXPECT_EQ(1, g_lineWidthForEdit(0));
    EXPECT_EQ(16, g_lineWidthForEdit(255));
    EXPECT_EQ(3, g_lineWidthForEdit(3));
    EXPECT_EQ(6, g_decimalsForEdit(255));
    EXPECT_EQ(0, g_decimalsForEdit(-1));
    EXPECT_EQ(2, g_decimalsForEdit(2));
}

TEST(SettingsRules, UntouchedAxisLimitKeepsItsStoredValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double stored;
        int decimals;
        double edited;
        double kept;
    };
    // An edit equal to the stored value rounded to the shown decimals counts as untouched. 21.25
    // with one decimal shows as 21.3, so 21.3 keeps 21.25; with two decimals the same 21.3 is a
    // real edit and replaces it.
    const Row rows[] = {
        {9.5, 0, 10.0, 9.5},   // shown rounded, left alone
        {10.5, 0, 11.0, 10.5}, // the same upwards
        {9.5, 0, 9.0, 9.0},    // edited
        {9.5, 0, 12.0, 12.0},
        {21.25, 1, 21.3, 21.25},
        {21.25, 2, 21.25, 21.25},
        {21.25, 2, 21.3, 21.3},
        {-0.04, 1, -0.0, -0.04},
        {inf, 0, 1e6, 1e6}, // shown clamped: stored as shown
        {std::nan(""), 0, 0.0, 0.0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.kept, g_keptAxisLimit(r.stored, r.decimals, r.edited))
            << r.stored << " " << r.decimals << " " << r.edited;
}

TEST(SettingsRules, DateRangeRule)
{
    struct Row {
        const char* what;
        qint64 begin, end;
        qint64 newBegin, newEnd, newViewBegin, newViewEnd;
    };
    const std::vector<Row> rows = {
        {"untouched: the zoom stays", 2000, 8000, 2000, 8000, 3000, 7000},
        {"begin moved: range and view", 2500, 8000, 2500, 8000, 2500, 8000},
        {"end moved", 2000, 7500, 2000, 7500, 2000, 7500},
        {"begin before the first sample", 0, 8000, 1000, 8000, 1000, 8000},
        {"end after the last sample", 2000, 99000, 2000, 9000, 2000, 9000},
        {"begin after end: whole recording", 8500, 8400, 1000, 9000, 1000, 9000},
        {"begin equal to end: whole recording", 5000, 5000, 1000, 9000, 1000, 9000},
        {"both outside: whole recording", 0, 99000, 1000, 9000, 1000, 9000},
    };
    for (const Row& r : rows) {
        // A new copy per row, because g_applyDateRange writes the range and the view into it.
        settingsT s = recording();
        const bool reset = g_applyDateRange(s, r.begin, r.end);
        EXPECT_EQ(r.newBegin, s.beginTime) << r.what;
        EXPECT_EQ(r.newEnd, s.endTime) << r.what;
        EXPECT_EQ(r.newViewBegin, s.viewBegin) << r.what;
        EXPECT_EQ(r.newViewEnd, s.viewEnd) << r.what;
        // The result tells whether the requested range differs from the stored 2000 to 8000, not
        // whether it had to be corrected.
        EXPECT_EQ(r.begin != 2000 || r.end != 8000, reset) << r.what;
    }

    // A stored range outside the recording (a damaged file) is pulled in even when untouched,
    // and the zoom stays.
    settingsT s = recording();
    // The extreme values also show that pulling the range in copes with both ends of qint64.
    s.beginTime = std::numeric_limits<qint64>::min();
    s.endTime = std::numeric_limits<qint64>::max();
    // The stored values are handed back as the request, so nothing counts as changed and the
    // result is false, although both ends of the range move.
    EXPECT_FALSE(g_applyDateRange(s, s.beginTime, s.endTime));
    EXPECT_EQ(1000, s.beginTime);
    EXPECT_EQ(9000, s.endTime);
    EXPECT_EQ(3000, s.viewBegin);
}

TEST(SettingsRules, ShownChecksInOrder)
{
    const quint32 E = LINE_ENABLED;
    const quint32 EA = LINE_ENABLED | LINE_AXIS;
    const quint32 A = LINE_AXIS;
    struct Row {
        int dataCount;
        std::vector<quint32> flags;
        ShownCheck result;
    };
    // The checks run in a fixed order: a curve shown, then an axis among the shown curves, then at
    // most six such axes. In the row with 8 sets the bare axis is skipped and the right-hand one
    // counts, which makes seven.
    const std::vector<Row> rows = {
        {3, {0, 0, 0}, ShownCheck::NoDataShown},
        {3, {A, A, A}, ShownCheck::NoDataShown}, // an axis without its curve does not count
        {3, {E, E, A}, ShownCheck::NoAxisShown}, {3, {E, EA, 0}, ShownCheck::Ok},
        {6, {EA, EA, EA, EA, EA, EA}, ShownCheck::Ok}, {7, {EA, EA, EA, EA, EA, EA, EA}, ShownCheck::TooManyAxes},
        {8, {EA, EA, EA, EA, EA, EA, A, EA | LINE_AXIS_RIGHT}, ShownCheck::TooManyAxes},
        {7, {EA, EA, EA, EA, EA, EA, A}, ShownCheck::Ok},
        {0, {EA}, ShownCheck::NoDataShown}, // only data sets below dataCount count
        {2, {0, 0, EA}, ShownCheck::NoDataShown},
        {99, std::vector<quint32>(16, E), ShownCheck::NoAxisShown}, // a damaged count is bounded
    };
    for (const Row& r : rows) {
        settingsT s;
        initSettings(s, 0);
        s.dataCount = r.dataCount;
        // Fills the whole array, so flags beyond dataCount reach the check as the row gives them
        // and the remaining slots are 0 whatever initSettings left there.
        for (int i = 0; i < MAX_DATA_SETS; ++i)
            s.lineFlags[i] = i < int(r.flags.size()) ? r.flags[i] : 0;
        EXPECT_EQ(int(r.result), int(g_checkShown(s))) << r.dataCount << " sets";
    }
}

TEST(SettingsRules, OnlyWhatASaveWritesCounts)
{
    const settingsT before = recording();
    settingsT after = before;
    // The time of change alone must not make settings count as different.
    after.changedTime += 500;
    EXPECT_FALSE(g_settingsDifferForSave(before, after));
    // Slot 15 lies far beyond the three data sets in use, yet a change there counts.
    after.lineWidth[15] = 2;
    EXPECT_TRUE(g_settingsDifferForSave(before, after));
    // Starts over from the unchanged settings; otherwise the line width would still differ and
    // hide whether the reserved field is compared.
    after = before;
    after.reserved3[758] = 1;
    EXPECT_TRUE(g_settingsDifferForSave(before, after));
}
