#include "LXChartClass.h"

#include "ToolTipClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "import/SampleLog.h"
#include "model/ProjectFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QtCharts/QLineSeries>

#include <cstring>

LXChartClass::LXChartClass(QWidget* parent, QString* pProjectDir, QString* pImportDir, QGridLayout* setupGrid)
    : QtCharts::QChartView(static_cast<QWidget*>(nullptr))
{
    projectMagicV13 = projectMagic(ProjectVersion::V13);
    projectMagicV14 = projectMagic(ProjectVersion::V14);
    sampleFileMagic = sampleLogMagic();
    if (pProjectDir)
        projectDir = *pProjectDir;
    if (pImportDir)
        importDir = *pImportDir;
    parentWidget = parent;

    const QIcon setupIcon(QStringLiteral(":/new/prefix1/resources/settings.png"));
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        lineCheckBox[i] = new QCheckBox();
        lineCheckBox[i]->setEnabled(false);
        lineCheckBox[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        lineSetupButton[i] = new QToolButton();
        lineSetupButton[i]->setEnabled(false);
        lineSetupButton[i]->setIcon(setupIcon);
        lineSetupButton[i]->setIconSize(QSize(16, 16));
        if (setupGrid) {
            setupGrid->addWidget(lineCheckBox[i], i, 0);
            setupGrid->addWidget(lineSetupButton[i], i, 1);
        }
    }
    stateModeCheckBox = new QCheckBox(tr("Show airDomo Mode"));
    stateModeCheckBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    stateModeCheckBox->setVisible(false);
    stateLabel = new QLabel();
    stateLabel->setAlignment(Qt::AlignCenter);
    stateLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    stateLabel->setMinimumHeight(48);
    if (setupGrid) {
        setupGrid->addWidget(stateModeCheckBox, 16, 0);
        setupGrid->addWidget(stateLabel, 17, 0, 1, 2);
    }
    // A widget added to a layout becomes visible with its parent; the state box stays hidden
    // until a project with state information is loaded.
    stateModeCheckBox->hide();

    initSettings(settings, static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    for (auto& d : data)
        d = allocZeroed<_chartDataType>();
    workData = allocZeroed<_chartDataType>();
    stateLog = allocZeroed<_stateLogType>();
    workStates = allocZeroed<_stateLogType>();
    parameters = allocZeroed<_parameterType>();

    toolTip = new ToolTipClass(nullptr);
}

LXChartClass::~LXChartClass()
{
    // The callout may be a child item of the installed chart; detach it before the chart
    // (owned by the view base) deletes its items.
    if (toolTip && toolTip->parentItem())
        toolTip->setParentItem(nullptr);
    if (toolTip && toolTip->scene())
        toolTip->scene()->removeItem(toolTip);
    for (auto& d : data)
        freeZeroed(d);
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        delete lineCheckBox[i];
        delete lineSetupButton[i];
    }
    delete stateModeCheckBox;
    delete stateLabel;
    freeZeroed(workData);
    freeZeroed(workStates);
    freeZeroed(stateLog);
    freeZeroed(parameters);
    delete toolTip;
}

QString* LXChartClass::m_getImportDir()
{
    return &importDir;
}

ModelRef LXChartClass::m_model()
{
    return ModelRef{&settings, data, stateLog, parameters};
}

void LXChartClass::m_fillSidePanel()
{
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i) {
        lineCheckBox[i]->setText(g_buffer2QString(settings.name[i], NAME_SIZE));
        lineCheckBox[i]->setEnabled(true);
        lineCheckBox[i]->setChecked((settings.lineFlags[i] & LINE_ENABLED) != 0);
        lineSetupButton[i]->setEnabled(true);
        connect(lineCheckBox[i], &QCheckBox::stateChanged, this, &LXChartClass::s_enableLine, Qt::UniqueConnection);
        connect(lineSetupButton[i], &QToolButton::clicked, this, &LXChartClass::s_setupLine, Qt::UniqueConnection);
    }
    if (settings.hasStateLog) {
        stateModeCheckBox->setVisible(true);
        stateModeCheckBox->setChecked(true);
        settings.flags |= SETTINGS_STATE_MODE;
        connect(stateModeCheckBox, &QCheckBox::stateChanged, this, &LXChartClass::s_enableLine, Qt::UniqueConnection);
    }
}

