/*
 * Splits the time of a sample window among controller states and words the result. One pass adds
 * each counted sample's time to the bucket of its state; the totals are then summed from the
 * buckets, and shares, order and report are all read from that one structure. Counts and intervals
 * are bounded before use, because the recording may come from a damaged file. The text functions
 * work on plain numbers and can be used without the structure.
 */
#include "StateShares.h"

#include "model/JobHost.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace {
// The longest interval a settings record can give (INT_MAX seconds). Capping at it keeps the
// sum of a full window's durations inside 64 bits whatever a damaged file holds.
constexpr qint64 MAX_INTERVAL_MS = qint64(INT_MAX) * 1000;
constexpr qint64 MSECS_PER_MINUTE = 60 * 1000;
constexpr qint64 MINUTES_PER_DAY = 24 * 60;
// Any count from here on takes the plural form; the count itself is written in full.
constexpr qint64 PLURAL_CHOICE_LIMIT = 1000;
} // namespace

double StateShares::share(int code) const
{
    // The code is an index into fixed arrays, so it is checked first; an unknown code has no
    // share.
    if (code < 0 || code >= STATE_CODE_COUNT)
        return 0.0;
    if (totalMs > 0)
        return double(durationMs[code]) / double(totalMs);
    // With no counted time, 3 of 4 samples in a state give 0.75.
    if (totalSamples > 0)
        return double(samples[code]) / double(totalSamples);
    return 0.0;
}

QVector<int> StateShares::order() const
{
    QVector<int> codes;
    for (int code = 0; code < STATE_CODE_COUNT; ++code) {
        // Samples decide whether a state is listed, not time: a state seen only at repeated times
        // has a duration of 0 but did occur.
        if (samples[code] > 0)
            codes.append(code);
    }
    // The same basis as in share(), so that the listed percentages fall within each group.
    const bool byTime = totalMs > 0;
    std::sort(codes.begin(), codes.end(), [&](int a, int b) {
        const bool runA = g_isRunningState(a);
        const bool runB = g_isRunningState(b);
        if (runA != runB)
            return runA;
        const qint64 wa = byTime ? durationMs[a] : samples[a];
        const qint64 wb = byTime ? durationMs[b] : samples[b];
        if (wa != wb)
            return wa > wb;
        // The code as last criterion makes the order definite; std::sort does not keep equal
        // elements in place.
        return a < b;
    });
    return codes;
}

bool g_isRunningState(int code)
{
    return code == STATE_MANUAL_ON || code == STATE_SYSTEM_RUNNING;
}

qint64 g_nominalIntervalMs(const _chartDataType& times, qint32 sampleIntervalSeconds)
{
    if (sampleIntervalSeconds > 0)
        return qint64(sampleIntervalSeconds) * 1000;
    const int n = qBound(0, times.count, MAX_SAMPLES);
    if (n < 2)
        return 0;
    // 128 bits: the times of a damaged file may lie at both ends of the 64-bit range.
    const __int128 mean = (__int128(times.time[n - 1]) - times.time[0]) / (n - 1);
    // The steps add up to last minus first, so five samples from 0 to 240000 ms give 60000. Times
    // that end at or before their start yield no interval.
    if (mean <= 0)
        return 0;
    return mean > MAX_INTERVAL_MS ? MAX_INTERVAL_MS : qint64(mean);
}

