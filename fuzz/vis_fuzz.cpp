// Importing an airDomo-VIS CSV export: the input is the whole file, read by the entry the chart
// object's airDomo-VIS import uses.

#include "FuzzSupport.h"

#include "import/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = writeFuzzFile(QStringLiteral("vis.csv"), reinterpret_cast<const char*>(data), size);
    resetFuzzModel();
    BitJobHost host(0);
    const JobResult r = importAirDomoVisFile(path, host, fuzzModel());
    checkFailureMessage(r, "importAirDomoVisFile");
    if (r.ok)
        checkFuzzModel("importAirDomoVisFile");
    return 0;
}
