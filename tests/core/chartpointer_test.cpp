#include "plan/ChartPointer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC (02:00 in Berlin)
constexpr qint64 MS_PER_PX = 1000;
// A plot 1000 pixels wide from x = 100 that shows T0 at its left edge, one second per pixel.
const QRectF PLOT(100, 50, 1000, 600);

qint64 linearTime(double x)
{
    return g_chartTime(double(T0) + (x - PLOT.x()) * MS_PER_PX);
}

qint64 at(int px)
{
    return T0 + qint64(px) * MS_PER_PX;
}

struct WheelRow {
    const char* name;
    int pointerX;
    int delta;
    qint64 begin; // data range
    qint64 end;
    WheelAction action;
    ColumnSpan columns; // checked for Zoom
    qint64 viewBegin;   // checked for Zoom and Reset
    qint64 viewEnd;
};

// The plot's columns run 100..1100; times below are given as offsets from the left edge.
const WheelRow WHEEL_ROWS[] = {
    // In at the centre: 2.5 % off either side, one column further in at both ends.
    {"in at the centre", 600, 120, at(-500), at(1500), WheelAction::Zoom, {126, 1074}, at(26), at(974)},
    // In at the left edge: the time under the pointer stays where it is.
    {"in at the left edge", 100, 120, at(-500), at(1500), WheelAction::Zoom, {101, 1049}, at(1), at(949)},
    // Only the sign counts, and any magnitude is one step.
    {"in, large delta", 600, 2400, at(-500), at(1500), WheelAction::Zoom, {126, 1074}, at(26), at(974)},
    {"out, room on both sides", 600, -120, at(-500), at(1500), WheelAction::Zoom, {76, 1126}, at(-24), at(1026)},
    // Out with the whole data range visible: the widened window passes both ends.
    {"out at the whole range", 600, -120, at(0), at(1000), WheelAction::Reset, {}, at(0), at(1000)},
    // Out near the right end: shifted left (the right column one further in) to end inside.
    {"out near the data end", 1000, -120, at(-500), at(1002), WheelAction::Zoom, {53, 1102}, at(-47), at(1002)},
    // Out near the left end: shifted right to start at the data begin.
    {"out near the data begin", 200, -120, at(-2), at(2000), WheelAction::Zoom, {98, 1148}, at(-2), at(1048)},
    // The right shift reaches the data end before the begin is inside: reset.
    {"out, shift passes the end", 200, -120, at(-2), at(1047) + 500, WheelAction::Reset, {}, at(-2), at(1047) + 500},
    // A damaged view wider than the data range on both sides: in does nothing, out resets.
    {"in, view beyond both ends", 600, 120, at(400), at(500), WheelAction::None, {}, 0, 0},
    {"out, view beyond both ends", 600, -120, at(400), at(500), WheelAction::Reset, {}, at(400), at(500)},
    {"horizontal wheel", 600, 0, at(-500), at(1500), WheelAction::None, {}, 0, 0},
};

class WheelStepTest : public testing::TestWithParam<WheelRow> { };
} // namespace

