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

#include <unistd.h>

#include <memory>

namespace {

// The demo recordings in rec/: a controller CSV export of six data sets, an airDomo house
// (the CSV set with its side files, the binary log set, the airDomo-VIS export) and a project
// cut short.
class ExportTool : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir();
        QDir(dir_->path()).mkpath(QStringLiteral("rec"));
        runDemo({QStringLiteral("--columns"), QStringLiteral("6"), QStringLiteral("--days"), QStringLiteral("7"),
            QStringLiteral("--step"), QStringLiteral("600"), QStringLiteral("--out"), path("rec/typical.csv")});
        runDemo({QStringLiteral("--days"), QStringLiteral("7"), QStringLiteral("--step"), QStringLiteral("600"),
            QStringLiteral("--airdomo"), path("rec/house"), QStringLiteral("--project"), path("whole.gpx")});
        writeFile(path("rec/broken.gpx"), readFile(path("whole.gpx")).left(4000));
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static QString path(const char* relative) { return dir_->filePath(QString::fromUtf8(relative)); }
    static QString root() { return dir_->path(); }

    static QTemporaryDir* dir_;
};

QTemporaryDir* ExportTool::dir_ = nullptr;

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::unique_ptr<ModelBuffers> loadProject(const QString& file)
{
    auto model = std::make_unique<ModelBuffers>();
    SilentJobHost host;
    const JobResult r = loadProjectFile(file, model->ref(), host);
    EXPECT_TRUE(r.ok) << qPrintable(file) << ": " << qPrintable(r.message);
    return model;
}

qint64 localMs(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toMSecsSinceEpoch();
}

TEST_F(ExportTool, BatchOverTheDemoRecordingsWithADamagedFile)
{
    const QStringList formats
        = {QStringLiteral("--pdf"), QStringLiteral("--png"), QStringLiteral("--gpx"), QStringLiteral("--csv")};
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
        EXPECT_EQ(1, runs[k].exitCode) << qPrintable(runs[k].err);
    }

    const QString files = QStringLiteral("all/%1.pdf, all/%1.png, all/%1.gpx, all/%1.csv");
    const QStringList expected = {
        QStringLiteral("ok  rec/typical.csv -> ") + files.arg(QStringLiteral("typical")),
        QStringLiteral("ok  rec/house/DEMO_TS01.CSV -> ") + files.arg(QStringLiteral("DEMO_TS01")),
        QStringLiteral("ok  rec/house/KV_SA_01.LOG -> ") + files.arg(QStringLiteral("KV_SA_01")),
        QStringLiteral("ok  rec/house/airDomo-VIS.csv -> ") + files.arg(QStringLiteral("airDomo-VIS")),
        QStringLiteral("FAIL rec/broken.gpx: Error in Lumentrax project!"),
    };
    EXPECT_EQ(expected, runs[0].lines());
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
    written.sort();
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
        EXPECT_EQ(o.samples + 1, csv.count('\n')) << o.base;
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
    const ToolRun run = runExport({QStringLiteral("--answer"), QStringLiteral("yes"), QStringLiteral("--check"),
        QStringLiteral("--gpx"), gpx, QStringLiteral("--csv"), csv, QStringLiteral("--svg"), svg,
        QStringLiteral("--size"), QStringLiteral("800x600"), QStringLiteral("--sets"), QStringLiteral("1,4"),
        QStringLiteral("--from"), QStringLiteral("2024-10-08 00:00"), QStringLiteral("--to"),
        QStringLiteral("2024-10-09"), path("rec/house/DEMO_TS01.CSV")});
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.err);
    const QStringList lines = run.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QStringLiteral("ok  %1 -> %2, %3, %4").arg(path("rec/house/DEMO_TS01.CSV"), svg, gpx, csv), lines[0]);
    // The side files were loaded: the report beneath the result line counts the state log.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Data sets: 12"))) << qPrintable(run.out);
    EXPECT_TRUE(lines.contains(QStringLiteral("  State log: 1008 entries"))) << qPrintable(run.out);
    EXPECT_TRUE(run.err.contains(QLatin1String("-> yes")));

    auto model = loadProject(gpx);
    const settingsT& s = model->settings;
    EXPECT_EQ(1, s.hasStateLog);
    for (int i = 0; i < s.dataCount; ++i)
        EXPECT_EQ(i == 1 || i == 4, (s.lineFlags[i] & LINE_ENABLED) != 0) << i;
    EXPECT_EQ(localMs("2024-10-08T00:00:00"), s.beginTime);
    EXPECT_EQ(localMs("2024-10-09T23:50:00"), s.endTime);
    EXPECT_EQ(s.beginTime, s.viewBegin);
    EXPECT_EQ(s.endTime, s.viewEnd);
    EXPECT_EQ(2 * 144, s.rangeCount);

    // The chart as vector graphics of the size asked, with the shown sets' legend.
    const QByteArray picture = readFile(svg);
    EXPECT_TRUE(picture.startsWith("<?xml"));
    EXPECT_TRUE(picture.contains("viewBox=\"0 0 800 600\""));
    EXPECT_TRUE(picture.contains("Temp Aussen") && picture.contains("Temp Innen"));
    EXPECT_FALSE(picture.contains("rel. Feuchte"));

    const QList<QByteArray> rows = readFile(csv).split('\n');
    ASSERT_EQ(2 * 144 + 2, rows.size()); // the header, the rows, the empty end
    EXPECT_EQ(QByteArray("Time,Temp Aussen [\xC2\xB0"
                         "C],Temp Innen [\xC2\xB0"
                         "C]"),
        rows[0]);
    EXPECT_TRUE(rows[1].startsWith("2024-10-08T00:00:00+02:00,")) << rows[1].constData();
    EXPECT_TRUE(rows[2 * 144].startsWith("2024-10-09T23:50:00+02:00,")) << rows[2 * 144].constData();
}

