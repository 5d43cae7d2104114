#pragma once

// Reader of the controller's CSV export: a title line, a header line with the data-set names
// and one row per sample ("dd.MM.yyyy hh:mm:ss" in local time, then one value per data set).
// It fills a project model from the whole file in one pass over the bytes; the program runs
// it on a file, with the airDomo side files, through importControllerCsvFile() (Recording.h).

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>

// What the later airDomo side-file step needs to read the files beside this one the same way.
struct ControllerCsvInfo {
    int terminatorLength = 1; // bytes cut from the end of every line: 2 when line 1 holds 0x07
    char separator = '\0';    // ';' or ','; NO_SEPARATOR (TextInput.h) when the header held neither
    bool airDomo = false;     // the title is exactly "SENSORWERTE"
};

// Reads the file into the model: title, data-set names, decimals, value types, samples of
// every data set, axis ranges, sampling interval and the time-range fields. All 16 sample
// buffers are emptied first. Progress goes to the host (0 to 255; the detail bar stays at
// 255); a file with more rows than MAX_SAMPLES stops there with a warning through the host.
//
// Fails with the user's message on the two fatal errors (title line too long, no or too many
// data columns); everything else in the file is read as far as it is well-formed. A row
// whose time is not "dd.MM.yyyy hh:mm:ss" keeps its values and takes the previous row's
// time (the epoch for the first row), so it adds no jump of its own. The import directory
// is not touched: the caller knows the path. The bytes are taken as they are (no byte order
// mark is converted here).
JobResult importControllerCsv(
    const char* bytes, qsizetype size, JobHost& host, const ModelRef& model, ControllerCsvInfo* info = nullptr);

inline JobResult importControllerCsv(
    const QByteArray& bytes, JobHost& host, const ModelRef& model, ControllerCsvInfo* info = nullptr)
{
    return importControllerCsv(bytes.constData(), bytes.size(), host, model, info);
}