void LXChartClass::m_refreshLineCheckBox(int i)
{
    if (i < 0 || i >= MAX_DATA_SETS)
        return;
    QCheckBox* box = lineCheckBox[i];
    box->setText(g_buffer2QString(settings.name[i], NAME_SIZE));
    box->disconnect();
    box->setChecked((settings.lineFlags[i] & LINE_ENABLED) != 0);
    connect(box, &QCheckBox::stateChanged, this, &LXChartClass::s_enableLine);
}

void LXChartClass::s_enableLine()
{
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    int stillShown = 0;
    for (int i = 0; i < n; ++i) {
        if (lineCheckBox[i]->isChecked() && (settings.lineFlags[i] & LINE_ENABLED))
            ++stillShown;
    }
    for (int i = 0; i < n; ++i) {
        if (lineCheckBox[i]->isChecked())
            settings.lineFlags[i] |= LINE_ENABLED;
        else
            settings.lineFlags[i] &= ~LINE_ENABLED;
    }
    if (stillShown == 0 || n == 0) {
        // Checking the box would re-enter this slot; the bit is what the build reads.
        const QSignalBlocker block(lineCheckBox[0]);
        lineCheckBox[0]->setChecked(true);
        settings.lineFlags[0] |= LINE_ENABLED;
    }
    if (stateModeCheckBox->isChecked()) {
        settings.flags |= SETTINGS_STATE_MODE;
    } else {
        settings.flags &= ~SETTINGS_STATE_MODE;
        stateLabel->clear();
    }
    m_displayChart(this, false);
}

void LXChartClass::s_projectChanged()
{
    emit m_projectChanged();
}

void LXChartClass::s_showHelp(QWidget* parent, QString* page)
{
    emit m_showHelp(parent, page);
}

ProgressDialogClass* LXChartClass::m_beginImport(
    QFile& file, const QString& filter, const QString& detail, const QString& caption)
{
    const QString path = Prompter::instance().openFileName(parentWidget, caption, importDir, filter);
    if (path.isEmpty())
        return nullptr;
    file.setFileName(path);
    // Only regular files: opening a pipe would wait for a writer and freeze the program.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Prompter::instance().critical(parentWidget, tr("Lumentrax Error"), tr("Error reading file!"));
        return nullptr;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return new ProgressDialogClass(parentWidget, tr("Importing Sampling Data..."), detail);
}

bool LXChartClass::m_finishImport(QFile& file, ProgressDialogClass* progress)
{
    file.close();
    progress->deleteLater();
    QApplication::restoreOverrideCursor();
    m_displayChart(this, false);
    const QString path = file.fileName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        importDir = path.left(slash);
    return true;
}

bool LXChartClass::m_returnError(QFile* file, QDialog* progress, QString message)
{
    if (file)
        file->close();
    if (progress) {
        // Deferred deletion waits for the event loop; hidden now, the window-modal dialog
        // neither stands behind the message nor blocks the window until then.
        progress->hide();
        progress->deleteLater();
    }
    QApplication::restoreOverrideCursor();
    Prompter::instance().warning(parentWidget, tr("Lumentrax Error"), message);
    return false;
}

bool LXChartClass::m_returnExtError(QFile* statusFile, QFile* parameterFile, QFile* cardFile, QDialog* progress)
{
    for (QFile* f : {statusFile, parameterFile, cardFile}) {
        if (f)
            f->close();
    }
    return m_returnError(nullptr, progress, tr("Error while loading additional airDomo files!"));
}

bool ChartJobHost::ask(const QString& text)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = Prompter::instance().question(
        parent_, LXChartClass::tr("Lumentrax"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Yes;
}

void ChartJobHost::warn(const QString& text)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    Prompter::instance().warning(parent_, LXChartClass::tr("Lumentrax Error"), text);
    QApplication::restoreOverrideCursor();
}

void ChartJobHost::progress(int value)
{
    if (progress_)
        progress_->m_setProgress(value);
}

void ChartJobHost::detailProgress(int value)
{
    if (progress_)
        progress_->m_setDetailProgress(value);
}

void ChartJobHost::progressText(const QString& text)
{
    if (progress_)
        progress_->m_setProgressText(text);
}

void ChartJobHost::detailProgressText(const QString& text)
{
    if (progress_)
        progress_->m_setDetailProgressText(text);
}
