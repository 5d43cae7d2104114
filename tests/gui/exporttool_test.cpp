// lumentrax-export as a process: a batch over the demo recordings with a damaged file among
// them, the questions' answer, shown sets and range, the language of the messages, wrong
// usage, and outputs that replace older files whole or not at all.

#include "ExportToolSupport.h"
#include "TestSupport.h"
#include "model/ProjectFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

namespace {

// The demo recordings in rec/: a controller CSV export of six data sets, an airDomo house
// (the CSV set with its side files, the binary log set, the airDomo-VIS export) and a project
// cut short.
class ExportTool : public ::testing::Test {
protected:
    // Runs once for the whole suite. The tests share these recordings, so they must not change
    // them; what they export goes into other directories.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir();
        // The demo tool writes into rec/, so the directory is made first.
        QDir(dir_->path()).mkpath(QStringLiteral("rec"));
        // Seven days at 600 seconds a step give 7 * 144 = 1008 samples, the count the tests expect
        // of each recording.
        runDemo({QStringLiteral("--columns"), QStringLiteral("6"), QStringLiteral("--days"), QStringLiteral("7"),
            QStringLiteral("--step"), QStringLiteral("600"), QStringLiteral("--out"), path("rec/typical.csv")});
        // One run writes both the house and a project. The project stays outside rec/, as the
        // source of the damaged file and as a second input for the usage test.
        runDemo({QStringLiteral("--days"), QStringLiteral("7"), QStringLiteral("--step"), QStringLiteral("600"),
            QStringLiteral("--airdomo"), path("rec/house"), QStringLiteral("--project"), path("whole.gpx")});
        // The first 4000 bytes only, so the file begins like a real project and then ends too
        // early.
        writeFile(path("rec/broken.gpx"), readFile(path("whole.gpx")).left(4000));
    }
    static void TearDownTestSuite()
    {
        // Deleting the object also removes the directory with all recordings and exports in it.
        delete dir_;
        dir_ = nullptr;
    }
    static QString path(const char* relative) { return dir_->filePath(QString::fromUtf8(relative)); }
    static QString root() { return dir_->path(); }

    // Valid only between SetUpTestSuite and TearDownTestSuite; path() and root() dereference it
    // without a check.
    static QTemporaryDir* dir_;
};

QTemporaryDir* ExportTool::dir_ = nullptr;

// Hidden entries and directories are listed too, so a leftover temporary file shows up in a
// comparison. Names come sorted, upper case before lower case.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A failed load is reported as a test failure, but the model is returned all the same, so callers
// never get a null pointer.
std::unique_ptr<ModelBuffers> loadProject(const QString& file)
{
    auto model = std::make_unique<ModelBuffers>();
    SilentJobHost host;
    const JobResult r = loadProjectFile(file, model->ref(), host);
    EXPECT_TRUE(r.ok) << qPrintable(file) << ": " << qPrintable(r.message);
    return model;
}

// The text has no offset, so Qt reads it as local time and the result depends on the time zone the
// test runs in.
qint64 localMs(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toMSecsSinceEpoch();
}

