// The chart object's dialog commands: chart settings, quick line settings and data selection
// take back an accepted copy, recount, refresh the side panel, rebuild and report a change
// exactly when what a save writes has changed; damaged records open in every dialog.

#include "ChartFixture.h"
#include "chart/ChooseDialogClass.h"
#include "chart/LXChartClass.h"
#include "dialogs/SettingsDialogClass.h"
#include "dialogs/SettingsSmallDialogClass.h"

#include "FormWidgets.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtCharts/QChart>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP = 600000;      // ten minutes
// Sample k lies at T0 + k * STEP, so row numbers and times convert directly in the tests below.
// The last sample, k = 199, is 33 hours 10 minutes after the first, which leaves room to move the
// range's begin by a whole day.
constexpr int SAMPLES = 200;
const QString DEG = QString::fromLatin1("\xb0"
                                        "C");

// A chart object with three data sets of 200 samples, filled and charted as after an open.
struct Project : ChartFixture {
    // The samples, descriptions and range go in first and the panel and chart are built last, so
    // the tests find check boxes, setup buttons and series that match the record. A test that
    // edits the record afterwards has to refill or redraw by itself.
    explicit Project(bool stateLog = false)
    {
        chart.resize(1000, 700);
        // Set i starts at 20 + i and rises by 0.01 a sample: sample 3 of set 0 is 20.03, which one
        // decimal shows as 20.0.
        fillSamples(model(), 3, SAMPLES, T0, STEP, [](int i, int k) { return 20.0 + i + 0.01 * k; });
        for (int i = 0; i < 3; ++i) {
            describeSet(model(), i, QStringLiteral("Set %1").arg(i), DEG, 0, 40);
            s.decimals[i] = 1;
        }
        // One gap in the middle set. The data selection test looks for it in row 3, while the same
        // row of set 0 still has a value.
        data(1).value[3] = VALUE_MISSING;
        chartRange(model(), T0, T0 + STEP * (SAMPLES - 1), true);
        // The codes run through 0 to 12 and start again. Only tests that use the state mode ask
        // for them, because the number of series is checked without them.
        if (stateLog)
            fillStates(
                model(), [](int k) { return k % 13; }, false);
        chart.m_fillSidePanel();
        chart.m_displayChart(&chart, false);
    }
};

void press(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    box->button(which)->click();
}

QString fieldText(const char* field, int size)
{
    return g_buffer2QString(field, size);
}

// Selects whole rows as a user's drag would. A selection made through the model does not pass
// through the view's SelectRows behaviour, so the range has to name the first and the last column
// itself. ClearAndSelect drops the earlier block and leaves one contiguous range.
void selectRows(ChooseDialogClass* d, int top, int bottom)
{
    QAbstractItemModel* model = d->form.tableChoose->model();
    d->form.tableChoose->selectionModel()->select(
        QItemSelection(model->index(top, 0), model->index(bottom, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}
} // namespace

TEST(ChartDialogs, ChartSettingsTakeBackTheAcceptedCopy)
{
    Project p;
    // With the view beginning ten samples after the range, the later check that both begin at the
    // same time shows that the view was really moved.
    p.s.viewBegin = p.s.beginTime + 10 * STEP; // zoomed in
    // The steps are handed over before s_formatChart runs, since that call does not come back
    // until the dialog has been closed.
    onModal<SettingsDialogClass>([&](SettingsDialogClass* d) {
        EXPECT_EQ(&p.host, d->parentWidget());
        // Help leaves the dialog open: the edits that follow and the final OK go to the same
        // dialog.
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Help);
        formWidget<QLineEdit>(d, "lineEditDescription")->setText(QStringLiteral("Cellar"));
        // The spin box counts from 1, so 2 stands for the data set with index 1. It is set before
        // the name and the check box, as those fields show and edit the set chosen here.
        formWidget<QSpinBox>(d, "spinIndex")->setValue(2);
        formWidget<QLineEdit>(d, "editName")->setText(QStringLiteral("Heat & Air"));
        formWidget<QCheckBox>(d, "checkEnabled")->setChecked(false);
        // From the next day on: the range and the zoom start there.
        formWidget<QDateEdit>(d, "dateBegin")->setDate(formWidget<QDateEdit>(d, "dateBegin")->date().addDays(1));
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.s_formatChart(); }));
    EXPECT_EQ(1, p.changes);
    EXPECT_EQ(QStringLiteral("settings.html"), p.helpPage);
    EXPECT_NE(nullptr, qobject_cast<SettingsDialogClass*>(p.helpWidget));
    EXPECT_EQ(QStringLiteral("Cellar"), fieldText(p.s.title, TITLE_SIZE));
    // 86400000 ms are one day. The old view began only 100 minutes after T0, before the new range,
    // so it has to move up to the new begin as well.
    EXPECT_EQ(T0 + 86400000, p.s.beginTime);
    EXPECT_EQ(p.s.beginTime, p.s.viewBegin);
    EXPECT_EQ(SAMPLES - 144, p.s.rangeCount); // recounted: a day is 144 samples
    // The side panel follows: the new name as written (not as a shortcut), unchecked.
    EXPECT_EQ(QStringLiteral("Heat && Air"), p.chart.m_lineCheckBox(1)->text());
    EXPECT_FALSE(p.chart.m_lineCheckBox(1)->isChecked());
    // Three data sets less the one that was unchecked; without a state log no other series is
    // added.
    EXPECT_EQ(2, p.chart.chart()->series().size());
    // The refreshed box still switches the data set.
    p.chart.m_lineCheckBox(1)->setChecked(true);
    // Refreshing the panel must leave the box connected to its data set. The click counts as a
    // second change, after the one reported for the dialog.
    EXPECT_TRUE(p.s.lineFlags[1] & LINE_ENABLED);
    EXPECT_EQ(2, p.changes);
}

