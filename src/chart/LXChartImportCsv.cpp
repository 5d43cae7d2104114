#include "LXChartClass.h"

#include "import/AirDomo.h"
#include "import/ControllerCsv.h"
#include "shell/ProgressDialogClass.h"
#include "shell/Prompter.h"

#include <QApplication>
#include <QFile>

namespace {
// The whole file is read at once; a file larger than this cannot be a recording that fits a
// project (16 data sets of 262144 samples), and the byte array must stay within its limits.
constexpr qint64 kMaxCsvBytes = qint64(1) << 30;
} // namespace

bool LXChartClass::m_importCSV()
{
    const QString path = Prompter::instance().openFileName(
        parentWidget, tr("Open Klimavox Sampling File"), importDir, tr("Klimavox Sampling (*.csv *.CSV)"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompter::instance().critical(parentWidget, tr("Lumentrax Error"), tr("Error reading file!"));
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* progress = new ProgressDialogClass(parentWidget, tr("Importing Sampling Data..."), tr("CSV Klimavox Data"));
    ChartJobHost host(parentWidget, progress);

    const qint64 wanted = qMin(file.size(), kMaxCsvBytes);
    QByteArray bytes = file.read(wanted);
    if (bytes.size() != wanted)
        return m_returnError(&file, progress, tr("Error reading file!"));
    if (wanted < file.size())
        bytes.truncate(bytes.lastIndexOf('\n') + 1); // never end inside a row

    const ModelRef model = m_model();
    ControllerCsvInfo info;
    const JobResult result = importControllerCsv(bytes, host, model, &info);
    bytes = QByteArray();
    if (!result.ok)
        return m_returnError(&file, progress, result.message);
    m_fillSidePanel();

    if (info.airDomo) {
        bool loaded = false;
        const JobResult side
            = loadAirDomoCsvSideFiles(path, info.terminatorLength, info.separator, host, model, &loaded);
        if (!side.ok) {
            file.close();
            return m_returnExtError(nullptr, nullptr, nullptr, progress);
        }
        if (loaded) {
            // The boxes are connected by now: refresh them without running their slot, then
            // show the state box.
            for (int i = 0; i < qMin(settings.dataCount, MAX_DATA_SETS); ++i)
                m_refreshLineCheckBox(i);
            m_fillSidePanel();
        }
    }

    file.close();
    progress->deleteLater();

    if (settings.flags & SETTINGS_STATE_MODE)
        airDomoPlausibilityFilter(model);

    QApplication::restoreOverrideCursor();
    m_displayChart(this, false);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        importDir = path.left(slash);
    return true;
}
