#pragma once

// Deflate on all cores into one ordinary zlib stream. The input is cut into chunks of a fixed
// size that are compressed independently on helper threads and then joined: each chunk but
// the last loses its final-block mark and is brought to a byte boundary by an empty stored
// block (what a zlib sync flush writes), so any inflater reads the chunks as one stream. The
// checksum of the whole input is combined from the chunks' checksums.
//
// The cost is a slightly larger output than one pass (each chunk starts with an empty
// window); the result does not depend on the number of threads.

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Bytes to compress, as a row of memory pieces that need not be contiguous (a project's
// payload stays in the model's buffers). The pieces are only read.
class DeflateInput {
public:
    void append(const void* data, qint64 size);
    qint64 size() const { return total_; }

    // Bytes [offset, offset + size) of the input: a pointer into the piece that holds them
    // all, or else a copy gathered into scratch. The range must lie inside the input.
    const char* view(qint64 offset, qint64 size, std::vector<char>& scratch) const;

private:
    struct Piece {
        const char* data;
        qint64 size;
    };
    std::vector<Piece> pieces_;
    qint64 total_ = 0;
};

// Compresses the input in the toolkit's qCompress layout: the input length as u32 big-endian,
// then one zlib stream (deflate at the given level, 1 to 12, chunks of chunkSize bytes, 32 KiB
// window, adler32). qUncompress, zlib and libdeflate read it. An empty input gives a stream
// of no bytes. Empty on lack of memory, when the input does not fit the u32 length, or when
// chunkSize is not positive.
QByteArray parallelDeflate(const DeflateInput& input, int level, qint64 chunkSize);