TEST_F(ExportTool, BatchOverTheDemoRecordingsWithADamagedFile)
{
    // Each format gets a directory as its target, marked by the slash added below; the file name
    // then comes from the input.
    const QStringList formats
        = {QStringLiteral("--pdf"), QStringLiteral("--png"), QStringLiteral("--gpx"), QStringLiteral("--csv")};
    // rec/house is a directory and stands for three recordings, so three arguments give five
    // result lines.
    const QStringList inputs
        = {QStringLiteral("rec/typical.csv"), QStringLiteral("rec/house"), QStringLiteral("rec/broken.gpx")};
    // All cores, and one input at a time: the same results.
    ToolRun runs[2];
    const QString outs[2] = {QStringLiteral("all"), QStringLiteral("one")};
    for (int k = 0; k < 2; ++k) {
        QStringList args;
        for (const QString& f : formats)
            args << f << outs[k] + QLatin1Char('/');
        if (k == 1)
            args << QStringLiteral("--jobs") << QStringLiteral("1");
        runs[k] = runExport(args + inputs, root());
        // One failed input makes the status 1, although the other four were written.
        EXPECT_EQ(1, runs[k].exitCode) << qPrintable(runs[k].err);
    }

    const QString files = QStringLiteral("all/%1.pdf, all/%1.png, all/%1.gpx, all/%1.csv");
    // Results are expected in the order of the arguments, and by name within the directory, no
    // matter which job ends first.
    const QStringList expected = {
        QStringLiteral("ok  rec/typical.csv -> ") + files.arg(QStringLiteral("typical")),
        QStringLiteral("ok  rec/house/DEMO_TS01.CSV -> ") + files.arg(QStringLiteral("DEMO_TS01")),
        QStringLiteral("ok  rec/house/KV_SA_01.LOG -> ") + files.arg(QStringLiteral("KV_SA_01")),
        QStringLiteral("ok  rec/house/airDomo-VIS.csv -> ") + files.arg(QStringLiteral("airDomo-VIS")),
        QStringLiteral("FAIL rec/broken.gpx: Error in Lumentrax project!"),
    };
    EXPECT_EQ(expected, runs[0].lines());
    // replace() changes runs[0].out itself, so checks that need the all/ names have to come before
    // this line.
    EXPECT_EQ(runs[0].out.replace(QLatin1String("all/"), QLatin1String("one/")), runs[1].out);
    // The airDomo recordings asked whether to load their side files; the default answer is no.
    EXPECT_EQ(2, runs[0].err.count(QLatin1String("Try to load the state and settings information too? -> no")))
        << qPrintable(runs[0].err);

    // Four inputs written, nothing for the damaged one, no temporary file left.
    QStringList written;
    for (const char* base : {"DEMO_TS01", "KV_SA_01", "airDomo-VIS", "typical"}) {
        for (const char* ext : {"csv", "gpx", "pdf", "png"})
            written << QStringLiteral("%1.%2").arg(QLatin1String(base), QLatin1String(ext));
    }
    // Four names with four endings, brought into the order in which entries() returns them.
    written.sort();
    // An exact match, so it proves both that broken.gpx left nothing behind and that no temporary
    // file remained.
    EXPECT_EQ(written, entries(path("all")));
    // The pictures and samples byte for byte (the page and the project carry the time they
    // were written).
    for (const QString& name : written) {
        if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".csv"))) {
            EXPECT_EQ(readFile(path("all/") + name), readFile(path("one/") + name)) << qPrintable(name);
        }
    }

    // Each file is what it claims to be.
    const struct {
        const char* base;
        int sets;
        int samples;
    } outputs[] = {{"typical", 6, 1008}, {"DEMO_TS01", 12, 1008}, {"KV_SA_01", 12, 1008}, {"airDomo-VIS", 6, 1008}};
    for (const auto& o : outputs) {
        const QString base = path("all/") + QLatin1String(o.base);
        EXPECT_TRUE(readFile(base + QStringLiteral(".pdf")).startsWith("%PDF")) << o.base;
        EXPECT_EQ(QSize(1480, 1046), QImage(base + QStringLiteral(".png")).size()) << o.base;
        auto model = loadProject(base + QStringLiteral(".gpx"));
        EXPECT_EQ(o.sets, model->settings.dataCount) << o.base;
        const QByteArray csv = readFile(base + QStringLiteral(".csv"));
        // One line break for each sample and one for the header: 1009 for 1008 samples.
        EXPECT_EQ(o.samples + 1, csv.count('\n')) << o.base;
        // The header starts with the time column, so it has as many commas as there are sets.
        EXPECT_EQ(o.sets, csv.left(csv.indexOf('\n')).count(',')) << o.base;
    }
}

TEST_F(ExportTool, DemoAirDomoCardStatesItsIntervalInSeconds)
{
    // The demo project comes from the CSV set with its side files, recorded every 10 minutes.
    auto model = loadProject(path("whole.gpx"));
    EXPECT_EQ(1, model->settings.hasStateLog);
    EXPECT_EQ(600, model->parameters->interval);
}

