#include "AirDomoVis.h"

#include "ImportCommon.h"

#include <QCoreApplication>
#include <QIODevice>

#include <climits>
#include <cstring>

namespace {

const AirDomoSetLayout kVisLayout[AIRDOMO_VIS_SETS] = {
    {"Temperatur Innen", AIRDOMO_DEGREES_C, 1, -15, 35, -10, 50},
    {"rel. Feuchte Innen", "%", 0, 0, 100, 5, 100},
    {"abs. Feuchte Innen", "g/kg", 1, 0, 20, 0.5, 50},
    {"Temperatur Aussen", AIRDOMO_DEGREES_C, 1, -15, 35, -40, 50},
    {"rel. Feuchte Aussen", "%", 0, 0, 100, 5, 100},
    {"abs. Feuchte Aussen", "g/kg", 1, 0, 20, 0.5, 50},
};

struct Keyword {
    const char* text; // ten bytes, Latin-1
    qint8 code;
};
const Keyword kKeywords[] = {
    {"OPTIMAL   ", STATE_CONDITIONS_OK},
    {"L\xDC"
     "FTEN EIN",
        STATE_SYSTEM_RUNNING},
    {"L\xDC"
     "FTEN AUS",
        STATE_WEATHER_ADVERSE},
    {"FROST     ", STATE_FROST_PROTECTION},
    {"ZU KALT   ", STATE_TOO_COLD},
    {"ZU WARM   ", STATE_TOO_HOT},
    {"ERR INNEN ", STATE_SENSOR_IN_ALARM},
    {"ERR AUSSEN", STATE_SENSOR_OUT_ALARM},
};

// The controller pads its titles with blanks; they are cleared from the end of the title
// field back to the last other character (zero bytes are passed over, the first byte is
// never touched).
void trimTitle(char* title)
{
    for (int i = TITLE_SIZE - 1; i > 0; --i) {
        if (title[i] == ' ')
            title[i] = '\0';
        else if (title[i] != '\0')
            break;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of a data field: blanks inside the number are dropped ("2 1.5" is 21.5); no number
// gives 0. Plain numbers take the inline road.
double fieldValue(const TextField& f)
{
    double v = 0.0;
    if (lximport::scanPlainNumber(f.text, f.text + f.length, &v) == f.text + f.length
        || lximport::parseNumberIgnoringSpaces(f.text, f.length, &v))
        return v;
    return 0.0;
}

class VisLines {
public:
    explicit VisLines(QIODevice& device)
        : reader_(device)
    {
    }
    // The next line as read (with its newline); an empty line at the end of the data.
    qsizetype next(const char** text)
    {
        qsizetype n = 0;
        if (!reader_.next(text, &n)) {
            *text = "";
            return 0;
        }
        return n;
    }
    // The next line without its newline.
    qsizetype nextCut(const char** text)
    {
        const qsizetype n = next(text);
        return cutLine(*text, n, 1);
    }

private:
    TextLineReader reader_;
};

} // namespace

const AirDomoSetLayout& airDomoVisSetLayout(int set)
{
    return kVisLayout[qBound(0, set, AIRDOMO_VIS_SETS - 1)];
}

qint8 airDomoVisStateCode(const char* text, qsizetype length)
{
    if (length != 10)
        return STATE_MANUAL_OFF;
    for (const Keyword& k : kKeywords) {
        if (std::memcmp(text, k.text, 10) == 0)
            return k.code;
    }
    return STATE_MANUAL_OFF;
}

qint32 airDomoVisDuration(const char* t, qsizetype n)
{
    // h:mm:ss with one or two hour digits, as the toolkit's "h:mm:ss" time form reads it.
    const int h = n == 7 ? 1 : (n == 8 ? 2 : 0);
    if (h == 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        const bool colon = i == h || i == h + 3;
        if (colon ? t[i] != ':' : !isDigit(t[i]))
            return 0;
    }
    const int hours = h == 1 ? t[0] - '0' : (t[0] - '0') * 10 + (t[1] - '0');
    const int minutes = (t[h + 1] - '0') * 10 + (t[h + 2] - '0');
    const int seconds = (t[h + 4] - '0') * 10 + (t[h + 5] - '0');
    if (hours > 23 || minutes > 59 || seconds > 59)
        return 0;
    return hours * 3600 + minutes * 60 + seconds;
}

void airDomoVisPlausibilityFilter(const ModelRef& model)
{
    static const int order[AIRDOMO_VIS_SETS] = {2, 5, 3, 0, 1, 4};
    markImplausibleGroups(model, kVisLayout, order, AIRDOMO_VIS_SETS, false);
}

JobResult importAirDomoVis(QIODevice& device, JobHost& host, const ModelRef& model)
{
    settingsT& s = *model.settings;
    _parameterType& p = *model.parameters;
    host.progress(1);
    host.detailProgress(255);

    VisLines lines(device);
    const char* t;
    qsizetype n = lines.next(&t);
    if (n != 1 || t[0] != '\n')
        return JobResult::failure(LXChartTexts::tr("Error in CSV line 1 !\nNo airDomo-Vis sampling."));

    n = lines.nextCut(&t);
    if (n != 48)
        return JobResult::failure(LXChartTexts::tr("Error in CSV title line 2 !"));
    std::memset(s.title, 0, TITLE_SIZE);
    const void* z = std::memchr(t, 0, 48);
    std::memcpy(s.title, t, z ? size_t(static_cast<const char*>(z) - t) : 48u);
    trimTitle(s.title);
    char* behind = s.title + std::strlen(s.title);
    std::memcpy(behind, " - ", 3); // NOLINT(bugprone-not-null-terminated-result): the title was zeroed

    n = lines.nextCut(&t);
    if (n != 16)
        return JobResult::failure(LXChartTexts::tr("Error in CSV title line 3 !"));
    std::memcpy(behind + 3, t, 16);
    trimTitle(s.title);

    if (lines.next(&t) != 84)
        return JobResult::failure(LXChartTexts::tr("Error in CSV title line 4 !"));

    n = lines.next(&t);
    if (n != 40)
        return JobResult::failure(LXChartTexts::tr("Error in CSV title line 5 !"));
    TextField f[10];
    if (splitFields(t, cutLine(t, n, 1), ';', f, 10) != 10)
        return JobResult::failure(LXChartTexts::tr("Error in CSV line 5 !\nToo many columns."));
    auto number = [](const TextField& field) {
        double v = 0.0;
        return lximport::parseNumber(field.text, field.length, &v) ? v : 0.0;
    };
    p.tempInMin = number(f[0]);
    p.tempInMax = number(f[1]);
    p.frostProtection = number(f[2]);
    p.humidityInMin = number(f[3]);
    p.humidityInMax = number(f[4]);
    p.hysteresisOn = number(f[5]);
    p.hysteresisOff = number(f[6]);
    p.controlTime = 1;
    p.auxParam3 = 2;
    p.interval = airDomoVisDuration(f[9].text, f[9].length);
    s.sampleInterval = p.interval;

    lines.next(&t);

    n = lines.next(&t);
    if (n != 192)
        return JobResult::failure(LXChartTexts::tr("Error in CSV title line 7 !"));
    if (splitFields(t, n, ';', f, 10) != 9)
        return JobResult::failure(LXChartTexts::tr("Error in CSV line 7 !\nToo many columns."));

    for (int i = 0; i < MAX_DATA_SETS; ++i)
        lximport::clearDataSet(*model.data[i]);
    s.dataCount = AIRDOMO_VIS_SETS;
    s.lineFlags[0] |= LINE_AXIS_RIGHT;
    for (int i = 3; i < AIRDOMO_VIS_SETS; ++i)
        s.lineFlags[i] = LINE_ENABLED;
    for (int i = 0; i < AIRDOMO_VIS_SETS; ++i)
        applyAirDomoSetLayout(s, i, kVisLayout[i]);

    _stateLogType& log = *model.stateLog;
    log.count = 0;
    lximport::LocalTimeConverter clock;
    qint64 previous = 0;
    int reported = 1;
    n = lines.nextCut(&t);
    int fields = splitFields(t, n, ';', f, 9);
    while (fields == 9) {
        // A row whose date or time cannot be read keeps the previous row's time.
        lximport::CivilTime civil;
        qint64 time = previous;
        if (lximport::parseDate(f[0].text, f[0].length, &civil) && lximport::parseClock(f[1].text, f[1].length, &civil))
            time = clock.toMSecs(civil, previous, log.count > 0);
        previous = time;
        const int k = log.count;
        for (int i = 0; i < AIRDOMO_VIS_SETS; ++i) {
            _chartDataType& d = *model.data[i];
            d.time[k] = time;
            d.value[k] = fieldValue(f[i + 2]);
            d.count = k + 1;
        }
        log.state[log.count++] = airDomoVisStateCode(f[8].text, f[8].length);

        n = lines.nextCut(&t);
        fields = splitFields(t, n, ';', f, 9);
        if (log.count >= MAX_SAMPLES) {
            host.warn(LXChartTexts::tr("File is containing too many data. Please contact Ostvald."));
            fields = 0;
        }
        // Every update repaints the dialog, so the bar moves in steps of 16 (and to its end);
        // the detail bar stays at 255 from the start.
        const int value = int(qint64(log.count) * 255 / MAX_SAMPLES);
        if (value >= reported + 16 || (value == 255 && reported != 255)) {
            host.progress(value);
            reported = value;
        }
    }

    s.hasStateLog = 1;
    s.flags |= SETTINGS_STATE_MODE;

    const _chartDataType& d0 = *model.data[0];
    const qint64 step = d0.time[1] - d0.time[0];
    if (step >= 1000 || step <= -1000)
        s.sampleInterval = static_cast<qint32>(qBound<qint64>(INT_MIN, step / 1000, INT_MAX));
    lximport::setFullTimeRange(s, d0);
    airDomoVisPlausibilityFilter(model);
    return JobResult::success();
}
