/*
 * Keeps climate limits independent of any one recording by tying them to a data set's name and
 * unit instead of its index. Stored limits travel as single lines of text, are parsed back one by
 * one, and are matched against a model's sets to give indexed limits. After editing, the model's
 * limits are turned back into stored ones and merged with those belonging to other recordings.
 * Ready-made presets are matched more loosely, by unit and by hints in the name.
 */
#include "StoredLimits.h"

#include <QUrl>

#include <cmath>

namespace {

constexpr QChar SEPARATOR = QLatin1Char(';');

QString encoded(const QString& text)
{
    // Percent-encoding turns a semicolon into "%3B", so a name cannot break the field structure.
    // The result is pure ASCII, which makes the Latin-1 conversion lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

int setCount(const settingsT& s)
{
    // Bounded because the count limits the loops over the name and unit arrays.
    return qBound(0, s.dataCount, MAX_DATA_SETS);
}

bool sameSet(const settingsT& s, int set, const StoredLimit& l)
{
    // Name and unit must both match exactly, including case; the looser unit spellings of
    // g_presetDataSet do not apply here.
    return g_buffer2QString(s.name[set], NAME_SIZE) == l.setName && g_buffer2QString(s.unit[set], UNIT_SIZE) == l.unit;
}

} // namespace

QString g_storedLimitText(const StoredLimit& l)
{
    // Name "Temp", unit "°C" and above 26 begin as "Temp;%C2%B0C;>;26;". The value keeps 12
    // significant digits, so finer differences are lost. g_parseStoredLimit expects these five
    // fields in this order.
    return QStringList{encoded(l.setName), encoded(l.unit),
        l.direction == LimitDirection::Above ? QStringLiteral(">") : QStringLiteral("<"),
        QString::number(l.value, 'g', 12), g_limitDurationText(l.minDurationMs)}
        .join(SEPARATOR);
}

bool g_parseStoredLimit(const QString& text, StoredLimit* limit)
{
    // Split first, decode afterwards: decoding the whole line would turn "%3B" back into a
    // separator.
    const QStringList parts = text.split(SEPARATOR);
    if (parts.size() != 5 || (parts[2] != QLatin1String(">") && parts[2] != QLatin1String("<")))
        return false;
    // Filled locally and copied out at the end, so a failed parse leaves the caller's limit
    // untouched.
    StoredLimit l;
    l.setName = decoded(parts[0]);
    l.unit = decoded(parts[1]);
    l.direction = parts[2] == QLatin1String(">") ? LimitDirection::Above : LimitDirection::Below;
    bool ok = false;
    l.value = parts[3].toDouble(&ok);
    if (!ok || !std::isfinite(l.value) || !g_parseLimitDuration(parts[4], &l.minDurationMs))
        return false;
    *limit = l;
    return true;
}

QVector<StoredLimit> g_parseStoredLimits(const QStringList& texts)
{
    QVector<StoredLimit> limits;
    for (const QString& text : texts) {
        StoredLimit l;
        // An unreadable entry is dropped without affecting the others.
        if (g_parseStoredLimit(text, &l))
            limits.append(l);
    }
    return limits;
}

QStringList g_storedLimitTexts(const QVector<StoredLimit>& limits)
{
    QStringList texts;
    for (const StoredLimit& l : limits)
        texts.append(g_storedLimitText(l));
    return texts;
}

QVector<ClimateLimit> g_limitsForModel(const settingsT& settings, const QVector<StoredLimit>& stored)
{
    QVector<ClimateLimit> limits;
    for (const StoredLimit& l : stored) {
        // The loop goes on after a match: each set with this name and unit gets its own limit. A
        // stored limit without a matching set adds nothing.
        for (int i = 0; i < setCount(settings); ++i) {
            if (!sameSet(settings, i, l))
                continue;
            ClimateLimit c;
            c.dataSet = i;
            c.direction = l.direction;
            c.value = l.value;
            c.minDurationMs = l.minDurationMs;
            limits.append(c);
        }
    }
    return limits;
}

QVector<StoredLimit> g_replaceModelLimits(
    const settingsT& settings, const QVector<StoredLimit>& stored, const QVector<ClimateLimit>& edited)
{
    QVector<StoredLimit> out;
    for (const StoredLimit& l : stored) {
        // Stored limits that fit one of this model's sets are left out, since the edited list
        // replaces them; an empty edited list thus removes them all. Limits of other recordings
        // stay, in their order.
        bool ours = false;
        for (int i = 0; i < setCount(settings) && !ours; ++i)
            ours = sameSet(settings, i, l);
        if (!ours)
            out.append(l);
    }
    for (const ClimateLimit& c : edited) {
        // The index is used to read the name and unit arrays, so an edited limit outside them is
        // skipped.
        if (c.dataSet < 0 || c.dataSet >= setCount(settings))
            continue;
        StoredLimit l;
        l.setName = g_buffer2QString(settings.name[c.dataSet], NAME_SIZE);
        l.unit = g_buffer2QString(settings.unit[c.dataSet], UNIT_SIZE);
        l.direction = c.direction;
        l.value = c.value;
        l.minDurationMs = c.minDurationMs;
        // Two sets of one name and unit share their limits: each limit is kept once.
        bool known = false;
        // Comparing the stored texts treats values that agree to 12 digits as the same limit, just
        // as they would be after saving.
        for (const StoredLimit& o : out)
            known = known || g_storedLimitText(o) == g_storedLimitText(l);
        if (!known)
            out.append(l);
    }
    return out;
}

QVector<LimitPreset> g_limitPresets()
{
    constexpr qint64 HOUR = 3600 * 1000;
    const QStringList humidity{
        QStringLiteral("rel"), QStringLiteral("RH"), QStringLiteral("Feuchte"), QStringLiteral("humid")};
    const QStringList temperature{QStringLiteral("Temp"), QStringLiteral("T ")};
    const QStringList inside{QStringLiteral("Innen"), QStringLiteral("inside"), QStringLiteral("indoor")};
    // Titles are only marked for translation here; g_limitPresetTitle looks them up when they are
    // needed. The hints rank sets by name, while the unit is a firm condition.
    return {
        {QT_TRANSLATE_NOOP("LimitEpisodes", "Mould risk: relative humidity above 70 % for at least 6 h"), "%",
            humidity + inside, LimitDirection::Above, 70.0, 6 * HOUR},
        {QT_TRANSLATE_NOOP("LimitEpisodes", "Frost risk: temperature below 5 \u00b0C for at least 1 h"), "\u00b0C",
            temperature + inside, LimitDirection::Below, 5.0, HOUR},
        {QT_TRANSLATE_NOOP("LimitEpisodes", "Overheating: temperature above 26 \u00b0C for at least 1 h"), "\u00b0C",
            temperature + inside, LimitDirection::Above, 26.0, HOUR},
    };
}

QString g_limitPresetTitle(const LimitPreset& preset)
{
    return LimitTexts::tr(preset.title);
}

int g_presetDataSet(const settingsT& settings, const LimitPreset& preset)
{
    const QString unit = QString::fromUtf8(preset.unitHint);
    // Starting below 0 lets a set with the right unit win even when no hint fits and its line is
    // off. Without a matching unit the result stays -1.
    int best = -1;
    int bestScore = -1;
    for (int i = 0; i < setCount(settings); ++i) {
        const QString setUnit = g_buffer2QString(settings.unit[i], UNIT_SIZE).trimmed();
        // The recordings' units are Latin-1; "°C" may also be written "C" or "degC".
        const bool unitMatches = setUnit == unit
            || (unit == QStringLiteral("\u00b0C")
                && (setUnit == QLatin1String("C") || setUnit == QLatin1String("degC")));
        if (!unitMatches)
            continue;
        const QString name = g_buffer2QString(settings.name[i], NAME_SIZE);
        // One point per hint found in the name, whatever its case: "Innen Temp" scores 2 for a
        // temperature preset, and 3 when its line is enabled.
        int score = 0;
        for (const QString& hint : preset.nameHints)
            score += name.contains(hint, Qt::CaseInsensitive) ? 1 : 0;
        if (settings.lineFlags[i] & LINE_ENABLED)
            score += 1;
        // Strictly greater, so the first of several equal sets is kept.
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}
