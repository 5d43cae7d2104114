#include "ProgressDialogClass.h"

#include <QCoreApplication>

ProgressDialogClass::ProgressDialogClass(QWidget* parent, QString title, QString detail)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.progressBar->setValue(0);
    ui.progressBarDetail->setValue(0);
    ui.labelProgress->setText(title);
    ui.labelProgressDetail->setText(detail);
    show();
    m_refresh();
}

void ProgressDialogClass::reject()
{
}

void ProgressDialogClass::m_refresh()
{
    repaint();
    QCoreApplication::processEvents();
}

void ProgressDialogClass::m_setProgress(int value)
{
    ui.progressBar->setValue(value);
    m_refresh();
}

void ProgressDialogClass::m_setDetailProgress(int value)
{
    ui.progressBarDetail->setValue(value);
    m_refresh();
}

void ProgressDialogClass::m_setProgressText(QString text)
{
    ui.labelProgress->setText(text);
    m_refresh();
}

void ProgressDialogClass::m_setDetailProgressText(QString text)
{
    ui.labelProgressDetail->setText(text);
    m_refresh();
}
