/*
 * Draws a chart's legend as child items of the chart: a coloured square and a text label per
 * entry, set in rows of equal cells. Installing hides the toolkit's legend, measures the entries,
 * asks g_legendGrid for a grid and enlarges the chart's top or bottom margin by the height needed.
 * Arranging settles grid, row height and margin, and placing turns them into positions, so placing
 * has to come second. Later width changes and texts too wide for their cell repeat both steps,
 * while a change of height alone only moves the items.
 */
#include "RowLegend.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QStringList>
#include <QTextDocument>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {
// The text a literal markup form (g_literalMarkupText) shows.
QString plainOf(const QString& literal)
{
    if (!literal.startsWith(QLatin1String("<qt>")))
        return literal;
    QString text = literal.mid(4);
    // The ampersand comes last, so that a name holding the characters "&lt;", stored as
    // "&amp;lt;", comes back as "&lt;" and not as "<".
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Room between the legend and what the chart lays out beside it, and between the legend and
// the chart's edge (the print page's parameter block comes close below it), in lines.
constexpr double GAP_LINES = 0.5;
constexpr double EDGE_LINES = 1.0;
// The marker's side and the room it takes before the text, in lines.
constexpr double MARKER_LINES = 0.7;
// With a line of 20 the marker is 14 wide and the text starts at 22, which leaves 8 between them.
constexpr double MARKER_ROOM_LINES = 1.1;
} // namespace

RowLegend::RowLegend(QChart* chart, Qt::Alignment alignment, const QFont& font)
    : QGraphicsObject(chart)
    , chart_(chart)
    , alignment_(alignment)
    , font_(font)
    , baseMargins_(chart->margins())
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    connect(chart, &QGraphicsWidget::geometryChanged, this, [this] {
        // A chart without a width yet keeps the grid made for the width given to install.
        if (chart_->size().width() > 0.0 && chart_->size().width() != arrangedWidth_)
            arrange(chart_->size().width());
        place();
    });
}

RowLegend* RowLegend::install(
    QChart* chart, Qt::Alignment alignment, const QFont& font, const QVector<Entry>& entries, double width)
{
    // The chart is the parent item and so owns the legend; the markers and labels in turn belong
    // to the legend.
    auto* legend = new RowLegend(chart, alignment, font);
    chart->legend()->hide();
    const QColor colour = chart->legend()->labelColor();
    const double line = QFontMetricsF(font).height();
    for (const Entry& e : entries) {
        Item item;
        item.entry = e;
        item.name = plainOf(e.series->name());
        item.marker = new QGraphicsRectItem(0.0, 0.0, line * MARKER_LINES, line * MARKER_LINES, legend);
        QColor fill = QColor::fromRgba(e.argb);
        fill.setAlpha(255);
        item.marker->setBrush(fill);
        item.marker->setPen(QPen(fill.darker(130), 1.0));
        item.label = new QGraphicsTextItem(legend);
        item.label->document()->setDocumentMargin(0.0);
        item.label->setFont(font);
        item.label->setDefaultTextColor(colour);
        legend->items_.append(item);
    }
    legend->arrange(width);
    legend->place();
    return legend;
}

RowLegend* RowLegend::of(const QChart* chart)
{
    if (chart == nullptr)
        return nullptr;
    const QList<QGraphicsItem*> children = chart->childItems();
    for (QGraphicsItem* child : children) {
        // The class has no Q_OBJECT macro, so qobject_cast cannot be used here.
        if (auto* legend = dynamic_cast<RowLegend*>(child))
            return legend;
    }
    return nullptr;
}

LegendEntryWidths RowLegend::widthsOf(const Item& item) const
{
    const QFontMetricsF metrics(font_);
    const QString text = item.entry.text.isEmpty() ? item.name : plainOf(item.entry.text);
    LegendEntryWidths w;
    w.line = metrics.height() * MARKER_ROOM_LINES + metrics.horizontalAdvance(text);
    w.name = metrics.horizontalAdvance(item.name);
    // The figures are whatever follows as many characters as the name has. Neither this width nor
    // the name's includes the marker's room, unlike the one-line width.
    w.figures = metrics.horizontalAdvance(text.mid(item.name.size()).trimmed());
    return w;
}

void RowLegend::showText(Item& item)
{
    const QString text = item.entry.text.isEmpty() ? item.name : plainOf(item.entry.text);
    const QString figures = text.mid(item.name.size()).trimmed();
    // Two lines need a text that really begins with the name; otherwise the cut could fall inside
    // a word, and the text stays on one line. Escaping keeps markup characters in names literal.
    if (grid_.stacked && !figures.isEmpty() && text.startsWith(item.name))
        item.label->setHtml(
            QLatin1String("<qt>") + item.name.toHtmlEscaped() + QLatin1String("<br>") + figures.toHtmlEscaped());
    else
        item.label->setHtml(QLatin1String("<qt>") + text.toHtmlEscaped());
}

