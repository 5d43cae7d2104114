#include "plan/TimeAxisTicks.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace {
// Local times of the tests' zone (Europe/Berlin): summer time ends on 27.10.2024 at 03:00,
// when the clock goes back to 02:00, and begins on 31.03.2024 at 02:00, which becomes 03:00.
qint64 local(const char* text)
{
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy hh:mm"));
    EXPECT_TRUE(t.isValid()) << text;
    return t.toMSecsSinceEpoch();
}

constexpr qint64 HOUR = 3600000;
constexpr double PITCH = 48.0;   // three lines of a 10 pt font
constexpr double WIDE = 1100.0;  // the plot of a 1480 pixel chart
constexpr double NARROW = 500.0; // six axes and a legend at the side

struct Case {
    const char* name;
    qint64 begin;
    qint64 end;
    double pixels;
    TimeTickStep::Unit unit;
    int count;
    const char* first; // label of the first tick
    const char* second;
};
} // namespace

TEST(TimeAxisTicks, RoundTimesForTheSpanAndLabelsThatTellThemApart)
{
    const Case cases[] = {
        {"two weeks, wide", local("07.10.2024 00:00"), local("21.10.2024 00:00"), WIDE, TimeTickStep::Day, 1,
            "07.10.2024 ", "08.10.2024 "},
        {"two weeks, narrow", local("07.10.2024 00:00"), local("21.10.2024 00:00"), NARROW, TimeTickStep::Day, 2,
            "08.10.2024 ", "10.10.2024 "},
        {"one day, wide", local("12.10.2024 00:00"), local("13.10.2024 00:00"), WIDE, TimeTickStep::Hour, 2,
            "12.10.2024 00:00", "02:00"},
        {"one day, narrow", local("12.10.2024 00:00"), local("13.10.2024 00:00"), NARROW, TimeTickStep::Hour, 3,
            "12.10.2024 00:00", "03:00"},
        {"one hour, wide", local("12.10.2024 14:07"), local("12.10.2024 15:07"), WIDE, TimeTickStep::Minute, 5,
            "12.10.2024 14:10", "14:15"},
        {"one hour, narrow", local("12.10.2024 14:07"), local("12.10.2024 15:07"), NARROW, TimeTickStep::Minute, 10,
            "12.10.2024 14:10", "14:20"},
        {"ten minutes, wide", local("12.10.2024 14:00"), local("12.10.2024 14:10"), WIDE, TimeTickStep::Second, 30,
            "12.10.2024 14:00:00", "14:00:30"},
        {"ten minutes, narrow", local("12.10.2024 14:00"), local("12.10.2024 14:10"), NARROW, TimeTickStep::Minute, 2,
            "12.10.2024 14:00", "14:02"},
        {"over midnight, the date once per day", local("12.10.2024 18:00"), local("13.10.2024 06:00"), NARROW,
            TimeTickStep::Hour, 2, "12.10.2024 18:00", "20:00"},
        {"a day before 1970", local("12.10.1969 00:00"), local("13.10.1969 00:00"), WIDE, TimeTickStep::Hour, 2,
            "12.10.1969 00:00", "02:00"},
        {"a minute", local("12.10.2024 14:00"), local("12.10.2024 14:01"), WIDE, TimeTickStep::Second, 5,
            "12.10.2024 14:00:00", "14:00:05"},
        {"half a year", local("01.04.2024 00:00"), local("30.09.2024 00:00"), WIDE, TimeTickStep::Week, 2,
            "01.04.2024 ", "15.04.2024 "},
        {"ten years", local("01.01.2015 00:00"), local("01.01.2025 00:00"), NARROW, TimeTickStep::Year, 2,
            "01.01.2016 ", "01.01.2018 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeAxisTicks t = g_timeAxisTicks(c.begin, c.end, c.pixels, PITCH);
        EXPECT_EQ(c.unit, t.step.unit);
        EXPECT_EQ(c.count, t.step.count);
        ASSERT_GE(t.ticks.size(), 2);
        EXPECT_LE(t.ticks.size(), int(c.pixels / PITCH));
        EXPECT_EQ(QString::fromUtf8(c.first), t.ticks[0].label);
        EXPECT_EQ(QString::fromUtf8(c.second), t.ticks[1].label);
        for (int k = 0; k < t.ticks.size(); ++k) {
            EXPECT_GE(t.ticks[k].time, c.begin);
            EXPECT_LE(t.ticks[k].time, c.end);
            if (k > 0) {
                EXPECT_GT(t.ticks[k].time, t.ticks[k - 1].time);
                EXPECT_NE(t.ticks[k].label, t.ticks[k - 1].label) << k;
            }
        }
    }
}

TEST(TimeAxisTicks, DateOnTheFirstTickOfEachDayOnly)
{
    const TimeAxisTicks t = g_timeAxisTicks(local("12.10.2024 18:00"), local("13.10.2024 06:00"), NARROW, PITCH);
    QStringList dated;
    for (const TimeTick& tick : t.ticks) {
        if (tick.label.contains(QLatin1Char('.')))
            dated.append(tick.label);
    }
    EXPECT_EQ(QStringList({QStringLiteral("12.10.2024 18:00"), QStringLiteral("13.10.2024 00:00")}), dated);
}

TEST(TimeAxisTicks, LocalClockAcrossDaylightSavingChanges)
{
    // Autumn, hourly: 02:00 summer time, then the repeated hour has no tick, so no two
    // neighbours read 02:00; the next tick is 03:00 winter time, two hours later.
    TimeAxisTicks t = g_timeAxisTicks(local("27.10.2024 00:00"), local("27.10.2024 06:00"), 400.0, PITCH);
    ASSERT_EQ(TimeTickStep::Hour, t.step.unit);
    ASSERT_EQ(1, t.step.count);
    QStringList labels;
    for (const TimeTick& tick : t.ticks)
        labels.append(tick.label);
    EXPECT_EQ(QStringList({QStringLiteral("27.10.2024 00:00"), QStringLiteral("01:00"), QStringLiteral("02:00"),
                  QStringLiteral("03:00"), QStringLiteral("04:00"), QStringLiteral("05:00"), QStringLiteral("06:00")}),
        labels);
    EXPECT_EQ(2 * HOUR, t.ticks[3].time - t.ticks[2].time);

    // Days stay on local midnight over the longer day.
    t = g_timeAxisTicks(local("25.10.2024 00:00"), local("30.10.2024 00:00"), WIDE, PITCH * 3);
    ASSERT_EQ(6, t.ticks.size());
    ASSERT_EQ(TimeTickStep::Day, t.step.unit);
    for (const TimeTick& tick : t.ticks)
        EXPECT_EQ(0, QDateTime::fromMSecsSinceEpoch(tick.time).time().hour()) << tick.label.toStdString();
    EXPECT_EQ(25 * HOUR, t.ticks[3].time - t.ticks[2].time); // 27.10. to 28.10.

    // Spring, six-hourly: the day is 23 hours long and still ticks at 00, 06, 12 and 18.
    t = g_timeAxisTicks(local("31.03.2024 00:00"), local("31.03.2024 23:00"), 200.0, PITCH);
    ASSERT_EQ(TimeTickStep::Hour, t.step.unit);
    ASSERT_EQ(6, t.step.count);
    ASSERT_EQ(4, t.ticks.size());
    EXPECT_EQ(QStringLiteral("06:00"), t.ticks[1].label);
    EXPECT_EQ(5 * HOUR, t.ticks[1].time - t.ticks[0].time);
    // Hourly ticks skip the hour that does not exist.
    t = g_timeAxisTicks(local("31.03.2024 00:00"), local("31.03.2024 04:00"), 200.0, PITCH);
    ASSERT_EQ(1, t.step.count);
    EXPECT_EQ(QStringLiteral("03:00"), t.ticks[2].label);
    EXPECT_EQ(HOUR, t.ticks[2].time - t.ticks[1].time);
}

TEST(TimeAxisTicks, NoRoomOrNoRangeGivesFewOrNoTicks)
{
    // However narrow, one label stays.
    const TimeAxisTicks one = g_timeAxisTicks(local("07.10.2024 00:00"), local("21.10.2024 00:00"), 10.0, PITCH);
    EXPECT_EQ(1, one.ticks.size());
    EXPECT_TRUE(g_timeAxisTicks(local("21.10.2024 00:00"), local("07.10.2024 00:00"), WIDE, PITCH).ticks.isEmpty());
    // Times far outside the calendar (a damaged file) get no ticks and no endless loop.
    EXPECT_TRUE(g_timeAxisTicks(-(qint64(1) << 62), qint64(1) << 62, WIDE, PITCH).ticks.isEmpty());
    EXPECT_FALSE(g_timeAxisTicks(local("07.10.2024 00:00"), local("21.10.2024 00:00"), WIDE, 0.0).ticks.isEmpty());
}
