#pragma once

// The exporter's climate analyses: --limit SET>VALUE:DURATION (or SET<VALUE:DURATION), the
// lines --check prints for each limit, the shaded spans of the limits' episodes, and
// --pattern SET. Widget-free.

#include "analysis/LimitEpisodes.h"
#include "model/ChartModel.h"

#include <QString>
#include <QStringList>
#include <QVector>

// "5>70:6h", "1<5:1h", "1>26.5:90min"; false for anything else (a data set 0 to 15, a plain
// decimal number, a duration of g_parseLimitDuration).
bool g_parseExportLimit(const QString& text, ClimateLimit* limit);

// One line a limit: the limit with its data set's name and unit, then its figures over the
// chart's view. A limit on a data set the recording does not hold says so.
QString g_exportLimitReport(const ModelRef& model, const QVector<ClimateLimit>& limits);
// The same figures for --report: a JSON array, one object per limit (a limit on a data set the
// recording does not hold has "episodes": null).
QString g_exportLimitEpisodesJson(const ModelRef& model, const QVector<ClimateLimit>& limits);

// Why the pattern of `set` cannot be drawn for this recording, or an empty text.
QString g_exportPatternProblem(const settingsT& settings, int set);
