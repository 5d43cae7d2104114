#include "ChartFixture.h"
#include "chart/LXChartClass.h"
#include "chart/ToolTipClass.h"
#include "chartview/RowLegend.h"
#include "plan/ChartPlan.h"
#include "plan/ChartPointer.h"
#include "plan/LegendStats.h"

#include <QApplication>
#include <QDateTime>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>
#include <QWidget>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace QtCharts;

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP_MS = 600000;   // ten minutes

// A shown chart object with two data sets, the whole recording selected.
struct Project : ChartFixture {
    explicit Project(int samples)
    {
        chart.resize(1480, 1046);
        fillSamples(model(), 2, samples, T0, STEP_MS, [](int i, int k) { return 20.0 + i + k % 7; });
        describeSet(model(), 0, QStringLiteral("Set 0"),
            QString::fromLatin1("\xb0"
                                "C"),
            -15, 35);
        describeSet(model(), 1, QStringLiteral("Set 1"), QStringLiteral("%"), -15, 35);
        chartRange(model(), T0, T0 + STEP_MS * (samples - 1), true);
        s.sampleInterval = int(STEP_MS / 1000);
    }

    void withStates()
    {
        fillStates(model(), [](int k) { return k % 13; });
    }

    double xOf(qint64 t) { return chart.chart()->mapToPosition(QPointF(double(t), 0), first()).x(); }
    qint64 timeAt(double x) { return g_chartTime(chart.chart()->mapToValue(QPointF(x, 128), first()).x()); }

    // The times at the plot's edges, as the chart shows them.
    qint64 shownBegin() { return timeAt(plot().left()); }
    qint64 shownEnd() { return timeAt(plot().right()); }
    // Two pixels' worth of time at the current zoom.
    double pixelsOfTime(double px) { return px * double(shownEnd() - shownBegin()) / plot().width(); }

