#include "LXChartClass.h"

#include "import/AirDomo.h"
#include "import/SampleLog.h"
#include "shell/ProgressDialogClass.h"
#include "shell/Prompter.h"

#include <QApplication>
#include <QFile>

bool LXChartClass::m_importDAT()
{
    const QString path = Prompter::instance().openFileName(
        parentWidget, tr("Open Klimavox Sampling File"), importDir, tr("Klimavox Sampling (*.log *.LOG)"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::instance().critical(parentWidget, tr("Lumentrax Error"), tr("Error reading file!"));
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* progress
        = new ProgressDialogClass(parentWidget, tr("Importing Sampling Data..."), tr("Binary Klimavox Data"));
    ChartJobHost host(parentWidget, progress);
    const ModelRef model = m_model();
    SampleWorkBuffer work;
    SampleLogImport info;
    const JobResult result = importSampleLog(file, work, host, model, &info);
    if (!result.ok)
        return m_returnError(&file, progress, result.message);
    file.close();

    if (isAirDomoMainLog(path, settings)) {
        const JobResult side = loadAirDomoBinarySideFiles(path, info.overflowRepaired, work, host, model, nullptr);
        if (!side.ok)
            return m_returnExtError(nullptr, nullptr, nullptr, progress);
    }
    m_fillSidePanel();
    if (settings.flags & SETTINGS_STATE_MODE)
        airDomoPlausibilityFilter(model);

    progress->deleteLater();
    QApplication::restoreOverrideCursor();
    m_displayChart(this, false);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        importDir = path.left(slash);
    return true;
}
