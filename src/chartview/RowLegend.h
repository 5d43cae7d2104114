#pragma once

// The legend above or below the plot: every entry with its whole name and figures, in rows of
// equal cells (g_legendGrid). It stands in the chart's margin, which grows by its height, and
// takes the place of the toolkit's legend there, whose markers still carry the entries' texts.
// A legend at the side stays the toolkit's.

#include "plan/LegendGrid.h"

#include <QFont>
#include <QGraphicsObject>
#include <QMarginsF>
#include <QVector>

class QGraphicsRectItem;
class QGraphicsTextItem;

namespace QtCharts {
class QAbstractSeries;
class QChart;
} // namespace QtCharts

class RowLegend : public QGraphicsObject {
public:
    struct Entry {
        QtCharts::QAbstractSeries* series = nullptr;
        quint32 argb = 0;
        QString text; // in the form the chart's text items show literally
    };

    // Puts the legend into chart, at the top or bottom, laid out for a chart `width` wide
    // until the chart has its own width.
    static RowLegend* install(QtCharts::QChart* chart, Qt::Alignment alignment, const QFont& font,
        const QVector<Entry>& entries, double width);
    // The legend of chart, if it has one.
    static RowLegend* of(const QtCharts::QChart* chart);

    // New texts of the entries of these series (the figures of a zoom or drag step).
    void setText(const QtCharts::QAbstractSeries* series, const QString& text);
    // The texts shown, one per entry, in the form given.
    QStringList texts() const;
    // What the entries read, a name above its figures joined by a blank.
    QStringList shownTexts() const;
    const LegendGrid& grid() const { return grid_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    RowLegend(QtCharts::QChart* chart, Qt::Alignment alignment, const QFont& font);
    struct Item {
        Entry entry;
        QString name; // the series' name, plain
        QGraphicsRectItem* marker = nullptr;
        QGraphicsTextItem* label = nullptr;
    };
    LegendEntryWidths widthsOf(const Item& item) const;
    void showText(Item& item);
    // A new grid for the width, and the chart's margin to hold it.
    void arrange(double width);
    void place();

    QtCharts::QChart* chart_;
    Qt::Alignment alignment_;
    QFont font_;
    QMarginsF baseMargins_;
    QVector<Item> items_;
    LegendGrid grid_;
    double arrangedWidth_ = -1.0;
    double height_ = 0.0;
    double rowHeight_ = 0.0;
};
