#include "LXChartClass.h"

#include "ToolTipClass.h"
#include "plan/ChartPointer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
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

} // namespace

void LXChartClass::wheelEvent(QWheelEvent* event)
{
    // Accepted in every case, so that the main window's scroll area never scrolls instead.
    event->accept();
    if (event->angleDelta().y() == 0 || firstSeries(chart()) == nullptr)
        return;
    // A quick turn of the wheel sends several notches; each costs the toolkit a full relayout
    // of the curves, so the notches that arrive before the step runs are taken together, with
    // the view each of them would have given in turn.
    if (pendingNotches.isEmpty())
        QMetaObject::invokeMethod(this, "m_applyWheelNotches", Qt::QueuedConnection);
    pendingNotches.append(WheelNotch{g_truncatedPixel(event->position().x()), event->angleDelta().y()});
}

void LXChartClass::m_applyWheelNotches()
{
    const QVector<WheelNotch> notches = pendingNotches;
    pendingNotches.clear();
    QChart* c = chart();
    QAbstractSeries* first = firstSeries(c);
    if (first == nullptr || notches.isEmpty())
        return;
    const QRectF plot = c->plotArea();
    if (notches.size() == 1) {
        // One notch alone maps its columns through the chart itself.
        const WheelStep step = g_wheelStep(plot, notches.first().pointerX, notches.first().angleDelta,
            model.settings.beginTime, model.settings.endTime, columnTime(c, first));
        if (step.action == WheelAction::None)
            return;
        const settingsT before = model.settings;
        m_setMinMaxAvg(c, step.begin, step.end, [&] {
            if (step.action == WheelAction::Reset)
                c->zoomReset();
            else
                c->zoomIn(QRectF(QPointF(step.columns.left, plot.top()), QPointF(step.columns.right, plot.bottom())));
        });
        m_finishWheelStep(step.begin, step.end, before);
        return;
    }
    const auto domainOf = [&] {
        return TimeDomain{c->mapToValue(QPointF(plot.left(), ANY_VALUE), first).x(),
            c->mapToValue(QPointF(plot.right(), ANY_VALUE), first).x()};
    };
    const TimeDomain shown = domainOf();
    TimeDomain domain = shown;
    bool reset = false;
    int steps = 0;
    qint64 begin = 0;
    qint64 end = 0;
    for (int taken = 0; taken < notches.size();) {
        const WheelBurst burst
            = g_wheelBurst(plot, notches.mid(taken), model.settings.beginTime, model.settings.endTime, domain);
        taken += burst.consumed;
        if (burst.steps == 0)
            continue;
        steps += burst.steps;
        begin = burst.begin;
        end = burst.end;
        domain = burst.domain;
        if (burst.reset) {
            // The zoom the toolkit returns to is its own; the notches after it start from there.
            c->zoomReset();
            reset = true;
            domain = domainOf();
        }
    }
    if (steps == 0)
        return;
    const settingsT before = model.settings;
    const TimeDomain from = reset ? domainOf() : shown;
    m_setMinMaxAvg(c, begin, end, [&] {
        if (domain.min != from.min || domain.max != from.max)
            c->zoomIn(g_zoomRect(plot, from, domain));
    });
    m_finishWheelStep(begin, end, before);
}

void LXChartClass::m_finishWheelStep(qint64 begin, qint64 end, const settingsT& before)
{
    m_refreshStateShares(begin, end);
    model.settings.viewBegin = begin;
    model.settings.viewEnd = end;
    // The curve has moved away from the callout's anchor; the next hover places it again.
    toolTip->hide();
    m_reportChange(before);
}

void LXChartClass::mousePressEvent(QMouseEvent* event)
{
    if (!pendingNotches.isEmpty())
        m_applyWheelNotches();
    if (event->button() == Qt::LeftButton)
        lastMouseX = g_roundedPixel(event->localPos().x());
}

void LXChartClass::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton) {
        if (!pendingNotches.isEmpty())
            m_applyWheelNotches(); // the zoom first, as the user turned the wheel first
        const int mx = g_roundedPixel(event->localPos().x());
        const int dx = g_truncatedPixel(lastMouseX - mx);
        QChart* c = chart();
        QAbstractSeries* first = firstSeries(c);
        if (first == nullptr || dx == 0)
            return;
        const DragStep step
            = g_dragStep(c->plotArea(), dx, model.settings.beginTime, model.settings.endTime, columnTime(c, first));
        if (!step.move)
            return; // held at the end of the data range until the pointer comes back
        const settingsT before = model.settings;
        m_setMinMaxAvg(c, step.begin, step.end, [c, dx] { c->scroll(dx, 0); });
        m_refreshStateShares(step.begin, step.end);
        model.settings.viewBegin = step.begin;
        model.settings.viewEnd = step.end;
        lastMouseX = mx;
        toolTip->hide();
        m_reportChange(before);
        return;
    }

    QChart* tipChart = toolTip->m_getChart();
    QAbstractSeries* first = firstSeries(tipChart);
    if ((model.settings.flags & SETTINGS_STATE_MODE) && first) {
        const QPointF at(g_roundedPixel(event->localPos().x()), g_roundedPixel(event->localPos().y()));
        const double v = tipChart->mapToValue(at, first).x();
        qint8 code = 0;
        if (g_stateCodeAt(
                *model.stateLog, g_stateIndexAt(v, model.settings.firstTime, model.settings.sampleInterval), &code))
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
    // The unit of the data set the curve shows, as its axis shows it.
    const int set = m_dataSetOf(series);
    const QString unit = set >= 0 ? g_buffer2QString(model.settings.unit[set], UNIT_SIZE) : QString();
    toolTip->m_setText(g_calloutText(point.x(), point.y(), unit), colour);
    const QPointF position = c->mapToPosition(point, series);
    toolTip->m_setAnchor(position);
    toolTip->setPos(position + CALLOUT_OFFSET);
    toolTip->setZValue(CALLOUT_Z);
    toolTip->show();
}
