#pragma once

// Where a window of its own opens, as plain arithmetic over rectangles in screen coordinates.

#include <QPoint>
#include <QRect>
#include <QSize>

// Top left corner of a window of `size` centred on `over`, moved wholly into `room` (the
// screen's free area) as far as it fits; a window larger than the room starts at its corner.
QPoint g_centredOn(QSize size, const QRect& over, const QRect& room);

// Geometry of a window of `size` that leaves `keepClear` (what the user is looking at) in
// sight: right of it, else below, left or above it, the first side of `room` it fits on, level
// with keepClear's top or left edge; else the first side it fits on shrunk, but not below
// `minimum`; else at its size on the side that covers least of keepClear. `gap` pixels are left
// between the window and keepClear.
QRect g_besideOrBelow(QSize size, QSize minimum, const QRect& keepClear, const QRect& room, int gap = 8);
