/*
 * Takes a CSV sampling from file choice to finished import; an empty path returns false before a
 * job host is created.
 */
#include "LXChartClass.h"

#include "import/Recording.h"

bool LXChartClass::m_importCSV()
{
    const QString path = m_beginImport(tr("Klimavox Sampling (*.csv *.CSV)"), tr("Open Klimavox Sampling File"));
    if (path.isEmpty())
        return false;
    ImportJobHost host(dialogParent, tr("CSV Klimavox Data"));
    const JobResult result = importControllerCsvFile(path, host, m_model());
    return m_finishImport(path, result, host);
}
