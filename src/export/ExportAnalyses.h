#pragma once

// The climate analyses in the batch exporter's files: the daily pattern in place of the chart
// in --png and --svg, and the limits a job carries as their option texts.

#include "analysis/LimitEpisodes.h"
#include "model/ChartModel.h"

#include <QIODevice>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The limits of --limit texts (the options were checked when the run began; a text that does
// not parse is left out).
QVector<ClimateLimit> g_exportJobLimits(const QStringList& texts);

// The daily pattern of data set `set` over the chart's view as a PNG (svg false) or an SVG
// picture of `size`.
bool g_writeDailyPattern(QIODevice& device, bool svg, const ModelRef& model, int set, QSize size, const QString& title);