TEST_F(ExportTool, MessagesInGerman)
{
    QTemporaryDir out;
    const ToolRun run = runExport(
        {QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--pdf"), out.path() + QLatin1Char('/'),
            QStringLiteral("rec/broken.gpx"), QStringLiteral("rec/missing.csv")},
        root());
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList({QStringLiteral("FAIL rec/broken.gpx: Fehler im Lumentrax Projekt!"),
                  QStringLiteral("FAIL rec/missing.csv: Datei oder Verzeichnis nicht gefunden")}),
        run.lines());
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
        EXPECT_EQ(2, run.exitCode) << qPrintable(args.join(QLatin1Char(' ')));
        EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
        EXPECT_TRUE(run.err.contains(QLatin1String("usage: lumentrax-export"))) << qPrintable(run.err);
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(readFile(path("rec/typical.csv")).left(8), QByteArray("Klimavox"));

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
    const QByteArray project = readFile(gpx);

    // A directory where the picture goes: the input fails, and the page and the project stay
    // the older ones.
    writeFile(pdf, "old pdf");
    ASSERT_TRUE(QFile::remove(png));
    ASSERT_TRUE(QDir().mkdir(png));
    run = runExport(args);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList({QStringLiteral("FAIL %1: Error while writing file! (%2: Not a regular file)")
                               .arg(path("rec/typical.csv"), png)}),
        run.lines());
    EXPECT_EQ(QByteArray("old pdf"), readFile(pdf));
    EXPECT_EQ(project, readFile(gpx));
    EXPECT_EQ(QByteArray("old gpx"), readFile(dir + QStringLiteral("typical.bak")));
    EXPECT_EQ(names, entries(out.path()));

    // A directory that cannot be written: the same (root may write anywhere).
    ASSERT_TRUE(QDir(png).removeRecursively());
    writeFile(png, "old png");
    if (::geteuid() == 0)
        return;
    ASSERT_TRUE(QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner));
    run = runExport(args);
    QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QByteArray("old pdf"), readFile(pdf));
    EXPECT_EQ(QByteArray("old png"), readFile(png));
    EXPECT_EQ(project, readFile(gpx));
    EXPECT_EQ(names, entries(out.path()));
}

} // namespace
