#pragma once

// Two recordings of one installation as one: a later memory card or CSV export appended to a
// project, or the exporter's --join. Widget-free; questions and warnings go through the host.
//
// - The data sets must match by name and unit, in the same order; otherwise nothing changes
//   and the failure names the first set that differs.
// - Each data set's samples are merged in time order. Samples of the same time are taken once:
//   the base's value is kept, and a differing value of the other recording is counted. Runs of
//   a repeated time pair up one by one, so a recording cut into two overlapping parts joins to
//   the whole. A stretch that neither covers stays a gap.
// - The state log and the parameters follow the newer recording (the one whose last sample is
//   later; the appended one on a tie) wherever it has them.
// - The base's settings stay (names, colours, axes, limits, title); the time range becomes the
//   whole joined recording.
// - A data set holds at most MAX_SAMPLES samples: when the join would exceed that, the host is
//   asked whether to keep the newest MAX_SAMPLES (the oldest are dropped); No changes nothing.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QCoreApplication>
#include <QString>

struct RecordingJoinTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordingJoin)
};

// Empty when the data sets of both match by name and unit in the same order; otherwise the
// reason, naming the first set that differs.
QString g_joinMismatch(const settingsT& base, const settingsT& other);

// What a join did (or would do).
struct JoinCounts {
    qint64 samples = 0;   // data set 0's samples after the join, before any cap
    qint64 shared = 0;    // samples of the same time in both, over all data sets
    qint64 differing = 0; // of them, those whose values differ
    qint64 dropped = 0;   // the oldest samples of data set 0 left out for the cap
};

// Joins `other` into `base`; `other` is left as it was. On failure (a mismatch, or the cap
// question answered No: then counts->samples exceeds MAX_SAMPLES) `base` is untouched.
// `counts` may be null.
JobResult g_joinRecordings(const ModelRef& base, const ModelRef& other, JobHost& host, JoinCounts* counts);

// The texts the join shows: the cap question and the differing values' warning.
QString g_joinCapQuestion(qint64 samples);
QString g_joinDifferingWarning(qint64 differing);
