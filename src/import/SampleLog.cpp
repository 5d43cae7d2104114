#include "SampleLog.h"

#include "ImportCommon.h"
#include "model/Prefault.h"

#include <QCoreApplication>
#include <QIODevice>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

const char kMagic[] = "Klimaron SampleFile (C)2014 Ostvald GmbH V40                    ";
static_assert(sizeof(kMagic) == SAMPLE_LOG_MAGIC_SIZE + 1, "the magic is 64 bytes without terminator");

quint32 u32At(const char* p)
{
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

qint32 i32At(const char* p)
{
    return static_cast<qint32>(u32At(p));
}

double applyDivisor(double v, qint32 divisor)
{
    if (divisor > 0)
        return v / divisor;
    if (divisor < 0)
        return v * -static_cast<double>(divisor);
    return v;
}

// Rows of one decoding step: their records stay in the cache while every data set takes
// its values from them.
constexpr int kDecodeBlock = 2048;

void mergeRange(lximport::ValueRange& into, const lximport::ValueRange& from)
{
    into.lo = from.lo < into.lo ? from.lo : into.lo;
    into.hi = from.hi > into.hi ? from.hi : into.hi;
}

// Rows the import can fill: the records the header counts, with the slots before the ring
// start when the firmware overflow repair may add them, at most MAX_SAMPLES.
qint64 rowsAtMost(const SampleLogHeader& header)
{
    qint64 rows = header.recordCount;
    if (sampleLogOverflowSuspected(header))
        rows += sampleLogRingStart(header);
    return qBound<qint64>(0, rows, MAX_SAMPLES);
}

// What the import writes, in its order: the record area, then the times and values of every
// data set, block of rows after block of rows.
std::vector<PrefaultRange> importPages(
    const SampleWorkBuffer& work, const SampleLogHeader& header, const ModelRef& model)
{
    constexpr qint64 kBlockRows = 16384; // 128 KiB of times or values
    std::vector<PrefaultRange> ranges;
    ranges.push_back({work.bytes(), size_t(header.dataSize)});
    const qint64 rows = rowsAtMost(header);
    for (qint64 k = 0; k < rows; k += kBlockRows) {
        const size_t count = size_t(qMin(kBlockRows, rows - k));
        for (int i = 0; i < header.channels; ++i) {
            ranges.push_back({model.data[i]->time + k, count * sizeof(qint64)});
            ranges.push_back({model.data[i]->value + k, count * sizeof(double)});
        }
    }
    return ranges;
}

} // namespace

const QByteArray& sampleLogMagic()
{
    static const QByteArray magic = QByteArray::fromRawData(kMagic, SAMPLE_LOG_MAGIC_SIZE);
    return magic;
}

void parseSampleLogHeader(const char* h, SampleLogHeader& header)
{
    g_char2Buffer(header.title, h, SAMPLE_LOG_TITLE_SIZE);
    header.channels = i32At(h + 0x24);
    header.lastIndex = i32At(h + 0x2C);
    header.interval = i32At(h + 0x30);
    header.dataSize = i32At(h + 0x34);
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        const char* d = h + 0x100 + 128 * i;
        SampleChannel& c = header.channel[i];
        c.type = static_cast<quint8>(d[0]);
        c.decimals = static_cast<quint8>(d[3]);
        c.factor = u32At(d + 0x10);
        c.divisor = i32At(d + 0x14);
        c.offset = u32At(d + 0x18);
        g_char2Buffer(header.name[i], h + 0x8C0 + 32 * i, NAME_SIZE);
    }
    header.timeBase = u32At(h + 0xAC4);
    header.writePosition = i32At(h + 0xACC);
    header.timeOffset = u32At(h + 0xAD4);
    header.secondTime = u32At(h + 0xAD8);
    header.recordCount = u32At(h + 0xADC);
}

qint64 sampleLogRingStart(const SampleLogHeader& header)
{
    if (header.channels <= 0)
        return 0;
    return (header.writePosition >> 2) / header.channels;
}

bool sampleLogHeaderUsable(const SampleLogHeader& header)
{
    if (header.channels < 1 || header.channels > MAX_DATA_SETS)
        return false;
    if (header.dataSize < 0 || header.dataSize > SAMPLE_LOG_WORK_SIZE)
        return false;
    const qint64 slotsInBuffer = SAMPLE_LOG_WORK_SIZE / (4 * header.channels);
    const qint64 p = sampleLogRingStart(header);
    return header.lastIndex >= 0 && header.lastIndex < slotsInBuffer && p >= 0 && p <= header.lastIndex;
}

bool sampleLogOverflowSuspected(const SampleLogHeader& header)
{
    const qint64 p = sampleLogRingStart(header);
    return p != 0 && p + header.recordCount <= header.lastIndex;
}