TEST_F(ExportTool, AnswerSetsRangeAndCheck)
{
    QTemporaryDir out;
    const QString gpx = out.filePath(QStringLiteral("one.gpx"));
    const QString csv = out.filePath(QStringLiteral("one.csv"));
    const QString svg = out.filePath(QStringLiteral("one.svg"));
    // With a single recording the targets may be plain file names. The set numbers count from 0: 1
    // and 4 are Temp Aussen and Temp Innen. The end is a date without a time.
    const ToolRun run = runExport({QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("--check"),
        QStringLiteral("--gpx"), gpx, QStringLiteral("--csv"), csv, QStringLiteral("--svg"), svg,
        QStringLiteral("--size"), QStringLiteral("800x600"), QStringLiteral("--sets"), QStringLiteral("1,4"),
        QStringLiteral("--from"), QStringLiteral("2024-10-08 00:00"), QStringLiteral("--to"),
        QStringLiteral("2024-10-09"), path("rec/house/DEMO_TS01.CSV")});
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.err);
    const QStringList lines = run.lines();
    ASSERT_FALSE(lines.isEmpty());
    // The picture is named first although --svg came last, so the line does not follow the order
    // of the arguments.
    EXPECT_EQ(QStringLiteral("ok  %1 -> %2, %3, %4").arg(path("rec/house/DEMO_TS01.CSV"), svg, gpx, csv), lines[0]);
    // The side files were loaded: the report beneath the result line counts the state log.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Data sets: 12"))) << qPrintable(run.out);
    // All 1008 entries: the report counts the whole log, not just the two days asked for.
    EXPECT_TRUE(lines.contains(QStringLiteral("  State log: 1008 entries"))) << qPrintable(run.out);
    EXPECT_TRUE(run.err.contains(QLatin1String("-> yes")));

    auto model = loadProject(gpx);
    const settingsT& s = model->settings;
    EXPECT_EQ(1, s.hasStateLog);
    // The project keeps all its sets; --sets only decides which of them are switched on.
    for (int i = 0; i < s.dataCount; ++i)
        EXPECT_EQ(i == 1 || i == 4, (s.lineFlags[i] & LINE_ENABLED) != 0) << i;
    EXPECT_EQ(localMs("2024-10-08T00:00:00"), s.beginTime);
    // An end given as a date alone includes that whole day, up to its last sample at 23:50. With
    // the start at midnight this makes two days, or 288 samples.
    EXPECT_EQ(localMs("2024-10-09T23:50:00"), s.endTime);
    EXPECT_EQ(s.beginTime, s.viewBegin);
    EXPECT_EQ(s.endTime, s.viewEnd);
    EXPECT_EQ(2 * 144, s.rangeCount);

    // The chart as vector graphics of the size asked, with the shown sets' legend.
    const QByteArray picture = readFile(svg);
    EXPECT_TRUE(picture.startsWith("<?xml"));
    EXPECT_TRUE(picture.contains("viewBox=\"0 0 800 600\""));
    EXPECT_TRUE(picture.contains("Temp Aussen") && picture.contains("Temp Innen"));
    // Sets that are switched off must not appear in the legend either.
    EXPECT_FALSE(picture.contains("rel. Feuchte"));

    const QList<QByteArray> rows = readFile(csv).split('\n');
    // 289 line breaks split the text into 290 parts. The check has to stop the test, as the rows
    // are read by index below.
    ASSERT_EQ(2 * 144 + 2, rows.size()); // the header, the rows, the empty end
    // The literals are split before each C because C is a hex digit: "\xB0C" would be read as one
    // longer escape. Only the two shown sets get a column.
    EXPECT_EQ(QByteArray("Time,Temp Aussen [\xC2\xB0"
                         "C],Temp Innen [\xC2\xB0"
                         "C]"),
        rows[0]);
    // The offset is part of the expected text, so the test needs a local time two hours ahead of
    // UTC in early October. Row 0 is the header, which makes row 2 * 144 the last sample.
    EXPECT_TRUE(rows[1].startsWith("2024-10-08T00:00:00+02:00,")) << rows[1].constData();
    EXPECT_TRUE(rows[2 * 144].startsWith("2024-10-09T23:50:00+02:00,")) << rows[2 * 144].constData();
}

TEST_F(ExportTool, MessagesInGerman)
{
    QTemporaryDir out;
    // The tool runs in root() with relative inputs, so the messages repeat the short names; the
    // output directory is given in full.
    const ToolRun run = runExport(
        {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--pdf"), out.path() + QLatin1Char('/'),
            QStringLiteral("rec/broken.gpx"), QStringLiteral("rec/missing.csv")},
        root());
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList({QStringLiteral("FAIL rec/broken.gpx: Fehler im Lumentrax Projekt!"),
                  QStringLiteral("FAIL rec/missing.csv: Datei oder Verzeichnis nicht gefunden")}),
        run.lines());
    // Both inputs fail, so not even an empty output may be left.
    EXPECT_TRUE(entries(out.path()).isEmpty());
}

