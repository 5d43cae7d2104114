// The recording check's window in the main window: opened from the Data menu, one row a
// finding, a click zooms the chart to the finding, and the window goes with the project.

#include "ShellTestSupport.h"

#include "ChartFixture.h"
#include "FormWidgets.h"
#include "analysis/RecordingCheckTable.h"
#include "chart/RecordingCheckDialogClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "plan/WindowPlacement.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

#include <memory>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP = 600000;
constexpr int SAMPLES = 400;
constexpr int GAP_AT = 300; // an hour without samples after this one

class CheckWindow : public ::testing::Test {
protected:
    TempSettings settings;
    std::unique_ptr<LumentraxClass> w;
    LXChartClass* chart = nullptr;

    void SetUp() override
    {
        w.reset(new LumentraxClass(QStringLiteral("/opt/lx")));
        invoke(*w, "s_english");
        invokeNewProject(*w, true);
        chart = w->m_chart();
        ASSERT_NE(nullptr, chart);
        const ModelRef m = chart->m_model();
        settingsT& s = *m.settings;
        fillSamples(m, 2, SAMPLES, T0, STEP, [](int i, int k) { return 20.0 + i + 0.01 * k; });
        for (int i = 0; i < 2; ++i) {
            for (int k = GAP_AT + 1; k < SAMPLES; ++k)
                m.data[i]->time[k] += 6 * STEP;
            s.lineFlags[i] = LINE_ENABLED | LINE_AXIS;
            s.axisMin[i] = 0;
            s.axisMax[i] = 40;
        }
        g_qString2Buffer(s.name[0], QStringLiteral("Inside"), NAME_SIZE);
        g_qString2Buffer(s.name[1], QStringLiteral("<b>Out</b> &1"), NAME_SIZE);
        for (int k = 50; k < 60; ++k)
            m.data[1]->value[k] = VALUE_MISSING;
        chartRange(m, T0, m.data[0]->time[SAMPLES - 1], true);
        s.sampleInterval = 600;
        chart->m_fillSidePanel();
        chart->m_displayChart(chart, false);
        w->setWindowModified(false);
    }
    void TearDown() override
    {
        w->setWindowModified(false);
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RecordingCheckDialogClass* open()
    {
        EXPECT_TRUE(formWidget<QAction>(w, "actionCheckRecording")->isEnabled());
        formWidget<QAction>(w, "actionCheckRecording")->trigger();
        return chart->m_checkDialog();
    }

    static void clickRow(RecordingCheckDialogClass* d, int row)
    {
        QTableView* table = d->form.tableCheck;
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The legend text of the first series: its name with the statistics of the shown span.
    QString firstLegendText() const
    {
        QtCharts::QChart* c = chart->chart();
        return legendLabel(c, c->series().value(0));
    }
};
} // namespace

TEST_F(CheckWindow, ListsTheFindings)
{
    RecordingCheckDialogClass* d = open();
    ASSERT_NE(nullptr, d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QStringLiteral("Recording Check"), d->windowTitle());
    QAbstractItemModel* table = d->form.tableCheck->model();
    ASSERT_EQ(2, table->rowCount());
    RecordingCheckTableModel* model = d->m_tableModel();
    EXPECT_EQ(QStringLiteral("Gap"), model->m_cellText(0, RecordingCheckTableModel::KindColumn));
    EXPECT_EQ(QString(), model->m_cellText(0, RecordingCheckTableModel::DataSetColumn));
    EXPECT_EQ(QStringLiteral("03.06.2024 04:00:00"), model->m_cellText(0, RecordingCheckTableModel::FromColumn));
    EXPECT_EQ(QStringLiteral("03.06.2024 05:10:00"), model->m_cellText(0, RecordingCheckTableModel::ToColumn));
    EXPECT_EQ(QStringLiteral("6"), model->m_cellText(0, RecordingCheckTableModel::CountColumn));
    // The name as the file gives it, never taken as markup or a mnemonic.
    EXPECT_EQ(QStringLiteral("Missing values"), model->m_cellText(1, RecordingCheckTableModel::KindColumn));
    EXPECT_EQ(QStringLiteral("<b>Out</b> &1"), table->index(1, RecordingCheckTableModel::DataSetColumn).data());
    EXPECT_EQ(Qt::PlainText, d->form.labelSummary->textFormat());
    EXPECT_TRUE(d->form.labelSummary->text().contains(QStringLiteral("2 findings")));

    // Sorting by a column reorders the rows; the finding under a row follows.
    d->form.tableCheck->sortByColumn(RecordingCheckTableModel::FromColumn, Qt::AscendingOrder);
    EXPECT_EQ(FindingKind::MissingValues, d->m_findingAt(0)->kind);

    // Asked again, the same window shows the findings as they are now.
    chart->m_model().data[0]->value[7] = VALUE_MISSING;
    EXPECT_EQ(d, open());
    EXPECT_EQ(3, table->rowCount());

    // Data set names edited meanwhile reach it.
    g_qString2Buffer(chart->m_model().settings->name[1], QStringLiteral("Outside"), NAME_SIZE);
    emit chart->m_projectChanged();
    bool renamed = false;
    for (int r = 0; r < table->rowCount(); ++r)
        renamed
            = renamed || table->index(r, RecordingCheckTableModel::DataSetColumn).data() == QStringLiteral("Outside");
    EXPECT_TRUE(renamed);

    QString page;
    QObject::connect(d, &RecordingCheckDialogClass::m_showHelp, [&](QWidget*, QString* p) { page = *p; });
    d->form.buttonHelp->click();
    EXPECT_EQ(QStringLiteral("check.html"), page);
    d->form.buttonClose->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d, chart->m_checkDialog());
}

