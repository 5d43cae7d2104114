/*
 * Builds charts from synthetic recordings and checks the resulting Qt Charts objects and, in two
 * tests, the painted pixels. The fixture fills a model with sine curves and selects the recording;
 * a test then changes settings or samples, builds, and reads back series, axes, legend and state
 * bands. A build that goes through puts a new chart in the view and leaves the old one to deferred
 * deletion, so pointers into a chart have to be fetched again afterwards. Layout and deletion
 * arrive as posted events; the tests run no event loop and send them by hand before looking at
 * geometry, pixels or objects that are meant to be gone.
 */
#include "ChartFixture.h"
#include "chart/LXChartClass.h"
#include "chart/ToolTipClass.h"
#include "chartview/RowLegend.h"
#include "plan/ChartThinning.h"
#include "plan/LegendStats.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QtCharts;

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP_MS = 600000;   // ten minutes

// A chart object with `sets` data sets of `samples` samples, the whole recording selected.
struct Project : ChartFixture {
    // Set i swings around 20 + i with amplitude 5, so set 0 stays within 15..25, well inside the
    // value axis of -15..35. Sample k lies at T0 + k * STEP_MS, which lets the tests work out
    // expected times from a sample index.
    Project(int sets, int samples)
    {
        chart.resize(1480, 1046);
        fillSamples(
            model(), sets, samples, T0, STEP_MS, [](int i, int k) { return 20.0 + i + 5.0 * std::sin(k / 20.0); });
        for (int i = 0; i < sets; ++i) {
            // The degree sign and the C are two literals because C is a hex digit: in one literal
            // the escape would read on as \xb0C.
            describeSet(model(), i, QStringLiteral("Set %1").arg(i),
                QString::fromLatin1("\xb0"
                                    "C"),
                -15, 35);
            s.decimals[i] = 1;
        }
        g_qString2Buffer(s.title, QStringLiteral("Living room"), TITLE_SIZE);
        // Comes last because the selection is read from the sample times filled in above.
        selectAll();
    }

    // Selects from the first to the last time of data set 0, which therefore needs at least one
    // sample. Tests that narrowed the view range call it again to get back to the whole recording,
    // then build anew.
    void selectAll() { chartRange(model(), data(0).time[0], data(0).time[data(0).count - 1], false); }

    // Repeats the pattern over the samples: {12, 3} puts 12 on even samples and 3 on odd ones. The
    // pattern must not be empty, as its size is the divisor. Takes effect in the chart with the
    // next build.
    void withStates(std::initializer_list<int> pattern)
    {
        const std::vector<int> codes(pattern);
        fillStates(model(), [&codes](int k) { return codes[size_t(k) % codes.size()]; });
    }
};

// The cast is unchecked, so the series has to be a line or spline. An area series is no QXYSeries;
// for the state bands the tests pass its upper line instead.
std::vector<QPointF> pointsOf(QAbstractSeries* series)
{
    const QVector<QPointF> p = static_cast<QXYSeries*>(series)->pointsVector();
    return std::vector<QPointF>(p.begin(), p.end());
}

// Gives expected points the same type as pointsOf(), so that the two can be compared directly.
std::vector<QPointF> vec(const QVector<QPointF>& p)
{
    return std::vector<QPointF>(p.begin(), p.end());
}

// The ticks of the time axis: each category ends at a tick and carries its label (a label
// that recurs has zero-width spaces added, which are dropped here).
struct Tick {
    qint64 time;
    QString label;
};
// Reads the first horizontal axis. The result is empty if there is none or it is no category axis,
// which the callers' checks on the tick count then report.
QVector<Tick> timeTicks(QChart* chart)
{
    QVector<Tick> ticks;
    auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    if (axis == nullptr)
        return ticks;
    // QCategoryAxis finds a category by its label, so endValue() needs the label with its
    // zero-width spaces; they are removed from the copy only after the lookup.
    for (const QString& label : axis->categoriesLabels())
        ticks.append({qint64(axis->endValue(label)), QString(label).remove(QChar(0x200B))});
    return ticks;
}

