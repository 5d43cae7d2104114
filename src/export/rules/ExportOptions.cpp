/*
 * Turns the exporter's command line into an ExportArguments value, and words the result lines and
 * exit status of a run. g_parseExportArguments registers the options, settles help and version,
 * and then hands one ExportOptions through a chain of read steps, each of which fills its own
 * fields or gives a reason that becomes a Usage result. The order matters: the analysis options
 * are read after the outputs because they depend on them, and the check of the run as a whole
 * comes last. The functions for memory, job count, local time and output lines keep no state and
 * can be called on their own.
 */
#include "ExportOptions.h"

#include "ExportLimits.h"
#include "import/ImportCommon.h"
#include "plan/PlainText.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

// The order must be that of ExportFormat: g_exportFormatName indexes this table with the enum's
// value, and readOutputs uses the same index for ExportOptions::targets. A format added to one
// needs its place in the other, and EXPORT_FORMATS raised.
const char* const FORMAT_NAMES[EXPORT_FORMATS] = {"pdf", "png", "svg", "gpx", "csv"};

// The option names of the help; the parser knows them by these.
const QString OPT_SIZE = QStringLiteral("size");
const QString OPT_SETS = QStringLiteral("sets");
const QString OPT_FROM = QStringLiteral("from");
const QString OPT_TO = QStringLiteral("to");
const QString OPT_ANSWER = QStringLiteral("answer");
const QString OPT_LANG = QStringLiteral("lang");
const QString OPT_JOBS = QStringLiteral("jobs");
const QString OPT_CHECK = QStringLiteral("check");
const QString OPT_HELP = QStringLiteral("help");
const QString OPT_VERSION = QStringLiteral("version");
const QString OPT_WORKER = QStringLiteral("worker");
const QString OPT_LIMIT = QStringLiteral("limit");
const QString OPT_PATTERN = QStringLiteral("pattern");
const QString OPT_JOIN = QStringLiteral("join");
const QString OPT_REPORT = QStringLiteral("report");

// The options in the result are the defaults; whatever was read before the error is dropped. The
// read steps may therefore leave half-filled fields behind when they fail.
ExportArguments usage(const QString& error)
{
    ExportArguments a;
    a.command = ExportCommand::Usage;
    a.error = error;
    return a;
}

// The single value of an option; false (with the reason) when it is given more than once.
bool singleValue(const QCommandLineParser& parser, const QString& name, QString* value, QString* error)
{
    // The list is empty for an option that was not given. The value is then an empty string and
    // the call still succeeds, so callers ask isSet() to tell an absent option from an empty one.
    const QStringList values = parser.values(name);
    if (values.size() > 1) {
        *error = QStringLiteral("--%1 is given more than once").arg(name);
        return false;
    }
    *value = values.value(0);
    return true;
}

// "1480x1046" gives 1480 by 1046, while "63x100" fails on the lower bound. The x must be a small
// letter without blanks around it, and five digits always fit an int. *size is written on success
// only.
bool parseSize(const QString& text, QSize* size)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < EXPORT_SIZE_MIN || w > EXPORT_SIZE_MAX || h < EXPORT_SIZE_MIN || h > EXPORT_SIZE_MAX)
        return false;
    *size = QSize(w, h);
    return true;
}

// "3, 1,3" gives 3 and 1: blanks around a number are dropped, a repeated number counts once, and
// the order of first mention stays. An empty part, as in "1,,2" or in an empty text, is no number
// and fails the whole list.
bool parseSets(const QString& text, QVector<int>* sets)
{
    sets->clear();
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        bool ok = false;
        const int set = part.trimmed().toInt(&ok);
        if (!ok || set < 0 || set >= MAX_DATA_SETS)
            return false;
        if (!sets->contains(set))
            sets->append(set);
    }
    return !sets->isEmpty();
}

