#include "LXChartClass.h"

#include "chartview/PrintRender.h"
#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "plan/PrintPage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QToolBar>

#include <memory>

// Printing and PDF export: the print preview, its page and the PDF file.

namespace {
// The preview covers the visible chart area less this much on either side.
constexpr int PREVIEW_INSET_X = 128;

// The preview's own print command, which the toolkit adds last to the preview's tool bar; null
// when the tool bar is not laid out that way.
QAction* previewPrintAction(QPrintPreviewDialog* preview)
{
    auto* toolBar = preview->findChild<QToolBar*>();
    if (toolBar == nullptr || toolBar->actions().isEmpty())
        return nullptr;
    QAction* action = toolBar->actions().constLast();
    if (action->actionGroup() == nullptr || action->isCheckable())
        return nullptr;
    return action;
}

QString pdfFileSuggestion(const QString& projectFile, const QString& projectDir)
{
    if (projectFile.isEmpty())
        return projectDir;
    const QFileInfo project(projectFile);
    return project.absolutePath() + QLatin1Char('/') + project.completeBaseName() + QStringLiteral(".pdf");
}

QString fileDetail(const QString& path, const QString& reason)
{
    return path + QLatin1Char('\n') + reason;
}
} // namespace

void LXChartClass::s_exportPDF()
{
    m_printPreview(tr("Lumentrax PDF Preview"), QIcon(QStringLiteral(":/new/prefix1/resources/exportpdf.png")),
        QPrinter::PdfFormat);
}

void LXChartClass::s_print()
{
    m_printPreview(tr("Lumentrax Print Preview"), QIcon(QStringLiteral(":/new/prefix1/resources/print.png")),
        QPrinter::NativeFormat);
}

void LXChartClass::m_printPreview(QString title, QIcon icon, QPrinter::OutputFormat format)
{
    // The dialog uses its printer until it is deleted, so the printer outlives it.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    g_setUpPrinter(printer.get(), format);

    auto preview = std::make_unique<QPrintPreviewDialog>(printer.get(), this);
    connect(preview.get(), &QPrintPreviewDialog::paintRequested, this, &LXChartClass::s_printDocument);
    preview->setWindowTitle(title);
    preview->setWindowIcon(icon);
    // Over the scroll area's viewport, where the chart shows, whichever part of the chart is
    // scrolled into it.
    // At least as wide as its tool bar in full, though: narrower, the tool bar hides its last
    // commands, page set-up and the print or export the user came for, behind its extension
    // button. Kept on the screen, where that width would take it past the screen's edge.
    if (QWidget* viewport = QWidget::parentWidget()) {
        const QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
        preview->ensurePolished();
        const QSize least = preview->minimumSizeHint();
        int toolBarWidth = 0;
        if (auto* toolBar = preview->findChild<QToolBar*>()) {
            const QMargins margins = preview->layout() ? preview->layout()->contentsMargins() : QMargins();
            toolBarWidth = toolBar->sizeHint().width() + margins.left() + margins.right();
        }
        const int width = viewport->width() - 2 * PREVIEW_INSET_X;
        QRect geometry(origin.x() + PREVIEW_INSET_X, origin.y(), qMax(qMax(least.width(), toolBarWidth), width),
            qMax(least.height(), viewport->height()));
        const QScreen* screen = viewport->screen();
        if (geometry.width() > width && screen) {
            const QRect room = screen->availableGeometry();
            if (geometry.right() > room.right())
                geometry.moveLeft(qMax(room.left(), room.right() + 1 - geometry.width()));
        }
        preview->setGeometry(geometry);
    }
    if (format == QPrinter::PdfFormat) {
        // On this platform the preview's print command would open the print dialog; here it
        // asks for the file and writes it whole.
        if (QAction* print = previewPrintAction(preview.get())) {
            print->disconnect(preview.get());
            print->setText(tr("Export PDF"));
            print->setToolTip(tr("Export PDF"));
            print->setIcon(icon);
            QPrintPreviewDialog* dialog = preview.get();
            QPrinter* pdfPrinter = printer.get();
            connect(print, &QAction::triggered, dialog, [this, dialog, pdfPrinter] {
                if (m_exportPdf(dialog, pdfPrinter))
                    dialog->accept();
            });
        }
    }
    preview->exec();
}

void LXChartClass::s_printDocument(QPrinter* printer)
{
    // A preview that is open already keeps its input away while its page is painted.
    auto* requester = qobject_cast<QWidget*>(sender());
    QWidget* owner = requester && requester->isVisible() ? requester : nullptr;
    // The print dialog's "print to file": the page is made in memory and written whole by the
    // checked writer, as Export PDF writes it, never by the printer into the file itself.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        const QString path = printer->outputFileName();
        QString reason;
        if (!g_writePdfFile(
                path, printer->pageLayout(), QFileInfo(path).completeBaseName(),
                [this, owner](QPaintDevice* device) { return m_paintPage(device, owner); }, &reason)) {
            Prompter::instance().critical(owner ? owner : dialogParent, tr("Lumentrax Error"),
                tr("Error while writing file!"), fileDetail(path, reason));
        }
        return;
    }
    m_paintPage(printer, owner);
}

bool LXChartClass::m_paintPage(QPaintDevice* device, QWidget* owner)
{
    auto* progress = new ProgressDialogClass(
        owner ? owner : dialogParent, tr("Rendering chart for printing..."), tr("Page Setup..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress->m_setProgress(32);
    progress->m_setDetailProgress(128);
    ChartJobHost host(progress, progress);
    const QVector<ShadedSpan> spans = m_limitSpans();
    ChartSource source = m_chartSource();
    source.shadedSpans = &spans;
    const bool painted = g_paintPrintPage(source, *model.parameters, device, &host);
    progress->m_setProgress(JOB_PROGRESS_MAX);
    progress->m_setDetailProgress(JOB_PROGRESS_MAX);
    progress->hide();
    progress->deleteLater();
    QApplication::restoreOverrideCursor();
    // The page was built in an off-screen view of its own from the model, which it only
    // reads: the screen chart is as it was, and building it again would only double the wait.
    return painted;
}

bool LXChartClass::m_exportPdf(QPrintPreviewDialog* preview, QPrinter* printer)
{
    // The dialog adds ".pdf" to a name typed without a suffix before it asks about replacing a
    // file, so that the question is about the file written here.
    QString path = Prompter::instance().saveFileName(preview, tr("Export PDF"),
        pdfFileSuggestion(projectFile, projectDir), tr("PDF File (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");

    QString reason;
    const QString title = QFileInfo(path).completeBaseName();
    if (!g_writePdfFile(
            path, printer->pageLayout(), title,
            [this, preview](QPaintDevice* device) { return m_paintPage(device, preview); }, &reason)) {
        Prompter::instance().critical(
            preview, tr("Lumentrax Error"), tr("Error while writing file!"), fileDetail(path, reason));
        return false;
    }
    return true;
}
