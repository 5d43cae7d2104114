// The batch exporter's rules without a window: its command line, local times, the kinds and
// listing of inputs, the names of outputs, the shown sets and range, the CSV file and the
// --check report. (The tool as a process: tests/gui/exporttool_test.cpp.)

#include "TestSupport.h"
#include "export/rules/ExportCheck.h"
#include "export/rules/ExportData.h"
#include "export/rules/ExportInputs.h"
#include "export/rules/ExportOptions.h"
#include "export/rules/ExportProtocol.h"
#include "import/AirDomo.h"
#include "import/SampleLog.h"
#include "model/ProjectFile.h"
#include "plan/PlainText.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

// Texts in test failures as text.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// One minute in milliseconds, the unit of the sample times; ten minutes between samples is 10 *
// MIN_MS = 600000.
constexpr qint64 MIN_MS = 60 * 1000;

// The texts passed here end in Z, so Qt reads them as UTC and the result does not depend on the
// machine's zone. Without the Z, Qt::ISODate would take the text as local time, and the expected
// values would shift together with the results under test.
qint64 utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// Puts a program name in front, because the parser expects a whole argument vector and would
// otherwise take the first option for the name.
ExportArguments parse(QStringList args)
{
    args.prepend(QStringLiteral("lumentrax-export"));
    // The 12 stands for the machine's cores. A fixed number keeps the default of --jobs, checked
    // below, the same on every computer.
    return g_parseExportArguments(args, 12);
}

TEST(ExportOptions, ReadsTheCommandLine)
{
    // The directory exists on disk, so its path counts as a directory even without a slash at the
    // end. The path pics/ below needs only its slash.
    QTemporaryDir dir;
    // Mixes both ways to give a value, "--pdf dir" and "--png=pics/". The "--" ends the options,
    // so "-b.gpx" after it is an input although it begins with a dash.
    const ExportArguments a = parse({QStringLiteral("--pdf"), dir.path(), QStringLiteral("--png=pics/"),
        QStringLiteral("--csv"), QStringLiteral("one.csv"), QStringLiteral("--size"), QStringLiteral("800x600"),
        QStringLiteral("--sets"), QStringLiteral("5,0,5,2"), QStringLiteral("--from"), QStringLiteral("2024-01-08"),
        QStringLiteral("--to"), QStringLiteral("2024-01-09 12:00"), QStringLiteral("--answer"), QStringLiteral("yes"),
        QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--jobs"), QStringLiteral("3"),
        QStringLiteral("--check"), QStringLiteral("a.csv"), QStringLiteral("--"), QStringLiteral("-b.gpx")});
    ASSERT_EQ(ExportCommand::Run, a.command) << qPrintable(a.error);
    const ExportOptions& o = a.options;
    EXPECT_EQ(QStringList({QStringLiteral("a.csv"), QStringLiteral("-b.gpx")}), o.inputs);
    // An existing directory and a path ending in '/' are directories; anything else a file.
    const ExportTarget& pdf = o.targets[int(ExportFormat::Pdf)];
    const ExportTarget& png = o.targets[int(ExportFormat::Png)];
    const ExportTarget& csv = o.targets[int(ExportFormat::Csv)];
    EXPECT_TRUE(pdf.given && pdf.directory);
    EXPECT_TRUE(png.given && png.directory);
    EXPECT_EQ(QStringLiteral("pics/"), png.path);
    EXPECT_TRUE(csv.given && !csv.directory);
    EXPECT_FALSE(o.targets[int(ExportFormat::Svg)].given || o.targets[int(ExportFormat::Gpx)].given);
    EXPECT_EQ(QSize(800, 600), o.size);
    EXPECT_TRUE(o.hasSets);
    // A set named twice counts once, at its first place: 5,0,5,2 becomes 5, 0, 2. The order given
    // is kept, not sorted.
    EXPECT_EQ(QVector<int>({5, 0, 2}), o.sets);
    EXPECT_TRUE(o.range.hasFrom && o.range.hasTo);
    // A date alone as --from means the start of that local day. The expected values here and below
    // need a local zone one hour ahead of UTC in winter and two in summer, so midnight on 8
    // January is 23:00 UTC on the 7th.
    EXPECT_EQ(utc("2024-01-07T23:00:00Z"), o.range.from);
    // A --to with a time of day is taken as that very minute, not stretched to the end of the day:
    // 12:00 local is 11:00 UTC.
    EXPECT_EQ(utc("2024-01-09T11:00:00Z"), o.range.to);
    EXPECT_TRUE(o.answer);
    EXPECT_EQ(QStringLiteral("de"), o.language);
    EXPECT_EQ(3, o.jobs);
    EXPECT_TRUE(o.check);

    // --check is enough for a run without an output target, so this shortest command line shows
    // the defaults.
    const ExportArguments d = parse({QStringLiteral("--check"), QStringLiteral("a.csv")});
    ASSERT_EQ(ExportCommand::Run, d.command);
    EXPECT_EQ(12, d.options.jobs); // the cores
    EXPECT_EQ(QSize(1480, 1046), d.options.size);
    EXPECT_FALSE(d.options.answer || d.options.hasSets || d.options.range.hasFrom || d.options.range.hasTo);
    EXPECT_EQ(QStringLiteral("en"), d.options.language);

    // Help and version are answered without an input, which a run would need.
    EXPECT_EQ(ExportCommand::Help, parse({QStringLiteral("-h")}).command);
    EXPECT_EQ(ExportCommand::Version, parse({QStringLiteral("--version")}).command);
    // Usage errors name what is wrong (the tool's exit status 2 is tested as a process).
    EXPECT_TRUE(parse({QStringLiteral("--pdf"), QStringLiteral("x/"), QStringLiteral("--jobs"), QStringLiteral("300"),
                          QStringLiteral("a.csv")})
                    .error.contains(QLatin1String("--jobs")));
}