TEST_F(ExportTool, GermanCheckReportIsGermanThroughout)
{
    // Without a runtime directory of the session, as in a plain shell or a build job: the
    // helpers get one of their own, gone again at the end, and nothing is said about it.
    QTemporaryDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    QTemporaryDir out;
    const ToolRun run
        = runExport({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--check"), QStringLiteral("--png"),
                        out.path() + QLatin1Char('/'), QStringLiteral("whole.gpx")},
            root(), env);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(QString(), run.err);
    EXPECT_EQ(QStringList(), entries(tmp.path()));
    const QStringList lines = run.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("  Pr\u00fcfung der Aufzeichnung:"))) << qPrintable(run.out);
    EXPECT_TRUE(lines.contains(QStringLiteral("  Zeit in jedem Steuerungszustand:"))) << qPrintable(run.out);
    EXPECT_FALSE(run.out.contains(QLatin1String("Recording check")));
    // One decimal mark: the missing values' shares and the states' shares both have commas.
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\\(\\d+,\\d+ %\\)")))) << qPrintable(run.out);
    EXPECT_FALSE(run.out.contains(QRegularExpression(QStringLiteral("\\d\\.\\d+ %")))) << qPrintable(run.out);
}

TEST_F(ExportTool, WrongUsageEndsWithStatus2)
{
    const QString csv = path("rec/typical.csv");
    const QString file = path("x.pdf");
    // Besides missing or malformed values, the list has calls whose parts are fine alone but
    // clash: a start after the end, two formats, two inputs or a directory of several recordings
    // for one file, and an output that would overwrite its own input. Set numbers run from 0 to
    // 15, so 16 is refused.
    const QStringList cases[] = {
        {},
        {csv},
        {QStringLiteral("--pdf"), file},
        {QStringLiteral("--pdf")},
        {QStringLiteral("--bogus"), QStringLiteral("--pdf"), file, csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--pdf"), file, csv},
        {QStringLiteral("--png"), file, QStringLiteral("--size"), QStringLiteral("10x10"), csv},
        {QStringLiteral("--png"), file, QStringLiteral("--size"), QStringLiteral("1480"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--sets"), QStringLiteral("0,16"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--sets"), QStringLiteral(""), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--lang"), QStringLiteral("fr"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--answer"), QStringLiteral("maybe"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--jobs"), QStringLiteral("0"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--from"), QStringLiteral("2024-02-30"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--from"), QStringLiteral("2024-10-09"), QStringLiteral("--to"),
            QStringLiteral("2024-10-08"), csv},
        {QStringLiteral("--pdf"), file, QStringLiteral("--png"), file, csv},
        {QStringLiteral("--pdf"), file, csv, path("whole.gpx")},
        {QStringLiteral("--pdf"), file, path("rec/house")},
        {QStringLiteral("--csv"), csv, csv},
    };
    for (const QStringList& args : cases) {
        const ToolRun run = runExport(args);
        // Status 2 keeps wrong usage apart from status 1, which means that an input failed.
        EXPECT_EQ(2, run.exitCode) << qPrintable(args.join(QLatin1Char(' ')));
        EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
        EXPECT_TRUE(run.err.contains(QLatin1String("usage: lumentrax-export"))) << qPrintable(run.err);
    }
    // Every case is refused before anything is written, so the shared target never comes into
    // being.
    EXPECT_FALSE(QFileInfo::exists(file));
    // The last case named the recording as its own output; its beginning must still be there.
    EXPECT_EQ(readFile(path("rec/typical.csv")).left(8), QByteArray("Klimavox"));

    // Help that was asked for is no error: it goes to the standard output with status 0.
    const ToolRun help = runExport({QStringLiteral("--help")});
    EXPECT_EQ(0, help.exitCode);
    EXPECT_TRUE(help.out.contains(QLatin1String("Exit status: 0")));
}

TEST_F(ExportTool, OutputsReplaceOlderFilesWholeOrNotAtAll)
{
    QTemporaryDir out;
    const QString dir = out.path() + QLatin1Char('/');
    const QString pdf = dir + QStringLiteral("typical.pdf");
    const QString png = dir + QStringLiteral("typical.png");
    const QString gpx = dir + QStringLiteral("typical.gpx");
    const QStringList args = {QStringLiteral("--pdf"), dir, QStringLiteral("--png"), dir, QStringLiteral("--gpx"), dir,
        path("rec/typical.csv")};
    // Sorted as entries() returns them. The .bak file is the older project, so it only appears
    // once a project was replaced.
    const QStringList names = {QStringLiteral("typical.bak"), QStringLiteral("typical.gpx"),
        QStringLiteral("typical.pdf"), QStringLiteral("typical.png")};

    // Older files are replaced; the older project is kept as the backup, as Save keeps it.
    writeFile(pdf, "old pdf");
    writeFile(png, "old png");
    writeFile(gpx, "old gpx");
    ToolRun run = runExport(args);
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.err);
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    EXPECT_FALSE(QImage(png).isNull());
    EXPECT_EQ(6, loadProject(gpx)->settings.dataCount);
    EXPECT_EQ(QByteArray("old gpx"), readFile(dir + QStringLiteral("typical.bak")));
    EXPECT_EQ(names, entries(out.path()));
    // From here on the project is the one the first run wrote; the failing runs must leave these
    // bytes alone.
    const QByteArray project = readFile(gpx);

    // A directory where the picture goes: the input fails, and the page and the project stay
    // the older ones.
    writeFile(pdf, "old pdf");
    ASSERT_TRUE(QFile::remove(png));
    ASSERT_TRUE(QDir().mkdir(png));
    // Only the picture cannot be written, yet the page and the project must not be replaced
    // either: the outputs of one input take effect together.
    run = runExport(args);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList({QStringLiteral("FAIL %1: Error while writing file! (%2: Not a regular file)")
                               .arg(path("rec/typical.csv"), png)}),
        run.lines());
    EXPECT_EQ(QByteArray("old pdf"), readFile(pdf));
    EXPECT_EQ(project, readFile(gpx));
    // A second backup would have put the first run's project here, so the old text shows that the
    // failed run did not touch the backup.
    EXPECT_EQ(QByteArray("old gpx"), readFile(dir + QStringLiteral("typical.bak")));
    // The list still matches because the directory has the picture's name.
    EXPECT_EQ(names, entries(out.path()));

    // A directory that cannot be written: the same (root may write anywhere).
    ASSERT_TRUE(QDir(png).removeRecursively());
    writeFile(png, "old png");
    // For root the missing write permission would not make the export fail, so the test ends with
    // the checks made so far.
    if (::geteuid() == 0)
        return;
    // Without write permission on the directory no file in it can be created or renamed, though
    // the old ones stay readable.
    ASSERT_TRUE(QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner));
    run = runExport(args);
    // Restored before any check, so that the temporary directory can be removed whatever the
    // outcome.
    QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QByteArray("old pdf"), readFile(pdf));
    EXPECT_EQ(QByteArray("old png"), readFile(png));
    EXPECT_EQ(project, readFile(gpx));
    EXPECT_EQ(names, entries(out.path()));
}

} // namespace