// For comparing paths by their text: "out.pdf" and "./x/../out.pdf" become the same string. The
// file need not exist, and symbolic links are not resolved.
QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The pair \r\n has to go first, or it would leave two blanks instead of one.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

QString g_exportFormatName(ExportFormat format)
{
    return QString::fromLatin1(FORMAT_NAMES[static_cast<int>(format)]);
}

bool ExportOptions::anyOutput() const
{
    for (const ExportTarget& t : targets) {
        if (t.given)
            return true;
    }
    return false;
}

// With 8 cores and 1 GiB available, 1 GiB / 256 MiB allows 4 helpers, so the result is 4. With 100
// MiB the division gives 0, which is raised to 1, and 300 cores are cut to EXPORT_JOBS_MAX.
int g_defaultExportJobs(int cores, qint64 availableBytes)
{
    const int byCores = qBound(1, cores, EXPORT_JOBS_MAX);
    if (availableBytes < 0)
        return byCores;
    // The bounding is done in 64 bits and narrowed afterwards, as the quotient itself need not fit
    // an int. byCores is at least 1, so the lower bound never exceeds the upper one.
    return int(qBound(qint64(1), availableBytes / EXPORT_HELPER_BYTES, qint64(byCores)));
}

// "MemAvailable:    2048 kB" gives 2048 << 10 = 2097152 bytes. The first line with the key
// decides: if its number cannot be read, the result is -1 and no later line is tried.
qint64 g_memAvailableBytes(const QByteArray& meminfo)
{
    static const QByteArray key("MemAvailable:");
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith(key))
            continue;
        QByteArray value = line.mid(key.size()).trimmed();
        // The unit is optional here; a bare number is taken as kB too.
        if (value.endsWith(" kB"))
            value.chop(3);
        bool ok = false;
        const qint64 kb = value.trimmed().toLongLong(&ok);
        // Beyond this the byte count would not fit: a damaged text, not a machine.
        if (!ok || kb < 0 || kb > (std::numeric_limits<qint64>::max() >> 10))
            return -1;
        return kb << 10;
    }
    return -1;
}

namespace {

void addExportOptions(QCommandLineParser& parser)
{
    // A single dash introduces one-letter options, so -pdf is read as p, d and f and refused as
    // unknown, not taken for --pdf.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const char* name : FORMAT_NAMES)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("path")));
    // The value name given as the last argument is what makes the parser expect a value. Options
    // registered without one, such as --check or --join, are plain switches.
    for (const QString& name : {OPT_SIZE, OPT_SETS, OPT_FROM, OPT_TO, OPT_ANSWER, OPT_LANG, OPT_JOBS})
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(OPT_CHECK));
    // Two names for one option: isSet(OPT_HELP) is true for -h as well.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), OPT_HELP}));
    parser.addOption(QCommandLineOption(OPT_VERSION));
    parser.addOption(QCommandLineOption(OPT_WORKER));
    parser.addOption(QCommandLineOption(OPT_LIMIT, QString(), QStringLiteral("limit")));
    parser.addOption(QCommandLineOption(OPT_PATTERN, QString(), QStringLiteral("set")));
    parser.addOption(QCommandLineOption(OPT_JOIN));
    parser.addOption(QCommandLineOption(OPT_REPORT, QString(), QStringLiteral("file")));
}

// --join and --report.
bool readFleetOptions(const QCommandLineParser& parser, ExportOptions& o, QString* error)
{
    o.join = parser.isSet(OPT_JOIN);
    if (!singleValue(parser, OPT_REPORT, &o.report, error))
        return false;
    o.hasReport = parser.isSet(OPT_REPORT);
    // An option can be set and still be empty, as with --report= or a quoted empty argument.
    if (o.hasReport && o.report.isEmpty()) {
        *error = QStringLiteral("--report needs a file, or - for standard output");
        return false;
    }
    return true;
}

