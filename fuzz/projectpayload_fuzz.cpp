// Opening a project file whose payload the input describes (see fuzzProjectFile). A fuzzer
// cannot mutate through a zlib stream, nor grow an input to the 4 MiB of one data-set record;
// the harness does both for it, so that the checks behind the inflate (record lengths,
// dataCount, hasStateLog, sample and state counts, the 1.3 renumbering) meet mutated values.
// The file is opened by the same entry as in project_fuzz.

#include "FuzzSupport.h"

#include "model/ProjectFile.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray payload;
    const QByteArray file = fuzzProjectFile(data, size, &payload);
    const QString path = writeFuzzFile(QStringLiteral("payload.gpx"), file);
    resetFuzzModel();
    BitJobHost host(0);
    const JobResult r = loadProjectFile(path, fuzzModel(), host);
    checkFailureMessage(r, "loadProjectFile");
    checkFuzzModel("loadProjectFile");
    if (r.ok && (data[0] & 1) == 0) {
        // A 1.4 file comes back as it was written: every data-set record byte for byte.
        const ModelRef m = fuzzModel();
        for (int i = 0; i < m.settings->dataCount; ++i) {
            const char* stored = payload.constData() + PROJECT_SETTINGS_RECORD + i * PROJECT_DATA_RECORD + 4;
            if (std::memcmp(m.data[i], stored, sizeof(_chartDataType)) != 0)
                __builtin_trap();
        }
    }
    return 0;
}
