/*
 * Imports a log sampling: the reader gets the path, job host and model, and m_finishImport turns
 * its result into the return value.
 */
#include "LXChartClass.h"

#include "import/Recording.h"

bool LXChartClass::m_importDAT()
{
    const QString path = m_beginImport(tr("Klimavox Sampling (*.log *.LOG)"), tr("Open Klimavox Sampling File"));
    if (path.isEmpty())
        return false;
    ImportJobHost host(dialogParent, tr("Binary Klimavox Data"));
    const JobResult result = importSampleLogFile(path, host, m_model());
    return m_finishImport(path, result, host);
}