// --pdf, --png, --svg, --gpx, --csv. Each step below stops at the first wrong option, with
// the reason in *error.
bool readOutputs(const QCommandLineParser& parser, ExportOptions& o, QString* error)
{
    QString value;
    for (int f = 0; f < EXPORT_FORMATS; ++f) {
        const QString name = QString::fromLatin1(FORMAT_NAMES[f]);
        if (!singleValue(parser, name, &value, error))
            return false;
        // A format that was not asked for keeps its default target, whose given is false;
        // anyOutput and checkRun go by that flag.
        if (!parser.isSet(name))
            continue;
        if (value.isEmpty()) {
            *error = QStringLiteral("--%1 needs a file or directory").arg(name);
            return false;
        }
        ExportTarget& t = o.targets[f];
        t.given = true;
        t.path = value;
        // "out/" counts as a directory even before it exists, whereas "out" does so only if a
        // directory of that name is there at this moment.
        t.directory = value.endsWith(QLatin1Char('/')) || QFileInfo(value).isDir();
    }
    return true;
}

// --size, --sets, --from and --to.
bool readChartOptions(const QCommandLineParser& parser, ExportOptions& o, QString* error)
{
    QString value;
    if (!singleValue(parser, OPT_SIZE, &value, error))
        return false;
    // parseSize is asked only for an option that was given, as the empty value of an absent one
    // would be refused; without --size the default size stays. In the message the user's text is
    // inserted last, so that a "%1" in it is not replaced by a later arg().
    if (parser.isSet(OPT_SIZE) && !parseSize(value, &o.size)) {
        *error = QStringLiteral("--size takes WIDTHxHEIGHT, each %1 to %2 pixels, not \"%3\"")
                     .arg(EXPORT_SIZE_MIN)
                     .arg(EXPORT_SIZE_MAX)
                     .arg(value);
        return false;
    }
    if (!singleValue(parser, OPT_SETS, &value, error))
        return false;
    // hasSets keeps "no --sets" apart from a list, as an empty list alone would not say whether
    // the option was given.
    o.hasSets = parser.isSet(OPT_SETS);
    if (o.hasSets && !parseSets(value, &o.sets)) {
        *error = QStringLiteral("--sets takes data set numbers 0 to %1 separated by commas, not \"%2\"")
                     .arg(MAX_DATA_SETS - 1)
                     .arg(value);
        return false;
    }
    for (const QString& name : {OPT_FROM, OPT_TO}) {
        if (!singleValue(parser, name, &value, error))
            return false;
        if (!parser.isSet(name))
            continue;
        // This one flag picks both the meaning of a bare date and the fields to fill. Given the
        // same day, --from takes its start and --to its last millisecond, so together they cover
        // the whole day.
        const bool to = name == OPT_TO;
        qint64 ms = 0;
        if (!g_parseLocalDateTime(value, to, &ms)) {
            *error = QStringLiteral("--%1 takes a local date and time YYYY-MM-DD[ hh:mm[:ss]], not \"%2\"")
                         .arg(name, value);
            return false;
        }
        (to ? o.range.hasTo : o.range.hasFrom) = true;
        (to ? o.range.to : o.range.from) = ms;
    }
    // Compared only when both ends are given, because the 0 of an absent end is not a time the
    // user chose. Equal ends pass.
    if (o.range.hasFrom && o.range.hasTo && o.range.from > o.range.to) {
        *error = QStringLiteral("--from lies after --to");
        return false;
    }
    return true;
}

