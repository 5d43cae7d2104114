/*
 * Builds the report of one input as JSON text, either from a model that was read or from an error
 * message. Values are turned into JSON text first and then only joined: JsonObjectText collects
 * finished fields in the order they are added, and g_jsonArray() joins finished items. Plain text
 * therefore has to pass through g_jsonString() exactly once, while nested objects and arrays go in
 * through addJson() unchanged. The order of the calls in g_exportReportLine() is the order of the
 * fields in the line.
 */
#include "ExportReport.h"

#include "analysis/RecordingCheck.h"
#include "analysis/StateShares.h"
#include "import/AirDomo.h"

#include <QDateTime>

#include <cmath>

namespace {

// Limits a stored count to 0..MAX_SAMPLES before it is used as a loop end or an index; a count of
// -5, for example, is treated as no samples.
int entries(qint32 count)
{
    return qBound(0, count, MAX_SAMPLES);
}

// Converted to a fixed offset so that Qt::ISODate writes the offset; a plain local time would be
// written without one. In a zone one hour ahead of UTC, 0 ms gives 1970-01-01T01:00:00+01:00. The
// offset is the one valid at that moment, so the two passes through the repeated hour in autumn
// stay distinct.
QString isoTime(qint64 ms)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

// These words are part of the output that scripts read, so renaming one changes the format. The
// switch has no default, which lets a compiler warn about a kind without a case; such a kind is
// reported as "other".
const char* findingKey(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Gap:
        return "gap";
    case FindingKind::ClockBack:
        return "clock_back";
    case FindingKind::ClockForward:
        return "clock_forward";
    case FindingKind::DaylightSaving:
        return "daylight_saving";
    case FindingKind::RepeatedTime:
        return "repeated_time";
    case FindingKind::IntervalMismatch:
        return "interval_mismatch";
    case FindingKind::MissingValues:
        return "missing_values";
    case FindingKind::StateLogCoverage:
        return "state_log_coverage";
    case FindingKind::StateNoData:
        return "state_no_data";
    case FindingKind::FrozenValues:
        return "frozen_values";
    case FindingKind::SensorStuck:
        return "sensor_stuck";
    }
    return "other";
}

// "samples" includes the missing values: 100 entries with 3 missing give samples 100 and missing
// 3.
QString dataSets(const ModelRef& model)
{
    const settingsT& s = *model.settings;
    QStringList sets;
    for (int i = 0; i < qBound(0, s.dataCount, MAX_DATA_SETS); ++i) {
        const _chartDataType& d = *model.data[i];
        const int n = entries(d.count);
        qint64 missing = 0;
        for (int k = 0; k < n; ++k)
            missing += isValueMissing(d.value[k]) ? 1 : 0;
        sets << JsonObjectText()
                    .add("index", i)
                    .add("name", g_buffer2QString(s.name[i], NAME_SIZE))
                    .add("unit", g_buffer2QString(s.unit[i], UNIT_SIZE))
                    .add("samples", n)
                    .add("missing", missing)
                    .text();
    }
    return g_jsonArray(sets);
}

QString findings(const RecordingCheckResult& check)
{
    QStringList items;
    // A finding without a span reports 0 for both times. "text" comes from a list holding just
    // this finding, so each item carries its own wording.
    for (const RecordingFinding& f : check.findings) {
        items << JsonObjectText()
                     .add("kind", QString::fromLatin1(findingKey(f.kind)))
                     .add("data_set", f.dataSet)
                     .add("begin_ms", f.hasSpan ? f.begin : 0)
                     .add("end_ms", f.hasSpan ? f.end : 0)
                     .add("count", f.count)
                     .add("summary", f.summary)
                     .add("text", g_recordingCheckText({f}))
                     .text();
    }
    return g_jsonArray(items);
}

QString states(const ModelRef& model)
{
    const settingsT& s = *model.settings;
    // This test comes before data[0] and the state log are used. It makes the result null, whereas
    // a log without any state to list gives an empty array.
    if (!s.hasStateLog || s.dataCount <= 0)
        return QStringLiteral("null");
    const StateShares shares = g_stateSharesOf(s, *model.data[0], *model.stateLog, s.viewBegin, s.viewEnd);
    QStringList items;
    // The order of the items is that of shares.order(), and each code is also the index into
    // samples and durationMs.
    for (int code : shares.order()) {
        items << JsonObjectText()
                     .add("code", code)
                     .add("name", airDomoStateText(code))
                     .add("samples", shares.samples[code])
                     .add("ms", shares.durationMs[code])
                     .addNumber("share", shares.share(code))
                     .text();
    }
    return g_jsonArray(items);
}

