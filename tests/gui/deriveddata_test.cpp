// Add Derived Data: the dialog's first choices and checks, the new set as an ordinary data set
// of the chart object (side panel, chart, change report, project file), and the command's
// enabling in the main window.

#include "ChartFixture.h"
#include "chart/LXChartClass.h"
#include "dialogs/ColorButtonClass.h"
#include "dialogs/DerivedDialogClass.h"
#include "dialogs/SettingsSmallDialogClass.h"
#include "model/ProjectFile.h"

#include "FormWidgets.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtCharts/QChart>

#include <gtest/gtest.h>

#include <cstring>

using climate::absoluteHumidity;

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP = 600000;
constexpr int SAMPLES = 144;
const QString DEG = QString::fromLatin1(DERIVED_UNIT_DEGREES);

// The curves are linear in the sample number, so a test can work out the expected value for a
// sample without stored data. Up to sample 143 the inside humidity rises from 40 to 68.6 and the
// outside one falls from 90 to 47.1, so both stay between 0 and 100 %.
double insideT(int k)
{
    return 18.0 + 0.05 * k;
}
double insideRh(int k)
{
    return 40.0 + 0.2 * k;
}
double outsideT(int k)
{
    return 5.0 + 0.1 * k;
}
double outsideRh(int k)
{
    return 90.0 - 0.3 * k;
}

// Outside and inside pairs, a pressure, and a state log, charted as after an open.
void fillProject(ModelRef m)
{
    // The order of the rows fixes the data set indexes the tests use: outside pair 0 and 1, inside
    // pair 2 and 3, pressure 4.
    const struct {
        const char* name;
        QString unit;
        double (*f)(int);
    } sets[] = {
        {"Temp Aussen", DEG, outsideT},
        {"rel. Feuchte Aussen", QStringLiteral("%"), outsideRh},
        {"Temp Innen", DEG, insideT},
        {"rel. Feuchte Innen", QStringLiteral("%"), insideRh},
        {"Pressure", QStringLiteral("hPa"), [](int) { return 1013.0; }},
    };
    fillSamples(m, 5, SAMPLES, T0, STEP, [&sets](int i, int k) { return sets[i].f(k); });
    for (int i = 0; i < 5; ++i)
        describeSet(m, i, QString::fromUtf8(sets[i].name), sets[i].unit, 0, 100);
    // One gap in the inside temperature. The derived set has to be missing at sample 10 as well,
    // and the samples picked for exact comparison leave 10 out.
    m.data[2]->value[10] = VALUE_MISSING;
    chartRange(m, T0, T0 + STEP * (SAMPLES - 1), true);
    fillStates(
        m, [](int) { return 0; }, false);
}

// The model is filled first, and then the side panel and the chart are built from it. Each Project
// starts with five sets, so the next free slot is index 5.
struct Project : ChartFixture {
    Project()
    {
        chart.resize(1000, 700);
        fillProject(model());
        chart.m_fillSidePanel();
        chart.m_displayChart(&chart, false);
    }
};

void press(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    box->button(which)->click();
}

// The items carry the zero-based data set index as their data, while their text counts from 1. An
// empty combo box also reads as 0, because toInt() of an invalid QVariant is 0.
int comboSet(const QComboBox* combo)
{
    return combo->currentData().toInt();
}

// Selects by data set index, not by row in the list. For a set the list does not offer, findData()
// gives -1 and the selection is cleared.
void pick(QComboBox* combo, int set)
{
    combo->setCurrentIndex(combo->findData(set));
}

// The fields of data set i that a save writes, and its samples.
void expectSameSet(const settingsT& a, const _chartDataType& da, const settingsT& b, const _chartDataType& db, int i)
{
    EXPECT_EQ(0, std::memcmp(a.name[i], b.name[i], NAME_SIZE)) << i;
    EXPECT_EQ(0, std::memcmp(a.unit[i], b.unit[i], UNIT_SIZE)) << i;
    EXPECT_EQ(a.color[i], b.color[i]) << i;
    EXPECT_EQ(a.lineFlags[i], b.lineFlags[i]) << i;
    EXPECT_EQ(a.lineWidth[i], b.lineWidth[i]) << i;
    EXPECT_EQ(a.valueType[i], b.valueType[i]) << i;
    EXPECT_EQ(a.decimals[i], b.decimals[i]) << i;
    EXPECT_EQ(a.axisMin[i], b.axisMin[i]) << i;
    EXPECT_EQ(a.axisMax[i], b.axisMax[i]) << i;
    ASSERT_EQ(da.count, db.count) << i;
    EXPECT_EQ(0, std::memcmp(da.time, db.time, sizeof(qint64) * size_t(da.count))) << i;
    // Comparing bytes asks for the exact bits back from the file and also works for a NaN, which
    // == would call unequal to itself.
    EXPECT_EQ(0, std::memcmp(da.value, db.value, sizeof(double) * size_t(da.count))) << i;
}
} // namespace

