// The two settings dialogs and the colour button on their own: the forms' contract, loading
// and storing the working copy, the checks, the date range and the texts in German.

#include "dialogs/ColorButtonClass.h"
#include "dialogs/SettingsDialogClass.h"
#include "dialogs/SettingsSmallDialogClass.h"

#include "FormWidgets.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"

#include <QColorDialog>
#include <QImage>
#include <QLocale>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP = 600000;      // ten minutes
// In milliseconds like T0 and STEP, because the record's sample and range times are; its
// changedTime counts seconds.
constexpr qint64 DAY = 86400000;
// The literal is split because C is a hex digit: written in one piece, the escape would read on
// and take the C as part of the character code.
const QString DEG = QString::fromLatin1("\xb0"
                                        "C");

// A record with the given number of similar data sets, told apart by their names. The three time
// spans lie inside each other (samples 0 to 1000 steps, range 10 to 900, zoom 20 to 800), so a
// test can tell from a value which span it came from.
settingsT record(int sets)
{
    settingsT s;
    // The line flags stay as initSettings leaves them: curve and axis on, axis not on the right.
    // SwitchingDataSetsKeepsEveryEdit counts on that when it ticks just checkRight and expects all
    // three bits.
    initSettings(s, 1717000000);
    s.dataCount = sets;
    s.firstTime = T0;
    s.lastTime = T0 + 1000 * STEP; // about a week
    s.beginTime = T0 + 10 * STEP;
    s.endTime = T0 + 900 * STEP;
    s.viewBegin = T0 + 20 * STEP;
    s.viewEnd = T0 + 800 * STEP;
    g_qString2Buffer(s.title, QStringLiteral("Living room"), TITLE_SIZE);
    for (int i = 0; i < sets; ++i) {
        g_qString2Buffer(s.name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
        g_qString2Buffer(s.unit[i], DEG, UNIT_SIZE);
        s.decimals[i] = 1;
        s.axisMin[i] = -10;
        s.axisMax[i] = 40;
    }
    return s;
}

// click() runs the connected handlers before it returns, so callers can read the result and the
// stored settings on the next line. The box must have the button, since button() returns null
// otherwise.
void press(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    box->button(which)->click();
}

// The size has to be the constant that belongs to the field (TITLE_SIZE, NAME_SIZE or UNIT_SIZE),
// as the record holds its texts in buffers of fixed size.
QString fieldText(const char* field, int size)
{
    return g_buffer2QString(field, size);
}

// Widgets of the data group that both forms share, with their texts.
const std::vector<std::pair<const char*, const char*>> DATA_GROUP
    = {{"checkEnabled", "Enabled"}, {"labelName", "Name:"}, {"labelLine", "Line:"}, {"labelColor", "Color:"},
        {"labelSize", "Size:"}, {"checkAxis", "Axis"}, {"labelMin", "Min Value:"}, {"labelMax", "Max Value:"},
        {"checkRight", "Right"}, {"labelUnit", "Unit:"}, {"labelDecimals", "Decimals:"}};

// Looks widgets up by object name, so one set of checks serves both dialogs. A failed ASSERT
// leaves just this function; the calling test goes on.
void expectDataGroupLimits(QWidget& dialog)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("editName"));
    auto* unit = dialog.findChild<QLineEdit*>(QStringLiteral("editUnit"));
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("spinSize"));
    auto* decimals = dialog.findChild<QSpinBox*>(QStringLiteral("spinDecimals"));
    ASSERT_TRUE(name && unit && size && decimals);
    // These are the lengths that TextsCannotBeTypedPastTheirFields reads back whole from the
    // record: 31 letters of a name and 7 of a unit.
    EXPECT_EQ(31, name->maxLength());
    EXPECT_EQ(7, unit->maxLength());
    EXPECT_EQ(1, size->minimum());
    EXPECT_EQ(16, size->maximum());
    EXPECT_EQ(0, decimals->minimum());
    EXPECT_EQ(6, decimals->maximum());
    // Masked rather than compared, because alignment() also carries the vertical flag.
    EXPECT_TRUE(size->alignment() & Qt::AlignRight);
    EXPECT_TRUE(decimals->alignment() & Qt::AlignRight);
    for (const char* edit : {"spinMin", "spinMax"}) {
        auto* spin = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(edit));
        ASSERT_NE(nullptr, spin) << edit;
        EXPECT_EQ(-1000000.0, spin->minimum());
        EXPECT_EQ(1000000.0, spin->maximum());
        EXPECT_TRUE(spin->alignment() & Qt::AlignRight);
    }
    // The colour button is searched by type inside widgetLine, so it also has to sit in that
    // container and not just somewhere in the form.
    EXPECT_NE(nullptr, dialog.findChild<QWidget*>(QStringLiteral("widgetLine"))->findChild<ColorButtonClass*>());
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(nullptr, buttons);
    // An exact comparison: an additional standard button fails as much as one that is absent.
    EXPECT_EQ(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, buttons->standardButtons());
    EXPECT_EQ(Qt::WindowModal, dialog.windowModality());
}

