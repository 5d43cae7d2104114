// The chart object's entries of the binary sampling log and airDomo-VIS imports: dialogs,
// messages, wait cursor, side panel and state box.

#include "../core/samplelog_builder.h"
#include "ChartFixture.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "chart/LXChartClass.h"
#include "import/AirDomo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

namespace {

// The side panel and chart object of a new project.
struct Panel : ChartFixture {
    // The second string is the starting import directory: the error cases expect m_getImportDir()
    // to still return /i, while a successful import replaces it with the directory of the chosen
    // file.
    Panel()
        : ChartFixture(QStringLiteral("/p"), QStringLiteral("/i"))
    {
    }
};

// Main and status log share this time base as well as the last index and record count, so the two
// line up record for record.
const quint32 kBase = 1600000000u;

// An airDomo binary set: 12 float channels of 100 records a minute apart, a status log of
// alternating states, a parameter and a card log.
void writeAirDomoSet(const QDir& dir)
{
    TestLog main;
    main.title = "SENSORWERTE";
    main.channels = 12;
    // The last index counts from zero, so 100 records end at 99; the two fields have to be changed
    // together with the loop below.
    main.lastIndex = 99;
    main.recordCount = 100;
    main.timeBase = kBase;
    // Four groups of three channels. Indexes 3 to 5 are the inside group, with the inside
    // temperature at index 4.
    const float values[12] = {8, 12, 60, 9, 21, 45, 9, 20, 50, 9, 22, 48};
    for (int r = 0; r < 100; ++r) {
        for (int i = 0; i < 12; ++i) {
            // A small ripple that repeats every ten records: record 57 adds 0.7, so channel 0
            // holds about 8.7 there. It stays far from the implausible value set below.
            float v = values[i] + float(r % 10) * 0.1f;
            if (r == 50 && i == 4)
                v = -12; // implausible inside temperature
            // The log stores raw 32-bit words, so the bits of the float are copied. A plain
            // conversion to quint32 would cut 8.7 down to 8, and reading through a cast pointer
            // would break the aliasing rules.
            quint32 w;
            std::memcpy(&w, &v, 4);
            main.set(r, i, w);
        }
    }
    // The test picks only this file in the dialog. The other three differ from it just in the
    // number and must lie in the same directory under these names.
    writeFile(dir.filePath(QStringLiteral("KV_SA_01.LOG")), main.bytes());

    TestLog status;
    status.title = "STATUS LOG";
    status.channels = 5;
    status.lastIndex = 99;
    status.recordCount = 100;
    status.timeBase = kBase;
    for (int r = 0; r < 100; ++r) {
        status.set(r, 1, 1);
        // The state changes once, at record 50, so sample 0 has to come out as STATE_CONDITIONS_OK
        // and sample 99 as STATE_MANUAL_ON.
        status.set(r, 2, r < 50 ? 100 : 200);
        status.set(r, 3, 9);
    }
    writeFile(dir.filePath(QStringLiteral("KV_SA_02.LOG")), status.bytes());
    TestLog parameter;
    parameter.title = "PARAMETER";
    parameter.channels = 16;
    parameter.recordCount = 1;
    parameter.set(0, 1, 8000);
    writeFile(dir.filePath(QStringLiteral("KV_SA_03.LOG")), parameter.bytes());
    TestLog card;
    // The title of a side log matters: the error test rewrites this file with the title PARAMETER
    // and expects the whole import to fail.
    card.title = "PARAMETER SDKARTE";
    card.recordCount = 1;
    card.set(0, 0, 1);
    writeFile(dir.filePath(QStringLiteral("KV_SA_04.LOG")), card.bytes());
}

} // namespace

