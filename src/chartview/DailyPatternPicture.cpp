/*
 * Draws values by day and time of day as a coloured grid with labels and a colour scale, and finds
 * the cell and its text for a point on the picture. The painting and g_dailyPatternLayout both go
 * through frameOf, which measures the room for the texts, and layoutWith, which divides what is
 * left into cells. A layout then goes to g_patternCellAt, and the row and column found there go to
 * g_patternCellText. Nothing is kept between calls, so a layout holds only for the size and
 * pattern it was made from.
 */
#include "DailyPatternPicture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTime>

#include <cmath>

namespace {

constexpr double MARGIN = 12.0;
constexpr double LEGEND_BAR_WIDTH = 16.0;
constexpr qint64 DAY_MS = 24 * 3600 * 1000;

// A scale from dark blue over teal and green to yellow that reads the same in grey.
constexpr int RAMP_STOPS = 5;
constexpr QRgb RAMP[RAMP_STOPS] = {0xFF440154u, 0xFF3B528Bu, 0xFF21918Cu, 0xFF5EC962u, 0xFFFDE725u};

QString valueText(double v, int decimals)
{
    // The number of decimals is held to 0 to 6, and the decimal point is a dot in every locale.
    return QString::number(v, 'f', qBound(0, decimals, 6));
}

QString withUnit(const QString& value, const QString& unit)
{
    // Both texts go in with one arg call, so a unit that itself contains "%1" is not filled in
    // again.
    return unit.isEmpty() ? value : QStringLiteral("%1 %2").arg(value, unit);
}

QString dayText(const QDate& day)
{
    return QLocale().toString(day, QStringLiteral("ddd dd.MM.yyyy"));
}

QString timeOfDayText(qint64 ms)
{
    // The remainder keeps the time within one day: 4500000 ms gives 01:15, and a full day wraps to
    // 00:00.
    return QTime::fromMSecsSinceStartOfDay(int(ms % DAY_MS)).toString(QStringLiteral("hh:mm"));
}

// The geometry around the grid, from the font of the painter.
struct Frame {
    double bottom; // below the grid: the grey of the empty cells
    double titleHeight;
    double hourHeight;
    double dayWidth;
    double legendWidth;
};

Frame frameOf(const QFontMetricsF& fm, const DailyPattern& p, const DailyPatternLabels* labels)
{
    Frame f;
    f.bottom = fm.height() + 6.0;
    f.titleHeight = fm.height() * 1.8;
    f.hourHeight = fm.height() + 4.0;
    // One sample date stands for all days, so the column's width does not depend on which days the
    // pattern holds.
    f.dayWidth = fm.horizontalAdvance(dayText(QDate(2024, 12, 30))) + 10.0;
    double widest = fm.horizontalAdvance(QStringLiteral("-0000.0"));
    if (labels) {
        widest = qMax(widest, fm.horizontalAdvance(valueText(p.max, labels->decimals)));
        widest = qMax(widest, fm.horizontalAdvance(valueText(p.min, labels->decimals)));
        widest = qMax(widest, fm.horizontalAdvance(labels->unit));
    }
    f.legendWidth = LEGEND_BAR_WIDTH + 8.0 + widest + MARGIN;
    return f;
}

// Takes the margins and the frame off the size. At a width of 800 with dayWidth 104 and
// legendWidth 72, the grid runs from 116 to 716, so 24 columns are 25 wide each.
DailyPatternLayout layoutWith(const Frame& f, const DailyPattern& p, QSize size)
{
    DailyPatternLayout l;
    l.rows = p.days.size();
    l.columns = p.columns;
    const double left = MARGIN + f.dayWidth;
    const double top = MARGIN + f.titleHeight + f.hourHeight;
    const double right = double(size.width()) - MARGIN - f.legendWidth;
    const double bottom = double(size.height()) - MARGIN - f.bottom;
    // A size too small for the frame collapses the grid to zero width or height instead of turning
    // it inside out; g_patternCellAt then finds no cell.
    l.grid = QRectF(QPointF(left, top), QPointF(qMax(left, right), qMax(top, bottom)));
    if (l.rows > 0 && l.columns > 0) {
        l.cellWidth = l.grid.width() / l.columns;
        l.cellHeight = l.grid.height() / l.rows;
    }
    l.legend = QRectF(l.grid.right() + MARGIN, l.grid.top(), LEGEND_BAR_WIDTH, l.grid.height());
    return l;
}

} // namespace

