#pragma once

// Stretches of a recording that cannot be trusted although every value is there: a repaired
// log reads its missing part as constant values, and a recorder that stalls repeats its last
// reading. Two kinds, each a finding of the recording check with its span:
//  - every data set keeps its value for at least FROZEN_MIN_SAMPLES samples and
//    FROZEN_MIN_MS (filled or stalled recording);
//  - one data set keeps its value for at least STUCK_MIN_MS while another one changes
//    (a stuck sensor).
// A missing value equals another missing value and nothing else; a stretch of missing values
// alone is left to the missing-values finding.

#include "RecordingCheck.h"

constexpr int FROZEN_MIN_SAMPLES = 6;
constexpr qint64 FROZEN_MIN_MS = 3600 * 1000;
constexpr qint64 STUCK_MIN_MS = 24 * 3600 * 1000;

// Appends the frozen stretches (in time order), then the stuck ones (by data set, each in
// time order), at most perKind of each kind and a summary row for the rest.
void g_findFrozenStretches(const settingsT& settings, const _chartDataType* const* data, int samples, int perKind,
    QVector<RecordingFinding>& out);