namespace {

const char* const kFormats[] = {"pdf", "png", "svg", "csv", "gpx"};

QStringList allFormatsInto(const QString& dir)
{
    QStringList args;
    for (const char* f : kFormats)
        args << QStringLiteral("--%1").arg(QLatin1String(f)) << dir;
    return args;
}

QString failLine(const QString& input, const QString& path, const QString& reason)
{
    return QStringLiteral("FAIL %1: Error while writing file! (%2: %3)").arg(input, path, reason);
}

} // namespace

// Every output of an input is staged; one that cannot be written (a link at its name, to a
// file or to nothing, or a full disk) fails the input, and nothing of it changes on disk.
TEST_F(ExportTool, AFailedOutputLeavesEveryOlderFileAndEveryLinkAlone)
{
    enum class Kind { LinkToFile, LinkToNothing, FullDisk };
    const QString input = path("rec/typical.csv");
    bool fullDiskSkipped = false;
    // The disk fills near the end of each output: the engines that write PDF and SVG do not
    // look at the result of their writes, so only the last ones fail.
    QTemporaryDir reference;
    ASSERT_EQ(0, runExport(allFormatsInto(reference.path() + QLatin1Char('/')) + QStringList{input}).exitCode);
    for (const char* format : kFormats) {
        for (const Kind kind : {Kind::LinkToFile, Kind::LinkToNothing, Kind::FullDisk}) {
            const char* kindName = kind == Kind::LinkToFile ? "link to a file"
                : kind == Kind::LinkToNothing               ? "link to nothing"
                                                            : "full disk";
            SCOPED_TRACE(std::string(format) + ", " + kindName);
            QTemporaryDir tmp;
            const QString dir = tmp.filePath(QStringLiteral("out"));
            ASSERT_TRUE(QDir().mkpath(dir));
            std::unique_ptr<hostile::TmpfsMount> fs;
            if (kind == Kind::FullDisk) {
                fs = std::make_unique<hostile::TmpfsMount>(dir, "size=8m");
                if (!fs->mounted()) {
                    fullDiskSkipped = true;
                    continue;
                }
            }
            const QString victim = tmp.filePath(QStringLiteral("victim"));
            const QString target = dir + QStringLiteral("/typical.") + QLatin1String(format);
            for (const char* f : kFormats) {
                const QString name = dir + QStringLiteral("/typical.") + QLatin1String(f);
                if (name != target || kind == Kind::FullDisk)
                    writeFile(name, QByteArray("older ") + f);
            }
            if (kind == Kind::LinkToFile)
                writeFile(victim, "someone else's file");
            if (kind != Kind::FullDisk) {
                ASSERT_TRUE(QFile::link(victim, target));
            } else {
                const qint64 size
                    = QFileInfo(reference.path() + QStringLiteral("/typical.") + QLatin1String(format)).size();
                ASSERT_TRUE(hostile::fillFileSystem(dir, size > 16384 ? size - 8192 : 0));
            }
            const QStringList before = entries(dir);

            // A full disk with the one format alone, so that each format's own write fails.
            const QStringList args = kind == Kind::FullDisk
                ? QStringList{QStringLiteral("--%1").arg(QLatin1String(format)), dir + QLatin1Char('/')}
                : allFormatsInto(dir + QLatin1Char('/'));
            const ToolRun run = runExport(args + QStringList{input});
            EXPECT_EQ(1, run.exitCode) << qPrintable(run.err);
            const QString reason = kind == Kind::FullDisk ? QStringLiteral("No space left on device")
                                                          : QStringLiteral("Not a regular file");
            EXPECT_EQ(QStringList{failLine(input, target, reason)}, run.lines());
            EXPECT_EQ(before, entries(dir)) << "a file was left behind or removed";
            for (const char* f : kFormats) {
                const QString name = dir + QStringLiteral("/typical.") + QLatin1String(f);
                if (name != target || kind == Kind::FullDisk) {
                    EXPECT_EQ(QByteArray("older ") + f, readFile(name)) << f;
                }
            }
            if (kind != Kind::FullDisk) {
                EXPECT_TRUE(QFileInfo(target).isSymLink());
            }
            if (kind == Kind::LinkToFile) {
                EXPECT_EQ(QByteArray("someone else's file"), readFile(victim)) << "written through the link";
            }
            if (kind == Kind::LinkToNothing) {
                EXPECT_FALSE(QFileInfo::exists(victim)) << "the link's target was created";
            }
        }
    }
    if (fullDiskSkipped)
        GTEST_SKIP() << "the full-disk cases need a small tmpfs, which needs root and the right to mount";
}

