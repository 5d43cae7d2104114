#pragma once

// What the batch exporter changes in a model before it writes it (the shown data sets and the
// charted range, as the side panel and Choose Data change them), and its CSV file of the
// charted samples. Widget-free.

#include "ExportOptions.h"
#include "model/ChartModel.h"

#include <QString>
#include <QVector>

class QIODevice;

// Shows the listed data sets and hides the others. False with the reason, and the settings
// untouched, when a listed set is not in the project.
bool g_applyExportSets(settingsT& settings, const QVector<int>& sets, QString* error);

// The charted range as Choose Data sets it: from the first sample of data set 0 at or after
// the range's start to the last one at or before its end (an end not given stays as it is),
// with the view on both ends and rangeCount recounted. False with the reason, and the
// settings untouched, when fewer than EXPORT_RANGE_MIN samples lie in between, or when the
// last of them is not later than the first (a clock set back in between).
constexpr int EXPORT_RANGE_MIN = 16;
bool g_applyExportRange(settingsT& settings, const _chartDataType& data0, const ExportRange& range, QString* error);

// A time as ISO 8601 in the computer's local time with its UTC offset,
// "2024-01-08T00:10:00+01:00", with milliseconds when asked. Where the offset is no whole
// number of minutes (local mean time before time zones), the time in UTC with "Z". The
// offset is the one the readers convert local times with (model/UtcOffset.h). Only the
// years 1 to 9999 have four digits: a time outside them (as the ends of the 64-bit range)
// gives an empty text.
QString g_isoLocalTime(qint64 msecs, bool milliseconds);
constexpr qint64 EXPORT_TIME_MIN_MS = -62135596800000; // 0001-01-01T00:00:00.000 on the clock
constexpr qint64 EXPORT_TIME_MAX_MS = 253402300799999; // 9999-12-31T23:59:59.999

// Why the CSV file of these samples cannot be written: the first sample time of a shown set
// in the charted range that lies outside the years 1 to 9999, named. Empty when there is none.
QString g_exportCsvTimeError(const settingsT& settings, const _chartDataType* const* data);

// The CSV file of the charted samples: the samples of the shown data sets whose times lie
// in the charted range (beginTime to endTime), one row per time, the sets side by side. A
// header row "Time" and each set's name with its unit in brackets; times as
// g_isoLocalTime (with milliseconds only when a sample time has them); values with the
// set's decimals and a decimal point, whatever the locale; a missing value, or a set without
// a sample at that time, as an empty field. Comma-separated, UTF-8, fields quoted where they
// hold a comma, quote or line break; a header cell that a spreadsheet would take as a formula
// with a leading apostrophe (g_csvTextCell). False when the device fails or a time lies
// outside the years 1 to 9999 (see g_exportCsvTimeError()).
bool g_writeExportCsv(QIODevice& device, const settingsT& settings, const _chartDataType* const* data);
