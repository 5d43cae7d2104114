#include "TimeAxisTicks.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

const char* const TIME_AXIS_DATE_FORMAT = "dd.MM.yyyy ";

namespace {
constexpr qint64 SECOND_MS = 1000;
constexpr qint64 MINUTE_MS = 60 * SECOND_MS;
constexpr qint64 HOUR_MS = 60 * MINUTE_MS;
constexpr qint64 DAY_MS = 24 * HOUR_MS;
// The years QDateTime writes with four digits; times outside them (only a damaged file has
// them) get no ticks.
constexpr qint64 FIRST_MS = -62135596800000LL; // 01.01.0001 00:00 UTC
constexpr qint64 LAST_MS = 253402300799999LL;  // 31.12.9999 23:59:59.999 UTC
// Local offsets stay within a day of UTC; candidates for a wall time are looked for there.
constexpr qint64 OFFSET_REACH_MS = 14 * HOUR_MS;

const TimeTickStep STEPS[] = {
    {TimeTickStep::Second, 1},
    {TimeTickStep::Second, 2},
    {TimeTickStep::Second, 5},
    {TimeTickStep::Second, 10},
    {TimeTickStep::Second, 15},
    {TimeTickStep::Second, 30},
    {TimeTickStep::Minute, 1},
    {TimeTickStep::Minute, 2},
    {TimeTickStep::Minute, 5},
    {TimeTickStep::Minute, 10},
    {TimeTickStep::Minute, 15},
    {TimeTickStep::Minute, 30},
    {TimeTickStep::Hour, 1},
    {TimeTickStep::Hour, 2},
    {TimeTickStep::Hour, 3},
    {TimeTickStep::Hour, 6},
    {TimeTickStep::Hour, 12},
    {TimeTickStep::Day, 1},
    {TimeTickStep::Day, 2},
    {TimeTickStep::Week, 1},
    {TimeTickStep::Week, 2},
    {TimeTickStep::Month, 1},
    {TimeTickStep::Month, 2},
    {TimeTickStep::Month, 3},
    {TimeTickStep::Month, 6},
    {TimeTickStep::Year, 1},
    {TimeTickStep::Year, 2},
    {TimeTickStep::Year, 5},
    {TimeTickStep::Year, 10},
    {TimeTickStep::Year, 20},
    {TimeTickStep::Year, 50},
    {TimeTickStep::Year, 100},
    {TimeTickStep::Year, 200},
    {TimeTickStep::Year, 500},
    {TimeTickStep::Year, 1000},
    {TimeTickStep::Year, 2000},
    {TimeTickStep::Year, 5000},
};

qint64 offsetAt(qint64 t)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(t, Qt::LocalTime).offsetFromUtc()) * SECOND_MS;
}

// The local wall clock of an instant, written as if it were UTC.
qint64 wallOf(qint64 t)
{
    return t + offsetAt(t);
}

QDateTime wallDateTime(qint64 wall)
{
    return QDateTime::fromMSecsSinceEpoch(wall, Qt::UTC);
}

// No instant: a wall time that does not exist.
constexpr qint64 NO_INSTANT = std::numeric_limits<qint64>::min();

