// lx-bench-qtcharts: the peer of the chart build. A bare Qt Charts program that builds the
// chart the program shows for a project (the same thinned points, series, pens, axes, fonts,
// legend texts) at the same size, installs it in a view and paints it. The project is read
// with the core library before the clock starts; everything timed is plain Qt Charts and
// plain loops.

#include "BenchSupport.h"

#include "model/ChartModel.h"
#include "model/ProjectFile.h"

#include <QApplication>
#include <QPixmap>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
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
// mean time and mean value, a missing value makes the window missing; missing points are
// drawn at 0 at either end and left out inside.
QVector<QPointF> thinnedPoints(const _chartDataType& d, qint64 begin, qint64 end, int step)
{
    QVector<qint64> times;
    QVector<double> values;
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
        times.append(t / step);
        values.append(bad ? VALUE_MISSING : v / step);
        j += step;
    }
    QVector<QPointF> points;
    points.reserve(times.size());
    for (int k = 0; k < times.size(); ++k) {
        if (!missing(values[k]))
            points.append(QPointF(double(times[k]), values[k]));
        else if (k == 0 || k == times.size() - 1)
            points.append(QPointF(double(times[k]), 0));
    }
    return points;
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
    for (int i = 0; i < s.dataCount; ++i) {
        if (!(s.lineFlags[i] & LINE_ENABLED))
            continue;
        const _chartDataType& d = *m.data[i];
        auto* series = new QLineSeries();
        QPen pen = series->pen();
        pen.setWidth(s.lineWidth[i]);
        pen.setColor(QColor::fromRgba(s.color[i]));
        series->setPen(pen);
        series->replace(thinnedPoints(d, s.beginTime, s.endTime, step));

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
        if (firstAxis)
            series->attachAxis(timeAxis);

        auto* axis = new QValueAxis();
        axis->setLabelFormat(QStringLiteral(" %.%1f").arg(s.decimals[i]));
        axis->setTitleText(unit);
        axis->setRange(s.axisMin[i], s.axisMax[i]);
        axis->setTickCount(21);
        axis->setLineVisible(false);
        axis->setLabelsFont(axisFont);
        axis->setTitleFont(axisFont);
        axis->setGridLineVisible(firstAxis);
        axis->setVisible((s.lineFlags[i] & LINE_AXIS) != 0);
        chart->addAxis(axis, (s.lineFlags[i] & LINE_AXIS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
        series->attachAxis(axis);
        firstAxis = false;
    }
    return chart;
}

} // namespace

int main(int argc, char** argv)
{
    initAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Args args = Args::parse(argc, argv);
    if (args.name != QLatin1String("chart-build"))
        fail(QStringLiteral("usage: lx-bench-qtcharts chart-build PROJECT [PNG] [--runs N] [--warmup N]"));

    ModelBuffers model;
    SilentJobHost host;
    const JobResult r = loadProjectFile(args.arg(0), model.ref(), host);
    if (!r.ok)
        fail(QStringLiteral("cannot open project: %1").arg(r.message));

    // Hidden, like the program's benchmark view: grab() is the one paint.
    QChartView view;
    view.resize(kWidth, kHeight);
    QPixmap pixmap;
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
