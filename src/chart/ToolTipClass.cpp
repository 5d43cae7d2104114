#include "ToolTipClass.h"

#include <QFontMetricsF>
#include <QPainter>

ToolTipClass::ToolTipClass(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
}

ToolTipClass::~ToolTipClass() = default;

void ToolTipClass::m_setText(const QString& pText, const QColor& pColour)
{
    text = pText;
    colour = pColour;
    const QFontMetricsF metrics(font);
    textRect = metrics.boundingRect(QRectF(0, 0, 149, 149), Qt::AlignLeft, text);
    textRect.translate(5, 5);
    prepareGeometryChange();
    frameRect = textRect.adjusted(-5, -5, 5, 5);
}

void ToolTipClass::m_setAnchor(QPointF point)
{
    anchor = point;
}

void ToolTipClass::m_setChart(QtCharts::QChart* pChart)
{
    chart = pChart;
}

QtCharts::QChart* ToolTipClass::m_getChart() const
{
    return chart;
}

QRectF ToolTipClass::boundingRect() const
{
    const QPointF a = mapFromParent(anchor);
    QRectF r = frameRect;
    r.setLeft(qMin(r.left(), a.x()));
    r.setRight(qMax(r.right(), a.x()));
    r.setTop(qMin(r.top(), a.y()));
    r.setBottom(qMax(r.bottom(), a.y()));
    return r;
}

void ToolTipClass::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    // The tail geometry comes with the hover work; until then a plain rounded frame.
    QPainterPath path;
    path.addRoundedRect(frameRect, 5, 5);
    painter->setBrush(QColor(255, 255, 255));
    painter->drawPath(path);
    painter->setPen(colour.isValid() ? colour : QColor(Qt::black));
    painter->drawText(textRect, text);
}