// The default number of helpers: one a core, as many as the available memory has room for,
// never none; the MemAvailable line read from /proc/meminfo's text, a damaged one ignored.
TEST(ExportOptions, DefaultHelpersFitTheAvailableMemory)
{
    constexpr qint64 MB = qint64(1) << 20;
    EXPECT_EQ(15, g_defaultExportJobs(15, -1));
    EXPECT_EQ(15, g_defaultExportJobs(15, 64 * 1024 * MB));
    EXPECT_EQ(4, g_defaultExportJobs(15, 4 * EXPORT_HELPER_BYTES + 100 * MB));
    EXPECT_EQ(1, g_defaultExportJobs(15, 100 * MB));
    EXPECT_EQ(1, g_defaultExportJobs(15, 0));
    EXPECT_EQ(1, g_defaultExportJobs(0, -1));
    EXPECT_EQ(EXPORT_JOBS_MAX, g_defaultExportJobs(100000, -1));

    const QByteArray meminfo("MemTotal:       24677376 kB\nMemFree:        20995072 kB\n"
                             "MemAvailable:   24070144 kB\nBuffers:          123456 kB\n");
    EXPECT_EQ(qint64(24070144) * 1024, g_memAvailableBytes(meminfo));
    EXPECT_EQ(-1, g_memAvailableBytes("MemTotal:       24677376 kB\n"));
    EXPECT_EQ(-1, g_memAvailableBytes("MemAvailable:   lots kB\n"));
    EXPECT_EQ(-1, g_memAvailableBytes("MemAvailable:   -5 kB\n"));
    EXPECT_EQ(-1, g_memAvailableBytes("MemAvailable:   99999999999999999999 kB\n"));
    EXPECT_EQ(-1, g_memAvailableBytes(QByteArray()));
}