// deleteLater() merely posts an event, and no event loop runs here to deliver it. The null
// receiver stands for all objects of this thread.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST(ChartBuild, SeriesAxesLegendAndCallout)
{
    Project p(3, 500);
    // Hiding the middle set makes series index and data set index differ: series[1] below is data
    // set 2.
    p.s.lineFlags[1] &= ~LINE_ENABLED;
    p.s.lineFlags[2] = LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT;
    p.s.lineWidth[2] = 3;
    p.s.decimals[2] = 2;
    // A QPointer turns null when its object is destroyed, which shows after the flush that the
    // replaced chart is really gone.
    QPointer<QChart> previous = p.chart.chart();
    QChart* chart = p.build();
    ASSERT_NE(previous.data(), chart);
    flushDeletions();
    EXPECT_TRUE(previous.isNull());

    EXPECT_EQ(QStringLiteral("Living room"), chart->title());
    EXPECT_EQ(18, chart->titleFont().pointSize());
    EXPECT_EQ(10, chart->legend()->font().pointSize());
    // Below the plot the entries stand in rows of their own; the toolkit's legend, a single
    // row that shortens them, stays hidden with the texts in its markers.
    EXPECT_FALSE(chart->legend()->isVisible());
    ASSERT_TRUE(RowLegend::of(chart));
    EXPECT_EQ(2, RowLegend::of(chart)->texts().size());
    EXPECT_TRUE(p.chart.renderHints() & QPainter::Antialiasing);
    EXPECT_TRUE(chart->acceptHoverEvents());
    EXPECT_EQ(chart, p.chart.m_toolTip()->m_getChart());
    EXPECT_EQ(chart, p.chart.m_toolTip()->parentItem());
    EXPECT_EQ(nullptr, p.chart.m_greenStateLine());

    const QList<QAbstractSeries*> series = chart->series();
    ASSERT_EQ(2, series.size());
    auto* s0 = qobject_cast<QLineSeries*>(series[0]);
    auto* s2 = qobject_cast<QLineSeries*>(series[1]);
    ASSERT_TRUE(s0 && s2);
    EXPECT_EQ(QAbstractSeries::SeriesTypeLine, s0->type());
    EXPECT_EQ(QColor::fromRgba(m_defaultColor[2]), s2->pen().color());
    EXPECT_EQ(3, s2->pen().width());
    EXPECT_EQ(500, s0->count()); // rangeCount 500: step 1, every sample
    EXPECT_EQ(QPointF(double(T0), 20.0), s0->at(0));
    EXPECT_TRUE(legendLabel(chart, s0).startsWith(QStringLiteral("Set 0 (min ")));
    // The first shown data set has the long form with the word min; the next one has its figures
    // without the words.
    EXPECT_TRUE(legendLabel(chart, s2).startsWith(QStringLiteral("Set 2 (")));
    EXPECT_FALSE(legendLabel(chart, s2).contains(QStringLiteral("min")));
    // The series themselves carry the data sets' names alone.
    EXPECT_EQ(QStringLiteral("Set 0"), s0->name());
    EXPECT_EQ(QStringLiteral("Set 2"), s2->name());

    // The hover hook of every series leads to the callout slot.
    EXPECT_TRUE(QObject::disconnect(s0, &QXYSeries::hovered, &p.chart, &LXChartClass::s_tooltip));
    // disconnect() returns true only if there was such a connection, so it serves as the query. It
    // also removes the connection, which does no harm as the next build makes new series.
    EXPECT_TRUE(QObject::disconnect(s2, &QXYSeries::hovered, &p.chart, &LXChartClass::s_tooltip));

    const QList<QAbstractAxis*> horizontal = chart->axes(Qt::Horizontal);
    ASSERT_EQ(1, horizontal.size());
    auto* time = qobject_cast<QCategoryAxis*>(horizontal[0]);
    ASSERT_TRUE(time);
    EXPECT_EQ(QCategoryAxis::AxisLabelsPositionOnValue, time->labelsPosition());
    EXPECT_EQ(270, time->labelsAngle());
    EXPECT_EQ(10, time->labelsFont().pointSize());
    EXPECT_EQ(Qt::AlignBottom, time->alignment());
    EXPECT_TRUE(s0->attachedAxes().contains(time));
    // The time axis hangs on the first shown data set; the second one is not attached to it.
    EXPECT_FALSE(s2->attachedAxes().contains(time));
    EXPECT_EQ(double(T0), time->min());
    // 500 samples have 499 steps between them, so the axis ends exactly on the last sample.
    EXPECT_EQ(double(T0 + 499 * STEP_MS), time->max());

    const QList<QAbstractAxis*> vertical = chart->axes(Qt::Vertical);
    ASSERT_EQ(2, vertical.size());
    auto* a0 = qobject_cast<QValueAxis*>(vertical[0]);
    auto* a2 = qobject_cast<QValueAxis*>(vertical[1]);
    ASSERT_TRUE(a0 && a2);
    EXPECT_EQ(QStringLiteral(" %.1f"), a0->labelFormat());
    EXPECT_EQ(QStringLiteral(" %.2f"), a2->labelFormat());
    EXPECT_EQ(QStringLiteral("\u00b0C"), a0->titleText());
    EXPECT_EQ(-15, a0->min());
    EXPECT_EQ(35, a0->max());
    // 21 ticks make 20 intervals over the 50 units from -15 to 35, that is 2.5 units each.
    EXPECT_EQ(21, a0->tickCount());
    EXPECT_FALSE(a0->isLineVisible());
    EXPECT_TRUE(a0->isGridLineVisible());
    // The grid comes from the first value axis alone; a second grid with other spacing would cross
    // it.
    EXPECT_FALSE(a2->isGridLineVisible());
    EXPECT_EQ(Qt::AlignLeft, a0->alignment());
    EXPECT_EQ(Qt::AlignRight, a2->alignment());
    EXPECT_TRUE(a0->isVisible());
    EXPECT_EQ(10, a2->labelsFont().pointSize());
    EXPECT_EQ(10, a2->titleFont().pointSize());
    EXPECT_TRUE(s2->attachedAxes().contains(a2));

    // Without LINE_AXIS the axis still scales its curve but is hidden.
    p.s.lineFlags[2] = LINE_ENABLED;
    chart = p.build();
    EXPECT_FALSE(chart->axes(Qt::Vertical)[1]->isVisible());
}

