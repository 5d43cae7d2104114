#include "ParallelDeflate.h"

#include "HelperThreads.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

// Helper threads beside the calling one at most; there are never more than the cores.
constexpr int kMaxHelpers = 63;

void putU32(unsigned char* p, quint32 v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// A chunk compressed on its own ends with a final block. To let the next chunk follow in the
// same stream, the final bit of that last block is cleared and an empty stored block brings
// the stream to a byte boundary. zlib's inflate stops at every block boundary with Z_BLOCK
// and tells the bit position, which finds the last block header.
bool continueDeflateStream(std::vector<unsigned char>& s)
{
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    std::vector<unsigned char> sink(1 << 16);
    z.next_in = s.data();
    z.avail_in = static_cast<uInt>(s.size());
    qint64 header = 0;
    qint64 end = -1;
    for (;;) {
        z.next_out = sink.data();
        z.avail_out = static_cast<uInt>(sink.size());
        const int r = inflate(&z, Z_BLOCK);
        if (r != Z_OK && r != Z_BUF_ERROR)
            break;
        if (z.data_type & 128) {
            const qint64 bit = qint64(z.total_in) * 8 - (z.data_type & 7);
            if (z.data_type & 64) {
                end = bit;
                break;
            }
            header = bit;
        } else if (r == Z_BUF_ERROR && z.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&z);
    if (end < 0)
        return false;
    s[static_cast<size_t>(header >> 3)] &= static_cast<unsigned char>(~(1u << (header & 7)));
    const size_t bytes = static_cast<size_t>((end + 7) >> 3);
    s.resize(bytes);
    const int used = static_cast<int>(end & 7);
    if (used != 0)
        s[bytes - 1] &= static_cast<unsigned char>((1u << used) - 1);
    // Three zero header bits (not final, stored), padding to the byte, LEN 0, NLEN 0xFFFF.
    if (used == 0 || used > 5)
        s.push_back(0);
    const unsigned char emptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
    s.insert(s.end(), emptyStored, emptyStored + 4);
    return true;
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace

void DeflateInput::append(const void* data, qint64 size)
{
    pieces_.push_back({static_cast<const char*>(data), size});
    total_ += size;
}

const char* DeflateInput::view(qint64 offset, qint64 size, std::vector<char>& scratch) const
{
    auto it = pieces_.begin();
    qint64 start = 0;
    while (it != pieces_.end() && start + it->size <= offset) {
        start += it->size;
        ++it;
    }
    if (it != pieces_.end() && offset + size <= start + it->size)
        return it->data + (offset - start);
    scratch.resize(static_cast<size_t>(size));
    qint64 done = 0;
    for (; it != pieces_.end() && done < size; ++it) {
        const qint64 from = offset + done - start;
        const qint64 n = std::min(it->size - from, size - done);
        std::memcpy(scratch.data() + done, it->data + from, static_cast<size_t>(n));
        done += n;
        start += it->size;
    }
    return scratch.data();
}

QByteArray parallelDeflate(const DeflateInput& input, int level, qint64 chunkSize)
{
    const qint64 total = input.size();
    if (total < 0 || total > qint64(0xFFFFFFFFu) || chunkSize <= 0)
        return QByteArray();
    // An empty input is one empty chunk, which the compressor turns into an empty final block.
    const qint64 chunks = std::max<qint64>(1, (total + chunkSize - 1) / chunkSize);
    std::vector<std::vector<unsigned char>> out;
    std::vector<quint32> adler;
    try {
        out.resize(static_cast<size_t>(chunks));
        adler.resize(static_cast<size_t>(chunks));
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
    std::atomic<qint64> next{0};
    std::atomic<bool> failed{false};

    // One index per worker, each with its own compressor, taking chunks until none is left: a
    // worker that never got a thread of its own runs after the others and finds nothing left.
    const int workers = static_cast<int>(std::min<qint64>(chunks, 1 + parallelHelpers(kMaxHelpers)));
    const bool ran = runParallel(workers, workers - 1, [&](int) {
        std::unique_ptr<libdeflate_compressor, FreeCompressor> c;
        std::vector<char> scratch;
        for (;;) {
            const qint64 i = next++;
            if (i >= chunks || failed)
                break;
            if (!c) {
                c.reset(libdeflate_alloc_compressor(level));
                if (!c) {
                    failed = true;
                    break;
                }
            }
            const qint64 offset = i * chunkSize;
            const qint64 size = std::min(chunkSize, total - offset);
            const char* in = input.view(offset, size, scratch);
            auto& o = out[static_cast<size_t>(i)];
            o.resize(libdeflate_deflate_compress_bound(c.get(), static_cast<size_t>(size)) + 8);
            const size_t n = libdeflate_deflate_compress(c.get(), in, static_cast<size_t>(size), o.data(), o.size());
            o.resize(n);
            if (n == 0 || (i + 1 < chunks && !continueDeflateStream(o)))
                failed = true;
            adler[static_cast<size_t>(i)] = libdeflate_adler32(1, in, static_cast<size_t>(size));
        }
    });
    if (!ran || failed)
        return QByteArray();

    uLong sum = adler[0];
    qint64 size = 4 + 2 + 4;
    for (qint64 i = 0; i < chunks; ++i) {
        if (i > 0) {
            const qint64 len = std::min(chunkSize, total - i * chunkSize);
            sum = adler32_combine64(sum, adler[static_cast<size_t>(i)], len);
        }
        size += static_cast<qint64>(out[static_cast<size_t>(i)].size());
    }
    if (size > qint64(std::numeric_limits<int>::max()))
        return QByteArray();
    QByteArray block;
    try {
        block.reserve(static_cast<int>(size));
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
    unsigned char head[6];
    putU32(head, static_cast<quint32>(total));
    head[4] = 0x78; // deflate, 32 KiB window
    head[5] = 0xDA; // highest level class; (0x78 << 8 | 0xDA) % 31 == 0
    block.append(reinterpret_cast<const char*>(head), 6);
    for (const auto& o : out)
        block.append(reinterpret_cast<const char*>(o.data()), static_cast<int>(o.size()));
    unsigned char tail[4];
    putU32(tail, static_cast<quint32>(sum));
    block.append(reinterpret_cast<const char*>(tail), 4);
    return block;
}
