/*
 * Checks the statistics behind a chart legend and the text made from them. g_windowStats gathers
 * minimum, maximum, sum and count over a time window, and g_legendName turns such a result into a
 * legend entry. The two are tested apart: the second test fills WindowStats by hand. A flag passed
 * from call to call decides which entry gets the long form.
 */
#include "chart/LegendStats.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using Buffer = std::unique_ptr<_chartDataType, void (*)(void*)>;
Buffer makeBuffer()
{
    return Buffer(allocZeroed<_chartDataType>(), freeZeroed);
}

// Sample k gets time 1000 * k, so five values span 0 to 4000.
void fill(_chartDataType& d, std::initializer_list<double> values)
{
    d.count = 0;
    for (double v : values) {
        d.time[d.count] = 1000 * d.count;
        d.value[d.count] = v;
        ++d.count;
    }
}
} // namespace

TEST(LegendStats, WindowOnTheFirstDataSetsTimes)
{
    auto times = makeBuffer();
    auto values = makeBuffer();
    fill(*times, {0, 0, 0, 0, 0});
    fill(*values, {18.2, VALUE_MISSING, 21.0, 24.9, 99});
    // The window is located on data set 0's times, not on the other set's own.
    for (int k = 0; k < 5; ++k)
        values->time[k] = -1;

    // Samples 0 to 3 are inside; the missing one is skipped and 99 at 4000 is left out: (18.2 +
    // 21.0 + 24.9) / 3 = 21.3667.
    WindowStats all = g_windowStats(*times, *values, 0, 3000); // both ends inclusive
    EXPECT_EQ(3, all.count);
    EXPECT_DOUBLE_EQ(18.2, all.min);
    EXPECT_DOUBLE_EQ(24.9, all.max);
    EXPECT_NEAR(21.3667, all.mean(), 1e-4);

    EXPECT_FALSE(g_windowStats(*times, *values, 1000, 1000).hasValues()); // only a missing sample
    EXPECT_FALSE(g_windowStats(*times, *values, 5000, 9000).hasValues()); // no sample at all
    EXPECT_FALSE(g_windowStats(*times, *values, 3000, 0).hasValues());

    // A data set shorter than data set 0 is read only as far as it goes.
    values->count = 2;
    EXPECT_EQ(1, g_windowStats(*times, *values, 0, 4000).count);
}

TEST(LegendStats, LongFormGoesToTheFirstDataSetWithValues)
{
    // The literal is split because C is a hex digit and would otherwise join the escape.
    const QString unit = QString::fromLatin1("\xb0"
                                             "C");
    WindowStats none;
    WindowStats temps;
    temps.min = 18.2;
    temps.max = 24.9;
    temps.sum = 21.3666 * 3;
    temps.count = 3;
    WindowStats single;
    single.min = single.max = single.sum = 3.14159;
    single.count = 1;

    bool first = true;
    // An entry without values leaves the flag set, so the long form passes to the next one.
    EXPECT_EQ(QStringLiteral("Empty"), g_legendName(QStringLiteral("Empty"), unit, none, &first));
    EXPECT_TRUE(first);
    EXPECT_EQ(QStringLiteral("Temp (min 18.20 / \u2300 21.37 / max 24.90 \u00b0C)"),
        g_legendName(QStringLiteral("Temp"), unit, temps, &first));
    EXPECT_FALSE(first);
    EXPECT_EQ(QStringLiteral("Pi (3.14 / 3.14 / 3.14 %)"),
        g_legendName(QStringLiteral("Pi"), QStringLiteral("%"), single, &first));

    WindowStats negative;
    negative.min = -12.5;
    negative.max = 1234567.891;
    negative.sum = 1e6;
    negative.count = 1;
    // An empty unit still leaves its space before the bracket.
    EXPECT_EQ(QStringLiteral("N (-12.50 / 1000000.00 / 1234567.89 )"),
        g_legendName(QStringLiteral("N"), QString(), negative, &first));
}