// A group box keeps its caption in title and has no text property. For a widget with neither,
// property() gives an invalid value and the result is an empty string, which fails the comparison
// with the expected caption.
QString textOf(QWidget* w)
{
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return w->property("text").toString();
}
} // namespace

TEST(SettingsDialog, FormsCarryTheirNamesTextsAndLimits)
{
    settingsT s = record(3);
    SettingsDialogClass big(nullptr, &s);
    EXPECT_EQ(QStringLiteral("settingsDialog"), big.objectName());
    EXPECT_EQ(QStringLiteral("Chart Settings"), big.windowTitle());
    // The dialog has not been shown yet, so this is the size the form itself sets, before a window
    // system can change it.
    EXPECT_EQ(QSize(720, 460), big.size());
    const std::vector<std::pair<const char*, const char*>> chartGroup = {{"groupChart", "Chart Settings"},
        {"groupData", "Data Settings"}, {"labelDescription", "Chart Title:"}, {"checkTitle", "Display Title"},
        {"labelChangedL", "Changed:"}, {"labelLegend", "Legend:"}, {"radioTop", "Top"}, {"radioRight", "Right"},
        {"radioBottom", "Bottom"}, {"radioLeft", "Left"}, {"radioNone", "None"}, {"labelType", "Type:"},
        {"radioLine", "Line"}, {"radioSpline", "Spline (fast CPU needed)"}, {"labelBegin", "Begin:"},
        {"labelDateBegin", "Date:"}, {"labelTimeBegin", "Time:"}, {"labelEnd", "End:"}, {"labelDateEnd", "Date:"},
        {"labelTimeEnd", "Time:"}, {"labelIndex", "Data Index:"}, {"labelLegend2", "Legend:"}};
    // Both tables hold object name and English caption; the shared data group is checked here for
    // the big dialog and again below for the small one.
    for (const auto& rows : {chartGroup, DATA_GROUP}) {
        for (const auto& [name, text] : rows) {
            QWidget* w = big.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(nullptr, w) << name;
            EXPECT_EQ(QString::fromLatin1(text), textOf(w)) << name;
        }
    }
    // These carry no fixed caption, so just their presence under the expected name is checked.
    for (const char* name : {"labelChanged", "lineEditDescription", "widgetLegend", "widgetType", "widgetBegin",
             "widgetEnd", "widgetIndex", "widgetLegend2", "widgetAxis", "widgetAxis2", "editName", "editUnit"})
        EXPECT_NE(nullptr, big.findChild<QWidget*>(QString::fromLatin1(name))) << name;
    EXPECT_EQ(127, formWidget<QLineEdit>(&big, "lineEditDescription")->maxLength());
    EXPECT_EQ(112, formWidget<QLabel>(&big, "labelDescription")->minimumWidth());
    EXPECT_EQ(112, formWidget<QLabel>(&big, "labelIndex")->minimumWidth());
    EXPECT_EQ(92, formWidget<QRadioButton>(&big, "radioSpline")->minimumWidth());
    // The index box counts data sets from 1, while m_currentIndex() and the arrays of the record
    // count from 0.
    EXPECT_EQ(1, formWidget<QSpinBox>(&big, "spinIndex")->minimum());
    EXPECT_EQ(3, formWidget<QSpinBox>(&big, "spinIndex")->maximum()); // the project's data sets
    for (QDateEdit* date : {formWidget<QDateEdit>(&big, "dateBegin"), formWidget<QDateEdit>(&big, "dateEnd")}) {
        EXPECT_EQ(QStringLiteral("dd.MM.yyyy"), date->displayFormat());
        EXPECT_TRUE(date->calendarPopup());
        EXPECT_TRUE(date->alignment() & Qt::AlignRight);
    }
    // The time edits only display; a user can change the date but not the time of day, which is
    // why DateRangeAndZoom expects the old time of day on a new date.
    EXPECT_FALSE(formWidget<QTimeEdit>(&big, "timeBegin")->isEnabled());
    EXPECT_FALSE(formWidget<QTimeEdit>(&big, "timeEnd")->isEnabled());
    EXPECT_EQ(-1 + 1, big.m_currentIndex()); // data set 0 loaded
    expectDataGroupLimits(big);

    // The last argument is the data set to edit, counted from 0, unlike the number in the big
    // dialog's index box.
    SettingsSmallDialogClass small(nullptr, &s, 2);
    EXPECT_EQ(QStringLiteral("settingsSmallDialog"), small.objectName());
    EXPECT_EQ(QStringLiteral("Chart Settings"), small.windowTitle());
    EXPECT_EQ(QSize(560, 240), small.size());
    // The small dialog edits one data set, so it must have neither the chart group nor a way to
    // switch the index.
    EXPECT_EQ(nullptr, small.findChild<QWidget*>(QStringLiteral("groupChart")));
    EXPECT_EQ(nullptr, small.findChild<QWidget*>(QStringLiteral("spinIndex")));
    EXPECT_EQ(QStringLiteral("Data Settings"), formWidget<QGroupBox>(&small, "groupData")->title());
    for (const auto& [name, text] : DATA_GROUP) {
        QWidget* w = small.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(nullptr, w) << name;
        EXPECT_EQ(QString::fromLatin1(text), textOf(w)) << name;
    }
    expectDataGroupLimits(small);
}