// Runs a complete import with scripted answers, then compares the model with the panel: both have
// to show the same lines, names and state mode.
TEST(ImportDat, AirDomoSetFillsTheSidePanelAndTheStateBox)
{
    QTemporaryDir dir;
    writeAirDomoSet(QDir(dir.path()));
    Panel panel;
    ScriptedPrompter prompter;
    // The answers are queued before the call because the import asks while it runs: first for the
    // file, then with a question that Yes accepts.
    prompter.fileNames << dir.filePath(QStringLiteral("KV_SA_01.LOG"));
    prompter.buttons << QMessageBox::Yes;
    // isVisible() is true only when the parents are shown too, so without this the state box check
    // below would fail even after a correct import.
    panel.host.show();
    ASSERT_TRUE(panel.chart.m_importDAT());
    // Qt returns null here only when the stack of override cursors is empty, so a wait cursor that
    // was set but not restored would show up.
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    // This has to stop the test on failure, since both entries are indexed below.
    ASSERT_EQ(2, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("Open Klimavox Sampling File"), prompter.shown[0].title);
    EXPECT_EQ(QStringLiteral("question"), prompter.shown[1].kind);
    EXPECT_EQ(dir.path(), (*panel.chart.m_getImportDir()));

    LXChartClass& c = panel.chart;
    EXPECT_EQ(12, c.m_model().settings->dataCount);
    EXPECT_EQ(1, c.m_model().settings->hasStateLog);
    EXPECT_EQ(100, c.m_model().stateLog->count);
    EXPECT_EQ(STATE_CONDITIONS_OK, c.m_model().stateLog->state[0]);
    EXPECT_EQ(STATE_MANUAL_ON, c.m_model().stateLog->state[99]);
    EXPECT_EQ(40.0, c.m_model().parameters->humidityInMin);
    EXPECT_EQ(60, c.m_model().parameters->interval);
    EXPECT_TRUE(c.m_stateModeCheckBox()->isVisible());
    EXPECT_TRUE(c.m_stateModeCheckBox()->isChecked());
    EXPECT_TRUE(c.m_model().settings->flags & SETTINGS_STATE_MODE);
    for (int i = 0; i < 12; ++i) {
        // All twelve lines can be switched on, but only the first six start checked.
        EXPECT_EQ(i < 6, c.m_lineCheckBox(i)->isChecked()) << i;
        EXPECT_TRUE(c.m_lineCheckBox(i)->isEnabled()) << i;
        EXPECT_EQ(QString::fromLatin1(airDomoSetLayout(i).name), c.m_lineCheckBox(i)->text()) << i;
    }
    // The filter took the inside group of sample 50.
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(VALUE_MISSING, c.m_model().data[i]->value[50]) << i;
    // Record 50 has a ripple of zero, so channel 0 keeps its plain 8: one bad inside temperature
    // must not cost the other groups their values.
    EXPECT_NE(VALUE_MISSING, c.m_model().data[0]->value[50]);
}

TEST(ImportDat, ErrorsRestoreTheCursorAndDropTheDialog)
{
    QTemporaryDir dir;
    writeAirDomoSet(QDir(dir.path()));
    // A side log with the wrong title fails the whole import.
    TestLog card;
    card.title = "PARAMETER";
    // Replaces the good card log from writeAirDomoSet, so KV_SA_01.LOG itself stays valid and only
    // its side file is at fault.
    writeFile(dir.filePath(QStringLiteral("KV_SA_04.LOG")), card.bytes());
    writeFile(dir.filePath(QStringLiteral("other.log")), "not a log");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. An
    // import that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(0, mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.log"))).constData(), 0600));
    struct Case {
        const char* file;
        const char* kind;
        const char* text;
    };
    const Case cases[] = {
        {"KV_SA_01.LOG", "warning", "Error while loading additional airDomo files!"},
        {"other.log", "warning", "File is no Klimavox sampling!"}, {"missing.log", "critical", "Error reading file!"},
        {"pipe.log", "critical", "Error reading file!"}, // opened without waiting for a writer
    };
    // Each case gets its own panel and prompter, so neither an import directory nor a recorded
    // message can carry over from the case before.
    for (const Case& k : cases) {
        Panel panel;
        ScriptedPrompter prompter;
        prompter.fileNames << dir.filePath(QString::fromLatin1(k.file));
        prompter.buttons << QMessageBox::Yes;
        EXPECT_FALSE(panel.chart.m_importDAT()) << k.file;
        EXPECT_EQ(nullptr, QApplication::overrideCursor()) << k.file;
        ASSERT_FALSE(prompter.shown.isEmpty());
        EXPECT_EQ(QString::fromLatin1(k.kind), prompter.shown.last().kind) << k.file;
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompter.shown.last().title) << k.file;
        EXPECT_EQ(QString::fromLatin1(k.text), prompter.shown.last().text) << k.file;
        // A failed import must not move the import directory to that of the rejected file.
        EXPECT_EQ(QStringLiteral("/i"), (*panel.chart.m_getImportDir()));
        QApplication::processEvents(); // the progress dialog is deleted later
    }
    Panel panel;
    ScriptedPrompter prompter; // cancelled file dialog
    EXPECT_FALSE(panel.chart.m_importDAT());
    // The one entry is the file dialog itself: cancelling is no error and brings up no message.
    EXPECT_EQ(1, prompter.shown.size());
}