TEST(ExportOptions, LocalDateAndTime)
{
    // The local times assume Central European rules. Parsing is strict: months and days need two
    // digits, hour 24 and second 61 are refused, and an hour without minutes is no time.
    const struct {
        const char* text;
        // Matters just for a date without a time, which then means the last millisecond of the
        // day. The row "2024-01-08 12:30" sets it too and still gives 12:30 exactly.
        bool endOfDay;
        const char* utc; // null: no such time
    } cases[] = {
        {"2024-01-08", false, "2024-01-07T23:00:00.000Z"},
        {"2024-01-08", true, "2024-01-08T22:59:59.999Z"},
        {"2024-01-08 12:30", true, "2024-01-08T11:30:00.000Z"},
        {"2024-01-08T12:30:15", false, "2024-01-08T11:30:15.000Z"},
        {"2024-07-01 00:00", false, "2024-06-30T22:00:00.000Z"},
        // The spring gap takes the offset before it; the autumn hour that comes twice its
        // first instant; the autumn day has 25 hours.
        {"2024-03-31 02:30", false, "2024-03-31T01:30:00.000Z"},
        {"2024-10-27 02:30", false, "2024-10-27T00:30:00.000Z"},
        {"2024-10-27", true, "2024-10-27T22:59:59.999Z"},
        {"2024-02-29", false, "2024-02-28T23:00:00.000Z"},
        {"2023-02-29", false, nullptr},
        {"2024-1-8", false, nullptr},
        {"08.01.2024", false, nullptr},
        {"2024-01-08 24:00", false, nullptr},
        {"2024-01-08 12:60", false, nullptr},
        {"2024-01-08 12:30:61", false, nullptr},
        {"2024-01-08 12", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        qint64 ms = 0;
        const bool ok = g_parseLocalDateTime(QString::fromLatin1(c.text), c.endOfDay, &ms);
        // The null in a row stands for a refusal, so a text that is wrongly accepted fails here as
        // well as one that is wrongly refused.
        EXPECT_EQ(c.utc != nullptr, ok) << c.text;
        // Rows that should be refused have no time to compare, and after a failed parse ms holds
        // no result.
        if (ok && c.utc) {
            EXPECT_EQ(utc(c.utc), ms) << c.text;
        }
    }
}

TEST(ExportInputs, KindOfAFile)
{
    // The length is given because the text starts with zero bytes; without it QByteArray would
    // stop at the first one and be empty.
    QByteArray project("\x00\x00\x00\x33", 4);
    // The magic of a project stands behind the four leading bytes, not at the start of the file.
    project += projectMagic(ProjectVersion::V13) + QByteArray(8, 'x');
    const QByteArray log = sampleLogMagic() + QByteArray(16, '\0');
    // Contents win over the name: a project called anything.txt is still a project. An empty first
    // line marks an airDomo file, also behind a UTF-8 or UTF-16 byte order mark. Other text needs
    // the name: the same Klimavox bytes are a controller file as rec.csv and unknown as rec.txt.
    const struct {
        QByteArray head;
        const char* name;
        InputKind kind;
    } cases[] = {
        {project, "anything.txt", InputKind::Project},
        {log, "data.csv", InputKind::SampleLog},
        {QByteArray("\nDemo house   \n"), "export.CSV", InputKind::AirDomoVis},
        {QByteArray("\xEF\xBB\xBF\r\nDemo"), "export", InputKind::AirDomoVis},
        {QByteArray("\xFF\xFE\n\0D\0", 6), "export.csv", InputKind::AirDomoVis},
        {QByteArray("Klimavox KV-200\nDatum;Temp\n"), "rec.csv", InputKind::ControllerCsv},
        {QByteArray("Klimavox KV-200\nDatum;Temp\n"), "rec.txt", InputKind::Unknown},
        // Damaged files go to the reader their name promises, which tells what is wrong.
        {QByteArray("garbage"), "cut.gpx", InputKind::Project},
        {QByteArray("garbage"), "card.LOG", InputKind::SampleLog},
        {QByteArray(), "empty.csv", InputKind::ControllerCsv},
    };
    // The kinds are compared as int so that a failure prints numbers, since an enum class has no
    // text of its own.
    for (const auto& c : cases)
        EXPECT_EQ(int(c.kind), int(g_inputKindOf(c.head, QString::fromLatin1(c.name)))) << c.name;
}

// Turns a listing into plain texts and marks an entry that carries an error with " !". One
// comparison of lists then checks paths, order and errors together.
QStringList paths(const QVector<ExportInput>& inputs)
{
    QStringList list;
    for (const ExportInput& i : inputs)
        list << i.path + (i.error.isEmpty() ? QString() : QStringLiteral(" !"));
    return list;
}

TEST(ExportInputs, ADirectoryGivesItsRecordingsWithoutTheirSideFiles)
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    // An airDomo CSV set: the sensor recording reads the three files beside it.
    writeFile(d + QStringLiteral("/H_TS01.CSV"), "SENSORWERTE\nZeit;a\n");
    // These hold no usable data. They would show up as inputs of their own if the listing did not
    // tie them to H_TS01.CSV.
    for (const char* side : {"H_TS02.CSV", "H_TS03.CSV", "H_TS04.CSV"})
        writeFile(d + QLatin1Char('/') + QLatin1String(side), "side\n");
    // Numbered like one, but no airDomo recording: all its files are recordings.
    writeFile(d + QStringLiteral("/K_TS01.csv"), "Klimavox\nZeit;a\n");
    // The second file must stay in the list: the number in the name is not enough to make it a
    // side file, the first line of K_TS01.csv decides.
    writeFile(d + QStringLiteral("/K_TS02.csv"), "Klimavox\nZeit;a\n");
    for (const char* other : {"b.LOG", "c.gpx", "notes.txt", "c.bak"})
        writeFile(d + QLatin1Char('/') + QLatin1String(other), "x");
    // A directory whose name ends like a recording; it must not be listed as a file.
    QDir(d).mkdir(QStringLiteral("sub.csv"));
    QDir(d).mkdir(QStringLiteral("empty"));

    // The slash at the end must not be doubled in the listed paths.
    const QString dirArg = d + QLatin1Char('/');
    // Arguments keep their order, and a directory is replaced by its recordings, capitals before
    // small letters. From the directory notes.txt is left out, but named by itself it is listed
    // and left to the reader. A missing file and an empty directory stay in the list with an
    // error, so that they can be reported.
    const QVector<ExportInput> inputs
        = g_listExportInputs({dirArg, d + QStringLiteral("/notes.txt"), d + QStringLiteral("/missing.csv"),
            d + QStringLiteral("/empty"), d + QStringLiteral("/./b.LOG")}); // named twice: listed once
    EXPECT_EQ(
        QStringList({dirArg + QStringLiteral("H_TS01.CSV"), dirArg + QStringLiteral("K_TS01.csv"),
            dirArg + QStringLiteral("K_TS02.csv"), dirArg + QStringLiteral("b.LOG"), dirArg + QStringLiteral("c.gpx"),
            d + QStringLiteral("/notes.txt"), d + QStringLiteral("/missing.csv !"), d + QStringLiteral("/empty !")}),
        paths(inputs));
}

