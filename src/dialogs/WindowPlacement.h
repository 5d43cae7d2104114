#pragma once

// Where a window of its own opens, as plain arithmetic over rectangles in screen coordinates.

#include <QPoint>
#include <QRect>
#include <QSize>

// Top left corner of a window of `size` centred on `over`, moved wholly into `room` (the
// screen's free area) as far as it fits; a window larger than the room starts at its corner.
QPoint g_centredOn(QSize size, const QRect& over, const QRect& room);

// Top left corner of a window of `size` that leaves `keepClear` (what the user is looking at)
// in sight: right of it, else below, left or above it, the first of these that fits into
// `room`; where none does, the one that covers least of `keepClear` once moved into the room.
// `gap` pixels are left between the window and `keepClear`.
QPoint g_besideOrBelow(QSize size, const QRect& keepClear, const QRect& room, int gap = 8);
