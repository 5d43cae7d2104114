#pragma once

// The command line of the batch exporter (lumentrax-export): its options, the help and usage
// texts, the local date and time of --from and --to, and the texts and exit status of a run.
// Widget-free, so the rules are tested without a window.

#include "analysis/LimitEpisodes.h"
#include "model/ChartModel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The texts of the exporter, in their own catalogue context.
struct ExportTexts {
    Q_DECLARE_TR_FUNCTIONS(LumentraxExport)
};

enum class ExportFormat { Pdf, Png, Svg, Gpx, Csv };
constexpr int EXPORT_FORMATS = 5;

// "pdf", "png", "svg", "gpx", "csv": the option's name and the extension of its files.
QString g_exportFormatName(ExportFormat format);
inline ExportFormat g_exportFormat(int index)
{
    return static_cast<ExportFormat>(index);
}

// Where the files of one format go: one file (a single input only) or a directory, in which
// each input's file is named after the input.
struct ExportTarget {
    bool given = false;
    QString path;
    bool directory = false;
};

constexpr int EXPORT_SIZE_MIN = 64;
constexpr int EXPORT_SIZE_MAX = 8192;
constexpr int EXPORT_JOBS_MAX = 256;
constexpr QSize EXPORT_DEFAULT_SIZE(1480, 1046);

// The time range of --from and --to; each end is optional.
struct ExportRange {
    bool hasFrom = false;
    bool hasTo = false;
    qint64 from = 0; // ms since the epoch, inclusive
    qint64 to = 0;
};

struct ExportOptions {
    QStringList inputs;
    ExportTarget targets[EXPORT_FORMATS];
    QSize size = EXPORT_DEFAULT_SIZE;
    int jobs = 1;
    bool answer = false; // the answer to every question of an import
    QString language = QStringLiteral("en");
    bool hasSets = false;
    QVector<int> sets;
    ExportRange range;
    bool check = false;
    // --limit (repeatable) and --pattern: the limits' episodes in --check and as shaded spans
    // in the chart, and the daily pattern of one data set in place of the chart in --png and
    // --svg (-1 without).
    QVector<ClimateLimit> limits;
    QStringList limitTexts;
    int patternSet = -1;
    // --join: every input as one recording, written as one.
    bool join = false;
    // --report FILE: a JSON line for each input; "-" is standard output.
    bool hasReport = false;
    QString report;
    // Internal: the process takes jobs on its standard input (see BatchExport.h).
    bool worker = false;

    bool anyOutput() const;
};

enum class ExportCommand { Run, Help, Version, Usage };

struct ExportArguments {
    ExportCommand command = ExportCommand::Usage;
    ExportOptions options;
    QString error; // for ExportCommand::Usage: what is wrong
};

// The memory one helper process is given room for when the default number of helpers is
// chosen: a typical input takes 70-100 MB, the largest project about twice that.
constexpr qint64 EXPORT_HELPER_BYTES = qint64(256) << 20;

// The default --jobs: one helper per core, but no more than the memory the system has
// available gives room for (at least one). availableBytes < 0: not known, the cores alone.
int g_defaultExportJobs(int cores, qint64 availableBytes);

// The memory available to new processes, from the text of /proc/meminfo (its MemAvailable
// line, in kB); -1 when the text has no such line.
qint64 g_memAvailableBytes(const QByteArray& meminfo);

// Parses the arguments (the first is the program's name). defaultJobs is the number of cores.
// Whether a target is a directory is decided here: an existing directory, or a path ending in
// '/'. Wrong usage gives ExportCommand::Usage with the reason.
ExportArguments g_parseExportArguments(const QStringList& arguments, int defaultJobs);

// The short usage lines (after a usage error) and the whole help (--help).
QString g_exportUsageText();
QString g_exportHelpText();

// A local date and time as --from and --to take it: "YYYY-MM-DD", "YYYY-MM-DD hh:mm" or
// "YYYY-MM-DDThh:mm", each time optionally with ":ss". A date alone stands for the start of
// its day, or with endOfDay for its last millisecond. Times that occur twice (autumn) are
// the earlier instant, times in the spring gap take the offset before the gap, as in the
// imports. False for any other text.
bool g_parseLocalDateTime(const QString& text, bool endOfDay, qint64* msecs);

// One result line per input, as printed on standard output. Line breaks in a message become
// blanks; every other control character of a path or message is shown as an escape
// (g_terminalText), so that each result stays one line and no name reaches the terminal as a
// command.
QString g_exportOkLine(const QString& input, const QStringList& outputs);
QString g_exportFailLine(const QString& input, const QString& message);
// A message for one line of standard error: line breaks as blanks, control characters as
// escapes.
QString g_exportMessageText(const QString& message);
// The progress line on a terminal: "[done/total] name", control characters of the name shown
// as escapes.
QString g_exportProgressText(int done, int total, const QString& name);

// 0 when every input succeeded, 1 when some failed (usage errors are 2, before any input).
constexpr int EXPORT_EXIT_OK = 0;
constexpr int EXPORT_EXIT_FAILED = 1;
constexpr int EXPORT_EXIT_USAGE = 2;
int g_exportExitStatus(int failed);
