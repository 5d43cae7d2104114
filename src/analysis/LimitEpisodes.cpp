/*
 * Finds the stretches in which one data set stays beyond a limit, and turns them into figures,
 * shaded spans and texts. A window of sample indices is located in the times of data set 0, and
 * the values are scanned once from its first to its last index. An internal step closes each
 * stretch, drops it when too short, and keeps the total and the index of the longest up to date.
 * The span builder locates one window and reuses it for each limit, and the text functions read
 * the finished figures.
 */
#include "LimitEpisodes.h"

#include "RecordingCheck.h"
#include "plan/LegendStats.h"
#include "plan/SampleValidity.h"

#include <QRegularExpression>

namespace {

constexpr qint64 SECOND_MS = 1000;
constexpr qint64 MINUTE_MS = 60 * SECOND_MS;
constexpr qint64 HOUR_MS = 60 * MINUTE_MS;
constexpr qint64 DAY_MS = 24 * HOUR_MS;
constexpr qint64 LONGEST_LIMIT_DURATION_MS = 366 * DAY_MS;

} // namespace

LimitFigures g_limitEpisodes(
    const _chartDataType& times, const _chartDataType& values, const ClimateLimit& limit, qint64 begin, qint64 end)
{
    return g_limitEpisodes(times, values, limit, g_sampleWindow(times, begin, end));
}

LimitFigures g_limitEpisodes(
    const _chartDataType& times, const _chartDataType& values, const ClimateLimit& limit, const SampleWindow& window)
{
    LimitFigures figures;
    // An empty window has its last index before its first; returning here keeps t[window.first]
    // from being read and leaves longest at -1.
    if (window.last < window.first)
        return figures;
    const qint64 begin = window.begin;
    const qint64 end = window.end;
    const int own = qBound(0, values.count, MAX_SAMPLES);
    const qint64* t = times.time;
    const double* v = values.value;
    // Unsigned arithmetic tests both ends with one comparison. With begin 1000 and end 5000 the
    // length is 4000: time 5000 gives 4000 and is inside, while time 900 wraps to a huge number
    // and is outside.
    const quint64 from = quint64(begin);
    const quint64 length = quint64(end) - from;
    const bool above = limit.direction == LimitDirection::Above;
    const auto beyond = [&](int k) {
        if (k >= own || quint64(t[k]) - from > length || g_isInvalidValue(v[k]))
            return false;
        return above ? v[k] > limit.value : v[k] < limit.value;
    };
    LimitEpisode whole;
    whole.begin = t[window.first];
    whole.end = t[window.last];
    // The clock may have run back between the two samples; a range of 0 makes share() return 0
    // instead of dividing.
    figures.rangeMs = qMax<qint64>(0, whole.duration());
    const auto close = [&](int first, int last, double extreme) {
        LimitEpisode e;
        e.first = first;
        e.last = last;
        e.begin = t[first];
        e.end = t[last];
        e.extreme = extreme;
        if (e.duration() < limit.minDurationMs)
            return;
        // The builtin stores the wrapped sum even when it overflows, so the total has to be set to
        // the maximum afterwards.
        if (__builtin_add_overflow(figures.totalMs, e.duration(), &figures.totalMs))
            figures.totalMs = std::numeric_limits<qint64>::max();
        // The index is taken before the append, when size() is still the position the episode will
        // get. The strict comparison keeps the earliest of equally long episodes.
        if (figures.longest < 0 || e.duration() > figures.episodes[figures.longest].duration())
            figures.longest = figures.episodes.size();
        figures.episodes.append(e);
    };
    if (window.contiguous) {
        // One tight pass: up to the next sample beyond, through the episode, and on. Every
        // index of first..last lies in the window; the values end at `own`, whose index (if
        // it lies in the window) ends an episode as a missing value does.
        const double limitValue = limit.value;
        const auto beyondValue = [above, limitValue](double x) {
            if (!g_inSensorRange(x) && g_isInvalidValue(x))
                return false;
            return above ? x > limitValue : x < limitValue;
        };
        // A set without values gives -1 here, and the loop below does not run.
        const int lastValue = qMin(window.last, own - 1);
        int k = window.first;
        while (k <= lastValue) {
            while (k <= lastValue && !beyondValue(v[k]))
                ++k;
            if (k > lastValue)
                break;
            const int start = k;
            double extreme = v[k];
            for (++k; k <= lastValue && beyondValue(v[k]); ++k)
                extreme = above ? qMax(extreme, v[k]) : qMin(extreme, v[k]);
            // k is now the first sample not beyond the limit, or one past lastValue. For window
            // 10..20 and an episode from 12, a set with 15 values stops at k = 15 and ends there;
            // one with 30 values stops at 21, which is held at 20.
            close(start, qMin(k, window.last), extreme);
        }
        return figures;
    }
    // In a window that is not contiguous, indices between first and last can have times outside
    // it, so each sample is tested for its time as well.
    int start = -1;
    double extreme = 0.0;
    for (int k = window.first; k <= window.last; ++k) {
        if (beyond(k)) {
            if (start < 0) {
                start = k;
                extreme = v[k];
            } else {
                extreme = above ? qMax(extreme, v[k]) : qMin(extreme, v[k]);
            }
            continue;
        }
        if (start >= 0) {
            // A sample outside the window (the clock was set) ends it at the last one inside.
            const bool outside = quint64(t[k]) - from > length;
            close(start, outside ? k - 1 : k, extreme);
            start = -1;
        }
    }
    if (start >= 0)
        close(start, window.last, extreme);
    return figures;
}