    // Notches that arrive together, before the chart takes a step.
    void burst(const QVector<QPair<double, int>>& notches)
    {
        for (const auto& n : notches) {
            const QPointF at(n.first, plot().center().y());
            QCoreApplication::postEvent(chart.viewport(),
                new QWheelEvent(at, QPointF(chart.viewport()->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, n.second),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(&chart, QEvent::MetaCall);
    }

    // The first series' legend entry, as its marker shows it.
    QString shownLegend() { return firstLegend(); }

    QString legendOfWindow(qint64 begin, qint64 end)
    {
        bool firstForm = true;
        return g_legendName(QStringLiteral("Set 0"),
            QString::fromLatin1("\xb0"
                                "C"),
            g_windowStats(data(0), data(0), g_sampleWindow(data(0), begin, end)), &firstForm);
    }

    // Both legend entries of a window, as a statistics pass writes them.
    QStringList entriesOfWindow(qint64 begin, qint64 end)
    {
        const SampleWindow window = g_sampleWindow(data(0), begin, end);
        bool firstForm = true;
        QStringList entries;
        for (int i = 0; i < 2; ++i)
            entries << g_legendName(QStringLiteral("Set %1").arg(i), g_buffer2QString(s.unit[i], UNIT_SIZE),
                g_windowStats(data(0), data(i), window), &firstForm);
        return entries;
    }

    // What the legend's text items show. A legend above or below the plot shows new figures at
    // once; one at the side, and entries that gain or lose their figures, once the posted layout
    // requests are done, before the next paint.
    QStringList shownEntries(bool settle = false)
    {
        if (settle || s.legendPos == LEGEND_LEFT || s.legendPos == LEGEND_RIGHT)
            QCoreApplication::sendPostedEvents();
        if (const RowLegend* rows = RowLegend::of(chart.chart()))
            return rows->shownTexts();
        QStringList texts;
        for (const QGraphicsItem* item : chart.chart()->legend()->childItems()) {
            for (const QGraphicsItem* entry : item->childItems()) {
                for (const QGraphicsItem* part : entry->childItems()) {
                    if (auto* text = dynamic_cast<const QGraphicsTextItem*>(part))
                        texts << text->toPlainText();
                }
            }
        }
        return texts;
    }
};
} // namespace

TEST(ChartMouse, WheelZoomsAroundThePointerAndKeepsTheViewRange)
{
    Project p(2000);
    p.show();
    const double centre = p.plot().center().x();
    const qint64 span = p.s.endTime - p.s.beginTime;

    // In at the centre: 5 % narrower, 2.5 % off either side; the stored range is what shows.
    p.wheelIn(centre);
    EXPECT_EQ(1, p.changes);
    const qint64 v0 = p.s.viewBegin;
    const qint64 v1 = p.s.viewEnd;
    const double px = double(span) / p.plot().width();
    EXPECT_NEAR(0.025 * double(span), double(v0 - p.s.beginTime), 3 * px);
    EXPECT_NEAR(0.025 * double(span), double(p.s.endTime - v1), 3 * px);
    EXPECT_NEAR(double(v0), double(p.shownBegin()), p.pixelsOfTime(2));
    EXPECT_NEAR(double(v1), double(p.shownEnd()), p.pixelsOfTime(2));
    EXPECT_EQ(p.legendOfWindow(v0, v1), p.shownLegend());

    // A rebuild (a resize, a dialog) restores it.
    p.chart.m_displayChart(&p.chart, false);
    QApplication::processEvents();
    EXPECT_NEAR(double(v0), double(p.shownBegin()), p.pixelsOfTime(2));
    EXPECT_NEAR(double(v1), double(p.shownEnd()), p.pixelsOfTime(2));

    // A horizontal wheel does nothing.
    p.wheel(centre, QPoint(120, 0));
    EXPECT_EQ(v0, p.s.viewBegin);
    EXPECT_EQ(1, p.changes);

    // Out until the whole range is visible again: the zoom is reset to the data range.
    for (int k = 0; k < 40 && p.s.viewBegin != p.s.beginTime; ++k)
        p.wheelOut(centre);
    EXPECT_EQ(p.s.beginTime, p.s.viewBegin);
    EXPECT_EQ(p.s.endTime, p.s.viewEnd);
    auto* time = qobject_cast<QCategoryAxis*>(p.chart.chart()->axes(Qt::Horizontal)[0]);
    EXPECT_EQ(T0, qint64(time->min()));
    EXPECT_EQ(p.s.endTime, qint64(time->max()));
    EXPECT_EQ(p.legendOfWindow(p.s.beginTime, p.s.endTime), p.shownLegend());
    // Once more: nothing to save has changed, nothing is reported.
    int changes = p.changes;
    p.wheelOut(centre);
    EXPECT_EQ(changes, p.changes);

    // In at the right end keeps the view's end near the data end; out at the centre then
    // widens it past the end, and the window is shifted left to end inside the data.
    for (int k = 0; k < 5; ++k)
        p.wheelIn(p.plot().right() - 1);
    const qint64 spanBefore = p.s.viewEnd - p.s.viewBegin;
    changes = p.changes;
    p.wheelOut(centre);
    EXPECT_EQ(changes + 1, p.changes);
    EXPECT_LE(p.s.viewEnd, p.s.endTime);
    EXPECT_GE(double(p.s.viewEnd), double(p.s.endTime) - p.pixelsOfTime(2));
    EXPECT_NEAR(double(spanBefore) / 0.95, double(p.s.viewEnd - p.s.viewBegin), p.pixelsOfTime(4));
    EXPECT_NEAR(double(p.s.viewEnd), double(p.shownEnd()), p.pixelsOfTime(2));
}

// A quick turn of the wheel: the notches that arrive before the chart steps are taken in one
// zoom, and the chart ends where the same notches one at a time take it (the stored view,
// the axis, the legend, one change each). Out past the whole range resets on the way.
TEST(ChartMouse, WheelBurstEndsWhereSingleNotchesEnd)
{
    const QVector<QVector<QPair<double, int>>> bursts{
        {{0.5, 120}, {0.5, 120}, {0.5, 120}, {0.5, 120}, {0.5, 120}},
        {{0.1, 120}, {0.9, 120}, {0.3, -120}, {0.7, 120}, {0.2, 120}, {0.95, 120}},
        {{0.5, 120}, {0.5, -120}, {0.5, -120}, {0.8, 120}, {0.8, 120}},
    };
    for (const auto& notches : bursts) {
        Project one(2000);
        Project all(2000);
        one.show();
        all.show();
        QVector<QPair<double, int>> at;
        for (const auto& n : notches)
            at.append({one.plot().left() + n.first * one.plot().width(), n.second});
        for (const auto& n : at)
            one.wheel(n.first, QPoint(0, n.second));
        all.burst(at);
        EXPECT_EQ(one.s.viewBegin, all.s.viewBegin);
        EXPECT_EQ(one.s.viewEnd, all.s.viewEnd);
        EXPECT_NE(all.s.beginTime, all.s.viewBegin);
        EXPECT_EQ(1, all.changes);
        auto* oneTime = qobject_cast<QCategoryAxis*>(one.chart.chart()->axes(Qt::Horizontal)[0]);
        auto* allTime = qobject_cast<QCategoryAxis*>(all.chart.chart()->axes(Qt::Horizontal)[0]);
        EXPECT_NEAR(oneTime->min(), allTime->min(), 1);
        EXPECT_NEAR(oneTime->max(), allTime->max(), 1);
        EXPECT_EQ(oneTime->categoriesLabels(), allTime->categoriesLabels());
        EXPECT_EQ(one.shownLegend(), all.shownLegend());
        EXPECT_EQ(one.legendOfWindow(all.s.viewBegin, all.s.viewEnd), all.shownLegend());
        // The next single notch goes on from the same place.
        one.wheelIn(one.plot().center().x());
        all.wheelIn(all.plot().center().x());
        EXPECT_EQ(one.s.viewBegin, all.s.viewBegin);
        EXPECT_EQ(one.s.viewEnd, all.s.viewEnd);
    }

    // A drag that follows notches not yet taken moves the zoomed view, as it came second.
    Project p(2000);
    Project q(2000);
    p.show();
    q.show();
    const double centre = p.plot().center().x();
    p.wheelIn(centre);
    p.wheelIn(centre);
    for (Project* r : {&p, &q}) {
        if (r == &q) {
            for (int k = 0; k < 2; ++k) {
                const QPointF c(centre, q.plot().center().y());
                QCoreApplication::postEvent(q.chart.viewport(),
                    new QWheelEvent(c, QPointF(q.chart.viewport()->mapToGlobal(c.toPoint())), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
            }
            QCoreApplication::sendPostedEvents(q.chart.viewport(), QEvent::Wheel);
        }
        const int y = int(r->plot().center().y());
        QTest::mousePress(r->chart.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(centre), y));
        r->move(centre - 20, Qt::LeftButton);
        QTest::mouseRelease(r->chart.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(centre) - 20, y));
    }
    EXPECT_EQ(p.s.viewBegin, q.s.viewBegin);
    EXPECT_EQ(p.s.viewEnd, q.s.viewEnd);
}

// A resize lays the shown chart out again, with new fonts where the width takes them across a
// step: the same picture as a chart built at the new size, zoomed or not.
TEST(ChartMouse, ResizeKeepsTheChartWhereThePlanIsTheSame)
{
    for (const bool zoomed : {false, true}) {
        Project kept(2000);
        Project fresh(2000);
        for (Project* p : {&kept, &fresh}) {
            if (zoomed) {
                p->s.viewBegin = T0 + 300 * STEP_MS;
                p->s.viewEnd = T0 + 1500 * STEP_MS;
            }
        }
        kept.show();
        QChart* before = kept.chart.chart();
        ASSERT_TRUE(g_planKeepsWidth(1480, 1500));
        kept.chart.m_resizeChart(QSize(1500, 1046));
        QApplication::processEvents();
        EXPECT_EQ(before, kept.chart.chart());
        fresh.chart.resize(1500, 1046);
        fresh.show();
        EXPECT_EQ(kept.plot(), fresh.plot());
        EXPECT_EQ(kept.shownLegend(), fresh.shownLegend());
        EXPECT_EQ(kept.chart.grab().toImage(), fresh.chart.grab().toImage());
    }

    // Across a step of the title's font (at 1520): the shown chart gets the new font, and again
    // looks as one built at that size (here with the state bands and their axis). Across a
    // step of the axis font (at 1540) the time axis' ticks need new spacing: the chart is
    // built anew, with the same picture.
    for (const int width : {1520, 1600}) {
        Project p(2000);
        Project q(2000);
        p.withStates();
        q.withStates();
        p.show();
        QChart* before = p.chart.chart();
        ASSERT_FALSE(g_planKeepsWidth(1480, width));
        p.chart.m_resizeChart(QSize(width, 1046));
        QApplication::processEvents();
        EXPECT_EQ(width == 1520, before == p.chart.chart()) << width;
        EXPECT_EQ(width, p.chart.width());
        q.chart.resize(width, 1046);
        q.show();
        EXPECT_EQ(q.plot(), p.plot()) << width;
        EXPECT_EQ(q.chart.grab().toImage(), p.chart.grab().toImage()) << width;
        // And back.
        p.chart.m_resizeChart(QSize(1480, 1046));
        QApplication::processEvents();
        Project r(2000);
        r.withStates();
        r.show();
        EXPECT_EQ(r.chart.grab().toImage(), p.chart.grab().toImage()) << width;
    }
}

TEST(ChartMouse, DragMovesTheViewAndStopsAtTheEnds)
{
    Project p(2000);
    p.show();
    // A whole column, so that the press and the moves below name the same pixels.
    const double centre = std::floor(p.plot().center().x());
    for (int k = 0; k < 10; ++k)
        p.wheelIn(centre);
    const int zoomChanges = p.changes;

    QTest::mousePress(p.chart.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(centre), 300));
    EXPECT_EQ(int(centre), p.chart.m_lastMouseX());
    // To the left: later times, by the dragged distance.
    const qint64 v0 = p.s.viewBegin;
    const double shift = p.pixelsOfTime(50);
    p.move(centre - 50, Qt::LeftButton);
    // (The stored range lies one column inside the scrolled plot.)
    EXPECT_NEAR(double(v0) + shift, double(p.s.viewBegin), p.pixelsOfTime(2));
    EXPECT_NEAR(double(p.s.viewBegin), double(p.shownBegin()), p.pixelsOfTime(2));
    EXPECT_EQ(zoomChanges + 1, p.changes);
    EXPECT_EQ(p.legendOfWindow(p.s.viewBegin, p.s.viewEnd), p.shownLegend());

    // Far beyond the data end: the chart stays, the last position too.
    const qint64 held = p.s.viewBegin;
    p.move(centre - 100000, Qt::LeftButton);
    EXPECT_EQ(held, p.s.viewBegin);
    EXPECT_EQ(int(centre) - 50, p.chart.m_lastMouseX());
    EXPECT_EQ(zoomChanges + 1, p.changes);
    // Back, and the drag resumes: to the right goes towards earlier times.
    p.move(centre, Qt::LeftButton);
    EXPECT_LT(p.s.viewBegin, held);
    EXPECT_LE(p.s.beginTime, p.s.viewBegin);

    // Moves without exactly the left button, and other buttons' presses, do not drag.
    const qint64 now = p.s.viewBegin;
    p.move(centre - 200, Qt::LeftButton | Qt::RightButton);
    p.move(centre - 200, Qt::RightButton);
    QTest::mousePress(p.chart.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 300));
    EXPECT_EQ(now, p.s.viewBegin);
    EXPECT_EQ(int(centre), p.chart.m_lastMouseX());