TEST(SettingsDialog, ChartGroupLoadsAndStores)
{
    // stored goes into the record, radio is the button that must then be checked, and afterOk is
    // what pressing OK without an edit writes back.
    struct Legend {
        quint8 stored;
        const char* radio;
        quint8 afterOk;
    };
    // Values 0 to 4 survive a load and store unchanged. 5 and 200 name no position: they show as
    // None, and OK turns them into 0, so an unknown value does not outlive the dialog.
    for (const Legend& r : std::vector<Legend>{{0, "radioNone", 0}, {1, "radioTop", 1}, {2, "radioRight", 2},
             {3, "radioBottom", 3}, {4, "radioLeft", 4}, {5, "radioNone", 0}, {200, "radioNone", 0}}) {
        settingsT s = record(1);
        s.legendPos = r.stored;
        SettingsDialogClass d(nullptr, &s);
        EXPECT_TRUE(d.findChild<QRadioButton*>(QString::fromLatin1(r.radio))->isChecked()) << int(r.stored);
        press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
        // A dialog's result starts as Rejected, so Accepted shows that OK passed the checks and
        // closed the dialog.
        EXPECT_EQ(QDialog::Accepted, d.result());
        EXPECT_EQ(r.afterOk, d.m_getSettings()->legendPos) << int(r.stored);
    }
    // Just 2 selects the spline. 0, 1 and 3 all show as Line, and OK stores them as 1, so 0 and 3
    // are changed even without an edit.
    for (const auto& [stored, spline] :
        std::vector<std::pair<quint8, bool>>{{0, false}, {1, false}, {2, true}, {3, false}}) {
        settingsT s = record(1);
        s.chartType = stored;
        SettingsDialogClass d(nullptr, &s);
        EXPECT_EQ(spline, formWidget<QRadioButton>(&d, "radioSpline")->isChecked()) << int(stored);
        EXPECT_EQ(!spline, formWidget<QRadioButton>(&d, "radioLine")->isChecked()) << int(stored);
        press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
        EXPECT_EQ(spline ? 2 : 1, d.m_getSettings()->chartType);
    }

    settingsT s = record(1);
    // The state mode bit is set along with the title bit so that the comparison after OK can show
    // that clearing one leaves the other.
    s.flags = SETTINGS_SHOW_TITLE | SETTINGS_STATE_MODE;
    SettingsDialogClass d(nullptr, &s);
    EXPECT_EQ(QStringLiteral("Living room"), formWidget<QLineEdit>(&d, "lineEditDescription")->text());
    EXPECT_TRUE(formWidget<QCheckBox>(&d, "checkTitle")->isChecked());
    // The expected text is built with the same locale call and local time, so the check holds
    // whatever language and time zone the machine uses.
    EXPECT_EQ(QLocale::system().toString(QDateTime::fromSecsSinceEpoch(1717000000), QLocale::ShortFormat),
        formWidget<QLabel>(&d, "labelChanged")->text());
    // The date edits display just a date but hold the full date and time, down to the millisecond.
    // Without that, an untouched range would move when it is stored.
    EXPECT_EQ(s.beginTime, formWidget<QDateEdit>(&d, "dateBegin")->dateTime().toMSecsSinceEpoch());
    EXPECT_EQ(s.endTime, formWidget<QDateEdit>(&d, "dateEnd")->dateTime().toMSecsSinceEpoch());
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(s.beginTime).time().hour(),
        formWidget<QTimeEdit>(&d, "timeBegin")->time().hour());

    formWidget<QRadioButton>(&d, "radioTop")->setChecked(true);
    formWidget<QRadioButton>(&d, "radioSpline")->setChecked(true);
    formWidget<QCheckBox>(&d, "checkTitle")->setChecked(false);
    formWidget<QLineEdit>(&d, "lineEditDescription")->setText(QStringLiteral("Cellar"));
    // Taken before OK in whole seconds. The stamp may fall in the same second or a later one, so
    // the check is "not earlier"; the 1717000000 from record() would fail it.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    const settingsT& out = *d.m_getSettings();
    EXPECT_EQ(1, out.legendPos);
    EXPECT_EQ(2, out.chartType);
    EXPECT_EQ(SETTINGS_STATE_MODE, out.flags); // only the title bit is the dialog's
    EXPECT_EQ(QStringLiteral("Cellar"), fieldText(out.title, TITLE_SIZE));
    EXPECT_GE(qint64(out.changedTime), before);
    // The caller's record is untouched: the dialog works on its own copy.
    EXPECT_EQ(QStringLiteral("Living room"), fieldText(s.title, TITLE_SIZE));
}

