#include "ControllerCsv.h"

#include "AirDomo.h"
#include "ImportCommon.h"
#include "TextInput.h"
#include "model/Prefault.h"

#include <cstring>
#include <vector>

using namespace lximport;

namespace {

constexpr int kMaxTitleLength = 31;
constexpr int kMaxFields = MAX_DATA_SETS + 1;
constexpr int kDateLength = 10;    // "dd.MM.yyyy"
constexpr int kTimeLength = 19;    // "dd.MM.yyyy hh:mm:ss"
constexpr int kProgressRows = 256; // the row phase of the bar counts this many rows
constexpr int kRowPhaseEnd = 191;  // where the row phase of the bar ends

void storeText(char* field, int fieldSize, TextSpan s)
{
    std::memset(field, 0, static_cast<size_t>(fieldSize));
    const qsizetype n = qMin<qsizetype>(untilNul(s).length, fieldSize - 1);
    if (n > 0)
        std::memcpy(field, s.text, static_cast<size_t>(n));
}

quint8 decimalsOf(TextSpan field)
{
    const void* dot = field.length > 0 ? std::memchr(field.text, '.', static_cast<size_t>(field.length)) : nullptr;
    if (dot == nullptr)
        return 0;
    const qsizetype after = field.end() - (static_cast<const char*>(dot) + 1);
    return static_cast<quint8>(qMin<qsizetype>(after, 255));
}

bool contains(TextSpan s, char c)
{
    return s.length > 0 && std::memchr(s.text, c, static_cast<size_t>(s.length)) != nullptr;
}

// Rows in [first.text, end) if they are about as long as the first one, with a margin for
// rows a little shorter, at most MAX_SAMPLES.
int rowEstimate(TextSpan first, const char* end)
{
    const qint64 rows = (end - first.text) / qMax<qsizetype>(first.length, 1);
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

// Lines 1 and 2: the title and whether this file's lines end in two bytes, then the
// separator, the names and the number of data columns. The names point into the text.
JobResult readHeader(LineReader& reader, settingsT& s, ControllerCsvInfo& out, TextSpan* names, int* dataCount)
{
    const TextSpan rawTitle = reader.next();
    out.terminatorLength = contains(rawTitle, 0x07) ? 2 : 1;
    const TextSpan titleLine = cutLine(rawTitle, out.terminatorLength);
    if (titleLine.length > kMaxTitleLength)
        return importFailure(JobError::CsvTitleLine);
    storeText(s.title, TITLE_SIZE, titleLine);
    const TextSpan title = untilNul(titleLine);
    out.airDomo = title.length == qsizetype(sizeof(AIRDOMO_MAIN_TITLE) - 1)
        && std::memcmp(title.text, AIRDOMO_MAIN_TITLE, sizeof(AIRDOMO_MAIN_TITLE) - 1) == 0;

    const TextSpan header = cutLine(reader.next(), out.terminatorLength);
    out.separator = contains(header, ';') ? ';' : contains(header, ',') ? ',' : NO_SEPARATOR;
    const char sep = out.separator;
    // Empty fields at the end are the separators that end the line; without them, a line
    // with nothing left has no field at all.
    TextSpan trimmed = header;
    while (sep != NO_SEPARATOR && trimmed.length > 0 && trimmed.text[trimmed.length - 1] == sep)
        --trimmed.length;
    const int headerFields = trimmed.empty() ? 0 : splitFields(trimmed, sep, names, kMaxFields + 1);
    int n = headerFields - 1;
    if (out.airDomo && n == 7)
        n = 6; // the controller's seventh column is not a sensor
    if (n < 1 || n > MAX_DATA_SETS)
        return importFailure(JobError::CsvColumns);
    s.dataCount = n;
    *dataCount = n;
    return JobResult::success();
}

// The time and the values of one data row, on one of two roads. The fast one reads the
// plain forms in place (19 bytes of time, a separator, one plain number per field); the
// other works on the split fields and takes every form the rules allow. Both give a time
// that is not "dd.MM.yyyy hh:mm:ss" as the previous row's time (the epoch for the first
// row): the row keeps its values and the times never jump backwards.
class RowParser {
public:
    RowParser(char separator, int dataCount)
        : sep_(separator)
        , n_(dataCount)
    {
    }

    // False when the row is not of the plain form; then nothing useful was stored.
    inline bool plainRow(TextSpan row, qint64 previous, bool hasPrevious, qint64* time, double* values)
    {
        const char* p = row.text;
        const char* const end = row.end();
        if (row.length <= kTimeLength + 1 || p[kTimeLength] != sep_ || p[kDateLength] != ' ')
            return false;
        // Consecutive rows mostly share their date; its seconds at local midnight are kept.
        if (!haveDate_ || std::memcmp(p, lastDate_, kDateLength) != 0) {
            CivilTime date;
            if (!parseDate(p, kDateLength, &date))
                return false;
            std::memcpy(lastDate_, p, kDateLength);
            lastDateSeconds_ = civilToSeconds(date);
            haveDate_ = true;
        }
        int seconds = 0;
        if (!clockSecondsAt(p + kDateLength + 1, &seconds))
            return false;
        p += kTimeLength + 1;
        for (int i = 0; i < n_; ++i) {
            const char* q = scanPlainNumber(p, end, &values[i]);
            if (q == nullptr)
                return false;
            if (i + 1 < n_) {
                if (q == end || *q != sep_)
                    return false;
                p = q + 1;
            } else if (q != end) {
                return false;
            }
        }
        *time = clock_.localSecondsToMSecs(lastDateSeconds_ + seconds, previous, hasPrevious);
        return true;
    }

    void splitRow(const TextSpan* fields, qint64 previous, bool hasPrevious, qint64* time, double* values)
    {
        CivilTime civil;
        *time = parseDateTime(fields[0].text, fields[0].length, &civil) ? clock_.toMSecs(civil, previous, hasPrevious)
                                                                        : previous;
        for (int i = 0; i < n_; ++i)
            values[i] = parseNumberOrMissing(fields[i + 1].text, fields[i + 1].length);
    }

private:
    const char sep_;
    const int n_;
    LocalTimeConverter clock_;
    char lastDate_[kDateLength] = {};
    qint64 lastDateSeconds_ = 0; // lastDate_ at local midnight, counted as UTC
    bool haveDate_ = false;
};

// The bar follows count * 191 / 256 over the first 256 rows, in steps and then to its end.
class RowProgress {
public:
    explicit RowProgress(JobHost& host)
        : host_(host)
    {
    }

    void rowDone(int count)
    {
        if (count > kProgressRows)
            return;
        const int p = count * kRowPhaseEnd / kProgressRows;
        if (p >= shown_ + PROGRESS_STEP || (count == kProgressRows && p != shown_))
            show(p);
    }

    void finish(int count)
    {
        const int p = qMin(count, kProgressRows) * kRowPhaseEnd / kProgressRows;
        if (p != shown_)
            show(p);
    }

private:
    void show(int p)
    {
        host_.progress(p);
        shown_ = p;
    }

    JobHost& host_;
    int shown_ = 1; // startProgress()
};

// Where the rows go: the data sets and their value ranges.
struct RowTarget {
    int dataCount;
    _chartDataType* const* sets;
    ValueRange* ranges;
};

// The data rows from the current one (split already into `fields`) while they have N + 1
// fields, at most MAX_SAMPLES; returns how many were read. Every row after the first is first
// tried on the fast road and split only when that fails.
int readRows(LineReader& reader, const ControllerCsvInfo& syntax, TextSpan row, TextSpan* fields, int fieldCount,
    const RowTarget& target, JobHost& host)
{
    const int n = target.dataCount;
    _chartDataType* const* const sets = target.sets;
    const qint64* const time0 = sets[0]->time;
    const int wanted = n + 1;
    RowParser parser(syntax.separator, n);
    RowProgress progress(host);
    double values[MAX_DATA_SETS] = {};
    int count = 0;
    bool split = true;
    for (;;) {
        if (split && fieldCount != wanted)
            break;
        if (count == MAX_SAMPLES) {
            // Only a row that would really be lost is worth the warning.
            if (split || splitFields(row, syntax.separator, fields, kMaxFields) == wanted)
                warnTooManyData(host);
            break;
        }
        const qint64 previous = count > 0 ? time0[count - 1] : 0;
        qint64 t = previous;
        if (!split && !parser.plainRow(row, previous, count > 0, &t, values)) {
            split = true;
            fieldCount = splitFields(row, syntax.separator, fields, kMaxFields);
            if (fieldCount != wanted)
                break;
        }
        if (split)
            parser.splitRow(fields, previous, count > 0, &t, values);
        for (int i = 0; i < n; ++i) {
            sets[i]->time[count] = t;
            sets[i]->value[count] = values[i];
            target.ranges[i].add(values[i]);
        }
        ++count;
        progress.rowDone(count);
        row = cutLine(reader.next(), syntax.terminatorLength);
        split = false;
    }
    progress.finish(count);
    return count;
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
    startProgress(host);

    LineReader reader(bytes, size);
    TextSpan names[kMaxFields + 1];
    int n = 0;
    JobResult header = readHeader(reader, s, out, names, &n);
    if (!header.ok)
        return header;
    for (int i = 0; i < MAX_DATA_SETS; ++i)
        clearDataSet(*model.data[i]);

    // Line 3 is the first data row; its fields give the decimals of each data set.
    TextSpan fields[kMaxFields];
    const TextSpan first = cutLine(reader.next(), out.terminatorLength);
    const int firstFields = splitFields(first, out.separator, fields, kMaxFields);
    for (int i = 0; i < n; ++i) {
        storeText(s.name[i], NAME_SIZE, names[i + 1]);
        s.decimals[i] = i + 1 < qMin(firstFields, kMaxFields) ? decimalsOf(fields[i + 1]) : 0;
        s.valueType[i] = 8;
    }

    _chartDataType* sets[MAX_DATA_SETS];
    for (int i = 0; i < n; ++i)
        sets[i] = model.data[i];
    // The rows to come, estimated from the length of the first one, have their sample pages
    // populated on helper threads while they are parsed.
    Prefault prefault;
    if (first.length > 0)
        prefault.start(samplePages(sets, n, rowEstimate(first, bytes + size)), Prefault::helperThreads(1));

    ValueRange ranges[MAX_DATA_SETS];
    const int count = readRows(reader, out, first, fields, firstFields, RowTarget{n, sets, ranges}, host);
    for (int i = 0; i < n; ++i)
        sets[i]->count = count;
    s.sampleInterval = middleSampleInterval(*sets[0]);
    for (int i = 0; i < n; ++i) {
        axisRangeOf(ranges[i], &s.axisMin[i], &s.axisMax[i]);
        host.progress(axisRangeProgress(i, n));
    }
    setFullTimeRange(s, *sets[0]);
    return JobResult::success();
}