TEST(ChartBuild, LegendPositionsTitleAndSplines)
{
    Project p(2, 3000);
    struct Case {
        int legendPos;
        bool visible;
        Qt::Alignment alignment;
    };
    // The codes 1 to 4 go clockwise from the top; 0 and 5, just outside that range, give no
    // legend. One project is rebuilt for all cases, so each build also has to undo the placement
    // of the one before.
    const Case cases[] = {{1, true, Qt::AlignTop}, {2, true, Qt::AlignRight}, {3, true, Qt::AlignBottom},
        {4, true, Qt::AlignLeft}, {0, false, {}}, {5, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legendPos);
        p.s.legendPos = quint8(c.legendPos);
        QChart* chart = p.build();
        // Above and below the plot the entries are drawn by RowLegend and the toolkit's legend is
        // hidden; at the sides it is the other way round. The toolkit's legend gets its alignment
        // in both cases.
        const bool rows = c.visible && (c.alignment & (Qt::AlignTop | Qt::AlignBottom));
        EXPECT_EQ(c.visible && !rows, chart->legend()->isVisible());
        EXPECT_EQ(rows, RowLegend::of(chart) != nullptr);
        if (c.visible) {
            EXPECT_EQ(c.alignment, chart->legend()->alignment());
        }
    }

    p.s.flags &= ~SETTINGS_SHOW_TITLE;
    p.s.chartType = 2;
    QChart* chart = p.build();
    EXPECT_TRUE(chart->title().isEmpty());
    ASSERT_EQ(QAbstractSeries::SeriesTypeSpline, chart->series()[0]->type());
    // 3000 samples: step 2, four times that for splines.
    EXPECT_EQ(3000 / 8, static_cast<QXYSeries*>(chart->series()[0])->count());
    // Type 0 draws splines too, but with the plain step: 1500 points where type 2 has 375.
    p.s.chartType = 0;
    chart = p.build();
    EXPECT_EQ(QAbstractSeries::SeriesTypeSpline, chart->series()[0]->type());
    EXPECT_EQ(3000 / 2, static_cast<QXYSeries*>(chart->series()[0])->count());
}

TEST(ChartBuild, ThinnedPointsAndInvalidValuesReachTheSeries)
{
    Project p(1, 4100); // step 3
    _chartDataType& d = *p.chart.m_model().data[0];
    // The three gaps fall in the first window, an inner one and the last, at a different place
    // within each. The first and last windows stay as points with value 0, the inner one is
    // dropped.
    d.value[0] = VALUE_MISSING;
    d.value[3001] = VALUE_MISSING;
    d.value[4097] = VALUE_MISSING; // last full window: 4095..4097
    QChart* chart = p.build();
    const std::vector<QPointF> points = pointsOf(chart->series()[0]);
    // 4100 / 3 gives 1366 full windows with two samples left over; less the dropped window that
    // makes 1365 points.
    ASSERT_EQ(size_t(4100 / 3 - 1), points.size()); // window 1000 (3000..3002) is left out
    EXPECT_EQ(QPointF(double(T0 + STEP_MS), 0.0), points.front());
    EXPECT_EQ(QPointF(double(T0 + STEP_MS * 4096), 0.0), points.back());
    // A point carries the time of its window's middle sample. Window 999 covers 2997..2999 and
    // gives 2998; the next point is window 1001, 3003..3005, and gives 3004.
    EXPECT_EQ(double(T0 + STEP_MS * 2998), points[999].x());
    EXPECT_EQ(double(T0 + STEP_MS * 3004), points[1000].x());
}