TEST(SettingsDialog, SwitchingDataSetsKeepsEveryEdit)
{
    settingsT s = record(3);
    // Sets 0 and 1 differ in their decimals on purpose: the limits of set 1 come through a switch
    // only if the spin boxes take its 2 decimals before its values.
    s.decimals[0] = 0;
    s.decimals[1] = 2;
    s.axisMin[1] = 0.25; // would read 0 if set while the spin box still had data set 0's decimals
    s.axisMax[1] = 7.75;
    s.lineFlags[2] = LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT;
    s.color[2] = 0x80112233;
    s.lineWidth[2] = 3;
    SettingsDialogClass d(nullptr, &s);
    EXPECT_EQ(3, formWidget<QSpinBox>(&d, "spinIndex")->maximum());

    // Changing the index stores the data set being left and loads the new one; 2 in the box is
    // data set 1.
    formWidget<QSpinBox>(&d, "spinIndex")->setValue(2);
    EXPECT_EQ(1, d.m_currentIndex());
    EXPECT_EQ(QStringLiteral("Set 1"), formWidget<QLineEdit>(&d, "editName")->text());
    EXPECT_DOUBLE_EQ(0.25, formWidget<QDoubleSpinBox>(&d, "spinMin")->value());
    EXPECT_DOUBLE_EQ(7.75, formWidget<QDoubleSpinBox>(&d, "spinMax")->value());
    EXPECT_EQ(2, formWidget<QDoubleSpinBox>(&d, "spinMin")->decimals());
    formWidget<QLineEdit>(&d, "editName")->setText(QStringLiteral("Cellar"));
    // The minimum is put above the maximum to provoke the correction made when the set is stored.
    // The range becomes one unit wide around the minimum: 5 and 3 turn into 4.5 and 5.5.
    formWidget<QDoubleSpinBox>(&d, "spinMin")->setValue(5);
    formWidget<QDoubleSpinBox>(&d, "spinMax")->setValue(3);
    formWidget<QCheckBox>(&d, "checkRight")->setChecked(true);

    // Leaving set 1 stores its edits. What appears next must be set 2's own flags, width and
    // colour, with nothing carried over from set 1.
    formWidget<QSpinBox>(&d, "spinIndex")->setValue(3);
    EXPECT_TRUE(formWidget<QCheckBox>(&d, "checkRight")->isChecked());
    EXPECT_EQ(3, formWidget<QSpinBox>(&d, "spinSize")->value());
    // The alpha byte 0x80 has to come through unchanged, although the button paints its colour
    // opaque.
    EXPECT_EQ(0x80112233u, d.findChild<ColorButtonClass*>()->m_getColor());
    formWidget<QLineEdit>(&d, "editUnit")->setText(QStringLiteral("g/kg"));
    formWidget<QCheckBox>(&d, "checkAxis")->setChecked(false);

    formWidget<QSpinBox>(&d, "spinIndex")->setValue(2); // back: the edits are in the working copy, corrected
    EXPECT_EQ(QStringLiteral("Cellar"), formWidget<QLineEdit>(&d, "editName")->text());
    EXPECT_DOUBLE_EQ(4.5, formWidget<QDoubleSpinBox>(&d, "spinMin")->value());
    EXPECT_DOUBLE_EQ(5.5, formWidget<QDoubleSpinBox>(&d, "spinMax")->value());

    // This last edit is followed by OK and not by another switch, so OK itself has to store the
    // current data set.
    formWidget<QSpinBox>(&d, "spinSize")->setValue(16);
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    ASSERT_EQ(QDialog::Accepted, d.result());
    const settingsT& out = *d.m_getSettings();
    EXPECT_EQ(QStringLiteral("Cellar"), fieldText(out.name[1], NAME_SIZE));
    // Curve and axis were on from the start, and checkRight added the third bit.
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT, out.lineFlags[1]);
    EXPECT_EQ(16, out.lineWidth[1]);
    EXPECT_DOUBLE_EQ(4.5, out.axisMin[1]);
    EXPECT_DOUBLE_EQ(5.5, out.axisMax[1]);
    EXPECT_EQ(QStringLiteral("g/kg"), fieldText(out.unit[2], UNIT_SIZE));
    // Unticking the axis leaves the right-hand bit alone, so the side is remembered for when the
    // axis is switched on again.
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS_RIGHT, out.lineFlags[2]);
    // Set 0 was loaded first and stored on the first switch without an edit, so it must come out
    // as it went in.
    EXPECT_EQ(QStringLiteral("Set 0"), fieldText(out.name[0], NAME_SIZE));
    EXPECT_EQ(0, out.decimals[0]);

    // Cancel drops all of it.
    settingsT fresh = record(3);
    SettingsDialogClass cancelled(nullptr, &fresh);
    formWidget<QLineEdit>(&cancelled, "editName")->setText(QStringLiteral("gone"));
    press(formWidget<QDialogButtonBox>(&cancelled, "buttonBox"), QDialogButtonBox::Cancel);
    EXPECT_EQ(QDialog::Rejected, cancelled.result());
}

