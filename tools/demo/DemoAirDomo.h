#pragma once

// Synthetic airDomo recordings: the controller CSV with its three side files (status log,
// parameters, SD-card parameters), the same recording as a binary sampling log set
// (KV_SA_01.LOG to KV_SA_04.LOG) and an airDomo-VIS export. They share one simulated house so
// that every import of the program can be tried on the same weeks.

#include "DemoRecording.h"

#include <QString>

// Writes DEMO_TS01.CSV to DEMO_TS04.CSV, KV_SA_01.LOG to KV_SA_04.LOG and airDomo-VIS.csv
// into `dir` (created when missing). False with a message on standard error when a file
// cannot be written.
bool writeAirDomoDemo(const QString& dir, const DemoOptions& options);

// The main CSV file of the set in `dir`.
QString airDomoDemoCsvPath(const QString& dir);

// Imports the CSV set in `dir` as the program does when the user answers Yes to the side
// files (CSV import, side files, plausibility filter) and saves it as the project `project`.
bool makeAirDomoProject(const QString& dir, const QString& project);
