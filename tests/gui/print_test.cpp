#include "ChartFixture.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "chart/LXChartClass.h"
#include "chartview/PrintRender.h"
#include "plan/PrintPage.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QXYSeries>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

using namespace QtCharts;

namespace {
constexpr qint64 T0 = 1717200000000; // 1 June 2024, 00:00 UTC
constexpr qint64 STEP_MS = 600000;   // ten minutes

// A4 landscape at 600 dpi, as the printer and the PDF writer give it.
constexpr int PAGE_W = 7017;
constexpr int PAGE_H = 4958;

// The controller records of a project: `sets` data sets of `samples` samples, the whole
// recording selected; an airDomo project also has a state log and its parameters.
void fillModel(ModelRef m, int sets, int samples, bool airDomo)
{
    settingsT& s = *m.settings;
    initSettings(s, 0);
    fillSamples(
        m, sets, samples, T0, STEP_MS, [](int i, int k) { return 10.0 + 3 * i + 6.0 * std::sin(k / 30.0 + i); });
    for (int i = 0; i < sets; ++i) {
        describeSet(m, i, QStringLiteral("Sensor %1").arg(i), QStringLiteral("g/kg"), 0, 40);
        s.decimals[i] = 1;
    }
    g_qString2Buffer(s.title, QStringLiteral("Attic <b>&amp;</b>"), TITLE_SIZE);
    s.flags |= SETTINGS_SHOW_TITLE;
    chartRange(m, T0, T0 + STEP_MS * (samples - 1), false);
    if (!airDomo)
        return;
    fillStates(m, [](int k) { return (k / 40) % 2 ? 12 : 3; });
    _parameterType& p = *m.parameters;
    p.humidityInMin = 55.0;
    p.humidityInMax = 70.0;
    p.tempInMin = 10.0;
    p.tempInMax = 26.5;
    p.frostProtection = 3.0;
    p.hysteresisOn = 1.25;
    p.hysteresisOff = 0.5;
    p.offsetTempIn = -0.5;
    p.offsetTempOut = 0.25;
    p.offsetHumidityIn = 1.5;
    p.offsetHumidityOut = -2.0;
    p.controlTime = 15;
    p.interval = 600;
}

ChartSource sourceOf(ModelBuffers& m)
{
    return ChartSource{&m.settings, m.data, m.stateLog, m.workData, m.workStates};
}

// Standard output of a tool of the PDF library; the test fails when it does not run.
QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(30000);
    EXPECT_TRUE(done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << qPrintable(program) << ": " << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& path, const char* key)
{
    const QRegularExpression line(
        QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(key)), QRegularExpression::MultilineOption);
    return line.match(tool(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

QString pdfText(const QString& path)
{
    // Compatibility forms undone: the page font sets "ff" as a ligature.
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

// Share of the chart's place on the page that is not white, from a 50 dpi picture of the page.
double chartInk(const QString& pdf, const QRect& chartOnPage)
{
    const QString base = pdf + QStringLiteral(".page");
    tool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-singlefile"), pdf, base});
    const QImage page(base + QStringLiteral(".png"));
    EXPECT_FALSE(page.isNull());
    const double scale = 50.0 / PRINT_RESOLUTION;
    const QRect area(qRound(chartOnPage.x() * scale), qRound(chartOnPage.y() * scale),
        qRound(chartOnPage.width() * scale), qRound(chartOnPage.height() * scale));
    qint64 ink = 0;
    for (int y = area.top(); y <= area.bottom() && y < page.height(); ++y) {
        for (int x = area.left(); x <= area.right() && x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 240)
                ++ink;
        }
    }
    return double(ink) / double(area.width() * area.height());
}

const char* const LABELS[] = {"min. Humidity In:", "max. Humidity In:", "min. Temp In:", "max. Temp In:",
    "Frost Protection:", "Hysteresis On:", "Hysteresis Off:", "Offset Temp In:", "Offset Temp Out:",
    "Offset Humidity In:", "Offset Humidity Out:", "control Time:", "Intervall:"};

QPageLayout a4(QPageLayout::Orientation orientation)
{
    return QPageLayout(
        QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
}

// A chart object in a scroll area, as the main window holds it.
// The window's scroll area, made before the chart object that it shows.
struct ChartArea {
    QScrollArea area;
};

// The chart object in a scroll area as the window shows it, beside its side panel.
struct WindowProject : ChartArea, ChartFixture {
    WindowProject(int sets, int samples, bool airDomo)
        : ChartFixture(QString(), QString(), &area)
    {
        fillModel(model(), sets, samples, airDomo);
        chart.m_fillSidePanel();
        area.setWidget(&chart);
        area.setGeometry(100, 60, 1200, 820);
        chart.resize(1100, 778);
        area.show();
        chart.m_displayChart(&chart, false);
    }
};

QAction* printCommand(QPrintPreviewDialog* preview)
{
    auto* bar = preview->findChild<QToolBar*>();
    return bar ? bar->actions().constLast() : nullptr;
}

// What a build shows of the screen chart: its series with their names, legend entries and
// points, and the time span of its axis.
struct ScreenChart {
    QStringList names;
    QStringList legend;
    QList<QVector<QPointF>> points;
    double from = 0.0;
    double to = 0.0;

    explicit ScreenChart(QChart* chart)
    {
        for (QAbstractSeries* s : chart->series()) {
            names.append(s->name());
            for (QLegendMarker* marker : chart->legend()->markers(s))
                legend.append(marker->label());
            if (auto* xy = qobject_cast<QXYSeries*>(s))
                points.append(xy->pointsVector());
        }
        auto* time = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        if (time) {
            from = time->min();
            to = time->max();
        }
    }
    bool operator==(const ScreenChart& o) const
    {
        return names == o.names && legend == o.legend && points == o.points && from == o.from && to == o.to;
    }
};
} // namespace

// The page as a batch export renders it, with no chart object: one A4 landscape page, the
// chart drawn between the margins, the parameters of an airDomo project as text beneath it in
// either language, none for a controller project. Written by a PDF printer and by the file
// writer of the export command.
TEST(Print, PageOfAProjectWithoutAWindow)
{
    struct Case {
        const char* name;
        bool airDomo;
        bool pdfPrinter; // else the export's file writer
        bool german;
    } cases[] = {
        {"airDomo, PDF printer", true, true, false},
        {"controller, file writer", false, false, false},
        {"airDomo, German, file writer", true, false, true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTranslator german;
        if (c.german) {
            ASSERT_TRUE(german.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")));
            QCoreApplication::installTranslator(&german);
        }
        auto model = std::make_unique<ModelBuffers>();
        fillModel(model->ref(), c.airDomo ? 6 : 4, 3000, c.airDomo);
        const QString pdf = dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (c.pdfPrinter) {
            QPrinter printer(QPrinter::HighResolution);
            g_setUpPrinter(&printer, QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            ASSERT_TRUE(g_paintPrintPage(sourceOf(*model), *model->parameters, &printer, nullptr));
        } else {
            QString reason;
            ASSERT_TRUE(g_writePdfFile(
                pdf, a4(QPageLayout::Landscape), QStringLiteral("Attic"),
                [&](QPaintDevice* d) { return g_paintPrintPage(sourceOf(*model), *model->parameters, d, nullptr); },
                &reason))
                << qPrintable(reason);
        }
        QCoreApplication::removeTranslator(&german);

        EXPECT_EQ(QStringLiteral("1"), pdfInfo(pdf, "Pages"));
        EXPECT_TRUE(pdfInfo(pdf, "Page size").startsWith(QStringLiteral("842 x 595 pts")))
            << qPrintable(pdfInfo(pdf, "Page size"));
        const QString text = pdfText(pdf);
        if (!c.airDomo) {
            EXPECT_TRUE(text.trimmed().isEmpty()) << qPrintable(text);
        } else if (c.german) {
            for (const char* label : {"min. Feuchte Inn:", "Offset Feuchte Aus:", "Hysterese Ein:", "Regelzeit:"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label << "\n" << qPrintable(text);
        } else {
            for (const char* label : LABELS)
                EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label << "\n" << qPrintable(text);
            for (const char* value : {"55 %", "26.5 °C", "1.25 g/kg", "-0.5 °C", "-2.0 %", "600 sec", "15 min"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value << "\n" << qPrintable(text);
        }
        const QRect chartOnPage = g_printPageLayout(PAGE_W, PAGE_H).chart;
        EXPECT_GT(chartInk(pdf, chartOnPage), c.airDomo ? 0.5 : 0.05); // the state bands fill the plot
    }

    // A project the chart build refuses (a data set of 7 samples) prints an empty chart.
    auto model = std::make_unique<ModelBuffers>();
    fillModel(model->ref(), 2, 7, false);
    const QString pdf = dir.filePath(QStringLiteral("refused.pdf"));
    ASSERT_TRUE(g_writePdfFile(
        pdf, a4(QPageLayout::Landscape), QString(),
        [&](QPaintDevice* d) { return g_paintPrintPage(sourceOf(*model), *model->parameters, d, nullptr); }, nullptr));
    EXPECT_LT(chartInk(pdf, g_printPageLayout(PAGE_W, PAGE_H).chart), 0.01);
}

// Portrait exchanges the page's width and height; the parameter rows stay the same distance
// above the bottom edge and every label and value stays on the page.
TEST(Print, PortraitPage)
{
    QTemporaryDir dir;
    auto model = std::make_unique<ModelBuffers>();
    fillModel(model->ref(), 6, 3000, true);
    const QString pdf = dir.filePath(QStringLiteral("portrait.pdf"));
    ASSERT_TRUE(g_writePdfFile(
        pdf, a4(QPageLayout::Portrait), QString(),
        [&](QPaintDevice* d) {
            EXPECT_EQ(PAGE_H, d->width());
            EXPECT_EQ(PAGE_W, d->height());
            return g_paintPrintPage(sourceOf(*model), *model->parameters, d, nullptr);
        },
        nullptr));
    EXPECT_TRUE(pdfInfo(pdf, "Page size").startsWith(QStringLiteral("595 x 842 pts")));
    EXPECT_GT(chartInk(pdf, g_printPageLayout(PAGE_H, PAGE_W).chart), 0.5);

    // Words with their boxes in points: every one on the page, the lowest row's baseline
    // 48 pixels above the bottom edge.
    const QString boxes = tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int words = 0;
    double frostBottom = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        ++words;
        EXPECT_LE(m.captured(3).toDouble(), 595.0) << qPrintable(m.captured(5));
        if (m.captured(5) == QLatin1String("Frost"))
            frostBottom = m.captured(4).toDouble();
    }
    EXPECT_GE(words, 2 * 13);
    const double baseline = 842.0 - 48 * 72.0 / PRINT_RESOLUTION;
    EXPECT_NEAR(baseline, frostBottom, 2.0); // the box ends a little below the baseline
}

// A zoomed chart prints the zoomed span: its picture is the one of a project that holds only
// that span, and differs from the whole recording's.
TEST(Print, ZoomedChartPrintsTheZoomedSpan)
{
    const PrintPageLayout layout = g_printPageLayout(2400, 1700);
    auto whole = std::make_unique<ModelBuffers>();
    fillModel(whole->ref(), 3, 3000, false);
    const QImage wholePicture = g_renderPrintChart(sourceOf(*whole), layout);

    settingsT& s = whole->settings;
    s.viewBegin = whole->data[0]->time[1000];
    s.viewEnd = whole->data[0]->time[1999];
    const QImage zoomed = g_renderPrintChart(sourceOf(*whole), layout);

    auto span = std::make_unique<ModelBuffers>();
    fillModel(span->ref(), 3, 3000, false);
    for (int i = 0; i < 3; ++i) {
        _chartDataType& d = *span->data[i];
        std::memmove(d.time, d.time + 1000, 1000 * sizeof(qint64));
        std::memmove(d.value, d.value + 1000, 1000 * sizeof(double));
        d.count = 1000;
    }
    span->settings.beginTime = span->settings.viewBegin = s.viewBegin;
    span->settings.endTime = span->settings.viewEnd = s.viewEnd;
    span->settings.rangeCount = countRange(span->settings, *span->data[0]);
    const QImage spanPicture = g_renderPrintChart(sourceOf(*span), layout);

    const auto differing = [](const QImage& a, const QImage& b) {
        EXPECT_EQ(a.size(), b.size());
        qint64 n = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        return double(n) / double(a.width() * a.height());
    };
    EXPECT_LT(differing(zoomed, spanPicture), 0.005);
    EXPECT_GT(differing(zoomed, wholePicture), 0.05);
}

// The chart's picture is filled by the chart itself: its edges are the chart's white
// background, and with no data set shown (no chart built) the picture is white throughout.
TEST(Print, ChartPictureIsOpaqueWhiteWhereNothingIsDrawn)
{
    const PrintPageLayout layout = g_printPageLayout(2400, 1700);
    auto model = std::make_unique<ModelBuffers>();
    fillModel(model->ref(), 3, 3000, false);
    const QImage picture = g_renderPrintChart(sourceOf(*model), layout);
    ASSERT_EQ(layout.viewSource.size(), picture.size());
    const QRgb white = qRgb(255, 255, 255);
    for (const QPoint& at : {QPoint(0, 0), QPoint(picture.width() - 1, 0), QPoint(0, picture.height() - 1),
             QPoint(picture.width() - 1, picture.height() - 1)})
        EXPECT_EQ(white, picture.pixel(at) | 0xff000000u) << at.x() << "," << at.y();

    for (int i = 0; i < 3; ++i)
        model->settings.lineFlags[i] &= ~LINE_ENABLED;
    const QImage empty = g_renderPrintChart(sourceOf(*model), layout);
    ASSERT_EQ(layout.viewSource.size(), empty.size());
    qint64 other = 0;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x)
            other += (empty.pixel(x, y) | 0xff000000u) != white ? 1 : 0;
    }
    EXPECT_EQ(0, other);
}

// A paint request paints the page and leaves the screen chart as it was; the project is not
// changed and not marked changed.
TEST(Print, PaintRequestLeavesTheProjectAndTheScreenChartAlone)
{
    WindowProject p(6, 3000, true);
    settingsT& s = *p.chart.m_model().settings;
    s.viewBegin = p.chart.m_model().data[0]->time[500];
    s.viewEnd = p.chart.m_model().data[0]->time[2400];
    p.chart.m_displayChart(&p.chart, false);
    QCoreApplication::sendPostedEvents();
    const QByteArray settingsBefore(reinterpret_cast<const char*>(&s), sizeof s);
    const QByteArray parametersBefore(
        reinterpret_cast<const char*>(p.chart.m_model().parameters), sizeof(_parameterType));
    const ScreenChart before(p.chart.chart());

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    g_setUpPrinter(&printer, QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    p.chart.s_printDocument(&printer);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.chart.findChildren<QDialog*>().isEmpty());
    EXPECT_TRUE(p.area.findChildren<QDialog*>().isEmpty()); // the progress dialog is gone

    EXPECT_EQ(settingsBefore, QByteArray(reinterpret_cast<const char*>(&s), sizeof s));
    EXPECT_EQ(parametersBefore,
        QByteArray(reinterpret_cast<const char*>(p.chart.m_model().parameters), sizeof(_parameterType)));
    EXPECT_TRUE(before == ScreenChart(p.chart.chart()));
    EXPECT_EQ(0, p.changes);
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(dir.filePath(QStringLiteral("page.pdf")), "Pages"));
}

// Export PDF: the preview of one A4 landscape page over the chart's area; its print command
// asks for the file, writes it (adding the suffix) and closes the preview. Cancelling the
// name or a failed write leaves the preview open; the failure is shown with the file and the
// reason.
TEST(Print, ExportPdfFromThePreview)
{
    WindowProject p(6, 3000, true);
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString missingDir = dir.filePath(QStringLiteral("gone/report.pdf"));
    prompter.fileNames = QStringList{QString(), missingDir, dir.filePath(QStringLiteral("report"))};
    bool acted = false;
    onPreview([&](QPrintPreviewDialog* preview) {
        acted = true;
        EXPECT_EQ(QStringLiteral("Lumentrax PDF Preview"), preview->windowTitle());
        EXPECT_FALSE(preview->windowIcon().isNull());
        QPrinter* printer = preview->printer();
        EXPECT_EQ(QPrinter::PdfFormat, printer->outputFormat());
        EXPECT_EQ(PRINT_RESOLUTION, printer->resolution());
        EXPECT_EQ(QPageSize::A4, printer->pageLayout().pageSize().id());
        EXPECT_EQ(QPageLayout::Landscape, printer->pageLayout().orientation());
        EXPECT_EQ(QMarginsF(0, 0, 0, 0), printer->pageLayout().margins());
        const QPoint origin = p.area.viewport()->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(QRect(origin.x() + 128, origin.y(), p.area.viewport()->width() - 256, p.area.viewport()->height()),
            preview->geometry());

        QAction* exportPdf = printCommand(preview);
        ASSERT_NE(nullptr, exportPdf);
        EXPECT_EQ(QStringLiteral("Export PDF"), exportPdf->text());
        exportPdf->trigger(); // the file dialog cancelled
        EXPECT_TRUE(preview->isVisible());
        exportPdf->trigger(); // a directory that does not exist
        EXPECT_TRUE(preview->isVisible());
        exportPdf->trigger();
        EXPECT_FALSE(preview->isVisible());
    });
    p.chart.s_exportPDF();
    ASSERT_TRUE(acted);

    ASSERT_EQ(4, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("save"), prompter.shown[0].kind);
    EXPECT_EQ(QStringLiteral("Export PDF"), prompter.shown[0].title);
    EXPECT_EQ(QStringLiteral("critical"), prompter.shown[2].kind);
    EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompter.shown[2].title);
    EXPECT_EQ(QStringLiteral("Error while writing file!"), prompter.shown[2].text);
    EXPECT_TRUE(prompter.shown[2].informative.startsWith(missingDir + QLatin1Char('\n')))
        << qPrintable(prompter.shown[2].informative);
    EXPECT_EQ(QStringLiteral("save"), prompter.shown[3].kind);
    // The dialog adds the suffix, so its question about replacing a file is about report.pdf.
    EXPECT_EQ(
        QStringList({QStringLiteral("pdf"), QStringLiteral("pdf"), QStringLiteral("pdf")}), prompter.saveSuffixes);

    const QString written = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(written, "Pages"));
    EXPECT_TRUE(pdfText(written).contains(QStringLiteral("min. Humidity In:")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
    EXPECT_EQ(QStringList({QStringLiteral("report.pdf")}),
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name));
    EXPECT_EQ(0, p.changes);
}

// Print Chart opens the preview with the printer's own output and leaves the preview's print
// command to the toolkit's print dialog.
TEST(Print, PrintChartPreview)
{
    WindowProject p(4, 3000, false);
    ScriptedPrompter prompter;
    bool acted = false;
    onPreview([&](QPrintPreviewDialog* preview) {
        acted = true;
        EXPECT_EQ(QStringLiteral("Lumentrax Print Preview"), preview->windowTitle());
        EXPECT_FALSE(preview->windowIcon().isNull());
        EXPECT_EQ(PRINT_RESOLUTION, preview->printer()->resolution());
        EXPECT_EQ(QPageLayout::Landscape, preview->printer()->pageLayout().orientation());
        QAction* print = printCommand(preview);
        ASSERT_NE(nullptr, print);
        EXPECT_NE(QStringLiteral("Export PDF"), print->text());
        preview->reject();
    });
    p.chart.s_print();
    EXPECT_TRUE(acted);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The export's file is written whole or not at all: a failed write or a target that is no
// regular file leaves what was there, and nothing beside it.
TEST(Print, PdfFileIsReplacedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("older.pdf"));
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("older.pdf"), link));
    ASSERT_TRUE(QFile::link(QStringLiteral("nothing.pdf"), dangling));
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older bytes");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    const auto paintNothing = [](QPaintDevice*) { return false; };
    const auto paintPage = [](QPaintDevice* d) {
        QPainter painter(d);
        painter.drawText(100, 100, QStringLiteral("page"));
        return true;
    };
    struct Case {
        QString path;
        std::function<bool(QPaintDevice*)> paint;
        bool reasonIsRegularFile;
    } cases[] = {
        {older, paintNothing, false},
        {folder, paintPage, true},
        {fifo, paintPage, true},
        {link, paintPage, true},
        {dangling, paintPage, true},
        {dir.filePath(QStringLiteral("gone/new.pdf")), paintPage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        QString reason;
        EXPECT_FALSE(g_writePdfFile(c.path, a4(QPageLayout::Landscape), QString(), c.paint, &reason));
        EXPECT_FALSE(reason.isEmpty());
        if (c.reasonIsRegularFile) {
            EXPECT_EQ(QStringLiteral("Not a regular file"), reason);
        }
    }
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("older bytes"), f.readAll());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    struct stat st { };
    ASSERT_EQ(0, ::lstat(QFile::encodeName(fifo).constData(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nothing.pdf"))));
    EXPECT_EQ(QStringList({QStringLiteral("dangling.pdf"), QStringLiteral("fifo.pdf"), QStringLiteral("folder.pdf"),
                  QStringLiteral("link.pdf"), QStringLiteral("older.pdf")}),
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name));

    // And a successful write replaces the older file.
    EXPECT_TRUE(g_writePdfFile(older, a4(QPageLayout::Landscape), QString(), paintPage, nullptr));
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(older, "Pages"));
}

// Export PDF where the disk fills near the end of the file (the PDF engine does not look at
// the result of its writes), or where the file may not grow beyond a few bytes: the error box
// names the file and the reason, the preview stays open and the older file stays.
TEST(Print, ExportPdfThatCannotBeWrittenKeepsTheOlderFile)
{
    WindowProject p(6, 3000, true);
    // The size of the page's file, for a disk that is full just before its end.
    QTemporaryDir reference;
    const QString referencePdf = reference.filePath(QStringLiteral("report.pdf"));
    {
        ScriptedPrompter prompter;
        prompter.fileNames = QStringList{referencePdf};
        onPreview([](QPrintPreviewDialog* preview) { printCommand(preview)->trigger(); });
        p.chart.s_exportPDF();
    }
    const qint64 size = QFileInfo(referencePdf).size();
    ASSERT_GT(size, 65536);
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "file size limit");
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(dir));
        std::unique_ptr<hostile::TmpfsMount> fs;
        if (fullDisk) {
            fs = std::make_unique<hostile::TmpfsMount>(dir, "size=16m");
            if (!fs->mounted())
                continue; // needs root and the right to mount
        }
        const QString report = dir + QStringLiteral("/report.pdf");
        const QByteArray older = "%PDF the older report";
        writeFile(report, older);
        if (fullDisk) {
            ASSERT_TRUE(hostile::fillFileSystem(dir, size - 8192));
        }
        const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ScriptedPrompter prompter;
        prompter.fileNames = QStringList{report};
        bool acted = false;
        onPreview([&](QPrintPreviewDialog* preview) {
            acted = true;
            QAction* exportPdf = printCommand(preview);
            ASSERT_NE(nullptr, exportPdf);
            {
                std::unique_ptr<hostile::FileSizeLimit> limit;
                if (!fullDisk)
                    limit = std::make_unique<hostile::FileSizeLimit>(size - 8192);
                exportPdf->trigger();
            }
            EXPECT_TRUE(preview->isVisible());
            preview->reject();
        });
        p.chart.s_exportPDF();
        ASSERT_TRUE(acted);
        ASSERT_EQ(2, prompter.shown.size());
        EXPECT_EQ(QStringLiteral("critical"), prompter.shown[1].kind);
        EXPECT_EQ(QStringLiteral("Error while writing file!"), prompter.shown[1].text);
        EXPECT_EQ(report + QLatin1Char('\n')
                + (fullDisk ? QStringLiteral("No space left on device") : QStringLiteral("File too large")),
            prompter.shown[1].informative);
        EXPECT_EQ(older, readFile(report));
        EXPECT_EQ(before, QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

// Printing to a file (the print dialog's choice) goes through the same checked writer: a link
// at the file's name is refused with the error box, and nothing is written through it.
TEST(Print, PrintToAFileRefusesALinkAtItsName)
{
    WindowProject p(4, 3000, false);
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("victim.pdf")), link));
    QPrinter printer(QPrinter::HighResolution);
    g_setUpPrinter(&printer, QPrinter::PdfFormat);
    printer.setOutputFileName(link);
    p.chart.s_printDocument(&printer);
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("critical"), prompter.shown[0].kind);
    EXPECT_EQ(QStringLiteral("Error while writing file!"), prompter.shown[0].text);
    EXPECT_EQ(link + QStringLiteral("\nNot a regular file"), prompter.shown[0].informative);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("victim.pdf"))));
}