TEST(ChartDialogs, CancelledOrUnchangedSettingsReportNoChange)
{
    Project p;
    // A full copy, so that the comparison after Cancel covers the whole record and not just the
    // name that was typed. After the first OK only the range can be compared, because changedTime
    // moves on.
    const settingsT before = p.s;
    onModal<SettingsDialogClass>([](SettingsDialogClass* d) {
        formWidget<QLineEdit>(d, "editName")->setText(QStringLiteral("dropped"));
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(p.rebuilds([&] { p.chart.s_formatChart(); }));
    EXPECT_EQ(0, std::memcmp(&before, &p.s, sizeof(settingsT)));

    // A small known stamp makes the new one easy to tell. OK without an edit renews changedTime
    // and rebuilds the chart, yet the stamp alone must not count as a change: p.changes is still 0
    // at the end.
    p.s.changedTime = 1000;
    onModal<SettingsDialogClass>(
        [](SettingsDialogClass* d) { press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok); });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.s_formatChart(); }));
    EXPECT_GT(p.s.changedTime, 1000u);

    onModal<SettingsSmallDialogClass>([](SettingsSmallDialogClass* d) { d->reject(); }); // the window closed
    EXPECT_FALSE(p.rebuilds([&] { p.chart.m_lineSetupButton(0)->click(); }));
    onModal<SettingsSmallDialogClass>(
        [](SettingsSmallDialogClass* d) { press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok); });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.m_lineSetupButton(0)->click(); }));

    onModal<ChooseDialogClass>([](ChooseDialogClass* d) { press(d->form.buttonBox, QDialogButtonBox::Cancel); });
    EXPECT_FALSE(p.rebuilds([&] { p.chart.s_chooseData(); }));
    // The dialog opens with the charted range selected, so OK straight away hands back the same
    // first and last row, and the range stays as it was.
    onModal<ChooseDialogClass>([](ChooseDialogClass* d) { press(d->form.buttonBox, QDialogButtonBox::Ok); });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.s_chooseData(); }));

    // The sum over all three dialogs, each closed once without accepting and once with OK. A
    // rebuild and a reported change are separate things: OK causes the first here but not the
    // second.
    EXPECT_EQ(0, p.changes);
    EXPECT_EQ(before.beginTime, p.s.beginTime);
    EXPECT_EQ(before.endTime, p.s.endTime);
}

