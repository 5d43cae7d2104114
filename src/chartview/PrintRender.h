#pragma once

// Painting the print page of a project onto a printer, a PDF writer or any other paint device,
// without a chart object: the chart is built from the model with the same plan as the screen
// (print pens, point limit and fonts) into an off-screen view of half the page's size, its
// border cut off, rendered into a picture at the view's own scale and stretched into the page
// less its margins; a project with a controller state log gets its parameter block in the
// bottom margin. And the PDF file of such a page, written whole or not at all.
//
// The picture has the view's resolution, about 300 dpi on the page: rendered at the page's
// 600 dpi it has four times the pixels, and rendering, filling and compressing them into the
// PDF took twice as long for the largest project, with 90 MB more memory, for edges only a
// little sharper.

#include "model/ChartModel.h"
#include "plan/ChartPlan.h"

#include <QPrinter>
#include <QString>

#include <functional>

class JobHost;
class QIODevice;
class QPageLayout;
class QPaintDevice;

// Paints one page onto device, which must not be painted on yet; host (may be null) gets the
// progress of both bars. False when painting on the device cannot begin.
bool g_paintPrintPage(const ChartSource& source, const _parameterType& parameters, QPaintDevice* device, JobHost* host);

struct PrintPageLayout;
class QImage;

// The chart of the page alone: built off-screen at the layout's view size and rendered, its
// border cut off, into a picture at the view's scale.
QImage g_renderPrintChart(const ChartSource& source, const PrintPageLayout& layout);

// A printer for the page: high resolution at 600 dpi, first page first, A4 landscape with no
// margins, all pages.
void g_setUpPrinter(QPrinter* printer, QPrinter::OutputFormat format);

// Writes the PDF of a page with the given layout at 600 dpi to path: paint paints it (false:
// not painted). The page is made in memory and written by the checked writer (CheckedFile.h):
// beside path, checked to the last byte on the disk and renamed over it, so a failure (a full
// disk included) leaves no half-written file and an older file as it was. Only a regular file
// is replaced, never through a link. False with the reason in *reason when it fails.
bool g_writePdfFile(const QString& path, const QPageLayout& layout, const QString& title,
    const std::function<bool(QPaintDevice*)>& paint, QString* reason);

// The same PDF written to a device open for writing. The PDF engine does not look at the result
// of its writes, so the device is one in memory (a QBuffer) whose bytes the caller then writes
// with the checked writer (the batch exporter commits all files of an input together). False
// when the page was not painted.
bool g_writePdf(QIODevice* device, const QPageLayout& layout, const QString& title,
    const std::function<bool(QPaintDevice*)>& paint);