TEST(SettingsDialog, ChecksShowTheirMessageAndKeepTheDialogOpen)
{
    // Has to exist before the first check fails: it records each message in shown instead of
    // opening a box, which would block press() until someone answered it.
    ScriptedPrompter prompter;
    settingsT s = record(8);
    for (int i = 0; i < 8; ++i)
        s.lineFlags[i] = i == 0 ? (LINE_ENABLED | LINE_AXIS) : LINE_AXIS; // only set 0 shown
    SettingsDialogClass d(nullptr, &s);
    // Shown so that isVisible() can tell a dialog that stayed open from one that OK has closed.
    d.show();

    // Set 0 is the only curve switched on, so unticking it leaves none and the first check fails.
    formWidget<QCheckBox>(&d, "checkEnabled")->setChecked(false);
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("critical"), prompter.shown.last().kind);
    EXPECT_EQ(QStringLiteral("Error"), prompter.shown.last().title);
    EXPECT_EQ(QStringLiteral("At least 1 set of data must be displayed !"), prompter.shown.last().text);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(1, formWidget<QSpinBox>(&d, "spinIndex")->value());
    EXPECT_FALSE(formWidget<QCheckBox>(&d, "checkEnabled")->isChecked()); // the edit stays

    // With curve 0 back but its axis off, the axis bits of the other seven sets do not help,
    // because their curves are off: the count of axes is zero.
    formWidget<QCheckBox>(&d, "checkEnabled")->setChecked(true);
    formWidget<QCheckBox>(&d, "checkAxis")->setChecked(false);
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    EXPECT_EQ(QStringLiteral("At least 1 axis must be displayed !"), prompter.shown.last().text);
    EXPECT_TRUE(d.isVisible());

    // Seven shown data sets with axes are too many; the eighth's axis without its curve does
    // not count.
    formWidget<QCheckBox>(&d, "checkAxis")->setChecked(true);
    // Box values 2 to 7 are data sets 1 to 6. Together with set 0 that makes seven curves, each
    // with its axis bit set. Each step stores the set before it, and OK stores the last.
    for (int index = 2; index <= 7; ++index) {
        formWidget<QSpinBox>(&d, "spinIndex")->setValue(index);
        formWidget<QCheckBox>(&d, "checkEnabled")->setChecked(true);
    }
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    // The three messages so far are no data set, no axis and too many axes: one for each failed
    // OK, as a failed check stops at its first message.
    ASSERT_EQ(3, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("It's not possible displaying more than 6 axis !"), prompter.shown.last().text);
    EXPECT_TRUE(d.isVisible());
    formWidget<QCheckBox>(&d, "checkAxis")->setChecked(false); // data set 7 keeps its curve, loses its axis: six
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    // The count is unchanged, so this OK raised no message; six axes are still allowed.
    EXPECT_EQ(3, prompter.shown.size());
    EXPECT_EQ(QDialog::Accepted, d.result());

    // The quick dialog counts all data sets, though it edits one.
    settingsT six = *d.m_getSettings();
    SettingsSmallDialogClass small(nullptr, &six, 6);
    small.show();
    EXPECT_FALSE(formWidget<QCheckBox>(&small, "checkAxis")->isChecked());
    // The axis of set 6 would be the seventh, a count the dialog can reach only by looking at the
    // other sets as well.
    formWidget<QCheckBox>(&small, "checkAxis")->setChecked(true);
    press(formWidget<QDialogButtonBox>(&small, "buttonBox"), QDialogButtonBox::Ok);
    EXPECT_EQ(QStringLiteral("It's not possible displaying more than 6 axis !"), prompter.shown.last().text);
    EXPECT_EQ(QStringLiteral("Error"), prompter.shown.last().title);
    EXPECT_TRUE(small.isVisible());
    // Switching off the curve takes its axis out of the count although checkAxis stays ticked: six
    // remain, and OK is accepted.
    formWidget<QCheckBox>(&small, "checkEnabled")->setChecked(false);
    press(formWidget<QDialogButtonBox>(&small, "buttonBox"), QDialogButtonBox::Ok);
    EXPECT_EQ(QDialog::Accepted, small.result());

    // With a single data set, switching it off leaves nothing to show, so the quick dialog must
    // refuse this as the big one does.
    settingsT one = record(1);
    SettingsSmallDialogClass only(nullptr, &one, 0);
    only.show();
    formWidget<QCheckBox>(&only, "checkEnabled")->setChecked(false);
    press(formWidget<QDialogButtonBox>(&only, "buttonBox"), QDialogButtonBox::Ok);
    EXPECT_EQ(QStringLiteral("At least 1 set of data must be displayed !"), prompter.shown.last().text);
    EXPECT_TRUE(only.isVisible());
}