TEST(ChartBuild, EarlyReturnsKeepThePreviousChart)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the project to change as its argument.
        void (*change)(Project&);
    };
    const Case cases[] = {
        {"no data sets", [](Project& p) { p.s.dataCount = 0; }},
        {"a hidden data set with 7 samples",
            [](Project& p) {
                // The minimum number of samples holds for hidden data sets as well: 7 in one of
                // them stop the build, while 8 in each let it through at the end of this test.
                p.s.lineFlags[2] &= ~LINE_ENABLED;
                p.chart.m_model().data[2]->count = 7;
            }},
        {"no data set shown",
            [](Project& p) {
                for (quint32& f : p.s.lineFlags)
                    f &= ~LINE_ENABLED;
            }},
        {"no data set shown, with states",
            [](Project& p) {
                // With states in the log the bands could still be drawn, yet without a shown data
                // set there is no build.
                p.withStates({12, 3});
                for (quint32& f : p.s.lineFlags)
                    f &= ~LINE_ENABLED;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh project for each case keeps one change from reaching the next.
        Project p(3, 100);
        QChart* chart = p.build();
        ASSERT_EQ(3, chart->series().size());
        c.change(p);
        p.chart.m_displayChart(&p.chart, false);
        // Flushed before the check, so that a chart wrongly given up for deletion would be gone by
        // now and not merely about to go.
        flushDeletions();
        EXPECT_EQ(chart, p.chart.chart());
        EXPECT_EQ(3, chart->series().size());
    }
    Project p(3, 8); // 8 samples are enough
    QChart* before = p.chart.chart();
    // The old chart waits for its deferred deletion, so the new one cannot have been given the
    // same address.
    EXPECT_NE(before, p.build());
}

TEST(ChartBuild, StateBandsLieBehindTheCurves)
{
    Project p(3, 300);
    p.withStates({12, 12, 12, 3, 3, 11, 0});
    p.s.lineFlags[0] &= ~LINE_ENABLED;       // the bands follow the first shown data set
    // One millisecond sets the times of data set 1 apart from those of data set 0. Bands built
    // from the wrong set would start at T0 instead of T0 + 1.
    p.chart.m_model().data[1]->time[0] += 1; // ...and its own thinned times
    QChart* chart = p.build();
    QPointer<QLineSeries> oldGreen = p.chart.m_greenStateLine();

    const QList<QAbstractSeries*> series = chart->series();
    // Two bands and two shown data sets. The bands come first in the list, red before green, so
    // the curves are painted over them and start at index 2.
    ASSERT_EQ(4, series.size());
    auto* red = qobject_cast<QAreaSeries*>(series[0]);
    auto* green = qobject_cast<QAreaSeries*>(series[1]);
    ASSERT_TRUE(red && green);
    EXPECT_EQ(p.chart.m_redStateLine(), red->upperSeries());
    EXPECT_EQ(p.chart.m_greenStateLine(), green->upperSeries());
    EXPECT_EQ(nullptr, green->lowerSeries());
    EXPECT_EQ(QColor::fromRgba(0xFFFFC0C0), red->brush().color());
    EXPECT_EQ(QColor::fromRgba(0xFFC0FFC0), green->brush().color());
    EXPECT_EQ(QColor::fromRgba(0xFFC0FFC0), green->borderColor());
    EXPECT_EQ(Qt::SolidPattern, green->brush().style());
    for (QAbstractSeries* area : {series[0], series[1]}) {
        // The toolkit makes a legend marker for the areas as well; it has to be hidden for them,
        // or the bands would appear as entries.
        for (QLegendMarker* marker : chart->legend()->markers(area))
            EXPECT_FALSE(marker->isVisible());
    }
    // The legend has the two data sets, not the bands.
    ASSERT_TRUE(RowLegend::of(chart));
    EXPECT_EQ(2, RowLegend::of(chart)->texts().size());

    // The bands are those of data set 1's thinned points.
    std::unique_ptr<_chartDataType, void (*)(void*)> thinned(allocZeroed<_chartDataType>(), freeZeroed);
    // The function pointer is the deleter, so both buffers go back through freeZeroed, also when
    // an assertion leaves the test early.
    std::unique_ptr<_stateLogType, void (*)(void*)> states(allocZeroed<_stateLogType>(), freeZeroed);
    // The expected outline is worked out here from the model and data set 1, apart from the series
    // it is compared with.
    g_thinSamples(
        *p.chart.m_model().data[1], p.s.beginTime, p.s.endTime, 1, p.chart.m_model().stateLog, *thinned, states.get());
    // The series trace them from the latest point back (the same polygon, filled far faster).
    const StateBandPoints bands = g_stateBandPoints(*thinned, *states);
    const std::vector<QPointF> greenPoints = vec(bands.green), redPoints = vec(bands.red);
    EXPECT_EQ(std::vector<QPointF>(greenPoints.rbegin(), greenPoints.rend()), pointsOf(p.chart.m_greenStateLine()));
    EXPECT_EQ(std::vector<QPointF>(redPoints.rbegin(), redPoints.rend()), pointsOf(p.chart.m_redStateLine()));
    // The points run from the latest to the earliest, so back() is the first sample, with the
    // millisecond added above.
    EXPECT_EQ(double(T0 + 1), pointsOf(p.chart.m_greenStateLine()).back().x());

    // Statistics start at the third series; the first shown data set has the long form.
    EXPECT_TRUE(legendLabel(chart, series[2]).startsWith(QStringLiteral("Set 1 (min ")));
    EXPECT_TRUE(legendLabel(chart, series[3]).startsWith(QStringLiteral("Set 2 (")));

    auto* time = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(time);
    // Both bands share the time axis with the first shown data set, which keeps them in step with
    // the curve when the range changes.
    for (QAbstractSeries* s : {series[0], series[1], series[2]})
        EXPECT_TRUE(s->attachedAxes().contains(time));
    EXPECT_FALSE(series[3]->attachedAxes().contains(time));

    const QList<QAbstractAxis*> vertical = chart->axes(Qt::Vertical);
    // One value axis for each of the two shown data sets, then the hidden state axis as the last,
    // so the indices of the value axes are the same with and without bands.
    ASSERT_EQ(3, vertical.size());
    auto* stateAxis = qobject_cast<QValueAxis*>(vertical.last());
    ASSERT_TRUE(stateAxis);
    EXPECT_FALSE(stateAxis->isVisible());
    EXPECT_EQ(Qt::AlignRight, stateAxis->alignment());
    EXPECT_EQ(QStringLiteral(" %i"), stateAxis->labelFormat());
    EXPECT_EQ(0, stateAxis->min());
    EXPECT_EQ(8200, stateAxis->max());
    EXPECT_FALSE(stateAxis->isGridLineVisible());
    EXPECT_TRUE(red->attachedAxes().contains(stateAxis));
    EXPECT_TRUE(green->attachedAxes().contains(stateAxis));
    EXPECT_TRUE(vertical[0]->isGridLineVisible());

    // A new build gets a new pair; the old pair stays with the old chart until it goes.
    p.build();
    EXPECT_NE(oldGreen.data(), p.chart.m_greenStateLine());
    EXPECT_FALSE(oldGreen.isNull());
    flushDeletions();
    EXPECT_TRUE(oldGreen.isNull());
}

TEST(ChartBuild, StateBandsPaintTheBackgroundByState)
{
    // Running for the first third, stopped for the second, running again for the last.
    Project p(1, 300);
    p.withStates({12});
    // Has to follow withStates(), which writes the whole log. It leaves 12 on samples 0..99 and
    // 200..299, painted green, and 3 in between, painted red.
    for (int k = 100; k < 200; ++k)
        p.chart.m_model().stateLog->state[k] = 3;
    QChart* chart = p.build();
    QCoreApplication::sendPostedEvents(); // the layout of the new chart, as before a paint
    const QImage image = p.chart.grab().toImage();
    QAbstractSeries* red = chart->series()[0];
    // Low on the plot, away from the curve (value axis -15..35, values 15..25).
    const auto colourAt = [&](int sample) {
        // The red band is attached to the state axis of 0..8200, so 1000 lies about 12 % up the
        // plot. On the value axis that is about -15 + 0.12 * 50 = -9, far below the curve's lowest
        // value of 15.
        const QPointF at = chart->mapToPosition(QPointF(double(T0 + STEP_MS * sample), 1000.0), red);
        // From chart to scene to widget coordinates, which index the grabbed image directly as
        // long as the device pixel ratio is 1.
        const QPoint pixel = p.chart.mapFromScene(chart->mapToScene(at));
        // The top byte is set so that the comparison depends on the colour alone, whatever alpha
        // the image format delivers.
        return image.pixel(pixel) | 0xFF000000u;
    };
    // The samples keep five steps away from the changes at 100 and 200 and from the ends, where
    // edge pixels could be blended or rounded to the neighbouring band.
    for (int sample : {5, 50, 95, 205, 250, 295})
        EXPECT_EQ(0xFFC0FFC0u, colourAt(sample)) << "sample " << sample;
    for (int sample : {105, 150, 195})
        EXPECT_EQ(0xFFFFC0C0u, colourAt(sample)) << "sample " << sample;
}

TEST(ChartBuild, StateModeSwitchFromTheSidePanel)
{
    Project p(2, 200);
    p.withStates({12, 3});
    // The panel is filled before the build because the test works through its check boxes and
    // state label.
    p.chart.m_fillSidePanel();
    QChart* chart = p.build();
    EXPECT_EQ(4, chart->series().size());

    // A text put in by hand, so that the empty label below proves that switching the mode off
    // cleared it.
    p.chart.m_stateLabel()->setText(QStringLiteral("State: x"));
    p.chart.m_stateModeCheckBox()->setChecked(false);
    // The check box has already caused a new chart when setChecked() returns; the earlier pointer
    // belongs to the replaced one.
    chart = p.chart.chart();
    EXPECT_EQ(2, chart->series().size());
    EXPECT_EQ(nullptr, p.chart.m_greenStateLine());
    EXPECT_TRUE(p.chart.m_stateLabel()->text().isEmpty());
    EXPECT_TRUE(legendLabel(chart, chart->series()[0]).startsWith(QStringLiteral("Set 0 (min ")));

    p.chart.m_stateModeCheckBox()->setChecked(true);
    chart = p.chart.chart();
    EXPECT_EQ(4, chart->series().size());
    EXPECT_TRUE(qobject_cast<QAreaSeries*>(chart->series()[0]));

    // Unchecking the last shown data set brings data set 0 back into the chart.
    p.chart.m_lineCheckBox(0)->setChecked(false);
    // Two bands and the one data set left.
    EXPECT_EQ(3, p.chart.chart()->series().size());
    p.chart.m_lineCheckBox(1)->setChecked(false);
    chart = p.chart.chart();
    ASSERT_EQ(3, chart->series().size());
    EXPECT_TRUE(legendLabel(chart, chart->series()[2]).startsWith(QStringLiteral("Set 0 ")));
}

TEST(ChartBuild, PrintBuildLeavesTheScreenChartAlone)
{
    Project p(2, 4000); // step 2 on the screen, 1 when printing
    p.withStates({12, 3});
    QChart* screen = p.build();
    // Kept as a plain pointer to compare with later: the print build must neither replace nor
    // delete the screen's band line.
    QLineSeries* screenGreen = p.chart.m_greenStateLine();

    QChartView printView;
    printView.resize(2000, 1400);
    p.chart.m_displayChart(&printView, true);
    QChart* printed = printView.chart();
    ASSERT_NE(screen, printed);
    EXPECT_EQ(screen, p.chart.chart());
    EXPECT_EQ(screen, p.chart.m_toolTip()->m_getChart());
    EXPECT_EQ(screen, p.chart.m_toolTip()->parentItem());
    EXPECT_FALSE(printed->acceptHoverEvents());
    // Integer division of the view's width: 13.5 becomes 13. The default screen width of 1480
    // gives the 10 points expected in the first test.
    EXPECT_EQ(13, printed->legend()->font().pointSize()); // 2000 / 148

    auto* series = qobject_cast<QLineSeries*>(printed->series()[2]);
    ASSERT_TRUE(series);
    EXPECT_EQ(4, series->pen().width());
    EXPECT_EQ(4000, series->count());
    // False means there was nothing to disconnect: printed curves have no hover callout.
    EXPECT_FALSE(QObject::disconnect(series, &QXYSeries::hovered, &p.chart, &LXChartClass::s_tooltip));
    // The screen's curve still has its 4000 / 2 points, untouched by the finer print build.
    EXPECT_EQ(2000, static_cast<QXYSeries*>(screen->series()[2])->count());

    QAbstractAxis* time = printed->axes(Qt::Horizontal)[0];
    EXPECT_EQ(2, time->gridLinePen().width());
    EXPECT_EQ(2, time->linePen().width());
    EXPECT_EQ(2, printed->axes(Qt::Vertical)[0]->gridLinePen().width());

    // The screen chart keeps its own bands.
    flushDeletions();
    EXPECT_EQ(screenGreen, static_cast<QAreaSeries*>(screen->series()[1])->upperSeries());
    EXPECT_GT(screenGreen->count(), 0);
}

TEST(ChartBuild, StoredTimeZoomIsReappliedWithItsStatistics)
{
    Project p(2, 1000);
    const qint64 begin = p.s.beginTime;
    const qint64 end = p.s.endTime;
    // The view range lies inside the data range, which is what makes the build apply a zoom.
    p.s.viewBegin = begin + 200 * STEP_MS;
    p.s.viewEnd = begin + 400 * STEP_MS;
    QChart* chart = p.build();
    auto* time = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal)[0]);
    ASSERT_TRUE(time);
    // Within two pixels of the plot area.
    const double tolerance = 2.0 * double(end - begin) / chart->plotArea().width();
    EXPECT_NEAR(double(p.s.viewBegin), double(qint64(time->min())), tolerance);
    EXPECT_NEAR(double(p.s.viewEnd), double(qint64(time->max())), tolerance);
    auto* value = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical)[0]);
    // The stored zoom is one of time alone; the value axis keeps its full range.
    EXPECT_NEAR(-15, value->min(), 1e-6);
    EXPECT_NEAR(35, value->max(), 1e-6);

    // Passed by pointer to ask for the long form of the legend name, and set to true again before
    // the second call further down.
    bool first = true;
    const WindowStats zoomed = g_windowStats(*p.chart.m_model().data[0], *p.chart.m_model().data[0],
        g_sampleWindow(*p.chart.m_model().data[0], p.s.viewBegin, p.s.viewEnd));
    // Both ends count: samples 200 to 400 are 201.
    EXPECT_EQ(201, zoomed.count);
    // The expected text uses the stored view range, not the axis limits. Those may be off by up to
    // two pixels, enough to take in other samples.
    EXPECT_EQ(g_legendName(QStringLiteral("Set 0"), QStringLiteral("\u00b0C"), zoomed, &first),
        legendLabel(chart, chart->series()[0]));

    // The view range equal to the data range: no zoom, statistics over the data range.
    p.selectAll();
    chart = p.build();
    time = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal)[0]);
    EXPECT_EQ(begin, qint64(time->min()));
    EXPECT_EQ(end, qint64(time->max()));
    first = true;
    EXPECT_EQ(g_legendName(QStringLiteral("Set 0"), QStringLiteral("\u00b0C"),
                  g_windowStats(*p.chart.m_model().data[0], *p.chart.m_model().data[0],
                      g_sampleWindow(*p.chart.m_model().data[0], begin, end)),
                  &first),
        legendLabel(chart, chart->series()[0]));
}

