/*
 * Works out where the hover callout's tail meets the frame: the anchor is sorted into horizontal
 * and vertical zones, which pick a corner and then two base points along one of its edges.
 */
#include "CalloutGeometry.h"

CalloutTail g_calloutTail(const QRectF& frame, const QPointF& anchor)
{
    CalloutTail tail;
    if (frame.contains(anchor))
        return tail;
    const QPointF a = anchor;
    const QPointF centre = frame.center();
    // With finite numbers and a frame of positive size, one of the four vertical flags is 1 and so
    // is one of the four horizontal ones, so the sums below can use them as factors.
    const int above = a.y() <= frame.top() ? 1 : 0;
    const int aboveCentre = a.y() > frame.top() && a.y() <= centre.y() ? 1 : 0;
    const int belowCentre = a.y() > centre.y() && a.y() <= frame.bottom() ? 1 : 0;
    const int below = a.y() > frame.bottom() ? 1 : 0;
    const int onLeft = a.x() <= frame.left() ? 1 : 0;
    const int leftOfCentre = a.x() > frame.left() && a.x() <= centre.x() ? 1 : 0;
    const int rightOfCentre = a.x() > centre.x() && a.x() <= frame.right() ? 1 : 0;
    const int onRight = a.x() > frame.right() ? 1 : 0;

    // The frame's corner nearest to the anchor.
    const double x = frame.left() + (onRight + rightOfCentre) * frame.width();
    const double y = frame.top() + (below + belowCentre) * frame.height();
    // Beyond a corner, the tail leaves the edge the anchor lies farther from.
    const bool corner = (above || below) && (onLeft || onRight);
    const bool vertical = qAbs(a.x() - x) > qAbs(a.y() - y);
    const int alongX = corner && !vertical ? 1 : 0;
    const int alongY = corner && vertical ? 1 : 0;
    constexpr double N = CALLOUT_TAIL_NEAR;
    constexpr double F = CALLOUT_TAIL_FAR;

    tail.present = true;
    // In a frame from (0, 0) to (100, 50), the anchor (30, 80) gives (10, 50) and (20, 50), while
    // (-50, 60), farther out sideways, gives (0, 30) and (0, 40).
    tail.first = QPointF(x + leftOfCentre * N - rightOfCentre * F + alongX * (onLeft * N - onRight * F),
        y + aboveCentre * N - belowCentre * F + alongY * (above * N - below * F));
    tail.second = QPointF(x + leftOfCentre * F - rightOfCentre * N + alongX * (onLeft * F - onRight * N),
        y + aboveCentre * F - belowCentre * N + alongY * (above * F - below * N));
    return tail;
}
