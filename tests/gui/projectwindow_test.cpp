// A project file through the main window: an open puts the chart's side panel (with the state
// box of a project with a state log) into the window, and a failed open or import in between
// leaves a window that opens the next project as before.

#include "ScriptedPrompter.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "import/AirDomo.h"
#include "model/ProjectFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "FormWidgets.h"
#include "dialogs/ImportDialogClass.h"

namespace {

double wave(int k)
{
    return 18.0 + (k % 24) * 0.25;
}

// Three data sets, the second one switched off, with or without a state log.
QString writeProject(const QTemporaryDir& dir, const char* name, bool stateLog)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    ModelBuffers m;
    m.settings.dataCount = 3;
    for (int i = 0; i < 3; ++i) {
        fillDataSet(*m.data[i], 144, 1700000000000LL, 600000, wave);
        g_qString2Buffer(m.settings.name[i], QStringLiteral("Sensor %1").arg(i), NAME_SIZE);
    }
    m.settings.lineFlags[1] &= ~LINE_ENABLED;
    m.settings.beginTime = 1700000000000LL;
    m.settings.endTime = 1700000000000LL + 143 * 600000LL;
    if (stateLog) {
        m.settings.hasStateLog = 1;
        m.stateLog->count = 144;
    }
    ScriptedJobHost host;
    EXPECT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    return path;
}

// The widgets the window's side-panel grid holds.
int gridWidgets(LumentraxClass& w)
{
    int n = 0;
    for (int i = 0; i < formWidget<QGridLayout>(&w, "gridSetup")->count(); ++i)
        n += formWidget<QGridLayout>(&w, "gridSetup")->itemAt(i)->widget() ? 1 : 0;
    return n;
}

void expectOpenProject(LumentraxClass& w, const QString& path, bool stateLog)
{
    ASSERT_NE(nullptr, w.m_chart());
    LXChartClass& c = *w.m_chart();
    EXPECT_EQ(QStringLiteral("Lumentrax - ") + path + QStringLiteral(" [*]"), w.windowTitle());
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_EQ(path, w.m_recentFiles().value(0));
    EXPECT_EQ(&c, formWidget<QScrollArea>(&w, "scrollArea")->widget());
    EXPECT_TRUE(formWidget<QAction>(&w, "actionClose")->isEnabled());
    // One chart's side panel only, with its controls: 16 boxes, 16 buttons, the state box, the
    // state label and the time in each state.
    EXPECT_EQ(1, gridWidgets(w));
    EXPECT_EQ(c.m_sidePanel(), formWidget<QGridLayout>(&w, "gridSetup")->itemAt(0)->widget());
    EXPECT_EQ(35, c.m_sidePanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(c.m_lineCheckBox(i)->isVisible()) << i;
        EXPECT_TRUE(c.m_lineCheckBox(i)->isEnabled()) << i;
        EXPECT_EQ(i != 1, c.m_lineCheckBox(i)->isChecked()) << i;
        EXPECT_EQ(QStringLiteral("Sensor %1").arg(i), c.m_lineCheckBox(i)->text());
        EXPECT_TRUE(c.m_lineSetupButton(i)->isEnabled()) << i;
    }
    EXPECT_FALSE(c.m_lineCheckBox(3)->isEnabled());
    EXPECT_EQ(stateLog, c.m_stateModeCheckBox()->isVisible());
    EXPECT_EQ(stateLog, c.m_stateModeCheckBox()->isChecked());
    EXPECT_EQ(stateLog, !c.m_stateSharesView()->isHidden());
    EXPECT_EQ(stateLog, (c.m_model().settings->flags & SETTINGS_STATE_MODE) != 0);
    // The boxes are connected: switching one changes what is shown.
    c.m_lineCheckBox(2)->setChecked(false);
    EXPECT_EQ(0u, c.m_model().settings->lineFlags[2] & LINE_ENABLED);
    c.m_lineCheckBox(2)->setChecked(true);
    EXPECT_NE(0u, c.m_model().settings->lineFlags[2] & LINE_ENABLED);
    // Switching changes what a save writes, so the window is marked; the steps that follow
    // open other projects without the save question.
    EXPECT_TRUE(w.isWindowModified());
    w.setWindowModified(false);
}

