#include "WindowPlacement.h"

#include <QtGlobal>

namespace {
QPoint intoRoom(QPoint topLeft, QSize size, const QRect& room)
{
    // qBound needs its lower bound first: a window wider than the room keeps the room's edge.
    const int x = qMax(room.left(), qMin(topLeft.x(), room.left() + room.width() - size.width()));
    const int y = qMax(room.top(), qMin(topLeft.y(), room.top() + room.height() - size.height()));
    return {x, y};
}

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}
} // namespace

QPoint g_centredOn(QSize size, const QRect& over, const QRect& room)
{
    QRect window(QPoint(0, 0), size);
    window.moveCenter(over.center());
    return intoRoom(window.topLeft(), size, room);
}

QPoint g_besideOrBelow(QSize size, const QRect& keepClear, const QRect& room, int gap)
{
    const int w = size.width();
    const int h = size.height();
    // Each side at the near edge of keepClear, its other coordinate aligned with keepClear's
    // top or left.
    const QPoint candidates[] = {
        {keepClear.left() + keepClear.width() + gap, keepClear.top()}, // right
        {keepClear.left(), keepClear.top() + keepClear.height() + gap}, // below
        {keepClear.left() - gap - w, keepClear.top()},                  // left
        {keepClear.left(), keepClear.top() - gap - h},                  // above
    };
    QPoint best = intoRoom(candidates[0], size, room);
    qint64 bestCovered = -1;
    for (const QPoint& candidate : candidates) {
        const QRect wanted(candidate, size);
        if (room.contains(wanted))
            return candidate;
        const QPoint moved = intoRoom(candidate, size, room);
        const qint64 covered = area(QRect(moved, size) & keepClear);
        if (bestCovered < 0 || covered < bestCovered) {
            bestCovered = covered;
            best = moved;
        }
    }
    return best;
}
