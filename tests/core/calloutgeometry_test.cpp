#include "plan/CalloutGeometry.h"

#include <gtest/gtest.h>

TEST(CalloutTail, NearestCornerAndBasePoints)
{
    // A frame 100 x 50 at the origin, as the callout lays it out; the anchor around it.
    const QRectF frame(0, 0, 100, 50);
    const struct {
        const char* where;
        QPointF anchor;
        QPointF first;
        QPointF second;
    } rows[] = {
        // Beside an edge: the tail leaves that edge 10 and 20 from the nearest corner.
        {"below, left of centre", {30, 80}, {10, 50}, {20, 50}},
        {"below, right of centre", {70, 80}, {80, 50}, {90, 50}},
        {"above, left of centre", {30, -30}, {10, 0}, {20, 0}},
        {"left, above centre", {-20, 10}, {0, 10}, {0, 20}},
        {"right, below centre", {130, 40}, {100, 30}, {100, 40}},
        // Beyond a corner: the edge the anchor lies farther from along its axis.
        {"below left, as placed by the hover", {-10, 60}, {10, 50}, {20, 50}},
        {"below left, farther out sideways", {-40, 60}, {0, 30}, {0, 40}},
        {"above right, steep", {110, -40}, {80, 0}, {90, 0}},
        {"above right, flat", {150, -5}, {100, 10}, {100, 20}},
        {"below right, flat", {140, 60}, {100, 30}, {100, 40}},
        {"above left, flat", {-50, -10}, {0, 10}, {0, 20}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.where);
        const CalloutTail tail = g_calloutTail(frame, r.anchor);
        ASSERT_TRUE(tail.present);
        EXPECT_EQ(r.first, tail.first);
        EXPECT_EQ(r.second, tail.second);
        // Both base points lie on the frame's outline.
        for (const QPointF& p : {tail.first, tail.second}) {
            EXPECT_TRUE(frame.contains(p));
            EXPECT_TRUE(
                p.x() == frame.left() || p.x() == frame.right() || p.y() == frame.top() || p.y() == frame.bottom());
        }
    }
}

TEST(CalloutTail, NoneInsideAndFramesAwayFromTheOrigin)
{
    const QRectF frame(0, 0, 100, 50);
    for (const QPointF& inside : {QPointF(50, 25), QPointF(0, 0), QPointF(100, 50), QPointF(1, 49)})
        EXPECT_FALSE(g_calloutTail(frame, inside).present);

    // The same geometry, moved with the frame.
    const QPointF shift(-37.5, 12.25);
    const CalloutTail atOrigin = g_calloutTail(frame, QPointF(-10, 60));
    const CalloutTail moved = g_calloutTail(frame.translated(shift), QPointF(-10, 60) + shift);
    ASSERT_TRUE(moved.present);
    EXPECT_EQ(atOrigin.first + shift, moved.first);
    EXPECT_EQ(atOrigin.second + shift, moved.second);
}