TEST(SettingsDialog, DateRangeAndZoom)
{
    // One run of the dialog: the dates to pick, the range expected after OK, and whether the zoom
    // is expected to jump to that range or stay as it was.
    struct Row {
        const char* what;
        qint64 begin, end; // what the date edits are set to; 0 leaves an edit alone
        qint64 newBegin, newEnd;
        bool zoomReset;
    };
    // In UTC the samples run from 1 June 00:00 to 7 June 22:40, and the range from 1 June 01:40 to
    // 7 June 06:00.
    const settingsT base = record(1);
    // A date picked outside the samples is cut to the first or last sample. In the last row the
    // begin lands at 01:40 on 8 June, past both the end and the last sample, and the result is the
    // whole recording, not an empty or reversed range.
    const std::vector<Row> rows = {
        {"untouched", 0, 0, base.beginTime, base.endTime, false},
        {"a day later, same time of day", base.beginTime + DAY, 0, base.beginTime + DAY, base.endTime, true},
        {"end a day earlier", 0, base.endTime - DAY, base.beginTime, base.endTime - DAY, true},
        {"begin before the first sample", base.firstTime - 3 * DAY, 0, base.firstTime, base.endTime, true},
        {"end after the last sample", 0, base.lastTime + 3 * DAY, base.beginTime, base.lastTime, true},
        {"begin after end", base.endTime + DAY, 0, base.firstTime, base.lastTime, true},
    };
    for (const Row& r : rows) {
        settingsT s = base;
        SettingsDialogClass d(nullptr, &s);
        // Sets just the date, as the calendar popup does; the edit keeps its time of day. Zero
        // marks an edit to leave alone, so no row can use it as a time.
        if (r.begin)
            formWidget<QDateEdit>(&d, "dateBegin")->setDate(QDateTime::fromMSecsSinceEpoch(r.begin).date());
        if (r.end)
            formWidget<QDateEdit>(&d, "dateEnd")->setDate(QDateTime::fromMSecsSinceEpoch(r.end).date());
        press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
        const settingsT& out = *d.m_getSettings();
        EXPECT_EQ(r.newBegin, out.beginTime) << r.what;
        EXPECT_EQ(r.newEnd, out.endTime) << r.what;
        // A changed range resets the zoom to all of it, since the old zoom could lie outside. An
        // untouched range must keep the zoom at steps 20 to 800.
        EXPECT_EQ(r.zoomReset ? out.beginTime : base.viewBegin, out.viewBegin) << r.what;
        EXPECT_EQ(r.zoomReset ? out.endTime : base.viewEnd, out.viewEnd) << r.what;
    }
}

TEST(SettingsDialog, TextsCannotBeTypedPastTheirFields)
{
    settingsT s = record(1);
    SettingsDialogClass d(nullptr, &s);
    d.show();
    // Emptied first, because the typed letters would otherwise be added to "Living room" and the
    // limit would be reached sooner.
    formWidget<QLineEdit>(&d, "lineEditDescription")->clear();
    // Sent as single key presses, the way a user types: of 130 letters the last three are refused.
    QTest::keyClicks(formWidget<QLineEdit>(&d, "lineEditDescription"), QString(130, QLatin1Char('t')));
    EXPECT_EQ(127, formWidget<QLineEdit>(&d, "lineEditDescription")->text().size());
    formWidget<QLineEdit>(&d, "editName")->clear();
    QTest::keyClicks(formWidget<QLineEdit>(&d, "editName"), QString(40, QLatin1Char('n')));
    formWidget<QLineEdit>(&d, "editUnit")->clear();
    // The first seven characters of this text are "m3/h pe", and the blank counts as one of them.
    QTest::keyClicks(formWidget<QLineEdit>(&d, "editUnit"), QStringLiteral("m3/h per room"));
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    const settingsT& out = *d.m_getSettings();
    // Read back from the record and not from the edits, to show that a text of full length fits
    // its buffer without losing its last character.
    EXPECT_EQ(QString(127, QLatin1Char('t')), fieldText(out.title, TITLE_SIZE));
    EXPECT_EQ(QString(31, QLatin1Char('n')), fieldText(out.name[0], NAME_SIZE));
    EXPECT_EQ(QStringLiteral("m3/h pe"), fieldText(out.unit[0], UNIT_SIZE));
}

