#pragma once

// How the time of a window splits among the controller states of the state log, and the texts
// that show it. One pass over the window's samples, cheap enough for every wheel and drag step.
//
// Time: each sample of the window stands for the time to the next sample of the recording
// (whether or not that one lies in the window) when that step is at most twice the sampling
// interval. After a longer step (a gap, or the clock set forward), a step back in time (the
// clock set back) and at the recording's last sample it stands for one interval; the rest of a
// gap belongs to no state. A repeated time stands for nothing.
//
// Codes: a code outside the known ones counts as "Manual Off", the name the state label gives
// it; a sample beyond the end of the state log (a log shorter than the recording) counts as
// "No Data", which is how the state bands draw it.

#include "import/AirDomo.h"
#include "model/ChartModel.h"
#include "plan/LegendStats.h"

#include <QString>
#include <QVector>

constexpr int STATE_CODE_COUNT = STATE_SYSTEM_RUNNING + 1;

struct StateShares {
    qint64 samples[STATE_CODE_COUNT] = {};
    qint64 durationMs[STATE_CODE_COUNT] = {};
    qint64 totalSamples = 0;
    qint64 totalMs = 0;

    bool isEmpty() const { return totalSamples == 0; }
    // The share of the window's time in state `code` (0..1). Without any counted time (no
    // interval known, or only repeated times) the samples are shared instead.
    double share(int code) const;
    // The codes that occur, the two running states first, each group by falling share (equal
    // shares by code).
    QVector<int> order() const;
};

// True for the states in which the controller runs (the green band).
bool g_isRunningState(int code);

// The nominal sampling interval in ms: sampleIntervalSeconds when positive, otherwise the mean
// step of the recording `times` (0 when it has none).
qint64 g_nominalIntervalMs(const _chartDataType& times, qint32 sampleIntervalSeconds);

// The shares of the samples window.first..window.last of `times` (all data sets share data
// set 0's times); with a window that is not one run (times not rising), only the samples whose
// time lies in [window.begin, window.end] count. Indices beyond `times` are ignored.
StateShares g_stateShares(
    const _chartDataType& times, const _stateLogType& log, const SampleWindow& window, qint64 intervalMs);

// The shares of the project's samples with times in [begin, end].
StateShares g_stateSharesOf(
    const settingsT& settings, const _chartDataType& data0, const _stateLogType& log, qint64 begin, qint64 end);

// A share as a percentage with one decimal ("62.3 %"); a share that rounds to 0 or 100 without
// being so reads "< 0.1 %" or "> 99.9 %".
QString g_stateShareText(double share);

// A duration to the minute: "04:10 h", or with days "3 d 04:10 h".
QString g_stateDurationText(qint64 ms);

// The report of the shares in plain text: one line per state that occurs, in order(), each
// "name: share, duration"; empty when the window holds no samples.
QString g_stateSharesText(const StateShares& shares);
