// The chart object's project commands: dialogs through the seam, cursor and progress dialog
// gone on every exit, the signal, and the side panel after an open.

#include "ChartFixture.h"
#include "chart/LXChartClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "model/ProjectFile.h"

#include "ScriptedPrompter.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Records the start directory and filter of the file dialogs as well.
class Prompts : public ScriptedPrompter {
public:
    QStringList dirs;
    QStringList filters;
    // Notes the arguments, then lets ScriptedPrompter give the answer. Open and save dialogs share
    // both lists, so entry n belongs to the nth file dialog; shown counts differently, as it holds
    // the message boxes too.
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        dirs << dir;
        filters << filter;
        return ScriptedPrompter::openFileName(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        const QString& defaultSuffix) override
    {
        dirs << dir;
        filters << filter;
        return ScriptedPrompter::saveFileName(parent, caption, dir, filter, defaultSuffix);
    }
};

// The base class builds the chart first, so it exists when the constructor body connects to it.
// The directory given here is the one the first file dialog is expected to start in.
struct Fixture : ChartFixture {
    QStringList files;
    QStringList dirs;

    Fixture()
        : ChartFixture(QStringLiteral("/start"))
    {
        // The signal passes pointers, so the strings are copied at once; the lists keep the values
        // as they were at each emission.
        QObject::connect(&chart, &LXChartClass::m_projectFileChanged, [this](QString* file, QString* dir) {
            files << *file;
            dirs << *dir;
        });
    }
};

// A sawtooth that repeats every 24 values: k = 0 gives 18.0, k = 23 gives 23.75 and k = 24 gives
// 18.0 again.
double wave(int k)
{
    return 18.0 + (k % 24) * 0.25;
}

// Fills a small project that the save and open tests share. The open test compares against these
// numbers, so changing one here means changing it there.
void fillProject(LXChartClass& chart)
{
    chart.m_model().settings->dataCount = 2;
    for (int i = 0; i < 2; ++i) {
        fillDataSet(*chart.m_model().data[i], 48, 1700000000000LL, 600000, wave);
        g_qString2Buffer(chart.m_model().settings->name[i], QStringLiteral("Line %1").arg(i), NAME_SIZE);
    }
    // One line is switched off so that the open test can tell stored flags from a panel that
    // simply checks every box.
    chart.m_model().settings->lineFlags[1] &= ~LINE_ENABLED;
    chart.m_model().settings->beginTime = 1700000000000LL;
    // 48 values have 47 steps between them, so the end is the time of the last value,
    // 1700028200000.
    chart.m_model().settings->endTime = 1700000000000LL + 47 * 600000LL;
    chart.m_model().settings->hasStateLog = 1;
    chart.m_model().stateLog->count = 48;
    // A single marked entry, looked up again at the same index after the project is opened.
    chart.m_model().stateLog->state[3] = 11;
}

// Runs the deferred deletions and tells whether a progress dialog is still around.
bool progressDialogLeft()
{
    // deleteLater only posts an event, and no event loop runs in these tests. Without this call a
    // dialog already given up would still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // allWidgets also lists hidden widgets and those without a parent, so a dialog that was merely
    // hidden counts as left.
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<ProgressDialogClass*>(w))
            return true;
    }
    return false;
}

} // namespace

TEST(ChartProjectSave, AsksForAFileWritesItAndReportsIt)
{
    QTemporaryDir dir;
    Prompts prompts;
    Fixture f;
    fillProject(f.chart);
    const QString path = dir.filePath(QStringLiteral("room.gpx"));
    prompts.fileNames << path;
    // Taken in whole seconds like changedTime. The save may fall into the same second, which is
    // why the check further down allows equality.
    const qint64 before = QDateTime::currentSecsSinceEpoch();

    ASSERT_TRUE(f.chart.s_saveProject());
    ASSERT_EQ(1, prompts.shown.size());
    EXPECT_EQ(QStringLiteral("save"), prompts.shown[0].kind);
    EXPECT_EQ(QStringLiteral("Save Lumentrax Project..."), prompts.shown[0].title);
    EXPECT_EQ(QStringLiteral("/start"), prompts.dirs[0]);
    EXPECT_EQ(QStringLiteral("Lumentrax Projekt (*.gpx)"), prompts.filters[0]);
    EXPECT_EQ(path, f.chart.m_projectFile());
    EXPECT_EQ(dir.path(), f.chart.m_projectDir());
    EXPECT_EQ(QStringList({path}), f.files);
    EXPECT_EQ(QStringList({dir.path()}), f.dirs);
    EXPECT_GE(qint64(f.chart.m_model().settings->changedTime), before);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_FALSE(progressDialogLeft());

    // Saved again under the same name without a dialog; the first file becomes the backup.
    const QByteArray first = readFile(path);
    ASSERT_TRUE(f.chart.s_saveProject());
    // Still the one dialog of the first save; a second entry would mean that the known name was
    // asked for again.
    EXPECT_EQ(1, prompts.shown.size());
    EXPECT_EQ(first, readFile(dir.filePath(QStringLiteral("room.bak"))));
}