TEST(SettingsDialog, QuickDialogEditsItsDataSet)
{
    settingsT s = record(3);
    // An old stamp, so that the later comparison can succeed only if OK wrote a new one.
    s.changedTime = 1000;
    // Equal limits give a range of no width, which the correction widens by half a unit on each
    // side: 10 and 10 become 9.5 and 10.5, even though nothing was edited.
    s.axisMin[1] = 10;
    s.axisMax[1] = 10;
    SettingsSmallDialogClass d(nullptr, &s, 1);
    EXPECT_EQ(1, d.m_dataIndex());
    EXPECT_EQ(QStringLiteral("Set 1"), formWidget<QLineEdit>(&d, "editName")->text());
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok); // unchanged: still stamped
    ASSERT_EQ(QDialog::Accepted, d.result());
    const settingsT& out = *d.m_getSettings();
    EXPECT_GE(qint64(out.changedTime), before);
    EXPECT_DOUBLE_EQ(9.5, out.axisMin[1]);
    EXPECT_DOUBLE_EQ(10.5, out.axisMax[1]);
    // The neighbours on both sides of set 1 must stay as they were; memcmp covers the whole name
    // buffer, including what follows the end of the text.
    for (int i : {0, 2}) {
        EXPECT_EQ(s.axisMin[i], out.axisMin[i]);
        EXPECT_EQ(0, std::memcmp(s.name[i], out.name[i], NAME_SIZE));
    }

    SettingsSmallDialogClass cancelled(nullptr, &s, 2);
    press(formWidget<QDialogButtonBox>(&cancelled, "buttonBox"), QDialogButtonBox::Cancel);
    EXPECT_EQ(QDialog::Rejected, cancelled.result());
}

TEST(SettingsDialog, LimitsFinerThanTheirDecimalsStayUntilEdited)
{
    // 9.5 / 10.5 (a range of one value after the correction) shown with 0 decimals: OK in
    // either dialog keeps them; an edited limit is taken as it stands.
    settingsT s = record(3);
    s.decimals[1] = 0;
    s.axisMin[1] = 9.5;
    s.axisMax[1] = 10.5;
    {
        SettingsSmallDialogClass d(nullptr, &s, 1);
        // With 0 decimals the box rounds 9.5 to 10, and 10.5 to 11 below. Storing what the box
        // shows would change the limits on every OK.
        EXPECT_EQ(QStringLiteral("10"), formWidget<QDoubleSpinBox>(&d, "spinMin")->text());
        press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
        ASSERT_EQ(QDialog::Accepted, d.result());
        // Compared exactly, as an untouched limit must be the very value from the record and not
        // one that went through the spin box; 9.5 and 10.5 are exact in binary.
        EXPECT_EQ(9.5, d.m_getSettings()->axisMin[1]);
        EXPECT_EQ(10.5, d.m_getSettings()->axisMax[1]);
    }
    {
        SettingsDialogClass d(nullptr, &s);
        // In the big dialog the limits also have to survive being loaded by a switch of the index,
        // which sets the spin boxes without counting as an edit.
        formWidget<QSpinBox>(&d, "spinIndex")->setValue(2);
        EXPECT_EQ(QStringLiteral("11"), formWidget<QDoubleSpinBox>(&d, "spinMax")->text());
        press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
        ASSERT_EQ(QDialog::Accepted, d.result());
        EXPECT_EQ(9.5, d.m_getSettings()->axisMin[1]);
        EXPECT_EQ(10.5, d.m_getSettings()->axisMax[1]);
    }
    {
        SettingsSmallDialogClass d(nullptr, &s, 1);
        // One limit is edited and the other is not: 8.0 is taken from the box while the maximum
        // stays 10.5, so each limit has to be tracked on its own.
        formWidget<QDoubleSpinBox>(&d, "spinMin")->setValue(8.0);
        press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
        EXPECT_EQ(8.0, d.m_getSettings()->axisMin[1]);
        EXPECT_EQ(10.5, d.m_getSettings()->axisMax[1]);
    }
}

TEST(SettingsDialog, HelpButtonsAskForTheSettingsPage)
{
    settingsT s = record(1);
    SettingsDialogClass big(nullptr, &s);
    SettingsSmallDialogClass small(nullptr, &s, 0);
    QWidget* asked = nullptr;
    QString page;
    // Hides the function record() from here on, so the settings have to be built above it. It
    // notes the sender and copies the page name out of the pointer.
    const auto record = [&](QWidget* w, QString* p) {
        asked = w;
        page = p ? *p : QString();
    };
    QObject::connect(&big, &SettingsDialogClass::m_showHelp, record);
    QObject::connect(&small, &SettingsSmallDialogClass::m_showHelp, record);
    // The connected handler runs during the click, so asked and page are already set on the next
    // line.
    press(formWidget<QDialogButtonBox>(&big, "buttonBox"), QDialogButtonBox::Help);
    EXPECT_EQ(&big, asked);
    EXPECT_EQ(QStringLiteral("settings.html"), page);
    press(formWidget<QDialogButtonBox>(&small, "buttonBox"), QDialogButtonBox::Help);
    EXPECT_EQ(&small, asked);
    EXPECT_EQ(QStringLiteral("settings.html"), page);
    EXPECT_EQ(QDialog::Rejected, big.result()); // help leaves the dialog open
}

