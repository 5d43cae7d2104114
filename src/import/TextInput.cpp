/*
 * Delivers recordings as 8-bit text, either whole or line by line. Text read whole is converted in
 * place if it starts with a byte order mark, and only then shortened to its last newline if the
 * size limit cut it. A line reader on a device peeks for the mark: marked text takes that
 * whole-text path and is served from memory, while unmarked text runs through a refill loop that
 * moves unread bytes to the front of one reused buffer.
 */
#include "TextInput.h"

#include "model/Utf8.h"

#include <QFile>
#include <QIODevice>
#include <QString>

namespace lximport {

namespace {

enum class Mark { None, Utf8, Utf16Le, Utf16Be };

Mark markOf(const char* t, qsizetype n)
{
    const auto* b = reinterpret_cast<const uchar*>(t);
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return Mark::Utf8;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return Mark::Utf16Le;
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return Mark::Utf16Be;
    return Mark::None;
}

// U+00E9 becomes the byte 0xE9, while U+20AC lies beyond Latin-1 and becomes '?'.
char latin1Or(quint32 codePoint)
{
    return codePoint < 0x100 ? static_cast<char>(codePoint) : '?';
}

// Both conversions write each character behind the bytes it came from, so they work in
// place: the output never overtakes the input.

bool convertUtf16(QByteArray& text, bool bigEndian, bool cutShort)
{
    // data() comes before constData() because it may detach the array; both pointers must refer to
    // the same block for the in-place conversion.
    char* out = text.data();
    const auto* in = reinterpret_cast<const uchar*>(text.constData()) + 2;
    qsizetype bytes = text.size() - 2;
    // Half a code unit at the end is acceptable only where the text was cut; the spare byte is
    // then ignored.
    if (bytes % 2 != 0) {
        if (!cutShort)
            return false;
        --bytes;
    }
    const qsizetype units = bytes / 2;
    // The bytes 41 00 give 0x0041 in little endian and 0x4100 in big endian.
    auto unit = [&](qsizetype i) {
        const uchar a = in[2 * i], b = in[2 * i + 1];
        return bigEndian ? quint32(a << 8 | b) : quint32(b << 8 | a);
    };
    qsizetype n = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const quint32 u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false; // a low surrogate without its high one
        // A surrogate pair takes two units and yields a single '?'. If the cut fell between the
        // halves, the lone high one at the end is dropped.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == units) {
                if (cutShort)
                    break;
                return false;
            }
            const quint32 low = unit(++i);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            out[n++] = '?'; // beyond Latin-1 in any case
            continue;
        }
        out[n++] = latin1Or(u);
    }
    text.resize(n);
    return true;
}

bool convertUtf8(QByteArray& text, bool cutShort)
{
    char* out = text.data();
    const auto* in = reinterpret_cast<const uchar*>(text.constData());
    const qsizetype size = text.size();
    qsizetype n = 0;
    for (qsizetype i = 3; i < size;) {
        const uchar c = in[i];
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
            ++i;
            continue;
        }
        const Utf8Char u = g_decodeUtf8(in + i, size - i);
        if (u.wanted == 0)
            return false;
        // This test must precede the one of u.ok: a sequence that runs past the end counts as
        // broken by the cut, so with cutShort the text before it is kept instead of being
        // rejected.
        if (i + u.wanted > size) {
            if (cutShort)
                break;
            return false;
        }
        if (!u.ok)
            return false;
        out[n++] = latin1Or(u.code);
        i += u.length;
    }
    text.resize(n);
    return true;
}

} // namespace

bool convertMarkedText(QByteArray& text, bool cutShort)
{
    switch (markOf(text.constData(), text.size())) {
    case Mark::None:
        return true;
    case Mark::Utf8:
        return convertUtf8(text, cutShort);
    case Mark::Utf16Le:
        return convertUtf16(text, false, cutShort);
    case Mark::Utf16Be:
        return convertUtf16(text, true, cutShort);
    }
    return false;
}

TextRead readWholeText(QIODevice& device, QByteArray* text, JobHost* host, qint64 limit)
{
    const qint64 left = qMax<qint64>(0, device.size() - device.pos());
    // A negative limit counts as zero, so the size passed to resize() is never negative.
    const qint64 wanted = qMin(left, qMax<qint64>(0, limit));
    text->resize(wanted);
    // In pieces, so that the window is painted (and the user sees the bar move) while a large
    // file arrives.
    const bool showProgress = host != nullptr && wanted > TEXT_READ_PIECE;
    int shown = -1;
    qint64 done = 0;
    while (done < wanted) {
        const qint64 got = device.read(text->data() + done, qMin(TEXT_READ_PIECE, wanted - done));
        if (got <= 0)
            break; // an error, or the file became shorter
        done += got;
        // The product is formed in 64 bits before the division, and wanted cannot be zero inside
        // the loop. The host hears of a value only when it differs from the last one shown.
        const int value = int(done * JOB_PROGRESS_MAX / wanted);
        if (showProgress && value != shown) {
            host->detailProgress(value);
            shown = value;
        }
    }
    // A short read discards the bytes that did arrive, so no caller mistakes them for the whole
    // text.
    if (done != wanted) {
        text->clear();
        return TextRead::ReadFailed;
    }
    // Conversion has to come before the search for the last newline: in UTF-16 a byte 0x0A may be
    // half of another character, and a real newline has a second byte.
    const bool cut = wanted < left;
    if (!convertMarkedText(*text, cut))
        return TextRead::NotConvertible;
    if (cut) {
        // For "ab\ncd" the index is 2 and three bytes stay. Without a newline lastIndexOf() gives
        // -1, so the text becomes empty.
        text->truncate(text->lastIndexOf('\n') + 1); // never end inside a line
        if (host)
            host->warn(LXChartTexts::tr("File is larger than %1 MiB: only the complete lines within its first %1 MiB "
                                        "are read.")
                           .arg(limit >> 20));
    }
    return TextRead::Ok;
}