TEST(DerivedData, AddsOrdinaryDataSetsThatASaveKeeps)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Project p;
    // The user switched the state display off; a new set must not switch it on again.
    p.chart.m_stateModeCheckBox()->setChecked(false);
    // Cleared after the check box was switched, so the single change expected later is the adding
    // itself.
    p.changes = 0;

    // onModal() has to come before the call that opens the dialog, because s_addDerivedData() does
    // not return until the dialog is closed. The checks in the lambda run during that call, and
    // its last step has to close the dialog.
    onModal<DerivedDialogClass>([&](DerivedDialogClass* d) {
        EXPECT_EQ(&p.host, d->parentWidget());
        EXPECT_EQ(2, comboSet(formWidget<QComboBox>(d, "comboTemperature")));
        EXPECT_EQ(3, comboSet(formWidget<QComboBox>(d, "comboHumidity")));
        EXPECT_EQ(0, comboSet(formWidget<QComboBox>(d, "comboOutsideTemperature")));
        EXPECT_EQ(1, comboSet(formWidget<QComboBox>(d, "comboOutsideHumidity")));
        EXPECT_EQ(QStringLiteral("3: Temp Innen (") + DEG + QLatin1Char(')'),
            formWidget<QComboBox>(d, "comboTemperature")->currentText());
        // The outside pair is preselected but stays disabled while the kind is plain absolute
        // humidity, which needs one pair.
        EXPECT_FALSE(formWidget<QComboBox>(d, "comboOutsideTemperature")->isEnabled());
        EXPECT_EQ(QStringLiteral("Abs. humidity (Innen)"), formWidget<QLineEdit>(d, "editName")->text());
        EXPECT_EQ(QString::fromLatin1(DERIVED_UNIT_DENSITY), formWidget<QLineEdit>(d, "editUnit")->text());
        EXPECT_EQ(1, formWidget<QSpinBox>(d, "spinDecimals")->value());
        EXPECT_EQ(m_defaultColor[5], d->findChild<ColorButtonClass*>()->m_getColor());
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Help);
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    QtCharts::QChart* before = p.chart.chart();
    p.chart.s_addDerivedData();
    EXPECT_EQ(QStringLiteral("derived.html"), p.helpPage);
    EXPECT_TRUE(prompter.shown.isEmpty());
    ASSERT_EQ(6, p.s.dataCount);
    const _chartDataType& ah = *p.chart.m_model().data[5];
    ASSERT_EQ(SAMPLES, ah.count);
    for (int k : {0, 50, SAMPLES - 1}) {
        EXPECT_EQ(T0 + STEP * k, ah.time[k]);
        EXPECT_DOUBLE_EQ(absoluteHumidity(insideT(k), insideRh(k)), ah.value[k]) << k;
    }
    // The loop takes its expected values from absoluteHumidity() itself, so this fixed figure is
    // what ties the result to a known number.
    EXPECT_NEAR(6.13, ah.value[0], 0.01); // 18 C at 40 %
    EXPECT_TRUE(isValueMissing(ah.value[10]));
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT, p.s.lineFlags[5]); // the defaults of set 6
    EXPECT_EQ(m_defaultColor[5], p.s.color[5]);
    // The side panel's new row works like the others; the state display stays off.
    EXPECT_EQ(QStringLiteral("Abs. humidity (Innen)"), p.chart.m_lineCheckBox(5)->text());
    EXPECT_TRUE(p.chart.m_lineCheckBox(5)->isEnabled());
    EXPECT_TRUE(p.chart.m_lineCheckBox(5)->isChecked());
    EXPECT_FALSE(p.chart.m_stateModeCheckBox()->isChecked());
    EXPECT_FALSE(p.s.flags & SETTINGS_STATE_MODE);
    EXPECT_NE(before, p.chart.chart());
    EXPECT_EQ(6, p.chart.chart()->series().size());
    EXPECT_EQ(1, p.changes);
    // The row's check box has to reach the settings of set 5. It is switched on again so that the
    // set still counts among the shown axes when the next one is added.
    p.chart.m_lineCheckBox(5)->setChecked(false);
    EXPECT_FALSE(p.s.lineFlags[5] & LINE_ENABLED);
    p.chart.m_lineCheckBox(5)->setChecked(true);
    onModal<SettingsSmallDialogClass>([](SettingsSmallDialogClass* d) {
        EXPECT_EQ(5, d->m_dataIndex());
        d->reject();
    });
    p.chart.m_lineSetupButton(5)->click();

    // The difference: the outside pair comes in, and the defaults follow the kind.
    onModal<DerivedDialogClass>([&](DerivedDialogClass* d) {
        // Switching the kind replaces the suggestions for name and decimals. At sample 0 the
        // difference is about 0.02, which one decimal would show as 0.0 and two keep visible.
        formWidget<QRadioButton>(d, "radioDifference")->setChecked(true);
        EXPECT_TRUE(formWidget<QComboBox>(d, "comboOutsideTemperature")->isEnabled());
        EXPECT_EQ(QStringLiteral("Abs. humidity Innen - Aussen"), formWidget<QLineEdit>(d, "editName")->text());
        EXPECT_EQ(2, formWidget<QSpinBox>(d, "spinDecimals")->value());
        EXPECT_EQ(m_defaultColor[6], d->findChild<ColorButtonClass*>()->m_getColor());
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    p.chart.s_addDerivedData();
    ASSERT_EQ(7, p.s.dataCount);
    for (int k : {0, 77, SAMPLES - 1}) {
        // This also shows that the default picks are still the four original sets, although the
        // first derived set is now in the project.
        EXPECT_DOUBLE_EQ(absoluteHumidity(insideT(k), insideRh(k)) - absoluteHumidity(outsideT(k), outsideRh(k)),
            p.chart.m_model().data[6]->value[k])
            << k;
    }
    EXPECT_NEAR(6.13 - 6.11, p.chart.m_model().data[6]->value[0], 0.01); // 5 C at 90 % outside
    EXPECT_EQ(2, p.s.decimals[6]);
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS_RIGHT, p.s.lineFlags[6]); // six axes are shown already

    // Saved and opened again: the same sets.
    const QString path = dir.filePath(QStringLiteral("derived.gpx"));
    prompter.fileNames << path;
    ASSERT_TRUE(p.chart.s_saveProject());
    // A fresh Project brings its own five sets, so a count of 7 after opening has to come from the
    // file.
    Project reopened;
    QString name = path;
    ASSERT_TRUE(reopened.chart.m_openProject(&name));
    ASSERT_EQ(7, reopened.s.dataCount);
    for (int i = 5; i < 7; ++i)
        expectSameSet(p.s, *p.chart.m_model().data[i], reopened.s, *reopened.chart.m_model().data[i], i);
    EXPECT_EQ(QStringLiteral("Abs. humidity Innen - Aussen"), reopened.chart.m_lineCheckBox(6)->text());
}