TEST(ChartDialogs, QuickLineSettingsOfTheButtonsDataSet)
{
    Project p;
    onModal<SettingsSmallDialogClass>([&](SettingsSmallDialogClass* d) {
        EXPECT_EQ(&p.chart, d->parentWidget());
        // The index counts from 0 and comes from the button that was clicked, unlike spinIndex in
        // the large dialog, which counts from 1.
        EXPECT_EQ(2, d->m_dataIndex());
        EXPECT_EQ(QStringLiteral("Set 2"), formWidget<QLineEdit>(d, "editName")->text());
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Help);
        formWidget<QLineEdit>(d, "editName")->setText(QStringLiteral("Outside"));
        formWidget<QSpinBox>(d, "spinSize")->setValue(4);
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.m_lineSetupButton(2)->click(); }));
    EXPECT_EQ(QStringLiteral("settings.html"), p.helpPage);
    EXPECT_EQ(QStringLiteral("Outside"), p.chart.m_lineCheckBox(2)->text());
    EXPECT_EQ(4, p.s.lineWidth[2]);
    EXPECT_EQ(1, p.changes);

    // Not from a setup button: nothing opens.
    QTimer::singleShot(0, [] { EXPECT_EQ(nullptr, QApplication::activeModalWidget()); });
    p.chart.s_setupLine();
    // Runs the queued check when no dialog has opened. Had one opened, its own event loop would
    // have run the check while the dialog was the active modal widget, and the test would fail
    // instead of hanging unnoticed.
    QCoreApplication::processEvents();
}

TEST(ChartDialogs, SidePanelSwitchesReportChanges)
{
    // The state log is needed here, as the test switches the state mode off through its check box.
    Project p(true);
    p.chart.m_lineCheckBox(1)->setChecked(false);
    EXPECT_EQ(1, p.changes);
    p.chart.m_stateModeCheckBox()->setChecked(false);
    EXPECT_EQ(2, p.changes);
    EXPECT_FALSE(p.s.flags & SETTINGS_STATE_MODE);

    // Unchecking the last shown data set brings it straight back: nothing changed.
    p.chart.m_lineCheckBox(2)->setChecked(false);
    // Sets 1 and 2 are now hidden and set 0 is the last one shown. Hiding set 2 was still a real
    // change, so the count goes up once more before it stands still.
    EXPECT_EQ(3, p.changes);
    p.chart.m_lineCheckBox(0)->setChecked(false);
    EXPECT_TRUE(p.chart.m_lineCheckBox(0)->isChecked());
    EXPECT_EQ(3, p.changes);
}

