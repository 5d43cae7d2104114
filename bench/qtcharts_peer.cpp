// lx-bench-qtcharts: the peer of the chart build. A bare Qt Charts program that builds the
// chart the program shows for a project (the same thinned points, series, state bands, pens,
// axes in their curves' colours, fonts, legend texts) at the same size, installs it in a view
// and paints it; and the bare zoom and scroll steps on that chart with their repaints. The
// project is read with the core library before the clock starts; everything timed is plain Qt
// Charts and plain loops.

#include "BenchSupport.h"

#include "model/ChartModel.h"
#include "model/ProjectFile.h"

#include <QApplication>
#include <QPixmap>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <limits>
#include <memory>

using namespace lxbench;
using namespace QtCharts;

namespace {

constexpr int kWidth = 1480;
constexpr int kHeight = 1046;

bool missing(double v)
{
    return quint32(qint64(v)) == VALUE_MISSING_BITS;
}

// The program's thinning: windows of `step` samples whose first sample lies in the range,
// mean time and mean value, a missing value makes the window missing; with a state log the
// window takes the state of its middle sample.
struct Thinned {
    QVector<qint64> time;
    QVector<double> value;
    QVector<qint8> state;
};

Thinned thin(const _chartDataType& d, qint64 begin, qint64 end, int step, const _stateLogType* states)
{
    Thinned out;
    for (int j = 0; j + step <= d.count;) {
        if (d.time[j] < begin || d.time[j] > end) {
            ++j;
            continue;
        }
        qint64 t = 0;
        double v = 0;
        bool bad = false;
        for (int k = j; k < j + step; ++k) {
            t += d.time[k];
            v += d.value[k];
            bad = bad || missing(d.value[k]);
        }
        out.time.append(t / step);
        out.value.append(bad ? VALUE_MISSING : v / step);
        if (states)
            out.state.append(states->state[j + step / 2]);
        j += step;
    }
    return out;
}

// Missing points are drawn at 0 at either end and left out inside.
QVector<QPointF> seriesPoints(const Thinned& w)
{
    QVector<QPointF> points;
    points.reserve(w.time.size());
    for (int k = 0; k < w.time.size(); ++k) {
        if (!missing(w.value[k]))
            points.append(QPointF(double(w.time[k]), w.value[k]));
        else if (k == 0 || k == w.time.size() - 1)
            points.append(QPointF(double(w.time[k]), 0));
    }
    return points;
}

// Upper lines of the green and red state bands: a vertical edge wherever the controller
// starts or stops running (state above 10), and at the last point.
void bandLines(const Thinned& w, QLineSeries* green, QLineSeries* red)
{
    QVector<QPointF> g, r;
    int prev = -1;
    const int m = w.time.size();
    for (int k = 0; k < m; ++k) {
        const double t = double(w.time[k]);
        const int c = w.state[k];
        const int high = c > 10 ? 1 : 0;
        const bool last = k == m - 1;
        if (high == prev && !last)
            continue;
        const int e = last ? 1 - prev : high;
        if (e != 0) {
            g << QPointF(t, c) << QPointF(t, c + 8192);
            r << QPointF(t, c + 8192) << QPointF(t, c);
            prev = 1;
        } else {
            g << QPointF(t, c + 8192) << QPointF(t, c);
            r << QPointF(t, c) << QPointF(t, c + 8192);
            prev = 0;
        }
    }
    // Handed over latest point first, as the program does: the raster fill of a band outline
    // traced right to left costs a fraction of one traced left to right.
    green->replace(QVector<QPointF>(g.crbegin(), g.crend()));
    red->replace(QVector<QPointF>(r.crbegin(), r.crend()));
}

QAreaSeries* bandArea(QLineSeries* upper, QRgb argb)
{
    auto* area = new QAreaSeries(upper);
    const QColor colour = QColor::fromRgba(argb);
    area->setColor(colour);
    area->setBorderColor(colour);
    area->setBrush(QBrush(colour, Qt::SolidPattern));
    return area;
}

QString fieldText(const char* field, int size)
{
    return g_buffer2QString(field, size);
}

QChart* buildChart(const ModelBuffers& m)
{
    const settingsT& s = m.settings;
    auto* chart = new QChart();
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSize(kWidth / 148);
    chart->legend()->setFont(legendFont);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSize(kWidth / 80);
    chart->setTitleFont(titleFont);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setTitle(fieldText(s.title, TITLE_SIZE));

    int step = 1;
    while (s.rangeCount / step > 2048)
        ++step;

    auto* timeAxis = new QDateTimeAxis();
    QFont axisFont = timeAxis->labelsFont();
    axisFont.setPointSize(kWidth / 140);
    timeAxis->setFormat(QStringLiteral("dd.MM.yyyy "));
    timeAxis->setLabelsAngle(270);
    timeAxis->setTickCount(31);
    timeAxis->setLabelsFont(axisFont);
    chart->addAxis(timeAxis, Qt::AlignBottom);

    // Window of the legend figures: data set 0's samples in the range.
    const _chartDataType& d0 = *m.data[0];
    int lo = 0;
    while (lo < d0.count && d0.time[lo] < s.beginTime)
        ++lo;
    int hi = lo;
    while (hi < d0.count && d0.time[hi] <= s.endTime)
        ++hi;

    bool first = true;
    bool firstAxis = true;
    const bool stateMode = (s.flags & SETTINGS_STATE_MODE) != 0;
    QAreaSeries* redArea = nullptr;
    QAreaSeries* greenArea = nullptr;
    for (int i = 0; i < s.dataCount; ++i) {
        if (!(s.lineFlags[i] & LINE_ENABLED))
            continue;
        const _chartDataType& d = *m.data[i];
        auto* series = new QLineSeries();
        QPen pen = series->pen();
        pen.setWidth(s.lineWidth[i]);
        pen.setColor(QColor::fromRgba(s.color[i]));
        series->setPen(pen);
        const Thinned w = thin(d, s.beginTime, s.endTime, step, stateMode ? m.stateLog : nullptr);
        series->replace(seriesPoints(w));
        if (firstAxis && stateMode) {
            auto* green = new QLineSeries();
            auto* red = new QLineSeries();
            bandLines(w, green, red);
            redArea = bandArea(red, 0xFFFFC0C0u);
            greenArea = bandArea(green, 0xFFC0FFC0u);
            chart->addSeries(redArea);
            chart->addSeries(greenArea);
            for (QAreaSeries* area : {redArea, greenArea}) {
                for (QLegendMarker* marker : chart->legend()->markers(area))
                    marker->setVisible(false);
            }
        }

        double mn = std::numeric_limits<double>::max(), mx = -mn, sum = 0;
        int n = 0;
        for (int j = lo; j < hi; ++j) {
            const double v = d.value[j];
            if (missing(v))
                continue;
            mn = qMin(mn, v);
            mx = qMax(mx, v);
            sum += v;
            ++n;
        }
        const QString unit = fieldText(s.unit[i], UNIT_SIZE);
        QString name = fieldText(s.name[i], NAME_SIZE);
        if (n > 0) {
            const QString format
                = first ? QStringLiteral(" (min %1 / \u2300 %2 / max %3 %4)") : QStringLiteral(" (%1 / %2 / %3 %4)");
            name += format.arg(mn, 0, 'f', 2).arg(sum / n, 0, 'f', 2).arg(mx, 0, 'f', 2).arg(unit);
            first = false;
        }
        series->setName(name);
        chart->addSeries(series);
        if (firstAxis) {
            series->attachAxis(timeAxis);
            if (stateMode) {
                redArea->attachAxis(timeAxis);
                greenArea->attachAxis(timeAxis);
            }
        }

        auto* axis = new QValueAxis();
        axis->setLabelFormat(QStringLiteral(" %.%1f").arg(s.decimals[i]));
        axis->setTitleText(unit);
        axis->setRange(s.axisMin[i], s.axisMax[i]);
        const bool shown = (s.lineFlags[i] & LINE_AXIS) != 0;
        // A hidden axis other than the first, which carries the grid, only gives the range,
        // as in the program.
        const bool bare = !shown && !firstAxis;
        axis->setTickCount(bare ? 2 : 21);
        axis->setLabelsVisible(!bare);
        axis->setTitleVisible(!bare);
        axis->setLineVisible(false);
        axis->setLabelsFont(axisFont);
        axis->setTitleFont(axisFont);
        // Labels and title in the curve's colour, as the program draws them.
        const QBrush text(QColor::fromRgba(s.color[i] | 0xFF000000u));
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setGridLineVisible(firstAxis);
        axis->setVisible(shown);
        chart->addAxis(axis, (s.lineFlags[i] & LINE_AXIS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        series->attachAxis(axis);
        firstAxis = false;
    }
    if (stateMode && redArea) {
        auto* stateAxis = new QValueAxis();
        stateAxis->setLabelFormat(QStringLiteral(" %i"));
        stateAxis->setRange(0, 8200);
        stateAxis->setTickCount(21);
        stateAxis->setGridLineVisible(false);
        stateAxis->setLineVisible(false);
        stateAxis->setLabelsFont(axisFont);
        stateAxis->setTitleFont(axisFont);
        stateAxis->setVisible(false);
        chart->addAxis(stateAxis, Qt::AlignRight);
        redArea->attachAxis(stateAxis);
        greenArea->attachAxis(stateAxis);
    }
    return chart;
}

// The peers of one wheel step and one drag step on the built chart: zoomIn(rect) into the plot
// narrowed by 2.5 % at either side, every run from the whole range; scroll(dx, 0) by 5 pixels
// to and fro on the middle half of the range. Each with its repaint.
int stepChart(const Args& args, const ModelBuffers& model, QChartView& view, bool zoom)
{
    view.setChart(buildChart(model));
    view.setRenderHint(QPainter::Antialiasing);
    QCoreApplication::sendPostedEvents();
    view.grab();
    QChart* chart = view.chart();
    const QRectF plot = chart->plotArea();
    if (!zoom)
        chart->zoomIn(QRectF(plot.x() + plot.width() / 4, plot.y(), plot.width() / 2, plot.height()));
    QCoreApplication::sendPostedEvents();
    view.grab();
    const double left = double(int(plot.x() + 0.025 * plot.width()) + 1);
    const double right = double(int(plot.x() + 0.975 * plot.width()) - 1);
    const QRectF narrowed(QPointF(left, plot.top()), QPointF(right, plot.bottom()));
    int run = 0;
    QPixmap pixmap;
    const auto times = timeRuns(
        args,
        [&] {
            if (zoom) {
                chart->zoomReset();
                QCoreApplication::sendPostedEvents();
                view.grab();
            }
        },
        [&] {
            if (zoom)
                chart->zoomIn(narrowed);
            else
                chart->scroll(run++ % 2 == 0 ? 5 : -5, 0);
            QCoreApplication::sendPostedEvents();
            pixmap = view.grab();
        });
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));
    Report(args.name).times(times).print();
    return 0;
}

// The view made 20 pixels wider or narrower and repainted: the toolkit lays the same chart
// out again. The runs go to and fro.
int resizeChart(const Args& args, const ModelBuffers& model, QChartView& view)
{
    view.setChart(buildChart(model));
    view.setRenderHint(QPainter::Antialiasing);
    QCoreApplication::sendPostedEvents();
    view.grab();
    int run = 0;
    QPixmap pixmap;
    const auto times = timeRuns(args, nullptr, [&] {
        view.resize(kWidth + (run++ % 2 == 0 ? 20 : 0), kHeight);
        QCoreApplication::sendPostedEvents();
        pixmap = view.grab();
    });
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));
    Report(args.name).times(times).print();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    initAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Args args = Args::parse(argc, argv);
    const bool zoomStep = args.name == QLatin1String("zoom-step");
    const bool dragStep = args.name == QLatin1String("drag-step");
    const bool resizeStep = args.name == QLatin1String("window-resize");
    if (args.name != QLatin1String("chart-build") && !zoomStep && !dragStep && !resizeStep)
        fail(QStringLiteral("usage: lx-bench-qtcharts chart-build|zoom-step|drag-step|window-resize PROJECT [PNG] "
                            "[--runs N] [--warmup N]"));

    ModelBuffers model;
    SilentJobHost host;
    const JobResult r = loadProjectFile(args.arg(0), model.ref(), host);
    if (!r.ok)
        fail(QStringLiteral("cannot open project: %1").arg(r.message));

    // Hidden, like the program's benchmark view: grab() is the one paint.
    QChartView view;
    view.resize(kWidth, kHeight);
    QPixmap pixmap;
    if (zoomStep || dragStep)
        return stepChart(args, model, view, zoomStep);
    if (resizeStep)
        return resizeChart(args, model, view);
    const auto times = timeRuns(args, nullptr, [&] {
        QChart* old = view.chart();
        view.setChart(buildChart(model));
        view.setRenderHint(QPainter::Antialiasing);
        delete old;
        QCoreApplication::sendPostedEvents();
        pixmap = view.grab();
    });
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));

    qint64 points = 0;
    double checksum = 0;
    int series = 0;
    for (QAbstractSeries* s : view.chart()->series()) {
        auto* xy = qobject_cast<QXYSeries*>(s);
        if (!xy)
            continue; // the state band areas
        ++series;
        for (const QPointF& p : xy->pointsVector()) {
            checksum += p.x() / 1e9 + p.y();
            ++points;
        }
    }
    Report(args.name)
        .times(times)
        .integer("width", pixmap.width())
        .integer("height", pixmap.height())
        .integer("series", series)
        .integer("points", points)
        .number("checksum", checksum)
        .print();
    return 0;
}