// Runs two dialogs that must leave no trace: one cancelled after an edit, one closed after four
// refused attempts.
TEST(DerivedData, CancelOrRefusedPicksChangeNothing)
{
    ScriptedPrompter prompter;
    Project p;
    // A copy of the whole struct, so the memcmp at the end also notices a stray write to the slot
    // of a set that is not in use.
    const settingsT before = p.s;
    QtCharts::QChart* chart = p.chart.chart();

    onModal<DerivedDialogClass>([](DerivedDialogClass* d) {
        formWidget<QLineEdit>(d, "editName")->setText(QStringLiteral("dropped"));
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Cancel);
    });
    p.chart.s_addDerivedData();

    // Each refusal leaves the dialog open; the unit question is answered No, then Yes, and the
    // pressure gives no value at any sample.
    prompter.buttons << QMessageBox::No << QMessageBox::Yes;
    onModal<DerivedDialogClass>([&](DerivedDialogClass* d) {
        // Humidity now names set 2, which the temperature box holds by default. Each ASSERT on the
        // number of messages comes before the index into shown, so the index stays in range.
        pick(formWidget<QComboBox>(d, "comboHumidity"), 2);
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
        ASSERT_EQ(1, prompter.shown.size());
        EXPECT_EQ(QStringLiteral("critical"), prompter.shown[0].kind);
        EXPECT_EQ(QStringLiteral("Error"), prompter.shown[0].title);
        EXPECT_EQ(QStringLiteral("Temperature and relative humidity must be two different data sets."),
            prompter.shown[0].text);

        // Temperature becomes the pressure while humidity is still Temp Innen, so one question has
        // to name both wrong units.
        pick(formWidget<QComboBox>(d, "comboTemperature"), 4);
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok); // No
        ASSERT_EQ(2, prompter.shown.size());
        EXPECT_EQ(QStringLiteral("question"), prompter.shown[1].kind);
        EXPECT_EQ(QStringLiteral("Lumentrax"), prompter.shown[1].title);
        EXPECT_TRUE(prompter.shown[1].text.contains(QStringLiteral("5: \"Pressure\" has the unit \"hPa\".")));
        EXPECT_TRUE(prompter.shown[1].text.contains(QStringLiteral("3: \"Temp Innen\" has the unit \"") + DEG));
        EXPECT_TRUE(d->isVisible());
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok); // Yes
        // Two messages come from this one press, the question answered Yes and then the error, so
        // the count goes from 2 to 4.
        ASSERT_EQ(4, prompter.shown.size());
        EXPECT_EQ(QStringLiteral("Error"), prompter.shown[3].title);
        EXPECT_TRUE(prompter.shown[3].text.startsWith(QStringLiteral("None of the samples gives a value.")));

        // The inside pair is set to 0 and 1, which the outside boxes hold by default. Their units
        // fit, so no question comes before the error.
        formWidget<QRadioButton>(d, "radioDifference")->setChecked(true);
        pick(formWidget<QComboBox>(d, "comboTemperature"), 0);
        pick(formWidget<QComboBox>(d, "comboHumidity"), 1);
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
        ASSERT_EQ(5, prompter.shown.size());
        EXPECT_EQ(
            QStringLiteral("The outside data sets must differ from the inside data sets."), prompter.shown[4].text);
        EXPECT_TRUE(d->isVisible());
        d->reject(); // the window closed
    });
    p.chart.s_addDerivedData();

    EXPECT_EQ(0, std::memcmp(&before, &p.s, sizeof(settingsT)));
    // Slot 5 is where an accepted set would have gone: it must have no samples, and its row in the
    // side panel must stay disabled.
    EXPECT_EQ(0, p.chart.m_model().data[5]->count);
    EXPECT_FALSE(p.chart.m_lineCheckBox(5)->isEnabled());
    EXPECT_EQ(chart, p.chart.chart());
    EXPECT_EQ(0, p.changes);
}