TEST(ExportInputs, OutputNames)
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QDir(d).mkpath(QStringLiteral("one"));
    QDir(d).mkpath(QStringLiteral("two"));
    // Both directories hold an x.csv, so two inputs compete for the same output name.
    writeFile(d + QStringLiteral("/one/x.csv"), "SENSORWERTE\n");
    writeFile(d + QStringLiteral("/two/x.csv"), "x");
    writeFile(d + QStringLiteral("/one/y.gpx"), "x");
    // The last input already carries an error, as g_listExportInputs leaves it for a missing file.
    const QVector<ExportInput> inputs
        = {{d + QStringLiteral("/one/x.csv"), QString()}, {d + QStringLiteral("/two/x.csv"), QString()},
            {d + QStringLiteral("/one/y.gpx"), QString()}, {d + QStringLiteral("/gone.csv"), QStringLiteral("gone")}};

    ExportOptions o;
    o.targets[int(ExportFormat::Pdf)] = {true, d + QStringLiteral("/out/"), true};
    // The CSV files go into the directory of two of the inputs, where an output could overwrite a
    // recording. The directory out/ for the PDF files has not been created; planning does not need
    // it.
    o.targets[int(ExportFormat::Csv)] = {true, d + QStringLiteral("/one"), true};
    QVector<ExportOutputs> plan;
    QString error;
    ASSERT_TRUE(g_planExportOutputs(inputs, o, &plan, &error)) << qPrintable(error);
    // One entry per input, the failed one included, so that plan[i] belongs to inputs[i].
    ASSERT_EQ(4, plan.size());
    // The first x would replace its own recording in one/, so both its files are x-2; the
    // second x finds x taken the same way and x-2 by the first.
    EXPECT_EQ(QStringList({d + QStringLiteral("/out/x-2.pdf"), d + QStringLiteral("/one/x-2.csv")}), plan[0].list());
    EXPECT_EQ(QStringList({d + QStringLiteral("/out/x-3.pdf"), d + QStringLiteral("/one/x-3.csv")}), plan[1].list());
    // The input is y.gpx and the outputs are y.pdf and y.csv, so nothing collides and the name
    // gets no number.
    EXPECT_EQ(QStringList({d + QStringLiteral("/out/y.pdf"), d + QStringLiteral("/one/y.csv")}), plan[2].list());
    // An input with an error gets no outputs, but keeps its place in the plan.
    EXPECT_TRUE(plan[3].list().isEmpty());

    // One file for one input, but never for several, nor over the input or its side files.
    ExportOptions file;
    // The last value says that the path is a file. It lies beside the input y.gpx, which is
    // allowed because the names differ.
    file.targets[int(ExportFormat::Gpx)] = {true, d + QStringLiteral("/one/y-new.gpx"), false};
    ASSERT_TRUE(g_planExportOutputs({inputs[2]}, file, &plan, &error));
    EXPECT_EQ(QStringList({d + QStringLiteral("/one/y-new.gpx")}), plan[0].list());
    // Two inputs would write the same file one after the other, so the plan is refused and the
    // message asks for a directory.
    EXPECT_FALSE(g_planExportOutputs(inputs.mid(0, 2), file, &plan, &error));
    EXPECT_TRUE(error.contains(QLatin1String("directory"))) << qPrintable(error);
    // The same file as the input, spelled with a detour. Comparing the paths as texts would miss
    // it.
    file.targets[int(ExportFormat::Gpx)].path = d + QStringLiteral("/one/../one/y.gpx");
    EXPECT_FALSE(g_planExportOutputs({inputs[2]}, file, &plan, &error));
    // Its first line and the _TS01 name make this an airDomo recording, so H_TS02.csv counts as
    // one of its side files.
    writeFile(d + QStringLiteral("/one/H_TS01.csv"), "SENSORWERTE\n");
    // Takes the GPX target back, which still points at y.gpx, and leaves the CSV file as the one
    // output to judge.
    file.targets[int(ExportFormat::Gpx)] = ExportTarget();
    file.targets[int(ExportFormat::Csv)] = {true, d + QStringLiteral("/one/H_TS02.csv"), false};
    // H_TS02.csv does not exist here. The name alone is enough for the refusal, which does not
    // wait for a file to be there.
    EXPECT_FALSE(g_planExportOutputs({{d + QStringLiteral("/one/H_TS01.csv"), QString()}}, file, &plan, &error));
    EXPECT_TRUE(error.contains(QLatin1String("replace an input"))) << qPrintable(error);
}

// Three data sets of 100 samples ten minutes apart.
struct Model {
    ModelBuffers m;
    // A short name for the settings inside m, not a copy: what a test changes through s is what
    // the functions given m see.
    settingsT& s = m.settings;
    static constexpr qint64 T0 = 1704672000000; // 8 January 2024, 00:00 UTC

    Model()
    {
        s.dataCount = 3;
        for (int i = 0; i < 3; ++i) {
            // Sample k lies k * 10 minutes after T0 with the value 20 + k, so a time in minutes
            // divided by ten gives the index.
            fillDataSet(*m.data[i], 100, T0, 10 * MIN_MS, [](int k) { return 20.0 + k; });
            s.lineFlags[i] = LINE_ENABLED | LINE_AXIS;
        }
        s.beginTime = s.viewBegin = T0;
        // 100 samples have 99 steps between them, so the last one is 990 minutes after T0.
        s.endTime = s.viewEnd = T0 + 99 * 10 * MIN_MS;
        s.rangeCount = 100;
    }
};

