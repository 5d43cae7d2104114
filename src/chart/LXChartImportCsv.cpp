#include "LXChartClass.h"

#include "dialogs/ProgressDialogClass.h"
#include "import/AirDomo.h"
#include "import/ControllerCsv.h"

#include <QFile>

namespace {
// The whole file is read at once; a file larger than this cannot be a recording that fits a
// project (16 data sets of 262144 samples), and the byte array must stay within its limits.
constexpr qint64 kMaxCsvBytes = qint64(1) << 30;
} // namespace

bool LXChartClass::m_importCSV()
{
    QFile file;
    auto* progress = m_beginImport(
        file, tr("Klimavox Sampling (*.csv *.CSV)"), tr("CSV Klimavox Data"), tr("Open Klimavox Sampling File"));
    if (!progress)
        return false;
    const QString path = file.fileName();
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

    if (info.airDomo) {
        const JobResult side
            = loadAirDomoCsvSideFiles(path, info.terminatorLength, info.separator, host, model, nullptr);
        if (!side.ok) {
            file.close();
            return m_returnExtError(nullptr, nullptr, nullptr, progress);
        }
    }
    // Filled once the side files have given the data sets their names and shown flags, so
    // no box runs its slot while the model is still being completed.
    m_fillSidePanel();

    if (settings.flags & SETTINGS_STATE_MODE)
        airDomoPlausibilityFilter(model);
    return m_finishImport(file, progress);
}