TEST(ChartBuild, LegendStatisticsFollowTheGivenWindow)
{
    Project p(3, 100);
    for (int k = 0; k < 100; ++k) {
        p.chart.m_model().data[1]->value[k] = VALUE_MISSING;
        // The value equals the sample index, so minimum, mean and maximum can be read off the
        // window: 0..99 has the mean 49.5.
        p.chart.m_model().data[2]->value[k] = k;
    }
    p.s.lineFlags[0] &= ~LINE_ENABLED;
    QChart* chart = p.build();
    // Data set 1 has no values: name alone; the long form moves on to data set 2.
    EXPECT_EQ(QStringLiteral("Set 1"), legendLabel(chart, chart->series()[0]));
    EXPECT_EQ(
        QStringLiteral("Set 2 (min 0.00 / \u2300 49.50 / max 99.00 \u00b0C)"), legendLabel(chart, chart->series()[1]));

    // The window lies on data set 0's times even though data set 0 is hidden.
    for (int k = 0; k < 100; ++k)
        p.chart.m_model().data[2]->time[k] = 0;
    // Rewrites the legend texts of the existing chart without a build. The window takes in samples
    // 10, 11 and 12, hence the mean 11.
    p.chart.m_setMinMaxAvg(chart, T0 + 10 * STEP_MS, T0 + 12 * STEP_MS);
    EXPECT_EQ(
        QStringLiteral("Set 2 (min 10.00 / \u2300 11.00 / max 12.00 \u00b0C)"), legendLabel(chart, chart->series()[1]));
    p.chart.m_setMinMaxAvg(nullptr, 0, 0); // no chart: nothing happens
}