TEST_P(WheelStepTest, Window)
{
    const WheelRow& r = GetParam();
    const WheelStep step = g_wheelStep(PLOT, r.pointerX, r.delta, r.begin, r.end, linearTime);
    ASSERT_EQ(int(r.action), int(step.action));
    if (r.action == WheelAction::Zoom) {
        EXPECT_EQ(r.columns.left, step.columns.left);
        EXPECT_EQ(r.columns.right, step.columns.right);
        EXPECT_EQ(linearTime(step.columns.left), step.begin);
        EXPECT_EQ(linearTime(step.columns.right), step.end);
        EXPECT_GE(step.begin, r.begin);
        EXPECT_LE(step.end, r.end);
    }
    if (r.action != WheelAction::None) {
        EXPECT_EQ(r.viewBegin, step.begin);
        EXPECT_EQ(r.viewEnd, step.end);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WheelStepTest, testing::ValuesIn(WHEEL_ROWS), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

TEST(WheelStep, SearchesAreBoundedAndEmptyWindowsAreNotZoomedInto)
{
    // A mapping that never comes inside (every column past the data end): the left search
    // gives up after its tries; nothing happens.
    int calls = 0;
    const ColumnTime beyond = [&](double) {
        ++calls;
        return at(2000);
    };
    EXPECT_EQ(int(WheelAction::None), int(g_wheelStep(PLOT, 600, -120, at(0), at(1000), beyond).action));
    EXPECT_EQ(2 + 2 * ZOOM_SHIFT_LEFT_TRIES, calls);
    calls = 0;
    const ColumnTime before = [&](double) {
        ++calls;
        return at(-2000);
    };
    EXPECT_EQ(int(WheelAction::None), int(g_wheelStep(PLOT, 600, 120, at(0), at(1000), before).action));
    EXPECT_EQ(2 + 2 * ZOOM_SHIFT_RIGHT_TRIES, calls);

    // Zoomed in below a millisecond, or on a plot too narrow for a window: no zoom.
    const ColumnTime constant = [](double) { return at(500); };
    EXPECT_EQ(int(WheelAction::None), int(g_wheelStep(PLOT, 600, 120, at(0), at(1000), constant).action));
    EXPECT_EQ(int(WheelAction::None),
        int(g_wheelStep(QRectF(100, 50, 2, 600), 101, 120, at(-500), at(1500), linearTime).action));

    // A damaged mapping (NaN, beyond 64 bits) and a pointer far outside: no undefined
    // conversion, a decision all the same.
    const ColumnTime nan = [](double) { return g_chartTime(std::nan("")); };
    EXPECT_EQ(int(WheelAction::None), int(g_wheelStep(PLOT, 600, -120, at(0), at(1000), nan).action));
    const ColumnTime huge = [](double x) { return g_chartTime(x * 1e300); };
    g_wheelStep(PLOT, INT_MAX, 120, at(0), at(1000), huge);
    g_wheelStep(QRectF(-1e300, 0, 1e300, 1), INT_MIN, -120, at(0), at(1000), huge);
}

// A burst of notches lands where the same notches taken one at a time land: each notch's
// step over the domain the previous ones left, with the toolkit's arithmetic. A reset ends
// the burst there; a notch that does nothing is passed over.
TEST(WheelBurst, LandsWhereSingleStepsLand)
{
    const TimeDomain whole{double(at(0)), double(at(1000))};
    // The model's mapping of the unzoomed plot is the plain one of this fixture.
    for (const double x : {100.0, 101.0, 600.0, 1099.0})
        EXPECT_EQ(linearTime(x), g_domainColumnTime(PLOT, whole)(x));

    const QVector<WheelNotch> notches{{600, 120}, {300, 120}, {1000, 240}, {600, 0}, {150, -120}, {900, 120}};
    TimeDomain domain = whole;
    qint64 begin = 0;
    qint64 end = 0;
    int steps = 0;
    for (const WheelNotch& n : notches) {
        const WheelStep step
            = g_wheelStep(PLOT, n.pointerX, n.angleDelta, at(0), at(1000), g_domainColumnTime(PLOT, domain));
        if (step.action == WheelAction::None)
            continue;
        ASSERT_EQ(int(WheelAction::Zoom), int(step.action));
        domain = g_zoomedDomain(PLOT, domain, step.columns);
        begin = step.begin;
        end = step.end;
        ++steps;
    }
    const WheelBurst burst = g_wheelBurst(PLOT, notches, at(0), at(1000), whole);
    EXPECT_EQ(5, steps);
    EXPECT_EQ(steps, burst.steps);
    EXPECT_EQ(int(notches.size()), burst.consumed);
    EXPECT_FALSE(burst.reset);
    EXPECT_EQ(begin, burst.begin);
    EXPECT_EQ(end, burst.end);
    EXPECT_EQ(domain.min, burst.domain.min);
    EXPECT_EQ(domain.max, burst.domain.max);
    EXPECT_LT(at(0), begin);
    EXPECT_LT(end, at(1000));

    // One zoom from the whole plot to the burst's domain: the columns it takes map back to it.
    const QRectF rect = g_zoomRect(PLOT, whole, burst.domain);
    EXPECT_NEAR(burst.domain.min, whole.min + (rect.left() - PLOT.left()) * MS_PER_PX, 1e-3);
    EXPECT_NEAR(burst.domain.max, whole.min + (rect.right() - PLOT.left()) * MS_PER_PX, 1e-3);
    EXPECT_EQ(PLOT.top(), rect.top());
    EXPECT_EQ(PLOT.bottom(), rect.bottom());

    // Out of the whole range resets; the notches after it are left for the reset chart.
    const WheelBurst out = g_wheelBurst(PLOT, {{600, 0}, {600, -120}, {600, 120}}, at(0), at(1000), whole);
    EXPECT_TRUE(out.reset);
    EXPECT_EQ(2, out.consumed);
    EXPECT_EQ(1, out.steps);
    EXPECT_EQ(at(0), out.begin);
    EXPECT_EQ(at(1000), out.end);

    // Nothing that changes the view: no step.
    const WheelBurst none = g_wheelBurst(PLOT, {{600, 0}, {600, 0}}, at(0), at(1000), whole);
    EXPECT_EQ(0, none.steps);
    EXPECT_EQ(2, none.consumed);
}

TEST(ChartPointer, ConversionsSaturate)
{
    constexpr qint64 MAX64 = std::numeric_limits<qint64>::max();
    constexpr qint64 MIN64 = std::numeric_limits<qint64>::min();
    EXPECT_EQ(T0, g_chartTime(double(T0) + 0.9));
    EXPECT_EQ(-1, g_chartTime(-1.9));
    EXPECT_EQ(MAX64, g_chartTime(1e300));
    EXPECT_EQ(MAX64, g_chartTime(9223372036854775808.0));
    EXPECT_EQ(MIN64, g_chartTime(-1e300));
    EXPECT_EQ(MIN64, g_chartTime(std::nan("")));
    EXPECT_EQ(MAX64, g_chartTime(std::numeric_limits<double>::infinity()));

    EXPECT_EQ(7, g_truncatedPixel(7.9));
    EXPECT_EQ(-7, g_truncatedPixel(-7.9));
    EXPECT_EQ(8, g_roundedPixel(7.5));
    EXPECT_EQ(-8, g_roundedPixel(-7.5));
    EXPECT_EQ(INT_MAX, g_roundedPixel(1e12));
    EXPECT_EQ(INT_MIN, g_roundedPixel(-1e12));
    EXPECT_EQ(0, g_roundedPixel(std::nan("")));
}

TEST(DragStep, StopsAtTheEndsOfTheDataRange)
{
    // Data range 5 s beyond the visible window on either side.
    const qint64 begin = at(-5);
    const qint64 end = at(1005);
    const struct {
        int dx;
        bool move;
        qint64 viewBegin;
        qint64 viewEnd;
    } rows[] = {
        {3, true, at(4), at(1002)},  // dragged to the left: later times
        {-3, true, at(-2), at(996)}, // to the right: earlier
        {6, true, at(7), at(1005)},  // right end exactly at the data end
        {7, false, 0, 0},            // beyond it
        {-6, true, at(-5), at(993)}, // left end exactly at the data begin
        {-7, false, 0, 0},           // beyond it
        {INT_MAX, false, 0, 0},      // hostile distances
        {INT_MIN, false, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dx);
        const DragStep step = g_dragStep(PLOT, r.dx, begin, end, linearTime);
        EXPECT_EQ(r.move, step.move);
        if (r.move) {
            EXPECT_EQ(r.viewBegin, step.begin);
            EXPECT_EQ(r.viewEnd, step.end);
        }
    }
}

TEST(StateUnderPointer, IndexRule)
{
    const qint64 first = T0;
    const qint64 minute = 60000;
    const struct {
        double v;
        qint64 firstTime;
        qint32 interval;
        int index;
    } rows[] = {
        // The sample whose interval holds the pointer, from its own time on.
        {double(first + 5 * minute), first, 60, 5},
        {double(first + 5 * minute) - 1, first, 60, 4},
        {double(first + 5 * minute + 59999), first, 60, 5},
        {double(first), first, 60, 0},
        {double(first) - 1, first, 60, -1},
        {double(first + 150 * minute), first, 60, 150},
        {double(first + 10500), first, 0, 10},        // no interval: seconds
        {double(first + 5 * minute), first, -60, -5}, // a negative interval turns it round
        {1e300, first, 60, INT_MAX},                  // beyond the int range
        {-1e300, first, 1, INT_MIN},
        {double(first), std::numeric_limits<qint64>::max(), 1, INT_MIN},
        {std::nan(""), first, 60, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(r.index, g_stateIndexAt(r.v, r.firstTime, r.interval));
    }
}

TEST(StateUnderPointer, LogEntriesAndTexts)
{
    std::unique_ptr<_stateLogType, void (*)(void*)> log(allocZeroed<_stateLogType>(), freeZeroed);
    log->count = 3;
    log->state[0] = 12;
    log->state[2] = -128;
    qint8 code = 0;
    EXPECT_TRUE(g_stateCodeAt(*log, 0, &code));
    EXPECT_EQ(12, code);
    EXPECT_TRUE(g_stateCodeAt(*log, 2, &code));
    EXPECT_EQ(-128, code);
    EXPECT_FALSE(g_stateCodeAt(*log, 3, &code));
    EXPECT_FALSE(g_stateCodeAt(*log, -1, &code));
    // A count from a damaged file reads no further than the log's capacity.
    log->count = INT_MAX;
    EXPECT_TRUE(g_stateCodeAt(*log, MAX_SAMPLES - 1, &code));
    EXPECT_FALSE(g_stateCodeAt(*log, MAX_SAMPLES, &code));
    log->count = -5;
    EXPECT_FALSE(g_stateCodeAt(*log, 0, &code));

    EXPECT_EQ(QStringLiteral("State: System running\n01.06.2024 02:00"), g_stateLabelText(12, T0));
    EXPECT_EQ(QStringLiteral("State: Manual On\n01.06.2024 02:10"), g_stateLabelText(11, T0 + 600000));
    EXPECT_EQ(QStringLiteral("State: Too Cold Outside\n01.06.2024 02:00"), g_stateLabelText(3, T0));
    for (int other : {-128, -1, 13, 127})
        EXPECT_EQ(QStringLiteral("State: Manual Off\n01.06.2024 02:00"), g_stateLabelText(other, T0));
}

TEST(Callout, TextAndUnit)
{
    const QString degrees = QString::fromLatin1("\xb0"
                                                "C");
    EXPECT_EQ(
        QStringLiteral("01.06.2024 02:00\n21.46 ") + degrees, g_calloutText(double(T0) + 59999.9, 21.4567, degrees));
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00\n-0.50 %"), g_calloutText(double(T0), -0.5, QStringLiteral("%")));
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00\nNo Data g/kg"),
        g_calloutText(double(T0), VALUE_MISSING, QStringLiteral("g/kg")));
    // Place markers in a unit are text, not arguments.
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00\n1.00 %1%2"), g_calloutText(double(T0), 1.0, QStringLiteral("%1%2")));
    // Figures beyond a double's decimals take an exponent; hostile times give no date.
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00\n1.00e+300 x"), g_calloutText(double(T0), 1e300, QStringLiteral("x")));
    EXPECT_TRUE(g_calloutText(1e300, 1.0, QString()).endsWith(QStringLiteral("\n1.00 ")));
}
