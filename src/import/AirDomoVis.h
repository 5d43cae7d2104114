#pragma once

// The airDomo-VIS export: one CSV file with a fixed-width preamble of seven lines (title
// texts, parameters, column header) and one ';'-separated row per sample with date, time, six
// sensor values and the controller state as a ten-byte keyword.

#include "AirDomo.h"

#include "model/ChartModel.h"
#include "model/JobHost.h"

class QIODevice;

constexpr int AIRDOMO_VIS_SETS = 6;

// State code of a row's state field; only the exact ten-byte keywords count (Latin-1).
qint8 airDomoVisStateCode(const char* text, qsizetype length);

// Seconds of an "h:mm:ss" duration; 0 when the text has another form.
qint32 airDomoVisDuration(const char* text, qsizetype length);

// Marks implausible values of sets 0 to 5 as missing, a group of three at a time; every
// sample index is tested.
void airDomoVisPlausibilityFilter(const ModelRef& model);

// Reads the file from `device` into a fresh project: title, parameters, the six data sets
// (inside temperature, relative and absolute humidity, then the same outside) with their
// fixed layout, the state log, interval and time range; then the filter. A file with more
// rows than a data set holds is cut with a warning through `host`. Text behind a byte order
// mark is converted first (LineReader); when that fails the file is refused as no export.
JobResult importAirDomoVis(QIODevice& device, JobHost& host, const ModelRef& model);