// The earliest instant after `after` whose local wall clock reads `wall`; NO_INSTANT when the
// wall time does not exist (the hour skipped in spring) or lies before `after`. The toolkit's own
// answer for a repeated hour depends on earlier conversions, so both offsets are tried.
qint64 instantOfWall(qint64 wall, qint64 after)
{
    const qint64 offsets[] = {offsetAt(wall - OFFSET_REACH_MS), offsetAt(wall), offsetAt(wall + OFFSET_REACH_MS)};
    qint64 best = NO_INSTANT;
    for (qint64 off : offsets) {
        const qint64 t = wall - off;
        if (t > after && wallOf(t) == wall && (best == NO_INSTANT || t < best))
            best = t;
    }
    return best;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool subDay(const TimeTickStep& step)
{
    return step.unit == TimeTickStep::Second || step.unit == TimeTickStep::Minute || step.unit == TimeTickStep::Hour;
}

// The first date from d on that starts a step, and the date after one step.
QDate alignedDate(const TimeTickStep& step, QDate d)
{
    switch (step.unit) {
    case TimeTickStep::Day:
        while (d.toJulianDay() % step.count != 0)
            d = d.addDays(1);
        return d;
    case TimeTickStep::Week:
        // Mondays; two-week steps on every other one.
        while (d.dayOfWeek() != Qt::Monday || (d.toJulianDay() / 7) % step.count != 0)
            d = d.addDays(1);
        return d;
    case TimeTickStep::Month: {
        QDate m(d.year(), d.month(), 1);
        if (m < d)
            m = m.addMonths(1);
        while ((m.year() * 12 + m.month() - 1) % step.count != 0)
            m = m.addMonths(1);
        return m;
    }
    default: {
        QDate y(d.year(), 1, 1);
        if (y < d)
            y = y.addYears(1);
        while (y.year() % step.count != 0)
            y = y.addYears(1);
        return y;
    }
    }
}

QDate nextDate(const TimeTickStep& step, QDate d)
{
    switch (step.unit) {
    case TimeTickStep::Day:
        return d.addDays(step.count);
    case TimeTickStep::Week:
        return d.addDays(7 * qint64(step.count));
    case TimeTickStep::Month:
        return d.addMonths(step.count);
    default:
        return d.addYears(step.count);
    }
}

// Ticks on local days, weeks, months or years: the local midnight that starts them (or the
// first time of that day where midnight does not exist).
QVector<TimeTick> calendarTicks(const TimeTickStep& step, qint64 begin, qint64 end, int limit)
{
    QVector<TimeTick> ticks;
    const QDate last = wallDateTime(wallOf(end)).date();
    qint64 after = begin - 1;
    for (QDate d = alignedDate(step, wallDateTime(wallOf(begin)).date()); d.isValid() && d <= last;
         d = nextDate(step, d)) {
        const qint64 midnight = QDateTime(d, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        qint64 t = instantOfWall(midnight, NO_INSTANT);
        for (int h = 1; t == NO_INSTANT && h < 24; ++h)
            t = instantOfWall(midnight + h * HOUR_MS, NO_INSTANT);
        if (t == NO_INSTANT || t <= after || t > end)
            continue;
        ticks.append({t, d.toString(QLatin1String(TIME_AXIS_DATE_FORMAT))});
        after = t;
        if (ticks.size() > limit)
            break;
    }
    return ticks;
}

// Ticks at wall times that are multiples of the step (every sub-day step divides a day, so
// they are round times of the local day).
QVector<TimeTick> clockTicks(const TimeTickStep& step, qint64 begin, qint64 end, int limit)
{
    QVector<TimeTick> ticks;
    const qint64 stepMs = step.nominalMs();
    const QString timeFormat = step.unit == TimeTickStep::Second ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm");
    const qint64 lastWall = wallOf(end) + OFFSET_REACH_MS;
    qint64 after = begin - 1;
    QDate previousDay;
    for (qint64 wall = -floorDiv(-wallOf(begin), stepMs) * stepMs; wall <= lastWall; wall += stepMs) {
        const qint64 t = instantOfWall(wall, after);
        if (t == NO_INSTANT)
            continue; // skipped in spring, or already passed in the repeated hour
        if (t > end)
            break;
        const QDateTime local = wallDateTime(wall);
        QString label = local.toString(timeFormat);
        // The date once per day: on the first tick and where the day changes.
        if (local.date() != previousDay)
            label = local.toString(QLatin1String(TIME_AXIS_DATE_FORMAT)) + label;
        previousDay = local.date();
        ticks.append({t, label});
        after = t;
        if (ticks.size() > limit)
            break;
    }
    return ticks;
}
} // namespace

qint64 TimeTickStep::nominalMs() const
{
    switch (unit) {
    case Second:
        return count * SECOND_MS;
    case Minute:
        return count * MINUTE_MS;
    case Hour:
        return count * HOUR_MS;
    case Day:
        return count * DAY_MS;
    case Week:
        return count * 7 * DAY_MS;
    case Month:
        return count * (DAY_MS * 30 + DAY_MS * 5 / 12); // 365 / 12 days
    case Year:
        return count * (DAY_MS * 365 + DAY_MS / 4);
    }
    return DAY_MS;
}

TimeAxisTicks g_timeAxisTicks(qint64 begin, qint64 end, double pixels, double labelPitch)
{
    TimeAxisTicks result;
    if (end < begin || begin < FIRST_MS + OFFSET_REACH_MS || end > LAST_MS - OFFSET_REACH_MS)
        return result;
    // As many labels as the axis has room for, but at least one.
    const double room = labelPitch > 0.0 && std::isfinite(pixels / labelPitch) ? std::floor(pixels / labelPitch) : 1.0;
    const int limit = int(qBound(1.0, room, 10000.0));
    const double span = double(end - begin);
    for (const TimeTickStep& step : STEPS) {
        const bool widest = &step == &STEPS[std::size(STEPS) - 1];
        // Steps whose ticks would be far too many are not tried.
        if (!widest && span / double(step.nominalMs()) > double(limit) + 1.0)
            continue;
        QVector<TimeTick> ticks
            = subDay(step) ? clockTicks(step, begin, end, limit) : calendarTicks(step, begin, end, limit);
        if (ticks.size() <= limit || widest) {
            ticks.resize(std::min<int>(ticks.size(), limit));
            result.step = step;
            result.ticks = ticks;
            return result;
        }
    }
    return result;
}
