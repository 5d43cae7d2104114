#pragma once

// The report that lumentrax-export --check prints beneath the result line of each recording.
// This is the one place where the findings about a recording are put into words: today the
// basics of the model (data sets and their sample counts, time range, sample interval, state
// log); the checks of the recording and the time in each controller state add their
// sections here. Widget-free.

#include "model/ChartModel.h"

#include <QString>

// The lines of the report, joined by line breaks, without a break at the end. Texts from the
// file (the data sets' names and units) are taken as plain text.
QString g_exportCheckReport(const ModelRef& model);
