// Importing a binary sampling log with its airDomo side logs, in the order the chart object's
// binary import runs the core: the main log, then (for "KV_SA_01.LOG" titled "SENSORWERTE")
// the side logs, then the plausibility filter.
//
// Input: one byte of answers, the main log, then up to three side logs (status, parameter,
// SD-card parameter) behind FUZZ_FILE_SEPARATOR; a side log that is not given does not exist.

#include "FuzzSupport.h"

#include "import/AirDomo.h"
#include "import/SampleLog.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    BitJobHost host(data[0]);
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 4);

    const QString path = writeFuzzFile(QStringLiteral("KV_SA_01.LOG"), parts[0]);
    placeFuzzSideFiles(airDomoBinarySidePaths(path), parts);

    resetFuzzModel();
    const ModelRef model = fuzzModel();
    // One work buffer per import, as the chart object makes it.
    SampleWorkBuffer work;
    SampleLogImport info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    JobResult r = importSampleLog(file, work, host, model, &info);
    checkFailureMessage(r, "importSampleLog");
    file.close();
    if (r.ok && isAirDomoMainLog(path, *model.settings)) {
        bool loaded = false;
        r = loadAirDomoBinarySideFiles(path, info.overflowRepaired, work, host, model, &loaded);
        checkFailureMessage(r, "loadAirDomoBinarySideFiles");
    }
    if (r.ok && (model.settings->flags & SETTINGS_STATE_MODE) != 0)
        airDomoPlausibilityFilter(model);
    if (r.ok)
        checkFuzzModel("binary sampling log import");
    return 0;
}
