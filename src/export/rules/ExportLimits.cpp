/*
 * Turns the text of a limit into a ClimateLimit, and renders the figures of such limits over the
 * chart's view as translated lines or as a JSON array. Parsing knows no recording and bounds the
 * data set number by MAX_DATA_SETS alone; both renderers therefore ask hasSet before they index
 * the name, unit or sample arrays. Both take their figures from the same g_limitEpisodes call, so
 * the line and the JSON object of a limit agree.
 */
#include "ExportLimits.h"

#include "ExportOptions.h"
#include "ExportReport.h"

#include <QRegularExpression>

namespace {

// Clamping dataCount keeps a count above MAX_DATA_SETS from letting a larger index through, and a
// negative count admits nothing. With dataCount 3, sets 0 to 2 pass and 3 fails.
bool hasSet(const settingsT& s, int set)
{
    return set >= 0 && set < qBound(0, s.dataCount, MAX_DATA_SETS);
}

} // namespace

bool g_parseExportLimit(const QString& text, ClimateLimit* limit)
{
    // "5>70:6h" splits into 5, >, 70 and 6h. The digit limits keep toInt() from overflowing, and
    // exponents, a plus sign or ".5" do not match.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})([<>])(-?[0-9]{1,9}(?:\\.[0-9]{1,9})?):(.+)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    // Filled apart from *limit, so a failure further down leaves the caller's limit unchanged.
    ClimateLimit l;
    l.dataSet = m.captured(1).toInt();
    if (l.dataSet >= MAX_DATA_SETS)
        return false;
    l.direction = m.captured(2) == QLatin1String(">") ? LimitDirection::Above : LimitDirection::Below;
    bool ok = false;
    l.value = m.captured(3).toDouble(&ok);
    if (!ok || !g_parseLimitDuration(m.captured(4), &l.minDurationMs))
        return false;
    *limit = l;
    return true;
}

QString g_exportLimitReport(const ModelRef& model, const QVector<ClimateLimit>& limits)
{
    const settingsT& s = *model.settings;
    QStringList lines;
    for (const ClimateLimit& l : limits) {
        if (!hasSet(s, l.dataSet)) {
            lines << ExportTexts::tr("Limit on data set %1: the recording has no such data set").arg(l.dataSet);
            continue;
        }
        const QString name = g_buffer2QString(s.name[l.dataSet], NAME_SIZE);
        const QString unit = g_buffer2QString(s.unit[l.dataSet], UNIT_SIZE);
        const LimitFigures f = g_limitEpisodes(*model.data[0], *model.data[l.dataSet], l, s.viewBegin, s.viewEnd);
        // One arg() call places all three texts in a single pass, so a "%1" inside a data set's
        // name is not taken for a marker.
        lines << ExportTexts::tr("Limit %1 %2: %3")
                     .arg(QString::number(l.dataSet), g_limitText(name, unit, l),
                         g_limitFiguresText(f, unit, s.decimals[l.dataSet]));
    }
    return lines.join(QLatin1Char('\n'));
}

QString g_exportLimitEpisodesJson(const ModelRef& model, const QVector<ClimateLimit>& limits)
{
    const settingsT& s = *model.settings;
    QStringList items;
    for (const ClimateLimit& l : limits) {
        JsonObjectText o;
        o.add("data_set", l.dataSet)
            .add("direction", l.direction == LimitDirection::Above ? QStringLiteral("above") : QStringLiteral("below"))
            .addNumber("value", l.value)
            .add("min_duration_ms", l.minDurationMs);
        if (!hasSet(s, l.dataSet)) {
            // Null keeps a missing data set apart from one with 0 episodes; total_ms, share and
            // longest are then left out altogether.
            o.addJson("episodes", QStringLiteral("null"));
            items << o.text();
            continue;
        }
        const LimitFigures f = g_limitEpisodes(*model.data[0], *model.data[l.dataSet], l, s.viewBegin, s.viewEnd);
        o.add("episodes", f.episodes.size()).add("total_ms", f.totalMs).addNumber("share", f.share());
        // longest is an index into f.episodes, negative when there is no episode to point at.
        if (f.longest >= 0) {
            const LimitEpisode& e = f.episodes[f.longest];
            o.addJson("longest",
                JsonObjectText()
                    .add("begin_ms", e.begin)
                    .add("end_ms", e.end)
                    .add("duration_ms", e.duration())
                    .addNumber("extreme", e.extreme)
                    .text());
        } else {
            o.addJson("longest", QStringLiteral("null"));
        }
        items << o.text();
    }
    return g_jsonArray(items);
}

QString g_exportPatternProblem(const settingsT& settings, int set)
{
    if (!hasSet(settings, set))
        return ExportTexts::tr("--pattern %1: the recording has no such data set").arg(set);
    return QString();
}