    // Dragged against the data begin, the view ends exactly where the data do, at most.
    for (int k = 0; k < 400; ++k)
        p.move(centre + 5 * (k + 1), Qt::LeftButton);
    EXPECT_LE(p.s.beginTime, p.s.viewBegin);
    EXPECT_LE(p.s.viewBegin, p.s.beginTime + qint64(p.pixelsOfTime(8)));
}

TEST(ChartMouse, LegendShowsTheFiguresOfEveryStep)
{
    // At each legend position the entries show the figures of the window that is visible
    // after a wheel step, a drag step, and a window in which one data set loses its figures
    // (the long form moves on) and gets them back.
    for (quint8 position : {LEGEND_BOTTOM, LEGEND_TOP, LEGEND_LEFT, LEGEND_RIGHT}) {
        SCOPED_TRACE(position);
        Project p(2000);
        p.s.legendPos = position;
        for (int k = 0; k < 300; ++k)
            p.chart.m_model().data[0]->value[k] = VALUE_MISSING;
        p.show();
        EXPECT_EQ(p.entriesOfWindow(p.s.beginTime, p.s.endTime), p.shownEntries());
        const double centre = p.plot().center().x();
        p.wheelIn(centre);
        EXPECT_EQ(p.entriesOfWindow(p.s.viewBegin, p.s.viewEnd), p.shownEntries());
        QTest::mousePress(p.chart.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(centre), 300));
        p.move(centre - 30, Qt::LeftButton);
        EXPECT_EQ(p.entriesOfWindow(p.s.viewBegin, p.s.viewEnd), p.shownEntries());

        const qint64 missingEnd = T0 + 200 * STEP_MS;
        p.chart.m_setMinMaxAvg(p.chart.chart(), T0, missingEnd);
        const QStringList without = p.shownEntries(true);
        ASSERT_EQ(2, without.size());
        EXPECT_EQ(QStringLiteral("Set 0"), without[0]);
        EXPECT_TRUE(without[1].startsWith(QStringLiteral("Set 1 (min "))) << qPrintable(without[1]);
        EXPECT_EQ(p.entriesOfWindow(T0, missingEnd), without);
        p.chart.m_setMinMaxAvg(p.chart.chart(), p.s.viewBegin, p.s.viewEnd);
        EXPECT_EQ(p.entriesOfWindow(p.s.viewBegin, p.s.viewEnd), p.shownEntries(true));
        // The series keep the data sets' names.
        EXPECT_EQ(QStringLiteral("Set 1"), p.chart.chart()->series()[1]->name());
    }
}

