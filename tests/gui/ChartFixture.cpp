/*
 * Fills a chart's model with made-up samples, settings and states, and drives the real chart
 * object on it with the events a user's pointer would cause. A test first fills the model through
 * the free functions, samples before ranges and states, then calls build(), show() or paint(),
 * which differ in how far layout and painting get. Series, legend and plot area are read after
 * that, and the pointer helpers take their default height from the plot area, so they need a built
 * chart too.
 */
#include "ChartFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

#include <utility>

using namespace QtCharts;

void fillSamples(ModelRef m, int sets, int samples, qint64 t0, qint64 stepMs, const SampleValue& value)
{
    m.settings->dataCount = sets;
    for (int i = 0; i < sets; ++i) {
        _chartDataType& d = *m.data[i];
        d.count = samples;
        for (int k = 0; k < samples; ++k) {
            // stepMs is 64 bits wide, so the product is as well: a step of 600000 ms at k = 4000
            // gives 2400000000, more than an int holds.
            d.time[k] = t0 + stepMs * k;
            d.value[k] = value(i, k);
        }
    }
}

void describeSet(ModelRef m, int i, const QString& name, const QString& unit, double axisMin, double axisMax)
{
    settingsT& s = *m.settings;
    g_qString2Buffer(s.name[i], name, NAME_SIZE);
    g_qString2Buffer(s.unit[i], unit, UNIT_SIZE);
    s.axisMin[i] = axisMin;
    s.axisMax[i] = axisMax;
}

void chartRange(ModelRef m, qint64 begin, qint64 end, bool recording)
{
    settingsT& s = *m.settings;
    if (recording) {
        s.firstTime = begin;
        s.lastTime = end;
    }
    s.beginTime = s.viewBegin = begin;
    s.endTime = s.viewEnd = end;
    // Counted last, because countRange reads the settings written above, and over the samples of
    // data set 0, which must be filled by then.
    s.rangeCount = countRange(s, *m.data[0]);
}

void fillStates(ModelRef m, const std::function<int(int k)>& state, bool stateMode)
{
    // The log gets one state per sample of data set 0, so fillSamples has to run first; otherwise
    // the log takes whatever count is there.
    const int n = m.data[0]->count;
    m.stateLog->count = n;
    for (int k = 0; k < n; ++k)
        m.stateLog->state[k] = qint8(state(k));
    m.settings->hasStateLog = 1;
    if (stateMode)
        m.settings->flags |= SETTINGS_STATE_MODE;
}

QString legendLabel(QChart* chart, QAbstractSeries* series)
{
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    return markers.isEmpty() ? QString() : markers.first()->label();
}

// The base class is constructed before the members, so host and grid exist when the chart takes
// them. projectDir and importDir are declared ahead of chart for the same reason, as it gets their
// addresses.
ChartFixture::ChartFixture(QString pProjectDir, QString pImportDir, QWidget* parent)
    : projectDir(std::move(pProjectDir))
    , importDir(std::move(pImportDir))
    , chart(parent ? parent : &host, &projectDir, &importDir, grid)
    , s(*model().settings)
{
    QObject::connect(&chart, &LXChartClass::m_projectChanged, [this] { ++changes; });
    QObject::connect(&chart, &LXChartClass::m_showHelp, [this](QWidget* w, QString* page) {
        helpWidget = w;
        helpPage = page ? *page : QString();
    });
}

// Whatever the chart left for the event loop to delete goes while the chart still exists.
ChartFixture::~ChartFixture()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QChart* ChartFixture::build()
{
    chart.m_displayChart(&chart, false);
    return chart.chart();
}

QChart* ChartFixture::show()
{
    build();
    chart.show();
    QApplication::processEvents();
    return chart.chart();
}

QChart* ChartFixture::paint()
{
    build();
    // Delivers the queued layout requests first, so that grab() paints the chart as laid out;
    // grab() needs no visible window.
    QCoreApplication::sendPostedEvents();
    chart.grab();
    return chart.chart();
}

QAbstractSeries* ChartFixture::first()
{
    return chart.chart()->series().first();
}

QRectF ChartFixture::plot()
{
    return chart.chart()->plotArea();
}

QString ChartFixture::firstLegend()
{
    // value(0) gives a null series on an empty chart, where first() would not be allowed.
    return legendLabel(chart.chart(), chart.chart()->series().value(0));
}

bool ChartFixture::rebuilds(const std::function<void()>& command)
{
    QChart* before = chart.chart();
    command();
    // Only the addresses are compared; the command may have deleted the old chart, so before must
    // not be dereferenced.
    return chart.chart() != before;
}

void ChartFixture::wheel(double x, QPoint angle)
{
    const QPointF at(x, plot().center().y());
    QWheelEvent event(at, QPointF(chart.viewport()->mapToGlobal(at.toPoint())), QPoint(), angle, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart.viewport(), &event);
    // The step runs once the notches that arrived with it are in.
    QCoreApplication::sendPostedEvents(&chart, QEvent::MetaCall);
}

void ChartFixture::move(double x, Qt::MouseButtons buttons, double y)
{
    // A negative y, the default, stands for the middle of the plot.
    const QPointF at(x, y < 0 ? plot().center().y() : y);
    const QPointF global = chart.viewport()->mapToGlobal(at.toPoint());
    QMouseEvent event(QEvent::MouseMove, at, at, global, Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(chart.viewport(), &event);
}

void ChartFixture::drag(int x, int dx)
{
    const int y = int(plot().center().y());
    // No release follows: the drag is still in progress when this returns.
    QTest::mousePress(chart.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    move(x + dx, Qt::LeftButton, y);
}
