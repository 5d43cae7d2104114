#include "ShellTestSupport.h"

#include "FormWidgets.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "dialogs/ImportDialogClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "model/ProjectFile.h"
#include "shell/rules/ChartSizing.h"
#include "shell/rules/ProjectRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>

#include <functional>
#include <vector>

namespace {
class Lifecycle : public ::testing::Test {
protected:
    TempSettings settings;
    ScriptedPrompter prompter;
    std::unique_ptr<LumentraxClass> w;
    void SetUp() override
    {
        w.reset(new LumentraxClass(QStringLiteral("/opt/lx")));
        invoke(*w, "s_english");
    }
    int questionsShown() const
    {
        int n = 0;
        for (const auto& s : prompter.shown)
            n += s.kind == QLatin1String("question") ? 1 : 0;
        return n;
    }
    // An empty project, as an open prepares it, marked modified like a new one.
    void openEmptyProject()
    {
        invokeNewProject(*w, true);
        ASSERT_NE(nullptr, w->m_chart());
        ASSERT_TRUE(w->isWindowModified());
    }
};

// Acts on the import dialog once it runs modally.
void whenImportDialogRuns(std::function<void(ImportDialogClass*)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<ImportDialogClass*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        act(dialog);
    });
}
// The two commands that make a project of a file: New with a CSV import, and Open.
struct FileCommand {
    const char* name;
    QString file;
    std::function<void()> run;
};
std::vector<FileCommand> newAndOpen(LumentraxClass& w, const char* newName, const QString& csv, const QString& gpx)
{
    LumentraxClass* window = &w;
    return {{newName, csv,
                [window] {
                    whenImportDialogRuns(
                        [](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportCSV")->click(); });
                    formWidget<QAction>(window, "actionNew")->trigger();
                }},
        {"open", gpx, [window] { formWidget<QAction>(window, "actionOpen")->trigger(); }}};
}
} // namespace

TEST_F(Lifecycle, NewProjectWithoutAnImportLeavesNoProject)
{
    const std::vector<std::function<void(ImportDialogClass*)>> ways = {
        [](ImportDialogClass* d) { d->reject(); },
        [](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportBIN")->click(); },
        [](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportCSV")->click(); },
        [](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportDORVA")->click(); },
    };
    for (const auto& way : ways) {
        whenImportDialogRuns(way);
        formWidget<QAction>(w, "actionNew")->trigger();
        EXPECT_EQ(nullptr, w->m_chart());
        EXPECT_EQ(QStringLiteral("Lumentrax [*]"), w->windowTitle());
        EXPECT_FALSE(w->isWindowModified());
        EXPECT_FALSE(formWidget<QAction>(w, "actionClose")->isEnabled());
        EXPECT_EQ(QStringLiteral("scrollAreaWidgetContents"), scrollContent(*w));
        EXPECT_EQ(Qt::ScrollBarAlwaysOff, formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBarPolicy());
        EXPECT_EQ(0, questionsShown());
    }
}

namespace {
// Every chart object that gets an event while it is installed, and the paints of the chart
// view, as the window builds and shows a project.
struct ChartWatch : QObject {
    QSet<QObject*> charts;
    int viewPaints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<QtCharts::QChart*>(watched))
            charts.insert(watched);
        else if (event->type() == QEvent::Paint && watched->parent() && qobject_cast<LXChartClass*>(watched->parent()))
            ++viewPaints;
        return false;
    }
};

// Notes, at the file dialog's answer, what the window looks like behind it.
class AcceptWatch : public ScriptedPrompter {
public:
    std::function<void()> atAccept;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        if (atAccept)
            atAccept();
        return ScriptedPrompter::openFileName(parent, caption, dir, filter);
    }
};
} // namespace

namespace {
// Three data sets whose names are wider than the empty side panel: it widens once it shows
// them.
const char* const kCellarNames[3]
    = {"Temperatur im Kellergeschoss", "relative Feuchte im Kellergeschoss", "absolute Feuchte im Kellergeschoss"};

QString writeCellarCsv(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Keller.csv"));
    QByteArray bytes
        = QByteArray("Keller\nZeit;") + kCellarNames[0] + ";" + kCellarNames[1] + ";" + kCellarNames[2] + "\n";
    for (int k = 0; k < 50; ++k)
        bytes += "24.02.2023 " + QByteArray::number(10 + k / 6) + ":" + QByteArray::number(k % 6) + "0:00;"
            + QByteArray::number(12 + k % 7) + ".5;6" + QByteArray::number(k % 10) + ";8.1\n";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return path;
}

QString writeCellarProject(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Keller.gpx"));
    ModelBuffers m;
    m.settings.dataCount = 3;
    for (int i = 0; i < 3; ++i) {
        fillDataSet(*m.data[i], 144, 1700000000000LL, 600000, [](int k) { return 18.0 + (k % 24) * 0.25; });
        g_qString2Buffer(m.settings.name[i], QString::fromLatin1(kCellarNames[i]), NAME_SIZE);
    }
    m.settings.beginTime = 1700000000000LL;
    m.settings.endTime = 1700000000000LL + 143 * 600000LL;
    ScriptedJobHost host;
    EXPECT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    return path;
}

} // namespace

TEST_F(Lifecycle, NewAndOpenBuildTheChartOnceAtItsSizeAndPaintItOnce)
{
    QTemporaryDir dir;
    const QString csv = writeCellarCsv(dir);
    const QString gpx = writeCellarProject(dir);
    w->show();
    w->resize(1100, 760);

    AcceptWatch accept;
    Prompter::setInstance(&accept);
    for (const FileCommand& command : newAndOpen(*w, "new from a CSV import", csv, gpx)) {
        w->setWindowModified(false);
        // The event loop deletes the last command's progress dialog; until then its job runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(invokeCloseProject(*w));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        accept.fileNames = QStringList{command.file};
        ChartWatch watch;
        QSize sizeAtAccept;
        QSize fitted;
        QObject* emptyChart = nullptr; // the view's own until the first build replaces it
        accept.atAccept = [&] {
            sizeAtAccept = w->m_chart()->size();
            fitted = fittedChartSize(*w);
            emptyChart = w->m_chart()->chart();
            qApp->installEventFilter(&watch);
        };
        command.run();
        ASSERT_NE(nullptr, w->m_chart()) << command.name;
        // The chart had its size, from the window as it was, before the data came; the data
        // sets' names then widened the side panel, and it followed before it was built.
        EXPECT_EQ(fitted, sizeAtAccept) << command.name;
        EXPECT_EQ(fittedChartSize(*w), w->m_chart()->size()) << command.name;
        EXPECT_EQ(w->m_chart(), formWidget<QScrollArea>(w, "scrollArea")->widget()) << command.name;

        // Back in the event loop: one chart built from the data, at the shown size, painted
        // once, in the layout it keeps.
        const int panelWidth = formWidget<QFrame>(w, "frameSetup")->width();
        watch.viewPaints = 0;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        qApp->removeEventFilter(&watch);
        watch.charts.remove(emptyChart);
        ASSERT_EQ(1, watch.charts.size()) << command.name;
        EXPECT_EQ(w->m_chart()->chart(), *watch.charts.begin()) << command.name;
        EXPECT_EQ(w->m_chart()->size(), w->m_chart()->chart()->size().toSize()) << command.name;
        EXPECT_EQ(3, w->m_chart()->chart()->series().size()) << command.name;
        EXPECT_EQ(panelWidth, formWidget<QFrame>(w, "frameSetup")->width()) << command.name;
        EXPECT_EQ(1, watch.viewPaints) << command.name;
    }
    Prompter::setInstance(&prompter);
}

TEST_F(Lifecycle, ANewChartFollowsTheSidePanelWhileItsImportRuns)
{
    // An airDomo recording shows the state box while the import fills the side panel, which
    // widens the panel at once; the chart, not shown yet, takes the narrower size without a
    // build, and the import builds it once, at that size.
    QTemporaryDir dir;
    AcceptWatch accept;
    Prompter::setInstance(&accept);
    accept.fileNames << writeCellarCsv(dir);
    ChartWatch watch;
    QObject* emptyChart = nullptr;
    QSize widened;
    accept.atAccept = [&] {
        emptyChart = w->m_chart()->chart();
        const int before = formWidget<QFrame>(w, "frameSetup")->width();
        w->m_chart()->m_stateModeCheckBox()->setText(QStringLiteral("Show airDomo Mode of the whole recording"));
        w->m_chart()->m_stateModeCheckBox()->show();
        EXPECT_GT(formWidget<QFrame>(w, "frameSetup")->width(), before);
        widened = fittedChartSize(*w);
        EXPECT_EQ(widened, w->m_chart()->size());
        qApp->installEventFilter(&watch);
    };
    whenImportDialogRuns([](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportCSV")->click(); });
    formWidget<QAction>(w, "actionNew")->trigger();
    qApp->removeEventFilter(&watch);
    ASSERT_NE(nullptr, w->m_chart());
    EXPECT_EQ(widened, w->m_chart()->size());
    watch.charts.remove(emptyChart);
    ASSERT_EQ(1, watch.charts.size());
    EXPECT_EQ(w->m_chart()->chart(), *watch.charts.begin());
    Prompter::setInstance(&prompter);
}

TEST_F(Lifecycle, NewProjectSizesTheChartBehindTheFileDialogWithoutShowingIt)
{
    // While the import asks for its file, the window still shows the empty content, with no
    // scroll bars around it.
    AcceptWatch accept;
    Prompter::setInstance(&accept);
    bool empty = false;
    accept.atAccept = [&] {
        empty = scrollContent(*w) == QLatin1String("scrollAreaWidgetContents")
            && formWidget<QScrollArea>(w, "scrollArea")->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
            && formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
            && w->m_chart() && w->m_chart()->width() == w->m_chartBase().width;
    };
    whenImportDialogRuns([](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportCSV")->click(); });
    formWidget<QAction>(w, "actionNew")->trigger(); // the file dialog is cancelled
    EXPECT_TRUE(empty);
    EXPECT_EQ(nullptr, w->m_chart());
    EXPECT_EQ(QStringLiteral("scrollAreaWidgetContents"), scrollContent(*w));
    Prompter::setInstance(&prompter);
}

TEST_F(Lifecycle, OpenOfAMissingFileLeavesNoProject)
{
    w->m_setRecentFiles(QStringList{QStringLiteral("/nowhere/kept.gpx")});
    w->s_openProject(QStringLiteral("/nowhere/missing.gpx"));
    EXPECT_EQ(nullptr, w->m_chart());
    EXPECT_EQ(QStringLiteral("Lumentrax [*]"), w->windowTitle());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(0, questionsShown());
    EXPECT_EQ(QStringList{QStringLiteral("/nowhere/kept.gpx")}, w->m_recentFiles());
}

TEST_F(Lifecycle, ProjectFileSetsTitleRecentListAndDirectory)
{
    openEmptyProject();
    EXPECT_EQ(QStringLiteral("Lumentrax - Noname [*]"), w->windowTitle());
    EXPECT_EQ(w->m_chart(), formWidget<QScrollArea>(w, "scrollArea")->widget());

    // What the chart object reports after an open or a save.
    invokeProjectFileChanged(*w, QStringLiteral("/data/one.gpx"), QStringLiteral("/data"));
    EXPECT_EQ(QStringLiteral("Lumentrax - /data/one.gpx [*]"), w->windowTitle());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(QStringLiteral("/data"), w->m_projectDir());
    EXPECT_EQ(QStringList{QStringLiteral("/data/one.gpx")}, w->m_recentFiles());

    for (int i = 1; i <= 17; ++i)
        invokeProjectFileChanged(*w, QStringLiteral("/data/%1.gpx").arg(i), QStringLiteral("/data"));
    ASSERT_EQ(16, w->m_recentFiles().size());
    EXPECT_EQ(QStringLiteral("/data/17.gpx"), w->m_recentFiles().first());
    EXPECT_EQ(QStringLiteral("/data/2.gpx"), w->m_recentFiles().last());
    invokeProjectFileChanged(*w, QStringLiteral("/data/5.gpx"), QStringLiteral("/data"));
    EXPECT_EQ(16, w->m_recentFiles().size());
    EXPECT_EQ(QStringLiteral("/data/5.gpx"), w->m_recentFiles().first());

    // The submenu shows the list, newest first, through the action group.
    const QList<QAction*> actions = formWidget<QMenu>(w, "menuRecentFiles")->actions();
    ASSERT_EQ(16, actions.size());
    EXPECT_EQ(w->m_recentActions(), actions);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(w->m_recentFiles()[i], actions[i]->text());

    // A long path is shown by its end.
    const QString longPath = QStringLiteral("/") + QString(90, QLatin1Char('p')) + QStringLiteral(".gpx");
    invokeProjectFileChanged(*w, longPath, QStringLiteral("/"));
    EXPECT_EQ(QStringLiteral("Lumentrax - ...") + longPath.right(75) + QStringLiteral(" [*]"), w->windowTitle());

    // The modified mark follows the chart's change signal.
    ASSERT_TRUE(QMetaObject::invokeMethod(w->m_chart(), "m_projectChanged", Qt::DirectConnection));
    EXPECT_TRUE(w->isWindowModified());

    // A language switch shows the window's own title again.
    invoke(*w, "s_deutsch");
    EXPECT_EQ(QStringLiteral("Ostvald Lumentrax [*]"), w->windowTitle());
    invoke(*w, "s_english");
}

TEST_F(Lifecycle, RecentEntryThatFailsStaysInTheList)
{
    invokeProjectFileChanged(*w, QStringLiteral("/gone/a.gpx"), QStringLiteral("/gone"));
    invokeProjectFileChanged(*w, QStringLiteral("/gone/b.gpx"), QStringLiteral("/gone"));
    const QStringList before = w->m_recentFiles();
    ASSERT_EQ(2, formWidget<QMenu>(w, "menuRecentFiles")->actions().size());
    formWidget<QMenu>(w, "menuRecentFiles")->actions().last()->trigger();
    EXPECT_EQ(nullptr, w->m_chart());
    EXPECT_EQ(QStringLiteral("Lumentrax [*]"), w->windowTitle());
    EXPECT_EQ(before, w->m_recentFiles());
}

TEST_F(Lifecycle, CloseWithChangesAsks)
{
    openEmptyProject();
    EXPECT_TRUE(formWidget<QAction>(w, "actionClose")->isEnabled());

    prompter.buttons = {QMessageBox::Cancel};
    EXPECT_FALSE(invokeCloseProject(*w));
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("question"), prompter.shown[0].kind);
    EXPECT_EQ(QStringLiteral("Save Project"), prompter.shown[0].title);
    EXPECT_EQ(QStringLiteral("Save changes before closing the project?"), prompter.shown[0].text);
    EXPECT_NE(nullptr, w->m_chart());
    EXPECT_TRUE(w->isWindowModified());

    // Yes saves first; a project without a file gets the save dialog, and cancelling it keeps
    // the project open.
    prompter.buttons = {QMessageBox::Yes};
    prompter.fileNames = QStringList{QString()};
    EXPECT_FALSE(invokeCloseProject(*w));
    EXPECT_NE(nullptr, w->m_chart());

    // Closing the window is refused the same way, and writes no settings.
    prompter.buttons = {QMessageBox::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(nullptr, w->m_chart());
    EXPECT_FALSE(QFile::exists(settings.iniPath()));

    prompter.shown.clear();
    (*w->m_chart()->m_getImportDir()) = QStringLiteral("/last/import");
    prompter.buttons = {QMessageBox::No};
    formWidget<QAction>(w, "actionClose")->trigger();
    EXPECT_EQ(1, questionsShown());
    EXPECT_EQ(nullptr, w->m_chart());
    EXPECT_EQ(QStringLiteral("Lumentrax [*]"), w->windowTitle());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(QStringLiteral("/last/import"), w->m_importDir());
    EXPECT_FALSE(formWidget<QAction>(w, "actionSave")->isEnabled());

    // Without changes nothing is asked.
    openEmptyProject();
    invokeProjectFileChanged(*w, QStringLiteral("/d/x.gpx"), QStringLiteral("/d"));
    prompter.shown.clear();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(0, questionsShown());
    EXPECT_EQ(nullptr, w->m_chart());
    EXPECT_TRUE(QFile::exists(settings.iniPath()));
}

TEST_F(Lifecycle, AutoSaveTimerAndTicks)
{
    formWidget<QAction>(w, "actionAutoSave")->setChecked(true);
    ASSERT_NE(nullptr, w->m_autoSaveTimer());
    EXPECT_TRUE(w->m_autoSaveTimer()->isActive());
    EXPECT_EQ(10000, w->m_autoSaveTimer()->interval());
    const QTimer* timer = w->m_autoSaveTimer();
    formWidget<QAction>(w, "actionAutoSave")->setChecked(true);
    EXPECT_EQ(timer, w->m_autoSaveTimer());

    // No project: the ticks do nothing.
    invoke(*w, "s_doAutoSave");
    EXPECT_EQ(0, w->m_autoSaveTicks());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.gpx"));
    openEmptyProject();
    // The project gets its file by a save; the file goes again, so that the auto-save below
    // shows in whether it is there.
    prompter.fileNames = QStringList{file};
    ASSERT_TRUE(w->m_chart()->s_saveProjectAs());
    ASSERT_EQ(file, w->m_chart()->m_projectFile());
    ASSERT_TRUE(QFile::remove(file));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the save's progress dialog
    invokeProjectFileChanged(*w, file, dir.path());
    ASSERT_TRUE(titleShowsProjectFile(w->windowTitle()));
    invoke(*w, "s_projectChanged");

    // Pointer away from the chart: the save stays due.
    QCursor::setPos(w->mapToGlobal(QPoint(w->width() + 50, w->height() + 50)));
    for (int i = 0; i < 95; ++i)
        invoke(*w, "s_doAutoSave");
    EXPECT_GE(w->m_autoSaveTicks(), 89);
    EXPECT_FALSE(QFile::exists(file));

    // Pointer over the chart, but a dialog of the program is open: the tick runs inside that
    // dialog's event handling, so the save still waits.
    QCursor::setPos(w->m_chart()->mapToGlobal(QPoint(20, 20)));
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos())->window(), w.get());
    {
        QDialog dialog(w.get());
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setGeometry(QRect(w->mapToGlobal(QPoint(w->width() - 80, w->height() - 80)), QSize(40, 40)));
        dialog.show();
        ASSERT_EQ(&dialog, QApplication::activeModalWidget());
        ASSERT_EQ(QApplication::widgetAt(QCursor::pos())->window(), w.get());
        invoke(*w, "s_doAutoSave");
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_GE(w->m_autoSaveTicks(), 89);
    }

    // The same while a job runs with its progress dialog, also once the dialog is hidden.
    {
        ProgressDialogClass progress(w.get(), QStringLiteral("Loading project..."), QString());
        progress.setGeometry(QRect(w->mapToGlobal(QPoint(w->width() - 80, w->height() - 80)), QSize(40, 40)));
        ASSERT_EQ(QApplication::widgetAt(QCursor::pos())->window(), w.get());
        invoke(*w, "s_doAutoSave");
        progress.hide();
        invoke(*w, "s_doAutoSave");
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_GE(w->m_autoSaveTicks(), 89);
    }

    // Dialog gone, pointer over the chart: the next tick saves and starts over.
    invoke(*w, "s_doAutoSave");
    EXPECT_EQ(0, w->m_autoSaveTicks());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(0, questionsShown());

    // Saved by hand: the next tick finds the window unmodified.
    invoke(*w, "s_projectChanged");
    for (int i = 0; i < 30; ++i)
        invoke(*w, "s_doAutoSave");
    EXPECT_EQ(30, w->m_autoSaveTicks());
    w->setWindowModified(false);
    invoke(*w, "s_doAutoSave");
    EXPECT_EQ(0, w->m_autoSaveTicks());

    formWidget<QAction>(w, "actionAutoSave")->setChecked(false);
    EXPECT_EQ(nullptr, w->m_autoSaveTimer());
}

// A close that comes while a job runs (or a modal dialog, or another event loop) would delete
// the chart object under them: the project's close is refused there, the window's is done
// once they have ended, and the chart of a closed project leaves the window at once but is
// deleted from the event loop.
TEST_F(Lifecycle, ClosingWhileAJobRunsWaitsAndTheChartGoesFromTheEventLoop)
{
    w->show();
    openEmptyProject();
    invokeProjectFileChanged(*w, QStringLiteral("/d/x.gpx"), QStringLiteral("/d"));
    QPointer<LXChartClass> chart = w->m_chart();
    QCheckBox* box = chart->m_lineCheckBox(0);
    ASSERT_EQ(formWidget<QWidget>(w, "widgetSetup"), chart->m_sidePanel()->parentWidget());
    ASSERT_EQ(chart->m_sidePanel(), box->parentWidget());

    auto* progress = new ProgressDialogClass(w.get(), QStringLiteral("Loading project..."), QString());
    EXPECT_FALSE(invokeCloseProject(*w));
    EXPECT_EQ(chart.data(), w->m_chart());
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(1, RunningJob::gate().waiting());
    QTest::qWait(3 * WorkGate::kRetryMs);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(chart.data(), w->m_chart());

    // The job ends: the window closes from the event loop, without a question.
    delete progress;
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
    EXPECT_EQ(nullptr, w->m_chart());
    EXPECT_EQ(0, questionsShown());
    EXPECT_EQ(0, RunningJob::gate().waiting());
    // qWait deleted the detached chart; its controls left the side panel with it.
    EXPECT_TRUE(chart.isNull());
    EXPECT_TRUE(formWidget<QWidget>(w, "widgetSetup")->findChildren<QCheckBox*>().isEmpty());

    // Closed from the main loop: detached at once, deleted later.
    w->show();
    openEmptyProject();
    w->setWindowModified(false);
    chart = w->m_chart();
    box = chart->m_lineCheckBox(0);
    EXPECT_TRUE(invokeCloseProject(*w));
    ASSERT_FALSE(chart.isNull());
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(w.get(), chart->parent());
    EXPECT_EQ(chart.data(), chart->m_sidePanel()->parent());
    EXPECT_EQ(chart->m_sidePanel(), box->parent());
    EXPECT_TRUE(formWidget<QWidget>(w, "widgetSetup")->findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(QStringLiteral("scrollAreaWidgetContents"), scrollContent(*w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull());
}

// An import or an open that fails after its progress dialog has shown: the dialog is deleted
// from the event loop, and the empty project goes at once all the same.
TEST_F(Lifecycle, AFailedImportOrOpenLeavesNoProjectThoughItsProgressDialogIsStillThere)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("wide.csv"));
    {
        QByteArray bytes("Haus\nZeit");
        for (int i = 0; i < 20; ++i)
            bytes += ";T" + QByteArray::number(i);
        bytes += "\n24.02.2023 10:00:00;1\n";
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    const QString gpx = writeCellarProject(dir);
    ASSERT_TRUE(QFile::resize(gpx, QFileInfo(gpx).size() / 2));
    for (const FileCommand& command : newAndOpen(*w, "import", csv, gpx)) {
        prompter.shown.clear();
        prompter.fileNames = QStringList{command.file};
        command.run();
        ASSERT_EQ(2, prompter.shown.size()) << command.name; // the file dialog and the message
        EXPECT_EQ(QStringLiteral("warning"), prompter.shown.at(1).kind) << command.name;
        EXPECT_TRUE(RunningJob::active()) << command.name; // the dialog, until the event loop runs
        EXPECT_EQ(nullptr, w->m_chart()) << command.name;
        EXPECT_EQ(QStringLiteral("Lumentrax [*]"), w->windowTitle()) << command.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(RunningJob::active()) << command.name;
    }
}