TEST(ImportDomo, SixSetsWithStateBoxAndPreambleError)
{
    QTemporaryDir dir;
    // Fills a line with spaces up to n bytes, so Haus gets 44 of them for a width of 48. A text
    // that is already longer comes back unchanged.
    auto pad = [](QByteArray t, int n) {
        while (t.size() < n)
            t += ' ';
        return t;
    };
    QByteArray vis = "\n" + pad("Haus", 48) + "\n" + pad("Keller", 16) + "\n" + pad("x", 83) + "\n";
    QByteArray l5 = "18;24;5;40;60;2;1;0;0;0:10:00";
    // Puts the padding before the last semicolon, so the time stays at the end of the line: the
    // text has 29 bytes, so ten spaces bring it to 39.
    l5.insert(l5.lastIndexOf(';'), QByteArray(39 - l5.size(), ' '));
    vis += l5 + "\n" + "header\n" + pad("a;b;c;d;e;f;g;h;i", 191) + "\n";
    // After date and time come six values and the state text, which gives the six data sets
    // expected below; the two rows give the two state log entries.
    vis += "13.09.2020;14:00;21.5;45;7.2;10.0;80;6.1;OPTIMAL   \n";
    // The byte DC is a Latin-1 letter. The literal is split after it because the following F would
    // otherwise be read as another digit of the hex escape.
    vis += "13.09.2020;14:10;21.6;45;7.2;10.0;80;6.1;L\xDC"
           "FTEN EIN\n";
    writeFile(dir.filePath(QStringLiteral("vis.csv")), vis);
    writeFile(dir.filePath(QStringLiteral("bad.csv")), "x\n");
    {
        Panel panel;
        ScriptedPrompter prompter;
        prompter.fileNames << dir.filePath(QStringLiteral("vis.csv"));
        panel.host.show();
        ASSERT_TRUE(panel.chart.m_importDomo());
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        EXPECT_EQ(QStringLiteral("Open airDomo-Vis Sampling File"), prompter.shown[0].title);
        // The title joins the two padded header lines, without their trailing spaces.
        EXPECT_STREQ("Haus - Keller", panel.chart.m_model().settings->title);
        EXPECT_EQ(6, panel.chart.m_model().settings->dataCount);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(panel.chart.m_lineCheckBox(i)->isChecked()) << i;
        EXPECT_FALSE(panel.chart.m_lineCheckBox(6)->isEnabled());
        EXPECT_TRUE(panel.chart.m_stateModeCheckBox()->isVisible());
        EXPECT_EQ(2, panel.chart.m_model().stateLog->count);
        EXPECT_EQ(dir.path(), (*panel.chart.m_getImportDir()));
    }
    Panel panel;
    ScriptedPrompter prompter;
    prompter.fileNames << dir.filePath(QStringLiteral("bad.csv"));
    EXPECT_FALSE(panel.chart.m_importDomo());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_EQ(QStringLiteral("Error in CSV line 1 !\nNo airDomo-Vis sampling."), prompter.shown.last().text);
    QApplication::processEvents();
}

