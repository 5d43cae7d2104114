#pragma once

#include "model/WorkGate.h"

#include <QDialog>
#include <QElapsedTimer>

#include "ui_ProgressDialogClass.h"

class QProgressBar;

// What may happen while a long job runs. Jobs (imports, opening and saving a project, the
// data table, the print pages) run on the GUI thread, and their progress dialog lets the
// event loop run while they work, so that the windows stay painted. Every event the loop
// delivers then runs in the middle of the job, on a model the job is writing or about to
// replace. So, while a job runs:
//  - no input reaches the window under it: the job's progress dialog is window-modal, and it
//    stays up until the job itself deletes it (Escape and its close control do nothing),
//    because a hidden dialog would no longer block the window's commands, and one of them
//    could close the project under the job;
//  - work that starts by itself (the version check's answer, the auto-save tick, a click in
//    the recording check's window) goes through gate() and waits until the job has ended, as
//    it does while any other modal dialog of the program is open or any other event loop than
//    the program's main loop runs: it would come from inside their event handling.
class RunningJob {
public:
    // Marks a job as running for the object's lifetime, with dialog as the front that keeps
    // input away from its parent window.
    explicit RunningJob(QDialog* dialog);
    ~RunningJob();
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;

    static bool active();
    // True in the program's own main loop: no job running, no modal dialog open, no event loop
    // of a dialog or a menu running inside it.
    static bool mayStartWork();
    // The program's one gate for such work (see WorkGate), with mayStartWork() as its probe;
    // it lives as long as the application object.
    static WorkGate& gate();
};

// Two-bar progress dialog (0 to 255) of every long job. It is shown and painted by its
// constructor; its updates repaint it and process pending events at most every
// kRefreshIntervalMs, as often as the eye can follow, so that the job is not slowed down by
// painting what nobody sees. A bar reaching its end and a new text are shown at once.
class ProgressDialogClass : public QDialog {
    Q_OBJECT

public:
    ProgressDialogClass(QWidget* parent, QString title, QString detail);

    void m_setProgress(int value);
    void m_setDetailProgress(int value);
    void m_setProgressText(QString text);
    void m_setDetailProgressText(QString text);

    static constexpr qint64 kRefreshIntervalMs = 30;
    // Tests set 0 (every update) or a long time.
    void m_setRefreshInterval(qint64 ms) { refreshIntervalMs = ms; }

    // Does nothing while the job runs (see RunningJob).
    void reject() override;

private:
    void m_setBar(QProgressBar* bar, int value);
    void m_refresh(bool now);

    RunningJob job;
    QElapsedTimer sinceRefresh;
    qint64 refreshIntervalMs = kRefreshIntervalMs;

    // The form's widgets; tests find them by their object names.
    Ui_progressDialog ui;
};
