#pragma once

// Limit episodes: how long a data set stayed above (or below) a value. A limit is a data set,
// a direction, a value and a minimum duration. An episode starts at the first sample beyond
// the value and runs to the first later sample that is not beyond it (a missing value is
// not), or to the last sample of the window; it counts when it lasts at least the minimum
// duration. Beyond is strict: a humidity of exactly 70 % is not above 70 %.

#include "model/ChartModel.h"
#include "plan/ShadedSpan.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <limits>

enum class LimitDirection { Above, Below };

struct ClimateLimit {
    int dataSet = 0;
    LimitDirection direction = LimitDirection::Above;
    double value = 0.0;
    qint64 minDurationMs = 0;
};

struct LimitEpisode {
    int first = 0; // index of the first sample beyond the value
    int last = 0;  // index of the sample that ends it
    qint64 begin = 0;
    qint64 end = 0;
    double extreme = 0.0; // the highest value of an episode above, the lowest of one below
    // Held at the ends of the range: the times of a damaged file may lie anywhere.
    qint64 duration() const
    {
        qint64 d = 0;
        if (__builtin_sub_overflow(end, begin, &d))
            return end > begin ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        return d;
    }
};

struct LimitFigures {
    QVector<LimitEpisode> episodes; // in time order
    qint64 totalMs = 0;
    qint64 rangeMs = 0; // from the window's first to its last sample
    int longest = -1;   // index into episodes, -1 without any
    double share() const { return rangeMs > 0 ? double(totalMs) / double(rangeMs) : 0.0; }
};

// The episodes of `limit` among the samples whose time in data set 0 lies in [begin, end].
// Times are data set 0's; `values` is read no further than its own count.
LimitFigures g_limitEpisodes(
    const _chartDataType& times, const _chartDataType& values, const ClimateLimit& limit, qint64 begin, qint64 end);
// The same over a window located once (plan/LegendStats.h), for several limits.
struct SampleWindow;
LimitFigures g_limitEpisodes(
    const _chartDataType& times, const _chartDataType& values, const ClimateLimit& limit, const SampleWindow& window);

// Episodes are shaded in their data set's colour at this alpha, so that the curves stay
// readable on them.
constexpr quint32 LIMIT_SPAN_ALPHA = 0x38u;

// The episodes of every limit over [begin, end] as spans; limits on data sets the model does
// not hold are left out.
QVector<ShadedSpan> g_limitSpans(const settingsT& settings, const _chartDataType* const* data,
    const QVector<ClimateLimit>& limits, qint64 begin, qint64 end);

// "30min", "2h", "1d", "45s" (a whole number and a unit); false for anything else, for zero
// and for more than a year.
bool g_parseLimitDuration(const QString& text, qint64* ms);
// The shortest of those forms that states `ms` exactly ("90min", "6h", "1d").
QString g_limitDurationText(qint64 ms);

// Texts in the context "LimitEpisodes".
class LimitTexts {
    Q_DECLARE_TR_FUNCTIONS(LimitEpisodes)
};
// "RH > 70 % for at least 6 h" with the data set's name and unit.
QString g_limitText(const QString& setName, const QString& unit, const ClimateLimit& limit);
// "3 episodes, 14 h 20 min in all (8.5 % of the range), the longest 6 h 40 min from ... to
// ... (extreme 82.4 %)", or "no episodes".
QString g_limitFiguresText(const LimitFigures& figures, const QString& unit, int decimals);