TEST(ExportData, ShownSetsAndRange)
{
    Model model;
    settingsT& s = model.s;
    QString error;
    ASSERT_TRUE(g_applyExportSets(s, {2, 0}, &error));
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS, s.lineFlags[0]);
    EXPECT_EQ(LINE_AXIS, s.lineFlags[1]);
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS, s.lineFlags[2]);
    EXPECT_FALSE(g_applyExportSets(s, {1, 3}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("0 to 2"))) << qPrintable(error);
    EXPECT_EQ(LINE_AXIS, s.lineFlags[1]); // untouched

    // The ends move to the samples within the range, as Choose Data sets them.
    ExportRange r;
    r.hasFrom = true;
    r.from = Model::T0 + 95 * MIN_MS; // between samples 9 and 10
    r.hasTo = true;
    r.to = Model::T0 + 500 * MIN_MS; // on sample 50
    ASSERT_TRUE(g_applyExportRange(s, *model.m.data[0], r, &error));
    EXPECT_EQ(Model::T0 + 100 * MIN_MS, s.beginTime);
    EXPECT_EQ(s.beginTime, s.viewBegin);
    EXPECT_EQ(Model::T0 + 500 * MIN_MS, s.endTime);
    EXPECT_EQ(s.endTime, s.viewEnd);
    EXPECT_EQ(41, s.rangeCount);

    // Only one end given: the other stays. Fewer than 16 samples: nothing changes.
    r.hasFrom = false;
    r.to = Model::T0 + 400 * MIN_MS;
    ASSERT_TRUE(g_applyExportRange(s, *model.m.data[0], r, &error));
    EXPECT_EQ(Model::T0 + 100 * MIN_MS, s.beginTime);
    EXPECT_EQ(31, s.rangeCount);
    const settingsT before = s;
    r.to = Model::T0 + 249 * MIN_MS; // samples 10 to 24
    EXPECT_FALSE(g_applyExportRange(s, *model.m.data[0], r, &error));
    EXPECT_TRUE(error.contains(QLatin1String("holds 15 samples"))) << qPrintable(error);
    EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s));

    // A clock set back by 605 minutes at sample 90 (the last ten run from 295 to 385 minutes):
    // the first sample in the range (390) is later than the last (385), so it is refused.
    for (int k = 90; k < 100; ++k)
        model.m.data[0]->time[k] -= 605 * MIN_MS;
    r.hasFrom = true;
    r.from = Model::T0 + 381 * MIN_MS;
    r.to = Model::T0 + 500 * MIN_MS;
    EXPECT_FALSE(g_applyExportRange(s, *model.m.data[0], r, &error));
    EXPECT_EQ(QStringLiteral("The samples of the chosen range do not run forward in time: the last one is not later "
                             "than the first, as the recording's clock was set back in between."),
        error);
    EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s));
}

// Writes the CSV into memory and reads it back as UTF-8, which the degree sign in a unit needs.
// The check inside is an EXPECT because ASSERT returns without a value and works just in void
// functions.
QString csvOf(const ModelBuffers& m)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(g_writeExportCsv(buffer, m.settings, m.data));
    return QString::fromUtf8(buffer.data());
}

TEST(ExportData, CsvOfTheChartedSamples)
{
    // Across the autumn change: from 02:00 summer time every 30 minutes.
    const qint64 t0 = utc("2024-10-27T00:00:00Z");
    // The six times are 02:00 and 02:30 summer time, then 02:00, 02:30, 03:00 and 03:30 winter
    // time, so the clock shows 02:00 and 02:30 twice.
    const qint64 step = 30 * MIN_MS;
    ModelBuffers m;
    settingsT& s = m.settings;
    s.dataCount = 3;
    // The comma and the quotes force quoting in the header, where a quote inside a name is
    // doubled.
    const char* const names[3] = {"Temp, innen", "hidden", "Say \"hi\""};
    // The degree sign is a literal of its own, because C is a hex digit and "\xB0C" would be read
    // as one longer escape. The empty unit must leave no brackets in the header.
    const char* const units[3] = {"\xB0"
                                  "C",
        "%", ""};
    const quint8 decimals[3] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        // The step of 0.126 makes the rounding visible: sample 1 is 20.126, written as 20.1 with
        // one decimal and as 20.13 with two.
        fillDataSet(*m.data[i], 6, t0, step, [](int k) { return 20.0 + 0.126 * k; });
        g_char2Buffer(s.name[i], names[i], NAME_SIZE);
        g_char2Buffer(s.unit[i], units[i], UNIT_SIZE);
        s.decimals[i] = decimals[i];
        // A set without LINE_ENABLED gets no column at all, not an empty one.
        s.lineFlags[i] = i == 1 ? 0 : LINE_ENABLED;
    }
    // Both the marker for a missing value and a NaN, set in the next line, become an empty field.
    // The row itself stays.
    m.data[0]->value[2] = VALUE_MISSING;
    m.data[2]->value[3] = std::numeric_limits<double>::quiet_NaN();
    // Written with two decimals as -1234.50: a point for the decimals and no separator for
    // thousands.
    m.data[2]->value[4] = -1234.5;
    // The third set has no sample at the second 02:00.
    m.data[2]->time[2] = t0 + step * 2 + 10 * MIN_MS;
    // The range leaves out the first and the last sample.
    s.beginTime = t0 + step;
    // Both ends belong to the range, so samples 1 and 4 are written.
    s.endTime = t0 + step * 4;

    // One row for each time that occurs in a shown set. At the second 02:00 the first set is
    // missing and the third has no sample, which leaves ",,"; the third set's sample follows ten
    // minutes later in a row of its own. The offset tells the two 02:30 rows apart.
    EXPECT_EQ(QStringLiteral("Time,\"Temp, innen [\u00B0C]\",\"Say \"\"hi\"\"\"\n"
                             "2024-10-27T02:30:00+02:00,20.1,20.13\n"
                             "2024-10-27T02:00:00+01:00,,\n"
                             "2024-10-27T02:10:00+01:00,,20.25\n"
                             "2024-10-27T02:30:00+01:00,20.4,\n"
                             "2024-10-27T03:00:00+01:00,20.5,-1234.50\n"),
        csvOf(m));

    // Milliseconds in any time: every time shows them.
    m.data[0]->time[1] += 250;
    const QStringList rows = csvOf(m).split(QLatin1Char('\n'));
    // The two sets no longer share this time, so the former single row becomes two, each with one
    // field empty.
    EXPECT_EQ(QStringLiteral("2024-10-27T02:30:00.000+02:00,,20.13"), rows[1]);
    EXPECT_EQ(QStringLiteral("2024-10-27T02:30:00.250+02:00,20.1,"), rows[2]);
}