void RowLegend::arrange(double width)
{
    arrangedWidth_ = width;
    const QFontMetricsF metrics(font_);
    QVector<LegendEntryWidths> widths;
    for (const Item& item : qAsConst(items_))
        widths.append(widthsOf(item));
    const double room = width - baseMargins_.left() - baseMargins_.right();
    // The grid has to be set before the labels get their text, because showText reads its stacked
    // flag.
    grid_ = g_legendGrid(widths, room, metrics.height() * MARKER_ROOM_LINES,
        metrics.horizontalAdvance(QStringLiteral("000")) + metrics.height());
    rowHeight_ = 0.0;
    for (Item& item : items_) {
        showText(item);
        rowHeight_ = std::max(rowHeight_, item.label->boundingRect().height());
    }
    // Two rows of 20 with a font height of 20 give 40 + 1.5 * 20 = 70.
    const double height = grid_.rows * rowHeight_ + (GAP_LINES + EDGE_LINES) * metrics.height();
    if (height != height_) {
        height_ = height;
        // Starting from the margins the chart had at installation keeps repeated arrangements from
        // adding up.
        QMarginsF margins = baseMargins_;
        if (alignment_ & Qt::AlignTop)
            margins.setTop(margins.top() + height);
        else
            margins.setBottom(margins.bottom() + height);
        chart_->setMargins(margins.toMargins());
    }
}

void RowLegend::place()
{
    const QFontMetricsF metrics(font_);
    const QSizeF size = chart_->size().width() > 0.0 ? chart_->size() : QSizeF(arrangedWidth_, 0.0);
    const double room = size.width() - baseMargins_.left() - baseMargins_.right();
    // The grid is centred: three columns of 150 in a room of 600 start 75 from the left margin. A
    // grid wider than the room starts at the margin itself.
    const double left = baseMargins_.left() + qMax(0.0, (room - grid_.columns * grid_.cellWidth) / 2.0);
    const double top = (alignment_ & Qt::AlignTop)
        ? baseMargins_.top() + EDGE_LINES * metrics.height()
        : size.height() - baseMargins_.bottom() - height_ + GAP_LINES * metrics.height();
    const double markerTop = (metrics.height() - metrics.height() * MARKER_LINES) / 2.0;
    for (int k = 0; k < items_.size(); ++k) {
        // Entries fill row by row: with three columns, entry 4 lands in row 1, column 1, both
        // counted from 0.
        const int row = k / grid_.columns;
        const int column = k % grid_.columns;
        const QPointF cell(left + column * grid_.cellWidth, top + row * rowHeight_);
        items_[k].marker->setPos(cell + QPointF(0.0, markerTop));
        items_[k].label->setPos(cell + QPointF(metrics.height() * MARKER_ROOM_LINES, 0.0));
    }
}

void RowLegend::setText(const QAbstractSeries* series, const QString& text)
{
    for (Item& item : items_) {
        if (item.entry.series != series || item.entry.text == text)
            continue;
        item.entry.text = text;
        const LegendEntryWidths w = widthsOf(item);
        // A stacked cell must hold the wider of its two lines beside the marker. Shorter figures
        // keep the present grid, so the chart is not laid out again for them.
        const double content
            = grid_.stacked ? QFontMetricsF(font_).height() * MARKER_ROOM_LINES + std::max(w.name, w.figures) : w.line;
        // Figures that outgrow their cell take a new grid (and the chart a new layout).
        if (content > grid_.cellWidth) {
            arrange(arrangedWidth_);
            place();
            return;
        }
        showText(item);
    }
}

QStringList RowLegend::texts() const
{
    QStringList texts;
    for (const Item& item : items_)
        texts.append(item.entry.text.isEmpty() ? item.entry.series->name() : item.entry.text);
    return texts;
}

QStringList RowLegend::shownTexts() const
{
    QStringList texts;
    for (const Item& item : items_)
        texts.append(item.label->toPlainText().replace(QChar::LineSeparator, QLatin1Char(' ')));
    return texts;
}

QRectF RowLegend::boundingRect() const
{
    // The legend paints nothing itself, as its ItemHasNoContents flag says; the child items have
    // their own bounds and draw themselves.
    return {};
}

void RowLegend::paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/)
{
}
