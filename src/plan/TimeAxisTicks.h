#pragma once

// Where the time axis puts its ticks and what their labels read. Ticks fall on round local
// times (whole days, 12 h, 6 h, 1 h, 10 min, 1 min and the steps between) chosen so that as
// many labels as fit the plot are shown, never more; the labels say what changes between
// neighbours: the date where ticks are days apart, the time of day below a day with the date
// on the first tick of each day. Local time of the computer, daylight-saving changes included:
// a clock hour that does not exist gets no tick, and in the hour that repeats ticks carry on
// after it, so that labels keep rising.

#include <QString>
#include <QVector>

struct TimeTick {
    qint64 time = 0; // ms since the epoch
    QString label;
};

// One step of the tick table.
struct TimeTickStep {
    enum Unit { Second, Minute, Hour, Day, Week, Month, Year };
    Unit unit = Day;
    int count = 1;
    qint64 nominalMs() const; // months and years at their average length
};

// The step used for ticks between begin and end (ms since the epoch) on an axis `pixels`
// wide where each label needs `labelPitch` pixels, and the ticks themselves (all within
// begin..end). At most pixels / labelPitch ticks; at least the widest step's.
struct TimeAxisTicks {
    TimeTickStep step;
    QVector<TimeTick> ticks;
};
TimeAxisTicks g_timeAxisTicks(qint64 begin, qint64 end, double pixels, double labelPitch);

// The label form of ticks at days or more apart: the date with a trailing blank.
extern const char* const TIME_AXIS_DATE_FORMAT;
