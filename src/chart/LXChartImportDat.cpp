/*
 * Imports a binary sampling log: first the main log, then the side files if it is an airDomo main
 * log, then the side panel and, in state mode, the plausibility filter. A failed step returns at
 * once through an error method.
 */
#include "LXChartClass.h"

#include "dialogs/ProgressDialogClass.h"
#include "import/AirDomo.h"
#include "import/SampleLog.h"

#include <QFile>

bool LXChartClass::m_importDAT()
{
    QFile file;
    auto* progress = m_beginImport(
        file, tr("Klimavox Sampling (*.log *.LOG)"), tr("Binary Klimavox Data"), tr("Open Klimavox Sampling File"));
    if (!progress)
        return false;
    const QString path = file.fileName();
    ChartJobHost host(parentWidget, progress);
    const ModelRef model = m_model();
    // Shared by the main log and the side files, so it has to outlive both loads.
    SampleWorkBuffer work;
    SampleLogImport info;
    const JobResult result = importSampleLog(file, work, host, model, &info);
    if (!result.ok)
        return m_returnError(&file, progress, result.message);

    if (isAirDomoMainLog(path, settings)) {
        const JobResult side = loadAirDomoBinarySideFiles(path, info.overflowRepaired, work, host, model, nullptr);
        if (!side.ok)
            return m_returnExtError(nullptr, nullptr, nullptr, progress);
    }
    // Reached only after the side files have loaded, so a failure there leaves the panel unfilled.
    m_fillSidePanel();
    if (settings.flags & SETTINGS_STATE_MODE)
        airDomoPlausibilityFilter(model);

    return m_finishImport(file, progress);
}
