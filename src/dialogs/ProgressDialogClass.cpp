#include "ProgressDialogClass.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace {
int runningJobs = 0;
} // namespace

RunningJob::RunningJob(QDialog* dialog)
{
    dialog->setWindowModality(Qt::WindowModal);
    ++runningJobs;
}

RunningJob::~RunningJob()
{
    --runningJobs;
}

bool RunningJob::active()
{
    return runningJobs > 0;
}

bool RunningJob::mayStartWork()
{
    // The main loop is the first; a dialog's exec() or a menu's runs a second one inside it.
    // Before the main loop has started (the start screen, a project named on the command
    // line) no other loop runs either.
    return runningJobs == 0 && !QApplication::activeModalWidget() && QThread::currentThread()->loopLevel() <= 1;
}

WorkGate& RunningJob::gate()
{
    static QPointer<WorkGate> gate;
    if (!gate)
        gate = new WorkGate(&RunningJob::mayStartWork, QCoreApplication::instance());
    return *gate;
}

ProgressDialogClass::ProgressDialogClass(QWidget* parent, QString title, QString detail)
    : QDialog(parent)
    , job(this)
{
    ui.setupUi(this);
    ui.progressBar->setValue(0);
    ui.progressBarDetail->setValue(0);
    ui.labelProgress->setText(title);
    ui.labelProgressDetail->setText(detail);
    show();
    m_refresh(true);
}

void ProgressDialogClass::reject()
{
    // Escape and the close control: the dialog stays up under its running job (RunningJob).
}

void ProgressDialogClass::m_refresh(bool now)
{
    // Between refreshes the widgets keep their new values and are painted at the next one.
    if (!now && sinceRefresh.isValid() && sinceRefresh.elapsed() < refreshIntervalMs)
        return;
    repaint();
    QCoreApplication::processEvents();
    sinceRefresh.start();
}

void ProgressDialogClass::m_setBar(QProgressBar* bar, int value)
{
    // A bar repaints itself at once whenever its look changes; with updates held back for the
    // change, it only marks itself for the dialog's next refresh.
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
    m_refresh(value >= bar->maximum());
}

void ProgressDialogClass::m_setProgress(int value)
{
    m_setBar(ui.progressBar, value);
}

void ProgressDialogClass::m_setDetailProgress(int value)
{
    m_setBar(ui.progressBarDetail, value);
}

void ProgressDialogClass::m_setProgressText(QString text)
{
    ui.labelProgress->setText(text);
    m_refresh(true);
}

void ProgressDialogClass::m_setDetailProgressText(QString text)
{
    ui.labelProgressDetail->setText(text);
    m_refresh(true);
}
