#pragma once

// The files of the recordings as the readers take them: only regular files are opened; text
// that starts with a byte order mark is converted to the 8-bit text the readers work on;
// text is taken line by line and split into fields. There is no quoting and no escaping: the
// controllers write none.

#include "model/JobHost.h"
#include "model/RegularFile.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

class QFile;
class QIODevice;
class QString;

namespace lximport {

// ---- Files -------------------------------------------------------------------------------

// Every reader opens its files with the model's openRegularFile (a FIFO never blocks).
using ::openRegularFile;

// Largest part of a text file that is read whole. No recording that fits a project comes
// near it (16 data sets of 262144 samples), and a byte array must stay within its limits.
constexpr qint64 TEXT_FILE_MAX = qint64(1) << 30;

enum class TextRead {
    Ok,
    ReadFailed,     // a read error, or fewer bytes arrived than the file holds
    NotConvertible, // a byte order mark, and what follows is no text of its encoding
};

// Reads the rest of `device` whole, at most `limit` bytes (TEXT_FILE_MAX, smaller in tests);
// a longer file is cut after the last complete line within them, and the host is told so
// with a warning. Marked text is converted (convertMarkedText()). The bytes come in pieces of
// TEXT_READ_PIECE; while a file of more than one piece is read, the host's detail bar follows
// them (the readers then start their own progress).
constexpr qint64 TEXT_READ_PIECE = qint64(4) << 20;
TextRead readWholeText(QIODevice& device, QByteArray* text, JobHost* host = nullptr, qint64 limit = TEXT_FILE_MAX);

// The failure of a reader whose device could not be read: JobError::ReadFailed with the
// file (where the device is one) and the system's reason as its detail.
JobResult readFailure(const QIODevice& device);

// Text that starts with a byte order mark (UTF-8, UTF-16 little or big endian) becomes the
// 8-bit text the readers expect: Latin-1, '?' for every character beyond it, the mark
// removed. Spreadsheet programs save "Unicode text" that way. Text without a mark is left
// alone: the readers take its bytes as they come. False when the marked text is no text of
// its encoding (an odd byte count, an unpaired surrogate, a broken UTF-8 sequence), and then
// `text` is unspecified. With `cutShort` the text was cut at an arbitrary byte, so a
// character that the cut broke at the very end is dropped instead.
bool convertMarkedText(QByteArray& text, bool cutShort = false);

// ---- Lines ---------------------------------------------------------------------------------

// A piece of a line or a field: bytes, not terminated.
struct TextSpan {
    const char* text = nullptr;
    qsizetype length = 0;

    bool empty() const { return length == 0; }
    const char* end() const { return text + length; }
};

// The bytes up to the first zero byte (all of them when there is none).
inline TextSpan untilNul(TextSpan s)
{
    const void* z = s.length > 0 ? std::memchr(s.text, 0, static_cast<size_t>(s.length)) : nullptr;
    if (z)
        s.length = static_cast<const char*>(z) - s.text;
    return s;
}

// Longest line read from a device; a longer line is cut to this length and its rest dropped,
// so one newline-free file cannot grow the buffer without bound. No line of the recordings
// comes near it.
constexpr qsizetype TEXT_LINE_MAX = 1024 * 1024;

// Takes a text line by line; a line comes with its newline byte (the last line may have
// none). From memory every line of the text is whole; from a device the text is read in
// pieces into one reused buffer, with no allocation per line once the buffer holds the
// longest line.
class LineReader {
public:
    // The lines of text in memory, which must outlive the reader; lines stay valid with it.
    LineReader(const char* text, qsizetype length);
    // The lines of a device from its current position; a line stays valid until the next
    // call. Marked text (convertMarkedText()) is read whole and converted first (with the
    // host's progress and cut warning, readWholeText()); good() tells whether that worked.
    explicit LineReader(QIODevice& device, JobHost* host = nullptr);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the device held marked text that could not be read or converted; the
    // reader then has no lines.
    bool good() const { return good_; }
    // True once the device reported a read error: the lines given so far are not the whole
    // text, and there are no more.
    bool failed() const { return failed_; }

    // The next line; empty at the end of the text.
    TextSpan next()
    {
        if (pos_ < end_) {
            const void* nl = std::memchr(pos_, '\n', static_cast<size_t>(end_ - pos_));
            if (nl) {
                const char* stop = static_cast<const char*>(nl) + 1;
                const TextSpan line{pos_, stop - pos_};
                pos_ = stop;
                return line;
            }
            if (device_ == nullptr) {
                const TextSpan line{pos_, end_ - pos_};
                pos_ = end_;
                return line;
            }
        }
        return device_ ? nextFromDevice() : TextSpan{pos_, 0};
    }

private:
    TextSpan nextFromDevice();

    QIODevice* device_ = nullptr; // null once the whole text is in memory
    QByteArray buffer_;           // the device's text read so far, or all of it converted
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool atEnd_ = false;    // the device has nothing more
    bool skipping_ = false; // dropping the rest of an overlong line; the buffer is used up then
    bool good_ = true;
    bool failed_ = false;
};

// A line without its terminator: `cut` bytes go when it ends in a newline, one fewer when it
// does not (the last line of a file has no newline to lose, and its last real byte stays).
inline TextSpan cutLine(TextSpan line, int cut)
{
    const bool newline = line.length > 0 && line.text[line.length - 1] == '\n';
    const qsizetype n = newline ? cut : cut - 1;
    if (n > 0)
        line.length -= qMin<qsizetype>(n, line.length);
    return line;
}

// ---- Fields --------------------------------------------------------------------------------

// The separator of a text that has none: every line is a single field.
constexpr char NO_SEPARATOR = '\0';

// Splits a line at every `separator` byte. Stores at most maxFields fields and returns how
// many the line has, or maxFields + 1 as soon as it has more (all a caller needs to know
// then). An empty line is one empty field.
inline int splitFields(TextSpan line, char separator, TextSpan* fields, int maxFields)
{
    const char* p = line.text;
    const char* const end = line.end();
    int n = 0;
    for (;;) {
        const char* q = end;
        if (separator != NO_SEPARATOR) {
            // Fields are short; a plain scan beats a library search per field.
            q = p;
            while (q < end && *q != separator)
                ++q;
        }
        if (n == maxFields)
            return maxFields + 1;
        fields[n] = {p, q - p};
        ++n;
        if (q == end)
            return n;
        p = q + 1;
    }
}

} // namespace lximport
