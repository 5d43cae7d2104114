#pragma once

// The report of lumentrax-export --report: one JSON object a line for each input, for scripts
// that watch many installations. Everything is built here, widget-free, so the fields are
// tested without a run. The lines are plain ASCII: every text from a file (names, units, paths,
// messages) is a JSON string with quotes, backslashes, control characters and everything
// beyond ASCII written as escapes, so no reader (or terminal) takes any of it as structure.
//
// Fields of a line, in this order:
//   path         the input as given ("inputs": every joined input, with --join)
//   ok           true, or false with "error": the failure text
//   data_sets    [{index, name, unit, samples, missing}]
//   time_range   {first, last (ISO 8601 local time), first_ms, last_ms}, or null
//   interval_s   the stated sampling interval; step_ms the samples' median step
//   state_log    {entries, samples} or null
//   findings     the recording check: [{kind, data_set, begin_ms, end_ms, count, summary, text}]
//   states       time in each controller state over the charted range:
//                [{code, name, samples, ms, share}], or null without a state log
//   limit_episodes  only when limits are given: the episodes beyond them, as the limit rules
//                describe them

#include "model/ChartModel.h"

#include <QString>
#include <QStringList>

// `text` as a JSON string, quotes included, in plain ASCII.
QString g_jsonString(const QString& text);

// A JSON object whose fields keep the order they were added in.
class JsonObjectText {
public:
    JsonObjectText& add(const char* key, const QString& text);
    JsonObjectText& add(const char* key, qint64 number);
    JsonObjectText& add(const char* key, int number) { return add(key, qint64(number)); }
    JsonObjectText& add(const char* key, bool value);
    JsonObjectText& addNumber(const char* key, double number);
    // A value that is JSON text already (an object, an array, null).
    JsonObjectText& addJson(const char* key, const QString& json);
    QString text() const;

private:
    QStringList fields_;
};

// A JSON array of JSON texts.
QString g_jsonArray(const QStringList& items);

// What the caller adds beside the model's fields.
struct ReportExtras {
    QStringList joined;            // with --join: every input, in order
    bool hasLimitEpisodes = false; // limits were given: limitEpisodes is written
    QString limitEpisodes;         // JSON array text
};

// The line of an input that was read (without its line break).
QString g_exportReportLine(const QString& path, const ModelRef& model, const ReportExtras& extras = ReportExtras());
// The line of an input that failed.
QString g_exportReportFailure(const QString& path, const QString& error, const ReportExtras& extras = ReportExtras());
