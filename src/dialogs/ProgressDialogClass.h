#pragma once

#include <QDialog>

#include "ui_ProgressDialogClass.h"

// Two-bar progress dialog (0 to 255) of every long job. It is shown by its constructor and
// every update processes pending events, so the windows stay painted while the job runs on
// the GUI thread.
class ProgressDialogClass : public QDialog {
    Q_OBJECT

public:
    ProgressDialogClass(QWidget* parent, QString title, QString detail);

    void m_setProgress(int value);
    void m_setDetailProgress(int value);
    void m_setProgressText(QString text);
    void m_setDetailProgressText(QString text);

    Ui_progressDialog ui;

    // Escape and the window's close control do nothing: the job that owns the dialog is still
    // running, and a hidden dialog would no longer keep input away from the parent window,
    // whose commands could then close the project under the job.
    void reject() override;

private:
    void m_refresh();
};