JobResult readFailure(const QIODevice& device)
{
    JobResult r = JobResult::failure(JobError::ReadFailed, LXChartTexts::tr("Error reading file!"));
    const auto* file = qobject_cast<const QFile*>(&device);
    r.detail = file ? file->fileName() + QLatin1Char('\n') + device.errorString() : device.errorString();
    return r;
}

LineReader::LineReader(const char* text, qsizetype length)
    : pos_(text)
    , end_(text + qMax<qsizetype>(length, 0))
{
}

LineReader::LineReader(QIODevice& device, JobHost* host)
    : device_(&device)
{
    char head[3];
    // Peeking leaves the position alone, so unmarked text is later read from its first byte. In
    // that case pos_ and end_ stay null, which sends the first next() to nextFromDevice().
    const qint64 got = device.peek(head, sizeof(head));
    if (got > 0 && markOf(head, got) != Mark::None) {
        device_ = nullptr;
        const TextRead read = readWholeText(device, &buffer_, host);
        good_ = read == TextRead::Ok;
        failed_ = read == TextRead::ReadFailed;
        // A failed conversion leaves unspecified bytes behind; clearing them makes pos_ equal
        // end_, so next() finds no line.
        if (!good_)
            buffer_.clear();
        pos_ = buffer_.constData();
        end_ = pos_ + buffer_.size();
    }
}

// Works with offsets instead of pointers, since resizing may move the buffer. Each pass tries to
// serve a line from the buffered bytes and reads more only if that fails.
TextSpan LineReader::nextFromDevice()
{
    const char* data = buffer_.constData();
    qsizetype begin = pos_ ? pos_ - data : 0;
    qsizetype end = end_ ? end_ - data : 0;
    // Captures begin and end by reference, so both must hold their new values before the call;
    // they become the position next() resumes from.
    auto give = [&](qsizetype from, qsizetype length) {
        pos_ = buffer_.constData() + begin;
        end_ = buffer_.constData() + end;
        return TextSpan{buffer_.constData() + from, length};
    };
    for (;;) {
        data = buffer_.constData();
        if (begin < end) {
            const void* nl = std::memchr(data + begin, '\n', static_cast<size_t>(end - begin));
            if (skipping_) {
                // The rest of an overlong line is dropped up to its newline.
                begin = nl ? static_cast<const char*>(nl) - data + 1 : end;
                skipping_ = nl == nullptr;
                continue;
            }
            if (nl) {
                const qsizetype from = begin;
                begin = static_cast<const char*>(nl) - data + 1;
                return give(from, begin - from);
            }
            // No newline within TEXT_LINE_MAX bytes: the line is given without one. The buffer
            // grows from 64 KiB to 1 MiB in four doublings, and this branch then stops it from
            // growing further.
            if (end - begin >= TEXT_LINE_MAX) {
                const qsizetype from = begin;
                begin += TEXT_LINE_MAX;
                // What the buffer holds of the rest goes now, so next() never meets it.
                const void* rest = std::memchr(data + begin, '\n', static_cast<size_t>(end - begin));
                skipping_ = rest == nullptr;
                begin = rest ? static_cast<const char*>(rest) - data + 1 : end;
                return give(from, TEXT_LINE_MAX);
            }
        }
        if (atEnd_) {
            // An unterminated rest still goes out as the last line, even after a read error. An
            // empty span can only mean the end, because an empty line still carries its newline
            // byte.
            if (begin >= end || skipping_) {
                begin = end;
                return give(end, 0);
            }
            const qsizetype from = begin;
            begin = end;
            return give(from, end - from);
        }
        // Keep the started line, then fill the rest of the buffer; grow only for a line
        // longer than the buffer.
        if (begin > 0) {
            std::memmove(buffer_.data(), buffer_.constData() + begin, static_cast<size_t>(end - begin));
            end -= begin;
            begin = 0;
        }
        // There must be free space before the read: a request for zero bytes would return 0 and
        // look like the end of the device.
        if (buffer_.size() == 0)
            buffer_.resize(64 * 1024);
        else if (end == buffer_.size())
            buffer_.resize(buffer_.size() * 2);
        const qint64 got = device_->read(buffer_.data() + end, buffer_.size() - end);
        // A read error is no end of the text: the lines so far stay, and the caller learns
        // from failed() that they are not all.
        failed_ = got < 0;
        if (got <= 0)
            atEnd_ = true;
        else
            end += got;
    }
}

} // namespace lximport
