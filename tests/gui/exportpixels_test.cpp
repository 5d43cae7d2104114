// The batch exporter draws what the program draws: its PNG of a demo project equals, pixel for
// pixel, the chart view of the program that opened the same project at the same size, and its
// PDF has the pages, page size and texts of the page the program's print path writes.

#include "ChartFixture.h"
#include "ExportToolSupport.h"
#include "chart/LXChartClass.h"
#include "chartview/PrintRender.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 1480;
constexpr int HEIGHT = 1046;

struct Demo {
    const char* name;
    QStringList args; // lx-demo arguments before --project
    bool parameters;  // the page has the parameter block
};

// The airDomo house (state bands, parameter block) and a plain controller recording.
QVector<Demo> demos()
{
    return {{"airdomo",
                {QStringLiteral("--days"), QStringLiteral("7"), QStringLiteral("--step"), QStringLiteral("600"),
                    QStringLiteral("--airdomo"), QStringLiteral("house")},
                true},
        {"controller",
            {QStringLiteral("--columns"), QStringLiteral("6"), QStringLiteral("--days"), QStringLiteral("7"),
                QStringLiteral("--step"), QStringLiteral("600")},
            false}};
}

QString makeProject(const QTemporaryDir& dir, const Demo& demo)
{
    QStringList args = demo.args;
    for (QString& a : args) {
        if (a == QLatin1String("house"))
            a = dir.filePath(a);
    }
    const QString project = dir.filePath(QString::fromLatin1(demo.name) + QStringLiteral(".gpx"));
    runDemo(args << QStringLiteral("--project") << project);
    return project;
}

// The program's chart object with the project opened as the Open command opens it, sized as
// the main window sizes it and rebuilt at that size; the hover callout is hidden after a build.
struct ProgramChart : ChartFixture {
    explicit ProgramChart(QString project)
    {
        EXPECT_TRUE(chart.m_openProject(&project));
        chart.resize(WIDTH, HEIGHT);
        chart.m_displayChart(&chart, false);
        QCoreApplication::sendPostedEvents();
    }
};

QString tool(const QString& program, const QStringList& args)
{
    const ToolRun r = runTool(program, args);
    EXPECT_EQ(0, r.exitCode) << qPrintable(program) << ": " << qPrintable(r.err);
    return r.out;
}

QString pdfInfo(const QString& pdf, const char* key)
{
    const QRegularExpression line(
        QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(key)), QRegularExpression::MultilineOption);
    return line.match(tool(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

class ExportPixels : public ::testing::TestWithParam<int> { };

TEST_P(ExportPixels, PngEqualsTheProgramsChartView)
{
    QTemporaryDir dir;
    const Demo demo = demos()[GetParam()];
    const QString project = makeProject(dir, demo);
    const QString png = dir.filePath(QStringLiteral("export.png"));
    const ToolRun run = runExport({QStringLiteral("--png"), png, project});
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.err);

    ProgramChart program(project);
    const QImage expected = program.chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage actual = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(QSize(WIDTH, HEIGHT), expected.size());
    // A chart, not an empty view: curves, bands and texts in many colours.
    QSet<QRgb> colours;
    for (int y = 0; y < expected.height(); y += 3) {
        for (int x = 0; x < expected.width(); x += 3)
            colours.insert(expected.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 100);
    ASSERT_EQ(expected.size(), actual.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                if (differing++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (differing > 0) {
        expected.save(dir.filePath(QStringLiteral("program.png")));
        dir.setAutoRemove(false);
    }
    EXPECT_EQ(0, differing) << "first at " << first.x() << "," << first.y() << "; pictures in "
                            << qPrintable(dir.path());
}

TEST_P(ExportPixels, PdfEqualsThePrintedPage)
{
    QTemporaryDir dir;
    const Demo demo = demos()[GetParam()];
    const QString project = makeProject(dir, demo);
    const QString exported = dir.filePath(QStringLiteral("export.pdf"));
    const ToolRun run = runExport({QStringLiteral("--pdf"), exported, project});
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.err);

    // The page as Export PDF's preview paints it, onto the program's printer.
    ProgramChart program(project);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    g_setUpPrinter(&printer, QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    program.chart.s_printDocument(&printer);

    for (const char* key : {"Pages", "Page size", "Page rot"})
        EXPECT_EQ(pdfInfo(printed, key), pdfInfo(exported, key)) << key;
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(exported, "Pages"));
    const QStringList text = {QStringLiteral("-layout"), QString(), QStringLiteral("-")};
    QStringList a = text;
    QStringList b = text;
    a[1] = printed;
    b[1] = exported;
    const QString printedText = tool(QStringLiteral("pdftotext"), a);
    EXPECT_EQ(demo.parameters, printedText.contains(QLatin1String("Hysteresis On:")));
    EXPECT_EQ(printedText, tool(QStringLiteral("pdftotext"), b));

    // And the pages look the same.
    QImage pages[2];
    for (int k = 0; k < 2; ++k) {
        const QString pdf = k == 0 ? printed : exported;
        tool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-singlefile"), pdf,
                pdf});
        pages[k] = QImage(pdf + QStringLiteral(".png"));
    }
    EXPECT_FALSE(pages[0].isNull());
    EXPECT_TRUE(pages[0] == pages[1]);
}

INSTANTIATE_TEST_SUITE_P(Demos, ExportPixels, ::testing::Values(0, 1),
    [](const ::testing::TestParamInfo<int>& info) { return std::string(demos()[info.param].name); });

} // namespace
