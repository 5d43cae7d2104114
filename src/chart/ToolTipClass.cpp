#include "ToolTipClass.h"

#include "plan/CalloutGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double TEXT_MARGIN = 5.0; // between the frame and the text
constexpr double CORNER_RADIUS = 5.0;
// The text is laid out in this square without word wrap.
constexpr double TEXT_LAYOUT_SIZE = 149.0;
} // namespace

ToolTipClass::ToolTipClass(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
}

ToolTipClass::~ToolTipClass() = default;

void ToolTipClass::m_setText(const QString& pText, const QColor& pColour)
{
    // The bounding rectangle is about to change; the scene must hear of it first.
    prepareGeometryChange();
    text = pText;
    colour = pColour;
    const QFontMetricsF metrics(font);
    textRect = metrics.boundingRect(QRectF(0, 0, TEXT_LAYOUT_SIZE, TEXT_LAYOUT_SIZE), Qt::AlignLeft, text);
    textRect.translate(TEXT_MARGIN, TEXT_MARGIN);
    frameRect = textRect.adjusted(-TEXT_MARGIN, -TEXT_MARGIN, TEXT_MARGIN, TEXT_MARGIN);
}

void ToolTipClass::m_setAnchor(QPointF point)
{
    // The anchor is part of the bounding rectangle.
    prepareGeometryChange();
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
    QPainterPath path;
    path.addRoundedRect(frameRect, CORNER_RADIUS, CORNER_RADIUS);
    const QPointF a = mapFromParent(anchor);
    const CalloutTail tail = g_calloutTail(frameRect, a);
    if (tail.present) {
        path.moveTo(tail.first);
        path.lineTo(a);
        path.lineTo(tail.second);
        // One outline for frame and tail.
        path = path.simplified();
    }
    // The outline keeps the painter's pen.
    painter->setBrush(QBrush(QColor(255, 255, 255), Qt::SolidPattern));
    painter->drawPath(path);
    painter->setPen(colour);
    // Plain text: the unit comes from the file.
    painter->drawText(textRect, text);
}
