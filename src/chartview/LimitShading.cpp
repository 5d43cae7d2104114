#include "LimitShading.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

namespace {

// Just above the plot area's background and below its shades, grid and series; over the
// series when the state bands would hide the spans.
constexpr qreal BEHIND_GRID_Z = 0.5;
constexpr qreal OVER_SERIES_Z = 4.5;

// The time axis: milliseconds since 1970 on a value axis (its ticks are categories).
QtCharts::QValueAxis* timeAxis(QtCharts::QChart* chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    for (QtCharts::QAbstractAxis* axis : axes) {
        if (auto* time = qobject_cast<QtCharts::QValueAxis*>(axis))
            return time;
    }
    return nullptr;
}

} // namespace

LimitShading::LimitShading(QtCharts::QChart* chart)
    : QObject(chart)
    , chart_(chart)
{
    setObjectName(QStringLiteral("limitShading"));
    connect(chart, &QtCharts::QChart::plotAreaChanged, this, &LimitShading::s_place);
}

LimitShading* LimitShading::of(QtCharts::QChart* chart)
{
    return chart ? chart->findChild<LimitShading*>(QStringLiteral("limitShading"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

LimitShading* LimitShading::attach(QtCharts::QChart* chart, const QVector<ShadedSpan>& spans, bool overBands)
{
    if (chart == nullptr)
        return nullptr;
    LimitShading* shading = of(chart);
    if (shading == nullptr) {
        shading = new LimitShading(chart);
        if (QtCharts::QValueAxis* axis = timeAxis(chart))
            connect(axis, &QtCharts::QValueAxis::rangeChanged, shading, &LimitShading::s_place);
    }
    shading->setSpans(spans, overBands);
    return shading;
}

void LimitShading::setSpans(const QVector<ShadedSpan>& spans, bool overBands)
{
    spans_ = spans;
    overBands_ = overBands;
    while (items_.size() > spans_.size())
        delete items_.takeLast();
    while (items_.size() < spans_.size()) {
        auto* item = new QGraphicsRectItem(chart_);
        item->setPen(Qt::NoPen);
        item->setAcceptedMouseButtons(Qt::NoButton);
        item->setAcceptHoverEvents(false);
        items_.append(item);
    }
    for (int k = 0; k < spans_.size(); ++k) {
        items_[k]->setBrush(QColor::fromRgba(spans_[k].argb));
        items_[k]->setZValue(overBands_ ? OVER_SERIES_Z : BEHIND_GRID_Z);
    }
    s_place();
}

void LimitShading::s_place()
{
    QtCharts::QValueAxis* axis = timeAxis(chart_);
    const QRectF plot = chart_->plotArea();
    // A range beyond the 64-bit milliseconds (from a damaged file) shades nothing.
    constexpr double MS_LIMIT = 9.0e18;
    const bool inRange = axis && axis->min() > -MS_LIMIT && axis->max() < MS_LIMIT;
    const qint64 min = inRange ? qint64(axis->min()) : 0;
    const qint64 max = inRange ? qint64(axis->max()) : 0;
    for (int k = 0; k < spans_.size(); ++k) {
        QGraphicsRectItem* item = items_[k];
        const ShadedSpan& s = spans_[k];
        if (axis == nullptr || max <= min || plot.isEmpty() || s.end < min || s.begin > max) {
            item->setVisible(false);
            continue;
        }
        const double scale = plot.width() / double(max - min);
        const double left = plot.left() + double(qMax(s.begin, min) - min) * scale;
        // At least a pixel wide, so that a short episode in a long range still shows.
        const double right = qMax(left + 1.0, plot.left() + double(qMin(s.end, max) - min) * scale);
        item->setRect(QRectF(QPointF(left, plot.top()), QPointF(right, plot.bottom())));
        item->setVisible(true);
    }
}
