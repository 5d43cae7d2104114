/*
 * Gives a fuzz harness a scripted job host, one shared model, a scratch directory and builders
 * that turn raw bytes into input files. Model and directory are created on first use and last for
 * the process, so what one input leaves behind stays until it is reset, overwritten or removed. A
 * broken rule or a file that cannot be written ends in fail, whose abort the fuzzer sees as a
 * crash. fuzzProjectFile works outwards: payload, compressed block, then length-prefixed magic and
 * block.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "import/AirDomo.h"
#include "model/ProjectFile.h"

#include <libdeflate.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

const char FUZZ_FILE_SEPARATOR[] = "\n=LXFUZZ-NEXT-FILE=\n";

namespace {
// Every harness runs in a zone with daylight saving, so that the branches of the local-time
// conversion at the clock changes are fuzzed too. Set before main, ahead of anything that
// reads the zone.
struct BerlinTime {
    BerlinTime()
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
} g_berlinTime;

[[noreturn]] void fail(const char* reader, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", reader, what);
    std::abort();
}
} // namespace

bool BitJobHost::ask(const QString& text)
{
    if (text.isEmpty())
        fail("host", "question without text");
    const int i = questions++;
    // The i < 8 test comes first so that the shift stays within the answer byte. With answers 5
    // (binary 101) questions 0 and 2 get Yes, all others No.
    return i < 8 && ((answers_ >> i) & 1u) != 0;
}

void BitJobHost::warn(const QString& text)
{
    if (text.isEmpty())
        fail("host", "warning without text");
    ++warnings;
}

void BitJobHost::progress(int value)
{
    if (value < 0 || value > 255)
        fail("host", "progress outside 0..255");
}

void BitJobHost::detailProgress(int value)
{
    if (value < 0 || value > 255)
        fail("host", "detail progress outside 0..255");
}

namespace {
ModelBuffers& buffers()
{
    // Never freed: the harness ends with the process.
    static ModelBuffers* model = new ModelBuffers;
    return *model;
}
} // namespace

ModelRef fuzzModel()
{
    return buffers().ref();
}

void resetFuzzModel()
{
    ModelBuffers& m = buffers();
    initSettings(m.settings, 1500000000u);
    // A fresh buffer is zero throughout, and readers rely on the slots beyond a count
    // reading as zero; clearing the used part restores that at the cost of what was written.
    for (auto* d : m.data) {
        // The count must be read before it is reset, as it tells how much to clear. A reader may
        // have left it negative or above MAX_SAMPLES; then the whole capacity is cleared, which
        // also keeps memset inside the arrays.
        const size_t n = size_t(d->count >= 0 && d->count <= MAX_SAMPLES ? d->count : MAX_SAMPLES);
        std::memset(d->time, 0, n * sizeof(d->time[0]));
        std::memset(d->value, 0, n * sizeof(d->value[0]));
        d->count = 0;
    }
    std::memset(m.stateLog, 0, sizeof(_stateLogType));
    std::memset(m.parameters, 0, sizeof(_parameterType));
}

// Call it before the next resetFuzzModel, which overwrites the counts it looks at. Every data slot
// is checked, including those at or beyond dataCount, and a count equal to MAX_SAMPLES passes.
void checkFuzzModel(const char* reader)
{
    ModelBuffers& m = buffers();
    if (m.settings.dataCount < 0 || m.settings.dataCount > MAX_DATA_SETS)
        fail(reader, "dataCount outside 0..16");
    for (const auto* d : m.data) {
        if (d->count < 0 || d->count > MAX_SAMPLES)
            fail(reader, "sample count outside 0..MAX_SAMPLES");
    }
    if (m.stateLog->count < 0 || m.stateLog->count > MAX_SAMPLES)
        fail(reader, "state log count outside 0..MAX_SAMPLES");
    if (m.settings.rangeCount < 0 || m.settings.rangeCount > MAX_SAMPLES)
        fail(reader, "rangeCount outside 0..MAX_SAMPLES");
}

void checkFailureMessage(const JobResult& result, const char* reader)
{
    if (!result.ok && result.message.isEmpty())
        fail(reader, "failure without a message");
    if (result.ok != (result.error == JobError::None))
        fail(reader, "failure kind does not match the result");
}

namespace {
// Removes the directory at a normal exit.
struct FuzzDir {
    QString path;
    FuzzDir()
    {
        // Digits only after the prefix, so no side-file name rule ("TS01", "01.LOG") can
        // match inside the directory part of a path.
        path = QDir::tempPath() + QStringLiteral("/lxfuzz-") + QString::number(QCoreApplication::applicationPid());
        // A run that ended in abort skipped the destructor, and process ids are reused, so an old
        // directory may still hold files here.
        QDir(path).removeRecursively();
        if (!QDir().mkpath(path))
            fail("harness", "cannot create a temporary directory");
    }
    ~FuzzDir() { QDir(path).removeRecursively(); }
};
} // namespace

QString fuzzDir()
{
    static FuzzDir dir;
    return dir.path;
}

QString writeFuzzFile(const QString& name, const char* data, size_t size)
{
    const QString path = name.startsWith(QLatin1Char('/')) ? name : fuzzDir() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("harness", "cannot write an input file");
    if (size > 0 && f.write(data, qint64(size)) != qint64(size))
        fail("harness", "cannot write an input file");
    f.close();
    return path;
}

QString writeFuzzFile(const QString& name, const QByteArray& bytes)
{
    return writeFuzzFile(name, bytes.constData(), size_t(bytes.size()));
}

void removeFuzzFile(const QString& name)
{
    QFile::remove(name.startsWith(QLatin1Char('/')) ? name : fuzzDir() + QLatin1Char('/') + name);
}

void placeFuzzSideFiles(const AirDomoSidePaths& side, const std::vector<QByteArray>& parts)
{
    const QString paths[3] = {side.status, side.parameter, side.card};
    for (size_t i = 0; i < 3; ++i) {
        // Part 0 is the main file, so path i takes part i + 1. Two parts write the status file and
        // remove the other two; an empty part still makes an empty file.
        if (parts.size() > i + 1)
            writeFuzzFile(paths[i], parts[i + 1]);
        else
            removeFuzzFile(paths[i]);
    }
}

std::vector<QByteArray> splitFuzzInput(const uint8_t* data, size_t size, int maxParts)
{
    std::vector<QByteArray> parts;
    // Wraps the caller's bytes without copying. When no separator is found, mid(0) hands back this
    // same wrapper, so the parts must not be used after data is gone.
    const QByteArray all = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const QByteArray sep(FUZZ_FILE_SEPARATOR);
    int from = 0;
    // Leaves room for the last part, which is added after the loop even when empty, so the result
    // holds at least one element; structuredPayload relies on that for parts[0].
    while (int(parts.size()) < maxParts - 1) {
        const int at = all.indexOf(sep, from);
        if (at < 0)
            break;
        parts.push_back(all.mid(from, at - from));
        from = at + sep.size();
    }
    parts.push_back(all.mid(from));
    return parts;
}

namespace {

void appendU32(QByteArray& out, quint32 v)
{
    // Most significant byte first, whatever the host's order: 258 becomes 00 00 01 02.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void appendRecord(QByteArray& out, const QByteArray& start, int size)
{
    appendU32(out, quint32(size));
    const int used = qMin(start.size(), size);
    out.append(start.constData(), used);
    out.append(size - used, '\0');
}

void appendDataRecord(QByteArray& out, const QByteArray& piece)
{
    appendU32(out, quint32(sizeof(_chartDataType)));
    const int at = out.size();
    out.append(int(sizeof(_chartDataType)), '\0');
    // The record lies unaligned in the payload: fill it by byte offsets.
    char* d = out.data() + at;
    // The count is copied raw, not derived from the pairs, so the reader can meet negative, huge
    // or mismatched counts.
    std::memcpy(d + offsetof(_chartDataType, count), piece.constData(), size_t(qMin(4, piece.size())));
    // A piece shorter than 20 bytes gives no pair: below 4 the negative difference still divides
    // to 0. A 36-byte piece gives (36 - 4) / 16 = 2 pairs, with times at offsets 4 and 20 and
    // values at 12 and 28.
    const int pairs = qMin((piece.size() - 4) / 16, MAX_SAMPLES);
    for (int k = 0; k < pairs; ++k) {
        std::memcpy(d + offsetof(_chartDataType, time) + 8 * size_t(k), piece.constData() + 4 + 16 * k, 8);
        std::memcpy(d + offsetof(_chartDataType, value) + 8 * size_t(k), piece.constData() + 12 + 16 * k, 8);
    }
}

QByteArray structuredPayload(const std::vector<QByteArray>& parts)
{
    QByteArray settingsBytes = parts[0].left(int(sizeof(settingsT)));
    settingsBytes.append(int(sizeof(settingsT)) - settingsBytes.size(), '\0');
    settingsT s;
    std::memcpy(&s, settingsBytes.constData(), sizeof(s));

    QByteArray out;
    appendRecord(out, settingsBytes, int(sizeof(settingsT)));
    size_t next = 1;
    auto part = [&]() { return next < parts.size() ? parts[next++] : QByteArray(); };
    // Only the number of records is bounded; the settings record already written keeps its raw
    // dataCount. A dataCount of 40 is thus followed by MAX_DATA_SETS data records.
    const int sets = qBound(0, s.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < sets; ++i)
        appendDataRecord(out, part());
    if (s.hasStateLog) {
        appendRecord(out, part(), int(sizeof(_stateLogType)));
        appendRecord(out, part(), int(sizeof(_parameterType)));
    }
    return out;
}

// The level does not matter to the reader; the fastest keeps the harness quick.
QByteArray compressBlock(const QByteArray& payload)
{
    static libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    const size_t bound = libdeflate_zlib_compress_bound(c, size_t(payload.size()));
    QByteArray block;
    appendU32(block, quint32(payload.size()));
    block.append(int(bound), '\0');
    // The output starts behind the 4-byte length of the uncompressed payload. The bound is the
    // worst case, so the result fits, and the resize drops the unused tail.
    const size_t n = libdeflate_zlib_compress(c, payload.constData(), size_t(payload.size()), block.data() + 4, bound);
    block.resize(int(4 + n));
    return block;
}

} // namespace

QByteArray fuzzProjectFile(const uint8_t* data, size_t size, QByteArray* payloadOut)
{
    // Returns before payloadOut is touched, so for empty input the caller's array keeps its old
    // content.
    if (size == 0)
        return QByteArray();
    const quint8 flags = data[0];
    QByteArray payload;
    if (flags & 2)
        payload = QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1));
    else
        payload = structuredPayload(splitFuzzInput(data + 1, size - 1, 1 + MAX_DATA_SETS + 2));

    QByteArray file;
    const QByteArray magic = projectMagic((flags & 1) ? ProjectVersion::V13 : ProjectVersion::V14);
    appendU32(file, quint32(magic.size()));
    file.append(magic);
    const QByteArray block = compressBlock(payload);
    appendU32(file, quint32(block.size()));
    file.append(block);
    if (payloadOut)
        *payloadOut = payload;
    return file;
}