// The last output cannot be put in place after the others were: another user's project in a
// sticky directory, which this user may not replace. The outputs already in place are taken
// back, so the older files are there as they were.
TEST_F(ExportTool, OutputsPutInPlaceAreTakenBackWhenALaterOneCannotBe)
{
    if (!hostile::isRoot())
        GTEST_SKIP() << "the case runs the exporter as another user, which needs root";
    QTemporaryDir tmp;
    ASSERT_EQ(0, ::chmod(QFile::encodeName(tmp.path()).constData(), 0755));
    const QString input = tmp.filePath(QStringLiteral("typical.csv"));
    writeFile(input, readFile(path("rec/typical.csv")));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(input).constData(), 0644));
    const QString dir = tmp.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir).constData(), 01777));
    const QString pdf = dir + QStringLiteral("/typical.pdf");
    const QString png = dir + QStringLiteral("/typical.png");
    const QString gpx = dir + QStringLiteral("/typical.gpx");
    writeFile(pdf, "the user's older page");
    writeFile(png, "the user's older picture");
    writeFile(gpx, "another user's project");
    for (const QString& own : {pdf, png})
        ASSERT_EQ(0, ::chown(QFile::encodeName(own).constData(), 65534, 65534));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(gpx).constData(), 0644));
    const QStringList before = entries(dir);
    struct stat olderPdf { };
    ASSERT_EQ(0, ::stat(QFile::encodeName(pdf).constData(), &olderPdf));

    const ToolRun run = runTool(QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
            QStringLiteral(LX_EXPORT_TOOL), QStringLiteral("--pdf"), dir + QLatin1Char('/'), QStringLiteral("--png"),
            dir + QLatin1Char('/'), QStringLiteral("--gpx"), dir + QLatin1Char('/'), input});
    if (run.exitCode != 1 && run.err.contains(QLatin1String("setpriv")))
        GTEST_SKIP() << "cannot run as another user here: " << qPrintable(run.err);
    EXPECT_EQ(1, run.exitCode) << qPrintable(run.err);
    EXPECT_EQ(QStringList{failLine(input, gpx, QStringLiteral("Operation not permitted"))}, run.lines());
    EXPECT_EQ(QByteArray("the user's older page"), readFile(pdf));
    EXPECT_EQ(QByteArray("the user's older picture"), readFile(png));
    EXPECT_EQ(QByteArray("another user's project"), readFile(gpx));
    EXPECT_EQ(before, entries(dir)) << "no backup and no temporary file may remain";
    struct stat nowPdf { };
    ASSERT_EQ(0, ::stat(QFile::encodeName(pdf).constData(), &nowPdf));
    EXPECT_EQ(olderPdf.st_ino, nowPdf.st_ino) << "the older page itself is back, not a copy";
}