TEST(ChartProjectSave, CancelledDialogsWriteNothing)
{
    QTemporaryDir dir;
    Prompts prompts;
    Fixture f;
    fillProject(f.chart);
    // A copy of the whole settings, taken before the dialogs. The byte comparison at the end thus
    // covers changedTime too, which a successful save sets.
    const settingsT before = f.chart.m_settings();
    // No file name is queued in prompts, so both dialogs end as cancelled.
    EXPECT_FALSE(f.chart.s_saveProject());
    EXPECT_FALSE(f.chart.s_saveProjectAs());
    EXPECT_EQ(2, prompts.shown.size());
    EXPECT_TRUE(f.files.isEmpty());
    EXPECT_TRUE(f.chart.m_projectFile().isEmpty());
    EXPECT_EQ(0, std::memcmp(&before, f.chart.m_model().settings, sizeof(settingsT)));
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

TEST(ChartProjectSave, NameWithoutGpxIsUsedAndAskedForAgain)
{
    QTemporaryDir dir;
    Prompts prompts;
    Fixture f;
    fillProject(f.chart);
    const QString path = dir.filePath(QStringLiteral("room.dat"));
    // Save As asks, and the save itself asks a second time because the answer lacks ".gpx";
    // the second answer is taken as it is.
    prompts.fileNames << path << path;
    ASSERT_TRUE(f.chart.s_saveProjectAs());
    EXPECT_EQ(2, prompts.shown.size());
    // The magic starts after the first four bytes of the file and is 51 bytes long.
    EXPECT_EQ(projectMagic(ProjectVersion::V14), readFile(path).mid(4, 51));
    EXPECT_FALSE(f.chart.s_saveProject()); // asks again; cancelled
    EXPECT_EQ(3, prompts.shown.size());
    // Hidden files are listed as well, so a leftover temporary file with a dot name would show up.
    // There is no backup either, since the file was written only once.
    EXPECT_EQ(QStringList({QStringLiteral("room.dat")}), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

TEST(ChartProjectSave, NameWithoutSuffixGetsGpx)
{
    // The dialog adds the suffix to what was typed; Save As and the next Save use that file.
    QTemporaryDir dir;
    Prompts prompts;
    Fixture f;
    fillProject(f.chart);
    prompts.fileNames << dir.filePath(QStringLiteral("room"));
    ASSERT_TRUE(f.chart.s_saveProjectAs());
    const QString path = dir.filePath(QStringLiteral("room.gpx"));
    EXPECT_EQ(path, f.chart.m_projectFile());
    EXPECT_EQ(projectMagic(ProjectVersion::V14), readFile(path).mid(4, 51));
    ASSERT_TRUE(f.chart.s_saveProject());
    // The completed name ends in ".gpx", so neither Save As nor the following save has to ask a
    // second time.
    EXPECT_EQ(1, prompts.shown.size());
    // Sorting by name makes the order of the list fixed, with the backup before the project.
    EXPECT_EQ(QStringList({QStringLiteral("room.bak"), QStringLiteral("room.gpx")}),
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

TEST(ChartProjectSave, FailedSaveKeepsThePreviousFileAndSaysWhy)
{
    QTemporaryDir dir;
    Prompts prompts;
    Fixture f;
    fillProject(f.chart);
    const QString good = dir.filePath(QStringLiteral("room.gpx"));
    prompts.fileNames << good;
    ASSERT_TRUE(f.chart.s_saveProject());
    // The good save above sets the state that every failure below must leave alone: name,
    // directory, time and file list.
    const quint32 changed = f.chart.m_model().settings->changedTime;
    // A folder with a project's name gives a path that exists but cannot be written as a file.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.gpx"))));

    const struct {
        QString path;
        QString reason;
    } rows[] = {
        {dir.filePath(QStringLiteral("missing/room.gpx")), QStringLiteral("No such file or directory")},
        {dir.filePath(QStringLiteral("folder.gpx")), QStringLiteral("Not a regular file")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        // Emptied for each row, so that entry 0 is the save dialog and entry 1 the error box.
        prompts.shown.clear();
        prompts.fileNames << row.path;
        EXPECT_FALSE(f.chart.s_saveProjectAs());
        ASSERT_EQ(2, prompts.shown.size());
        EXPECT_EQ(QStringLiteral("critical"), prompts.shown[1].kind);
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompts.shown[1].title);
        EXPECT_EQ(QStringLiteral("Error while writing file!"), prompts.shown[1].text);
        EXPECT_EQ(row.path + QLatin1Char('\n') + row.reason, prompts.shown[1].informative);
        EXPECT_EQ(good, f.chart.m_projectFile()) << "the failed name was kept";
        EXPECT_EQ(dir.path(), f.chart.m_projectDir());
        // A failed save must not leave its own time in the settings, or the model would claim a
        // save that never happened.
        EXPECT_EQ(changed, f.chart.m_model().settings->changedTime);
        // Only the good save has been reported; a failure emits no signal.
        EXPECT_EQ(1, f.files.size());
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        EXPECT_FALSE(progressDialogLeft());
    }

    // The next save goes to the file the project has, without a dialog.
    prompts.shown.clear();
    ASSERT_TRUE(f.chart.s_saveProject());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(QStringList({good, good}), f.files);

    // An unnamed project whose first save fails is asked for a name again.
    Fixture g;
    fillProject(g.chart);
    prompts.shown.clear();
    prompts.fileNames << rows[0].path;
    EXPECT_FALSE(g.chart.s_saveProject());
    EXPECT_TRUE(g.chart.m_projectFile().isEmpty());
    EXPECT_FALSE(g.chart.s_saveProject());
    // No name is queued this time, so the dialog is cancelled and is the last entry. Had the chart
    // kept the failed name and tried it again, an error box would be last.
    EXPECT_EQ(QStringLiteral("save"), prompts.shown.last().kind);
}

TEST(ChartProjectOpen, FillsTheModelAndTheSidePanel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("room.gpx"));
    {
        ModelBuffers m;
        ScriptedJobHost host;
        // Needs no window, directories or grid, because only its model is used to produce the
        // file.
        LXChartClass source(nullptr, nullptr, nullptr, nullptr);
        fillProject(source);
        source.m_model().settings->viewBegin = 5; // a stored zoom, reset on open
        // Writes through saveProjectFile instead of the chart's command, so no dialog takes part
        // in preparing the file.
        ASSERT_TRUE(saveProjectFile(path, source.m_model(), host).ok);
    }
    Prompts prompts;
    prompts.fileNames << path;
    Fixture f;
    // A null pointer makes the chart ask for the file; a pointer to a name opens that file without
    // a dialog, as the failure test does.
    ASSERT_TRUE(f.chart.m_openProject(nullptr));
    ASSERT_EQ(1, prompts.shown.size());
    EXPECT_EQ(QStringLiteral("open"), prompts.shown[0].kind);
    EXPECT_EQ(QStringLiteral("Open Lumentrax Project"), prompts.shown[0].title);
    EXPECT_EQ(QStringLiteral("/start"), prompts.dirs[0]);
    EXPECT_EQ(QStringLiteral("Lumentrax Project (*.gpx)"), prompts.filters[0]);

    EXPECT_EQ(2, f.chart.m_model().settings->dataCount);
    EXPECT_EQ(48, f.chart.m_model().data[1]->count);
    EXPECT_EQ(11, f.chart.m_model().stateLog->state[3]);
    // The stored 5 is replaced by the begin of the data, and the range below covers all 48 values
    // again.
    EXPECT_EQ(f.chart.m_model().settings->beginTime, f.chart.m_model().settings->viewBegin);
    EXPECT_EQ(48, f.chart.m_model().settings->rangeCount);
    EXPECT_EQ(QStringLiteral("Line 0"), f.chart.m_lineCheckBox(0)->text());
    EXPECT_TRUE(f.chart.m_lineCheckBox(0)->isEnabled());
    EXPECT_TRUE(f.chart.m_lineCheckBox(0)->isChecked());
    EXPECT_FALSE(f.chart.m_lineCheckBox(1)->isChecked());
    EXPECT_TRUE(f.chart.m_lineSetupButton(1)->isEnabled());
    EXPECT_FALSE(f.chart.m_lineCheckBox(2)->isEnabled());
    // isHidden asks about the widget itself, so the result does not depend on the window being
    // shown.
    EXPECT_FALSE(f.chart.m_stateModeCheckBox()->isHidden());
    EXPECT_TRUE(f.chart.m_stateModeCheckBox()->isChecked());
    EXPECT_TRUE(f.chart.m_model().settings->flags & SETTINGS_STATE_MODE);
    EXPECT_EQ(path, f.chart.m_projectFile());
    EXPECT_EQ(dir.path(), f.chart.m_projectDir());
    EXPECT_EQ(QStringList({path}), f.files);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_FALSE(progressDialogLeft());
}

TEST(ChartProjectOpen, FailuresShowTheirBoxAndLeaveAnEmptyProject)
{
    QTemporaryDir dir;
    auto put = [&](const char* name, const QByteArray& bytes) { return writeFileIn(dir, name, bytes); };
    // The length is given because the bytes contain zeros; without it the array would end before
    // the first one. The last byte, 0x33, is 51, the length of the magic that follows.
    QByteArray broken("\x00\x00\x00\x33", 4);
    // Eight bytes and the eight letters of the text make 16. The magic is valid, so the file is
    // recognised as a project and fails only after it, which gives another message than the plain
    // text file.
    broken += projectMagic(ProjectVersion::V14) + QByteArray("\x00\x00\x00\x08\x00\x00\x08\x04garbage!", 16);
    // Beneath the text, the file and, where the system gave one, its reason.
    const struct {
        QString path;
        const char* kind;
        const char* text;
        const char* reason;
    } rows[] = {
        {dir.filePath(QStringLiteral("missing.gpx")), "critical", "Error reading file!", "No such file or directory"},
        {dir.path(), "critical", "Error reading file!", "Not a regular file"},
        {put("text.gpx", "hello"), "warning", "File is no Lumentrax project!", nullptr},
        {put("broken.gpx", broken), "warning", "Error in Lumentrax project!", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        // New prompts and a new chart for each row, so one entry in shown is exactly this row's
        // box and no earlier failure can affect the result.
        Prompts prompts;
        Fixture f;
        // The chart takes a pointer to a changeable string, while the rows are const.
        QString path = row.path;
        EXPECT_FALSE(f.chart.m_openProject(&path));
        ASSERT_EQ(1, prompts.shown.size());
        EXPECT_EQ(QString::fromLatin1(row.kind), prompts.shown[0].kind);
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompts.shown[0].title);
        EXPECT_EQ(QString::fromLatin1(row.text), prompts.shown[0].text);
        // Without a reason from the system the box shows the path alone, with no empty second
        // line.
        EXPECT_EQ(row.reason ? row.path + QLatin1Char('\n') + QString::fromLatin1(row.reason) : row.path,
            prompts.shown[0].informative);
        EXPECT_EQ(0, f.chart.m_model().settings->dataCount);
        EXPECT_FALSE(f.chart.m_lineCheckBox(0)->isEnabled());
        EXPECT_TRUE(f.chart.m_projectFile().isEmpty());
        EXPECT_TRUE(f.files.isEmpty());
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        EXPECT_FALSE(progressDialogLeft());
    }
    Prompts prompts;
    Fixture f;
    EXPECT_FALSE(f.chart.m_openProject(nullptr)); // dialog cancelled
    // The one entry is the file dialog itself: cancelling it brings up no error box.
    EXPECT_EQ(1, prompts.shown.size());
}