TEST(ChartMouse, StateLabelNamesTheStateUnderThePointer)
{
    Project p(200);
    p.withStates(); // sample k has state k % 13: green (running) at 11 and 12
    p.show();
    QLabel* label = p.chart.m_stateLabel();
    const QImage image = p.chart.grab().toImage();
    const int bandY = int(p.plot().bottom()) - 10; // below every curve
    // Pointers inside the intervals of samples k: the label names sample k's state, the one the
    // band shows there; also right after a band edge (k = 11, 13, 24).
    for (int k : {0, 5, 11, 12, 13, 24, 120, 199}) {
        SCOPED_TRACE(k);
        const double x = std::round(p.xOf(T0 + k * STEP_MS + STEP_MS / 2));
        p.move(x, Qt::NoButton, 200);
        const double v = p.chart.chart()->mapToValue(QPointF(x, 200), p.first()).x();
        EXPECT_EQ(g_stateLabelText(k % 13, g_chartTime(v)), label->text());
        EXPECT_EQ(Qt::PlainText, label->textFormat());
        if (k < 199) {
            const bool green = k % 13 > 10;
            EXPECT_EQ(green ? qRgb(0xC0, 0xFF, 0xC0) : qRgb(0xFF, 0xC0, 0xC0), image.pixel(int(x), bandY));
        }
    }
    // Left of the first sample: empty.
    p.move(p.xOf(T0) - 40, Qt::NoButton, 200);
    EXPECT_TRUE(label->text().isEmpty());

    // Without the state mode the label is left alone.
    p.s.flags &= ~SETTINGS_STATE_MODE;
    p.show();
    label->setText(QStringLiteral("kept"));
    p.move(p.xOf(T0 + 50 * STEP_MS), Qt::NoButton, 200);
    EXPECT_EQ(QStringLiteral("kept"), label->text());
}

