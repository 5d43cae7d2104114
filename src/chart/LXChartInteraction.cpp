#include "LXChartClass.h"

#include "ToolTipClass.h"
#include "plan/ChartPointer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

using namespace QtCharts;

namespace {
// Only the horizontal position counts when a column is mapped to a time.
constexpr double ANY_VALUE = 128.0;
// Above the curves and the band areas.
constexpr qreal CALLOUT_Z = 11.0;
// The callout's frame starts this far right of and above the point it names.
const QPointF CALLOUT_OFFSET(10.0, -50.0);

QAbstractSeries* firstSeries(QChart* chart)
{
    if (chart == nullptr)
        return nullptr;
    const QList<QAbstractSeries*> series = chart->series();
    return series.isEmpty() ? nullptr : series.first();
}

ColumnTime columnTime(QChart* chart, QAbstractSeries* series)
{
    return [chart, series](double x) { return g_chartTime(chart->mapToValue(QPointF(x, ANY_VALUE), series).x()); };
}

// The title of the value axis of a series: its only axis, or the second one of the first
// shown data set's series, which also carries the time axis.
QString valueAxisTitle(QAbstractSeries* series)
{
    const QList<QAbstractAxis*> axes = series->attachedAxes();
    if (axes.size() == 1)
        return axes.at(0)->titleText();
    if (axes.size() == 2)
        return axes.at(1)->titleText();
    return QString();
}
} // namespace

void LXChartClass::wheelEvent(QWheelEvent* event)
{
    // Accepted in every case, so that the main window's scroll area never scrolls instead.
    event->accept();
    QChart* c = chart();
    QAbstractSeries* first = firstSeries(c);
    if (first == nullptr)
        return;
    const QRectF plot = c->plotArea();
    const WheelStep step = g_wheelStep(plot, g_truncatedPixel(event->position().x()), event->angleDelta().y(),
        settings.beginTime, settings.endTime, columnTime(c, first));
    const settingsT before = settings;
    switch (step.action) {
    case WheelAction::None:
        return;
    case WheelAction::Zoom:
        m_setMinMaxAvg(c, step.begin, step.end, [&] {
            c->zoomIn(QRectF(QPointF(step.columns.left, plot.top()), QPointF(step.columns.right, plot.bottom())));
        });
        break;
    case WheelAction::Reset:
        m_setMinMaxAvg(c, step.begin, step.end, [c] { c->zoomReset(); });
        break;
    }
    m_refreshStateShares(step.begin, step.end);
    settings.viewBegin = step.begin;
    settings.viewEnd = step.end;
    // The curve has moved away from the callout's anchor; the next hover places it again.
    toolTip->hide();
    m_reportChange(before);
}

void LXChartClass::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        lastMouseX = g_roundedPixel(event->localPos().x());
}

void LXChartClass::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton) {
        const int mx = g_roundedPixel(event->localPos().x());
        const int dx = g_truncatedPixel(lastMouseX - mx);
        QChart* c = chart();
        QAbstractSeries* first = firstSeries(c);
        if (first == nullptr || dx == 0)
            return;
        const DragStep step = g_dragStep(c->plotArea(), dx, settings.beginTime, settings.endTime, columnTime(c, first));
        if (!step.move)
            return; // held at the end of the data range until the pointer comes back
        const settingsT before = settings;
        m_setMinMaxAvg(c, step.begin, step.end, [c, dx] { c->scroll(dx, 0); });
        m_refreshStateShares(step.begin, step.end);
        settings.viewBegin = step.begin;
        settings.viewEnd = step.end;
        lastMouseX = mx;
        toolTip->hide();
        m_reportChange(before);
        return;
    }

    QChart* tipChart = toolTip->m_getChart();
    QAbstractSeries* first = firstSeries(tipChart);
    if ((settings.flags & SETTINGS_STATE_MODE) && first) {
        const QPointF at(g_roundedPixel(event->localPos().x()), g_roundedPixel(event->localPos().y()));
        const double v = tipChart->mapToValue(at, first).x();
        qint8 code = 0;
        if (g_stateCodeAt(*stateLog, g_stateIndexAt(v, settings.firstTime, settings.sampleInterval), &code))
            stateLabel->setText(g_stateLabelText(code, g_chartTime(v)));
        else
            stateLabel->clear();
    }
    // Also drives the series' hover signals, and with them the callout.
    QtCharts::QChartView::mouseMoveEvent(event);
}

void LXChartClass::s_tooltip(QPointF point, bool state)
{
    auto* series = qobject_cast<QLineSeries*>(sender());
    QChart* c = toolTip->m_getChart();
    if (!state || series == nullptr || c == nullptr) {
        toolTip->hide();
        return;
    }
    QColor colour = series->color();
    // Drawn on white: a colour stored without opacity would hide the text.
    colour.setAlpha(255);
    toolTip->m_setText(g_calloutText(point.x(), point.y(), g_unitFromAxisTitle(valueAxisTitle(series))), colour);
    const QPointF position = c->mapToPosition(point, series);
    toolTip->m_setAnchor(position);
    toolTip->setPos(position + CALLOUT_OFFSET);
    toolTip->setZValue(CALLOUT_Z);
    toolTip->show();
}
