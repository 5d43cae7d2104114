#pragma once

// The report that lumentrax-export --check prints beneath the result line of each recording:
// the basics of the model (data sets and their sample counts, time range, sample interval,
// state log), the findings of the Recording Check window, and for projects with a state log
// the time in each controller state over the charted range, as the side panel shows it.
// Widget-free.

#include "model/ChartModel.h"

#include <QString>

// The lines of the report, joined by line breaks, without a break at the end. Texts from the
// file (the data sets' names and units) are taken as plain text, their control characters
// shown as escapes (g_terminalText), so that each line of the report is one line.
QString g_exportCheckReport(const ModelRef& model);
