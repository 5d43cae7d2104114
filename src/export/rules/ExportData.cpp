/*
 * Narrows a model's settings to chosen data sets and a time range, then writes the samples that
 * remain as CSV. The first two steps store their result in the line flags and in beginTime and
 * endTime, which the CSV writer reads back, so they must run before it. The writer merges the
 * shown sets by time, with one cursor per set. Range check and ISO text share one test of the
 * shown time, so the error search and the writer refuse the same samples.
 */
#include "ExportData.h"

#include "model/UtcOffset.h"
#include "plan/ChartFormat.h"
#include "plan/PlainText.h"

#include <QIODevice>

#include <cmath>

namespace {

using lxtime::floorDiv;

constexpr qint64 MS_PER_DAY = lxtime::SECONDS_PER_DAY * lxtime::MS_PER_SECOND;
// Rows gather in memory up to 1048576 bytes before a write, which keeps the buffer small for long
// recordings.
constexpr int CSV_FLUSH_BYTES = 1 << 20;

// Digits come out lowest first, so they are buffered and copied in reverse. The width counts
// digits without the sign: -5 at width 2 gives "-05".
void appendDigits(QByteArray& out, qint64 value, int width)
{
    char digits[24];
    int n = 0;
    // Negated as unsigned, since the smallest qint64 has no positive counterpart and a signed
    // negation would overflow.
    quint64 v = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        out.append('-');
    for (int i = n; i < width; ++i)
        out.append('0');
    while (n > 0)
        out.append(digits[--n]);
}

// Days since 1970-01-01 to the proleptic Gregorian calendar (H. Hinnant's civil_from_days).
void civilFromDays(qint64 days, qint64* year, int* month, int* day)
{
    // Years are counted from 1 March here, which puts the leap day last. Day 0 gives z 719468, era
    // 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1 January; January and February then add
    // one to the year, 1970.
    const qint64 z = days + 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    *day = int(doy - (153 * mp + 2) / 5 + 1);
    *month = int(mp < 10 ? mp + 3 : mp - 9);
    *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

// The time that the text of an instant shows: its local time, or UTC where the offset is no
// whole number of minutes. False outside the years 1 to 9999.
bool shownTime(qint64 ms, qint32 offsetSeconds, qint64* shown)
{
    // The same test stands in appendIsoTime(), which picks "Z" or an offset by it; the two must
    // agree or the suffix would not match the time.
    const bool minutes = offsetSeconds % 60 == 0;
    return lxtime::localMSecs(ms, minutes ? offsetSeconds : 0, shown) && *shown >= EXPORT_TIME_MIN_MS
        && *shown <= EXPORT_TIME_MAX_MS;
}

// A refused time returns before anything is appended, so out is then unchanged.
bool appendIsoTime(QByteArray& out, qint64 ms, qint32 offsetSeconds, bool milliseconds)
{
    const bool minutes = offsetSeconds % 60 == 0;
    qint64 local = 0;
    if (!shownTime(ms, offsetSeconds, &local))
        return false;
    // Rounding down keeps inDay from 0 to 86399999 before 1970 too: local -1 gives day -1 and
    // 86399999, the last millisecond of 1969-12-31.
    const qint64 days = floorDiv(local, MS_PER_DAY);
    const qint64 inDay = local - days * MS_PER_DAY;
    qint64 year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, &year, &month, &day);
    appendDigits(out, year, 4);
    out.append('-');
    appendDigits(out, month, 2);
    out.append('-');
    appendDigits(out, day, 2);
    out.append('T');
    appendDigits(out, inDay / 3600000, 2);
    out.append(':');
    appendDigits(out, inDay / 60000 % 60, 2);
    out.append(':');
    appendDigits(out, inDay / 1000 % 60, 2);
    if (milliseconds) {
        out.append('.');
        appendDigits(out, inDay % 1000, 3);
    }
    if (!minutes) {
        out.append('Z');
        return true;
    }
    const int total = offsetSeconds / 60;
    // The sign is written once, and hours and minutes come from the absolute value: -12600 seconds
    // is -210 minutes, "-03:30".
    out.append(total < 0 ? '-' : '+');
    appendDigits(out, qAbs(total) / 60, 2);
    out.append(':');
    appendDigits(out, qAbs(total) % 60, 2);
    return true;
}

void appendCsvField(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        out.append('"');
        out.append(QByteArray(bytes).replace('"', "\"\""));
        out.append('"');
    } else {
        out.append(bytes);
    }
}