TEST(ExportData, IsoLocalTime)
{
    const struct {
        qint64 ms;
        bool milliseconds;
        const char* text;
    } cases[] = {
        {utc("2024-01-08T00:10:00Z"), false, "2024-01-08T01:10:00+01:00"},
        {utc("2024-07-01T21:59:59.500Z"), true, "2024-07-01T23:59:59.500+02:00"},
        {-1, true, "1970-01-01T00:59:59.999+01:00"},
        {utc("2100-02-28T23:30:00Z"), false, "2100-03-01T00:30:00+01:00"},
        // Local times as the readers convert them, also where the toolkit's own rule differs:
        // local mean time (+00:53:28) before time zones, in UTC; the summer times of 1947.
        {utc("1880-06-01T12:00:00Z"), false, "1880-06-01T12:00:00Z"},
        {utc("1947-06-01T12:00:00Z"), false, "1947-06-01T15:00:00+03:00"},
        // The years 1 to 9999 on the clock, and nothing beyond them.
        {utc("0001-01-01T00:00:00Z") - 3600 * 1000, false, ""},
        {utc("9999-12-31T22:59:59.999Z"), true, "9999-12-31T23:59:59.999+01:00"},
        {utc("9999-12-31T23:00:00Z"), false, ""},
        {std::numeric_limits<qint64>::max(), true, ""},
        {std::numeric_limits<qint64>::min(), true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.text), g_isoLocalTime(c.ms, c.milliseconds)) << c.text;
}

// Names that start like a formula are text cells with a leading apostrophe; numbers, the
// negative ones too, stay numbers.
TEST(ExportData, CsvHeaderCellsAreNeverFormulas)
{
    ModelBuffers m;
    settingsT& s = m.settings;
    const char* const names[] = {"=cmd|'/C calc'!A0", "+1", "-10 m", "@SUM(A1)", "\tTab", "\rCR", "Temp = 5", ""};
    const char* const units[] = {"", "",
        "\xB0"
        "C",
        "", "", "", "", "=x"};
    s.dataCount = 8;
    for (int i = 0; i < s.dataCount; ++i) {
        fillDataSet(*m.data[i], 2, utc("2024-01-08T00:00:00Z"), MIN_MS, [](int k) { return -1.5 - k; });
        g_char2Buffer(s.name[i], names[i], NAME_SIZE);
        g_char2Buffer(s.unit[i], units[i], UNIT_SIZE);
        s.decimals[i] = 1;
        s.lineFlags[i] = LINE_ENABLED;
    }
    s.beginTime = utc("2024-01-08T00:00:00Z");
    s.endTime = s.beginTime + MIN_MS;
    const QStringList rows = csvOf(m).split(QLatin1Char('\n'));
    ASSERT_EQ(4, rows.size());
    EXPECT_EQ(QStringLiteral("Time,'=cmd|'/C calc'!A0,'+1,'-10 m [\u00B0C],'@SUM(A1),'\tTab,\"'\rCR\",Temp = 5, [=x]"),
        rows[0]);
    EXPECT_EQ(QStringLiteral("2024-01-08T01:00:00+01:00,-1.5,-1.5,-1.5,-1.5,-1.5,-1.5,-1.5,-1.5"), rows[1]);
}