void repairSampleLogOverflow(SampleLogHeader& header)
{
    const qint64 p = sampleLogRingStart(header);
    header.recordCount += p;
    header.timeOffset -= p * header.interval;
    header.secondTime -= p * header.interval;
    // The ring start is derived from the write position; moving it to slot 0 moves p to 0.
    header.writePosition = 0;
}

double convertSampleWord(const SampleChannel& c, quint32 w)
{
    switch (c.type) {
    case 2:
    case 4: {
        // The sum is one of two 32-bit words; the value is a double from there on, so the
        // factor cannot overflow it.
        double v = static_cast<double>(c.offset + w);
        if (c.factor != 0)
            v *= static_cast<double>(c.factor);
        return applyDivisor(v, c.divisor);
    }
    case 3:
    case 5: {
        // Signed words; the sum is formed unsigned so that it wraps in two's complement
        // instead of being undefined.
        double v = static_cast<double>(static_cast<qint32>(c.offset + w));
        if (c.factor != 0)
            v *= static_cast<double>(static_cast<qint32>(c.factor));
        return applyDivisor(v, c.divisor);
    }
    case 7:
        return static_cast<double>(static_cast<qint32>(w));
    case 8: {
        float f;
        std::memcpy(&f, &w, sizeof(f));
        // An infinite or NaN word carries no value and would break the axis range.
        return std::isfinite(f) ? static_cast<double>(f) : VALUE_MISSING;
    }
    default:
        return static_cast<double>(w);
    }
}

quint8 sampleChannelDecimals(const SampleChannel& c)
{
    switch (c.type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
        return c.decimals;
    default:
        return 0;
    }
}

SampleWorkBuffer::SampleWorkBuffer()
    : bytes_(static_cast<uchar*>(std::calloc(1, SAMPLE_LOG_WORK_SIZE)))
{
    if (bytes_ == nullptr)
        throw std::bad_alloc();
}

SampleWorkBuffer::~SampleWorkBuffer()
{
    std::free(bytes_);
}

qint64 SampleWorkBuffer::load(QIODevice& device, qint64 size)
{
    size = qBound<qint64>(0, size, SAMPLE_LOG_WORK_SIZE);
    qint64 got = size > 0 ? device.read(reinterpret_cast<char*>(bytes_), size) : 0;
    if (got < 0)
        got = 0;
    // Only the bytes an earlier read left behind need clearing; the rest is still zero.
    if (used_ > got)
        std::memset(bytes_ + got, 0, static_cast<size_t>(used_ - got));
    used_ = got;
    return got;
}

quint32 SampleWorkBuffer::word(qint64 index) const
{
    quint32 w;
    std::memcpy(&w, bytes_ + index * 4, sizeof(w));
    return w;
}

SampleRing SampleRing::of(const SampleLogHeader& header)
{
    SampleRing ring;
    ring.channels = qBound(1, header.channels, MAX_DATA_SETS);
    ring.slotCount = qMax<qint64>(1, qint64(header.lastIndex) + 1);
    ring.start = qBound<qint64>(0, sampleLogRingStart(header), ring.slotCount - 1);
    return ring;
}

