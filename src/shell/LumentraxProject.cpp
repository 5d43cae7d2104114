#include "LumentraxClass.h"

#include "chart/LXChartClass.h"
#include "chartview/ChartAssembly.h"
#include "dialogs/ImportDialogClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "model/AllocatorPolicy.h"
#include "shell/rules/ProjectRules.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLayout>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

// Project lifecycle: new from an import, open, recent projects, close, auto-save.

namespace {
constexpr int kAutoSaveIntervalMs = 10000;

// The side panel's layouts pass a new width up one event-loop pass at a time; laid out here at
// once, the window's geometry is final when the chart is sized from it and when it is painted.
void settleSidePanel(LXChartClass* chart)
{
    for (QWidget* w = chart->m_sidePanel(); w; w = w->parentWidget()) {
        if (QLayout* layout = w->layout())
            layout->activate();
    }
}

// Lays out the window and the new chart before the event loop paints them: the side panel
// widening for the data sets' names and the new chart's legend and axes would otherwise reach
// the window after its next paint, and the window would be painted again at once.
void settleBeforePaint(LXChartClass* chart)
{
    settleSidePanel(chart);
    g_layOutChart(chart->chart());
}

QString menuText(const QString& path)
{
    // A '&' in a path would otherwise be taken as a mnemonic and vanish from the menu.
    QString text = path;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}
} // namespace

void LumentraxClass::s_newProject()
{
    s_newProject(false);
}

void LumentraxClass::s_newProject(bool open)
{
    if (!s_closeProject())
        return;
    setWindowTitle(tr("Lumentrax - Noname [*]"));
    setWindowModified(true);
    chart = new LXChartClass(ui.scrollArea, &projectDir, &importDir, ui.gridSetup);
    m_connectChart();
    // With the chart's controls in the side panel, so that the chart's size below is final.
    settleSidePanel(chart);

    if (!open) {
        auto* dialog = new ImportDialogClass(this);
        dialog->exec();
        const int type = dialog->m_getType();
        delete dialog;
        // The chart's size before the import, from the window as it is now: the import's own
        // build is then the chart that is shown, and the size step below finds the size
        // unchanged instead of building it a second time (only a window that changed meanwhile
        // makes it build again, at the new size).
        s_resizeDisplay();
        bool imported = false;
        switch (type) {
        case ImportDialogClass::TYPE_DAT:
            imported = chart->m_importDAT();
            break;
        case ImportDialogClass::TYPE_CSV:
            imported = chart->m_importCSV();
            break;
        case ImportDialogClass::TYPE_DORVA:
            imported = chart->m_importDomo();
            break;
        default:
            break;
        }
        if (!imported) {
            // The import has returned; its progress dialog, deleted from the event loop, is
            // all that is left of it.
            setWindowModified(false);
            m_closeProject();
            return;
        }
    }

    ui.scrollArea->takeWidget();
    ui.scrollArea->setWidget(chart);
    m_enableProjectActions(true);
    s_resizeDisplay();
    if (!open)
        settleBeforePaint(chart);
}

void LumentraxClass::m_connectChart()
{
    connect(ui.actionSave, &QAction::triggered, chart, &LXChartClass::s_saveProject);
    connect(ui.actionSaveAs, &QAction::triggered, chart, &LXChartClass::s_saveProjectAs);
    connect(ui.actionExportPDF, &QAction::triggered, chart, &LXChartClass::s_exportPDF);
    connect(ui.actionPrint, &QAction::triggered, chart, &LXChartClass::s_print);
    connect(ui.actionSettings, &QAction::triggered, chart, &LXChartClass::s_formatChart);
    connect(ui.actionChooseData, &QAction::triggered, chart, &LXChartClass::s_chooseData);
    connect(ui.buttonData, &QPushButton::clicked, chart, &LXChartClass::s_chooseData);
    connect(chart, &LXChartClass::m_projectFileChanged, this, &LumentraxClass::s_projectFileChanged);
    connect(chart, &LXChartClass::m_projectChanged, this, &LumentraxClass::s_projectChanged);
    connect(chart, &LXChartClass::m_showHelp, this, qOverload<QWidget*, QString*>(&LumentraxClass::s_help));
}

void LumentraxClass::m_retireChart()
{
    // The chart's signals and the commands' connections to it end now; the object goes from
    // the event loop, so that nothing of it that may still be on the stack is deleted under it.
    chart->disconnect();
    for (QObject* command : {static_cast<QObject*>(ui.actionSave), static_cast<QObject*>(ui.actionSaveAs),
             static_cast<QObject*>(ui.actionExportPDF), static_cast<QObject*>(ui.actionPrint),
             static_cast<QObject*>(ui.actionSettings), static_cast<QObject*>(ui.actionChooseData),
             static_cast<QObject*>(ui.buttonData)})
        command->disconnect(chart);
    if (ui.scrollArea->widget() == chart) {
        ui.scrollArea->takeWidget();
        ui.scrollArea->setWidget(emptyContent);
    }
    chart->m_detach(this);
    // Its buffers go back to the system once the event loop has deleted it.
    connect(chart, &QObject::destroyed, this, [] { g_returnFreedMemory(); });
    chart->deleteLater();
    chart = nullptr;
}

