#pragma once

// The episodes of limits as shaded spans over the whole height of a chart's plot area, in the
// data sets' colours, behind the grid and the curves. They follow the time axis through every
// zoom, drag and resize; with the controller state's bands, which fill the plot, they lie
// over the bands and curves, translucent.

#include "analysis/LimitEpisodes.h"

#include <QObject>
#include <QVector>

class QGraphicsRectItem;
namespace QtCharts {
class QChart;
}

class LimitShading : public QObject {
    Q_OBJECT
public:
    // Lives as long as the chart (its child); replaces the spans of an earlier shading of the
    // same chart.
    static LimitShading* attach(QtCharts::QChart* chart, const QVector<ShadedSpan>& spans, bool overBands);
    static LimitShading* of(QtCharts::QChart* chart);

    void setSpans(const QVector<ShadedSpan>& spans, bool overBands);
    const QVector<ShadedSpan>& spans() const { return spans_; }

public slots:
    void s_place();

private:
    explicit LimitShading(QtCharts::QChart* chart);

    QtCharts::QChart* chart_;
    QVector<ShadedSpan> spans_;
    QVector<QGraphicsRectItem*> items_;
    bool overBands_ = false;
};
