// The exporter's analyses in this process: the --limit and --pattern options, the limit lines
// of --check, the shaded episodes in the chart picture and the daily pattern in its place.

#include "SmallRecording.h"
#include "TestSupport.h"
#include "export/BatchExport.h"
#include "export/rules/ExportLimits.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ExportArguments parse(QStringList arguments)
{
    // The program name takes index 0, as on a real command line, so the 1 passed to the parser
    // points at the first of the given arguments.
    arguments.prepend(QStringLiteral("lumentrax-export"));
    return g_parseExportArguments(arguments, 1);
}

// The columns in which two pictures of one size differ: {first, last}, {-1, -1} when none.
std::pair<int, int> differingColumns(const QImage& a, const QImage& b)
{
    int first = -1;
    int last = -1;
    // Columns run from left to right, so first is set once and last is overwritten up to the
    // rightmost difference. Both pictures are read within a's bounds, so the caller has to compare
    // their sizes beforehand.
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = first < 0 ? x : first;
                last = x;
                // One differing pixel settles the column; the rest of it need not be read.
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(ExportAnalyses, Options)
{
    // Both spellings of an option are used, the value as the next argument and after "=". A
    // repeated --limit adds to the list in the order given, and the "-" of a negative value is not
    // taken for an option.
    const ExportArguments a = parse({QStringLiteral("--check"), QStringLiteral("--limit"), QStringLiteral("5>70:6h"),
        QStringLiteral("--limit=1<-2.5:30min"), QStringLiteral("in.csv")});
    ASSERT_EQ(ExportCommand::Run, a.command) << a.error.toStdString();
    ASSERT_EQ(2, a.options.limits.size());
    EXPECT_EQ(5, a.options.limits[0].dataSet);
    EXPECT_EQ(LimitDirection::Above, a.options.limits[0].direction);
    EXPECT_DOUBLE_EQ(70.0, a.options.limits[0].value);
    // Durations are kept in milliseconds: 6h becomes 21600000.
    EXPECT_EQ(6 * 3600 * 1000, a.options.limits[0].minDurationMs);
    EXPECT_EQ(LimitDirection::Below, a.options.limits[1].direction);
    EXPECT_DOUBLE_EQ(-2.5, a.options.limits[1].value);
    // -1 stands for no --pattern, because 0 is a valid data set.
    EXPECT_EQ(-1, a.options.patternSet);

    // In turn: no duration, no direction, a data set number out of range, one that is no number, a
    // duration without its unit, an exponent, nan, and no data set at all.
    for (const char* bad : {"5>70", "5=70:6h", "16>1:1h", "x>1:1h", "5>70:6", "5>1e3:1h", "5>nan:1h", ">70:6h"}) {
        const ExportArguments b = parse(
            {QStringLiteral("--check"), QStringLiteral("--limit"), QString::fromLatin1(bad), QStringLiteral("in.csv")});
        EXPECT_EQ(ExportCommand::Usage, b.command) << bad;
        EXPECT_TRUE(b.error.startsWith(QStringLiteral("--limit takes"))) << bad;
    }

    EXPECT_EQ(3,
        parse({QStringLiteral("--pattern"), QStringLiteral("3"), QStringLiteral("--png"), QStringLiteral("p.png"),
                  QStringLiteral("in.csv")})
            .options.patternSet);
    // --check makes no picture, so the pattern would have nowhere to go.
    EXPECT_EQ(QStringLiteral("--pattern needs --png or --svg"),
        parse({QStringLiteral("--pattern"), QStringLiteral("3"), QStringLiteral("--check"), QStringLiteral("in.csv")})
            .error);
    // 16 is refused while parsing, before an input is opened. A number in range that the recording
    // lacks is found only by the export itself, as the last test shows.
    EXPECT_EQ(ExportCommand::Usage,
        parse({QStringLiteral("--pattern"), QStringLiteral("16"), QStringLiteral("--png"), QStringLiteral("p.png"),
                  QStringLiteral("in.csv")})
            .command);
}

TEST(ExportAnalyses, LimitsInTheReportAndThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExportJob job;
    job.input = writeFileIn(dir, "small.csv", smallRecording());
    job.outputs[size_t(ExportFormat::Png)] = dir.filePath(QStringLiteral("plain.png"));
    job.size = QSize(640, 452);
    // The same input and size without limits gives the picture that the shaded one is compared
    // with.
    ASSERT_TRUE(g_exportOne(job).ok);

    // Above 23.0 from 11:10 (23.1) to the last sample at 12:30: 80 of 390 minutes.
    job.limits = QStringList{QStringLiteral("0>23:30min"), QStringLiteral("1<0:1h"), QStringLiteral("7>1:1h")};
    job.check = true;
    job.report = true;
    // A new file name keeps plain.png for the comparison at the end.
    job.outputs[size_t(ExportFormat::Png)] = dir.filePath(QStringLiteral("shaded.png"));
    // Through the helper processes' JSON, as the run hands it out.
    const ExportOutcome outcome = g_exportOne(ExportJob::fromJson(job.toJson()));
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // Sample 30 is exactly 23.0 and does not count as above; sample 31, 310 minutes after 06:00,
    // has 23.1 and opens the episode. Sample 39 has 20.0 + 3.9 = 23.9, the extreme, and 80 / 390
    // gives the 20.5 %.
    EXPECT_TRUE(outcome.check.contains(QStringLiteral(
        "Limit 0 Temp Innen > 23 for at least 30 min: 1 episode, 1 h 20 min in all (20.5 % of the range), the "
        "longest 1 h 20 min from 07.10.2024 11:10:00 to 07.10.2024 12:30:00 (extreme 23.9)")))
        << outcome.check.toStdString();
    // The humidity runs from 40 to 46, so it is never below 0; a limit without episodes still gets
    // its line.
    EXPECT_TRUE(outcome.check.contains(QStringLiteral("Limit 1 Feuchte Innen < 0 for at least 1 h: no episodes")));
    // A limit on a data set that the recording lacks is only reported: the outcome above is still
    // ok.
    EXPECT_TRUE(outcome.check.contains(QStringLiteral("Limit on data set 7: the recording has no such data set")));
    // The same figures in the report line.
    EXPECT_TRUE(outcome.report.contains(QStringLiteral(
        "\"limit_episodes\":[{\"data_set\":0,\"direction\":\"above\",\"value\":23,\"min_duration_ms\":1800000,"
        "\"episodes\":1,\"total_ms\":4800000,")))
        << outcome.report.toStdString();
    // The missing data set has null in place of a number of episodes, so a reader of the report
    // must accept both.
    EXPECT_TRUE(outcome.report.contains(QStringLiteral("{\"data_set\":7,\"direction\":\"above\",\"value\":1,"
                                                       "\"min_duration_ms\":3600000,\"episodes\":null}")))
        << outcome.report.toStdString();

    // The shading changes the picture only in its right fifth or so (the plot's right end).
    const QImage plain(dir.filePath(QStringLiteral("plain.png")));
    const QImage shaded(dir.filePath(QStringLiteral("shaded.png")));
    ASSERT_EQ(plain.size(), shaded.size());
    const auto [first, last] = differingColumns(plain, shaded);
    // -1 would mean that the shading left no trace; the two checks below need a real column.
    ASSERT_GE(first, 0);
    // The episode starts at 310 of 390 minutes, about 79 % along the time axis. The bounds leave
    // room for the margins around the plot: at a width of 640 the change must start right of
    // column 384 and span more than 64 columns.
    EXPECT_GT(first, plain.width() * 6 / 10);
    EXPECT_GT(last - first, plain.width() / 10);
}

TEST(ExportAnalyses, DailyPatternInPlaceOfTheChart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ExportJob job;
    job.input = writeFileIn(dir, "small.csv", smallRecording());
    job.outputs[size_t(ExportFormat::Png)] = dir.filePath(QStringLiteral("p.png"));
    job.outputs[size_t(ExportFormat::Svg)] = dir.filePath(QStringLiteral("p.svg"));
    job.size = QSize(800, 300);
    job.patternSet = 0;
    // The trip through JSON also shows that patternSet 0 survives it and is not mistaken for an
    // unset value.
    const ExportOutcome outcome = g_exportOne(ExportJob::fromJson(job.toJson()));
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    const QImage png(job.outputs[size_t(ExportFormat::Png)]);
    EXPECT_EQ(job.size, png.size());
    // One day: the morning before 06:00 is grey, the samples from 06:00 on coloured.
    const QByteArray svg = readFile(job.outputs[size_t(ExportFormat::Svg)]);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("Daily pattern: Temp Innen"));

    // 5 is a number the option accepts, but the recording has two data sets. Unlike a limit on a
    // missing data set this fails the export, as there is nothing to draw.
    job.patternSet = 5;
    const ExportOutcome none = g_exportOne(job);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(QStringLiteral("--pattern 5: the recording has no such data set"), none.message);
}