void LumentraxClass::s_openProject()
{
    s_openProject(QString());
}

void LumentraxClass::s_openProject(QString pFile)
{
    if (!s_closeProject())
        return;
    s_newProject(true);
    if (!chart)
        return;
    chartLoading = true;
    const bool opened = chart->m_openProject(&pFile);
    chartLoading = false;
    if (opened) {
        m_enableAddDerived();
        s_resizeDisplay();
        settleBeforePaint(chart);
    } else {
        setWindowModified(false);
        m_closeProject(); // as after a failed import
    }
}

void LumentraxClass::s_openRecentFile(QAction* action)
{
    if (!action)
        return;
    // Copied first: the open rebuilds the menu and may retire this action.
    const QString path = action->data().toString();
    s_openProject(path);
}

bool LumentraxClass::s_closeProject()
{
    if (!chart)
        return true;
    // Inside a job or a modal dialog the chart object is on the stack below (an import, one of
    // its dialogs): it cannot go now. Nothing of the program asks for it there; work that
    // starts by itself waits at the gate until they have ended.
    if (!RunningJob::gate().mayStart())
        return false;
    return m_closeProject();
}

bool LumentraxClass::m_closeProject()
{
    if (!chart)
        return true;
    if (isWindowModified()) {
        const QMessageBox::StandardButton answer
            = Prompter::instance().question(this, tr("Save Project"), tr("Save changes before closing the project?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            if (!chart->s_saveProject())
                return false;
        } else if (answer != QMessageBox::No) {
            return false; // Cancel, or the box was closed
        }
    }
    importDir = *chart->m_getImportDir();

    m_retireChart();

    m_enableProjectActions(false);
    s_resizeDisplay();
    setWindowTitle(tr("Lumentrax [*]"));
    setWindowModified(false);
    return true;
}

void LumentraxClass::closeEvent(QCloseEvent* event)
{
    // A close asked for from inside a job or a modal dialog is done once they have ended.
    if (!RunningJob::gate().mayStart()) {
        event->ignore();
        RunningJob::gate().run(this, [this] { close(); });
        return;
    }
    if (!s_closeProject()) {
        event->ignore();
        return;
    }
    if (helpWindow) {
        QWidget* help = helpWindow;
        help->close(); // reports its layout through s_helpClosed
        help->deleteLater();
        helpWindow = nullptr;
    }
    // An answer that comes after the window has closed has no one to ask.
    if (versionCheck) {
        versionCheck->deleteLater();
        versionCheck = nullptr;
    }
    m_saveSettings();
    event->accept();
}

void LumentraxClass::s_projectFileChanged(QString* file, QString* dir)
{
    if (!file)
        return;
    const QString path = *file;
    setWindowTitle(projectTitle(path));
    recentFiles = recentProjectsAfter(recentFiles, path);
    m_syncRecentMenu();
    setWindowModified(false);
    if (dir)
        projectDir = *dir;
}

void LumentraxClass::m_syncRecentMenu()
{
    const QIcon icon(QStringLiteral(":/new/prefix1/resources/open.png"));
    while (recentGroup->actions().size() < recentFiles.size()) {
        auto* action = new QAction(icon, QString(), this);
        ui.menuRecentFiles->addAction(action);
        recentGroup->addAction(action);
    }
    while (recentGroup->actions().size() > recentFiles.size()) {
        QAction* action = recentGroup->actions().first();
        ui.menuRecentFiles->removeAction(action);
        recentGroup->removeAction(action);
        action->deleteLater();
    }
    const QList<QAction*> actions = recentGroup->actions();
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setText(menuText(recentFiles[i]));
        actions[i]->setData(recentFiles[i]);
    }
}

void LumentraxClass::s_projectChanged()
{
    setWindowModified(true);
}

void LumentraxClass::s_autoSave(bool on)
{
    if (on) {
        if (!autoSaveTimer) {
            autoSaveTimer = new QTimer(this);
            autoSaveTimer->setInterval(kAutoSaveIntervalMs);
            connect(autoSaveTimer, &QTimer::timeout, this, &LumentraxClass::s_doAutoSave);
            autoSaveTimer->start();
        }
    } else if (autoSaveTimer) {
        autoSaveTimer->stop();
        delete autoSaveTimer;
        autoSaveTimer = nullptr;
    }
}

void LumentraxClass::s_doAutoSave()
{
    if (!chart)
        return;
    // Not in the middle of a job or a dialog (the gate); it waits, as it does for the pointer.
    const bool canSave = RunningJob::gate().mayStart() && m_pointerOverChart();
    if (autoSaveTick(autoSaveTicks, isWindowModified(), canSave, windowTitle()))
        chart->s_saveProject();
}

bool LumentraxClass::m_pointerOverChart() const
{
    if (!chart || !chart->isVisible())
        return false;
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    return under && (under == chart || chart->isAncestorOf(under));
}
