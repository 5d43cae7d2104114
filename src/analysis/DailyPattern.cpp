#include "DailyPattern.h"

#include "RecordingCheck.h"
#include "plan/LegendStats.h"
#include "plan/SampleValidity.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <vector>

namespace {

constexpr qint64 DAY_MS = 24 * 3600 * 1000;
constexpr qint64 JULIAN_DAY_OF_EPOCH = 2440588;
// The grid stays below about 32 MiB of cells whatever the file's times are.
constexpr qint64 PATTERN_MAX_CELLS = 4 * 1024 * 1024;
// Column lengths that divide a day, in minutes.
constexpr int COLUMN_MINUTES[] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60};

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint32 utcOffsetAt(qint64 utcSeconds)
{
    const time_t t = static_cast<time_t>(utcSeconds);
    struct tm tm;
    if (localtime_r(&t, &tm) == nullptr)
        return 0;
    return static_cast<qint32>(tm.tm_gmtoff);
}

// The local zone's offset per sample, looked up once an hour: an hour whose both ends have
// the same offset keeps it throughout (zones change at most once within an hour).
class HourlyOffset {
public:
    qint64 wallMs(qint64 utcMs)
    {
        const qint64 s = floorDiv(utcMs, 1000);
        const qint64 hour = floorDiv(s, 3600);
        if (hour != hour_) {
            hour_ = hour;
            const qint32 a = utcOffsetAt(hour * 3600);
            steady_ = a == utcOffsetAt(hour * 3600 + 3599);
            offset_ = a;
        }
        const qint32 offset = steady_ ? offset_ : utcOffsetAt(s);
        qint64 wall = 0;
        if (__builtin_add_overflow(utcMs, qint64(offset) * 1000, &wall))
            return utcMs;
        return wall;
    }

private:
    qint64 hour_ = std::numeric_limits<qint64>::min();
    bool steady_ = false;
    qint32 offset_ = 0;
};

} // namespace

qint64 g_patternStep(qint64 samplingStepMs)
{
    const qint64 step = qBound(PATTERN_MIN_STEP_MS, samplingStepMs, PATTERN_MAX_STEP_MS);
    for (int minutes : COLUMN_MINUTES) {
        if (qint64(minutes) * 60000 >= step)
            return qint64(minutes) * 60000;
    }
    return PATTERN_MAX_STEP_MS;
}

DailyPattern g_dailyPattern(const _chartDataType& times, const _chartDataType& values, qint64 begin, qint64 end)
{
    DailyPattern p;
    const SampleWindow window = g_sampleWindow(times, begin, end);
    if (window.last < window.first)
        return p;
    tzset();
    const int own = qBound(0, values.count, MAX_SAMPLES);
    const quint64 from = quint64(begin);
    const quint64 length = quint64(end) - from;
    // Local day and time of day of every sample in the window.
    std::vector<qint64> day;
    std::vector<qint64> timeOfDay;
    std::vector<double> value;
    const size_t reserve = size_t(window.last) - size_t(window.first) + 1;
    day.reserve(reserve);
    timeOfDay.reserve(reserve);
    value.reserve(reserve);
    HourlyOffset offsets;
    for (int k = window.first; k <= window.last; ++k) {
        if (quint64(times.time[k]) - from > length)
            continue;
        const qint64 wall = offsets.wallMs(times.time[k]);
        const qint64 d = floorDiv(wall, DAY_MS);
        day.push_back(d);
        timeOfDay.push_back(wall - d * DAY_MS);
        value.push_back(k < own ? values.value[k] : VALUE_MISSING);
    }

    // Rows: every day from the first to the last, or only the days with samples when they lie
    // too far apart.
    std::vector<qint64> rows = day;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.back() - rows.front() < PATTERN_MAX_DAYS) {
        const qint64 first = rows.front();
        const qint64 count = rows.back() - first + 1;
        rows.resize(size_t(count));
        for (qint64 r = 0; r < count; ++r)
            rows[size_t(r)] = first + r;
    }
    // Columns at the sampling step, coarser where the grid would grow too large; rows beyond
    // the largest grid of hourly columns are left out.
    p.stepMs = g_patternStep(g_medianStep(times));
    while (qint64(rows.size()) * (DAY_MS / p.stepMs) > PATTERN_MAX_CELLS && p.stepMs < PATTERN_MAX_STEP_MS)
        p.stepMs = g_patternStep(p.stepMs + 1);
    p.columns = int(DAY_MS / p.stepMs);
    const size_t maxRows = size_t(PATTERN_MAX_CELLS / p.columns);
    if (rows.size() > maxRows)
        rows.resize(maxRows);

    const size_t cellCount = rows.size() * size_t(p.columns);
    std::vector<double> sum(cellCount, 0.0);
    std::vector<int> count(cellCount, 0);
    const bool dense = rows.size() == size_t(rows.back() - rows.front() + 1);
    for (size_t j = 0; j < day.size(); ++j) {
        if (g_isInvalidValue(value[j]))
            continue;
        size_t row = 0;
        if (dense) {
            row = size_t(day[j] - rows.front());
        } else {
            const auto at = std::lower_bound(rows.begin(), rows.end(), day[j]);
            if (at == rows.end() || *at != day[j])
                continue;
            row = size_t(at - rows.begin());
        }
        if (row >= rows.size())
            continue;
        const size_t cell = row * size_t(p.columns) + size_t(timeOfDay[j] / p.stepMs);
        sum[cell] += value[j];
        ++count[cell];
    }
    p.days.reserve(int(rows.size()));
    for (qint64 d : rows)
        p.days.append(QDate::fromJulianDay(d + JULIAN_DAY_OF_EPOCH));
    p.cells.resize(int(cellCount));
    for (size_t c = 0; c < cellCount; ++c) {
        const double v = count[c] > 0 ? sum[c] / count[c] : std::numeric_limits<double>::quiet_NaN();
        if (!std::isfinite(v)) {
            p.cells[int(c)] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        p.cells[int(c)] = v;
        if (!p.hasValues) {
            p.min = p.max = v;
            p.hasValues = true;
        }
        p.min = qMin(p.min, v);
        p.max = qMax(p.max, v);
    }
    return p;
}
