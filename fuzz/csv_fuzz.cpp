// Importing a controller CSV export with its airDomo side files through the entry the chart
// object uses: the main file within its read limit, then (for the title "SENSORWERTE") the
// side files, then the plausibility filter.
//
// Input: one byte of answers, the main file, then up to three side files (status log,
// parameter file, SD-card parameter file) behind FUZZ_FILE_SEPARATOR; a side file that is not
// given does not exist.

#include "FuzzSupport.h"

#include "import/AirDomo.h"
#include "import/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    BitJobHost host(data[0]);
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 4);

    const QString path = writeFuzzFile(QStringLiteral("SAMPLE_TS01.CSV"), parts[0]);
    placeFuzzSideFiles(airDomoCsvSidePaths(path), parts);

    resetFuzzModel();
    const JobResult r = importControllerCsvFile(path, host, fuzzModel());
    checkFailureMessage(r, "importControllerCsvFile");
    if (r.ok)
        checkFuzzModel("controller CSV import");
    return 0;
}