// --answer, --lang and --jobs.
bool readRunOptions(const QCommandLineParser& parser, ExportOptions& o, QString* error)
{
    QString value;
    if (!singleValue(parser, OPT_ANSWER, &value, error))
        return false;
    if (parser.isSet(OPT_ANSWER)) {
        // The comparison is exact: "Yes" or "y" is refused, not read as no.
        if (value != QLatin1String("yes") && value != QLatin1String("no")) {
            *error = QStringLiteral("--answer takes yes or no, not \"%1\"").arg(value);
            return false;
        }
        o.answer = value == QLatin1String("yes");
    }
    if (!singleValue(parser, OPT_LANG, &value, error))
        return false;
    if (parser.isSet(OPT_LANG)) {
        if (value != QLatin1String("en") && value != QLatin1String("de")) {
            *error = QStringLiteral("--lang takes en or de, not \"%1\"").arg(value);
            return false;
        }
        o.language = value;
    }
    if (!singleValue(parser, OPT_JOBS, &value, error))
        return false;
    if (parser.isSet(OPT_JOBS)) {
        bool ok = false;
        // toInt() puts 0 into o.jobs for a text that is no number. That does no harm, since the
        // error return discards the options. Without --jobs the default set by
        // g_parseExportArguments stays.
        o.jobs = value.toInt(&ok);
        if (!ok || o.jobs < 1 || o.jobs > EXPORT_JOBS_MAX) {
            *error = QStringLiteral("--jobs takes a number from 1 to %1, not \"%2\"").arg(EXPORT_JOBS_MAX).arg(value);
            return false;
        }
    }
    return true;
}

// --limit, each time it is given, and --pattern.
bool readAnalysisOptions(const QCommandLineParser& parser, ExportOptions& o, QString* error)
{
    // values() holds every --limit in the order given, unlike the options read through
    // singleValue, which may appear once.
    for (const QString& value : parser.values(OPT_LIMIT)) {
        ClimateLimit limit;
        if (!g_parseExportLimit(value, &limit)) {
            *error = QStringLiteral("--limit takes SET>VALUE:DURATION or SET<VALUE:DURATION (SET 0 to %1, DURATION "
                                    "like 30min, 2h or 1d), not \"%2\"")
                         .arg(MAX_DATA_SETS - 1)
                         .arg(value);
            return false;
        }
        // The two lists grow together, so limitTexts[i] is the text that limits[i] was parsed
        // from. Anything that adds or removes a limit must keep them in step.
        o.limits.append(limit);
        o.limitTexts.append(value);
    }
    QString value;
    if (!singleValue(parser, OPT_PATTERN, &value, error))
        return false;
    // Returning here leaves patternSet at -1, its value for "no pattern".
    if (!parser.isSet(OPT_PATTERN))
        return true;
    bool ok = false;
    o.patternSet = value.toInt(&ok);
    if (!ok || o.patternSet < 0 || o.patternSet >= MAX_DATA_SETS) {
        *error
            = QStringLiteral("--pattern takes a data set number 0 to %1, not \"%2\"").arg(MAX_DATA_SETS - 1).arg(value);
        return false;
    }
    // Relies on readOutputs having filled the targets. "--pattern 2 --csv x" fails here, as only
    // PNG and SVG show the pattern; a worker is exempt because its outputs are not on its command
    // line.
    if (!o.worker && !o.targets[int(ExportFormat::Png)].given && !o.targets[int(ExportFormat::Svg)].given) {
        *error = QStringLiteral("--pattern needs --png or --svg");
        return false;
    }
    return true;
}

// What a run needs as a whole: inputs, something to do, and no file named by two outputs.
bool checkRun(const ExportOptions& o, QString* error)
{
    if (o.inputs.isEmpty()) {
        *error = QStringLiteral("no INPUT given");
        return false;
    }
    // --join, --limit and the chart options do not count as something to do: they shape an output
    // or report but ask for none.
    if (!o.anyOutput() && !o.check && !o.hasReport) {
        *error = QStringLiteral("nothing to do: give --pdf, --png, --svg, --gpx, --csv, --check or --report");
        return false;
    }
    // Each pair of formats is compared once, as g starts behind f. "--pdf out --png ./out" is
    // refused when out is not a directory, because one file would overwrite the other. Directories
    // may coincide, since the files in them differ by extension.
    for (int f = 0; f < EXPORT_FORMATS; ++f) {
        for (int g = f + 1; g < EXPORT_FORMATS; ++g) {
            const ExportTarget& a = o.targets[f];
            const ExportTarget& b = o.targets[g];
            if (a.given && b.given && !a.directory && !b.directory && absoluteClean(a.path) == absoluteClean(b.path)) {
                *error = QStringLiteral("--%1 and --%2 name the same file")
                             .arg(g_exportFormatName(g_exportFormat(f)), g_exportFormatName(g_exportFormat(g)));
                return false;
            }
        }
    }
    return true;
}

} // namespace