// A sample time near the ends of the 64-bit range is refused by name before anything is
// written; the writer itself stops on it instead of writing a wrapped-round year.
TEST(ExportData, CsvRefusesTimesBeyondTheCalendar)
{
    const struct {
        qint64 time;
        bool shown; // the set with the time is shown
        bool inRange;
        bool refused;
    } cases[] = {
        {std::numeric_limits<qint64>::max(), true, true, true},
        {std::numeric_limits<qint64>::max() - 1000, true, true, true},
        {std::numeric_limits<qint64>::min(), true, true, true},
        {utc("9999-12-31T22:59:00Z"), true, true, false},
        {utc("0001-01-01T00:00:00Z"), true, true, false}, // 01:00 local
        {std::numeric_limits<qint64>::max(), false, true, false},
        {std::numeric_limits<qint64>::max(), true, false, false},
    };
    for (const auto& c : cases) {
        ModelBuffers m;
        settingsT& s = m.settings;
        s.dataCount = 2;
        for (int i = 0; i < 2; ++i) {
            fillDataSet(*m.data[i], 3, utc("2024-01-08T00:00:00Z"), MIN_MS, [](int k) { return double(k); });
            s.lineFlags[i] = LINE_ENABLED;
        }
        s.lineFlags[1] = c.shown ? LINE_ENABLED : 0;
        m.data[1]->time[2] = c.time;
        s.beginTime = c.inRange ? std::numeric_limits<qint64>::min() : utc("2024-01-08T00:00:00Z");
        s.endTime = c.inRange ? std::numeric_limits<qint64>::max() : utc("2024-01-08T00:02:00Z");
        const QString error = g_exportCsvTimeError(s, m.data);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const bool written = g_writeExportCsv(buffer, s, m.data);
        EXPECT_EQ(!c.refused, written) << c.time;
        if (!c.refused) {
            EXPECT_TRUE(error.isEmpty()) << c.time << qPrintable(error);
            continue;
        }
        EXPECT_EQ(QStringLiteral("The time of sample 2 of data set 1 (%1 ms since 1970) lies outside the years 1 to "
                                 "9999; no CSV time can name it.")
                      .arg(c.time),
            error);
        EXPECT_FALSE(buffer.data().contains("-292")) << buffer.data().constData();
    }
}

TEST(ExportCheck, ReportOfTheBasics)
{
    Model model;
    g_char2Buffer(model.s.name[1], "rel. Feuchte", NAME_SIZE);
    g_char2Buffer(model.s.unit[1], "%", UNIT_SIZE);
    model.m.data[2]->count = 40;
    model.s.sampleInterval = 600;
    const QString report = g_exportCheckReport(model.m.ref());
    EXPECT_TRUE(
        report.startsWith(QStringLiteral("Data sets: 3\n"
                                         "  0 : 100 samples\n"
                                         "  1 rel. Feuchte [%]: 100 samples\n"
                                         "  2 : 40 samples\n"
                                         "Time range: 2024-01-08T01:00:00+01:00 to 2024-01-08T17:30:00+01:00\n"
                                         "Sample interval: 600 s\n"
                                         "State log: none\n"
                                         "Recording check:\n"
                                         "  100 samples, sampling step 10 min (the median step between samples): "
                                         "one finding.\n"
                                         "  Missing values")))
        << qPrintable(report);
    EXPECT_FALSE(report.contains(QLatin1String("controller state")));

    // Names with line breaks and escape sequences stay on their line, shown as escapes.
    g_char2Buffer(model.s.name[2], "Temp\nState log: forged\x1b[2J", NAME_SIZE);
    const QStringList lines = g_exportCheckReport(model.m.ref()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("  2 Temp\\nState log: forged\\x1b[2J: 40 samples")))
        << qPrintable(lines.join(QLatin1Char('|')));
    EXPECT_EQ(report.split(QLatin1Char('\n')).size(), lines.size()) << qPrintable(lines.join(QLatin1Char('|')));
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith(QLatin1String("State log: forged")));
        EXPECT_EQ(g_terminalText(line), line);
    }

    // With a state log: its size, and the time in each state over the charted range.
    model.s.hasStateLog = 1;
    model.m.stateLog->count = 100;
    for (int k = 0; k < 100; ++k)
        model.m.stateLog->state[k] = k < 25 ? STATE_SYSTEM_RUNNING : STATE_CONDITIONS_OK;
    const QString withStates = g_exportCheckReport(model.m.ref());
    EXPECT_TRUE(withStates.contains(QLatin1String("\nState log: 100 entries\n"))) << qPrintable(withStates);
    EXPECT_TRUE(withStates.contains(QLatin1String("\nTime in each controller state:\n  System running: 25.0 %")))
        << qPrintable(withStates);
    EXPECT_TRUE(withStates.contains(QLatin1String("\n  Conditions OK: 75.0 %"))) << qPrintable(withStates);
}