TEST(ChartBuild, LegendNamesOfTheBuildEqualALaterStatisticsPass)
{
    // Values with one decimal whose mean lies on a rounding edge: summed in index order it is
    // 9.5250000000000004, summed in four lanes 9.5249999999999986.
    Project p(2, 64);
    // The remainder runs from 0 to 399, so the values lie between -10.0 and 29.9 with one decimal;
    // sample 0 gives (11 - 100) / 10 = -8.9.
    for (int k = 0; k < 64; ++k)
        p.chart.m_model().data[0]->value[k] = ((k * 37 + 11) % 400 - 100) / 10.0;
    QChart* chart = p.build();
    const QString built = legendLabel(chart, chart->series()[0]);
    // The mean shows the order of summing: 9.53 in index order, while the sum in four lanes would
    // print 9.52. The build and the later pass have to agree on it.
    EXPECT_EQ(QStringLiteral("Set 0 (min -9.80 / \u2300 9.53 / max 29.50 \u00b0C)"), built);
    const QString second = legendLabel(chart, chart->series()[1]);
    p.chart.m_setMinMaxAvg(chart, p.s.beginTime, p.s.endTime);
    EXPECT_EQ(built, legendLabel(chart, chart->series()[0]));
    EXPECT_EQ(second, legendLabel(chart, chart->series()[1]));

    // The same after the stored zoom is re-applied, with the state bands in front.
    p.withStates({12, 3});
    p.s.viewBegin = p.s.beginTime + 5 * STEP_MS;
    p.s.viewEnd = p.s.beginTime + 40 * STEP_MS;
    chart = p.build();
    // With the bands in front the data sets move from series 0 and 1 to 2 and 3.
    const QString zoomed = legendLabel(chart, chart->series()[2]);
    const QString zoomedSecond = legendLabel(chart, chart->series()[3]);
    p.chart.m_setMinMaxAvg(chart, p.s.viewBegin, p.s.viewEnd);
    EXPECT_EQ(zoomed, legendLabel(chart, chart->series()[2]));
    EXPECT_EQ(zoomedSecond, legendLabel(chart, chart->series()[3]));
    // Shows that the zoom did change the figures; otherwise the two comparisons above would say
    // little about it.
    EXPECT_NE(built, zoomed);
}