// Where an output directory cannot be made, the result line gives the directory and the
// system's reason.
TEST_F(ExportTool, AnOutputDirectoryThatCannotBeMadeGivesTheRealReason)
{
    QTemporaryDir tmp;
    const QString input = path("rec/typical.csv");
    const QString plain = tmp.filePath(QStringLiteral("plain"));
    writeFile(plain, "a file where a directory should be");
    ToolRun run = runExport({QStringLiteral("--pdf"), plain + QStringLiteral("/sub/"), input});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList{failLine(input, plain, QStringLiteral("Not a directory"))}, run.lines());

    const QString ro = tmp.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(ro));
    std::unique_ptr<hostile::TmpfsMount> fs;
    QString reason = QStringLiteral("Permission denied");
    if (hostile::isRoot()) {
        fs = std::make_unique<hostile::TmpfsMount>(ro, "size=64k");
        if (!fs->mounted() || !fs->remountReadOnly())
            GTEST_SKIP() << "running as root without the right to mount a tmpfs; read-only case skipped";
        reason = QStringLiteral("Read-only file system");
    } else {
        ASSERT_EQ(0, ::chmod(QFile::encodeName(ro).constData(), 0555));
    }
    run = runExport({QStringLiteral("--gpx"), ro + QStringLiteral("/new/"), input});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList{failLine(input, ro + QStringLiteral("/new"), reason)}, run.lines());
}

// The same export into the input directory twice: the second run takes only the recording
// again, not what the first run wrote beside it, and writes the same files.
TEST_F(ExportTool, ASecondRunIntoTheInputDirectoryExportsTheSameInputs)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QLatin1Char('/');
    writeFile(dir + QStringLiteral("typical.csv"), readFile(path("rec/typical.csv")));
    const QStringList args
        = {QStringLiteral("--pdf"), dir, QStringLiteral("--gpx"), dir, QStringLiteral("--csv"), dir, dir};
    const ToolRun first = runExport(args);
    ASSERT_EQ(0, first.exitCode) << qPrintable(first.out) << qPrintable(first.err);
    const QStringList written = entries(tmp.path());
    const ToolRun second = runExport(args);
    EXPECT_EQ(0, second.exitCode) << qPrintable(second.out) << qPrintable(second.err);
    EXPECT_EQ(first.lines(), second.lines());
    EXPECT_EQ(1, second.lines().size());
    // And the first run's project, kept as Save keeps it.
    QStringList expected = written + QStringList{QStringLiteral("typical-2.bak")};
    expected.sort();
    EXPECT_EQ(expected, entries(tmp.path()));
}
