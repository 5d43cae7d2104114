#pragma once

// Synthetic controller recordings for demonstrations and measurements: the controller's CSV
// export of a house with heating, occupants and weather, sampled at a fixed step.

#include <QByteArray>
#include <QtGlobal>

struct DemoOptions {
    int rows = 14 * 144;   // two weeks at 10-minute steps
    int columns = 6;       // 1 to 16 data sets
    int stepSeconds = 600; // seconds between two rows
    qint64 startUtc = 0;   // first row, seconds since the epoch; 0: 2024-01-08 00:00 local time
    quint32 seed = 1;      // same seed, same recording
};

// The whole file: title line, header line and one row per sample, times in local time of the
// process's zone, values with '.' and two or one decimals, lines ending in '\n'.
QByteArray makeDemoRecording(const DemoOptions& options);

// The data-set names written into the header, column 0 to 15.
const char* demoColumnName(int column);
