// Opening a project file (versions 1.4 and 1.3): the input is the whole ".gpx" file, read by
// the same entry the chart object's Open uses.

#include "FuzzSupport.h"

#include "model/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = writeFuzzFile(QStringLiteral("fuzz.gpx"), reinterpret_cast<const char*>(data), size);
    resetFuzzModel();
    BitJobHost host(0);
    const JobResult r = loadProjectFile(path, fuzzModel(), host);
    checkFailureMessage(r, "loadProjectFile");
    // On failure the reader promises a consistent empty project, on success a valid one.
    checkFuzzModel("loadProjectFile");
    return 0;
}
