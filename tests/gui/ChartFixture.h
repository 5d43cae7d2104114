#pragma once

// The chart object as the GUI tests hold it: in a side panel of its own, with a model the
// test fills, and the readings of the shown chart and the pointer events that several tests
// send. The fixture reaches the chart's model through model() alone.

#include "chart/LXChartClass.h"
#include "model/ChartModel.h"

#include <QGridLayout>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

namespace QtCharts {
class QAbstractSeries;
class QChart;
} // namespace QtCharts

// A sample's value: value(set, k) of sample k of data set `set`.
using SampleValue = std::function<double(int set, int k)>;

// `sets` data sets of `samples` samples each, one every stepMs from t0.
void fillSamples(ModelRef m, int sets, int samples, qint64 t0, qint64 stepMs, const SampleValue& value);
// A data set's name, unit and axis range.
void describeSet(ModelRef m, int i, const QString& name, const QString& unit, double axisMin, double axisMax);
// The charted range and the view [begin, end], with the number of samples in it; with
// `recording` also the recording's first and last time.
void chartRange(ModelRef m, qint64 begin, qint64 end, bool recording);
// A state log over the samples of data set 0, state(k) at sample k; with stateMode the chart
// shows the states.
void fillStates(ModelRef m, const std::function<int(int k)>& state, bool stateMode = true);

// The legend entry of a series as its marker shows it, or an empty text.
QString legendLabel(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series);

// The main window's side-panel grid in a widget of its own.
struct SidePanelHost {
    QWidget host;
    QGridLayout* grid = new QGridLayout(&host);
};

struct ChartFixture : SidePanelHost {
    // The chart's parent widget is the side panel's host unless another is given.
    explicit ChartFixture(QString projectDir = QString(), QString importDir = QString(), QWidget* parent = nullptr);
    virtual ~ChartFixture();
    ChartFixture(const ChartFixture&) = delete;
    ChartFixture& operator=(const ChartFixture&) = delete;

    // The chart's model; the one place the fixture reaches into the chart object for it.
    ModelRef model() { return chart.m_model(); }
    _chartDataType& data(int i) { return *model().data[i]; }
    _stateLogType& states() { return *model().stateLog; }

    // The chart built at the chart object's size.
    QtCharts::QChart* build();
    // Built, shown and laid out.
    QtCharts::QChart* show();
    // Built, laid out and painted, as the window does before it is seen.
    QtCharts::QChart* paint();

    QtCharts::QAbstractSeries* first();
    QRectF plot();
    // The first series' legend entry.
    QString firstLegend();
    // Runs a command; returns whether it installed a new chart.
    bool rebuilds(const std::function<void()>& command);

    // One wheel event at x in the middle of the plot's height, and the step it makes.
    void wheel(double x, QPoint angle);
    void wheelIn(double x) { wheel(x, QPoint(0, 120)); }
    void wheelOut(double x) { wheel(x, QPoint(0, -120)); }
    // The pointer moved to x (y: the plot's middle) with buttons held.
    void move(double x, Qt::MouseButtons buttons, double y = -1);
    // The left button pressed at x and the pointer moved by dx while it is held.
    void drag(int x, int dx);

    QString projectDir;
    QString importDir;
    LXChartClass chart;
    settingsT& s;
    // What the chart reported: changes of the project and the last help request.
    int changes = 0;
    QWidget* helpWidget = nullptr;
    QString helpPage;
};
