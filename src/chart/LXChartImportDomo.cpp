/*
 * Imports an airDomo-Vis CSV file through the same begin, read and finish steps; without a path
 * nothing is read and false returns.
 */
#include "LXChartClass.h"

#include "import/Recording.h"

bool LXChartClass::m_importDomo()
{
    const QString path = m_beginImport(tr("airDomo-Vis Sampling (*.csv *.CSV)"), tr("Open airDomo-Vis Sampling File"));
    if (path.isEmpty())
        return false;
    ImportJobHost host(dialogParent, tr("CSV airDomo-Vis Data"));
    const JobResult result = importAirDomoVisFile(path, host, m_model());
    return m_finishImport(path, result, host);
}
