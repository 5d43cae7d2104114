/*
 * Builds a synthetic controller log in one zero-filled buffer and writes it out in one go. The
 * buffer holds a 64-byte signature, a 3008-byte header with channel descriptors and names, then
 * the records, one 32-bit word per channel. writeSampleLog checks its limits, fills the header,
 * then walks the records in time order, encoding each value of sensor by its channel's type. One
 * Noise object serves the whole walk, so the order of the calls decides the bytes.
 */
#include "BenchInputs.h"

#include "model/ChartModel.h"

#include <QByteArray>
#include <QFile>

#include <cmath>
#include <cstring>
#include <ctime>

namespace lxbench {

namespace {

constexpr quint32 kStart = 1704067200; // 2024-01-01 00:00 UTC

// Deterministic noise, so every run measures the same bytes.
class Noise {
public:
    double next()
    {
        // The generator relies on unsigned arithmetic wrapping modulo 2^64. The top 53 bits fit a
        // double exactly, so the result lies in [-0.5, 0.5).
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return double(state_ >> 11) / double(1ull << 53) - 0.5;
    }

private:
    quint64 state_ = 0x5eed;
};

// A sensor curve: a daily swing on top of a slow seasonal drift, with noise.
double sensor(int channel, qint64 seconds, Noise& noise)
{
    const double day = std::sin(double(seconds % 86400) / 86400.0 * 2 * M_PI - channel);
    const double season = std::sin(double(seconds) / (180.0 * 86400.0) * M_PI);
    switch (channel % 3) {
    case 0: // temperature
        return 20.0 + 4.0 * day + 3.0 * season + noise.next();
    case 1: // relative humidity
        return 55.0 + 12.0 * day - 5.0 * season + 2.0 * noise.next();
    default: // absolute humidity
        return 8.0 + 2.0 * day + 1.5 * season + 0.2 * noise.next();
    }
}

void putU32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    // The flush counts towards the result because a write error may show only when QFile empties
    // its buffer.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

bool writeSampleLog(const QString& path, int channels, int records, int interval)
{
    // The product is taken in 64 bits, so an oversized request is refused before the int
    // arithmetic below could overflow; 16 channels with 262144 records make exactly 16 MiB and
    // still pass.
    if (channels < 1 || channels > MAX_DATA_SETS || records < 1 || qint64(records) * channels * 4 > 16 * 1024 * 1024)
        return false;
    const int areaSize = records * channels * 4;
    QByteArray file(64 + 3008 + areaSize, '\0');
    std::memcpy(file.data(), "Klimaron SampleFile (C)2014 Ostvald GmbH V40                    ", 64);

    const int h = 64;
    std::memcpy(file.data() + h, "MESSWERTE", 9);
    const int start = records / 3;
    putU32(file, h + 0x24, quint32(channels));
    putU32(file, h + 0x2C, quint32(records - 1));
    putU32(file, h + 0x30, quint32(interval));
    putU32(file, h + 0x34, quint32(areaSize));
    putU32(file, h + 0xAC4, kStart);
    putU32(file, h + 0xACC, quint32(start * channels * 4));
    putU32(file, h + 0xAD4, 0);
    putU32(file, h + 0xADC, quint32(records));

    // Types 3 (signed, tenths), 2 (unsigned, tenths), 8 (float), 5 (signed with offset),
    // 4 (unsigned with factor and divisor), 7 (signed raw).
    static const quint8 types[] = {3, 2, 8, 5, 4, 7};
    static const char* const names[] = {"Temperatur", "rel. Feuchte", "abs. Feuchte"};
    for (int c = 0; c < channels; ++c) {
        // Descriptors are 128 bytes apart. The fields set for a 16th channel end at 0x89C, before
        // the names at 0x8C0.
        const int d = h + 0x100 + 128 * c;
        const quint8 type = types[c % 6];
        file[d] = char(type);
        file[d + 3] = char(type == 7 ? 0 : 1);
        putU32(file, d + 0x10, type == 4 ? 2u : 0u);
        putU32(file, d + 0x14, type == 8 || type == 7 ? 0u : (type == 4 ? 20u : 10u));
        putU32(file, d + 0x18, type == 5 ? quint32(-400) : 0u);
        const QByteArray name = QByteArray(names[c % 3]) + ' ' + QByteArray::number(c / 3 + 1);
        std::memcpy(file.data() + h + 0x8C0 + 32 * c, name.constData(), size_t(name.size()));
    }

    Noise noise;
    for (int k = 0; k < records; ++k) {
        // With 9 records start is 3: k = 0 goes to slot 3, k = 5 to slot 8, and k = 6 wraps to
        // slot 0.
        const int slot = (start + k) % records;
        const int at = 3072 + slot * channels * 4;
        if (k % 4099 == 4098) { // now and then the controller loses a record
            // Only the first word gets the marker; the other channels' words keep the buffer's
            // zeros, and no noise is drawn.
            putU32(file, at, VALUE_MISSING_BITS);
            continue;
        }
        const qint64 t = qint64(kStart) + qint64(k) * interval;
        for (int c = 0; c < channels; ++c) {
            const double v = sensor(c, t, noise);
            quint32 w = 0;
            switch (types[c % 6]) {
            case 3:
            case 2:
                w = quint32(qint32(std::lround(v * 10)));
                break;
            case 8: {
                const float f = float(v);
                std::memcpy(&w, &f, 4);
                break;
            }
            case 5:
                // 20.0 is stored as 600; the descriptor's offset of -400 and divisor of 10 lead
                // back to 20.0.
                w = quint32(qint32(std::lround(v * 10)) + 400);
                break;
            case 4:
                // 55.0 is stored as 550, which factor 2 and divisor 20 turn back into 55.0.
                w = quint32(std::lround(v * 10));
                break;
            default:
                w = quint32(qint32(std::lround(v)));
                break;
            }
            putU32(file, at + 4 * c, w);
        }
    }
    return writeAll(path, file);
}

} // namespace lxbench
