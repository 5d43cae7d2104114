#include "dialogs/WindowPlacement.h"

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
        {{800, 600}, {600, 300, 400, 300}, {400, 150}},  // centred
        {{800, 600}, {0, 0, 200, 100}, {0, 0}},          // held inside at the top left
        {{800, 600}, {1800, 1000, 100, 60}, {1120, 480}}, // and at the bottom right
        {{2000, 1200}, {600, 300, 400, 300}, {0, 0}},    // larger than the screen
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, g_centredOn(r.size, r.over, kScreen)) << r.over.x() << "," << r.over.y();
}

TEST(WindowPlacement, BesideOrBelowWhatStaysInSight)
{
    struct Row {
        const char* name;
        QRect keepClear;
        QPoint expected;
    };
    const QSize size(500, 400);
    const Row rows[] = {
        {"right", {100, 100, 1000, 700}, {1108, 100}},
        {"below: no room on the right", {100, 100, 1500, 500}, {100, 608}},
        {"left: none on the right or below", {700, 100, 1200, 900}, {192, 100}},
        {"above", {0, 500, 1920, 580}, {0, 92}},
        // A chart over the whole screen: the corner that covers least of it, inside the screen.
        {"nowhere free", {0, 0, 1920, 1080}, {1420, 0}},
        {"least covered", {0, 0, 1700, 900}, {0, 680}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, g_besideOrBelow(size, r.keepClear, kScreen)) << r.name;
}