QRgb g_patternColour(double level)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0 and never
    // reaches the conversion to int.
    if (!(level >= 0.0))
        level = 0.0;
    if (level > 1.0)
        level = 1.0;
    const double x = level * (RAMP_STOPS - 1);
    // The cap keeps i + 1 inside the ramp: level 1.0 gives x = 4, i = 3 and u = 1, which is
    // exactly the last stop. Level 0.6 gives x = 2.4, so 0.4 of the way from stop 2 to stop 3, or
    // RGB 57, 167, 123.
    const int i = qMin(int(x), RAMP_STOPS - 2);
    const double u = x - i;
    const QRgb a = RAMP[i];
    const QRgb b = RAMP[i + 1];
    const auto mix = [u](int p, int q) { return int(std::lround(p + (q - p) * u)); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

DailyPatternLayout g_dailyPatternLayout(const DailyPattern& pattern, QSize size)
{
    // There is no painter to measure with here, so a one-pixel image lends its default font. The
    // cells found with this layout match the painted ones only if g_paintDailyPattern gets a
    // painter whose font has the same metrics.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    return layoutWith(frameOf(QFontMetricsF(painter.font()), pattern, nullptr), pattern, size);
}

void g_paintDailyPattern(QPainter& painter, QSize size, const DailyPattern& p, const DailyPatternLabels& labels)
{
    // The caller's pen, font and render hints come back at the end; the early return for an empty
    // pattern needs its own restore.
    painter.save();
    const QFont labelFont = painter.font();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const QFontMetricsF fm(painter.font());
    // The layout of the hover uses the frame without the labels' widths; the same here.
    const Frame frame = frameOf(fm, p, nullptr);
    const DailyPatternLayout l = layoutWith(frame, p, size);
    painter.setPen(Qt::black);
    QFont titleFont = painter.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const QString title = labels.unit.isEmpty()
        ? DailyPatternTexts::tr("Daily pattern: %1").arg(labels.title)
        : DailyPatternTexts::tr("Daily pattern: %1 [%2]").arg(labels.title, labels.unit);
    painter.setFont(titleFont);
    painter.drawText(QRectF(MARGIN, MARGIN, size.width() - 2 * MARGIN, frame.titleHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    // Back to the label font before any other text, since the frame was measured with it and not
    // with the larger bold one.
    painter.setFont(labelFont);
    if (p.isEmpty()) {
        painter.drawText(l.grid, Qt::AlignCenter, DailyPatternTexts::tr("No samples in the shown range."));
        painter.restore();
        return;
    }

    // The cells as one image, a pixel a cell, scaled without smoothing.
    QImage cells(l.columns, l.rows, QImage::Format_RGB32);
    for (int r = 0; r < l.rows; ++r) {
        // Format_RGB32 stores each pixel as 32 bits, which is what makes a row addressable as
        // QRgb.
        auto* line = reinterpret_cast<QRgb*>(cells.scanLine(r));
        for (int c = 0; c < l.columns; ++c) {
            const double v = p.cell(r, c);
            // NaN marks a cell without a value and is sorted out first; g_patternColour would give
            // it the dark colour of the lowest level.
            line[c] = std::isnan(v) ? PATTERN_EMPTY_RGB : g_patternColour(g_patternLevel(p, v));
        }
    }
    // Scaled to the grid's pixels here: an SVG viewer would smooth a small picture into a blur.
    const QSize gridPixels = l.grid.size().toSize().expandedTo(QSize(1, 1));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(l.grid, cells.scaled(gridPixels, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(l.grid);

    // Hours along the top, as often as their labels fit.
    painter.setPen(Qt::black);
    // The hours divide the grid's width by 24, so they line up with the cells only when the
    // columns together span one whole day.
    const double hourWidth = l.grid.width() / 24.0;
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("00:00")) + 6.0;
    int every = 1;
    // Each candidate divides 24, so the labels stay evenly spaced through the day. With hours 25
    // wide and labels 36 wide, 1 is too tight and 2 fits (50). If none fits, 12 remains.
    for (int candidate : {1, 2, 3, 4, 6, 12}) {
        every = candidate;
        if (hourWidth * candidate >= labelWidth)
            break;
    }
    for (int h = 0; h < 24; h += every) {
        const double x = l.grid.left() + h * hourWidth;
        painter.drawLine(QPointF(x, l.grid.top() - 3), QPointF(x, l.grid.top()));
        painter.drawText(QRectF(x - labelWidth / 2, l.grid.top() - frame.hourHeight, labelWidth, frame.hourHeight - 3),
            Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    }
    // Days down the left, as often as they fit.
    const int dayEvery = qMax(1, int(std::ceil(fm.height() / qMax(0.01, l.cellHeight))));
    // With text 15 high and rows 4 high, every fourth day is labelled (15 / 4 = 3.75, rounded up).
    // The lower bound of 0.01 above avoids a division by zero in a collapsed grid.
    for (int r = 0; r < l.rows; r += dayEvery) {
        const QRectF box(
            MARGIN, l.grid.top() + r * l.cellHeight, frame.dayWidth - 6.0, qMax(l.cellHeight, fm.height()));
        painter.drawText(box, Qt::AlignRight | Qt::AlignTop, dayText(p.days[r]));
    }

    // The scale: the maximum at the top, the minimum at the bottom, the unit above.
    QLinearGradient ramp(l.legend.bottomLeft(), l.legend.topLeft());
    for (int k = 0; k < RAMP_STOPS; ++k)
        ramp.setColorAt(double(k) / (RAMP_STOPS - 1), QColor::fromRgb(RAMP[k]));
    painter.fillRect(l.legend, ramp);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(l.legend);
    painter.setPen(Qt::black);
    const double textLeft = l.legend.right() + 6.0;
    const double textWidth = size.width() - textLeft;
    // Without values there is no minimum or maximum to show, and the bar stays without numbers.
    if (p.hasValues) {
        painter.drawText(QRectF(textLeft, l.legend.top(), textWidth, fm.height()), Qt::AlignLeft | Qt::AlignTop,
            valueText(p.max, labels.decimals));
        painter.drawText(QRectF(textLeft, l.legend.bottom() - fm.height(), textWidth, fm.height()),
            Qt::AlignLeft | Qt::AlignBottom, valueText(p.min, labels.decimals));
        painter.drawText(QRectF(textLeft, l.legend.center().y() - fm.height() / 2, textWidth, fm.height()),
            Qt::AlignLeft | Qt::AlignVCenter, valueText((p.min + p.max) / 2, labels.decimals));
    }
    painter.drawText(QRectF(l.legend.left(), l.legend.top() - frame.hourHeight, size.width() - l.legend.left(),
                         frame.hourHeight - 3),
        Qt::AlignLeft | Qt::AlignBottom, labels.unit);
    // The grey of the empty cells, below the grid's right end.
    const QString none = DailyPatternTexts::tr("no value");
    const double noneWidth = fm.horizontalAdvance(none);
    // Placed from the right: bar, gap of 6 and text together end at the grid's right edge.
    const QRectF swatch(l.grid.right() - noneWidth - 6.0 - LEGEND_BAR_WIDTH, l.grid.bottom() + 5.0, LEGEND_BAR_WIDTH,
        fm.height() - 2.0);
    painter.fillRect(swatch, QColor::fromRgb(PATTERN_EMPTY_RGB));
    painter.drawText(QRectF(swatch.right() + 6.0, l.grid.bottom() + 4.0, noneWidth + 2.0, fm.height()),
        Qt::AlignLeft | Qt::AlignVCenter, none);
    painter.restore();
}

// Returns false and leaves row and column untouched when the point is outside the grid or the
// cells have no size, which also rules out a division by zero.
bool g_patternCellAt(const DailyPatternLayout& l, QPointF point, int* row, int* column)
{
    if (l.rows <= 0 || l.columns <= 0 || !l.grid.contains(point) || l.cellWidth <= 0 || l.cellHeight <= 0)
        return false;
    *row = qBound(0, int((point.y() - l.grid.top()) / l.cellHeight), l.rows - 1);
    *column = qBound(0, int((point.x() - l.grid.left()) / l.cellWidth), l.columns - 1);
    // The grid's right and bottom edges count as inside, so the index is bounded: in 96 columns of
    // width 10, a point 960 from the left gives 96 and becomes 95.
    return true;
}

QString g_patternCellText(const DailyPattern& p, const DailyPatternLabels& labels, int row, int column)
{
    // A row or column outside the pattern, such as one kept from an earlier pattern, gives an
    // empty text.
    if (row < 0 || row >= p.days.size() || column < 0 || column >= p.columns)
        return QString();
    const QString when = QStringLiteral("%1 %2").arg(dayText(p.days[row]), timeOfDayText(column * p.stepMs));
    const double v = p.cell(row, column);
    // An empty cell still names its day and time, so it can be told from a point outside the grid.
    if (std::isnan(v))
        return DailyPatternTexts::tr("%1: no value").arg(when);
    return QStringLiteral("%1: %2").arg(when, withUnit(valueText(v, labels.decimals), labels.unit));
}
