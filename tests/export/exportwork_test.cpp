// The batch exporter's work in this process: lxexport linked without the user interface
// library, one small recording written to every format, an input that fails, and a helper
// process that ends on an input.

#include "SmallRecording.h"
#include "TestSupport.h"
#include "export/BatchExport.h"
#include "export/rules/ExportOptions.h"
#include "model/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

ExportJob jobFor(const QString& input, const QString& outputStem)
{
    ExportJob job;
    job.input = input;
    for (int f = 0; f < EXPORT_FORMATS; ++f)
        job.outputs[size_t(f)] = outputStem + QLatin1Char('.') + g_exportFormatName(g_exportFormat(f));
    job.size = QSize(640, 452);
    job.check = true;
    return job;
}

} // namespace

TEST(ExportWork, OneRecordingInEveryFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = writeFileIn(dir, "small.csv", smallRecording());
    const ExportJob job = jobFor(input, dir.filePath(QStringLiteral("out")));

    const ExportOutcome outcome = g_exportOne(job);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(outcome.outputs.size(), EXPORT_FORMATS);
    EXPECT_TRUE(outcome.check.contains(QStringLiteral("40 samples"))) << outcome.check.toStdString();

    const QImage png(job.outputs[size_t(ExportFormat::Png)]);
    EXPECT_EQ(png.size(), job.size);
    EXPECT_TRUE(readFile(job.outputs[size_t(ExportFormat::Pdf)]).startsWith("%PDF-"));
    EXPECT_TRUE(readFile(job.outputs[size_t(ExportFormat::Svg)]).contains("<svg"));
    // A heading and one line per sample.
    EXPECT_EQ(readFile(job.outputs[size_t(ExportFormat::Csv)]).count('\n'), 41);

    // The project reads back with the same samples.
    auto model = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    const JobResult read = loadProjectFile(job.outputs[size_t(ExportFormat::Gpx)], model->ref(), host);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(model->settings.dataCount, 2);
    EXPECT_EQ(model->data[0]->count, 40);
}

TEST(ExportWork, AFailedInputWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = writeFileIn(dir, "broken.gpx", "not a project");
    const ExportOutcome outcome = g_exportOne(jobFor(input, dir.filePath(QStringLiteral("out"))));
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_TRUE(outcome.outputs.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("broken.gpx")});
}

// A helper holds the job after the one it is on. When it ends on an input, that input fails
// alone and the job it held goes to a new helper: every input gets its line, in input order.
TEST(ExportWork, AHelperThatEndsFailsItsInputOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Speaks the helpers' protocol: an outcome line per job line, and ends on "ends.csv".
    const QString helper = writeFileIn(dir, "helper.sh",
        "#!/bin/sh\n"
        "while IFS= read -r job; do\n"
        "  case \"$job\" in *ends.csv*) kill -KILL $$ ;; esac\n"
        "  name=${job##*/}; name=${name%%.csv*}\n"
        "  printf '{\"ok\":true,\"report\":\"%s\"}\\n' \"$name\"\n"
        "done\n");
    ASSERT_TRUE(QFile::setPermissions(helper, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ExportOptions options;
    for (const char* name : {"a.csv", "ends.csv", "c.csv", "d.csv"})
        options.inputs.append(writeFileIn(dir, name, smallRecording()));
    options.jobs = 1;
    options.hasReport = true;
    options.report = dir.filePath(QStringLiteral("report.jsonl"));

    EXPECT_EQ(g_runExport(options, helper), EXPORT_EXIT_FAILED);
    const QList<QByteArray> lines = readFile(options.report).split('\n');
    ASSERT_EQ(lines.size(), 5) << readFile(options.report).toStdString();
    EXPECT_EQ(lines[0], "a");
    EXPECT_TRUE(lines[1].contains("ends.csv") && lines[1].contains("ended unexpectedly")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "d");
}

// As many inputs as helpers: each helper gets one, none holds a second while another has none.
TEST(ExportWork, AsManyInputsAsHelpersRunSideBySide)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Reports the process it ran in.
    const QString helper = writeFileIn(dir, "helper.sh",
        "#!/bin/sh\n"
        "while IFS= read -r job; do printf '{\"ok\":true,\"report\":\"%s\"}\\n' $$; done\n");
    ASSERT_TRUE(QFile::setPermissions(helper, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ExportOptions options;
    for (const char* name : {"a.csv", "b.csv", "c.csv"})
        options.inputs.append(writeFileIn(dir, name, smallRecording()));
    options.jobs = 3;
    options.hasReport = true;
    options.report = dir.filePath(QStringLiteral("report.jsonl"));

    EXPECT_EQ(g_runExport(options, helper), EXPORT_EXIT_OK);
    QList<QByteArray> processes = readFile(options.report).split('\n');
    processes.removeAll(QByteArray());
    EXPECT_EQ(processes.size(), 3);
    EXPECT_EQ(QSet<QByteArray>(processes.begin(), processes.end()).size(), 3) << readFile(options.report).toStdString();
}

// No helper starts: every input fails with its own line, nothing hangs.
TEST(ExportWork, NoHelperStartsEveryInputFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExportOptions options;
    for (const char* name : {"a.csv", "b.csv"})
        options.inputs.append(writeFileIn(dir, name, smallRecording()));
    options.jobs = 2;
    options.hasReport = true;
    options.report = dir.filePath(QStringLiteral("report.jsonl"));

    EXPECT_EQ(g_runExport(options, dir.filePath(QStringLiteral("no-such-helper"))), EXPORT_EXIT_FAILED);
    const QByteArray report = readFile(options.report);
    EXPECT_EQ(report.count('\n'), 2);
    EXPECT_EQ(report.count("could not be started"), 2) << report.toStdString();
}