StateShares g_stateShares(
    const _chartDataType& times, const _stateLogType& log, const SampleWindow& window, qint64 intervalMs)
{
    StateShares r;
    const int n = qBound(0, times.count, MAX_SAMPLES);
    const int stateCount = qBound(0, log.count, MAX_SAMPLES);
    const int first = qMax(0, window.first);
    const int last = qMin(n - 1, window.last);
    const qint64 nominal = qBound<qint64>(0, intervalMs, MAX_INTERVAL_MS);
    // The longest step that still counts in full. With an interval of 0 it is 0 too, so no sample
    // gets any time and share() turns to the samples.
    const quint64 longest = quint64(2 * nominal);
    const qint64* const t = times.time;
    const bool testTimes = !window.contiguous;
    for (int j = first; j <= last; ++j) {
        if (testTimes && (t[j] < window.begin || t[j] > window.end))
            continue;
        // With an interval of 60 s, a step of 120 s counts as 120 s, but one of 180 s as just 60
        // s. The last sample and a step back keep this default as well.
        qint64 span = nominal;
        if (j + 1 < n && t[j + 1] >= t[j]) {
            // Exact in unsigned arithmetic, where the signed difference could overflow.
            const quint64 step = quint64(t[j + 1]) - quint64(t[j]);
            if (step <= longest)
                span = qint64(step);
        }
        const int raw = j < stateCount ? log.state[j] : STATE_NO_DATA;
        // As unsigned, a negative code becomes a huge number, so one comparison covers both ends
        // of the range.
        const int code = unsigned(raw) < unsigned(STATE_CODE_COUNT) ? raw : STATE_MANUAL_OFF;
        ++r.samples[code];
        r.durationMs[code] += span;
    }
    for (int code = 0; code < STATE_CODE_COUNT; ++code) {
        r.totalSamples += r.samples[code];
        r.totalMs += r.durationMs[code];
    }
    return r;
}

StateShares g_stateSharesOf(
    const settingsT& settings, const _chartDataType& data0, const _stateLogType& log, qint64 begin, qint64 end)
{
    return g_stateShares(
        data0, log, g_sampleWindow(data0, begin, end), g_nominalIntervalMs(data0, settings.sampleInterval));
}

QString g_stateShareText(double share)
{
    // Written as a negation so that NaN, for which every comparison is false, becomes 0 along with
    // the negative values.
    if (!(share > 0.0))
        share = 0.0;
    // Tenths of a percent: 0.6234 gives 623 and reads "62.3 %". 0.0004 rounds to 0 and 0.9996 to
    // 1000, which the next two tests catch.
    const qint64 permille = qBound<qint64>(0, qRound64(qMin(share, 1.0) * 1000.0), 1000);
    if (share > 0.0 && permille == 0)
        return LXChartTexts::tr("< 0.1 %");
    if (share < 1.0 && permille == 1000)
        return LXChartTexts::tr("> 99.9 %");
    return LXChartTexts::tr("%1.%2 %").arg(QString::number(permille / 10), QString::number(permille % 10));
}

QString g_stateDurationText(qint64 ms)
{
    // Rounds to the nearest minute: 29999 ms gives 0, 30000 ms gives 1. Negative durations count
    // as 0.
    const qint64 minutes = (qMax<qint64>(0, ms) + MSECS_PER_MINUTE / 2) / MSECS_PER_MINUTE;
    const qint64 days = minutes / MINUTES_PER_DAY;
    const qint64 rest = minutes % MINUTES_PER_DAY;
    const QLatin1Char zero('0');
    // 4570 minutes are 3 days and a rest of 250 minutes, shown as "04:10".
    const QString clock = QStringLiteral("%1:%2").arg(rest / 60, 2, 10, zero).arg(rest % 60, 2, 10, zero);
    if (days == 0)
        return LXChartTexts::tr("%1 h").arg(clock);
    // The count only picks the singular or plural form of the day.
    return LXChartTexts::tr("%1 d %2 h", "days, then hours:minutes", int(qMin(days, PLURAL_CHOICE_LIMIT)))
        .arg(QString::number(days), clock);
}

QString g_stateSharesText(const StateShares& shares)
{
    QString text;
    const QVector<int> codes = shares.order();
    for (int code : codes) {
        // One arg call with all three texts fills the places in a single pass, so a percent sign
        // in an inserted text is not taken for a place marker.
        text += LXChartTexts::tr("%1: %2, %3")
                    .arg(airDomoStateText(code), g_stateShareText(shares.share(code)),
                        g_stateDurationText(shares.durationMs[code]));
        text += QLatin1Char('\n');
    }
    return text;
}
