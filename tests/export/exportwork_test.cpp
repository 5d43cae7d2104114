// The batch exporter's work in this process: lxexport linked without the user interface
// library, one small recording written to every format, and an input that fails.

#include "SmallRecording.h"
#include "TestSupport.h"
#include "export/BatchExport.h"
#include "model/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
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
