#pragma once

// The one input the demo generator does not make: a binary sampling log of a Klimavox
// controller with up to 16 channels (the demo's airDomo log has the airDomo layout). It is
// written the way a controller writes it, a full ring whose write position has wrapped, with
// a few missing records, so the reader takes its ordinary paths.

#include <QString>

namespace lxbench {

// A sampling log of `channels` channels (1 to 16) and `records` records, a full ring whose
// oldest record sits a third into the record area. Channel types cycle through the signed,
// unsigned, float and raw conversions.
bool writeSampleLog(const QString& path, int channels, int records, int interval);

} // namespace lxbench
