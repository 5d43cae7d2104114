#pragma once

// Assembles binary sampling logs byte by byte for the tests of the binary import and of the
// airDomo side logs.

#include "import/SampleLog.h"

#include <QByteArray>

#include <climits>
#include <cstring>
#include <vector>

struct TestChannel {
    quint8 type = 8;
    quint8 decimals = 1;
    quint32 factor = 0;
    qint32 divisor = 0;
    quint32 offset = 0;
    const char* name = "ch";
};

struct TestLog {
    QByteArray title = "TEST";
    qint32 channels = 1;
    qint32 lastIndex = 9;
    qint32 interval = 60;
    static constexpr qint32 kWholeRing = INT_MIN;
    qint32 dataSize = kWholeRing; // the whole ring: (lastIndex + 1) * channels * 4
    quint32 timeBase = 1600000000u;
    qint32 writePosition = 0; // byte offset in the record area
    quint32 timeOffset = 0;
    quint32 secondTime = 0;
    quint32 recordCount = 0;
    std::vector<TestChannel> channel = std::vector<TestChannel>(16);
    // Words of the record area, slot by slot; the rest of the data size is zero.
    std::vector<quint32> words;
    qsizetype cutAt = -1; // truncate the file to this many bytes

    qint32 resolvedDataSize() const { return dataSize != kWholeRing ? dataSize : (lastIndex + 1) * channels * 4; }

    // Sets word w of slot s, growing the area as needed.
    void set(qint64 slot, int w, quint32 value)
    {
        const size_t i = size_t(slot * channels + w);
        if (words.size() <= i)
            words.resize(i + 1, 0);
        words[i] = value;
    }

    static void put32(QByteArray& b, int at, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    }

    QByteArray bytes() const
    {
        QByteArray b = sampleLogMagic();
        QByteArray h(SAMPLE_LOG_HEADER_SIZE, '\0');
        std::memcpy(h.data(), title.constData(), size_t(qMin(title.size(), 255)));
        put32(h, 0x24, quint32(channels));
        put32(h, 0x2C, quint32(lastIndex));
        put32(h, 0x30, quint32(interval));
        put32(h, 0x34, quint32(resolvedDataSize()));
        for (int i = 0; i < 16 && i < int(channel.size()); ++i) {
            const int d = 0x100 + 128 * i;
            h[d] = char(channel[i].type);
            h[d + 3] = char(channel[i].decimals);
            put32(h, d + 0x10, channel[i].factor);
            put32(h, d + 0x14, quint32(channel[i].divisor));
            put32(h, d + 0x18, channel[i].offset);
            std::memcpy(h.data() + 0x8C0 + 32 * i, channel[i].name, qstrnlen(channel[i].name, 32));
        }
        put32(h, 0xAC4, timeBase);
        put32(h, 0xACC, quint32(writePosition));
        put32(h, 0xAD4, timeOffset);
        put32(h, 0xAD8, secondTime);
        put32(h, 0xADC, recordCount);
        b += h;
        QByteArray area(qMax(0, resolvedDataSize()), '\0');
        for (size_t i = 0; i < words.size() && int(i * 4 + 4) <= area.size(); ++i)
            put32(area, int(i * 4), words[i]);
        b += area;
        if (cutAt >= 0)
            b.truncate(int(cutAt));
        return b;
    }
};