TEST(DerivedData, TheCommandNeedsAProjectWithRoomForASet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.gpx"));
    {
        ModelBuffers m;
        fillProject(m.ref());
        // Fifteen sets leave room for exactly one more, since the count has to equal MAX_DATA_SETS
        // after one adding. fillProject() covers sets 0 to 4, so 5 to 14 get their samples here on
        // the same time grid.
        m.settings.dataCount = 15;
        for (int i = 5; i < 15; ++i)
            fillDataSet(*m.data[i], SAMPLES, T0, STEP, insideT);
        ScriptedJobHost host;
        ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    }
    TempSettings settings;
    ScriptedPrompter prompter;
    LumentraxClass w(QStringLiteral("/opt/lx"));
    invoke(w, "s_english");
    w.resize(1200, 800);
    w.show();
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAddDerived")->isEnabled());

    w.s_openProject(path);
    ASSERT_NE(nullptr, w.m_chart());
    EXPECT_TRUE(formWidget<QAction>(&w, "actionAddDerived")->isEnabled());
    EXPECT_FALSE(w.isWindowModified());
    onModal<DerivedDialogClass>([](DerivedDialogClass* d) {
        formWidget<QLineEdit>(d, "editName")->setText(QStringLiteral("A name that widens the panel"));
        press(formWidget<QDialogButtonBox>(d, "buttonBox"), QDialogButtonBox::Ok);
    });
    const int panel = formWidget<QFrame>(&w, "frameSetup")->width();
    formWidget<QAction>(&w, "actionAddDerived")->trigger();
    EXPECT_EQ(MAX_DATA_SETS, w.m_chart()->m_model().settings->dataCount);
    EXPECT_TRUE(w.isWindowModified());
    // The chart makes room for the wider side panel.
    EXPECT_GT(formWidget<QFrame>(&w, "frameSetup")->width(), panel);
    EXPECT_LE(w.m_chart()->width() + formWidget<QFrame>(&w, "frameSetup")->width(),
        formWidget<QWidget>(&w, "centralwidget")->width());
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAddDerived")->isEnabled());
    // Triggered anyway (the action is only the way in): no dialog, nothing added.
    w.m_chart()->s_addDerivedData();
    EXPECT_EQ(MAX_DATA_SETS, w.m_chart()->m_model().settings->dataCount);

    w.setWindowModified(false);
    ASSERT_TRUE(invokeCloseProject(w));
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAddDerived")->isEnabled());
    // No event loop runs here, so objects given to deleteLater() are deleted by this call while
    // the window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