namespace {

// The magic and the header; a header the buffers cannot hold is refused.
JobResult readHeader(QIODevice& device, JobHost& host, SampleLogHeader& header)
{
    char head[SAMPLE_LOG_HEADER_SIZE];
    if (device.read(head, SAMPLE_LOG_MAGIC_SIZE) != SAMPLE_LOG_MAGIC_SIZE
        || std::memcmp(head, kMagic, SAMPLE_LOG_MAGIC_SIZE) != 0)
        return lximport::importFailure(JobError::NoSampleLog);
    host.progress(10);
    if (device.read(head, SAMPLE_LOG_HEADER_SIZE) != SAMPLE_LOG_HEADER_SIZE)
        return lximport::importFailure(JobError::SampleLogHeader);
    parseSampleLogHeader(head, header);
    if (!sampleLogHeaderUsable(header))
        return lximport::importFailure(JobError::SampleLogHeader);
    host.progress(20);
    return JobResult::success();
}

// Title, names, types and decimals of the channels, all data sets empty.
void storeChannels(const SampleLogHeader& header, const ModelRef& model)
{
    settingsT& s = *model.settings;
    std::memcpy(s.title, header.title, TITLE_SIZE);
    for (int i = 0; i < MAX_DATA_SETS; ++i)
        lximport::clearDataSet(*model.data[i]);
    s.dataCount = header.channels;
    s.sampleInterval = header.interval;
    for (int i = 0; i < header.channels; ++i) {
        const SampleChannel& c = header.channel[i];
        std::memcpy(s.name[i], header.name[i], NAME_SIZE);
        s.valueType[i] = c.type;
        s.decimals[i] = sampleChannelDecimals(c);
    }
}

// Rows [k0, k1) of every data set from the ring, with the value ranges of the block.
void decodeBlock(const SampleLogHeader& header, const SampleRing& ring, const SampleWorkBuffer& work, int k0, int k1,
    const ModelRef& model, lximport::ValueRange* range)
{
    const qint64 t0 = (qint64(header.timeBase) + header.timeOffset) * lximport::MSECS_PER_SECOND;
    const qint64 step = qint64(header.interval) * lximport::MSECS_PER_SECOND;
    const qint64 firstSlot = (ring.start + k0) % ring.slotCount;
    for (int i = 0; i < header.channels; ++i) {
        const SampleChannel& c = header.channel[i];
        _chartDataType& d = *model.data[i];
        lximport::ValueRange& r = range[i];
        qint64 slot = firstSlot;
        for (int k = k0; k < k1; ++k) {
            const qint64 base = slot * ring.channels;
            d.time[k] = t0 + k * step;
            double v = VALUE_MISSING;
            if (work.word(base) != VALUE_MISSING_BITS) {
                v = convertSampleWord(c, work.word(base + i));
                r.add(v);
            }
            d.value[k] = v;
            if (++slot == ring.slotCount)
                slot = 0;
        }
    }
}

// The first `rows` records of the ring into the data sets, with their value ranges. The ring
// is decoded in blocks that stay in the cache while every data set takes its values from
// them, instead of sweeping the whole record area once per data set. The blocks write
// disjoint rows and read the area only, so they run on several threads; each keeps its own
// value ranges, merged in block order afterwards (min and max of the same values, whatever
// the order). False when the blocks could not all be decoded (they do not throw; checked all
// the same).
bool decodeRecords(const SampleLogHeader& header, const SampleWorkBuffer& work, int rows, const ModelRef& model,
    lximport::ValueRange* range)
{
    const SampleRing ring = SampleRing::of(header);
    const int blocks = (rows + kDecodeBlock - 1) / kDecodeBlock;
    std::vector<std::array<lximport::ValueRange, MAX_DATA_SETS>> blockRange(static_cast<size_t>(blocks));
    const bool decoded = runParallel(blocks, parallelHelpers(3), [&](int b) {
        const int k0 = b * kDecodeBlock;
        decodeBlock(
            header, ring, work, k0, qMin(rows, k0 + kDecodeBlock), model, blockRange[static_cast<size_t>(b)].data());
    });
    for (const auto& block : blockRange) {
        for (int i = 0; i < header.channels; ++i)
            mergeRange(range[i], block[static_cast<size_t>(i)]);
    }
    return decoded;
}

} // namespace

JobResult importSampleLog(
    QIODevice& device, SampleWorkBuffer& work, JobHost& host, const ModelRef& model, SampleLogImport* info)
{
    lximport::startProgress(host);
    SampleLogHeader header;
    JobResult head = readHeader(device, host, header);
    if (!head.ok)
        return head;

    // From here on the record area and the samples that the records fill are known; their
    // pages are populated on helper threads while the area is read and decoded.
    Prefault prefault;
    prefault.start(importPages(work, header, model), Prefault::helperThreads(1));

    if (work.load(device, header.dataSize) < header.dataSize) {
        if (!host.ask(LXChartTexts::tr("Try to fix missing data?")))
            return lximport::importFailure(JobError::SampleLogFileSize);
    }
    host.progress(192);
    storeChannels(header, model);

    bool repaired = false;
    if (sampleLogOverflowSuspected(header)
        && host.ask(LXChartTexts::tr("Try to fix Klimaron firmware overflow bug?"))) {
        repairSampleLogOverflow(header);
        repaired = true;
    }
    if (info)
        info->overflowRepaired = repaired;

    qint64 count = header.recordCount;
    if (count > MAX_SAMPLES) {
        // The sample buffers hold MAX_SAMPLES; the oldest records are kept.
        lximport::warnTooManyData(host);
        count = MAX_SAMPLES;
    }
    const int n = static_cast<int>(count);
    lximport::ValueRange range[MAX_DATA_SETS];
    const bool decoded = decodeRecords(header, work, n, model, range);
    prefault.finish();
    if (!decoded)
        return lximport::importFailure(JobError::ReadFailed);

    settingsT& s = *model.settings;
    for (int i = 0; i < header.channels; ++i) {
        model.data[i]->count = n;
        lximport::axisRangeOf(range[i], &s.axisMin[i], &s.axisMax[i]);
        host.progress(lximport::axisRangeProgress(i, header.channels));
    }
    lximport::setFullTimeRange(s, *model.data[0]);
    return JobResult::success();
}