TEST_F(CheckWindow, ClickZoomsTheChartToTheFinding)
{
    RecordingCheckDialogClass* d = open();
    ASSERT_NE(nullptr, d);
    const QString fullLegend = firstLegendText();
    QtCharts::QChart* before = chart->chart();
    const RecordingFinding gap = *d->m_findingAt(0);
    ASSERT_EQ(FindingKind::Gap, gap.kind);

    clickRow(d, 0);
    const settingsT& s = *chart->m_model().settings;
    // An hour's gap with ten steps on either side.
    EXPECT_EQ(gap.begin - 10 * STEP, s.viewBegin);
    EXPECT_EQ(gap.end + 10 * STEP, s.viewEnd);
    EXPECT_EQ(T0, s.beginTime);
    EXPECT_NE(before, chart->chart());
    EXPECT_NE(fullLegend, firstLegendText()); // the statistics of the shown span
    EXPECT_TRUE(w->isWindowModified());

    // The same row again changes nothing.
    w->setWindowModified(false);
    before = chart->chart();
    clickRow(d, 0);
    EXPECT_EQ(before, chart->chart());
    EXPECT_FALSE(w->isWindowModified());

    // Enter on a row shows it as well: the missing values run from sample 50 to 59.
    d->form.tableCheck->setCurrentIndex(d->form.tableCheck->model()->index(1, 0));
    QTest::keyClick(d->form.tableCheck, Qt::Key_Return);
    EXPECT_EQ(T0 + 40 * STEP, s.viewBegin);
    EXPECT_EQ(T0 + 69 * STEP, s.viewEnd);
    EXPECT_TRUE(d->isVisible()); // Enter is no button's

    // Not while a modal dialog of the program is open: the zoom waits until it has closed.
    const qint64 viewBegin = s.viewBegin;
    {
        QDialog modal(w.get());
        modal.setModal(true);
        modal.show();
        clickRow(d, 0);
        EXPECT_EQ(1, RunningJob::gate().waiting());
        QTest::qWait(3 * WorkGate::kRetryMs);
        EXPECT_EQ(viewBegin, s.viewBegin);
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.viewBegin, gap.begin - 10 * STEP, 5000);
    EXPECT_NE(viewBegin, s.viewBegin);

    // A click that waits while the window is closed is dropped.
    {
        QDialog modal(w.get());
        modal.setModal(true);
        modal.show();
        clickRow(d, 1);
        EXPECT_EQ(1, RunningJob::gate().waiting());
        d->hide();
    }
    QTest::qWait(3 * WorkGate::kRetryMs);
    EXPECT_EQ(gap.begin - 10 * STEP, s.viewBegin);
    EXPECT_EQ(0, RunningJob::gate().waiting());
}

TEST_F(CheckWindow, ClosesWithTheProject)
{
    QPointer<RecordingCheckDialogClass> d = open();
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(invokeCloseProject(*w));
    // Hidden at once; deleted with the chart object from the event loop.
    ASSERT_FALSE(d.isNull());
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(formWidget<QAction>(w, "actionCheckRecording")->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

TEST_F(CheckWindow, OpensBesideTheChartAndStaysWhereItIsPut)
{
    w->show();
    w->resize(700, 500);
    QCoreApplication::processEvents();
    RecordingCheckDialogClass* d = open();
    ASSERT_NE(nullptr, d);
    QWidget* area = formWidget<QScrollArea>(w, "scrollArea");
    const QRect visible = QRect(chart->viewport()->mapToGlobal(QPoint(0, 0)), chart->viewport()->size())
        & QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect place
        = g_besideOrBelow(QSize(1240, 460), d->minimumSizeHint(), visible, d->screen()->availableGeometry());
    EXPECT_EQ(place.topLeft(), d->pos());
    EXPECT_EQ(place.size(), d->size());

    // Moved by the user, closed and opened again: where the user put it.
    d->move(40, 30);
    d->hide();
    EXPECT_EQ(d, open());
    EXPECT_EQ(QPoint(40, 30), d->pos());
}