TEST(ColorButton, PaintsItsColourOpaqueAndTakesThePickedOne)
{
    ColorButtonClass button(nullptr);
    EXPECT_EQ(0u, button.m_getColor());
    EXPECT_TRUE(button.autoFillBackground());
    button.resize(80, 30);
    // The alpha byte is 0, yet the button must be painted solid: qRgb() always gives full alpha,
    // so the pixel comparisons check the opacity as well.
    button.m_setColor(0x00CC2211); // fully transparent in the record
    // grab() renders the button without showing it. At 80 by 30 the pixel (40, 15) is the middle
    // and (5, 5) is just inside the frame.
    const QImage image = button.grab().toImage();
    EXPECT_EQ(qRgb(0xCC, 0x22, 0x11), image.pixel(40, 15));
    EXPECT_EQ(qRgb(0xCC, 0x22, 0x11), image.pixel(5, 5));
    EXPECT_NE(qRgb(0xCC, 0x22, 0x11), image.pixel(2, 2)); // the button's frame stays

    settingsT s = record(1);
    s.color[0] = 0xFF112233;
    SettingsDialogClass d(nullptr, &s);
    EXPECT_EQ(0xFF112233u, d.findChild<ColorButtonClass*>()->m_getColor());
    QString title;
    // Set up before the click, because click() does not return until the colour dialog has closed.
    onModal<QColorDialog>([&](QColorDialog* dialog) {
        title = dialog->windowTitle();
        EXPECT_EQ(QColor(0x11, 0x22, 0x33), dialog->currentColor());
        // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, which with full alpha gives the 0xFF0A141E
        // expected below.
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    d.findChild<ColorButtonClass*>()->click();
    EXPECT_EQ(QStringLiteral("Select Color"), title);
    EXPECT_EQ(0xFF0A141Eu, d.findChild<ColorButtonClass*>()->m_getColor());
    // Cancelling the colour dialog must leave the colour picked before, not the one the record
    // started with.
    onModal<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    d.findChild<ColorButtonClass*>()->click();
    EXPECT_EQ(0xFF0A141Eu, d.findChild<ColorButtonClass*>()->m_getColor());
    // The picked colour reaches the record only when the settings dialog itself is confirmed.
    press(formWidget<QDialogButtonBox>(&d, "buttonBox"), QDialogButtonBox::Ok);
    EXPECT_EQ(0xFF0A141Eu, d.m_getSettings()->color[0]);
}

TEST(SettingsDialog, GermanTexts)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")));
    // Installed before the dialogs are built, because they are not told of a later change here and
    // take their texts while they are set up.
    QCoreApplication::installTranslator(&german);
    settingsT s = record(1);
    SettingsDialogClass big(nullptr, &s);
    SettingsSmallDialogClass small(nullptr, &s, 0);
    EXPECT_EQ(QStringLiteral("Diagramm Einstellungen"), big.windowTitle());
    EXPECT_EQ(QStringLiteral("Diagramm Einstellungen"), small.windowTitle());
    EXPECT_EQ(QStringLiteral("Einstellung Datenreihen"), formWidget<QGroupBox>(&big, "groupData")->title());
    EXPECT_EQ(QStringLiteral("Einstellung Datenreihen"), formWidget<QGroupBox>(&small, "groupData")->title());
    EXPECT_EQ(QStringLiteral("Spline (benötigt schnelle CPU)"), formWidget<QRadioButton>(&big, "radioSpline")->text());
    EXPECT_EQ(QStringLiteral("Anzeigen"), formWidget<QCheckBox>(&small, "checkEnabled")->text());
    EXPECT_EQ(QStringLiteral("Dez. Stellen:"), formWidget<QLabel>(&small, "labelDecimals")->text());
    // These are plain functions without a form, so they must look up the translation when they are
    // called, while the translator is still installed.
    EXPECT_EQ(QStringLiteral("Fehler"), g_settingsErrorTitle());
    EXPECT_EQ(QStringLiteral("Es können maximal 6 Achsen angezeigt werden !"),
        g_settingsCheckMessage(ShownCheck::TooManyAxes));
    // The translator applies to the whole application, so it is taken out again; the other tests
    // here compare English texts.
    QCoreApplication::removeTranslator(&german);
}
