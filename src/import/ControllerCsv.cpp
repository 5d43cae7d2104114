#include "ControllerCsv.h"

#include "ImportCommon.h"
#include "model/Prefault.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

using namespace lximport;

namespace {

constexpr int kMaxTitleLength = 31;
constexpr int kMaxFields = MAX_DATA_SETS + 1;

struct Span {
    const char* begin = nullptr;
    qsizetype size = 0;
    bool empty() const { return size == 0; }
};

// Walks the buffer line by line. Every line is taken up to and including its newline, then
// the file's terminator length is cut from its end. A last line without a newline has no
// newline to lose, so one byte less is cut there; otherwise its last real byte would go.
class LineReader {
public:
    LineReader(const char* data, qsizetype size)
        : pos_(data)
        , end_(data + size)
    {
    }

    // The next line as read, before cutting; empty at the end of the buffer.
    Span raw()
    {
        Span line;
        line.begin = pos_;
        if (pos_ >= end_)
            return line;
        const void* nl = std::memchr(pos_, '\n', static_cast<size_t>(end_ - pos_));
        const char* stop = nl ? static_cast<const char*>(nl) + 1 : end_;
        line.size = stop - pos_;
        pos_ = stop;
        return line;
    }

    static Span cut(Span line, int terminatorLength)
    {
        if (line.empty())
            return line;
        const int n = line.begin[line.size - 1] == '\n' ? terminatorLength : terminatorLength - 1;
        line.size -= qMin<qsizetype>(qMax(n, 0), line.size);
        return line;
    }

    Span next(int terminatorLength) { return cut(raw(), terminatorLength); }

private:
    const char* pos_;
    const char* end_;
};

// Splits at every separator byte. Stores at most maxFields fields and returns how many the
// line has, or maxFields + 1 when it has more (which is all a caller needs to know then).
int split(Span line, char separator, Span* fields, int maxFields)
{
    const char* p = line.begin;
    const char* const end = line.begin + line.size;
    int n = 0;
    for (;;) {
        const char* q = p;
        if (separator != '\0') {
            while (q < end && *q != separator)
                ++q;
        } else {
            q = end;
        }
        if (n == maxFields)
            return maxFields + 1;
        fields[n].begin = p;
        fields[n].size = q - p;
        ++n;
        if (q == end)
            return n;
        p = q + 1;
    }
}

// Text up to its first zero byte.
qsizetype untilNul(Span s)
{
    const void* z = s.size > 0 ? std::memchr(s.begin, 0, static_cast<size_t>(s.size)) : nullptr;
    return z ? static_cast<const char*>(z) - s.begin : s.size;
}

void storeText(char* field, int fieldSize, Span s)
{
    std::memset(field, 0, static_cast<size_t>(fieldSize));
    const qsizetype n = qMin<qsizetype>(untilNul(s), fieldSize - 1);
    if (n > 0)
        std::memcpy(field, s.begin, static_cast<size_t>(n));
}

quint8 decimalsOf(Span field)
{
    const void* dot = field.size > 0 ? std::memchr(field.begin, '.', static_cast<size_t>(field.size)) : nullptr;
    if (dot == nullptr)
        return 0;
    const qsizetype after = field.begin + field.size - (static_cast<const char*>(dot) + 1);
    return static_cast<quint8>(qMin<qsizetype>(after, 255));
}

// "hh:mm:ss" at p as seconds of the day; the same checks as parseClock().
inline bool clockSeconds(const char* p, int* seconds)
{
    auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    if (!digit(p[0]) || !digit(p[1]) || p[2] != ':' || !digit(p[3]) || !digit(p[4]) || p[5] != ':' || !digit(p[6])
        || !digit(p[7]))
        return false;
    const int h = (p[0] - '0') * 10 + (p[1] - '0');
    const int m = (p[3] - '0') * 10 + (p[4] - '0');
    const int s = (p[6] - '0') * 10 + (p[7] - '0');
    if (h > 23 || m > 59 || s > 59)
        return false;
    *seconds = h * 3600 + m * 60 + s;
    return true;
}

// Rows in [first.begin, end) if they are about as long as the first one, with a margin for
// rows a little shorter, at most MAX_SAMPLES.
int rowEstimate(Span first, const char* end)
{
    const qint64 rows = (end - first.begin) / qMax<qsizetype>(first.size, 1);
    return static_cast<int>(qMin<qint64>(rows + rows / 16 + 1, MAX_SAMPLES));
}

// The time and value pages of `rows` samples in each of the sets, in the order in which the
// rows write them: block after block of rows, every set's times and values in each.
std::vector<PrefaultRange> samplePages(_chartDataType* const* sets, int n, int rows)
{
    constexpr int kBlockRows = 16384; // 128 KiB of times or values
    std::vector<PrefaultRange> ranges;
    for (int k = 0; k < rows; k += kBlockRows) {
        const size_t count = size_t(qMin(kBlockRows, rows - k));
        for (int i = 0; i < n; ++i) {
            ranges.push_back({sets[i]->time + k, count * sizeof(qint64)});
            ranges.push_back({sets[i]->value + k, count * sizeof(double)});
        }
    }
    return ranges;
}

} // namespace

