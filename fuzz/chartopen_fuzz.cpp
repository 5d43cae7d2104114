// Opening a project in a chart object, the way the program's Open does it, and building its
// chart: a project that passes the reader may still carry any values and times (NaN, infinite
// and huge values, times out of order or at the ends of the 64-bit range, empty ranges) and
// names, units and titles of any bytes (markup among them); the chart build, thinning, legend
// statistics and the chart's layout and paint must take them, and so must a wheel step, the
// legend statistics of the window, the recording check and the print page after it. The input
// describes the payload as in projectpayload_fuzz (see fuzzProjectFile).
//
// Runs a QApplication on the offscreen platform; message boxes go to a silent dialog seam.

#include "FuzzSupport.h"

#include "LxResources.h"
#include "chart/LXChartClass.h"
#include "chart/RecordingCheckDialogClass.h"
#include "dialogs/Prompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QWheelEvent>
#include <QWidget>
#include <QtCharts/QChart>

namespace {

// Answers No and cancels every file dialog; boxes are only counted.
class SilentPrompter : public Prompter {
public:
    int shown = 0;
    QMessageBox::StandardButton question(
        QWidget*, const QString&, const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        ++shown;
        return QMessageBox::No;
    }
    void warning(QWidget*, const QString&, const QString&, const QString&) override { ++shown; }
    void critical(QWidget*, const QString&, const QString&, const QString&) override { ++shown; }
    void information(QWidget*, const QString&, const QString&) override { ++shown; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
};

QWidget* g_panel = nullptr;
QGridLayout* g_grid = nullptr;

// What a person does next with the chart: one wheel step (in, or out with bit 2 of the flag
// byte, at the pointer position bits 3 to 7 give across the plot), the legend statistics of
// the whole recording and of the shown span, the recording check and its window, and the print
// page (onto a picture at screen resolution, which paints the same page as the printer).
void goOn(LXChartClass* chart, quint8 flags)
{
    const QRectF plot = chart->chart()->plotArea();
    const QPointF at(plot.left() + plot.width() * double(flags >> 3) / 31.0, plot.center().y());
    const int delta = (flags & 4) ? -120 : 120;
    QWheelEvent wheel(at, chart->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart->viewport(), &wheel);
    QCoreApplication::sendPostedEvents();
    chart->grab();

    const ModelRef m = chart->m_model();
    chart->m_setMinMaxAvg(chart->chart(), m.settings->beginTime, m.settings->endTime);
    chart->m_setMinMaxAvg(chart->chart(), m.settings->viewBegin, m.settings->viewEnd);
    chart->m_refreshStateShares(m.settings->viewBegin, m.settings->viewEnd);

    chart->s_checkRecording();
    if (chart->m_checkDialog()) {
        chart->m_checkDialog()->grab();
        chart->m_checkDialog()->hide();
    }

    QImage page(QSize(1123, 794), QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(3780); // 96 dpi, A4 landscape
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    chart->m_paintPage(&page, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the toolkit's thread data may already be gone.
    static int appArgc = *argc;
    static QApplication* app = new QApplication(appArgc, *argv);
    Q_UNUSED(app)
    lxInitResources();
    static SilentPrompter prompter;
    Prompter::setInstance(&prompter);
    // The main window's side panel, into which each chart object puts its controls.
    g_panel = new QWidget;
    g_grid = new QGridLayout(g_panel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QString path = writeFuzzFile(QStringLiteral("chart.gpx"), fuzzProjectFile(data, size));
    QString dir = fuzzDir();
    auto* chart = new LXChartClass(g_panel, &dir, &dir, g_grid);
    chart->resize(1191, 842);
    if (chart->m_openProject(&path)) {
        const ModelRef m = chart->m_model();
        if (m.settings->dataCount < 0 || m.settings->dataCount > MAX_DATA_SETS)
            __builtin_trap();
        // A second build at another size, as the main window does after placing the chart,
        // then its layout and paint: the legend, titles and axes lay out the texts from the
        // file here.
        chart->resize(640, 453);
        chart->m_displayChart(chart, false);
        QCoreApplication::sendPostedEvents();
        chart->grab();
        goOn(chart, data[0]);
    }
    // The shell closes the project: the chart object and its deferred deletions go.
    delete chart;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
