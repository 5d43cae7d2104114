#pragma once

// The chart object of one open project: the chart view shown in the main window, the owner
// of the project's model buffers and of its side-panel controls. Parsing, file formats and
// the arithmetic of the chart live in the core library and in small helpers; the members
// here mostly assemble them.

#include "model/ChartModel.h"
#include "model/JobHost.h"
#include "plan/ChartPlan.h"
#include "plan/ChartPointer.h"

#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QVector>
#include <QtCharts/QChartView>

#include <functional>

class QCheckBox;
class QDialog;
class QFile;
class QGridLayout;
class QIcon;
class QLabel;
class QPaintDevice;
class QPrintPreviewDialog;
class QToolButton;
class QTreeWidget;
class ToolTipClass;
class ProgressDialogClass;
class ImportJobHost;
class RecordingCheckDialogClass;
class LimitsDialogClass;
class LimitEpisodesDialogClass;
class DailyPatternDialogClass;
struct ClimateLimit;
struct ShadedSpan;

namespace QtCharts {
class QAbstractSeries;
class QChart;
class QLineSeries;
} // namespace QtCharts

class LXChartClass : public QtCharts::QChartView {
    Q_OBJECT

public:
    // The side panel goes into setupGrid (the main window's), when there is one.
    LXChartClass(QWidget* parent, QString* projectDir, QString* importDir, QGridLayout* setupGrid);
    ~LXChartClass() override;

    QString* m_getImportDir();

    bool m_importDAT();
    bool m_importCSV();
    bool m_importDomo();
    // Data > Append Recording: a later recording of the same installation joined into the
    // project (import/RecordingJoin.h); nothing changes on a mismatch or a No.
    bool m_appendRecording();
    bool m_openProject(QString* path);

    void m_displayChart(QtCharts::QChartView* view, bool print);
    // The chart view at a new size: the shown chart laid out again where its plan is the same
    // at the new width, otherwise rebuilt.
    void m_resizeChart(const QSize& size);
    void m_setMinMaxAvg(QtCharts::QChart* chart, qint64 begin, qint64 end);
    // The same, with the figures gathered on a helper thread while `beside` (a step's zoom or
    // scroll of the chart) runs on this one.
    void m_setMinMaxAvg(QtCharts::QChart* chart, qint64 begin, qint64 end, const std::function<void()>& beside);
    // The side panel's time in each controller state over the samples in [begin, end]; the
    // box is hidden for a project without a state log and while the state mode is off.
    void m_refreshStateShares(qint64 begin, qint64 end);

    bool m_returnError(QFile* file, QDialog* progress, QString message, const QString& informative = QString());
    bool m_returnExtError(QFile* statusFile, QFile* parameterFile, QFile* cardFile, QDialog* progress);

    // The model records as the core's readers and writers see them.
    ModelRef m_model();
    // Fills the side panel after a loader has filled the model.
    void m_fillSidePanel();
    // The side panel's own texts in the language now installed (after a language switch); the
    // data sets' names are the project's and stay.
    void m_retranslateSidePanel();
    // Refreshes the text and check state of one line check box without running its slot.
    void m_refreshLineCheckBox(int i);
    // Reports a change of the project (m_projectChanged) when the settings now differ from
    // `before` in what a save writes.
    void m_reportChange(const settingsT& before);
    // Shared frame of the imports: ask for the recording (empty when cancelled); the core's
    // import then runs with an ImportJobHost. After it, report a failure through the error
    // exits, or fill the side panel, drop the progress dialog and the wait cursor, build the
    // chart and remember the directory.
    QString m_beginImport(const QString& filter, const QString& caption);
    bool m_finishImport(const QString& path, const JobResult& result, ImportJobHost& host);