TEST(ChartMouse, CalloutShowsTimeValueAndUnitOfTheCurve)
{
    Project p(200);
    g_qString2Buffer(p.s.unit[1], QStringLiteral("<b>%"), UNIT_SIZE);
    QChart* chart = p.show();
    ToolTipClass* tip = p.chart.m_toolTip();
    EXPECT_FALSE(tip->isVisible());
    auto* s0 = qobject_cast<QLineSeries*>(chart->series()[0]);
    auto* s1 = qobject_cast<QLineSeries*>(chart->series()[1]);
    ASSERT_EQ(2, s0->attachedAxes().size()); // the time axis, then its value axis

    const QPointF point(double(T0 + 6 * STEP_MS) + 0.7, 21.4567);
    emit s0->hovered(point, true);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(QStringLiteral("01.06.2024 03:00\n21.46 \u00b0C"), tip->text);
    EXPECT_EQ(s0->color().rgb(), tip->colour.rgb());
    const QPointF anchor = chart->mapToPosition(point, s0);
    EXPECT_EQ(anchor, tip->anchor);
    EXPECT_EQ(anchor + QPointF(10, -50), tip->pos());
    EXPECT_EQ(11, tip->zValue());
    EXPECT_EQ(chart, tip->parentItem());
    // The frame holds the text with a margin; the tail reaches the anchor.
    EXPECT_EQ(tip->textRect.adjusted(-5, -5, 5, 5), tip->frameRect);
    EXPECT_TRUE(tip->boundingRect().contains(tip->mapFromParent(anchor)));

    // A unit with markup is drawn as it is written; the second curve has one axis.
    emit s1->hovered(QPointF(double(T0), 55), true);
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00\n55.00 <b>%"), tip->text);

    emit s1->hovered(QPointF(double(T0), 55), false);
    EXPECT_FALSE(tip->isVisible());
    emit s0->hovered(point, true);
    p.chart.s_tooltip(point, true); // no series sends it
    EXPECT_FALSE(tip->isVisible());

    // Painted: a white frame over the curves, drawn where the item says.
    emit s0->hovered(point, true);
    const QImage image = p.chart.grab().toImage();
    const QPointF inFrame = tip->mapToParent(tip->frameRect.topRight() + QPointF(-3, 3));
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(inFrame.toPoint()));

    // A zoom moves the curve away from the anchor: the callout goes until the next hover.
    p.wheelIn(p.plot().center().x());
    EXPECT_FALSE(tip->isVisible());

    // A real pointer on a curve reaches the same callout through the chart's hover.
    chart = p.show();
    s0 = qobject_cast<QLineSeries*>(chart->series()[0]);
    const QPointF onCurve = chart->mapToPosition(s0->at(100), s0);
    p.move(onCurve.x(), Qt::NoButton, onCurve.y());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text.endsWith(QString::fromLatin1(" \xb0"
                                                       "C")));
}

