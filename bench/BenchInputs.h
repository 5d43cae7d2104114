#pragma once

// Input files for the formats the demo generator does not write: the binary sampling log and
// the airDomo-VIS export. Both are made the way a controller writes them (ring with a wrapped
// write position, local clock readings through a daylight-saving change), with a few missing
// records, so the readers take their ordinary paths.

#include <QString>

namespace lxbench {

// A sampling log of `channels` channels (1 to 16) and `records` records, a full ring whose
// oldest record sits a third into the record area. Channel types cycle through the signed,
// unsigned, float and raw conversions.
bool writeSampleLog(const QString& path, int channels, int records, int interval);

// An airDomo-VIS export with `rows` rows at `interval` seconds from 2024-01-01 00:00 UTC,
// written as local clock readings of the process's time zone.
bool writeVisExport(const QString& path, int rows, int interval);

} // namespace lxbench