// What the main loop does once a command returns: the deferred deletions.
void backToTheEventLoop()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Checked before the event loop runs again: a job's dialog must not stay in the way.
void expectNoProject(LumentraxClass& w)
{
    EXPECT_EQ(nullptr, w.m_chart());
    EXPECT_EQ(QStringLiteral("Lumentrax [*]"), w.windowTitle());
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_FALSE(formWidget<QAction>(&w, "actionClose")->isEnabled());
    EXPECT_EQ(0, gridWidgets(w));
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

} // namespace

TEST(ProjectWindow, OpenShowsTheSidePanelAndFailuresLeaveTheWindowUsable)
{
    TempSettings settings;
    QTemporaryDir dir;
    const QString withStates = writeProject(dir, "cellar.gpx", true);
    const QString plain = writeProject(dir, "flat.gpx", false);
    const QString damaged = dir.filePath(QStringLiteral("damaged.gpx"));
    {
        QFile good(withStates);
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        const QByteArray cut = good.readAll().chopped(100);
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(cut) == cut.size());
    }
    const QString badCsv = dir.filePath(QStringLiteral("bad.csv"));
    {
        QFile f(badCsv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("T\nno columns here\n") > 0);
    }

    ScriptedPrompter prompter;
    LumentraxClass w(QStringLiteral("/opt/lx"));
    invoke(w, "s_english");
    w.show();

    w.s_openProject(withStates);
    expectOpenProject(w, withStates, true);
    EXPECT_TRUE(prompter.shown.isEmpty());
    backToTheEventLoop();

    // A damaged file: its message, then no project and an empty side panel.
    w.s_openProject(damaged);
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("Error in Lumentrax project!"), prompter.shown.last().text);
    expectNoProject(w);

    w.s_openProject(plain);
    expectOpenProject(w, plain, false);
    backToTheEventLoop();

    // A CSV import that fails: its message, then no project; the next open works as before.
    prompter.fileNames << badCsv;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ImportDialogClass*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        formWidget<QToolButton>(dialog, "buttonImportCSV")->click();
    });
    formWidget<QAction>(&w, "actionNew")->trigger();
    ASSERT_EQ(3, prompter.shown.size()); // the damaged file, the file dialog, the error
    EXPECT_EQ(QStringLiteral("Error in CSV line 2 !\nToo many columns."), prompter.shown.last().text);
    expectNoProject(w);

    w.s_openProject(withStates);
    expectOpenProject(w, withStates, true);
    w.close();
}

TEST(ProjectWindow, LanguageSwitchTranslatesTheSidePanel)
{
    TempSettings settings;
    QTemporaryDir dir;
    const QString withStates = writeProject(dir, "cellar.gpx", true);
    ScriptedPrompter prompter;
    LumentraxClass w(QStringLiteral("/opt/lx"));
    invoke(w, "s_english");
    w.show();
    w.s_openProject(withStates);
    ASSERT_NE(nullptr, w.m_chart());
    LXChartClass& c = *w.m_chart();
    ASSERT_GT(c.m_stateSharesView()->topLevelItemCount(), 0);
    const QString englishState = c.m_stateSharesView()->topLevelItem(0)->text(0);
    EXPECT_EQ(QStringLiteral("100.0 %"), c.m_stateSharesView()->topLevelItem(0)->text(1));
    c.m_stateLabel()->setText(QStringLiteral("Scheduler Off\n12.10.2024 10:00"));

    invoke(w, "s_deutsch");
    EXPECT_EQ(QStringLiteral("airDomo Status"), c.m_stateModeCheckBox()->text());
    EXPECT_EQ(
        QStringLiteral("Anteil der angezeigten Zeit in jedem Steuerungszustand"), c.m_stateSharesView()->toolTip());
    EXPECT_EQ(airDomoStateText(c.m_stateSharesView()->topLevelItem(0)->data(0, Qt::UserRole).toInt()),
        c.m_stateSharesView()->topLevelItem(0)->text(0));
    EXPECT_NE(englishState, c.m_stateSharesView()->topLevelItem(0)->text(0));
    EXPECT_EQ(QStringLiteral("100,0 %"), c.m_stateSharesView()->topLevelItem(0)->text(1));
    EXPECT_TRUE(c.m_stateLabel()->text().isEmpty()); // written again in German at the next move
    EXPECT_EQ(QStringLiteral("Sensor 0"), c.m_lineCheckBox(0)->text());

    invoke(w, "s_english");
    EXPECT_EQ(QStringLiteral("Show airDomo Mode"), c.m_stateModeCheckBox()->text());
    EXPECT_EQ(englishState, c.m_stateSharesView()->topLevelItem(0)->text(0));
    w.setWindowModified(false);
    w.close();
}
