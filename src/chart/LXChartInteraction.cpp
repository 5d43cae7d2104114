#include "LXChartClass.h"

#include <QMouseEvent>
#include <QWheelEvent>

// Mouse zoom, pan and callouts; not built yet.

void LXChartClass::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void LXChartClass::mousePressEvent(QMouseEvent* event)
{
    QtCharts::QChartView::mousePressEvent(event);
}

void LXChartClass::mouseMoveEvent(QMouseEvent* event)
{
    QtCharts::QChartView::mouseMoveEvent(event);
}

void LXChartClass::s_tooltip(QPointF point, bool state)
{
    Q_UNUSED(point)
    Q_UNUSED(state)
}
