/*
 * Decides from the free-text names and units of a project's data sets what each one holds and
 * where it was measured, proposes inputs for a derived set, and appends that set to the project. A
 * name is split at spaces, each word is reduced to a key, and the keys are matched against short
 * word lists. Quantity, place and location are worked out this way and then drive the pairing of a
 * temperature with its humidity. Nothing is cached, so each query reads the settings afresh. Only
 * the append at the end writes to the model; it relies on the same index checks as the value
 * count.
 */
#include "DerivedRules.h"

#include "import/ImportCommon.h"
#include "plan/SettingsRules.h"

#include <QStringList>

#include <initializer_list>

namespace {

// A word of a name as it is compared: its letters and digits, lower case, the sharp s written
// as "ss" the way many recordings spell it anyway ("Temp." -> "temp", "Außen" -> "aussen").
QString keyOf(const QString& word)
{
    // A word of punctuation alone, such as "-", ends up as an empty key.
    QString key;
    for (const QChar c : word) {
        if (c == QChar(0xDF))
            key += QLatin1String("ss");
        else if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

bool startsWithAny(const QString& key, std::initializer_list<const char*> stems)
{
    for (const char* stem : stems) {
        if (key.startsWith(QLatin1String(stem)))
            return true;
    }
    return false;
}

// Compares the whole key, which suits short words: "rel" used as a stem would also catch "relais".
bool isAnyOf(const QString& key, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (key == QLatin1String(word))
            return true;
    }
    return false;
}

// Words that make a set something other than an air temperature or a relative humidity.
bool isOtherWord(const QString& key)
{
    // Needed because these names also contain quantity words: "abs. Feuchte" has "feucht" and
    // "Taupunkttemperatur" has "temperatur".
    return isAnyOf(key, {"abs", "absolut", "absolute", "dew", "dewpoint", "td"})
        || startsWithAny(key, {"taupunkt", "mischung", "mixing"});
}

bool isTemperatureWord(const QString& key)
{
    // "temp" counts only at the start, since "attempt" contains it too; the longer stem may stand
    // anywhere, so "Außentemperatur" matches.
    return key.startsWith(QLatin1String("temp")) || key.contains(QLatin1String("temperatur"));
}

bool isHumidityWord(const QString& key)
{
    return isAnyOf(key, {"rel", "relativ", "relative", "rh", "rf", "hum"}) || key.contains(QLatin1String("feucht"))
        || key.contains(QLatin1String("humid"));
}

QStringList wordsOf(const settingsT& s, int set)
{
    // Does not check the index, so callers test isSet() first. Only spaces separate words:
    // "Temp/Innen" stays one word with the key "tempinnen", a temperature without a known place.
    return g_buffer2QString(s.name[set], NAME_SIZE).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isSet(const settingsT& s, int set)
{
    // Clamping the count keeps an accepted index below MAX_DATA_SETS even if dataCount is out of
    // range.
    return set >= 0 && set < qBound(0, s.dataCount, MAX_DATA_SETS);
}

// The location of a set as it is compared: the keys of its location words.
QString locationKey(const settingsT& s, int set)
{
    // "Temp. Außen" and "rel. Feuchte Aussen" both give "aussen", so the two spellings compare
    // equal.
    QString key;
    for (const QString& word : g_locationOf(s, set).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        key += keyOf(word) + QLatin1Char(' ');
    return key.trimmed();
}

// Same place when both locations are known and one begins the other: "Schlafz." names the
// same room as "Schlafzimmer".
bool sameLocation(const QString& a, const QString& b)
{
    // Every string starts with the empty one, so without the empty checks a set without location
    // words would match all others. A prefix can also match too much: "innen zone i" begins "innen
    // zone ii", which is why partnerOf() tries equality first.
    return !a.isEmpty() && !b.isEmpty() && (a.startsWith(b) || b.startsWith(a));
}

// The first set of the quantity for which `fits` holds and that is not `avoid`; -1 if none.
template <typename Fits> int firstOf(const settingsT& s, Quantity q, int avoid, Fits fits)
{
    // The lowest index wins; an avoid of -1 excludes nothing.
    const int n = qBound(0, s.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i) {
        if (i != avoid && g_quantityOf(s, i) == q && fits(i))
            return i;
    }
    return -1;
}

// The humidity set that belongs to temperature set t: the same location spelled out, else the
// same place, else the first humidity set.
int partnerOf(const settingsT& s, int t, int avoid)
{
    if (t < 0)
        return firstOf(s, Quantity::Humidity, avoid, [](int) { return true; });
    const QString location = locationKey(s, t);
    const Place place = g_placeOf(s, t);
    // Two empty locations are equal here, so a plain "Temp" pairs with a plain "Humidity" before
    // any set that names a room.
    int h = firstOf(s, Quantity::Humidity, avoid, [&](int i) { return locationKey(s, i) == location; });
    if (h < 0)
        h = firstOf(s, Quantity::Humidity, avoid, [&](int i) { return sameLocation(locationKey(s, i), location); });
    // Unknown is not a place two sets can share, so it must not count as a match.
    if (h < 0 && place != Place::Unknown)
        h = firstOf(s, Quantity::Humidity, avoid, [&](int i) { return g_placeOf(s, i) == place; });
    if (h < 0)
        h = firstOf(s, Quantity::Humidity, avoid, [](int) { return true; });
    return h;
}

// The first set not among `taken`, else the first of them: the fall-back when the names and
// units tell nothing.
int firstFree(const settingsT& s, std::initializer_list<int> taken)
{
    // Entries of -1 in `taken` match no set, so inputs still undecided can be passed as they are.
    const int n = qBound(0, s.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i) {
        bool used = false;
        for (int t : taken)
            used = used || t == i;
        if (!used)
            return i;
    }
    for (int t : taken) {
        if (t >= 0)
            return t;
    }
    return 0;
}

} // namespace

UnitLook g_unitLook(const QString& unit)
{
    QString u = unit.trimmed().toLower();
    if (u.isEmpty())
        return UnitLook::None;
    if (u.contains(QLatin1Char('%')))
        return UnitLook::Humidity;
    // "° C" is reduced to "c", while "°F" becomes "f" and counts as Other, which keeps Fahrenheit
    // values away from formulas that expect Celsius.
    u.remove(QLatin1Char(' '));
    u.remove(QChar(0xB0));
    if (u == QLatin1String("c") || u == QLatin1String("degc") || u == QLatin1String("deg.c"))
        return UnitLook::Temperature;
    return UnitLook::Other;
}

Quantity g_quantityOf(const settingsT& s, int set)
{
    if (!isSet(s, set))
        return Quantity::Other;
    bool other = false;
    bool temperature = false;
    bool humidity = false;
    for (const QString& word : wordsOf(s, set)) {
        const QString key = keyOf(word);
        other = other || isOtherWord(key);
        temperature = temperature || isTemperatureWord(key);
        humidity = humidity || isHumidityWord(key);
    }
    // Comes before the unit, because a dew point in °C would otherwise pass for an air
    // temperature.
    if (other)
        return Quantity::Other;
    switch (g_unitLook(g_buffer2QString(s.unit[set], UNIT_SIZE))) {
    case UnitLook::Temperature:
        return Quantity::Temperature;
    case UnitLook::Humidity:
        return Quantity::Humidity;
    case UnitLook::Other:
        return Quantity::Other;
    case UnitLook::None:
        break;
    }
    // Reached only without a unit. Temperature wins when both kinds of word occur, as in "Temp.
    // Feuchtraum".
    if (temperature)
        return Quantity::Temperature;
    if (humidity)
        return Quantity::Humidity;
    return Quantity::Other;
}

Place g_placeOf(const settingsT& s, int set)
{
    if (!isSet(s, set))
        return Place::Unknown;
    // The first word that names a place decides, so "Innen Außenwand" is Inside.
    for (const QString& word : wordsOf(s, set)) {
        const QString key = keyOf(word);
        if (key == QLatin1String("in") || startsWithAny(key, {"innen", "inside", "indoor", "raum", "room"}))
            return Place::Inside;
        if (key == QLatin1String("out") || startsWithAny(key, {"aussen", "outside", "outdoor"}))
            return Place::Outside;
    }
    return Place::Unknown;
}

QString g_locationOf(const settingsT& s, int set)
{
    if (!isSet(s, set))
        return QString();
    QStringList kept;
    for (const QString& word : wordsOf(s, set)) {
        const QString key = keyOf(word);
        if (!key.isEmpty() && !isTemperatureWord(key) && !isHumidityWord(key))
            kept << word;
    }
    return kept.join(QLatin1Char(' '));
}

DerivedInputChoice g_preselectDerivedInputs(const settingsT& s)
{
    const auto any = [](int) { return true; };
    const auto at = [&](Place p) { return [&s, p](int i) { return g_placeOf(s, i) == p; }; };
    int t = firstOf(s, Quantity::Temperature, -1, at(Place::Inside));
    // A temperature of unknown place is preferred to one marked as outside, which is taken only as
    // a last resort.
    if (t < 0)
        t = firstOf(s, Quantity::Temperature, -1, [&](int i) { return g_placeOf(s, i) != Place::Outside; });
    if (t < 0)
        t = firstOf(s, Quantity::Temperature, -1, any);
    int h = partnerOf(s, t, -1);
    int to = firstOf(s, Quantity::Temperature, t, at(Place::Outside));
    if (to < 0)
        to = firstOf(s, Quantity::Temperature, t, any);
    // Avoiding h keeps the outside pair from reusing the inside humidity. With "Temp. Innen",
    // "rel. Feuchte Innen", "Temp. Außen" and "rel. Feuchte Außen" the result is 0, 1, 2, 3.
    int ho = partnerOf(s, to, h);

    // Each gap is filled in turn and passed on to the next call, so four sets that all count as
    // Other give 0, 1, 2, 3 instead of the same set four times.
    if (t < 0)
        t = firstFree(s, {h, to, ho});
    if (h < 0)
        h = firstFree(s, {t, to, ho});
    if (to < 0)
        to = firstFree(s, {t, h, ho});
    if (ho < 0)
        ho = firstFree(s, {t, h, to});
    return {t, h, to, ho};
}

bool g_canAddDerivedSet(const settingsT& s)
{
    return s.dataCount >= 2 && s.dataCount < MAX_DATA_SETS;
}

QString g_derivedDefaultUnit(climate::DerivedKind kind)
{
    // The constants hold the raw bytes B3 and B0, which are not valid UTF-8 on their own, hence
    // the Latin-1 conversion.
    return QString::fromLatin1(kind == climate::DerivedKind::DewPoint ? DERIVED_UNIT_DEGREES : DERIVED_UNIT_DENSITY);
}

int g_derivedDefaultDecimals(climate::DerivedKind kind)
{
    // A difference hovers around zero, where the second decimal still tells the sign.
    return kind == climate::DerivedKind::HumidityDifference ? 2 : 1;
}

quint32 g_derivedLineFlags(const settingsT& s, int set)
{
    // A derived set is added to be read, so it gets a visible axis: on the left among the first
    // three sets, as their defaults have it, else on the right.
    quint32 flags = set < 3 ? (LINE_ENABLED | LINE_AXIS) : (LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT);
    const int n = qBound(0, s.dataCount, MAX_DATA_SETS);
    int axes = 0;
    for (int i = 0; i < n; ++i) {
        if (i != set && (s.lineFlags[i] & LINE_ENABLED) && (s.lineFlags[i] & LINE_AXIS))
            ++axes;
    }
    // Only the axis is dropped; the line stays enabled and keeps its side flag.
    if (axes >= SETTINGS_MAX_AXES)
        flags &= ~LINE_AXIS;
    return flags;
}

namespace {
bool inputsAreSets(const settingsT& s, const DerivedRequest& r)
{
    if (!isSet(s, r.inputs.temperature) || !isSet(s, r.inputs.humidity))
        return false;
    // The outside indices are ignored for the other kinds and may then hold anything.
    return r.kind != climate::DerivedKind::HumidityDifference
        || (isSet(s, r.inputs.outsideTemperature) && isSet(s, r.inputs.outsideHumidity));
}

climate::DerivedInputs inputsOf(const ModelRef& m, const DerivedRequest& r)
{
    // Indexes the model directly, so inputsAreSets() must have passed. Outside pointers left null
    // read as missing values.
    climate::DerivedInputs in;
    in.temperature = m.data[r.inputs.temperature];
    in.humidity = m.data[r.inputs.humidity];
    if (r.kind == climate::DerivedKind::HumidityDifference) {
        in.outsideTemperature = m.data[r.inputs.outsideTemperature];
        in.outsideHumidity = m.data[r.inputs.outsideHumidity];
    }
    return in;
}
} // namespace

int g_derivedValueCount(const ModelRef& m, const DerivedRequest& r)
{
    if (!inputsAreSets(*m.settings, r))
        return 0;
    const climate::DerivedInputs in = inputsOf(m, r);
    // Runs over data set 0 as deriveDataSet() does; an input with fewer samples gives missing
    // values past its end, which are not counted.
    const int n = qBound(0, m.data[0]->count, MAX_SAMPLES);
    int valid = 0;
    for (int k = 0; k < n; ++k)
        valid += isValueMissing(climate::derivedValue(r.kind, in, k)) ? 0 : 1;
    return valid;
}

int g_appendDerivedSet(const ModelRef& m, const DerivedRequest& r, quint32 now)
{
    settingsT& s = *m.settings;
    // Everything that can fail is tested before the first write, so -1 leaves the project
    // untouched.
    if (s.dataCount < 0 || s.dataCount >= MAX_DATA_SETS || !inputsAreSets(s, r))
        return -1;
    // The new index lies just past the existing sets and accepted inputs lie below it, so the
    // output index is never an input's.
    const int set = s.dataCount;
    _chartDataType& out = *m.data[set];
    climate::deriveDataSet(r.kind, *m.data[0], inputsOf(m, r), out);

    lximport::ValueRange range;
    for (int k = 0; k < out.count; ++k)
        range.add(out.value[k]);
    lximport::axisRangeOf(range, &s.axisMin[set], &s.axisMax[set]);
    g_qString2Buffer(s.name[set], r.name, NAME_SIZE);
    g_qString2Buffer(s.unit[set], r.unit, UNIT_SIZE);
    s.color[set] = r.color;
    // Clamped before narrowing, as -1 would otherwise become 255.
    s.decimals[set] = quint8(qBound(0, r.decimals, SETTINGS_MAX_DECIMALS));
    s.lineWidth[set] = 1;
    s.valueType[set] = 0;
    s.lineFlags[set] = g_derivedLineFlags(s, set);
    // Raised only once the samples and settings are filled in, so the set is not counted while
    // incomplete.
    s.dataCount = set + 1;
    s.changedTime = now;
    return set;
}
