// Importing a binary sampling log with its airDomo side logs through the entry the chart
// object uses: the main log, then (for "KV_SA_01.LOG" titled "SENSORWERTE") the side logs,
// then the plausibility filter.
//
// Input: one byte of answers, the main log, then up to three side logs (status, parameter,
// SD-card parameter) behind FUZZ_FILE_SEPARATOR; a side log that is not given does not exist.

#include "FuzzSupport.h"

#include "import/AirDomo.h"
#include "import/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    BitJobHost host(data[0]);
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 4);

    const QString path = writeFuzzFile(QStringLiteral("KV_SA_01.LOG"), parts[0]);
    placeFuzzSideFiles(airDomoBinarySidePaths(path), parts);

    resetFuzzModel();
    const JobResult r = importSampleLogFile(path, host, fuzzModel());
    checkFailureMessage(r, "importSampleLogFile");
    if (r.ok)
        checkFuzzModel("binary sampling log import");
    return 0;
}
