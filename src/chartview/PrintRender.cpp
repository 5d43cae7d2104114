#include "PrintRender.h"

#include "ChartAssembly.h"
#include "LimitShading.h"
#include "model/CheckedFile.h"
#include "model/JobHost.h"
#include "model/Prefault.h"
#include "plan/PrintPage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtCharts/QChartView>

namespace {
void report(JobHost* host, int upper, int lower)
{
    if (host) {
        host->progress(upper);
        host->detailProgress(lower);
    }
}

void paintParameters(QPainter& painter, const _parameterType& parameters, int width, int height)
{
    QFont font = painter.font();
    font.setPointSizeF(g_parameterFontPoints(width));
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter.setPen(Qt::black);
    // Plain text: names and numbers from the file are never taken as markup.
    for (const PageText& t : g_parameterTexts(parameters, width, height))
        painter.drawText(t.position, t.text);
}
} // namespace

// A plan without a chart leaves the view's empty chart.
QImage g_renderPrintChart(const ChartSource& source, const PrintPageLayout& layout)
{
    // At the view's own scale: the page stretches it. Opaque, so the page gets it without a
    // transparency mask. Its 30-odd MB of fresh pages cost as much to fault in as the render
    // itself, so helper threads take the faults while the chart is built.
    QImage picture(layout.viewSource.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    Prefault prefault; // after the picture, so that it ends first
    prefault.start({{picture.constBits(), size_t(picture.sizeInBytes())}}, Prefault::helperThreads(3));

    QtCharts::QChartView view;
    view.resize(layout.view);
    const ChartPlan plan = g_chartPlan(source, view.width(), ChartTarget::Print);
    const bool hasChart = plan.kind == ChartPlanKind::Chart;
    if (hasChart) {
        const AssembledChart built = g_assembleChart(plan);
        g_installChart(&view, built.chart, plan);
        if (source.shadedSpans && !source.shadedSpans->isEmpty())
            LimitShading::attach(built.chart, *source.shadedSpans, plan.stateMode);
        // The legend and the axes take their final layout before the view is rendered.
        g_layOutChart(built.chart);
    }

    prefault.wait();
    // The chart's opaque background covers the whole cut of the view: only the empty view
    // needs the picture filled first.
    if (!hasChart)
        picture.fill(Qt::white);
    QPainter painter(&picture);
    view.render(&painter, QRectF(picture.rect()), layout.viewSource, Qt::IgnoreAspectRatio);
    return picture;
}

bool g_paintPrintPage(const ChartSource& source, const _parameterType& parameters, QPaintDevice* device, JobHost* host)
{
    if (device == nullptr)
        return false;
    QPainter painter;
    if (!painter.begin(device))
        return false;
    painter.save();
    const int width = device->width();
    const int height = device->height();
    const PrintPageLayout layout = g_printPageLayout(width, height);
    if (layout.hasChart()) {
        const QImage picture = g_renderPrintChart(source, layout);
        report(host, 96, 128);
        // Stretched into the chart's place, whatever the proportions of the two.
        painter.drawImage(layout.chart, picture);
    }
    report(host, 192, 128);
    if (source.settings->hasStateLog)
        paintParameters(painter, parameters, width, height);
    painter.restore();
    return painter.end();
}

void g_setUpPrinter(QPrinter* printer, QPrinter::OutputFormat format)
{
    printer->setOutputFormat(format);
    printer->setResolution(PRINT_RESOLUTION);
    printer->setPageOrder(QPrinter::FirstPageFirst);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
        QPageLayout::Point, QMarginsF(0, 0, 0, 0)));
    printer->setPrintRange(QPrinter::AllPages);
}

bool g_writePdf(
    QIODevice* device, const QPageLayout& layout, const QString& title, const std::function<bool(QPaintDevice*)>& paint)
{
    bool painted = false;
    {
        // The writer finishes the file when its painter ends, inside paint.
        QPdfWriter writer(device);
        writer.setResolution(PRINT_RESOLUTION);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Lumentrax"));
        writer.setTitle(title);
        painted = paint(&writer);
    }
    return painted;
}

bool g_writePdfFile(const QString& path, const QPageLayout& layout, const QString& title,
    const std::function<bool(QPaintDevice*)>& paint, QString* reason)
{
    // The PDF writer does not look at the result of its writes: the page is made in memory,
    // and the checked writer puts it on the disk.
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    if (!g_writePdf(&page, layout, title, paint)) {
        if (reason)
            *reason = QCoreApplication::translate("LXChartClass", "The page could not be painted.");
        return false;
    }
    WriteFailure failure;
    if (!writeWholeFile(path, page.data(), &failure)) {
        if (reason)
            *reason = failure.reason;
        return false;
    }
    return true;
}
