/*
 * Collects the report's lines in one list, from the data sets down to the state shares, and joins
 * them at the end. Stored counts are clamped before they index an array, and names and units are
 * escaped so their control characters cannot split a line. The state log is read only when the
 * settings say there is one.
 */
#include "ExportCheck.h"

#include "analysis/RecordingCheck.h"
#include "analysis/StateShares.h"
#include "plan/PlainText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

namespace {

struct CheckTexts {
    Q_DECLARE_TR_FUNCTIONS(ExportCheck)
};

QString isoTime(qint64 ms)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    // Qt's ISO text leaves the offset out for a plain local time; tying the date-time to its own
    // offset makes it print one, such as +01:00.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

int entries(qint32 count)
{
    // A negative count reads as 0 and an oversized one as MAX_SAMPLES, so any count above zero
    // gives a valid last index.
    return qBound(0, count, MAX_SAMPLES);
}

void addIndented(QStringList& lines, const QString& text)
{
    if (text.isEmpty())
        return;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << QStringLiteral("  ") + line;
}

} // namespace

QString g_exportCheckReport(const ModelRef& model)
{
    const settingsT& s = *model.settings;
    const int sets = qBound(0, s.dataCount, MAX_DATA_SETS);
    QStringList lines;
    lines << CheckTexts::tr("Data sets: %1").arg(sets);
    for (int i = 0; i < sets; ++i) {
        const QString unit = g_buffer2QString(s.unit[i], UNIT_SIZE);
        QString name = g_buffer2QString(s.name[i], NAME_SIZE);
        if (!unit.isEmpty())
            name += QStringLiteral(" [%1]").arg(unit);
        lines << CheckTexts::tr("  %1 %2: %3 samples")
                     .arg(QString::number(i), g_terminalText(name), QString::number(entries(model.data[i]->count)));
    }
    const _chartDataType& first = *model.data[0];
    const int samples = entries(first.count);
    // Without samples the last index would be -1. The times are the first and last in stored
    // order, not the smallest and largest.
    if (sets > 0 && samples > 0)
        lines << CheckTexts::tr("Time range: %1 to %2").arg(isoTime(first.time[0]), isoTime(first.time[samples - 1]));
    lines << CheckTexts::tr("Sample interval: %1 s").arg(s.sampleInterval);
    if (s.hasStateLog)
        lines << CheckTexts::tr("State log: %1 entries").arg(entries(model.stateLog->count));
    else
        lines << CheckTexts::tr("State log: none");

    // What the Recording Check window lists, one line a finding.
    const RecordingCheckResult check = g_checkRecording(s, model.data, s.hasStateLog ? model.stateLog : nullptr);
    lines << CheckTexts::tr("Recording check:");
    addIndented(lines, g_recordingCheckSummary(check));
    // One line a finding, whatever the data set's name holds.
    for (const RecordingFinding& f : check.findings)
        lines << QStringLiteral("  ") + g_terminalText(g_recordingCheckText({f}));

    // What the side panel's state box shows for the charted stretch of time.
    if (s.hasStateLog && sets > 0) {
        lines << CheckTexts::tr("Time in each controller state:");
        addIndented(lines, g_stateSharesText(g_stateSharesOf(s, first, *model.stateLog, s.viewBegin, s.viewEnd)));
    }
    return lines.join(QLatin1Char('\n'));
}
