#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QRectF>
#include <QString>

namespace QtCharts {
class QChart;
}

// The hover callout: a rounded frame with the time and value under the pointer and a tail
// that points at the curve.
class ToolTipClass : public QGraphicsItem {
public:
    explicit ToolTipClass(QGraphicsItem* parent);
    ~ToolTipClass() override;

    void m_setText(const QString& text, const QColor& colour);
    void m_setAnchor(QPointF point);
    void m_setChart(QtCharts::QChart* chart);
    QtCharts::QChart* m_getChart() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString text;
    QRectF textRect;
    QRectF frameRect;
    QPointF anchor;
    QFont font;
    QColor colour;
    QtCharts::QChart* chart = nullptr;
};