ExportArguments g_parseExportArguments(const QStringList& arguments, int defaultJobs)
{
    QCommandLineParser parser;
    addExportOptions(parser);
    // parse() hands an error back, where QCommandLineParser::process() would print it and end the
    // program. Unknown options and missing values end here, even when --help is given too.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // Asked before any value is looked at, so "--help --size abc" still shows the help. With both
    // switches given, help wins over version.
    if (parser.isSet(OPT_HELP))
        return ExportArguments{ExportCommand::Help, ExportOptions(), QString()};
    if (parser.isSet(OPT_VERSION))
        return ExportArguments{ExportCommand::Version, ExportOptions(), QString()};

    ExportArguments result;
    result.command = ExportCommand::Run;
    // A reference into result: the steps below fill the value that is returned.
    ExportOptions& o = result.options;
    // Has to be set before readAnalysisOptions and checkRun, which both relax their rules for a
    // worker.
    o.worker = parser.isSet(OPT_WORKER);
    o.inputs = parser.positionalArguments();
    o.check = parser.isSet(OPT_CHECK);
    // A default of 0 becomes 1, and one of 1000 becomes EXPORT_JOBS_MAX. readRunOptions replaces
    // it when --jobs is given, so this line must come first.
    o.jobs = qBound(1, defaultJobs, EXPORT_JOBS_MAX);
    QString error;
    // With several mistakes on the command line, the order of these calls decides which one is
    // reported, not the order in which the user typed them.
    if (!readOutputs(parser, o, &error) || !readChartOptions(parser, o, &error) || !readRunOptions(parser, o, &error)
        || !readFleetOptions(parser, o, &error))
        return usage(error);
    // Must follow readOutputs, as the rule for --pattern looks at the PNG and SVG targets.
    if (!readAnalysisOptions(parser, o, &error))
        return usage(error);
    // A helper process gets its inputs and outputs job by job.
    if (!o.worker && !checkRun(o, &error))
        return usage(error);
    return result;
}

// Written by hand: an option added to addExportOptions does not appear here or in the help by
// itself. --worker is accepted by the parser but named in neither text.
QString g_exportUsageText()
{
    return QStringLiteral("usage: lumentrax-export [--pdf P] [--png P] [--svg P] [--gpx P] [--csv P] [--check]\n"
                          "                        [--size WxH] [--sets N,N...] [--from TIME] [--to TIME]\n"
                          "                        [--answer yes|no] [--lang en|de] [--jobs N] [--join]\n"
                          "                        [--report FILE|-] [--limit SET>VALUE:DURATION]... [--pattern SET]\n"
                          "                        INPUT...\n"
                          "Try 'lumentrax-export --help' for more.\n");
}