// Shared by the success and failure lines, so both begin with the same fields. "inputs" is left
// out, not written empty, when nothing was joined.
void addPath(JsonObjectText& o, const QString& path, const ReportExtras& extras)
{
    o.add("path", path);
    if (!extras.joined.isEmpty()) {
        QStringList inputs;
        for (const QString& p : extras.joined)
            inputs << g_jsonString(p);
        o.addJson("inputs", g_jsonArray(inputs));
    }
}

} // namespace

QString g_jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    // Works on UTF-16 units, so a character above U+FFFF becomes a pair of escapes. DEL (0x7F) is
    // escaped as well, though JSON would allow it as it is.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '"' || u == '\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n') {
            out += QLatin1String("\\n");
        } else if (u == '\t') {
            out += QLatin1String("\\t");
        } else if (u == '\r') {
            out += QLatin1String("\\r");
        } else if (u < 0x20 || u >= 0x7F) {
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

JsonObjectText& JsonObjectText::add(const char* key, const QString& text)
{
    return addJson(key, g_jsonString(text));
}

JsonObjectText& JsonObjectText::add(const char* key, qint64 number)
{
    return addJson(key, QString::number(number));
}

// A string literal passed as the value would land here, because a pointer converts to bool before
// it converts to QString. Texts must be passed as QString.
JsonObjectText& JsonObjectText::add(const char* key, bool value)
{
    return addJson(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Fifteen significant digits keep 0.1 as 0.1, where seventeen would show 0.10000000000000001.
// QString::number() ignores the locale, so the decimal mark is a point.
JsonObjectText& JsonObjectText::addNumber(const char* key, double number)
{
    // JSON has no infinity or NaN.
    return addJson(key, std::isfinite(number) ? QString::number(number, 'g', 15) : QStringLiteral("null"));
}

// The one place where fields are stored; the other add methods end here. The value is not checked,
// and adding a key twice writes it twice.
JsonObjectText& JsonObjectText::addJson(const char* key, const QString& json)
{
    fields_ << g_jsonString(QString::fromLatin1(key)) + QLatin1Char(':') + json;
    return *this;
}

QString JsonObjectText::text() const
{
    return QLatin1Char('{') + fields_.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString g_jsonArray(const QStringList& items)
{
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString g_exportReportLine(const QString& path, const ModelRef& model, const ReportExtras& extras)
{
    const settingsT& s = *model.settings;
    JsonObjectText o;
    addPath(o, path, extras);
    o.add("ok", true);
    o.addJson("data_sets", dataSets(model));
    const _chartDataType& first = *model.data[0];
    // Without data sets the count of the first one is ignored, so samples is 0 and time_range
    // becomes null. Otherwise samples - 1 is a valid index below; a single sample is both first
    // and last.
    const int samples = s.dataCount > 0 ? entries(first.count) : 0;
    if (samples > 0) {
        o.addJson("time_range",
            JsonObjectText()
                .add("first", isoTime(first.time[0]))
                .add("last", isoTime(first.time[samples - 1]))
                .add("first_ms", first.time[0])
                .add("last_ms", first.time[samples - 1])
                .text());
    } else {
        o.addJson("time_range", QStringLiteral("null"));
    }
    // Run once for two fields, step_ms and findings. The log is passed only when the settings say
    // there is one.
    const RecordingCheckResult check = g_checkRecording(s, model.data, s.hasStateLog ? model.stateLog : nullptr);
    o.add("interval_s", qint64(s.sampleInterval));
    o.add("step_ms", check.stepMs);
    if (s.hasStateLog)
        o.addJson("state_log",
            JsonObjectText().add("entries", entries(model.stateLog->count)).add("samples", samples).text());
    else
        o.addJson("state_log", QStringLiteral("null"));
    o.addJson("findings", findings(check));
    o.addJson("states", states(model));
    // The flag keeps "no limits given" (no key) apart from an empty list of episodes. When it is
    // set, limitEpisodes must hold JSON text, as an empty string would leave the key without a
    // value.
    if (extras.hasLimitEpisodes)
        o.addJson("limit_episodes", extras.limitEpisodes);
    return o.text();
}

// Needs no model, so it also serves an input that could not be read.
QString g_exportReportFailure(const QString& path, const QString& error, const ReportExtras& extras)
{
    JsonObjectText o;
    addPath(o, path, extras);
    o.add("ok", false);
    o.add("error", error);
    return o.text();
}
