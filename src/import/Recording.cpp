#include "Recording.h"

#include "AirDomo.h"
#include "AirDomoVis.h"
#include "ControllerCsv.h"
#include "ImportCommon.h"
#include "SampleLog.h"
#include "TextInput.h"

#include <QFile>

using namespace lximport;

namespace {

// After the sensor data of a recording with side files: the filter runs once the side files
// have switched the state mode on.
void filterIfStateMode(const ModelRef& model)
{
    if (model.settings->flags & SETTINGS_STATE_MODE)
        airDomoPlausibilityFilter(model);
}

} // namespace

JobResult importControllerCsvFile(const QString& path, JobHost& host, const ModelRef& model)
{
    ControllerCsvInfo info;
    {
        QFile file;
        if (!openRegularFile(file, path))
            return importFailure(JobError::OpenFailed);
        host.begin();
        QByteArray bytes;
        switch (readWholeText(file, &bytes, &host)) {
        case TextRead::Ok:
            break;
        case TextRead::ReadFailed:
            return readFailure(file);
        case TextRead::NotConvertible:
            return importFailure(JobError::CsvTitleLine);
        }
        // The text goes with this scope, before the side files are read.
        JobResult r = importControllerCsv(bytes, host, model, &info);
        if (!r.ok)
            return r;
    }
    if (info.airDomo) {
        JobResult side = loadAirDomoCsvSideFiles(path, info.terminatorLength, info.separator, host, model, nullptr);
        if (!side.ok)
            return side;
    }
    filterIfStateMode(model);
    return JobResult::success();
}

JobResult importSampleLogFile(const QString& path, JobHost& host, const ModelRef& model)
{
    QFile file;
    if (!openRegularFile(file, path))
        return importFailure(JobError::OpenFailed);
    host.begin();
    // One work buffer for the whole import: the side logs reuse it.
    SampleWorkBuffer work;
    SampleLogImport info;
    JobResult r = importSampleLog(file, work, host, model, &info);
    file.close();
    if (!r.ok)
        return r;
    if (isAirDomoMainLog(path, *model.settings)) {
        JobResult side = loadAirDomoBinarySideFiles(path, info.overflowRepaired, work, host, model, nullptr);
        if (!side.ok)
            return side;
    }
    filterIfStateMode(model);
    return JobResult::success();
}

JobResult importAirDomoVisFile(const QString& path, JobHost& host, const ModelRef& model)
{
    QFile file;
    if (!openRegularFile(file, path))
        return importFailure(JobError::OpenFailed);
    host.begin();
    return importAirDomoVis(file, host, model);
}