QString g_exportHelpText()
{
    // The defaults in this text (1480x1046, no, en) are literals and have to follow
    // EXPORT_DEFAULT_SIZE and the initial values in ExportOptions. The doubled backslashes near
    // the end print as \n and \x1b instead of being control characters.
    return QStringLiteral("Usage: lumentrax-export [options] INPUT...\n"
                          "Writes the charts, projects and samples of room-climate controller recordings\n"
                          "without a window, as the Lumentrax program would.\n"
                          "\n"
                          "INPUT is a project (.gpx), a recording (a controller CSV export with its airDomo\n"
                          "side files, a binary sampling log with its side logs, an airDomo-VIS CSV export),\n"
                          "or a directory of them. Directories are read without their subdirectories; airDomo\n"
                          "side files are read with their recording, not as inputs of their own. The kind of\n"
                          "a file is told by its content, else by its extension. Of a directory that is also\n"
                          "an output directory, the files this tool writes there (named after another file of\n"
                          "it, with the extension of a format written there) are not inputs.\n"
                          "\n"
                          "Outputs (at least one of them, --check or --report). P is the FILE of a single\n"
                          "input, or a DIR (an existing directory, or a path ending in '/', which is\n"
                          "created) that gets a file per input named after it with the format's extension;\n"
                          "\"-2\", \"-3\", ... are added where two inputs would share a name or an input\n"
                          "would be overwritten.\n"
                          "  --pdf P          the page that Export PDF writes: A4 landscape, the chart and,\n"
                          "                   for airDomo recordings, the controller parameters\n"
                          "  --png P          the chart as the program's window shows it, as a picture\n"
                          "  --svg P          the same chart as vector graphics\n"
                          "  --gpx P          the project file; an older file is kept as .bak, as Save does\n"
                          "  --csv P          the charted samples of the shown data sets: a time column in\n"
                          "                   ISO 8601 local time with its UTC offset, then one column per\n"
                          "                   data set headed by its name and unit; missing values are empty;\n"
                          "                   a heading that starts with =, +, -, @, a tab or a carriage return\n"
                          "                   gets a leading ' (no spreadsheet formula)\n"
                          "  --check          a report on each recording, beneath its result line\n"
                          "  --report FILE    the same as JSON, one line per input in input order (path, ok\n"
                          "                   or error, data sets, time range, interval, state log, the\n"
                          "                   recording check's findings, time in each controller state);\n"
                          "                   - writes the lines to standard output and the result lines\n"
                          "                   to standard error. The fields are listed in the manual page\n"
                          "\n"
                          "Chart:\n"
                          "  --size WxH       size of the PNG and SVG chart in pixels (default 1480x1046)\n"
                          "  --sets N,N...    the shown data sets, counted from 0; the others are hidden\n"
                          "                   (default: as the recording or project shows them)\n"
                          "  --from TIME      start of the charted range, in local time:\n"
                          "  --to TIME        YYYY-MM-DD, YYYY-MM-DD hh:mm or YYYY-MM-DD hh:mm:ss (or with T\n"
                          "                   between date and time); a date alone is the start of that day\n"
                          "                   for --from and its end for --to. As in Choose Data, the range\n"
                          "                   runs from the first to the last sample within it and must hold\n"
                          "                   at least 16 samples\n"
                          "\n"
                          "Analyses:\n"
                          "  --limit SET>VALUE:DURATION, --limit SET<VALUE:DURATION\n"
                          "                   a limit on data set SET: the episodes in which its values lie\n"
                          "                   above (>) or below (<) VALUE for at least DURATION (a whole\n"
                          "                   number and s, min, h or d: 30min, 6h, 1d). --check prints for\n"
                          "                   each limit the episodes, their total time and the longest; the\n"
                          "                   charts shade the episodes in the data set's colour. May be\n"
                          "                   given several times; quote it, as < and > are the shell's\n"
                          "  --pattern SET    --png and --svg show the daily pattern of data set SET in place\n"
                          "                   of the chart: a row a day, a column a time of day\n"
                          "\n"
                          "Run:\n"
                          "  --answer yes|no  the answer to every question an import asks (loading the\n"
                          "                   airDomo side files, repairing a sampling log); default no\n"
                          "  --lang en|de     language of the messages and of the chart texts (default en)\n"
                          "  --jobs N         inputs exported at the same time (default: the number of cores,\n"
                          "                   fewer where the available memory has no room for them)\n"
                          "  --join           all inputs as one recording, in any order: their data sets must\n"
                          "                   match by name and unit; samples of the same time are taken\n"
                          "                   once (the first input's value kept); the outputs are named\n"
                          "                   after the first input. A mismatch fails the run (status 1)\n"
                          "  -h, --help       this help\n"
                          "  --version        the version\n"
                          "\n"
                          "All outputs of an input are written to temporary files beside their targets and put\n"
                          "in place only when every one of them succeeded, so an input that fails leaves\n"
                          "nothing behind and older files as they were. Only regular files are replaced: a\n"
                          "link at an output's name, to a file or to nothing, fails the input.\n"
                          "\n"
                          "One result line per input on standard output, in the order of the inputs:\n"
                          "  ok  INPUT -> OUTPUT, OUTPUT...\n"
                          "  FAIL INPUT: message\n"
                          "Control characters in paths, names and messages are shown as escapes (\\n, \\x1b).\n"
                          "Questions an import asked, with their answers, and its warnings go to standard\n"
                          "error; so does a progress line when standard error is a terminal.\n"
                          "\n"
                          "Exit status: 0 when every input was exported, 1 when some failed, 2 for wrong usage.\n");
}

