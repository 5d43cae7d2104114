#include "model/ParallelDeflate.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The stream after the 4-byte length, inflated by zlib and by libdeflate; each must consume
// the whole stream and give exactly the announced bytes.
QByteArray zlibInflate(const QByteArray& block, qint64 size)
{
    QByteArray out(int(std::max<qint64>(size, 1)), '\0');
    uLongf produced = uLongf(out.size());
    const int r = uncompress(reinterpret_cast<Bytef*>(out.data()), &produced,
        reinterpret_cast<const Bytef*>(block.constData() + 4), uLong(block.size() - 4));
    if (r != Z_OK)
        return QByteArray("<zlib error>");
    out.resize(int(produced));
    return out;
}

QByteArray libdeflateInflate(const QByteArray& block, qint64 size)
{
    QByteArray out(int(std::max<qint64>(size, 1)), '\0');
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t usedIn = 0;
    size_t produced = 0;
    const libdeflate_result r = libdeflate_zlib_decompress_ex(
        d, block.constData() + 4, size_t(block.size() - 4), out.data(), size_t(out.size()), &usedIn, &produced);
    libdeflate_free_decompressor(d);
    if (r != LIBDEFLATE_SUCCESS || usedIn != size_t(block.size() - 4))
        return QByteArray("<libdeflate error>");
    out.resize(int(produced));
    return out;
}

quint32 announced(const QByteArray& block)
{
    const auto* p = reinterpret_cast<const uchar*>(block.constData());
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Repetitive, random (stored blocks) and mixed bytes, so that the joints fall after every
// kind of last block.
QByteArray bytesOf(int kind, qint64 size, std::mt19937& rng)
{
    QByteArray b(int(size), '\0');
    for (qint64 i = 0; i < size; ++i) {
        if (kind == 0)
            b[int(i)] = static_cast<char>(i % 7);
        else if (kind == 1)
            b[int(i)] = static_cast<char>(rng());
        else
            b[int(i)] = (i / 1500) % 2 ? static_cast<char>(rng()) : static_cast<char>(i % 5);
    }
    return b;
}

void expectDecodes(const QByteArray& data, const QByteArray& block)
{
    ASSERT_GE(block.size(), 10);
    EXPECT_EQ(quint32(data.size()), announced(block));
    EXPECT_EQ(data, qUncompress(block));
    EXPECT_EQ(data, zlibInflate(block, data.size()));
    EXPECT_EQ(data, libdeflateInflate(block, data.size()));
}

} // namespace

// Sizes on both sides of the chunk boundaries, at a small chunk size so that many joints are
// crossed, and the input handed over in pieces that straddle them.
TEST(ParallelDeflate, EveryChunkJointGivesOneValidStream)
{
    std::mt19937 rng(11);
    const qint64 chunk = 4096;
    for (const qint64 size : {qint64(0), qint64(1), chunk - 1, chunk, chunk + 1, 2 * chunk, 7 * chunk + 3}) {
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(testing::Message() << "size " << size << " kind " << kind);
            const QByteArray data = bytesOf(kind, size, rng);
            DeflateInput whole;
            whole.append(data.constData(), data.size());
            const QByteArray block = parallelDeflate(whole, 7, chunk);
            expectDecodes(data, block);

            DeflateInput split; // pieces of 1000 bytes, the last shorter, and empty pieces between
            for (qint64 at = 0; at < size; at += 1000) {
                split.append(data.constData() + at, std::min<qint64>(1000, size - at));
                split.append(data.constData(), 0);
            }
            EXPECT_EQ(block, parallelDeflate(split, 7, chunk)) << "the pieces change nothing";
        }
    }
}

TEST(ParallelDeflate, LevelsAndOneChunkForTheWholeInput)
{
    std::mt19937 rng(3);
    const QByteArray data = bytesOf(2, 50000, rng);
    DeflateInput input;
    input.append(data.constData(), data.size());
    for (const int level : {1, 6, 7, 12}) {
        SCOPED_TRACE(level);
        expectDecodes(data, parallelDeflate(input, level, 1 << 20));
        expectDecodes(data, parallelDeflate(input, level, 1000));
    }
    EXPECT_TRUE(parallelDeflate(input, 7, 0).isEmpty());
}
