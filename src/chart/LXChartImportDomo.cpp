#include "LXChartClass.h"

#include "import/AirDomoVis.h"
#include "shell/ProgressDialogClass.h"
#include "shell/Prompter.h"

#include <QApplication>
#include <QFile>

bool LXChartClass::m_importDomo()
{
    const QString path = Prompter::instance().openFileName(
        parentWidget, tr("Open airDomo-Vis Sampling File"), importDir, tr("airDomo-Vis Sampling (*.csv *.CSV)"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::instance().critical(parentWidget, tr("Lumentrax Error"), tr("Error reading file!"));
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* progress
        = new ProgressDialogClass(parentWidget, tr("Importing Sampling Data..."), tr("CSV airDomo-Vis Data"));
    ChartJobHost host(parentWidget, progress);
    const JobResult result = importAirDomoVis(file, host, m_model());
    if (!result.ok)
        return m_returnError(&file, progress, result.message);
    file.close();
    m_fillSidePanel();

    progress->deleteLater();
    QApplication::restoreOverrideCursor();
    m_displayChart(this, false);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        importDir = path.left(slash);
    return true;
}
