#pragma once

#include <QtGlobal>

// One shaded span of a chart, behind its curves over the plot's whole height: an episode of a
// limit, in its data set's colour with some transparency (0xAARRGGBB).
struct ShadedSpan {
    qint64 begin = 0; // ms since the epoch
    qint64 end = 0;
    quint32 argb = 0;
};
