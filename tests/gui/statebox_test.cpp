// The side panel's time in each controller state: what the box shows for the charted range,
// how it follows zoom and drag, and when it is hidden.

#include "ChartFixture.h"
#include "FormWidgets.h"
#include "analysis/StateShares.h"
#include "chart/LXChartClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidget>
#include <QtCharts/QChart>

#include <gtest/gtest.h>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP_MS = 600000;   // ten minutes
constexpr int SAMPLES = 2000;

// A shown chart object in a side panel, with an airDomo-like state log: half the time the
// scheduler is off, then the system runs, then the weather is adverse.
struct Panel : ChartFixture {
    explicit Panel(bool withStates = true)
    {
        host.resize(300, 1400);
        chart.resize(1200, 800);
        fillSamples(model(), 1, SAMPLES, T0, STEP_MS, [](int, int k) { return 20.0 + k % 7; });
        for (int k = 0; k < SAMPLES; ++k) {
            states().state[k] = qint8(k < 1000 ? STATE_SCHEDULER_OFF
                    : k < 1600                 ? STATE_SYSTEM_RUNNING
                                               : STATE_WEATHER_ADVERSE);
        }
        g_qString2Buffer(s.name[0], QStringLiteral("Temp"), NAME_SIZE);
        s.lineFlags[0] = LINE_ENABLED;
        s.axisMin[0] = 0;
        s.axisMax[0] = 40;
        chartRange(model(), T0, T0 + STEP_MS * (SAMPLES - 1), true);
        s.sampleInterval = int(STEP_MS / 1000);
        if (withStates) {
            states().count = SAMPLES;
            s.hasStateLog = 1;
        }
        chart.m_fillSidePanel();
        host.show();
        ChartFixture::show();
    }

    QTreeWidget* box() { return formWidget<QTreeWidget>(&host, "stateSharesView"); }

    // The box's rows as "name | share".
    QStringList rows()
    {
        QStringList out;
        for (int k = 0; k < box()->topLevelItemCount(); ++k) {
            const QTreeWidgetItem* item = box()->topLevelItem(k);
            out << item->text(0) + QStringLiteral(" | ") + item->text(1);
        }
        return out;
    }

    // What the box must show for the stored view.
    QStringList expectedRows()
    {
        const StateShares shares = g_stateSharesOf(s, data(0), states(), s.viewBegin, s.viewEnd);
        QStringList out;
        for (int code : shares.order())
            out << airDomoStateText(code) + QStringLiteral(" | ") + g_stateShareText(shares.share(code));
        return out;
    }
};
} // namespace

TEST(StateBox, ShowsTheSharesOfTheChartedRangeAndFollowsZoomAndDrag)
{
    Panel p;
    ASSERT_TRUE(p.box()->isVisible());
    EXPECT_EQ(QStringList({QStringLiteral("System running | 30.0 %"), QStringLiteral("Scheduler Off | 50.0 %"),
                  QStringLiteral("Weather adverse | 20.0 %")}),
        p.rows());
    // The duration on each row's tip: 600 samples of ten minutes.
    EXPECT_EQ(QStringLiteral("System running: 30.0 %, 4 d 04:00 h"), p.box()->topLevelItem(0)->toolTip(1));
    // All rows fit in a tall panel.
    EXPECT_GE(p.box()->height(), p.box()->sizeHint().height());
    EXPECT_TRUE(p.box()->viewport()->isVisible());

    // A stored zoom, built: the shares of the zoomed window only.
    p.s.viewBegin = T0 + 1000 * STEP_MS;
    p.s.viewEnd = T0 + 1599 * STEP_MS;
    p.chart.m_displayChart(&p.chart, false);
    EXPECT_EQ(QStringList({QStringLiteral("System running | 100.0 %")}), p.rows());

    // Back to the whole range, then the wheel at the right end: the earlier states lose their
    // share with every step, as the window does.
    p.s.viewBegin = p.s.beginTime;
    p.s.viewEnd = p.s.endTime;
    p.chart.m_displayChart(&p.chart, false);
    QApplication::processEvents();
    for (int k = 0; k < 8; ++k)
        p.wheelIn(p.plot().right() - 1);
    ASSERT_LT(p.s.beginTime, p.s.viewBegin);
    EXPECT_EQ(p.expectedRows(), p.rows());
    EXPECT_EQ(3, p.rows().size());
    EXPECT_NE(QStringLiteral("Scheduler Off | 50.0 %"), p.rows().at(1));

    // A drag towards earlier times.
    const qint64 before = p.s.viewBegin;
    p.drag(int(p.plot().center().x()), 200);
    ASSERT_LT(p.s.viewBegin, before);
    EXPECT_EQ(p.expectedRows(), p.rows());

    // A panel too short for even one state shows none rather than a sliver.
    p.host.resize(300, 300);
    QApplication::processEvents();
    EXPECT_FALSE(p.box()->viewport()->isVisible());
    p.host.resize(300, 1400);
    QApplication::processEvents();
    EXPECT_TRUE(p.box()->viewport()->isVisible());
}

TEST(StateBox, HiddenWithoutStateLogAndWithTheStateModeOff)
{
    {
        Panel plain(false);
        EXPECT_TRUE(plain.box()->isHidden());
        EXPECT_TRUE(plain.chart.m_stateModeCheckBox()->isHidden());
    }
    Panel p;
    ASSERT_TRUE(p.chart.m_stateModeCheckBox()->isChecked());
    p.chart.m_stateModeCheckBox()->setChecked(false);
    EXPECT_TRUE(p.box()->isHidden());
    p.chart.m_stateModeCheckBox()->setChecked(true);
    EXPECT_FALSE(p.box()->isHidden());
    EXPECT_EQ(3, p.rows().size());
}