TEST(ExportOptions, ResultLines)
{
    EXPECT_EQ(QStringLiteral("ok  a.csv -> out/a.pdf, out/a.png"),
        g_exportOkLine(QStringLiteral("a.csv"), {QStringLiteral("out/a.pdf"), QStringLiteral("out/a.png")}));
    EXPECT_EQ(QStringLiteral("ok  a.csv"), g_exportOkLine(QStringLiteral("a.csv"), {}));
    // A message of two lines stays one result line.
    EXPECT_EQ(QStringLiteral("FAIL b.csv: Error in CSV line 2 ! Too many columns."),
        g_exportFailLine(QStringLiteral("b.csv"), QStringLiteral("Error in CSV line 2 !\nToo many columns.")));
    EXPECT_EQ(QStringLiteral("[3/200] a\\x1b]0;x\\x07.csv"),
        g_exportProgressText(3, 200, QStringLiteral("a\x1b]0;x\x07.csv")));
    // Names from the file system: every control character shown as an escape, one line each.
    const struct {
        const char16_t* input;
        const char* shown;
    } names[] = {
        {u"in\nok  forged.csv", "in\\nok  forged.csv"},
        {u"\x1b]0;title\x07.csv", "\\x1b]0;title\\x07.csv"},
        {u"a\rb\tc\x7f\u0085\u009b.csv", "a\\rb\\tc\\x7f\\x85\\x9b.csv"},
        {u"Haus & Garten \u00e4\\x.csv", "Haus & Garten \u00e4\\x.csv"},
    };
    for (const auto& n : names) {
        const QString input = QString::fromUtf16(n.input);
        const QString shown = QString::fromUtf8(n.shown);
        EXPECT_EQ(
            QStringLiteral("ok  %1 -> %1.pdf").arg(shown), g_exportOkLine(input, {input + QStringLiteral(".pdf")}));
        EXPECT_EQ(QStringLiteral("FAIL %1: bad \\x1b[2J").arg(shown),
            g_exportFailLine(input, QStringLiteral("bad\n\x1b[2J")));
        EXPECT_EQ(QStringLiteral("[1/2] %1").arg(shown), g_exportProgressText(1, 2, input));
    }
    EXPECT_EQ(0, g_exportExitStatus(0));
    EXPECT_EQ(1, g_exportExitStatus(3));
}

} // namespace

// Exporting into the input directory again: what the first run wrote there is not taken as
// input, but a recording that only looks like an output is.
TEST(ExportInputs, OutputsWrittenIntoTheInputDirectoryAreNotInputs)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + QLatin1Char('/');
    writeFile(d + QStringLiteral("typical.csv"), "Klimavox\nZeit;a\n");
    writeFile(d + QStringLiteral("typical.gpx"), "a project the first run wrote");
    writeFile(d + QStringLiteral("typical-2.csv"), "Time,Temp In [C]\n2024-10-07T06:00:00+02:00,21.5\n");
    writeFile(d + QStringLiteral("other.csv"), "Klimavox\nZeit;a\n");
    writeFile(d + QStringLiteral("other-2.csv"), "Klimavox\nZeit;a\n"); // a recording of its own
    writeFile(d + QStringLiteral("alone.gpx"), "a project with no recording beside it");
    writeFile(d + QStringLiteral("alone-2.gpx"), "the first run's project of alone.gpx");

    ExportOptions o;
    o.targets[int(ExportFormat::Gpx)] = {true, d, true};
    o.targets[int(ExportFormat::Csv)] = {true, tmp.path(), true};
    o.targets[int(ExportFormat::Pdf)] = {true, d + QStringLiteral("pages/"), true};
    EXPECT_EQ(QStringList({d + QStringLiteral("alone.gpx"), d + QStringLiteral("other-2.csv"),
                  d + QStringLiteral("other.csv"), d + QStringLiteral("typical.csv")}),
        paths(g_listExportInputs({d}, &o)));

    // Written elsewhere, every file is an input.
    o.targets[int(ExportFormat::Gpx)] = {true, d + QStringLiteral("pages/"), true};
    o.targets[int(ExportFormat::Csv)] = {true, d + QStringLiteral("pages/"), true};
    EXPECT_EQ(7, g_listExportInputs({d}, &o).size());
}

// The lines between the processes carry every text as it was: a path or note that starts with
// a byte-order mark lost it in the toolkit's reader. The lines are plain ASCII.
TEST(ExportProtocol, TextsArriveAsTheyWereSent)
{
    const QString mark = QString(QChar(0xFEFF));
    ExportJob job;
    job.input = mark + QStringLiteral("Keller \u00e4.csv");
    ExportOutcome outcome;
    outcome.notes = QStringList{mark + mark, QStringLiteral("\U0001F600 w")};
    outcome.message = mark;

    const QByteArray jobLine = g_exportJsonLine(job.toJson());
    const QByteArray outcomeLine = g_exportJsonLine(outcome.toJson());
    for (const QByteArray& line : {jobLine, outcomeLine}) {
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; })) << line.constData();
        EXPECT_EQ(line.indexOf('\n'), line.size() - 1);
    }
    EXPECT_EQ(ExportJob::fromJson(QJsonDocument::fromJson(jobLine).object()).input, job.input);
    const ExportOutcome back = ExportOutcome::fromJson(QJsonDocument::fromJson(outcomeLine).object());
    EXPECT_EQ(back.notes, outcome.notes);
    EXPECT_EQ(back.message, outcome.message);
}
