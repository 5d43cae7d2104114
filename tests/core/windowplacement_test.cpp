#include "plan/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {
const QRect kScreen(0, 0, 1920, 1080);
} // namespace

TEST(WindowPlacement, CentredOnItsOwnerAndOnTheScreen)
{
    struct Row {
        QSize size;
        QRect over;
        QPoint expected;
    };
    const Row rows[] = {
        {{800, 600}, {600, 300, 400, 300}, {400, 150}},   // centred
        {{800, 600}, {0, 0, 200, 100}, {0, 0}},           // held inside at the top left
        {{800, 600}, {1800, 1000, 100, 60}, {1120, 480}}, // and at the bottom right
        {{2000, 1200}, {600, 300, 400, 300}, {0, 0}},     // larger than the screen
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, g_centredOn(r.size, r.over, kScreen)) << r.over.x() << "," << r.over.y();
}

TEST(WindowPlacement, BesideOrBelowWhatStaysInSight)
{
    struct Row {
        const char* name;
        QRect keepClear;
        QRect expected;
    };
    const QSize size(500, 400);
    const QSize minimum(300, 200);
    const Row rows[] = {
        {"right", {100, 100, 1000, 700}, {1108, 100, 500, 400}},
        {"right, held on the screen", {100, 900, 1000, 100}, {1108, 680, 500, 400}},
        {"below: no room on the right", {100, 100, 1500, 500}, {100, 608, 500, 400}},
        {"left: none on the right or below", {700, 100, 1200, 900}, {192, 100, 500, 400}},
        {"above", {0, 500, 1920, 580}, {0, 92, 500, 400}},
        // The chart of a large window: the window shrunk into the room below it.
        {"shrunk below", {100, 100, 1700, 700}, {100, 808, 500, 272}},
        // Not even the minimum fits anywhere: the side that covers least of it, on the screen.
        {"nowhere free", {0, 0, 1920, 1080}, {1420, 0, 500, 400}},
        {"least covered", {0, 0, 1700, 900}, {0, 680, 500, 400}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, g_besideOrBelow(size, minimum, r.keepClear, kScreen)) << r.name;
}