TEST(ChartDialogs, DataSelectionTable)
{
    Project p;
    ScriptedPrompter prompter;
    p.s.lineFlags[2] &= ~LINE_ENABLED; // hidden: no column
    // Range and view get four different times, at samples 10, 150, 20 and 140, so that each end
    // can be followed on its own after the dialog is accepted.
    p.s.beginTime = T0 + 10 * STEP;
    p.s.endTime = T0 + 150 * STEP;
    p.s.viewBegin = T0 + 20 * STEP; // zoomed; the end the user leaves keeps its view
    p.s.viewEnd = T0 + 140 * STEP;
    onModal<ChooseDialogClass>([&](ChooseDialogClass* d) {
        EXPECT_EQ(QStringLiteral("chooseDialog"), d->objectName());
        EXPECT_EQ(QStringLiteral("Choose Data"), d->windowTitle());
        EXPECT_EQ(Qt::WindowModal, d->windowModality());
        EXPECT_EQ(&p.chart, d->owner);
        QTableView* table = d->form.tableChoose;
        EXPECT_EQ(QStringLiteral("tableChoose"), table->objectName());
        EXPECT_EQ(QAbstractItemView::ContiguousSelection, table->selectionMode());
        EXPECT_EQ(QAbstractItemView::SelectRows, table->selectionBehavior());
        EXPECT_EQ(QAbstractItemView::NoEditTriggers, table->editTriggers());
        EXPECT_FALSE(table->verticalHeader()->isVisible());
        EXPECT_EQ(20, table->verticalHeader()->minimumSectionSize());
        EXPECT_TRUE(table->horizontalHeader()->stretchLastSection());
        EXPECT_FALSE(table->isCornerButtonEnabled());
        EXPECT_FALSE(table->wordWrap());

        QAbstractItemModel* m = table->model();
        // The table lists the whole recording, not only the charted rows 10 to 150, so that a
        // range can also be widened. Its columns are the time and the two data sets still shown.
        ASSERT_EQ(SAMPLES, m->rowCount());
        ASSERT_EQ(3, m->columnCount());
        EXPECT_EQ(QStringLiteral("Date/Time"), m->headerData(0, Qt::Horizontal).toString());
        EXPECT_EQ(QStringLiteral("Set 1"), m->headerData(2, Qt::Horizontal).toString());
        // Row 3 is 30 minutes after T0, 00:30 UTC. The text reads 02:30 because times are shown in
        // local time, two hours ahead here.
        EXPECT_EQ(QStringLiteral("01.06.2024 02:30"), m->index(3, 0).data().toString());
        EXPECT_EQ(QStringLiteral("20.0 ") + DEG, m->index(3, 1).data().toString());
        EXPECT_EQ(QStringLiteral("Invalid Data"), m->index(3, 2).data().toString());

        // The charted range is selected, whole rows.
        const QItemSelection selection = table->selectionModel()->selection();
        ASSERT_EQ(1, selection.size());
        EXPECT_EQ(10, selection.first().top());
        EXPECT_EQ(150, selection.first().bottom());
        EXPECT_EQ(0, selection.first().left());
        EXPECT_EQ(2, selection.first().right());

        // The columns share the width, the time column keeps room for its text, and the table
        // needs no horizontal scroll bar.
        for (int width : {900, 420}) {
            d->resize(width, 400);
            // The resize has to be processed first, or the column widths would still be those of
            // the previous size.
            QCoreApplication::processEvents();
            EXPECT_GT(table->columnWidth(0), table->fontMetrics().horizontalAdvance(m->index(3, 0).data().toString()))
                << width;
            EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width()) << width;
            // An even share where it leaves the time its room, less for the others where not.
            EXPECT_EQ(width == 900, table->columnWidth(0) == table->columnWidth(1)) << width;
        }
        EXPECT_EQ(0, table->horizontalScrollBar()->maximum());

        press(d->form.buttonBox, QDialogButtonBox::Help);
        // Rows 40 to 54 are one short of the minimum of 16. OK is refused and the dialog stays
        // open, which is why the next selection can be made in it.
        selectRows(d, 40, 54); // 15 rows
        press(d->form.buttonBox, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());
        // Row 10 is the old begin, so viewBegin stays at sample 20. The end moves from 150 to 100,
        // and viewEnd, which was at 140, follows it to 100. Both end rows count: 100 - 10 + 1 = 91
        // samples.
        selectRows(d, 10, 100); // the first row where it was, a new last
        press(d->form.buttonBox, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.s_chooseData(); }));
    EXPECT_EQ(QStringLiteral("choose.html"), p.helpPage);
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("critical"), prompter.shown.first().kind);
    EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompter.shown.first().title);
    EXPECT_EQ(QStringLiteral("Please select at least 16 rows !"), prompter.shown.first().text);
    EXPECT_EQ(T0 + 10 * STEP, p.s.beginTime);
    EXPECT_EQ(T0 + 20 * STEP, p.s.viewBegin); // untouched end keeps its zoom
    EXPECT_EQ(T0 + 100 * STEP, p.s.endTime);
    EXPECT_EQ(T0 + 100 * STEP, p.s.viewEnd);
    EXPECT_EQ(91, p.s.rangeCount);
    EXPECT_EQ(1, p.changes);

    // Exactly 16 rows elsewhere: the chart spans the two rows and is not zoomed.
    onModal<ChooseDialogClass>([](ChooseDialogClass* d) {
        // 75 - 60 + 1 = 16 rows, the smallest block accepted. Neither end matches the previous
        // range of 10 to 100, so both ends of the view are reset.
        selectRows(d, 60, 75);
        press(d->form.buttonBox, QDialogButtonBox::Ok);
    });
    p.chart.s_chooseData();
    EXPECT_EQ(T0 + 60 * STEP, p.s.beginTime);
    EXPECT_EQ(p.s.beginTime, p.s.viewBegin);
    EXPECT_EQ(T0 + 75 * STEP, p.s.endTime);
    EXPECT_EQ(p.s.endTime, p.s.viewEnd);
    EXPECT_EQ(16, p.s.rangeCount);
    EXPECT_EQ(2, p.changes);
    EXPECT_EQ(1, prompter.shown.size());
}

