#pragma once

// The controller's binary sampling log: a 64-byte magic, a 3008-byte header that describes up
// to 16 channels, and a ring of records with one little-endian 32-bit word per channel. The
// airDomo side logs use the same container, so the header, ring and work buffer are shared
// with the airDomo unit.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>

class QIODevice;

constexpr int SAMPLE_LOG_MAGIC_SIZE = 64;
constexpr int SAMPLE_LOG_HEADER_SIZE = 3008;
constexpr qint64 SAMPLE_LOG_WORK_SIZE = 16 * 1024 * 1024;
constexpr int SAMPLE_LOG_TITLE_SIZE = 128;

// The 64 bytes every sampling log starts with.
const QByteArray& sampleLogMagic();

struct SampleChannel {
    quint8 type = 0;
    quint8 decimals = 0;
    quint32 factor = 0; // signed for types 3 and 5, kept as its bit pattern
    qint32 divisor = 0;
    quint32 offset = 0; // signed for types 3 and 5, kept as its bit pattern
};

// The header fields the program uses. The time offset is widened so that the overflow repair
// can move the start before the time base without wrapping around.
struct SampleLogHeader {
    char title[SAMPLE_LOG_TITLE_SIZE] = {};
    qint32 channels = 0;
    qint32 lastIndex = 0;
    qint32 interval = 0;
    qint32 dataSize = 0;
    SampleChannel channel[MAX_DATA_SETS];
    char name[MAX_DATA_SETS][NAME_SIZE] = {};
    quint32 timeBase = 0;
    qint32 writePosition = 0;
    qint64 timeOffset = 0;
    qint64 secondTime = 0;
    qint64 recordCount = 0;
};

// Decodes the 3008 header bytes (little-endian, texts cut at their first zero byte).
void parseSampleLogHeader(const char* bytes, SampleLogHeader& header);

// Where reading starts: (write position / 4) / channels, the /4 as an arithmetic shift.
qint64 sampleLogRingStart(const SampleLogHeader& header);

// True when the header can be read without leaving the 16 MiB work buffer: 1 to 16 channels,
// a data size of 0 to 16 MiB, a ring start and last index inside the buffer and the start not
// behind the ring's last slot.
bool sampleLogHeaderUsable(const SampleLogHeader& header);

// The firmware fault this repair undoes leaves the write position in the middle of a ring that
// was never wrapped.
bool sampleLogOverflowSuspected(const SampleLogHeader& header);

// Moves the ring start to slot 0 and the start time back by the records skipped.
void repairSampleLogOverflow(SampleLogHeader& header);

// Value of channel word w as the channel's type prescribes.
double convertSampleWord(const SampleChannel& channel, quint32 word);

// Decimals shown for a channel: types without a conversion rule show the raw word without
// decimals.
quint8 sampleChannelDecimals(const SampleChannel& channel);

// The 16 MiB zero-filled buffer one import reads its record areas into. It is allocated once
// and reused for the side logs; whatever lies beyond the bytes of the last read is zero.
class SampleWorkBuffer {
public:
    SampleWorkBuffer();
    ~SampleWorkBuffer();
    SampleWorkBuffer(const SampleWorkBuffer&) = delete;
    SampleWorkBuffer& operator=(const SampleWorkBuffer&) = delete;

    // One read of up to size bytes (clamped to the buffer) from device; returns the bytes read.
    qint64 load(QIODevice& device, qint64 size);
    // Word `index` of the buffer (index < 4 Mi).
    quint32 word(qint64 index) const;
    const uchar* bytes() const { return bytes_; }

private:
    uchar* bytes_;
    qint64 used_ = 0;
};

// Walks a header's ring: record k of the reading order is slot (start + k) modulo the ring
// size, the slot after the last index being slot 0.
struct SampleRing {
    qint64 start = 0;
    qint64 slotCount = 1;
    int channels = 1;

    static SampleRing of(const SampleLogHeader& header);
    qint64 slotOf(qint64 k) const { return (start + k) % slotCount; }
    qint64 wordIndex(qint64 slot, int word) const { return slot * channels + word; }
};

struct SampleLogImport {
    bool overflowRepaired = false; // handed to the binary side-file step
};

// Reads the log from `device` (positioned at its start) into a fresh project: data sets,
// names, types, decimals, axis ranges, time range and interval. Questions go through `host`:
// the repair of a short record area and of the firmware overflow.
JobResult importSampleLog(
    QIODevice& device, SampleWorkBuffer& work, JobHost& host, const ModelRef& model, SampleLogImport* info);