JobResult importControllerCsv(
    const char* bytes, qsizetype size, JobHost& host, const ModelRef& model, ControllerCsvInfo* info)
{
    ControllerCsvInfo local;
    ControllerCsvInfo& out = info ? *info : local;
    out = ControllerCsvInfo();
    settingsT& s = *model.settings;
    if (bytes == nullptr)
        size = 0;

    // The detail bar is full from the start and stays so; every progress update repaints the
    // dialog, so it is not set again.
    host.progress(1);
    host.detailProgress(255);

    LineReader reader(bytes, size);

    // Line 1: the title, and whether this file's lines end in two bytes.
    const Span rawTitle = reader.raw();
    out.terminatorLength
        = rawTitle.size > 0 && std::memchr(rawTitle.begin, 0x07, static_cast<size_t>(rawTitle.size)) ? 2 : 1;
    const int term = out.terminatorLength;
    const Span titleLine = LineReader::cut(rawTitle, term);
    if (titleLine.size > kMaxTitleLength)
        return JobResult::failure(LXChartTexts::tr("Error in CSV title line 1 !"));
    storeText(s.title, TITLE_SIZE, titleLine);
    out.title = QByteArray(titleLine.begin, static_cast<int>(untilNul(titleLine)));
    out.airDomo = out.title == "SENSORWERTE";

    // Line 2: separator, names and the number of data columns.
    const Span header = reader.next(term);
    if (header.size > 0 && std::memchr(header.begin, ';', static_cast<size_t>(header.size)))
        out.separator = ';';
    else if (header.size > 0 && std::memchr(header.begin, ',', static_cast<size_t>(header.size)))
        out.separator = ',';
    const char sep = out.separator;
    // Empty fields at the end are the separators that end the line; without them, a line
    // with nothing left has no field at all.
    Span trimmed = header;
    while (sep != '\0' && trimmed.size > 0 && trimmed.begin[trimmed.size - 1] == sep)
        --trimmed.size;
    Span names[kMaxFields + 1];
    const int headerFields = trimmed.empty() ? 0 : split(trimmed, sep, names, kMaxFields + 1);
    int n = headerFields - 1;
    if (out.airDomo && n == 7)
        n = 6; // the controller's seventh column is not a sensor
    if (n < 1 || n > MAX_DATA_SETS)
        return JobResult::failure(LXChartTexts::tr("Error in CSV line 2 !\nToo many columns."));
    s.dataCount = n;

    for (int i = 0; i < MAX_DATA_SETS; ++i)
        clearDataSet(*model.data[i]);

    // Line 3 is the first data row; its fields give the decimals of each data set.
    Span fields[kMaxFields];
    Span row = reader.next(term);
    int rowFields = split(row, sep, fields, kMaxFields);
    for (int i = 0; i < n; ++i) {
        storeText(s.name[i], NAME_SIZE, names[i + 1]);
        s.decimals[i] = i + 1 < qMin(rowFields, kMaxFields) ? decimalsOf(fields[i + 1]) : 0;
        s.valueType[i] = 8;
    }

    _chartDataType* sets[MAX_DATA_SETS];
    for (int i = 0; i < n; ++i)
        sets[i] = model.data[i];
    qint64* const time0 = sets[0]->time;

    // The rows to come, estimated from the length of the first one, have their sample pages
    // populated on helper threads while they are parsed.
    Prefault prefault;
    if (row.size > 0)
        prefault.start(samplePages(sets, n, rowEstimate(row, bytes + size)), Prefault::helperThreads(1));

    LocalTimeConverter clock;
    ValueRange ranges[MAX_DATA_SETS];
    double values[MAX_DATA_SETS];
    int count = 0;
    int lastProgress = 1;
    const int wanted = n + 1;
    // Date of the previous row and its seconds at local midnight, counted as UTC.
    char lastDate[10] = {};
    qint64 lastDateSeconds = 0;
    bool haveDate = false;

    // The first data row is split already; every later one is first tried on the fast
    // road (the plain forms of time and numbers, exactly N + 1 fields) and split only when
    // that fails.
    bool needSplit = true;
    for (;;) {
        if (needSplit) {
            if (rowFields != wanted)
                break;
        }
        if (count == MAX_SAMPLES) {
            // Only a row that would really be lost is worth the warning.
            if (!needSplit)
                rowFields = split(row, sep, fields, kMaxFields);
            if (rowFields != wanted)
                break;
            out.truncated = true;
            host.warn(LXChartTexts::tr("File is containing too many data. Please contact Ostvald."));
            break;
        }
        // A time that is not "dd.MM.yyyy hh:mm:ss" repeats the previous row's time (the epoch
        // for the first row): the row keeps its values and the times never jump backwards.
        const qint64 previous = count > 0 ? time0[count - 1] : 0;
        qint64 t = previous;
        bool ok = true;
        if (!needSplit) {
            // Fast road: 19 bytes of time, a separator, then one plain number per field.
            const char* p = row.begin;
            const char* const end = row.begin + row.size;
            ok = row.size > 20 && p[19] == sep && p[10] == ' ';
            if (ok) {
                qint64 day = lastDateSeconds;
                if (!haveDate || std::memcmp(p, lastDate, 10) != 0) {
                    CivilTime date;
                    ok = parseDate(p, 10, &date);
                    if (ok) {
                        day = civilToSeconds(date);
                        std::memcpy(lastDate, p, 10);
                        lastDateSeconds = day;
                        haveDate = true;
                    }
                }
                int seconds = 0;
                ok = ok && clockSeconds(p + 11, &seconds);
                if (ok)
                    t = clock.localSecondsToMSecs(day + seconds, previous, count > 0);
            }
            p += 20;
            for (int i = 0; ok && i < n; ++i) {
                const char* q = scanPlainNumber(p, end, &values[i]);
                if (q == nullptr) {
                    ok = false;
                } else if (i + 1 < n) {
                    ok = q < end && *q == sep;
                    p = q + 1;
                } else {
                    ok = q == end;
                }
            }
            if (!ok) {
                needSplit = true;
                rowFields = split(row, sep, fields, kMaxFields);
                if (rowFields != wanted)
                    break;
                t = previous;
            }
        }
        if (needSplit) {
            CivilTime civil;
            if (parseDateTime(fields[0].begin, fields[0].size, &civil))
                t = clock.toMSecs(civil, previous, count > 0);
            for (int i = 0; i < n; ++i)
                values[i] = parseNumberOrMissing(fields[i + 1].begin, fields[i + 1].size);
        }
        for (int i = 0; i < n; ++i) {
            sets[i]->time[count] = t;
            sets[i]->value[count] = values[i];
            ranges[i].add(values[i]);
        }
        ++count;

        // The bar follows count * 191 / 256 over the first 256 rows. Each update repaints the
        // dialog (about half a millisecond), so it moves in steps of 16 and then to its end.
        if (count <= 256) {
            const int p = count * 191 / 256;
            if (p >= lastProgress + 16 || (count == 256 && p != lastProgress)) {
                host.progress(p);
                lastProgress = p;
            }
        }
        row = reader.next(term);
        needSplit = false;
    }
    const int rowPhase = qMin(count, 256) * 191 / 256;
    if (rowPhase != lastProgress)
        host.progress(rowPhase);
    for (int i = 0; i < n; ++i)
        sets[i]->count = count;
    out.rows = count;
    s.sampleInterval = middleSampleInterval(*sets[0]);

    for (int i = 0; i < n; ++i) {
        axisRangeOf(ranges[i], &s.axisMin[i], &s.axisMax[i]);
        host.progress(axisRangeProgress(i, n));
    }
    setFullTimeRange(s, *sets[0]);
    return JobResult::success();
}