TEST(ChartMouse, GermanTexts)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")));
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(QStringLiteral("Status: Anlage l\u00e4uft\n01.06.2024 02:00"), g_stateLabelText(12, T0));
    EXPECT_EQ(QStringLiteral("Status: Hand Aus\n01.06.2024 02:00"), g_stateLabelText(99, T0));
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00\nKeine Daten %"),
        g_calloutText(double(T0), VALUE_MISSING, QStringLiteral("%")));
    QCoreApplication::removeTranslator(&german);
}

TEST(ChartMouse, DamagedProjectValuesNeitherCrashNorHang)
{
    constexpr qint64 MAX64 = std::numeric_limits<qint64>::max();
    constexpr qint64 MIN64 = std::numeric_limits<qint64>::min();
    const struct {
        qint64 viewBegin, viewEnd, beginTime, endTime, firstTime;
        qint32 interval;
        qint32 stateCount;
    } rows[] = {
        {T0 + 9 * STEP_MS, T0 + 2 * STEP_MS, 0, 0, T0, 600, 200}, // view begins after it ends
        {MIN64, MAX64, 0, 0, T0, 0, INT_MAX},                     // huge view, no interval
        {T0, T0 + 50 * STEP_MS, MAX64, MIN64, MAX64, -600, -7},   // range reversed, huge first time
        {MAX64 - 5, MAX64, MIN64, MAX64, MIN64, INT_MIN, MAX_SAMPLES + 9},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.viewBegin);
        Project p(200);
        p.withStates();
        for (int k = 0; k < 200; k += 3)
            p.chart.m_model().stateLog->state[k] = qint8(k % 2 ? 127 : -128);
        p.s.viewBegin = r.viewBegin;
        p.s.viewEnd = r.viewEnd;
        if (r.beginTime != 0 || r.endTime != 0) {
            p.s.beginTime = r.beginTime;
            p.s.endTime = r.endTime;
        }
        p.s.firstTime = r.firstTime;
        p.s.sampleInterval = r.interval;
        p.chart.m_model().stateLog->count = r.stateCount;
        p.show();
        const QRectF plot = p.plot();
        for (double x : {plot.left(), plot.center().x(), plot.right(), -1e6, 1e6}) {
            p.wheelIn(x);
            p.wheelOut(x);
            p.move(x, Qt::NoButton, 300);
            QTest::mousePress(p.chart.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(int(plot.center().x()), 300));
            p.move(x, Qt::LeftButton);
            emit static_cast<QXYSeries*>(p.chart.chart()->series().last())->hovered(QPointF(x * 1e12, 1e300), true);
        }
        p.chart.grab();
        // Whatever the label says, it names a state or nothing.
        const QString text = p.chart.m_stateLabel()->text();
        EXPECT_TRUE(text.isEmpty() || text.startsWith(QStringLiteral("State: "))) << qPrintable(text);
    }
}
