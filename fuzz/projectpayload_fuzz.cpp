// Opening a project file whose payload the input describes. A fuzzer cannot mutate through a
// zlib stream, nor grow an input to the 4 MiB of one data-set record; this harness does both
// for it, so that the checks behind the inflate (record lengths, dataCount, hasStateLog,
// sample and state counts, the 1.3 renumbering) meet mutated values. The file is then opened
// by the same entry as in project_fuzz.
//
// Input: one flag byte (bit 0: version 1.3 magic; bit 1: the rest is the raw payload), then
// either the raw payload or the settings record followed by the start of each further record
// (data sets, state log, parameters) behind FUZZ_FILE_SEPARATOR; every record gets its
// correct length prefix and is zero-filled to its full size.

#include "FuzzSupport.h"

#include "model/ProjectFile.h"

#include <libdeflate.h>

#include <cstring>

namespace {

void appendU32(QByteArray& out, quint32 v)
{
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
    const int sets = qBound(0, s.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < sets; ++i)
        appendRecord(out, part(), int(sizeof(_chartDataType)));
    if (s.hasStateLog) {
        appendRecord(out, part(), int(sizeof(_stateLogType)));
        appendRecord(out, part(), int(sizeof(_parameterType)));
    }
    return out;
}

// The compressed block in the layout the reader expects; the level does not matter to it.
QByteArray compressBlock(const QByteArray& payload)
{
    static libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    const size_t bound = libdeflate_zlib_compress_bound(c, size_t(payload.size()));
    QByteArray block(int(4 + bound), '\0');
    const size_t n = libdeflate_zlib_compress(c, payload.constData(), size_t(payload.size()), block.data() + 4, bound);
    block.resize(int(4 + n));
    const quint32 len = quint32(payload.size());
    block[0] = char(len >> 24);
    block[1] = char(len >> 16);
    block[2] = char(len >> 8);
    block[3] = char(len);
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 flags = data[0];
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 2 + MAX_DATA_SETS + 2);
    QByteArray payload;
    if (flags & 2) {
        payload = QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1));
    } else {
        payload = structuredPayload(parts);
    }

    QByteArray file;
    const QByteArray magic = projectMagic((flags & 1) ? ProjectVersion::V13 : ProjectVersion::V14);
    appendU32(file, quint32(magic.size()));
    file.append(magic);
    const QByteArray block = compressBlock(payload);
    appendU32(file, quint32(block.size()));
    file.append(block);

    const QString path = writeFuzzFile(QStringLiteral("payload.gpx"), file);
    resetFuzzModel();
    BitJobHost host(0);
    const JobResult r = loadProjectFile(path, fuzzModel(), host);
    checkFailureMessage(r, "loadProjectFile");
    checkFuzzModel("loadProjectFile");
    if (r.ok && (flags & 1) == 0 && !(flags & 2)) {
        // A 1.4 file must come back as it was written: every record byte for byte (the
        // reader only terminates text fields and sets the view and range count).
        const ModelRef m = fuzzModel();
        const int sets = m.settings->dataCount;
        for (int i = 0; i < sets; ++i) {
            if (std::memcmp(m.data[i], payload.constData() + PROJECT_SETTINGS_RECORD + i * PROJECT_DATA_RECORD + 4,
                    sizeof(_chartDataType))
                != 0)
                __builtin_trap();
        }
    }
    return 0;
}
