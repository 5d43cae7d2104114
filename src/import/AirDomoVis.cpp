#include "AirDomoVis.h"

#include "ImportCommon.h"
#include "TextInput.h"

#include <QIODevice>

#include <climits>
#include <cstring>

using namespace lximport;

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

// The fixed widths of the preamble, in bytes with the newline.
constexpr qsizetype kTitleLine2 = 48; // cut
constexpr qsizetype kTitleLine3 = 16; // cut
constexpr qsizetype kLine4 = 84;
constexpr qsizetype kParameterLine5 = 40;
constexpr qsizetype kHeaderLine7 = 192;
constexpr int kParameterFields = 10;
constexpr int kRowFields = AIRDOMO_VIS_SETS + 3; // date, time, six values, state
constexpr char kSeparator = ';';
constexpr int kVisCut = 1; // the lines end in a newline alone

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

// Value of a data field: blanks inside the number are dropped ("2 1.5" is 21.5); no number
// gives 0. Plain numbers take the inline road.
double fieldValue(const TextSpan& f)
{
    double v = 0.0;
    if (lximport::scanPlainNumber(f.text, f.end(), &v) == f.end()
        || lximport::parseNumberIgnoringSpaces(f.text, f.length, &v))
        return v;
    return 0.0;
}

double numberOrZero(const TextSpan& f)
{
    double v = 0.0;
    return lximport::parseNumber(f.text, f.length, &v) ? v : 0.0;
}

// Lines 2 and 3: the title, each part without its trailing blanks, joined by " - ".
JobResult readTitle(LineReader& lines, settingsT& s)
{
    const TextSpan line2 = cutLine(lines.next(), kVisCut);
    if (line2.length != kTitleLine2)
        return importFailure(JobError::VisTitleLine2);
    std::memset(s.title, 0, TITLE_SIZE);
    const TextSpan name = lximport::untilNul(line2);
    std::memcpy(s.title, name.text, static_cast<size_t>(name.length));
    trimTitle(s.title);
    char* behind = s.title + std::strlen(s.title);
    std::memcpy(behind, " - ", 3); // NOLINT(bugprone-not-null-terminated-result): the title was zeroed

    const TextSpan line3 = cutLine(lines.next(), kVisCut);
    if (line3.length != kTitleLine3)
        return importFailure(JobError::VisTitleLine3);
    std::memcpy(behind + 3, line3.text, kTitleLine3);
    trimTitle(s.title);
    return JobResult::success();
}

// Line 5: the controller's parameters and the sampling interval.
JobResult readParameters(LineReader& lines, settingsT& s, _parameterType& p)
{
    const TextSpan line5 = lines.next();
    if (line5.length != kParameterLine5)
        return importFailure(JobError::VisTitleLine5);
    TextSpan f[kParameterFields];
    if (splitFields(cutLine(line5, kVisCut), kSeparator, f, kParameterFields) != kParameterFields)
        return importFailure(JobError::VisLine5Columns);
    p.tempInMin = numberOrZero(f[0]);
    p.tempInMax = numberOrZero(f[1]);
    p.frostProtection = numberOrZero(f[2]);
    p.humidityInMin = numberOrZero(f[3]);
    p.humidityInMax = numberOrZero(f[4]);
    p.hysteresisOn = numberOrZero(f[5]);
    p.hysteresisOff = numberOrZero(f[6]);
    p.controlTime = 1;
    p.auxParam3 = 2;
    p.interval = airDomoVisDuration(f[9].text, f[9].length);
    s.sampleInterval = p.interval;
    return JobResult::success();
}

// Lines 1 to 7, each checked for its fixed width and fields.
JobResult readPreamble(LineReader& lines, settingsT& s, _parameterType& p)
{
    const TextSpan line1 = lines.next();
    if (!lines.good() || line1.length != 1 || line1.text[0] != '\n')
        return importFailure(JobError::VisLine1);
    JobResult r = readTitle(lines, s);
    if (!r.ok)
        return r;
    if (lines.next().length != kLine4)
        return importFailure(JobError::VisTitleLine4);
    r = readParameters(lines, s, p);
    if (!r.ok)
        return r;
    lines.next(); // line 6 is not read

    const TextSpan line7 = lines.next();
    if (line7.length != kHeaderLine7)
        return importFailure(JobError::VisTitleLine7);
    TextSpan f[kRowFields + 1];
    if (splitFields(line7, kSeparator, f, kRowFields + 1) != kRowFields)
        return importFailure(JobError::VisLine7Columns);
    return JobResult::success();
}

// The six data sets empty, with their fixed layout and line flags.
void applyVisLayout(const ModelRef& model)
{
    settingsT& s = *model.settings;
    for (int i = 0; i < MAX_DATA_SETS; ++i)
        lximport::clearDataSet(*model.data[i]);
    s.dataCount = AIRDOMO_VIS_SETS;
    s.lineFlags[0] |= LINE_AXIS_RIGHT;
    for (int i = 3; i < AIRDOMO_VIS_SETS; ++i)
        s.lineFlags[i] = LINE_ENABLED;
    for (int i = 0; i < AIRDOMO_VIS_SETS; ++i)
        applyAirDomoSetLayout(s, i, kVisLayout[i]);
}

// The data rows from line 8 on, while they have nine fields, at most MAX_SAMPLES.
void readRows(LineReader& lines, JobHost& host, const ModelRef& model)
{
    _stateLogType& log = *model.stateLog;
    log.count = 0;
    lximport::LocalTimeConverter clock;
    qint64 previous = 0;
    int reported = 1;
    TextSpan f[kRowFields];
    int fields = splitFields(cutLine(lines.next(), kVisCut), kSeparator, f, kRowFields);
    while (fields == kRowFields) {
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

        fields = splitFields(cutLine(lines.next(), kVisCut), kSeparator, f, kRowFields);
        if (log.count >= MAX_SAMPLES) {
            warnTooManyData(host);
            fields = 0;
        }
        // The bar moves in steps (and to its end); the detail bar stays full from the start.
        const int value = int(qint64(log.count) * JOB_PROGRESS_MAX / MAX_SAMPLES);
        if (value >= reported + PROGRESS_STEP || (value == JOB_PROGRESS_MAX && reported != JOB_PROGRESS_MAX)) {
            host.progress(value);
            reported = value;
        }
    }
}

} // namespace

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
        if (colon ? t[i] != ':' : !lximport::isDigit(t[i]))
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
    startProgress(host);
    LineReader lines(device, &host);
    JobResult preamble = readPreamble(lines, s, *model.parameters);
    if (!preamble.ok)
        return lines.failed() ? readFailure(device) : preamble;

    applyVisLayout(model);
    readRows(lines, host, model);
    if (lines.failed())
        return readFailure(device);
    s.hasStateLog = 1;
    s.flags |= SETTINGS_STATE_MODE;

    const _chartDataType& d0 = *model.data[0];
    const qint64 step = d0.time[1] - d0.time[0];
    if (step >= MSECS_PER_SECOND || step <= -MSECS_PER_SECOND)
        s.sampleInterval = static_cast<qint32>(qBound<qint64>(INT_MIN, step / MSECS_PER_SECOND, INT_MAX));
    lximport::setFullTimeRange(s, d0);
    airDomoVisPlausibilityFilter(model);
    return JobResult::success();
}
