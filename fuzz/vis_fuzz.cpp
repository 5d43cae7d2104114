// Importing an airDomo-VIS CSV export: the input is the whole file, read by the entry the chart
// object's airDomo-VIS import uses.

#include "FuzzSupport.h"

#include "import/AirDomoVis.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = writeFuzzFile(QStringLiteral("vis.csv"), reinterpret_cast<const char*>(data), size);
    resetFuzzModel();
    BitJobHost host(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const JobResult r = importAirDomoVis(file, host, fuzzModel());
    checkFailureMessage(r, "importAirDomoVis");
    if (r.ok)
        checkFuzzModel("importAirDomoVis");
    return 0;
}
