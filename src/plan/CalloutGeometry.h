#pragma once

// The tail of the hover callout: from two base points on the frame's edge near the corner
// closest to the anchor, out to the anchor. Plain geometry, so the choice of corner and base
// points can be checked without painting.

#include <QPointF>
#include <QRectF>

// The base points lie this far from the corner along the edge, nearer and farther.
constexpr double CALLOUT_TAIL_NEAR = 10.0;
constexpr double CALLOUT_TAIL_FAR = 20.0;

struct CalloutTail {
    bool present = false; // false while the anchor lies inside the frame
    QPointF first;        // the path runs first -> anchor -> second
    QPointF second;
};

// The tail for an anchor given in the frame's coordinates.
CalloutTail g_calloutTail(const QRectF& frame, const QPointF& anchor);