int sampleCount(const _chartDataType& d)
{
    return qBound(0, d.count, MAX_SAMPLES);
}

struct CsvColumn {
    const _chartDataType* samples = nullptr;
    int count = 0;
    int next = 0; // the next sample not yet written
    int decimals = 0;
};

} // namespace

bool g_applyExportSets(settingsT& settings, const QVector<int>& sets, QString* error)
{
    const int count = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int set : sets) {
        // All sets are checked before the first flag changes, so a bad number leaves the settings
        // as they were.
        if (set < 0 || set >= count) {
            *error = count == 0 ? ExportTexts::tr("There is no data set %1: the recording has none.").arg(set)
                                : ExportTexts::tr("There is no data set %1: the recording has data sets 0 to %2.")
                                      .arg(set)
                                      .arg(count - 1);
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (sets.contains(i))
            settings.lineFlags[i] |= LINE_ENABLED;
        else
            settings.lineFlags[i] &= ~LINE_ENABLED;
    }
    return true;
}

bool g_applyExportRange(settingsT& settings, const _chartDataType& data0, const ExportRange& range, QString* error)
{
    if (!range.hasFrom && !range.hasTo)
        return true;
    const qint64 from = range.hasFrom ? range.from : settings.beginTime;
    const qint64 to = range.hasTo ? range.to : settings.endTime;
    const int n = sampleCount(data0);
    int top = -1;
    int bottom = -1;
    // The scan runs through all samples because times can step back after a clock change; stopping
    // at the first one past the end could miss a later match.
    for (int k = 0; k < n; ++k) {
        const qint64 t = data0.time[k];
        if (t >= from && t <= to) {
            if (top < 0)
                top = k;
            bottom = k;
        }
    }
    // Counts the stored span, both ends included: top 3 and bottom 18 make 16 rows. Samples
    // between them count even if their own time falls outside the range.
    const int rows = top < 0 ? 0 : bottom - top + 1;
    if (rows < EXPORT_RANGE_MIN) {
        *error = ExportTexts::tr("The chosen range holds %1 samples; at least %2 are needed.")
                     .arg(rows)
                     .arg(EXPORT_RANGE_MIN);
        return false;
    }
    // Across a clock set back the last sample in the range can lie before the first: no range.
    if (data0.time[top] >= data0.time[bottom]) {
        *error = ExportTexts::tr("The samples of the chosen range do not run forward in time: the last one is not "
                                 "later than the first, as the recording's clock was set back in between.");
        return false;
    }
    // An end that already matches is left alone, together with its side of the view.
    if (data0.time[top] != settings.beginTime)
        settings.beginTime = settings.viewBegin = data0.time[top];
    if (data0.time[bottom] != settings.endTime)
        settings.endTime = settings.viewEnd = data0.time[bottom];
    // Recounted last, as the settings must hold both new ends by then.
    settings.rangeCount = countRange(settings, data0);
    return true;
}

QString g_isoLocalTime(qint64 msecs, bool milliseconds)
{
    QByteArray out;
    lxtime::UtcOffsetCache offsets;
    if (!appendIsoTime(out, msecs, offsets.atMSecs(msecs), milliseconds))
        return QString();
    return QString::fromLatin1(out);
}

