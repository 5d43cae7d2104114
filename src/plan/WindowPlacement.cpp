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

QRect g_besideOrBelow(QSize size, QSize minimum, const QRect& keepClear, const QRect& room, int gap)
{
    const QRect clear = keepClear & room;
    // The free part of the room on each side, in the order they are tried, and where a window
    // there starts: level with keepClear's top or left edge.
    struct Side {
        QRect free;
        QPoint start;
    };
    const int right = clear.left() + clear.width() + gap;
    const int below = clear.top() + clear.height() + gap;
    const Side sides[] = {
        {QRect(right, room.top(), room.left() + room.width() - right, room.height()), {right, clear.top()}},
        {QRect(room.left(), below, room.width(), room.top() + room.height() - below), {clear.left(), below}},
        {QRect(room.left(), room.top(), clear.left() - gap - room.left(), room.height()),
            {clear.left() - gap - size.width(), clear.top()}},
        {QRect(room.left(), room.top(), room.width(), clear.top() - gap - room.top()),
            {clear.left(), clear.top() - gap - size.height()}},
    };
    // Whole, then shrunk to the free part but not below the window's minimum size.
    for (const QSize wanted : {size, minimum}) {
        for (const Side& side : sides) {
            if (side.free.width() < wanted.width() || side.free.height() < wanted.height())
                continue;
            const QSize fitted = size.boundedTo(side.free.size());
            return QRect(intoRoom(side.start, fitted, side.free), fitted);
        }
    }
    // Nowhere free: the side that covers least of keepClear.
    QRect best;
    qint64 bestCovered = -1;
    for (const Side& side : sides) {
        const QRect window(intoRoom(side.start, size, room), size);
        const qint64 covered = area(window & keepClear);
        if (bestCovered < 0 || covered < bestCovered) {
            bestCovered = covered;
            best = window;
        }
    }
    return best;
}
