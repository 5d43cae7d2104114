#pragma once

// One entry per kind of recording: the whole import from the path the user chose to a
// complete model. Each opens the file (regular files only, without waiting on a FIFO), reads
// it within its size limits, runs its reader, the airDomo side-file step where the recording
// calls for it (questions through the host) and the plausibility filter. The chart object,
// the tools, the tests and the fuzz harnesses all import through these.
//
// The host's begin() comes once the file is open; a file that cannot be opened fails before
// it with JobError::OpenFailed. Every failure carries its JobError and the user's text; a
// failure of the side-file step is JobError::AirDomoSideFiles. The import directory is the
// caller's.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QString>

// A controller CSV export, with its three airDomo side files when its title is
// "SENSORWERTE". At most TEXT_FILE_MAX bytes (TextInput.h) are read, with the host's detail
// bar following them; a longer file is cut after its last complete line, with a warning
// through the host. A read error fails the import (JobError::ReadFailed, with the reason as
// the detail). Text behind a byte order mark is converted (one that is no text of its
// encoding is refused as a bad title line).
JobResult importControllerCsvFile(const QString& path, JobHost& host, const ModelRef& model);

// A binary sampling log, with its three airDomo side logs when it is the first log of such a
// set (isAirDomoMainLog()).
JobResult importSampleLogFile(const QString& path, JobHost& host, const ModelRef& model);

// An airDomo-VIS export.
JobResult importAirDomoVisFile(const QString& path, JobHost& host, const ModelRef& model);