QString g_exportCsvTimeError(const settingsT& settings, const _chartDataType* const* data)
{
    lxtime::UtcOffsetCache offsets;
    const int setCount = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < setCount; ++i) {
        if (!(settings.lineFlags[i] & LINE_ENABLED) || data[i] == nullptr)
            continue;
        const int n = sampleCount(*data[i]);
        for (int k = 0; k < n; ++k) {
            const qint64 t = data[i]->time[k];
            qint64 shown = 0;
            // Samples outside the charted range are passed over, as the writer never formats their
            // times.
            if (t >= settings.beginTime && t <= settings.endTime && !shownTime(t, offsets.atMSecs(t), &shown))
                return ExportTexts::tr("The time of sample %1 of data set %2 (%3 ms since 1970) lies outside the years "
                                       "1 to 9999; no CSV time can name it.")
                    .arg(k)
                    .arg(i)
                    .arg(t);
        }
    }
    return QString();
}

bool g_writeExportCsv(QIODevice& device, const settingsT& settings, const _chartDataType* const* data)
{
    const qint64 begin = settings.beginTime;
    const qint64 end = settings.endTime;
    QVector<CsvColumn> columns;
    QByteArray out;
    out.append("Time");
    const int setCount = qBound(0, settings.dataCount, MAX_DATA_SETS);
    bool milliseconds = false;
    for (int i = 0; i < setCount; ++i) {
        if (!(settings.lineFlags[i] & LINE_ENABLED) || data[i] == nullptr)
            continue;
        CsvColumn c;
        c.samples = data[i];
        c.count = sampleCount(*data[i]);
        c.decimals = qMin(int(settings.decimals[i]), AXIS_DECIMALS_MAX);
        // Settled before the first row so that all rows share one time format; a single charted
        // sample off the full second is enough.
        for (int k = 0; k < c.count && !milliseconds; ++k) {
            const qint64 t = c.samples->time[k];
            milliseconds = t >= begin && t <= end && t % 1000 != 0;
        }
        columns.append(c);
        const QString name = g_buffer2QString(settings.name[i], NAME_SIZE);
        const QString unit = g_buffer2QString(settings.unit[i], UNIT_SIZE);
        out.append(',');
        // The formula guard comes first and the CSV quoting last, so the quotes enclose the
        // finished cell.
        appendCsvField(out, g_csvTextCell(unit.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, unit)));
    }
    out.append('\n');

    lxtime::UtcOffsetCache offsets;
    for (;;) {
        // The earliest time among the columns' next samples in the range; every row takes
        // one sample from each column at that time, so the loop ends after all samples.
        bool any = false;
        qint64 t = 0;
        for (CsvColumn& c : columns) {
            while (c.next < c.count && (c.samples->time[c.next] < begin || c.samples->time[c.next] > end))
                ++c.next;
            // With times 1000, 2000 in one set and 1000, 3000 in another, the rows are 1000 with
            // both, 2000 with the first and 3000 with the second. Each set keeps its stored order,
            // so a time that steps back gives a later row with an earlier time.
            if (c.next < c.count && (!any || c.samples->time[c.next] < t)) {
                t = c.samples->time[c.next];
                any = true;
            }
        }
        if (!any)
            break;
        if (!appendIsoTime(out, t, offsets.atMSecs(t), milliseconds))
            return false; // g_exportCsvTimeError() names it
        for (CsvColumn& c : columns) {
            out.append(',');
            // The comma is already out, so skipping leaves an empty field and the columns stay
            // aligned.
            if (c.next >= c.count || c.samples->time[c.next] != t)
                continue;
            // The cursor moves on even when the value is missing; otherwise the same time would be
            // picked again without end.
            const double v = c.samples->value[c.next++];
            if (!isValueMissing(v) && std::isfinite(v))
                out.append(g_figureText(v, c.decimals).toLatin1());
        }
        out.append('\n');
        if (out.size() >= CSV_FLUSH_BYTES) {
            // A short write counts as failure; earlier blocks may already be on the device.
            if (device.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    // Writes what is left, which is just the header when no sample was charted.
    return device.write(out) == out.size();
}