TEST(ChartBuild, EachValueAxisIsDrawnInItsDataSetsColour)
{
    // Six data sets with the default axes: three on the left, three on the right.
    Project p(6, 200);
    p.s.color[4] = 0x80CC4400u; // see-through curve; its axis text is drawn opaque
    for (bool print : {false, true}) {
        SCOPED_TRACE(print ? "print" : "screen");
        QChartView printView;
        printView.resize(2000, 1400);
        // Print and screen builds go through the same checks, on a view of their own or on the
        // chart widget.
        QChartView* view = print ? &printView : &p.chart;
        p.chart.m_displayChart(view, print);
        const QList<QAbstractAxis*> axes = view->chart()->axes(Qt::Vertical);
        ASSERT_EQ(6, axes.size());
        for (int i = 0; i < 6; ++i) {
            // Setting the top byte makes the expected colour opaque: 0x80CC4400 becomes
            // 0xFFCC4400. For colours that are opaque already it changes nothing.
            const QColor want = QColor::fromRgba(p.s.color[i] | 0xFF000000u);
            EXPECT_EQ(want, axes[i]->labelsBrush().color()) << i;
            EXPECT_EQ(want, axes[i]->titleBrush().color()) << i;
        }
    }

    // On the screen: each colour shows beside the plot on its axis' side, where only the axes
    // are drawn.
    QChart* chart = p.build();
    QCoreApplication::sendPostedEvents();
    const QImage image = p.chart.grab().toImage();
    // Mapped to widget coordinates, the plot area comes back as a polygon; its bounding rectangle
    // gives the pixel limits for the search.
    const QRect plot = p.chart.mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
    // Looks through the columns fromX up to but not including toX, over the height of the plot,
    // and stops at the first pixel close to the colour. Alpha is left out of the comparison.
    const auto shows = [&](quint32 argb, int fromX, int toX) {
        const QColor want = QColor::fromRgba(argb);
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = fromX; x < toX; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The channel differences are added up to allow for smoothed text: for a wanted
                // 204, 68, 0 a pixel of 200, 75, 10 is off by 4 + 7 + 10 = 21 and counts.
                if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green())
                        + std::abs(c.blue() - want.blue())
                    < 30)
                    return true;
            }
        }
        return false;
    };
    for (int i = 0; i < 6; ++i) {
        const bool right = (p.s.lineFlags[i] & LINE_AXIS_RIGHT) != 0;
        // The strips stop short of the plot's edge, so neither the curves nor the grid, drawn in
        // the plot, can supply the colour.
        EXPECT_TRUE(
            right ? shows(p.s.color[i], plot.right() + 2, image.width()) : shows(p.s.color[i], 0, plot.left() - 1))
            << i;
    }
}