bool g_parseLocalDateTime(const QString& text, bool endOfDay, qint64* msecs)
{
    // Hour and minute come together or not at all, and the seconds only after them: "2024-03-05
    // 14:30" matches, "2024-03-05 14" does not.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[ T]([0-9]{2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits only; this refuses days the calendar lacks, such as 2023-02-29.
    if (!date.isValid())
        return false;
    // A group that took no part in the match is captured as an empty string, so an empty hour
    // means a date alone.
    const bool hasTime = !m.captured(4).isEmpty();
    // For a date alone the time fields are not assigned below, so CivilTime's own defaults have to
    // mean midnight.
    lximport::CivilTime t;
    if (hasTime) {
        t.hour = m.captured(4).toInt();
        t.minute = m.captured(5).toInt();
        t.second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        // 24:00 and a leap second of 60 are refused.
        if (t.hour > 23 || t.minute > 59 || t.second > 59)
            return false;
    }
    // The end of a day is found as the start of the next day less 1 ms: 2024-12-31 moves to
    // 2025-01-01 00:00, and the subtraction gives 23:59:59.999 of the 31st. A time typed by the
    // user is never moved, even with endOfDay.
    const bool nextDay = !hasTime && endOfDay;
    if (nextDay)
        date = date.addDays(1);
    // The date fields are copied after addDays(), or the last millisecond would belong to the day
    // before.
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    lximport::LocalTimeConverter clock;
    *msecs = clock.toMSecs(t, 0, false) - (nextDay ? 1 : 0);
    return true;
}

QString g_exportOkLine(const QString& input, const QStringList& outputs)
{
    // A run with --check or --report alone writes no files, so the line ends without an arrow.
    if (outputs.isEmpty())
        return QStringLiteral("ok  %1").arg(g_terminalText(input));
    // Both texts go in with one arg() call, so a "%2" in the input's path is printed as it stands.
    return QStringLiteral("ok  %1 -> %2").arg(g_terminalText(input), g_terminalText(outputs.join(QLatin1String(", "))));
}

QString g_exportFailLine(const QString& input, const QString& message)
{
    return QStringLiteral("FAIL %1: %2").arg(g_terminalText(input), g_exportMessageText(message));
}

QString g_exportMessageText(const QString& message)
{
    // The line breaks must be replaced first: g_terminalText shows control characters as escapes
    // and would leave no break to turn into a blank.
    return g_terminalText(oneLine(message));
}

QString g_exportProgressText(int done, int total, const QString& name)
{
    // The name comes last in the chain, so that a "%1" or "%2" in a file name is not filled by
    // another arg().
    return QStringLiteral("[%1/%2] %3").arg(done).arg(total).arg(g_terminalText(name));
}

int g_exportExitStatus(int failed)
{
    // The number of failures itself is not returned: an exit status keeps only 8 bits on Unix, and
    // 256 failures would read as success.
    return failed == 0 ? EXPORT_EXIT_OK : EXPORT_EXIT_FAILED;
}