QVector<ShadedSpan> g_limitSpans(const settingsT& settings, const _chartDataType* const* data,
    const QVector<ClimateLimit>& limits, qint64 begin, qint64 end)
{
    QVector<ShadedSpan> spans;
    const int sets = qBound(0, settings.dataCount, MAX_DATA_SETS);
    if (sets == 0 || data[0] == nullptr)
        return spans;
    const SampleWindow window = g_sampleWindow(*data[0], begin, end);
    for (const ClimateLimit& l : limits) {
        if (l.dataSet < 0 || l.dataSet >= sets || data[l.dataSet] == nullptr)
            continue;
        // The colour's own alpha is replaced: 0xFF102030 becomes 0x38102030.
        const quint32 argb = (settings.color[l.dataSet] & 0x00FFFFFFu) | (LIMIT_SPAN_ALPHA << 24);
        const LimitFigures f = g_limitEpisodes(*data[0], *data[l.dataSet], l, window);
        for (const LimitEpisode& e : f.episodes)
            spans.append({e.begin, e.end, argb});
    }
    return spans;
}

bool g_parseLimitDuration(const QString& text, qint64* ms)
{
    // Nine digits at most keep the product below in range: 999999999 days are about 8.6e16 ms, far
    // below the 64-bit maximum.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})(s|min|h|d)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QString unit = m.captured(2);
    const qint64 scale = unit == QLatin1String("s") ? SECOND_MS
        : unit == QLatin1String("min")              ? MINUTE_MS
        : unit == QLatin1String("h")                ? HOUR_MS
                                                    : DAY_MS;
    const qint64 value = m.captured(1).toLongLong() * scale;
    // *ms is written only on success, so a caller keeps its earlier value when "0h" or "367d" is
    // refused.
    if (value <= 0 || value > LONGEST_LIMIT_DURATION_MS)
        return false;
    *ms = value;
    return true;
}

QString g_limitDurationText(qint64 ms)
{
    // The largest unit that divides the duration evenly wins: 5400000 ms is no whole number of
    // days or hours, so it becomes "90min".
    if (ms > 0 && ms % DAY_MS == 0)
        return QStringLiteral("%1d").arg(ms / DAY_MS);
    if (ms > 0 && ms % HOUR_MS == 0)
        return QStringLiteral("%1h").arg(ms / HOUR_MS);
    if (ms > 0 && ms % MINUTE_MS == 0)
        return QStringLiteral("%1min").arg(ms / MINUTE_MS);
    return QStringLiteral("%1s").arg(qMax<qint64>(0, ms) / SECOND_MS);
}

QString g_limitText(const QString& setName, const QString& unit, const ClimateLimit& limit)
{
    const QString value
        = unit.isEmpty() ? QString::number(limit.value) : QStringLiteral("%1 %2").arg(limit.value).arg(unit);
    const QString sign = limit.direction == LimitDirection::Above ? QStringLiteral(">") : QStringLiteral("<");
    // One arg call with several strings fills the markers in a single pass, so a "%1" inside a set
    // name or the "%" of a unit is not taken for a marker.
    return LimitTexts::tr("%1 %2 %3 for at least %4").arg(setName, sign, value, g_durationText(limit.minDurationMs));
}

QString g_limitFiguresText(const LimitFigures& figures, const QString& unit, int decimals)
{
    // Without episodes longest is -1, which must not reach the index below.
    if (figures.episodes.isEmpty())
        return LimitTexts::tr("no episodes");
    const QString count = figures.episodes.size() == 1 ? LimitTexts::tr("1 episode")
                                                       : LimitTexts::tr("%1 episodes").arg(figures.episodes.size());
    const LimitEpisode& e = figures.episodes[figures.longest];
    QString extreme = QString::number(e.extreme, 'f', qBound(0, decimals, 6));
    if (!unit.isEmpty())
        extreme += QLatin1Char(' ') + unit;
    return LimitTexts::tr("%1, %2 in all (%3 % of the range), the longest %4 from %5 to %6 (extreme %7)")
        .arg(count, g_durationText(figures.totalMs), QString::number(100.0 * figures.share(), 'f', 1),
            g_durationText(e.duration()), g_findingTimeText(e.begin), g_findingTimeText(e.end), extreme);
}
