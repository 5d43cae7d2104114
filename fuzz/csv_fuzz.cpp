// Importing a controller CSV export with its airDomo side files, in the order the chart
// object's CSV import runs the core: the main file, then (for the title "SENSORWERTE") the
// side files, then the plausibility filter.
//
// Input: one byte of answers, the main file, then up to three side files (status log,
// parameter file, SD-card parameter file) behind FUZZ_FILE_SEPARATOR; a side file that is not
// given does not exist.

#include "FuzzSupport.h"

#include "import/AirDomo.h"
#include "import/ControllerCsv.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    BitJobHost host(data[0]);
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 4);

    const QString path = writeFuzzFile(QStringLiteral("SAMPLE_TS01.CSV"), parts[0]);
    placeFuzzSideFiles(airDomoCsvSidePaths(path), parts);

    resetFuzzModel();
    const ModelRef model = fuzzModel();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    file.close();
    ControllerCsvInfo info;
    JobResult r = importControllerCsv(bytes, host, model, &info);
    checkFailureMessage(r, "importControllerCsv");
    if (r.ok && info.airDomo) {
        bool loaded = false;
        r = loadAirDomoCsvSideFiles(path, info.terminatorLength, info.separator, host, model, &loaded);
        checkFailureMessage(r, "loadAirDomoCsvSideFiles");
    }
    if (r.ok && (model.settings->flags & SETTINGS_STATE_MODE) != 0)
        airDomoPlausibilityFilter(model);
    if (r.ok)
        checkFuzzModel("controller CSV import");
    return 0;
}
