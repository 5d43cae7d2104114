#include "LXChartClass.h"

#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "import/Recording.h"
#include "import/RecordingJoin.h"
#include "import/SampleLog.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

#include <memory>

namespace {

// A recording's reader from its first bytes: the sampling log magic, the empty first line of
// an airDomo-VIS export (after a byte order mark), else a controller CSV export.
using Importer = JobResult (*)(const QString&, JobHost&, const ModelRef&);
Importer importerOf(const QString& path)
{
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        head = file.read(64);
    if (head.startsWith(sampleLogMagic()))
        return importSampleLogFile;
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    if (head.startsWith('\n') || head.startsWith("\r\n"))
        return importAirDomoVisFile;
    return importControllerCsvFile;
}

} // namespace

bool LXChartClass::m_appendRecording()
{
    const QString path = m_beginImport(tr("Klimavox Sampling (*.csv *.CSV *.log *.LOG)"), tr("Append Recording"));
    if (path.isEmpty())
        return false;
    // The file is read as an import reads it, with its questions, into a model of its own.
    auto later = std::make_unique<ModelBuffers>();
    ImportJobHost host(dialogParent, tr("Append Recording"));
    const JobResult read = importerOf(path)(path, host, later->ref());
    if (read.error == JobError::OpenFailed) {
        Prompter::instance().critical(dialogParent, tr("Lumentrax Error"), tr("Error reading file!"));
        return false;
    }
    if (!read.ok)
        return read.error == JobError::AirDomoSideFiles ? m_returnExtError(nullptr, nullptr, nullptr, host.dialog())
                                                        : m_returnError(nullptr, host.dialog(), read.message);
    if (ProgressDialogClass* progress = host.dialog()) {
        progress->hide();
        progress->deleteLater();
    }
    QApplication::restoreOverrideCursor();

    const bool hadStateLog = model.settings.hasStateLog != 0;
    ChartJobHost joinHost(dialogParent, nullptr);
    JoinCounts counts;
    const JobResult joined = g_joinRecordings(m_model(), later->ref(), joinHost, &counts);
    // No to keeping the newest samples needs no message of its own.
    if (!joined.ok && counts.samples > MAX_SAMPLES)
        return false;
    if (!joined.ok) {
        Prompter::instance().warning(dialogParent, tr("Lumentrax Error"), joined.message);
        return false;
    }
    model.settings.changedTime = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
    // A state log that came with the recording shows its box; otherwise the panel stays as set.
    if (!hadStateLog && model.settings.hasStateLog)
        m_fillSidePanel();
    m_displayChart(this, false);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        importDir = path.left(slash);
    emit m_projectChanged();
    return true;
}