// Covers the same side file handling through the CSV entry, first with a complete set and then
// with one side file spoiled.
TEST(ImportCsvAirDomo, SideFilesLayoutAndBoxesAfterTheCsvImport)
{
    QTemporaryDir dir;
    QByteArray main = "SENSORWERTE\nZeit";
    for (int i = 0; i < 12; ++i)
        main += ";n" + QByteArray::number(i);
    main += '\n';
    QByteArray status = "STATUS LOG\nheader\n";
    for (int k = 0; k < 3; ++k) {
        const QByteArray time = "13.09.2020 14:0" + QByteArray::number(k) + ":00";
        // Only the middle row has the implausible -12 as its fifth value, so the inside group,
        // sets 3 to 5, must be missing at sample 1. The status row below uses the same time text.
        main += time + (k == 1 ? ";8;10;60;9;-12;45;9;20;50;9;22;48\n" : ";8;10;60;9;21;45;9;20;50;9;22;48\n");
        status += time + ";0;1;100;9;0\n";
    }
    writeFile(dir.filePath(QStringLiteral("R_TS01.CSV")), main);
    writeFile(dir.filePath(QStringLiteral("R_TS02.CSV")), status);
    // A title and a header without any data row are enough here: the import is expected to succeed
    // with this file.
    writeFile(dir.filePath(QStringLiteral("R_TS03.CSV")), "PARAMETER\nheader\n");
    // The 10 is the only field that is not zero, and it is expected back as the interval.
    writeFile(dir.filePath(QStringLiteral("R_TS04.CSV")), "PARAMETER SDKARTE\nheader\n0;10;0;0;0;0;0;0;0\n");

    Panel panel;
    ScriptedPrompter prompter;
    prompter.fileNames << dir.filePath(QStringLiteral("R_TS01.CSV"));
    prompter.buttons << QMessageBox::Yes;
    panel.host.show();
    ASSERT_TRUE(panel.chart.m_importCSV());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    LXChartClass& c = panel.chart;
    EXPECT_EQ(3, c.m_model().stateLog->count);
    EXPECT_EQ(10, c.m_model().parameters->interval);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(i < 6, c.m_lineCheckBox(i)->isChecked()) << i;
        // Box and flag are checked separately, since a box could show a state that the settings do
        // not hold.
        EXPECT_EQ(i < 6, (c.m_model().settings->lineFlags[i] & LINE_ENABLED) != 0) << i;
        EXPECT_EQ(QString::fromLatin1(airDomoSetLayout(i).name), c.m_lineCheckBox(i)->text()) << i;
    }
    EXPECT_TRUE(c.m_stateModeCheckBox()->isVisible());
    EXPECT_TRUE(c.m_stateModeCheckBox()->isChecked());
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(VALUE_MISSING, c.m_model().data[i]->value[1]) << i;
    // The boxes still drive the flags.
    c.m_lineCheckBox(7)->setChecked(true);
    EXPECT_TRUE(c.m_model().settings->lineFlags[7] & LINE_ENABLED);

    // A side file with the wrong title ends the import with the side-file message.
    writeFile(dir.filePath(QStringLiteral("R_TS03.CSV")), "PARAMETERS\nheader\n");
    // The set is the one that has just been imported, apart from the extra letter in the title of
    // R_TS03.CSV, so nothing else can cause the failure.
    Panel again;
    ScriptedPrompter p2;
    p2.fileNames << dir.filePath(QStringLiteral("R_TS01.CSV"));
    p2.buttons << QMessageBox::Yes;
    EXPECT_FALSE(again.chart.m_importCSV());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_EQ(QStringLiteral("Error while loading additional airDomo files!"), p2.shown.last().text);
    QApplication::processEvents();
}
