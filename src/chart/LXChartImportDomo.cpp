/*
 * Imports one airDomo-Vis CSV file into the model, with no side files and no plausibility filter
 * afterwards.
 */
#include "LXChartClass.h"

#include "dialogs/ProgressDialogClass.h"
#include "import/AirDomoVis.h"

#include <QFile>

bool LXChartClass::m_importDomo()
{
    QFile file;
    auto* progress = m_beginImport(file, tr("airDomo-Vis Sampling (*.csv *.CSV)"), tr("CSV airDomo-Vis Data"),
        tr("Open airDomo-Vis Sampling File"));
    if (!progress)
        return false;
    ChartJobHost host(parentWidget, progress);
    const JobResult result = importAirDomoVis(file, host, m_model());
    if (!result.ok)
        return m_returnError(&file, progress, result.message);
    // A failed import has returned by now, so the panel is filled from a complete one.
    m_fillSidePanel();
    return m_finishImport(file, progress);
}