    // The print preview of a one-page A4 landscape document at 600 dpi, in the given output
    // format; its page is painted by s_printDocument.
    void m_printPreview(QString title, QIcon icon, QPrinter::OutputFormat format);
    // One page onto device with the progress dialog (on owner, the window that asked for the
    // page) and the wait cursor, then the screen chart rebuilt. False when the device could not
    // be painted on.
    bool m_paintPage(QPaintDevice* device, QWidget* owner);
    // The PDF preview's print command: the file name asked, the page written to it whole or
    // not at all, a failure shown. True when the file was written.
    bool m_exportPdf(QPrintPreviewDialog* preview, QPrinter* printer);
    // Shows the time span [begin, end] (clamped to the charted range; one wholly outside it
    // first widens the range to the whole recording): the view is set, the chart rebuilt with
    // its legend statistics, and the change reported. False when nothing changed.
    bool m_showSpan(qint64 begin, qint64 end);
    // The recording check's window while it exists (it belongs to this object).
    RecordingCheckDialogClass* m_checkDialog() const { return checkDialog; }
    // Takes the chart out of the window of a project that is being closed: its side panel
    // leaves the window's grid and its check window is hidden, at once, so the grid is free
    // for the next project; the chart itself becomes a hidden child of keeper. The caller
    // deletes it later, once whatever of it may still be on the stack has returned.
    void m_detach(QWidget* keeper);
    // The climate limits that apply to this project's data sets (kept by name and unit), their
    // episodes over the charted range as the chart's shaded spans, and the figures of the
    // episodes window over [begin, end] (each zoom and drag step).
    QVector<ClimateLimit> m_limits() const;
    QVector<ShadedSpan> m_limitSpans() const;
    void m_shadeLimits(QtCharts::QChart* chart, bool overBands);
    void m_refreshLimitFigures(qint64 begin, qint64 end);
    LimitEpisodesDialogClass* m_episodesDialog() const { return episodesDialog; }
    DailyPatternDialogClass* m_patternDialog() const { return patternDialog; }

signals:
    void m_enableSettings(bool);
    void m_projectFileChanged(QString* file, QString* dir);
    void m_projectChanged();
    void m_showHelp(QWidget*, QString*);

public slots:
    bool s_saveProject();
    bool s_saveProjectAs();
    void s_projectChanged();
    void s_exportPDF();
    void s_print();
    void s_formatChart();
    void s_chooseData();
    void s_checkRecording();
    void s_printDocument(QPrinter* printer);
    void s_showHelp(QWidget* parent, QString* page);
    void s_tooltip(QPointF point, bool state);
    void s_enableLine();
    void s_setupLine();
    // Runs the dialog of a derived data set and appends the accepted set as an ordinary data
    // set: side-panel entry, rebuilt chart, change reported.
    void s_addDerivedData();
    // Data > Limits..., Limit Episodes, Daily Pattern.
    void s_editLimits();
    void s_limitEpisodes();
    void s_dailyPattern();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

public:
    // What the chart object holds, for reading (the model is written through m_model()).
    const settingsT& m_settings() const { return model.settings; }
    const _parameterType* m_parameters() const { return model.parameters; }
    // The model as the chart's plans read it, with the chart's scratch buffers for their
    // thinning passes (the print page and tools build from it).
    ChartSource m_chartSource();
    const QString& m_projectDir() const { return projectDir; }
    const QString& m_projectFile() const { return projectFile; }
    // The window the chart's dialogs and messages belong to.
    QWidget* m_dialogParent() const { return dialogParent; }
    // The side panel: one widget, which the chart owns and the main window shows in its grid.
    QWidget* m_sidePanel() const { return sidePanel; }
    QCheckBox* m_lineCheckBox(int set) const { return lineCheckBox[set]; }
    QToolButton* m_lineSetupButton(int set) const { return lineSetupButton[set]; }
    QCheckBox* m_stateModeCheckBox() const { return stateModeCheckBox; }
    QLabel* m_stateLabel() const { return stateLabel; }
    QTreeWidget* m_stateSharesView() const { return stateSharesView; }
    ToolTipClass* m_toolTip() const { return toolTip; }
    double m_lastMouseX() const { return lastMouseX; }
    // The band lines of the chart built last (null without the state mode).
    QtCharts::QLineSeries* m_greenStateLine() const { return stateSeries1; }
    QtCharts::QLineSeries* m_redStateLine() const { return stateSeries2; }

private:
    // Takes the wheel notches that arrived since the last step as one step (queued by name).
    Q_INVOKABLE void m_applyWheelNotches();
    // The accepted settings of a chart dialog replace the project's: the time range's sample
    // count renewed, the line boxes refreshed when the dialog may have changed them, the
    // chart rebuilt and the change reported.
    void m_takeSettings(const settingsT& accepted, bool refreshLineBoxes);
    // The side panel, the stored view and the callout after a wheel step to [begin, end].
    void m_finishWheelStep(qint64 begin, qint64 end, const settingsT& before);

    // Model and view state.
    QWidget* dialogParent = nullptr;
    // Owned by the chart (deleted with it), placed in the main window's grid; guarded, as a
    // window that goes first takes it along.
    QPointer<QWidget> sidePanel;
    QCheckBox* lineCheckBox[MAX_DATA_SETS] = {};
    QToolButton* lineSetupButton[MAX_DATA_SETS] = {};
    QCheckBox* stateModeCheckBox = nullptr;
    QLabel* stateLabel = nullptr;
    // Below the state label: the share of the charted time in each state that occurs.
    QTreeWidget* stateSharesView = nullptr;
    double lastMouseX = 0.0;
    QtCharts::QLineSeries* stateSeries1 = nullptr;
    QtCharts::QLineSeries* stateSeries2 = nullptr;
    QString projectDir;
    QString projectFile;
    QString importDir;
    ModelBuffers model;
    ToolTipClass* toolTip = nullptr;
    RecordingCheckDialogClass* checkDialog = nullptr;
    // Notches that arrived while a step was being drawn, taken together by the next step.
    QVector<WheelNotch> pendingNotches;
    // The width the shown screen chart was built for; 0 while none is shown.
    int builtWidth = 0;
    // The shown screen chart's curves with the data set each one shows, from its plan: the
    // legend statistics and the callout's unit are those of that data set's settings.
    struct ShownCurve {
        QtCharts::QLineSeries* series;
        int dataSet;
    };
    QPointer<QtCharts::QChart> shownChart;
    QVector<ShownCurve> shownCurves;
    // The data set of a curve of the shown chart, or -1.
    int m_dataSetOf(const QtCharts::QAbstractSeries* series) const;
    LimitEpisodesDialogClass* episodesDialog = nullptr;
    DailyPatternDialogClass* patternDialog = nullptr;
};

// The chart object's side of a core job: questions and warnings through the dialog seam on
// the chart's parent widget, progress into the job's progress dialog.
class ChartJobHost : public JobHost {
public:
    ChartJobHost(QWidget* parent, ProgressDialogClass* progress)
        : parent_(parent)
        , progress_(progress)
    {
    }
    bool ask(const QString& text) override;
    void warn(const QString& text) override;
    void progress(int value) override;
    void detailProgress(int value) override;

protected:
    QWidget* parent_;
    ProgressDialogClass* progress_;
};

// The host of an import: the wait cursor and the progress dialog come with begin(), once the
// core has opened the recording, so a file that cannot be opened gets its message alone.
class ImportJobHost : public ChartJobHost {
public:
    ImportJobHost(QWidget* parent, const QString& detail);
    void begin() override;
    // Null until begin().
    ProgressDialogClass* dialog() const { return progress_; }

private:
    QString detail_;
};