TEST(ChartBuild, TimeAxisTicksFollowTheVisibleRangeAndThePlotWidth)
{
    // Two weeks at ten minutes.
    Project p(6, 2016);
    QChart* chart = p.build();
    QCoreApplication::sendPostedEvents(); // the chart's layout
    auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(axis);
    // Captures chart and axis by reference, so the same checks work on the new chart once both
    // variables have been set again below.
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const QVector<Tick> ticks = timeTicks(chart);
        EXPECT_GE(ticks.size(), 2);
        // Room for every label: three lines of the axis font each.
        const double pitch = 3.0 * QFontMetricsF(axis->labelsFont()).height();
        EXPECT_LE(ticks.size() * pitch, chart->plotArea().width());
        for (int k = 0; k < ticks.size(); ++k) {
            EXPECT_GE(double(ticks[k].time), axis->min());
            EXPECT_LE(double(ticks[k].time), axis->max());
            if (k > 0) {
                EXPECT_NE(ticks[k - 1].label, ticks[k].label);
            }
        }
        return ticks;
    };
    QVector<Tick> ticks = check("two weeks");
    EXPECT_GE(ticks.size(), 10);
    // Days apart, at local midnight, labelled with the date alone.
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.label.toStdString() + " " + std::to_string(t.time));
        // fromMSecsSinceEpoch() gives local time, as the ticks do. T0 is midnight in UTC, so
        // elsewhere the first tick does not fall on the start of the range.
        EXPECT_EQ(QTime(0, 0), QDateTime::fromMSecsSinceEpoch(t.time).time());
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(t.time).toString(QStringLiteral("dd.MM.yyyy ")), t.label);
    }

    // Zoomed to about an hour: minutes, the date on the first tick only.
    const qint64 middle = T0 + 1000 * STEP_MS;
    // zoomIn() takes a rectangle in chart coordinates, so both times are turned into x positions
    // first, while the old range still applies. Six steps of ten minutes make the hour; the full
    // plot height leaves the value axis as it is.
    const double left = chart->mapToPosition(QPointF(double(middle), 0), chart->series()[0]).x();
    const double right = chart->mapToPosition(QPointF(double(middle + 6 * STEP_MS), 0), chart->series()[0]).x();
    chart->zoomIn(QRectF(left, chart->plotArea().top(), right - left, chart->plotArea().height()));
    ticks = check("an hour");
    // Three ticks are the least the step measurement below needs, as it leaves out the first one.
    ASSERT_GE(ticks.size(), 3);
    EXPECT_TRUE(ticks[0].label.startsWith(
        QDateTime::fromMSecsSinceEpoch(ticks[0].time).toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
    for (int k = 1; k < ticks.size(); ++k) {
        EXPECT_EQ(0, ticks[k].time % 60000);
        EXPECT_EQ(5, ticks[k].label.size()) << ticks[k].label.toStdString(); // hh:mm
    }
    // A drag keeps the step and moves the ticks with the range.
    const qint64 stepBefore = ticks[2].time - ticks[1].time;
    // Moves the plot by 40 pixels, a fraction of the hour shown, so the ticks change place but not
    // their spacing.
    chart->scroll(40, 0);
    ticks = check("dragged");
    EXPECT_EQ(stepBefore, ticks[2].time - ticks[1].time);

    // A narrow chart has fewer ticks, each with its label.
    p.chart.resize(600, 424);
    // Together with the new build this brings back the whole two weeks, so that fewer ticks can
    // only come from the smaller width.
    p.selectAll();
    chart = p.build();
    QCoreApplication::sendPostedEvents();
    // The former axis belongs to the replaced chart; check() reads this variable and must find the
    // new one.
    axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(axis);
    const QVector<Tick> narrow = check("narrow");
    // The same range had at least ten ticks at the full width.
    EXPECT_LT(narrow.size(), 10);
}

TEST(ChartBuild, LegendBelowThePlotShowsEveryEntryWhole)
{
    // Up to twelve data sets with the long names of a real recording, at the default size and
    // a small window: each entry is whole, inside the chart, clear of its neighbours and below
    // the plot.
    for (const QSize size : {QSize(1480, 1046), QSize(1024, 700)}) {
        for (int sets : {6, 9, 12}) {
            SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(sets));
            Project p(sets, 500);
            for (int i = 0; i < sets; ++i) {
                g_qString2Buffer(p.s.name[i], QStringLiteral("rel. Feuchte Aussen %1").arg(i), NAME_SIZE);
                // Switches on all the sets, as the number of legend entries is what this test
                // varies.
                p.s.lineFlags[i] |= LINE_ENABLED;
            }
            // Overrides the size set by the constructor, before the build, which takes its
            // measures from the widget.
            p.chart.resize(size);
            QChart* chart = p.build();
            QCoreApplication::sendPostedEvents();
            const RowLegend* legend = RowLegend::of(chart);
            ASSERT_TRUE(legend);
            QStringList want;
            for (QAbstractSeries* s : chart->series())
                want << legendLabel(chart, s);
            // Compares what is actually displayed with the full labels in series order, so a
            // shortened or missing entry fails here.
            EXPECT_EQ(want, legend->shownTexts());
            QVector<QRectF> boxes;
            for (QGraphicsItem* item : legend->childItems()) {
                // The legend may have other child items than its texts; the count below then makes
                // sure that there is one text item for each data set.
                if (dynamic_cast<QGraphicsTextItem*>(item))
                    boxes.append(item->sceneBoundingRect());
            }
            ASSERT_EQ(sets, boxes.size());
            for (int k = 0; k < boxes.size(); ++k) {
                EXPECT_GE(boxes[k].left(), 0.0);
                EXPECT_LE(boxes[k].right(), double(size.width()));
                EXPECT_LE(boxes[k].bottom(), double(size.height()));
                EXPECT_GT(boxes[k].top(), chart->plotArea().bottom());
                // Comparing with the earlier boxes alone covers each pair once, 66 pairs for
                // twelve entries.
                for (int j = 0; j < k; ++j)
                    EXPECT_FALSE(boxes[k].intersects(boxes[j])) << k << " " << j;
            }
        }
    }
}
