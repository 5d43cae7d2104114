/*
 * Turns jobs and outcomes into JSON objects and back, and writes a JSON object as one line of
 * text. Each toJson() shares its key names with the fromJson() of the same type, so a key changed
 * in one must change in the other. The fromJson() methods report no error: a missing or mistyped
 * member takes the default of Qt's conversion, such as 0, false or an empty text. They take an
 * object that is parsed already, so splitting the input into lines and parsing them is left to the
 * caller.
 */
#include "ExportProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonArray stringArray(const QStringList& list)
{
    QJsonArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

// A value that is no array gives an empty list. An element that is no string becomes an empty
// string instead of being dropped, so the later elements keep their positions.
QStringList stringList(const QJsonValue& value)
{
    QStringList list;
    const QJsonArray a = value.toArray();
    for (const QJsonValue& v : a)
        list.append(v.toString());
    return list;
}

// Times as text: a JSON number is a double, which does not hold every 64-bit value.
QString longText(qint64 v)
{
    // For example, 9007199254740993 (2^53 + 1) would come back from a double as 9007199254740992;
    // as text it keeps every digit.
    return QString::number(v);
}

// Reads only what longText() writes: a JSON number is not a string here and gives 0, as does text
// that is no 64-bit integer.
qint64 longOf(const QJsonValue& v)
{
    return v.toString().toLongLong();
}

} // namespace

QJsonObject ExportJob::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("index")] = index;
    o[QStringLiteral("input")] = input;
    // Every format gets an entry, the empty ones too, because fromJson() tells the formats apart
    // by position alone.
    o[QStringLiteral("outputs")] = stringArray(QStringList(outputs.begin(), outputs.end()));
    o[QStringLiteral("answer")] = answer;
    o[QStringLiteral("hasSets")] = hasSets;
    QJsonArray s;
    for (int set : sets)
        s.append(set);
    o[QStringLiteral("sets")] = s;
    // The flags travel beside the times, so a bound of 0 stays distinct from no bound.
    o[QStringLiteral("hasFrom")] = range.hasFrom;
    o[QStringLiteral("hasTo")] = range.hasTo;
    o[QStringLiteral("from")] = longText(range.from);
    o[QStringLiteral("to")] = longText(range.to);
    o[QStringLiteral("width")] = size.width();
    o[QStringLiteral("height")] = size.height();
    o[QStringLiteral("check")] = check;
    o[QStringLiteral("limits")] = stringArray(limits);
    o[QStringLiteral("pattern")] = patternSet;
    o[QStringLiteral("report")] = report;
    o[QStringLiteral("joined")] = stringArray(joined);
    return o;
}

ExportJob ExportJob::fromJson(const QJsonObject& o)
{
    ExportJob job;
    job.index = o.value(QStringLiteral("index")).toInt();
    job.input = o.value(QStringLiteral("input")).toString();
    const QStringList outputs = stringList(o.value(QStringLiteral("outputs")));
    // Both limits matter: a longer list must not write past the array, and a shorter one leaves
    // the remaining formats empty, that is, not asked for.
    for (int f = 0; f < EXPORT_FORMATS && f < outputs.size(); ++f)
        job.outputs[f] = outputs[f];
    job.answer = o.value(QStringLiteral("answer")).toBool();
    job.hasSets = o.value(QStringLiteral("hasSets")).toBool();
    const QJsonArray s = o.value(QStringLiteral("sets")).toArray();
    for (const QJsonValue& v : s)
        job.sets.append(v.toInt());
    job.range.hasFrom = o.value(QStringLiteral("hasFrom")).toBool();
    job.range.hasTo = o.value(QStringLiteral("hasTo")).toBool();
    job.range.from = longOf(o.value(QStringLiteral("from")));
    job.range.to = longOf(o.value(QStringLiteral("to")));
    job.size = QSize(o.value(QStringLiteral("width")).toInt(), o.value(QStringLiteral("height")).toInt());
    job.check = o.value(QStringLiteral("check")).toBool();
    job.limits = stringList(o.value(QStringLiteral("limits")));
    // The fallback is -1, the value a new job starts with; the plain toInt() would turn a missing
    // key into pattern set 0.
    job.patternSet = o.value(QStringLiteral("pattern")).toInt(-1);
    job.report = o.value(QStringLiteral("report")).toBool();
    job.joined = stringList(o.value(QStringLiteral("joined")));
    return job;
}

QJsonObject ExportOutcome::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("index")] = index;
    o[QStringLiteral("ok")] = ok;
    o[QStringLiteral("message")] = message;
    o[QStringLiteral("outputs")] = stringArray(outputs);
    o[QStringLiteral("notes")] = stringArray(notes);
    o[QStringLiteral("check")] = check;
    o[QStringLiteral("report")] = report;
    return o;
}

ExportOutcome ExportOutcome::fromJson(const QJsonObject& o)
{
    ExportOutcome outcome;
    outcome.index = o.value(QStringLiteral("index")).toInt();
    outcome.ok = o.value(QStringLiteral("ok")).toBool();
    outcome.message = o.value(QStringLiteral("message")).toString();
    outcome.outputs = stringList(o.value(QStringLiteral("outputs")));
    outcome.notes = stringList(o.value(QStringLiteral("notes")));
    // A text here, while ExportJob uses the same key, and "report" too, for a bool. Reading one
    // type's object as the other would lose both values.
    outcome.check = o.value(QStringLiteral("check")).toString();
    outcome.report = o.value(QStringLiteral("report")).toString();
    return outcome;
}

QByteArray g_exportJsonLine(const QJsonObject& json)
{
    // Every character beyond ASCII as an escape: the toolkit's reader drops a byte-order mark
    // that starts a string, so a name or path beginning with one arrived without it. Outside
    // strings JSON is ASCII, so only text inside them changes form.
    const QString text = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    QByteArray line;
    // A lower bound: one byte for each character and one for the line break. An escape takes six
    // bytes, so the line may still grow.
    line.reserve(text.size() + 1);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // ASCII is copied unchanged, since toJson() has already escaped quotes, backslashes and
        // control characters; escaping them again would alter the text.
        if (u < 0x80)
            line += char(u);
        else
            line += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0')).toLatin1();
    }
    return line + '\n';
}