// A recording whose clock was set back: a block of rows from before the change to after it
// whose last time lies before its first is refused with a message, and the dialog stays open.
TEST(ChartDialogs, ChooseDataRefusesRowsWhoseTimesRunBack)
{
    Project p;
    // Row 100 falls back to T0 + 20 steps, row 110 is at 30, row 150 at 70 and the last row, 199,
    // at 119. Times now occur twice, so a row can no longer be told from its time alone.
    for (int k = 100; k < SAMPLES; ++k) {
        for (int i = 0; i < 3; ++i)
            p.chart.m_model().data[i]->time[k] = T0 + STEP * (k - 80); // back by 80 samples at row 100
    }
    // The end times must follow the changed samples: SAMPLES - 81 = 119 steps, the time of row
    // 199.
    p.s.lastTime = p.s.endTime = p.s.viewEnd = T0 + STEP * (SAMPLES - 81);
    p.chart.m_displayChart(&p.chart, false);
    ScriptedPrompter prompter;
    onModal<ChooseDialogClass>([](ChooseDialogClass* d) {
        // These 21 rows satisfy the minimum, so it is the order of the times that gets them
        // refused.
        selectRows(d, 90, 110); // from T0 + 90 steps back to T0 + 30 steps
        press(d->form.buttonBox, QDialogButtonBox::Ok);
        EXPECT_TRUE(d->isVisible());
        // Row 20 is at 20 steps and row 150 at 70. The block is accepted although the clock runs
        // back inside it at row 100, because the first and the last time decide.
        selectRows(d, 20, 150); // rising from the first row to the last
        press(d->form.buttonBox, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(p.rebuilds([&] { p.chart.s_chooseData(); }));
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("critical"), prompter.shown.first().kind);
    EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompter.shown.first().title);
    EXPECT_EQ(QStringLiteral("The selected rows do not run forward in time: the last one is not later than the "
                             "first, as the recording's clock was set back in between. Please select rows whose times "
                             "ascend."),
        prompter.shown.first().text);
    EXPECT_EQ(T0 + 20 * STEP, p.s.beginTime);
    EXPECT_EQ(T0 + 70 * STEP, p.s.endTime);
    EXPECT_LT(p.s.viewBegin, p.s.viewEnd);
    EXPECT_EQ(1, p.changes);
}

TEST(ChartDialogs, DamagedRecordsOpenInEveryDialog)
{
    constexpr qint64 BIG = std::numeric_limits<qint64>::max();
    constexpr qint64 SMALL = std::numeric_limits<qint64>::min();
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // Each damage is applied to a finished project of its own. A std::function is used because
        // some cases capture the NaN, infinite or extreme values and others capture nothing.
        std::function<void(Project&)> damage;
    };
    const std::vector<Case> cases = {
        {"decimals 255", [](Project& p) { std::memset(p.s.decimals, 255, sizeof p.s.decimals); }},
        {"line width 0", [](Project& p) { std::memset(p.s.lineWidth, 0, sizeof p.s.lineWidth); }},
        {"line width 255", [](Project& p) { std::memset(p.s.lineWidth, 255, sizeof p.s.lineWidth); }},
        {"legend and type out of range",
            [](Project& p) {
                p.s.legendPos = 250;
                p.s.chartType = 0;
            }},
        {"chart type 77", [](Project& p) { p.s.chartType = 77; }},
        {"colours", [](Project& p) { std::memset(p.s.color, 0, sizeof p.s.color); }},
        {"every line flag", [](Project& p) { std::memset(p.s.lineFlags, 0xFF, sizeof p.s.lineFlags); }},
        {"huge axis limits",
            [](Project& p) {
                p.s.axisMin[0] = -1e300;
                p.s.axisMax[0] = 1e300;
                p.s.axisMin[1] = 1e300;
                p.s.axisMax[1] = -1e300;
            }},
        {"axis limits NaN and infinite",
            [=](Project& p) {
                // NaN makes every ordered comparison false, so a test such as min >= max does not
                // notice it. The mixed pairs for sets 1 and 2 cover infinite limits as well.
                p.s.axisMin[0] = nan;
                p.s.axisMax[0] = nan;
                p.s.axisMin[1] = -inf;
                p.s.axisMax[1] = inf;
                p.s.axisMin[2] = inf;
                p.s.axisMax[2] = nan;
            }},
        {"begin after end",
            [](Project& p) {
                std::swap(p.s.beginTime, p.s.endTime);
                std::swap(p.s.viewBegin, p.s.viewEnd);
            }},
        {"times at the ends of the type",
            [=](Project& p) {
                p.s.beginTime = SMALL;
                p.s.endTime = BIG;
                p.s.viewBegin = BIG;
                p.s.viewEnd = SMALL;
            }},
        {"first sample after the last",
            [](Project& p) {
                std::swap(p.s.firstTime, p.s.lastTime);
                p.s.beginTime = 0;
            }},
        {"texts without their zero byte",
            [](Project& p) {
                // The fields are filled to their last byte, so reading them must stop at the
                // field's size. '&' in the unit is also the character that marks a shortcut in
                // widget texts.
                std::memset(p.s.title, 'T', sizeof p.s.title);
                std::memset(p.s.name, 'N', sizeof p.s.name);
                std::memset(p.s.unit, '&', sizeof p.s.unit);
            }},
        {"state codes outside 0..12",
            [](Project& p) {
                // The project was built without a state log, so the flag, the mode and the count
                // are set by hand; otherwise the codes would not be used. 127 and -128 are the
                // ends of qint8.
                p.s.hasStateLog = 1;
                p.s.flags |= SETTINGS_STATE_MODE;
                p.chart.m_model().stateLog->count = SAMPLES;
                for (int k = 0; k < SAMPLES; ++k)
                    p.chart.m_model().stateLog->state[k] = qint8(k % 2 ? -128 : 127);
            }},
        {"sample values NaN and infinite",
            [=](Project& p) {
                p.chart.m_model().data[0]->value[5] = nan;
                p.chart.m_model().data[0]->value[6] = inf;
                p.chart.m_model().data[2]->count = 7; // shorter than data set 0
            }},
    };
    ScriptedPrompter prompter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        c.damage(p);
        // The constructor has already charted the sound record, so the panel and the chart are
        // built again from the damaged one. The grab then forces a paint, which takes the bad
        // values through the drawing code too.
        p.chart.m_fillSidePanel();
        p.chart.m_displayChart(&p.chart, false);
        p.chart.grab();

        // Finds the fields by object name, so the same checks serve the large and the quick
        // settings dialog. It looks at what the widgets offer the user, before OK writes anything
        // back.
        const auto checkGroup = [](QWidget* d) {
            auto* size = d->findChild<QSpinBox*>(QStringLiteral("spinSize"));
            auto* decimals = d->findChild<QSpinBox*>(QStringLiteral("spinDecimals"));
            EXPECT_GE(size->value(), 1);
            EXPECT_LE(size->value(), 16);
            EXPECT_GE(decimals->value(), 0);
            EXPECT_LE(decimals->value(), 6);
            for (const char* name : {"spinMin", "spinMax"}) {
                const double v = d->findChild<QDoubleSpinBox*>(QString::fromLatin1(name))->value();
                EXPECT_TRUE(std::isfinite(v) && std::abs(v) <= 1e6) << name << " " << v;
            }
            EXPECT_LE(d->findChild<QLineEdit*>(QStringLiteral("editName"))->text().size(), 31);
            EXPECT_LE(d->findChild<QLineEdit*>(QStringLiteral("editUnit"))->text().size(), 7);
            d->grab();
        };
        onModal<SettingsDialogClass>([&](SettingsDialogClass* d) {
            // Stepping through the index loads each data set into the same group of fields. That
            // matters because some cases damage the sets differently, such as reversed limits only
            // in set 1.
            for (int index = 1; index <= 3; ++index) {
                formWidget<QSpinBox>(d, "spinIndex")->setValue(index);
                checkGroup(d);
            }
            EXPECT_TRUE(formWidget<QDateEdit>(d, "dateBegin")->dateTime().isValid());
            EXPECT_LE(formWidget<QLineEdit>(d, "lineEditDescription")->text().size(), 127);
            press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
        });
        p.chart.s_formatChart();
        EXPECT_LE(p.s.legendPos, 4);
        EXPECT_TRUE(p.s.chartType == 1 || p.s.chartType == 2);
        for (int i = 0; i < 3; ++i) {
            // The comparison covers the maximum too: a NaN there would make it false. After OK the
            // record itself must be usable, not just the values shown in the dialog.
            EXPECT_TRUE(std::isfinite(p.s.axisMin[i]) && p.s.axisMin[i] < p.s.axisMax[i]) << i;
            EXPECT_LE(p.s.decimals[i], 6) << i;
        }
        p.chart.grab();

        // This dialog and the next see the record as the accepted chart settings left it, so the
        // order of the three matters: the first one meets the raw damage.
        onModal<SettingsSmallDialogClass>([&](SettingsSmallDialogClass* d) {
            checkGroup(d);
            press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
        });
        p.chart.m_lineSetupButton(0)->click();
        p.chart.grab();

        onModal<ChooseDialogClass>([&](ChooseDialogClass* d) {
            d->grab();
            press(d->form.buttonBox, QDialogButtonBox::Ok);
        });
        p.chart.s_chooseData();
        p.chart.grab();
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    }
}
